// The installed fonts as the exporters ask about them: which one can draw a
// character that the document's own fonts lack.
#pragma once

#include <memory>
#include <string>

class InstalledFonts
{
public:
    InstalledFonts();
    ~InstalledFonts();
    InstalledFonts(const InstalledFonts&) = delete;
    InstalledFonts& operator=(const InstalledFonts&) = delete;

    // The family of an installed font that has the character, fixed-width
    // ones first; empty when none has it. Only names of letters, digits,
    // blanks and "-_." are given, so that a name can stand in a file's
    // command without quoting.
    std::string FamilyFor(int codePoint) const;

private:
    struct Fonts;
    std::unique_ptr<Fonts> m_fonts;
};
