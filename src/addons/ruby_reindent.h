// The Ruby re-indenting pass as pure text work: a nesting level raised by
// block keywords and open brackets, lowered by end and closing brackets, and
// each code line's leading white space rebuilt from it. Only the white space
// at the start and end of code lines changes.
#pragma once

#include <wx/string.h>

#include <climits>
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
// The same for a long text: asks `progress` now and then how many characters
// of how many are split, and stops with false (and no lines) when it answers false.
bool SplitTextLines(const wxString& text, std::vector<TextLine>& lines,
                    const std::function<bool(size_t done, size_t total)>& progress);
wxString JoinTextLines(const std::vector<TextLine>& lines);

// The editor's indentation: a level is `indentWidth` columns, made of spaces,
// or with `useTabs` of tabs `tabWidth` columns wide and spaces for the rest,
// as the editor's own indent command makes it.
struct RubyIndentStyle
{
    int indentWidth = 4;
    int tabWidth = 4;
    bool useTabs = false;
};

enum class RubyReindentOutcome
{
    Done,       // `lines` holds the result
    Unbalanced, // the blocks do not close as they open; `lines` is re-indented all the same
    TooLarge,   // the result would grow past the limit; `lines` is empty
    Cancelled,  // the progress callback asked to stop; `lines` is empty
};

struct RubyReindentOptions
{
    // Hears now and then how many lines are done out of how many; answering
    // false stops the pass.
    std::function<bool(size_t done, size_t total)> progress;
    // The result may be at most this many characters longer than the text.
    // A larger result is refused before it is built.
    long long maxGrowth = LLONG_MAX;
};

struct RubyReindentResult
{
    RubyReindentOutcome outcome = RubyReindentOutcome::Done;
    std::vector<TextLine> lines; // as many as the input, each re-indented or kept
    // Blocks left open at the end, or, when none is, minus the closing
    // words and brackets that had nothing to close; 0 when they balance.
    int level = 0;
    long long growth = 0; // characters the result adds to the text (negative: removes)
    // The text ends inside a string, here-document or =begin block.
    bool endsInsideLiteral = false;
};

// The pass. Lines inside strings, regular expressions and %-literals that span
// lines, here-document bodies and terminators, =begin blocks and the data
// after __END__ are kept exactly; a code line gets the indentation of its
// level and loses the white space at its end. A line that continues a
// statement or an argument list keeps its offset from the line it continues
// where it has one. A last code line without a line end gains the text's
// first line end.
RubyReindentResult ReindentRuby(const std::vector<TextLine>& lines, const RubyIndentStyle& style,
                                const RubyReindentOptions& options = {});

// The indentation of so many columns, and of a level.
wxString MakeIndentColumns(const RubyIndentStyle& style, int columns);
wxString MakeRubyIndent(const RubyIndentStyle& style, int level);

// The line with its leading white space replaced by `indent`; a line of white
// space only becomes empty.
wxString IndentRubyLine(const wxString& line, const wxString& indent);
