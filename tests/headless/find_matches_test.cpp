// Find-all result lines and walking successive matches past empty ones.
#include "editor/find_results.h"
#include "editor/match_walk.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

// A result line is built as editor@start,end|file (line) text, with the line number padded on the
// left to four places and allowed to grow beyond them. The text keeps its own line ending: "z\n"
// and "caf\xc3\xa9\r\n" come out with theirs, while "y" gets none added.
TEST(FindResultLine, FormatsLocationFileAndRightAlignedLineNumber)
{
    const struct
    {
        const char* name;
        long editor;
        int start, end, line;
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"short line number padded to four places", 42, 10, 13, 3, "a.rb", "x = foo\n",
         "42@10,13|a.rb (   3) x = foo\n"},
        {"long line number not cut", 7, 0, 1, 123456, "b.txt", "y", "7@0,1|b.txt (123456) y"},
        {"four-digit line number fills the field", 9, 0, 2, 1234, "c.rb", "z\n",
         "9@0,2|c.rb (1234) z\n"},
        {"non-ASCII name and text kept", 1, 5, 8, 12, "\xc3\xa9t\xc3\xa9.rb", "caf\xc3\xa9\r\n",
         "1@5,8|\xc3\xa9t\xc3\xa9.rb (  12) caf\xc3\xa9\r\n"},
    };
    for (const auto& c : cases) {
        const wxString line =
            FormatFindResultLine(c.editor, c.start, c.end, wxString::FromUTF8(c.file), c.line,
                                 wxString::FromUTF8(c.text));
        // Compared as UTF-8 bytes, so an accented letter lost in the conversion to or from
        // wxString fails the case.
        EXPECT_EQ(line.utf8_string(), c.expected) << c.name;
    }
}

TEST(FindResultLine, ReadsBackWhatWasWritten)
{
    // A file name with "@", "," and "|" must not confuse the reader: the
    // location comes before the first "|".
    const wxString line =
        FormatFindResultLine(140234567L, 100, 107, "odd@name,1|x.rb", 9, "text, more|@\n");
    FindResultLocation location;
    ASSERT_TRUE(ReadFindResultLocation(line, location));
    EXPECT_EQ(location.editorId, 140234567L);
    EXPECT_EQ(location.start, 100);
    EXPECT_EQ(location.end, 107);
}

TEST(FindResultLine, RejectsLinesThatDoNotLocateAMatch)
{
    const struct
    {
        const char* name;
        const char* line;
        // The editor number depends only on what stands before the "@". So "12@1|f" still yields
        // an editor although it gives no complete location, while a missing, empty or non-numeric
        // editor part fails both readers.
        bool editorReads;
    } cases[] = {
        {"no at sign", "12,3|f (   1) x", false},
        {"editor not a number", "ed@1,2|f (   1) x", false},
        {"empty editor", "@1,2|f (   1) x", false},
        {"no comma", "12@1|f (   1) x", true},
        {"no bar", "12@1,2 f (   1) x", true},
        {"start not a number", "12@a,2|f (   1) x", true},
        {"end not a number", "12@1,b|f (   1) x", true},
        {"empty end", "12@1,|f (   1) x", true},
    };
    for (const auto& c : cases) {
        FindResultLocation location;
        EXPECT_FALSE(ReadFindResultLocation(c.line, location)) << c.name;
        long editor = 0;
        EXPECT_EQ(ReadFindResultEditor(c.line, editor), c.editorReads) << c.name;
    }
}

namespace {
// Runs a walk over a string with std::regex standing in for the control's
// search; with `replacement` set, each match is replaced as the editor does.
struct Walk
{
    std::vector<std::pair<int, int>> matches;
    std::string text;
    int count = 0;
};

// The text is taken by value because the replacing callback edits this copy while the searching
// callback reads it by reference. Each search therefore sees the replacements made so far, and the
// recorded ranges are offsets into the text as it stood at that match.
Walk RunWalk(std::string text, const std::string& pattern, const std::string* replacement)
{
    Walk walk;
    const std::regex re(pattern);
    walk.count = WalkMatches(
        0,
        [&](int from, MatchRange& match) {
            // A start equal to the size is still searched, since an empty match can lie at the
            // very end: "x*" on "ab" must give {2, 2}. Beyond that, the iterator below would be
            // out of range.
            if (from > static_cast<int>(text.size()))
                return false;
            std::smatch m;
            // Taken anew on each call, because a replacement in the string invalidates earlier
            // iterators.
            const auto begin = text.cbegin() + from;
            // Past the start, the flag lets "^" and word boundaries look at the character before
            // the search position instead of taking that position for the start of the text. At 0
            // there is no such character to look at.
            if (!std::regex_search(begin, text.cend(), m, re,
                                   from > 0 ? std::regex_constants::match_prev_avail
                                            : std::regex_constants::match_default))
                return false;
            // The regex reports positions relative to where the search began. For the second "ab"
            // in "abab", from is 2 and position 0, which gives {2, 4}.
            match.start = from + static_cast<int>(m.position(0));
            match.end = match.start + static_cast<int>(m.length(0));
            return true;
        },
        [&](const MatchRange& match) {
            walk.matches.emplace_back(match.start, match.end);
            if (!replacement)
                return match.end;
            text.replace(static_cast<size_t>(match.start),
                         static_cast<size_t>(match.end - match.start), *replacement);
            // Resuming behind the inserted text keeps it from being matched again. With "a"
            // replaced by "aa", the match {0, 1} resumes at 2, the space, and not at the second
            // inserted "a".
            return match.start + static_cast<int>(replacement->size());
        },
        [&](int pos) { return pos < static_cast<int>(text.size()) ? pos + 1 : pos; });
    walk.text = text;
    return walk;
}
} // namespace

