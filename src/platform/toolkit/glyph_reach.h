// How far text reaches above and below its baseline in a font, as the toolkit
// draws it: with the fonts Pango falls back on for characters the font lacks
// (CJK, emoji), which can reach further than the font's own line.
#pragma once

#include <wx/string.h>

class wxFont;

namespace platform {

struct TextReach
{
    int ascent = 0;  // pixels above the baseline
    int descent = 0; // pixels below it
};

// The line of plain text in the font, as a text control measures its line.
TextReach FontLineReach(const wxFont& font);
// How far the text's glyphs and lines reach from the font's own baseline,
// fallback fonts included, as the toolkit draws a run of text: from its top,
// where the font's own line would begin. A fallback font's taller line moves
// the run's glyphs down by as much.
TextReach GlyphReach(const wxFont& font, const wxString& text);

} // namespace platform
