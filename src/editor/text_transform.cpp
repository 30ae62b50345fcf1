// Text transformations behind the editor's text tools; see text_transform.h.
#include "editor/text_transform.h"

#include "files/user_locale.h"

#include <glib.h>

#include <algorithm>
#include <cstring>

namespace {

bool IsBlank(wxUniChar ch)
{
    return ch == ' ' || ch == '\t';
}

// Takes the blanks out of a set of characters, so that one typed between them for legibility does
// not itself become a member of the set.
wxString WithoutBlanks(const wxString& chars)
{
    wxString result;
    for (wxUniChar ch : chars)
        if (!IsBlank(ch))
            result += ch;
    return result;
}

bool Contains(const wxString& set, wxUniChar ch)
{
    return set.find(ch) != wxString::npos;
}

// Preserve pairs: each blank-separated token opens with its first character
// and closes with any of the rest (a one-character token closes with itself).
struct PreservePair
{
    wxUniChar open;
    wxString close;
};

// Only a space ends a token; a tab becomes part of one. From `() "` come two pairs: "(" closed by
// ")", and the quote closed by itself. Several spaces in a row add no empty pair.
std::vector<PreservePair> ParsePreserve(const wxString& preserve)
{
    std::vector<PreservePair> pairs;
    wxString token;
    auto flush = [&]() {
        if (!token.empty())
            pairs.push_back({token[0], token.length() == 1 ? token : token.Mid(1)});
        token.clear();
    };
    for (wxUniChar ch : preserve) {
        if (ch == ' ')
            flush();
        else
            token += ch;
    }
    // The last token has no space after it to end it.
    flush();
    return pairs;
}

struct Column
{
    size_t start;
    size_t length;
};

// Cuts one line into columns.
std::vector<Column> CutColumns(const wxString& text, const wxString& splitBefore,
                               const wxString& splitAfter, const wxString& ignoreAfter,
                               const std::vector<PreservePair>& pairs)
{
    std::vector<Column> columns;
    const size_t length = text.length();
    // Once set, it stays set for the rest of the line: whatever is left then forms one column,
    // blanks included.
    bool ignore = false;
    size_t pos = 0;
    while (true) {
        while (pos < length && IsBlank(text[pos]))
            ++pos;
        if (pos >= length)
            break;
        const size_t start = pos;
        while (pos < length) {
            if (ignore) {
                pos = length;
                break;
            }
            const wxUniChar ch = text[pos];
            // A splitting character in first place does not end its own column, or the column
            // would be empty and the walk would stay where it is. With "=" in the set, "a=b" is
            // cut into "a" and "=b".
            if (pos != start && Contains(splitBefore, ch))
                break;
            bool justIgnored = false;
            // With "#" in the set, "x #a b" gives "x" and "#a b". If "#" is in splitAfter too, the
            // column ends behind it first and the rest follows as one: "x", "#", "a b".
            if (Contains(ignoreAfter, ch)) {
                ignore = true;
                justIgnored = true;
            }
            // The character stays with the column it ends: with a comma in the set, "a,b" becomes
            // "a," and "b".
            if (Contains(splitAfter, ch)) {
                ++pos;
                break;
            }
            if (justIgnored) {
                pos = length;
                break;
            }
            const auto pair = std::find_if(pairs.begin(), pairs.end(),
                                           [ch](const PreservePair& p) { return p.open == ch; });
            // A preserved stretch is jumped over with its blanks, and the column ends right behind
            // the closing character: with a pair "()", "f(a b)c" gives "f(a b)" and "c". An
            // opening character that is never closed counts as an ordinary one.
            if (pair != pairs.end()) {
                const size_t close = FindFirstOfUnescaped(text, pair->close, pos + 1);
                if (close != wxString::npos) {
                    pos = close + 1;
                    break;
                }
            }
            ++pos;
        }
        // The length is at least 1: the column starts on a character that is not blank, and each
        // way out of the inner loop has moved past it.
        columns.push_back({start, pos - start});
    }
    return columns;
}

} // namespace