// After an empty match the walk must move on one place, or it would find the same one forever. For
// "a*" on "baa", {0, 0} is followed by a step to 1, then {1, 3}, then the empty match at the end,
// {3, 3}.
TEST(WalkMatches, ListsEveryMatchOnceAndEndsOnEmptyMatches)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* pattern;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {"plain matches side by side", "abab", "ab", {{0, 2}, {2, 4}}},
        {"no match", "abc", "x", {}},
        {"empty matches at every place", "ab", "x*", {{0, 0}, {1, 1}, {2, 2}}},
        {"empty then longer match", "baa", "a*", {{0, 0}, {1, 3}, {3, 3}}},
        {"empty look-ahead matches", "abab", "(?=b)", {{1, 1}, {3, 3}}},
        {"empty document", "", "^", {{0, 0}}},
    };
    for (const auto& c : cases) {
        const Walk walk = RunWalk(c.text, c.pattern, nullptr);
        EXPECT_EQ(walk.matches, c.expected) << c.name;
        EXPECT_EQ(walk.count, static_cast<int>(c.expected.size())) << c.name;
    }
}

TEST(WalkMatches, ReplacingResumesAfterTheInsertedText)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* pattern;
        const char* replacement;
        const char* expected;
        // Empty matches count too, even when replaced by nothing: "x*" on "ab" gives 3 although
        // the text is unchanged.
        int count;
    } cases[] = {
        {"growing replacement is not searched again", "a a a", "a", "aa", "aa aa aa", 3},
        {"removing every match", "aaaa", "aa", "", "", 2},
        {"empty matches get text without looping", "ab", "x*", "-", "-a-b-", 3},
        {"empty match replaced by nothing ends", "ab", "x*", "", "ab", 3},
        {"mixed empty and longer matches", "baa", "a*", "X", "XbXX", 3},
    };
    // Mixed case, traced: "baa" becomes "Xbaa", the walk steps over the "b" to 2, {2, 4} turns the
    // text into "XbX", and the empty match at 3 adds the last "X".
    for (const auto& c : cases) {
        const std::string replacement = c.replacement;
        const Walk walk = RunWalk(c.text, c.pattern, &replacement);
        EXPECT_EQ(walk.text, c.expected) << c.name;
        EXPECT_EQ(walk.count, c.count) << c.name;
    }
}

// Each byte of an overlong form or an encoded surrogate becomes its own U+FFFD, so "\xed\xa0\x80"
// gives three. The stray byte's literal is split in two because "\xffb" would be read as a single
// hex escape.
TEST(FindResultLine, BytesThatAreNotUtf8ShowAsReplacementCharacters)
{
    const struct
    {
        const char* name;
        const char* text;
        const wchar_t* expected;
    } cases[] = {
        {"stray byte",
         "a\xff"
         "b",
         L"a\uFFFDb"},
        {"cut sequence", "a\xc3", L"a\uFFFD"},
        {"overlong form", "\xc0\xaf!", L"\uFFFD\uFFFD!"},
        {"encoded surrogate", "\xed\xa0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"four-byte character", "\xf0\x9f\x98\x80", L"\U0001F600"},
    };
    for (const auto& c : cases) {
        std::wstring out;
        // The text goes in as raw bytes with a length, so the decoding under test happens inside
        // the call. The line is appended, hence a fresh string for each case.
        AppendFindResultLine(out, 1, 0, 1, L"f", 1, c.text, std::strlen(c.text));
        EXPECT_EQ(out, std::wstring(L"1@0,1|f (   1) ") + c.expected) << c.name;
    }
}
