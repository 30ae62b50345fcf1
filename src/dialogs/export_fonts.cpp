// Fontconfig's list of the installed fonts, ordered once for fixed-width
// text, walked for each character asked about.
#include "dialogs/export_fonts.h"

#include <fontconfig/fontconfig.h>

struct InstalledFonts::Fonts
{
    FcFontSet* sorted = nullptr;
};

namespace {

bool PlainName(const char* name)
{
    if (!name || !*name)
        return false;
    for (const char* c = name; *c; ++c) {
        const bool plain = (*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') ||
                           (*c >= '0' && *c <= '9') || *c == ' ' || *c == '-' || *c == '_' ||
                           *c == '.';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

InstalledFonts::InstalledFonts() : m_fonts(std::make_unique<Fonts>())
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace"));
    if (!pattern)
        return;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Untrimmed: every font, also those whose characters the better ones
    // already have, since the one asked for may be among those.
    m_fonts->sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
}

InstalledFonts::~InstalledFonts()
{
    if (m_fonts->sorted)
        FcFontSetDestroy(m_fonts->sorted);
}

std::string InstalledFonts::FamilyFor(int codePoint) const
{
    if (!m_fonts->sorted || codePoint < 0)
        return std::string();
    for (int i = 0; i < m_fonts->sorted->nfont; ++i) {
        FcPattern* font = m_fonts->sorted->fonts[i];
        FcCharSet* chars = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
            !FcCharSetHasChar(chars, FcChar32(codePoint)) ||
            FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch)
            continue;
        const char* name = reinterpret_cast<const char*>(family);
        if (PlainName(name))
            return name;
    }
    return std::string();
}