wxString EolString(int mode)
{
    // The control's mode numbers.
    switch (mode) {
    case 0:
        return wxS("\r\n");
    case 1:
        return wxS("\r");
    default:
        return wxS("\n");
    }
}

std::string ConvertLineEnds(std::string_view text, int mode)
{
    std::string result;
    // The callback never stops the work, so the answer can be ignored.
    ConvertLineEnds(text, mode, result, [](double) { return true; });
    return result;
}

// Turns each line end, whatever the mix, into the one of the mode. The callback hears 0 before the
// first part and 1 after the last (just 1 for an empty text). If it answers false, even at the
// end, the result is false and `converted` may hold only part of the text.
bool ConvertLineEnds(std::string_view text, int mode, std::string& converted,
                     const std::function<bool(double done)>& goOn)
{
    // A part is a few milliseconds of copying.
    constexpr size_t PART = 1 << 20;
    const std::string eol = EolString(mode).utf8_string();
    converted.clear();
    converted.reserve(text.size());
    const size_t size = text.size();
    for (size_t i = 0;;) {
        if (!goOn(size > 0 ? double(i) / double(size) : 1.0))
            return false;
        if (i >= size)
            return true;
        // The part's end only decides when to ask again. A run of text or a CR LF pair that begins
        // before it is handled whole, so no pair is split into two line ends; a line longer than a
        // part is copied without asking.
        const size_t partEnd = std::min(size, i + PART);
        while (i < partEnd) {
            // The text between line ends goes in whole: most of it.
            const size_t end = std::min(text.find_first_of("\r\n", i), size);
            converted.append(text.data() + i, end - i);
            if (end == size) {
                i = size;
                break;
            }
            // CR LF is stepped over as one end, a lone CR or LF as one each: "\r\r\n" makes two
            // line ends.
            i = end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
            converted += eol;
        }
    }
}

// Gives the offset where the blanks at the end begin: 2 for "ab \t", 0 for a line of blanks only,
// the length when there are none.
size_t TrailingBlankStart(std::string_view line)
{
    size_t end = line.size();
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
        --end;
    return end;
}

std::string RemoveTrailingBlanks(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    size_t lineStart = 0;
    const size_t size = text.size();
    // Runs one step past the text so that a last line without a line end is trimmed too. Line ends
    // are copied one character at a time; between the CR and LF of a pair lies an empty line,
    // which adds nothing.
    for (size_t i = 0; i <= size; ++i) {
        if (i < size && text[i] != '\r' && text[i] != '\n')
            continue;
        const std::string_view line = text.substr(lineStart, i - lineStart);
        result.append(line.substr(0, TrailingBlankStart(line)));
        if (i < size)
            result += text[i];
        lineStart = i + 1;
    }
    return result;
}

namespace {

bool IsLineEnd(char ch)
{
    return ch == '\r' || ch == '\n';
}

// A line of the text without line ends, cased: ASCII by table, anything
// else through GLib's mappings over its valid UTF-8 stretches.
void AppendCasedLine(std::string& out, std::string_view line, bool upper)
{
    // Bytes below 0x80 are characters by themselves in UTF-8, so such a line can be cased byte by
    // byte without validation or allocation.
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (ascii) {
        for (const char ch : line)
            out += upper ? g_ascii_toupper(ch) : g_ascii_tolower(ch);
        return;
    }
    size_t at = 0;
    while (at < line.size()) {
        const char* start = line.data() + at;
        const char* validEnd = start;
        // Given a length, GLib stops at a NUL as at an invalid byte. A valid stretch therefore
        // holds no NUL, and the terminated string that comes back below can be appended whole.
        g_utf8_validate(start, static_cast<gssize>(line.size() - at), &validEnd);
        const size_t valid = static_cast<size_t>(validEnd - start);
        if (valid == 0) {
            // No character (a stray byte, or a NUL): kept as it is.
            out += line[at++];
            continue;
        }
        gchar* cased = upper ? g_utf8_strup(start, static_cast<gssize>(valid))
                             : g_utf8_strdown(start, static_cast<gssize>(valid));
        out += cased;
        g_free(cased);
        at += valid;
    }
}

} // namespace

