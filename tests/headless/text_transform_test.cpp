// Text transformations behind the editor's text tools.
#include "editor/text_transform.h"
#include "support/environment_locale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Decodes explicitly as UTF-8, so the escaped bytes in the tests give the same characters under
// whichever locale is set. The text ends at its first NUL.
wxString U(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

std::vector<wxString> Lines(std::initializer_list<const char*> lines)
{
    std::vector<wxString> result;
    for (const char* line : lines)
        result.push_back(U(line));
    return result;
}

} // namespace

// The target is chosen by number: 0 gives CR LF, 1 gives CR, 2 gives LF, and EolString falls back
// to LF for 7. After the d in the mixed text come CR, CR LF and LF, so a CR directly before a CR
// LF has to count as an end of its own: three ends, not two or four.
TEST(TextTransform, ConvertsEveryKindOfLineEnd)
{
    const std::string mixed = "a\r\nb\rc\nd\r\r\n\n\xc3\xa9";
    EXPECT_EQ(ConvertLineEnds(mixed, 0), "a\r\nb\r\nc\r\nd\r\n\r\n\r\n\xc3\xa9");
    EXPECT_EQ(ConvertLineEnds(mixed, 1), "a\rb\rc\rd\r\r\r\xc3\xa9");
    EXPECT_EQ(ConvertLineEnds(mixed, 2), "a\nb\nc\nd\n\n\n\xc3\xa9");
    EXPECT_EQ(EolString(0), wxS("\r\n"));
    EXPECT_EQ(EolString(1), wxS("\r"));
    EXPECT_EQ(EolString(2), wxS("\n"));
    EXPECT_EQ(EolString(7), wxS("\n"));

    // Megabytes go a part at a time, asking between parts, with a CR LF
    // wherever a part ends; a "no" stops the conversion.
    std::string large;
    std::string expected;
    for (int line = 0; large.size() < 3000000; ++line) {
        // Lines not divisible by 3 end in CR LF, the others in CR when odd and in LF when even: 0
        // LF, 1 and 2 CR LF, 3 CR. A digit follows each lone CR, so it cannot merge with a later
        // LF and the expected text keeps one LF a line.
        large += std::to_string(line) + (line % 3 ? "\r\n" : line % 2 ? "\r" : "\n");
        expected += std::to_string(line) + "\n";
    }
    std::string converted;
    std::vector<double> asked;
    EXPECT_TRUE(ConvertLineEnds(large, 2, converted, [&asked](double done) {
        asked.push_back(done);
        return true;
    }));
    // Compared as a plain condition, so that a failure does not print megabytes of text.
    EXPECT_TRUE(converted == expected);
    EXPECT_GT(asked.size(), 2u);
    // The progress passed to the callback may repeat a value but never falls, and the last call
    // reports exactly 1.0.
    EXPECT_TRUE(std::is_sorted(asked.begin(), asked.end()));
    EXPECT_EQ(asked.back(), 1.0);
    int asks = 0;
    // The callback agrees once and refuses the second time. The count staying at 2 shows that
    // nothing is asked after a refusal.
    EXPECT_FALSE(ConvertLineEnds(large, 0, converted, [&asks](double) { return ++asks < 2; }));
    EXPECT_EQ(asks, 2);
}

// A last line without a line end is trimmed too: "d " becomes "d". The line ends themselves pass
// through unchanged, even when the kinds are mixed.
TEST(TextTransform, RemovesTrailingBlanksBeforeEveryLineEnd)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"blanks and tabs before each kind of end", "a \t\r\nb  \rc\t\nd ", "a\r\nb\rc\nd"},
        {"inner blanks stay", "a b\t c  \n", "a b\t c\n"},
        {"blank-only lines become empty", "  \n\t\n", "\n\n"},
        {"non-ASCII text",
         "gr\xc3\xbc\xc3\x9f"
         "e  \n\xe2\x82\xac\t",
         "gr\xc3\xbc\xc3\x9f"
         "e\n\xe2\x82\xac"},
        {"nothing to remove", "x\ny", "x\ny"},
        {"empty text", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveTrailingBlanks(c.text), c.expected) << c.name;
}

