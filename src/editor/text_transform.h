// Text transformations behind the editor's text tools, free of any window:
// line ends, trailing blanks, case, indentation, tabs and blanks, joined
// lines, counts, column alignment, rectangular paste rows and line wrapping.
// Lengths and columns here count characters.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The line end of an end-of-line mode: 0 CR LF, 1 CR, any other LF.
wxString EolString(int mode);

// The functions on std::string work on UTF-8 bytes: line ends, blanks and
// tabs are single bytes that never occur inside a longer character.

// Every line end of the text (CR LF, CR or LF) replaced with the mode's.
std::string ConvertLineEnds(std::string_view text, int mode);
// The same into `converted`, a part of the text at a time, asking goOn with
// the share done (0 to 1) before each; false once it answers false.
bool ConvertLineEnds(std::string_view text, int mode, std::string& converted,
                     const std::function<bool(double done)>& goOn);

// Where the run of blanks and tabs that ends the line starts (the line's
// length when there is none).
size_t TrailingBlankStart(std::string_view line);

// The text with the blanks and tabs before every line end, and at its very
// end, removed.
std::string RemoveTrailingBlanks(std::string_view text);

// The text in upper or lower case, a character at a time with Unicode's
// full mappings (sharp s to SS), a line at a time for the mappings that look
// at the next character (a final sigma); bytes that are no UTF-8 character
// stay as they are.
std::string ChangeCase(std::string_view text, bool upper);

// A line's indentation as the editing control counts it: a blank takes one
// column and a tab reaches the next tab stop. `bytes` is its length.
struct LineIndent
{
    int columns = 0;
    size_t bytes = 0;
};
LineIndent MeasureIndent(std::string_view line, int tabWidth);

// An indentation of that many columns as the control writes one: with
// useTabs, a tab for every whole tab width and blanks for the rest; blanks
// only otherwise.
std::string MakeIndent(int columns, int tabWidth, bool useTabs);

// The line with an indentation of `columns` (at least 0) written as the
// control's SetLineIndentation writes it; false, and the line left, when
// its indentation already has that many columns.
bool Reindent(std::string_view line, int columns, int tabWidth, bool useTabs,
              std::string& reindented);

// Every tab of the text to `width` blanks, or every run of `width` blanks
// (taken from the left) to a tab; returns how many were converted.
size_t ConvertTabs(std::string_view text, bool toSpaces, int width, std::string& converted);

// The text with its line ends joined as the control's LinesJoin joins them:
// each line end (CR LF counts once) gives way to a blank, unless the last
// character before it that was no line end is a blank.
std::string JoinLines(std::string_view text);

struct EolCounts
{
    int crlf = 0;
    int cr = 0;
    int lf = 0;
    int tabs = 0;
};

// One pass over the text: CR LF counts once, a lone CR and a lone LF each
// count on their own, and tabs are counted too.
EolCounts CountEols(std::string_view text);

// The number of maximal runs of letters and digits (of the user's locale).
int CountWords(const wxString& text);
// The same over UTF-8 bytes, without making a string of them; a byte that is
// no UTF-8 character counts as no letter.
int CountWords(std::string_view utf8);

// Counts, at every position of the text, each non-empty word that matches
// there (ignoring case by the user's locale when asked); overlapping matches
// count. counts gets one entry per word. Returns the total.
int CountWordOccurrences(const wxString& text, const wxArrayString& words, wxArrayInt& counts,
                         bool ignoreCase);

// Appends the character as an escape in a C-like string writes it: backslash,
// line feed, carriage return and tab as \\, \n, \r and \t, the other control
// characters as \xHH, each character of `alsoEscaped` after a backslash, and
// any other character as it is.
void AppendEscapedChar(wxString& text, wxUniChar ch, const char* alsoEscaped = "");

// The first character of chars in text at or after start, where a double
// quote preceded by a backslash does not count; wxString::npos when none.
size_t FindFirstOfUnescaped(const wxString& text, const wxString& chars, size_t start);

// The character sets of column alignment, as the user typed them.
struct ColumizeSets
{
    wxString splitBefore; // a column starts at each of these
    wxString splitAfter;  // a column ends after each of these
    wxString preserve;    // blank-separated pairs: opening character, closing characters
    wxString ignoreAfter; // after one of these the rest of the line is one column
};

// Aligns the lines into columns: every line becomes the deepest indentation
// of the lines followed by its columns, each but the last padded to the
// widest column of its index plus one blank. Lines hold no line ends.
// `goOn`, when given, is asked now and then with the share done (0 to 1);
// once it answers false the work stops and the result is empty.
std::vector<wxString> ColumizeLines(const std::vector<wxString>& lines, const ColumizeSets& sets,
                                    const std::function<bool(double)>& goOn = {});

// The rows of a rectangular paste: the text cut at its line ends. Blank lines
// stay as empty rows; a line end at the very end makes no extra row.
std::vector<wxString> SplitPastedRows(const wxString& text);

// The run of characters of set around index in line, as [first, last).
std::pair<size_t, size_t> FindRunAround(const wxString& line, size_t index, const wxString& set);

// The last blank or tab of the line before the column; -1 when none.
int FindWrapBreak(const wxString& line, int column);

// The text carried to the next line by wrapping, joined to that line's own
// text with a single blank.
wxString JoinWrappedText(const wxString& carried, const wxString& next);