std::string ChangeCase(std::string_view text, bool upper)
{
    std::string result;
    // Changing case can lengthen the UTF-8 text, hence the room to spare.
    result.reserve(text.size() + text.size() / 8);
    size_t lineStart = 0;
    // The step past the end cases a last line that has no line end. The line ends themselves are
    // copied here and never reach the case mapping.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsLineEnd(text[i]))
            continue;
        AppendCasedLine(result, text.substr(lineStart, i - lineStart), upper);
        if (i < text.size())
            result += text[i];
        lineStart = i + 1;
    }
    return result;
}

// Measures the leading blanks both as columns on screen and as bytes to cut off. With a tab width
// of 4, two spaces and a tab make 4 columns, (2 / 4 + 1) * 4, but 3 bytes.
LineIndent MeasureIndent(std::string_view line, int tabWidth)
{
    LineIndent indent;
    // At least 1, as the width is a divisor below.
    const int width = std::max(1, tabWidth);
    for (const char ch : line) {
        if (ch == ' ')
            ++indent.columns;
        else if (ch == '\t')
            indent.columns = (indent.columns / width + 1) * width;
        else
            break;
        ++indent.bytes;
    }
    return indent;
}

// With tabs, 10 columns at width 4 become two tabs and two spaces. Zero or negative columns give
// an empty indent.
std::string MakeIndent(int columns, int tabWidth, bool useTabs)
{
    std::string indent;
    const int width = std::max(1, tabWidth);
    if (useTabs) {
        indent.append(static_cast<size_t>(std::max(0, columns / width)), '\t');
        columns = std::max(0, columns) % width;
    }
    indent.append(static_cast<size_t>(std::max(0, columns)), ' ');
    return indent;
}

bool Reindent(std::string_view line, int columns, int tabWidth, bool useTabs,
              std::string& reindented)
{
    const LineIndent now = MeasureIndent(line, tabWidth);
    columns = std::max(0, columns);
    // Compares columns, not bytes: an indent of the right width stays as it is, even if its mix of
    // tabs and spaces is not what MakeIndent would write. `reindented` is then left untouched.
    if (columns == now.columns)
        return false;
    reindented = MakeIndent(columns, tabWidth, useTabs);
    reindented.append(line.substr(now.bytes));
    return true;
}

// Answers how many tabs were replaced or put in; 0 means that the converted text equals the given
// one. Blanks are converted wherever they stand, not just in the indent.
size_t ConvertTabs(std::string_view text, bool toSpaces, int width, std::string& converted)
{
    converted.clear();
    converted.reserve(text.size());
    const size_t run = static_cast<size_t>(std::max(1, width));
    size_t count = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (toSpaces && text[at] == '\t') {
            // A tab becomes a full `width` of spaces whatever its column, unlike in MeasureIndent,
            // where it reaches to the next tab stop.
            converted.append(run, ' ');
            ++at;
            ++count;
        } else if (!toSpaces && text[at] == ' ') {
            // Takes the whole run of spaces at once: 10 spaces at width 4 make two tabs and leave
            // two spaces; a run shorter than the width stays.
            const size_t end = std::min(text.find_first_not_of(' ', at), text.size());
            const size_t tabs = (end - at) / run;
            converted.append(tabs, '\t');
            converted.append(end - at - tabs * run, ' ');
            count += tabs;
            at = end;
        } else {
            converted += text[at++];
        }
    }
    return count;
}