TEST(TextTransform, CountsLineEndsAndTabs)
{
    // The CR and LF of a pair count once, as crlf, and not again under cr or lf. The two lone CRs
    // are the one after b and the one that ends the text.
    const EolCounts counts = CountEols("a\r\nb\rc\nd\t\te\r");
    EXPECT_EQ(counts.crlf, 1);
    EXPECT_EQ(counts.cr, 2);
    EXPECT_EQ(counts.lf, 1);
    EXPECT_EQ(counts.tabs, 2);
    const EolCounts endsInCrLf = CountEols("x\r\n");
    EXPECT_EQ(endsInCrLf.crlf, 1);
    EXPECT_EQ(endsInCrLf.cr, 0);
}

TEST(TextTransform, CountsWordsAsRunsOfLettersAndDigits)
{
    const twtest::EnvironmentLocale utf8("C.UTF-8");
    const struct
    {
        const char* text;
        int words;
        bool beyondAscii;
    } cases[] = {
        {"foo-bar 12x", 3, false},
        {"snake_case", 2, false},
        {"", 0, false},
        {"  ,; ", 0, false},
        {"Gr\xc3\xbc\xc3\x9f"
         "e, \xd0\x9c\xd0\xb8\xd1\x80!",
         2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Where the UTF-8 locale could not be set, letters beyond ASCII may not be recognised as
        // letters, so only the ASCII cases are checked.
        if (c.beyondAscii && !utf8.Ok())
            continue;
        // The string and the document's own bytes count alike.
        EXPECT_EQ(CountWords(U(c.text)), c.words);
        EXPECT_EQ(CountWords(std::string_view(c.text)), c.words);
    }
    // A byte that is no character parts the words around it.
    EXPECT_EQ(CountWords(std::string_view("ab\xff"
                                          "cd \xc3")),
              2);
}

TEST(TextTransform, CountsOverlappingWordOccurrences)
{
    wxArrayString words;
    words.Add(wxS("aa"));
    // An empty word matches nowhere and counts 0, but it keeps its place, so that counts[i] still
    // belongs to words[i].
    words.Add(wxString());
    words.Add(U("\xc3\xa9t\xc3\xa9"));
    wxArrayInt counts;
    // Matches may overlap: "aa" is found in "aaa" at 0 and at 1, while "AA" does not match as case
    // counts here. With the one accented word the total is 3.
    EXPECT_EQ(CountWordOccurrences(U("aaa AA \xc3\xa9t\xc3\xa9"), words, counts, false), 3);
    ASSERT_EQ(counts.size(), 3u);
    EXPECT_EQ(counts[0], 2);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 1);
    // The last argument ignores case, so "AA" adds a third match. The counts array is filled
    // afresh by each call, not added to.
    EXPECT_EQ(CountWordOccurrences(wxS("aaa AA"), words, counts, true), 3);
    EXPECT_EQ(counts[0], 3);
    const twtest::EnvironmentLocale utf8("C.UTF-8");
    if (utf8.Ok()) {
        EXPECT_EQ(
            CountWordOccurrences(U("\xc3\x89T\xc3\x89 \xc3\xa9t\xc3\xa9"), words, counts, true), 2);
        EXPECT_EQ(counts[2], 2);
    }
    EXPECT_EQ(CountWordOccurrences(wxS("aaa"), wxArrayString(), counts, false), 0);
    EXPECT_TRUE(counts.empty());
}

TEST(TextTransform, FindsClosingCharactersButNotEscapedQuotes)
{
    // The quote at index 3 follows a backslash and is skipped, so the closing one is at 5. The
    // search begins at 1 to pass the opening quote.
    EXPECT_EQ(FindFirstOfUnescaped(wxS("\"a\\\"b\" c"), wxS("\""), 1), 5u);
    EXPECT_EQ(FindFirstOfUnescaped(wxS("(a))"), wxS(")"), 1), 2u);
    EXPECT_EQ(FindFirstOfUnescaped(wxS("abc"), wxS(")"), 0), wxString::npos);
}

