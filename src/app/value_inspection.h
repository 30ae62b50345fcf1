// Value inspection as pure code: whether the pointer rests in a comment or on
// code, the debugger's request line for an expression, and the scaling of a
// pointer move to the absolute coordinates of a synthesised mouse move.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

class RubyLineScanner;

// Whether a '#' that starts a comment (one not directly followed by '{')
// stands before the column (characters from the line's start) of the line.
bool IsInLineComment(const wxString& line, size_t column);

// Whether text of the Ruby lexer's style is code that may be evaluated. Text
// of strings, here-documents, comments, symbols, regular expressions and
// commands is not: a word there ("sleep" in "time to sleep") would run.
bool IsRubyCodeStyle(int style);

// Whether the word that starts at the column (characters from the line's
// start) of the last line of the Ruby text is code: a name or variable that
// Ruby would evaluate, and not part of a string, here-document (of any
// opener, "<<~'DOC'" and "<<~DOC.strip" too), comment, =begin block, symbol,
// label, regular expression, %-literal or the data after __END__. The text
// runs from the document's start to the end of the word's line; the styles
// of a highlighter are not asked, since they miss some of these.
bool IsRubyCodeWord(const wxString& text, size_t column);

// IsRubyCodeWord for a document read line by line, without scanning it from
// its first line at every question: the scanner's state at the start of every
// `stride`-th line is kept once a scan has passed it, and a question starts
// from the nearest kept state above its line. The answer is the one a scan
// from the first line gives, as long as every edit is reported (Forget).
class RubyCodeScan
{
public:
    // The text of the zero-based line, without its line end.
    using LineText = std::function<wxString(int line0)>;

    explicit RubyCodeScan(int stride = 500);
    ~RubyCodeScan();
    RubyCodeScan(RubyCodeScan&&) noexcept;
    RubyCodeScan& operator=(RubyCodeScan&&) noexcept;
    // Whether the word that starts at the column of the zero-based line is code.
    bool IsCodeWord(int line0, size_t column, const LineText& lineText);
    // The text changed from the zero-based line on: the states kept below it go.
    void Forget(int line0);

private:
    int m_stride;
    // m_states[k]: the scanner before line k * m_stride.
    std::vector<RubyLineScanner> m_states;
};

// Whether the expression can be inspected: not empty, and on one line, since
// a line break would reach the debugger as a second command.
bool IsInspectableExpression(const wxString& expression);

// print "\032=E1\032",E.inspect: the debugger answers with the marker, "=",
// the expression, the marker and the value. E1, the expression inside the
// Ruby string, has a backslash put before every backslash, double quote,
// apostrophe and '#', so that it reads back as the expression itself.
wxString InspectionRequestLine(const wxString& expression);

// Absolute coordinates (0 to 65535 across the screen) of the screen pixel,
// scaled as a synthesised absolute mouse move expects them.
struct AbsoluteMousePoint
{
    long dx = 0;
    long dy = 0;
};
AbsoluteMousePoint ToAbsoluteMousePoint(int x, int y, int screenWidth, int screenHeight);