std::string JoinLines(std::string_view text)
{
    std::string joined;
    joined.reserve(text.size());
    // False only while the last character copied from the text is a space, so "a \nb" becomes "a
    // b" without a second one. Line ends do not change it: "a\n\nb" gets two spaces, one for each.
    bool blankNeeded = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (IsLineEnd(ch)) {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (blankNeeded)
                joined += ' ';
        } else {
            joined += ch;
            blankNeeded = ch != ' ';
        }
    }
    return joined;
}

// A pair is counted once, as crlf, and not again as cr or lf: "\r\r\n" counts one cr and one crlf.
// Tabs are counted in the same walk.
EolCounts CountEols(std::string_view text)
{
    EolCounts counts;
    const size_t size = text.size();
    for (size_t i = 0; i < size; ++i) {
        switch (text[i]) {
        case '\t':
            ++counts.tabs;
            break;
        case '\r':
            if (i + 1 < size && text[i + 1] == '\n') {
                ++counts.crlf;
                ++i;
            } else {
                ++counts.cr;
            }
            break;
        case '\n':
            ++counts.lf;
            break;
        default:
            break;
        }
    }
    return counts;
}

int CountWords(const wxString& text)
{
    // The locale decides what a letter or digit is. A word is an unbroken run of them, so an
    // apostrophe splits "don't" into two.
    const UserLocale locale;
    int words = 0;
    bool inWord = false;
    for (wxUniChar ch : text) {
        const bool alnum = locale.IsAlnum(static_cast<wchar_t>(ch.GetValue()));
        if (alnum && !inWord)
            ++words;
        inWord = alnum;
    }
    return words;
}

// Counts as the wxString version does but straight from the bytes, without converting the text
// first.
int CountWords(std::string_view utf8)
{
    const UserLocale locale;
    // The locale's answer for each ASCII character, asked once: most text is
    // ASCII, and asking costs more than the rest of the walk.
    bool asciiAlnum[0x80];
    for (int ch = 0; ch < 0x80; ++ch)
        asciiAlnum[ch] = locale.IsAlnum(static_cast<wchar_t>(ch));
    int words = 0;
    bool inWord = false;
    for (size_t at = 0; at < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        bool alnum = false;
        if (byte < 0x80) {
            alnum = asciiAlnum[byte];
            ++at;
        } else {
            const gunichar ch =
                g_utf8_get_char_validated(utf8.data() + at, gssize(utf8.size() - at));
            // GLib's two answers for bytes that are invalid or that break off in the middle of a
            // character. Stepping a single byte lets the walk pick up at the next good character.
            if (ch == gunichar(-1) || ch == gunichar(-2)) {
                ++at; // a byte that is no character separates words
            } else {
                alnum = locale.IsAlnum(static_cast<wchar_t>(ch));
                at = size_t(g_utf8_next_char(utf8.data() + at) - utf8.data());
            }
        }
        if (alnum && !inWord)
            ++words;
        inWord = alnum;
    }
    return words;
}

// Fills `counts` in step with `words` and returns their sum. Words are found as substrings, also
// inside longer words.
int CountWordOccurrences(const wxString& text, const wxArrayString& words, wxArrayInt& counts,
                         bool ignoreCase)
{
    counts.clear();
    counts.resize(words.size(), 0);
    const UserLocale locale;
    // Lowers character by character with the user's locale; the text and the words must go through
    // the same mapping to match.
    auto lower = [&locale](const wxString& s) {
        wxString result;
        result.reserve(s.length());
        for (wxUniChar ch : s)
            result += static_cast<wxChar>(locale.ToLower(static_cast<wchar_t>(ch.GetValue())));
        return result;
    };
    const wxString haystack = ignoreCase ? lower(text) : text;
    int total = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        // Its count stays 0, but its place is kept so that the indexes still agree. An empty
        // string would be found at every position.
        if (words[w].empty())
            continue;
        const wxString needle = ignoreCase ? lower(words[w]) : words[w];
        // Goes on one character after the last find, so overlapping matches count: "aa" is found
        // twice in "aaa".
        for (size_t pos = haystack.find(needle); pos != wxString::npos;
             pos = haystack.find(needle, pos + 1)) {
            ++counts[w];
            ++total;
        }
    }
    return total;
}

