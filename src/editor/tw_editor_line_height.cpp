// The editor's line height for the characters of its document: the control
// makes a line as high as its styles' fonts, and the fallback fonts of other
// characters would draw over the lines above and below.
#include "editor/tw_editor.h"
#include "files/text_characters.h"
#include "platform/toolkit/glyph_reach.h"

#include <algorithm>
#include <map>

void TwEditor::NoteDocumentText(const char* utf8, size_t size)
{
    if (!NoteCharactersBeyondAscii(utf8, size, GetRefData()->m_charactersBeyondAscii))
        return;
    for (TwEditor* view : GetEditors())
        view->FitLineHeightToText();
}

void TwEditor::ExtraLineReach(int zoom, int* extraAscent, int* extraDescent)
{
    const std::set<char32_t>& seen = GetRefData()->m_charactersBeyondAscii;
    *extraAscent = 0;
    *extraDescent = 0;
    if (seen.empty())
        return;
    wxString text;
    for (const char32_t ch : seen)
        text += wxUniChar(ch);
    // Every style counts, as the control makes one line height of all of
    // them; at the zoom, which the control adds to each font's size.
    std::map<wxString, wxFont> fonts;
    for (int style = 0; style <= wxSTC_STYLE_MAX; ++style) {
        const wxFont font(wxFontInfo(std::max(2.0, StyleGetSizeFractional(style) / 100.0 + zoom))
                              .FaceName(StyleGetFaceName(style))
                              .Bold(StyleGetBold(style))
                              .Italic(StyleGetItalic(style)));
        if (!font.IsOk())
            continue;
        fonts.emplace(font.GetNativeFontInfoDesc(), font);
    }
    platform::TextReach line, glyphs;
    for (const auto& [description, font] : fonts) {
        const platform::TextReach own = platform::FontLineReach(font);
        const platform::TextReach drawn = platform::GlyphReach(font, text);
        line = {std::max(line.ascent, own.ascent), std::max(line.descent, own.descent)};
        glyphs = {std::max(glyphs.ascent, drawn.ascent), std::max(glyphs.descent, drawn.descent)};
    }
    *extraAscent = std::max(0, glyphs.ascent - line.ascent);
    *extraDescent = std::max(0, glyphs.descent - line.descent);
}

void TwEditor::FitLineHeightToText()
{
    int extraAscent = 0;
    int extraDescent = 0;
    ExtraLineReach(GetZoom(), &extraAscent, &extraDescent);
    if (GetExtraAscent() != extraAscent)
        SetExtraAscent(extraAscent);
    if (GetExtraDescent() != extraDescent)
        SetExtraDescent(extraDescent);
    // Called for new fonts and zoom too: the control lays its lines out again.
    LayOutLongLinesSoon();
}
