// Text found and compared without regard to case in every script: what
// matches, the exact bytes a match covers when folding changes lengths, and
// that a match never starts or ends inside a character.
#include "editor/caseless_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Searches texts for a pattern in either direction without regard to case and checks the exact
// bytes each match covers. Table rows go through Find, which builds a CaselessPattern, runs it and
// gives back a start and an end, the end being one past the last byte. A second test calls the
// pattern directly with a filter that may refuse a match, and a third compares whole texts with
// SameIgnoringCase.
struct Found
{
    long start;
    long end;
};

// The match of the pattern in the text, {-1, -1} for none.
Found Find(const std::string& pattern, const std::string& text, bool down)
{
    CaselessPattern::Span span;
    if (!CaselessPattern(pattern).Find(text.data(), text.size(), down, span))
        return {-1, -1};
    // The offsets become signed so that -1 can stand for no match; the span is read only once the
    // search has reported one.
    return {static_cast<long>(span.start), static_cast<long>(span.end)};
}

} // namespace

TEST(CaselessText, FindsLettersOfEveryScriptInEitherCaseAtTheirExactBytes)
{
    const struct
    {
        const char* name;
        const char* pattern;
        const char* text;
        bool down;
        Found expected;
    } cases[] = {
        {"Latin with accent, small finds capital", "caf\u00e9", "x CAF\u00c9", true, {2, 7}},
        {"Latin with accent, capital finds small", "CAF\u00c9", "x caf\u00e9", true, {2, 7}},
        {"umlaut", "\u00e4", "a\u00c4", true, {1, 3}},
        {"Greek sigma finds capital", "\u03c3", "x\u03a3", true, {1, 3}},
        {"Greek final sigma is a sigma", "\u03a3", "x\u03c2", true, {1, 3}},
        {"Cyrillic", "\u0434", "\u0414", true, {0, 2}},
        {"Armenian", "\u0561", "\u0531", true, {0, 2}},
        {"beyond the first plane (Deseret)", "\U00010428", "x\U00010400", true, {1, 5}},
        {"sharp s finds double s", "stra\u00dfe", "STRASSE", true, {0, 7}},
        {"double s finds sharp s", "strasse", "Stra\u00dfe", true, {0, 7}},
        {"ligature finds its letters", "fi", "\ufb01", true, {0, 3}},
        {"Kelvin sign is a k", "k", "\u212a", true, {0, 3}},
        {"no match inside a sharp s", "s", "\u00df", true, {-1, -1}},
        {"no match inside a dotted capital I", "i", "\u0130", true, {-1, -1}},
        {"searching up finds the last", "\u00e9", "\u00c9a\u00e9", false, {3, 5}},
        {"searching down finds the first", "\u00e9", "\u00c9a\u00e9", true, {0, 2}},
        {"a match must end within the text", "ab", "xA", true, {-1, -1}},
        {"bytes that are not UTF-8 match nothing",
         "a",
         "\xff\xc3(\xed\xa0\x80\xc0\xaf"
         "A",
         true,
         {8, 9}},
        {"a cut character at the end is no letter", "\u00e9", "a\xc3", true, {-1, -1}},
        {"an empty pattern finds nothing", "", "abc", true, {-1, -1}},
    };
    for (const auto& c : cases) {
        const Found found = Find(c.pattern, c.text, c.down);
        EXPECT_EQ(found.start, c.expected.start) << c.name;
        EXPECT_EQ(found.end, c.expected.end) << c.name;
    }
}

TEST(CaselessText, ARejectedMatchLetsTheSearchGoOn)
{
    const std::string text = "Ab ab AB";
    CaselessPattern pattern("ab");
    CaselessPattern::Span span;
    int asked = 0;
    // Refuses the first match offered. "Ab" at 0 makes asked 1 and is turned down; "ab" at 3 makes
    // it 2 and is taken. A search that never offered the match at 0 would have 3 refused and end
    // at 6.
    const auto notFirst = [&asked](size_t start, size_t) { return ++asked > 1 && start > 0; };
    ASSERT_TRUE(pattern.Find(text.data(), text.size(), true, span, notFirst));
    EXPECT_EQ(span.start, 3u);
    EXPECT_EQ(span.end, 5u);
    asked = 0;
    // Searching up, "AB" at 6 is offered first and refused, so the search must go on to 3 rather
    // than give up.
    ASSERT_TRUE(pattern.Find(text.data(), text.size(), false, span,
                             [](size_t start, size_t) { return start < 6; }));
    EXPECT_EQ(span.start, 3u);
}

TEST(CaselessText, TextsAreTheSameWhateverTheirCase)
{
    const struct
    {
        const char* a;
        const char* b;
        // Equal lengths are not needed, as a sharp s equals two letters, but two different bytes
        // that are not UTF-8 stay different.
        bool same;
    } cases[] = {
        {"Foo", "foo", true},
        {"caf\u00e9", "CAF\u00c9", true},
        {"\u03c3\u03bf\u03c6\u03cc\u03c2", "\u03a3\u039f\u03a6\u038c\u03a3", true},
        {"\u0434\u0430", "\u0414\u0410", true},
        {"Stra\u00dfe", "STRASSE", true},
        {"caf\u00e9", "cafe", false},
        {"a", "", false},
        {"\xff", "\xfe", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}