// Appends one character in its escaped form; `alsoEscaped` lists further ASCII characters that get
// a backslash before them. Characters from 0x80 up are appended unchanged.
void AppendEscapedChar(wxString& text, wxUniChar ch, const char* alsoEscaped)
{
    const wxUint32 code = ch.GetValue();
    switch (code) {
    case '\\':
        text += wxT("\\\\");
        return;
    case '\n':
        text += wxT("\\n");
        return;
    case '\r':
        text += wxT("\\r");
        return;
    case '\t':
        text += wxT("\\t");
        return;
    default:
        break;
    }
    // Must come before the strchr test: strchr also finds the terminating zero, so a NUL would
    // otherwise count as listed. An escape character (0x1B) is written as \x1B.
    if (code < 0x20 || code == 0x7F)
        text += wxString::Format(wxT("\\x%02X"), unsigned(code));
    else if (code < 0x80 && std::strchr(alsoEscaped, int(code)))
        text << wxT('\\') << ch;
    else
        text += ch;
}

// A backslash hides only a double quote; any other character of the set is found even behind one.
// Searching `a\"b"` for a quote from 0 passes the one at 2 and answers 4.
size_t FindFirstOfUnescaped(const wxString& text, const wxString& chars, size_t start)
{
    for (size_t pos = text.find_first_of(chars, start); pos != wxString::npos;
         pos = text.find_first_of(chars, pos + 1)) {
        if (text[pos] == '"' && pos > 0 && text[pos - 1] == '\\')
            continue;
        return pos;
    }
    return wxString::npos;
}

// Lines the columns up in two passes: the first cuts each line and records the widest text of each
// column, the second writes the lines with those widths. Every width must be known before the
// first line is written. Stopped by `goOn`, it returns an empty vector, whereas finished work has
// one entry for each line given.
std::vector<wxString> ColumizeLines(const std::vector<wxString>& lines, const ColumizeSets& sets,
                                    const std::function<bool(double)>& goOn)
{
    // Asked every so many lines, in each of the two passes.
    constexpr size_t ASK_EVERY = 1024;
    // Each pass is half of the progress: 1024 of 4096 lines done is 0.125 in the first pass and
    // 0.625 in the second. Without a callback nothing is asked.
    const auto stopped = [&goOn, &lines](size_t done, double pass) {
        return goOn && done % ASK_EVERY == 0 &&
               !goOn((pass + double(done) / double(std::max<size_t>(1, lines.size()))) / 2.0);
    };
    // Blanks always separate columns, so they are put back after the set has been stripped of
    // them.
    const wxString splitBefore = WithoutBlanks(sets.splitBefore) + wxS(" \t");
    const wxString splitAfter = WithoutBlanks(sets.splitAfter);
    const wxString ignoreAfter = WithoutBlanks(sets.ignoreAfter);
    const std::vector<PreservePair> pairs = ParsePreserve(sets.preserve);

    std::vector<wxString> texts;
    std::vector<std::vector<Column>> columns;
    std::vector<size_t> widths;
    size_t indent = 0;
    for (const wxString& line : lines) {
        if (stopped(texts.size(), 0.0))
            return {};
        wxString text = line;
        // When the line is all blank, the search gives npos; adding 1 wraps it to 0 and the whole
        // line is erased.
        text.erase(text.find_last_not_of(wxS(" \t\r\n")) + 1);
        std::vector<Column> cut = CutColumns(text, splitBefore, splitAfter, ignoreAfter, pairs);
        for (size_t i = 0; i < cut.size(); ++i) {
            if (i >= widths.size())
                widths.push_back(0);
            widths[i] = std::max(widths[i], cut[i].length);
        }
        // All lines get the deepest indent found, counted in characters. Blank lines have no
        // column and no say in it.
        if (!cut.empty())
            indent = std::max(indent, cut.front().start);
        texts.push_back(text);
        columns.push_back(std::move(cut));
    }

    std::vector<wxString> result;
    result.reserve(lines.size());
    for (size_t n = 0; n < texts.size(); ++n) {
        if (stopped(n, 1.0))
            return {};
        wxString line(' ', indent);
        const std::vector<Column>& cut = columns[n];
        for (size_t i = 0; i < cut.size(); ++i) {
            line += texts[n].Mid(cut[i].start, cut[i].length);
            // Pads to the widest text plus one space, so at least one space separates two columns.
            // The last column is not padded. For "a = 1" beside "long = 22" the first width is 4,
            // and "a" is followed by 4 + 1 - 1 = 4 spaces.
            if (i + 1 < cut.size())
                line.append(widths[i] + 1 - cut[i].length, ' ');
        }
        result.push_back(line);
        // Freed as the pass goes, which asks between lines: all at once,
        // half a million lines take tenths of a second.
        wxString().swap(texts[n]);
        // `cut` refers to this vector, so it can be emptied only once the line is written.
        std::vector<Column>().swap(columns[n]);
    }
    return result;
}

