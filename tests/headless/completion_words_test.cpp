// Word lists for completion: the typed root, where document candidates end,
// and the sorted candidate list.
#include "editor/completion_words.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks the text work behind word completion, from the typed root to the list shown. The root is
// the run of word characters before the caret, a candidate found in the document is cut where its
// word ends, and matching words are gathered in a sorted list without duplicates and joined with
// blanks. Positions and lengths count bytes, which matters for letters outside ASCII.
TEST(CompletionWords, RootIsTheRunOfWordCharactersBeforeTheCaret)
{
    const struct
    {
        const char* line;
        // A byte offset: in the row with an accented letter the x is the sixth byte, so the caret
        // after it is 6.
        size_t caret;
        const char* root;
    } cases[] = {
        {"  x = pu", 8, "pu"},
        {"foo.ba", 6, "ba"},
        {"#inc", 4, "#inc"},
        {"a_b1", 4, "a_b1"},
        {"push(", 5, ""},
        {"word more", 4, "word"},
        {"caf\xc3\xa9x", 6, "x"}, // a letter outside ASCII is not part of a root
        {"", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletionRootBefore(c.line, c.caret), c.root) << c.line;
}

TEST(CompletionWords, DigitsOnly)
{
    EXPECT_TRUE(IsDigitsOnly("12"));
    EXPECT_FALSE(IsDigitsOnly("1a"));
    EXPECT_FALSE(IsDigitsOnly(""));
}

TEST(CompletionWords, WordEndCharactersAreBlanksAndPunctuationButUnderscore)
{
    int count = 0;
    for (int c = 0; c < 128; ++c)
        if (IsCompletionWordEnd(c))
            ++count;
    // Tab, line feed, carriage return and space make 4; the 32 ASCII punctuation characters
    // without the underscore make 31.
    EXPECT_EQ(count, 35);
    for (int c : {'\t', '\n', '\r', ' ', '.', '(', '#', '-', '~'})
        EXPECT_TRUE(IsCompletionWordEnd(c)) << c;
    for (int c : {int('_'), int('a'), int('Z'), int('0'), 0xE9, 0})
        EXPECT_FALSE(IsCompletionWordEnd(c)) << c;
}

TEST(CompletionWords, CandidateEndsAtTheFirstWordEndAfterTheRoot)
{
    const struct
    {
        const char* name;
        const char* text;
        // The limit may fall inside a character: 4 bytes of "caf\xc3\xa9" end after \xc3, and the
        // candidate drops back to 3.
        size_t length;
        // The search for an end starts after the root, so the # of "#inc" does not end "#include"
        // at once.
        size_t rootLength;
        size_t expected;
    } cases[] = {
        {"stops at a full stop", "push.x", 6, 2, 4},
        {"stops at an opening parenthesis", "puts(x)", 7, 2, 4},
        {"keeps underscores", "push_all rest", 13, 2, 8},
        {"a root with # is not cut by its own #", "#include <x>", 12, 4, 8},
        {"runs to the end of the text", "pushed", 6, 2, 6},
        {"keeps letters outside ASCII", "caf\xc3\xa9 x", 7, 2, 5},
        {"drops a character cut by the limit", "caf\xc3\xa9", 4, 2, 3},
        {"keeps a character that fits exactly", "caf\xc3\xa9", 5, 2, 5},
        {"a word equal to the root", "pu x", 4, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompletionCandidateLength(c.text, c.length, c.rootLength), c.expected) << c.name;
}

TEST(CompletionWords, KeywordListsAddMatchingWordsOnceSorted)
{
    wxSortedArrayString list;
    // Only "def" and "defined?" count: the root is matched with its case, so "Def" stays out.
    EXPECT_EQ(AddWordsWithRoot("de", "def defined?\tdo\r\nelse Def", list), 2);
    // "def" is already listed, so the count is of words added, not of words matched.
    EXPECT_EQ(AddWordsWithRoot("de", "define def", list), 1);
    EXPECT_EQ(JoinCompletionList(list), "def define defined?");
    EXPECT_EQ(AddWordsWithRoot("x", "", list), 0);

    wxSortedArrayString mixed;
    AddCompletionWord("b", mixed);
    AddCompletionWord("B", mixed);
    AddCompletionWord("a", mixed);
    EXPECT_FALSE(AddCompletionWord("a", mixed));
    // The order is by character code, which puts the capital B before a.
    EXPECT_EQ(JoinCompletionList(mixed), "B a b");
    EXPECT_EQ(JoinCompletionList(wxSortedArrayString()), "");
}