TEST(TextTransform, AlignsLinesIntoColumns)
{
    struct Case
    {
        const char* name;
        std::vector<wxString> lines;
        // In order: characters that start a new piece, characters that end one, pairs that hold a
        // piece together, and characters after which the rest of the line stays whole. In the
        // first case "=1;" is one piece, as nothing splits after "=". It takes columns 3 to 5, so
        // the next piece of the other line, "22;", starts at 7.
        ColumizeSets sets;
        std::vector<wxString> expected;
    } cases[] = {
        {"split before = and after ;",
         Lines({"a=1;", "bb = 22;"}),
         {wxS("="), wxS(";"), {}, {}},
         Lines({"a  =1;", "bb =   22;"})},
        {"quoted strings stay whole",
         Lines({"x \"a b\" 1", "yy \"c\" 22"}),
         {{}, {}, wxS("\"\""), {}},
         Lines({"x  \"a b\" 1", "yy \"c\"   22"})},
        {"parentheses pair up",
         Lines({"f (a b) z", "g (c) y"}),
         {{}, {}, wxS("()"), {}},
         Lines({"f (a b) z", "g (c)   y"})},
        {"ignore-after keeps the rest whole",
         Lines({"a = 1 # one two", "bbb = 2 # x"}),
         {{}, {}, {}, wxS("#")},
         Lines({"a   = 1 # one two", "bbb = 2 # x"})},
        {"deepest indentation wins, blank lines get it",
         Lines({"  a b", "", "    ccc d"}),
         {},
         Lines({"    a   b", "    ", "    ccc d"})},
        {"non-ASCII widths count characters",
         Lines({"\xc3\xa4\xc3\xb6 = 1", "x = \xe2\x82\xac"}),
         {wxS("="), {}, {}, {}},
         Lines({"\xc3\xa4\xc3\xb6 = 1", "x  = \xe2\x82\xac"})},
        {"trailing blanks are dropped", Lines({"a b   ", "cc d\t"}), {}, Lines({"a  b", "cc d"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<wxString> result = ColumizeLines(c.lines, c.sets);
        // Stops the test on a differing count, since the loop below indexes both vectors by the
        // size of the result.
        ASSERT_EQ(result.size(), c.expected.size());
        for (size_t i = 0; i < result.size(); ++i)
            EXPECT_EQ(result[i].utf8_string(), c.expected[i].utf8_string()) << "line " << i;
    }
}

// A line end closes a row and does not open another, so "\n" is one empty row while empty text has
// no rows at all.
TEST(TextTransform, SplitsPastedTextIntoRowsKeepingBlankOnes)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<wxString> rows;
    } cases[] = {
        {"three lines", "a\nb\nc", Lines({"a", "b", "c"})},
        {"blank line in the middle", "a\r\n\r\nb", Lines({"a", "", "b"})},
        {"final line end makes no row", "a\rb\r", Lines({"a", "b"})},
        {"only a line end", "\n", Lines({""})},
        {"empty text", "", {}},
        {"non-ASCII", "\xc3\xa4\n\xe2\x82\xac", Lines({"\xc3\xa4", "\xe2\x82\xac"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitPastedRows(U(c.text)), c.rows) << c.name;
}

TEST(TextTransform, FindsRunsAroundAnIndex)
{
    // The result is a half-open range: the blanks at 1 to 4 give (1, 5). Without a run the range
    // is empty at the index asked for. The index may equal the length, and positions count
    // characters, not UTF-8 bytes.
    EXPECT_EQ(FindRunAround(wxS("a  \t b"), 2, wxS(" \t")), std::make_pair(size_t(1), size_t(5)));
    EXPECT_EQ(FindRunAround(wxS("ab"), 1, wxS(" ")), std::make_pair(size_t(1), size_t(1)));
    EXPECT_EQ(FindRunAround(U("\xc3\xa9  "), 3, wxS(" ")), std::make_pair(size_t(1), size_t(3)));
}

TEST(TextTransform, WrapsAtTheLastBlankBeforeTheColumn)
{
    EXPECT_EQ(FindWrapBreak(wxS("aaa bbb ccc"), 9), 7);
    // The blanks are at 3 and 7. One standing exactly at the column is not before it, so column 7
    // breaks at 3, where column 9 breaks at 7. With no blank before the column the result is -1.
    EXPECT_EQ(FindWrapBreak(wxS("aaa bbb ccc"), 7), 3);
    EXPECT_EQ(FindWrapBreak(wxS("aaaaaaa b"), 5), -1);
    EXPECT_EQ(FindWrapBreak(U("\xc3\xa9\xc3\xa9 \xc3\xa9\xc3\xa9\xc3\xa9"), 4), 2);
    EXPECT_EQ(JoinWrappedText(wxS("ccc"), wxS("ddd")), wxS("ccc ddd"));
    // Blanks on both sides of the seam shrink to a single one, and none is added when either part
    // is empty.
    EXPECT_EQ(JoinWrappedText(wxS("ccc "), wxS("  ddd")), wxS("ccc ddd"));
    EXPECT_EQ(JoinWrappedText(wxS("ccc"), wxString()), wxS("ccc"));
    EXPECT_EQ(JoinWrappedText(wxString(), wxS("ddd")), wxS("ddd"));
}

TEST(TextTransform, ChangesTheCaseOfEveryCharacterAndLeavesOtherBytes)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string upper;
        std::string lower;
    } cases[] = {
        {"ASCII letters, digits and signs", "aZ9_ $x", "AZ9_ $X", "az9_ $x"},
        {"letters beyond ASCII", "caf\xc3\xa9 \xd0\xb4\xd0\x94", "CAF\xc3\x89 \xd0\x94\xd0\x94",
         "caf\xc3\xa9 \xd0\xb4\xd0\xb4"},
        {"sharp s grows to SS",
         "stra\xc3\x9f"
         "e",
         "STRASSE",
         "stra\xc3\x9f"
         "e"},
        {"a final sigma at the end of a word", "\xce\x9f\xce\x94\xce\x9f\xce\xa3 x",
         "\xce\x9f\xce\x94\xce\x9f\xce\xa3 X", "\xce\xbf\xce\xb4\xce\xbf\xcf\x82 x"},
        {"line ends of every kind stay", "a\r\nb\rc\nd", "A\r\nB\rC\nD", "a\r\nb\rc\nd"},
        {"bytes that are no character stay",
         std::string("\xff\xfe"
                     "a\xc3",
                     4) +
             std::string(1, '\0') + "\xc3\xa9",
         std::string("\xff\xfe"
                     "A\xc3",
                     4) +
             std::string(1, '\0') + "\xc3\x89",
         std::string("\xff\xfe"
                     "a\xc3",
                     4) +
             std::string(1, '\0') + "\xc3\xa9"},
        {"empty text", "", "", ""},
    };
    for (const Case& c : cases) {
        // Both directions start from the same text, as a change of case cannot always be undone:
        // sharp s becomes two letters, and a capital sigma at the end of a word takes its final
        // form when lowered.
        EXPECT_EQ(ChangeCase(c.text, true), c.upper) << c.name;
        EXPECT_EQ(ChangeCase(c.text, false), c.lower) << c.name;
    }
}

TEST(TextTransform, ConvertsTabsAndRunsOfBlanks)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool toSpaces;
        std::string converted;
        size_t count;
    } cases[] = {
        {"every tab, wherever it is", "\ta\t\tb\t", true, "    a        b    ", 4},
        {"runs from the left; the rest stays blanks", "          x  y", false, "\t\t  x  y", 2},
        {"a run cut by a line end is two runs", "   \n     ", false, "   \n\t ", 1},
        {"nothing to convert", "abc", false, "abc", 0},
    };
    for (const Case& c : cases) {
        std::string converted;
        // With a width of 4, a tab becomes four blanks whatever its column, not a step to the next
        // tab stop. The other way, ten blanks give two tabs with two blanks left over, and the
        // count is 2, the number of replacements. With none, the output still receives the whole
        // text.
        EXPECT_EQ(ConvertTabs(c.text, c.toSpaces, 4, converted), c.count) << c.name;
        EXPECT_EQ(converted, c.converted) << c.name;
    }
}