// Splits at CR LF, CR or LF. A line end closes a row and does not open another: "a\n" is one row,
// "a\n\n" is "a" and an empty row, and an empty text has no rows.
std::vector<wxString> SplitPastedRows(const wxString& text)
{
    std::vector<wxString> rows;
    wxString row;
    bool open = false; // a row has begun since the last line end
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar ch = *it;
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r') {
                // Looks ahead with a copy, so the iterator moves only if an LF really follows; the
                // loop's own step then leaves the pair.
                auto next = it;
                if (++next != text.end() && *next == '\n')
                    it = next;
            }
            rows.push_back(row);
            row.clear();
            open = false;
        } else {
            row += ch;
            open = true;
        }
    }
    // A last row without a line end still counts.
    if (open)
        rows.push_back(row);
    return rows;
}

// Answers the run as [first, last), looking both ways from the index. For "ab12cd" and the digits,
// index 3 gives {2, 4}, and so does 4, right behind the run. With no member of the set on either
// side both ends equal the index, which is first brought within the line.
std::pair<size_t, size_t> FindRunAround(const wxString& line, size_t index, const wxString& set)
{
    index = std::min(index, line.length());
    size_t first = index;
    while (first > 0 && Contains(set, line[first - 1]))
        --first;
    size_t last = index;
    while (last < line.length() && Contains(set, line[last]))
        ++last;
    return {first, last};
}

// Finds the last blank before `column`; a blank at `column` itself is not considered. For "ab cd
// ef" and column 5 the answer is 2. It is -1 when there is none, or when the column is 0 or less.
int FindWrapBreak(const wxString& line, int column)
{
    const int limit = std::min(column, static_cast<int>(line.length()));
    for (int i = limit - 1; i >= 0; --i)
        if (IsBlank(line[static_cast<size_t>(i)]))
            return i;
    return -1;
}

// Joins with exactly one space, whatever blanks stood at the seam: "ab " and "  cd" give "ab cd".
// The blanks at the outer ends stay, and if one side is blank throughout, the other comes back
// without an added space.
wxString JoinWrappedText(const wxString& carried, const wxString& next)
{
    wxString head = carried;
    // For text that is all blank, npos + 1 is 0, which leaves the head empty.
    head.erase(head.find_last_not_of(wxS(" \t")) + 1);
    const size_t start = next.find_first_not_of(wxS(" \t"));
    const wxString tail = start == wxString::npos ? wxString() : next.Mid(start);
    if (head.empty())
        return tail;
    if (tail.empty())
        return head;
    return head + wxS(" ") + tail;
}
