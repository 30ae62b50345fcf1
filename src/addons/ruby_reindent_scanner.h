// A line-by-line scanner of Ruby source for the re-indenter: it follows code,
// strings, symbols, regular expressions, %-literals, comments, here-documents,
// =begin blocks and the data after __END__, and hands over the code tokens
// that decide indentation.
#pragma once

#include <wx/string.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

enum class RubyTokenKind : unsigned char
{
    Word,        // an identifier or constant, or a keyword used as a name
    Keyword,     // see RubyKeyword
    Value,       // a number, variable, string, symbol, regexp or character
    Operator,    // including "=", "=>", "?" and ":" of a conditional
    Comma,       //
    Semicolon,   //
    Dot,         // ".", "&." or "::"
    Label,       // "name:" in a hash or an argument list
    Open,        // ( [ {
    Close,       // ) ] }
    BlockParams, // the | that opens or closes a block's parameters
    Backslash,   // a final backslash that continues the line
};

enum class RubyKeyword : unsigned char
{
    None,
    If,
    Unless,
    While,
    Until,
    For,
    Case,
    Begin,
    Def,
    Class,
    Module,
    Do,
    End,
    Else,
    Elsif,
    When,
    In,
    Then,
    Rescue,
    Ensure,
    And,
    Or,
    Not,
    Other, // a keyword that never shapes indentation (return, self, ...)
};

struct RubyToken
{
    RubyTokenKind kind;
    RubyKeyword keyword = RubyKeyword::None;
    wxChar bracket = 0;      // the bracket of Open and Close; ".", "&" or ":" of a Dot
    bool modifier = false;   // if, unless, while, until or rescue after a value
    bool blockBrace = false; // an Open "{" that starts a block, not a hash
    bool assignment = false; // an Operator that is a plain "="
    size_t column = 0;       // index of its first character in the line
};

// What the scanner found on one line.
struct RubyScannedLine
{
    std::vector<RubyToken> tokens; // the code tokens outside any literal
    // The code tokens inside "#{...}" of a string, symbol or regexp: they do
    // not shape indentation, but they are code.
    std::vector<RubyToken> interpolated;
    bool startsInCode = false; // the line begins in code, not inside a literal,
                               // here-document, =begin block or data
    bool endsInCode = false;   // the line ends in code or in a comment
    bool continues = false;    // the statement goes on after the line end
    size_t indentEnd = 0;      // index of the first character after the leading blanks
    size_t keepEnd = 0;        // the blanks from here to the end may go
};

class RubyLineScanner
{
public:
    // Scans the next line of the text (without its line end).
    RubyScannedLine Scan(const wxString& line);

    // True when the text seen so far ends inside a literal, a here-document
    // or a =begin block: the text is not complete Ruby.
    bool InsideLiteral() const;
    // True after the __END__ line: the rest is data.
    bool InData() const { return m_data; }

private:
    // What the last code token leaves the next one to be, as Ruby's own
    // scanner decides whether "/" starts a regexp or divides, and the like.
    enum class After : unsigned char
    {
        Start,      // the start of an expression or statement
        Mid,        // return, break, next: an operand may follow, modifiers too
        Argument,   // a method name, which may take an argument after a blank
        Value,      // a value ended: operators follow
        Dot,        // a method name follows
        MethodName, // a method's name follows def, alias or undef
        ClassWord,  // "class": "<<" opens a singleton class
    };

    // A literal that is open, or code interpolated into one.
    struct Frame
    {
        bool code = false; // interpolated code "#{ ... }"
        wxChar open = 0;   // an opening bracket that nests, or 0
        wxChar close = 0;  // the closing delimiter
        bool interpolates = false;
        bool regexp = false; // flags may follow the close
        int depth = 0;       // nested brackets (or braces in code)
    };

    struct HereDoc
    {
        std::wstring terminator;
        bool indented = false; // <<- and <<~ let blanks stand before the terminator
    };

    using Text = std::wstring_view;

    void ScanCode(Text text, size_t& i, RubyScannedLine& out);
    void ScanLiteral(Text text, size_t& i);
    void Emit(RubyScannedLine& out, RubyToken token);
    void OpenLiteral(wxChar open, bool interpolates, bool regexp, size_t column,
                     RubyScannedLine& out);
    bool OperandPosition(Text text, size_t at) const;
    size_t ScanWord(Text text, size_t i, RubyScannedLine& out);
    size_t ScanMethodName(Text text, size_t i);
    bool ScanHereDocStart(Text text, size_t& i, RubyScannedLine& out);
    bool ScanPercentLiteral(Text text, size_t& i, RubyScannedLine& out);
    bool ScanCharacter(Text text, size_t& i, RubyScannedLine& out);
    size_t ScanSymbol(Text text, size_t i) const;
    bool IsHereDocEnd(Text text) const;
    bool IsLocal(Text name) const;

    std::vector<Frame> m_frames;
    std::vector<HereDoc> m_pending; // opened on the current line
    std::vector<HereDoc> m_bodies;  // whose bodies come next
    After m_after = After::Start;
    bool m_spaceBefore = false;
    bool m_continued = false;       // the last code line went on to the next
    bool m_blockParamsNext = false; // a block opened: "|" starts its parameters
    int m_blockParams = 0;          // inside |...|: the bracket depth there + 1
    int m_methodNames = 0;          // names still due after def, alias or undef
    bool m_defParameters = false;   // the rest of a def line names parameters
    bool m_forVariables = false;    // between "for" and "in"
    bool m_lambda = false;          // after "->": a "{" starts the lambda's body
    bool m_afterHashArrow = false;  // after "=>": a name there is a variable (rescue => e)
    bool m_defName = false;         // the name after def: "self." may come first
    bool m_commentBlock = false;
    bool m_commentBlockIndented = false;
    bool m_data = false; // after __END__
    std::set<std::wstring, std::less<>> m_locals;
};
