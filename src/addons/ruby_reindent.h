// The Ruby re-indenting pass as pure text work: a nesting level raised by
// block keywords and open brackets, lowered by end, else, when and closing
// brackets, and each line's leading white space rebuilt from it.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

// One line of a text: its characters and the line end that followed them
// ("\n", "\r\n", "\r", or empty for a last line without one).
struct TextLine
{
    wxString content;
    wxString ending;
};

// Splits at every line end; a text ending with a line end has no empty line
// after it, so joining the lines' content and endings gives the text back.
std::vector<TextLine> SplitTextLines(const wxString& text);
wxString JoinTextLines(const std::vector<TextLine>& lines);

struct RubyIndentStyle
{
    wxString unit = wxT(" "); // one space, or one tab
    int width = 4;            // units per level
};

struct RubyReindentResult
{
    std::vector<TextLine> lines; // as many as the input, each re-indented or kept
    int level = 0;               // 0 when the indents and outdents balance
};

// The pass itself. Lines inside =begin/=end blocks, here-documents, after
// __END__, and the lines that continue a statement (after a trailing
// backslash or inside a string that spans lines) are kept exactly as they
// are; every other line gets the indentation of its level and loses the
// white space at its end. A last line without a line end gains the text's
// first line end. `progress` (may be empty) hears the one-based line number
// of every tenth line.
RubyReindentResult ReindentRuby(const std::vector<TextLine>& lines, const RubyIndentStyle& style,
                                const std::function<void(int)>& progress = {});

// The indentation of a level: the unit repeated level times width times.
wxString MakeRubyIndent(const RubyIndentStyle& style, int level);
