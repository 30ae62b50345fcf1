// The characters, character offsets and stretches of text a screen reader is
// given, checked without a window.
#include "files/reader_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each byte that doesn't belong to a well-formed UTF-8 sequence counts as one character of its own
// and reads as U+FFFD, the bytes EF BF BD. The surrogate's three bytes ED A0 80 therefore make
// three characters, not one.
TEST(ReaderText, BytesBecomeTheCharactersTheControlCounts)
{
    const struct
    {
        const char* name;
        // A std::string, since the nul case has to carry all four of its bytes; a plain C string
        // would end at the nul.
        std::string bytes;
        size_t count;
        std::string readable;
    } cases[] = {
        {"ascii", "puts 1", 6, "puts 1"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 3,
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a lone continuation byte", "a\x80z", 3, "a\xEF\xBF\xBDz"},
        {"an overlong form, byte by byte", "\xC0\xAF", 2, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a surrogate", "\xED\xA0\x80", 3, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a sequence cut short at the end", "x\xE2\x82", 3, "x\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4,
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"a nul and a line end", std::string("a\0\r\n", 4), 4, std::string("a\0\r\n", 4)},
        {"long ASCII runs around a stray byte",
         std::string(70, 'a') + "\x80" + std::string(70, 'b') + "\xC3\xA9", 142,
         std::string(70, 'a') + "\xEF\xBF\xBD" + std::string(70, 'b') + "\xC3\xA9"},
    };
    // Decoding, counting and the readable text are asked separately and must agree, or offsets
    // would drift from the text they refer to. The long case expects 70 + 1 + 70 + 1 = 142: the
    // stray byte and the two-byte é are one character each.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CharactersOf(c.bytes).size(), c.count);
        EXPECT_EQ(CountCharacters(c.bytes), int(c.count));
        EXPECT_EQ(ReadableText(c.bytes), c.readable);
        // Encoding the decoded characters must give the replacement text, not the original bytes,
        // so a bad byte doesn't come back as itself.
        EXPECT_EQ(Utf8Of(CharactersOf(c.bytes)), c.readable);
    }
}

// A text of characters of one to four bytes, walked as the control walks
// it, counting the characters walked.
class Walker : public CharacterWalker
{
public:
    explicit Walker(std::vector<std::string> characters) : m_characters(std::move(characters)) {}

    int ByteLength() const override { return ByteOfIndex(m_characters.size()); }
    // Needs from at or before to: a negative count would lower walked and hide work from the test
    // that limits it.
    int CountBetween(int from, int to) const override
    {
        const int count = IndexOfByte(to) - IndexOfByte(from);
        walked += count;
        return count;
    }
    // A negative count steps back. The cost is the number of steps asked for, even where
    // ByteOfIndex stops at the end of the text. Stepping back past the start isn't handled as the
    // start: the negative index turns into a huge size_t and lands at the end.
    int StepFrom(int from, int characters) const override
    {
        walked += characters < 0 ? -characters : characters;
        return ByteOfIndex(size_t(IndexOfByte(from) + characters));
    }

    // Changes the text only. The test must tell CharacterPlaces of the change itself, with the
    // byte place, the byte count and the character count.
    void Insert(size_t index, const std::vector<std::string>& added)
    {
        m_characters.insert(m_characters.begin() + long(index), added.begin(), added.end());
    }
    void Erase(size_t index, size_t count)
    {
        m_characters.erase(m_characters.begin() + long(index),
                           m_characters.begin() + long(index + count));
    }
    // Sums sizes from the start without touching walked, so tests can work out expected places
    // without adding to the cost they measure. An index past the end gives the whole length.
    int ByteOfIndex(size_t index) const
    {
        int byte = 0;
        for (size_t i = 0; i < index && i < m_characters.size(); ++i)
            byte += int(m_characters[i].size());
        return byte;
    }
    // A byte inside a character gives the index after that character: with "a" and "é", byte 1
    // gives 1, while byte 2 gives 2.
    int IndexOfByte(int byte) const
    {
        int at = 0;
        int index = 0;
        while (at < byte && size_t(index) < m_characters.size())
            at += int(m_characters[size_t(index++)].size());
        return index;
    }

    // Mutable because the const CountBetween and StepFrom add to it; a test sets it to 0 before
    // the part it measures.
    mutable int walked = 0;

private:
    std::vector<std::string> m_characters;
};

std::vector<std::string> MixedCharacters(size_t count)
{
    // Sizes of one to four bytes make byte places and character offsets drift apart, so mixing up
    // the two shows.
    const char* kinds[] = {"a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\n"};
    std::vector<std::string> characters;
    // A fixed but uneven pattern, the same on every run: indexes 0, 1 and 2 pick kinds 0, 2 and 4,
    // which are "a", "€" and a line feed.
    for (size_t i = 0; i < count; ++i)
        characters.push_back(kinds[(i * 7 + i / 3) % 5]);
    return characters;
}

TEST(ReaderText, OffsetsAndBytePlacesAgreeThroughChanges)
{
    Walker walker(MixedCharacters(200));
    CharacterPlaces places(walker);
    EXPECT_EQ(places.Count(), 200);
    for (int offset : {0, 1, 57, 199, 200, 120, 3})
        EXPECT_EQ(places.OffsetOf(places.ByteOf(offset)), offset) << offset;
    // The round trip above would also pass if both directions were wrong in the same way, so one
    // place is checked against the walker's own sum.
    EXPECT_EQ(places.ByteOf(57), walker.ByteOfIndex(57));

    // Put in and taken out before, at and after the place last found.
    places.OffsetOf(walker.ByteOfIndex(100));
    // Three characters in 3 + 1 + 4 = 8 bytes, the numbers passed to Inserted below.
    const std::vector<std::string> added{"\xE2\x82\xAC", "b", "\xF0\x9F\x98\x80"};
    walker.Insert(40, added);
    // Byte place 40 is the same before and after the insertion, as only what follows it moves. The
    // character that stood at offset 100 is now at 103.
    places.Inserted(walker.ByteOfIndex(40), 8, 3);
    EXPECT_EQ(places.OffsetOf(walker.ByteOfIndex(103)), 103);
    walker.Insert(103, added);
    places.Inserted(walker.ByteOfIndex(103), 8, 3);
    EXPECT_EQ(places.ByteOf(150), walker.ByteOfIndex(150));
    // Taken out across the place last found: told before the bytes go.
    const int from = walker.ByteOfIndex(140);
    // Both byte places are measured while the characters are still there; after Erase they would
    // describe other text.
    const int bytes = walker.ByteOfIndex(160) - from;
    places.Deleted(from, bytes, 20);
    walker.Erase(140, 20);
    // 200 characters, plus 3 and 3 put in, less 20 taken out.
    EXPECT_EQ(places.Count(), 186);
    for (int offset : {0, 139, 140, 141, 185, 186})
        EXPECT_EQ(places.ByteOf(offset), walker.ByteOfIndex(size_t(offset))) << offset;
}

TEST(ReaderText, FindingAPlaceNearTheLastWalksOnlyTheStepBetween)
{
    Walker walker(MixedCharacters(20000));
    CharacterPlaces places(walker);
    const int caret = walker.ByteOfIndex(19990);
    EXPECT_EQ(places.OffsetOf(caret), 19990);
    EXPECT_EQ(places.Count(), 20000);
    // The caret moves a line on, then typing at the end.
    walker.walked = 0;
    EXPECT_EQ(places.OffsetOf(walker.ByteOfIndex(19994)), 19994);
    walker.Insert(20000, {"x"});
    places.Inserted(walker.ByteOfIndex(20000), 1, 1);
    EXPECT_EQ(places.OffsetOf(walker.ByteLength()), 20001);
    // The caret moves 4 characters, and from there the new end is 7 on, so 11 steps are enough.
    // The limit leaves some room, but a walk from the start, some 20000 characters, fails.
    EXPECT_LE(walker.walked, 20);
    // Far from every place known: a walk from the start.
    walker.walked = 0;
    EXPECT_EQ(places.ByteOf(10), walker.ByteOfIndex(10));
    // Exactly 10: walking back from the caret would cost nearly 20000.
    EXPECT_EQ(walker.walked, 10);
}

// Lines split at "\n", each line's end before it.
class Lines : public LinedText
{
public:
    explicit Lines(std::u32string text) : m_text(std::move(text)) {}
    int CharacterCount() override { return int(m_text.size()); }
    LineSpan LineAt(int offset) override
    {
        // The search begins one before offset, so a line feed belongs to the line it ends. In the
        // text below, offset 20 is an empty line's own line feed: the search finds the one at 19
        // and the line starts at 20. Offset 0 is handled apart because there is nothing before it.
        const size_t start = offset == 0 ? 0 : m_text.rfind(U'\n', size_t(offset - 1));
        LineSpan line;
        line.start = offset == 0 || start == std::u32string::npos ? 0 : int(start) + 1;
        const size_t end = m_text.find(U'\n', size_t(line.start));
        line.end = end == std::u32string::npos ? int(m_text.size()) : int(end);
        // A last line without a line feed has next equal to end, both at the text's length.
        line.next = end == std::u32string::npos ? int(m_text.size()) : int(end) + 1;
        return line;
    }
    std::u32string Characters(int start, int end) override
    {
        return m_text.substr(size_t(start), size_t(end - start));
    }

private:
    std::u32string m_text;
};

TEST(ReaderText, StretchesByCharacterWordAndLine)
{
    // Lines at 0 to 9, 10 to 19, 20, and 21 to 24; words at 0 ("déf"), 4,
    // 7, 12, 17 ("_x") and 21.
    Lines text(U"d\u00E9f go(x)\n  puts _x\n\nend");
    const struct
    {
        const char* name;
        // The start units run from one start to the next, the end units from one end to the next.
        // At offset 5, in "go", WordEnd gives 3 to 6, from the end of "déf" to the end of "go",
        // where WordStart would give 4 to 7.
        ReaderUnit unit;
        ReaderSide side;
        int offset;
        // The end is one past the last character. Where there is no such stretch the span is
        // empty, at the text's end going forward and at 0 going back.
        CharacterSpan span;
    } cases[] = {
        {"a character", ReaderUnit::Character, ReaderSide::At, 1, {1, 2}},
        {"the character before", ReaderUnit::Character, ReaderSide::Before, 1, {0, 1}},
        {"no character after the last", ReaderUnit::Character, ReaderSide::After, 23, {24, 24}},
        {"a word with the blank after it", ReaderUnit::WordStart, ReaderSide::At, 1, {0, 4}},
        {"the word after", ReaderUnit::WordStart, ReaderSide::After, 1, {4, 7}},
        {"the word before", ReaderUnit::WordStart, ReaderSide::Before, 5, {0, 4}},
        {"punctuation belongs to the word before",
         ReaderUnit::WordStart,
         ReaderSide::At,
         8,
         {7, 12}},
        {"a word's blanks run over the line end",
         ReaderUnit::WordStart,
         ReaderSide::At,
         11,
         {7, 12}},
        {"an underscore is part of a word", ReaderUnit::WordStart, ReaderSide::At, 17, {17, 21}},
        {"over empty lines", ReaderUnit::WordStart, ReaderSide::After, 18, {21, 24}},
        {"a word by its ends", ReaderUnit::WordEnd, ReaderSide::At, 5, {3, 6}},
        {"the word end after", ReaderUnit::WordEnd, ReaderSide::After, 5, {6, 8}},
        {"the word end before", ReaderUnit::WordEnd, ReaderSide::Before, 5, {0, 3}},
        {"a line with its line end", ReaderUnit::LineStart, ReaderSide::At, 3, {0, 10}},
        {"the line after", ReaderUnit::LineStart, ReaderSide::After, 3, {10, 20}},
        {"an empty line", ReaderUnit::LineStart, ReaderSide::At, 20, {20, 21}},
        {"the line before an empty line", ReaderUnit::LineStart, ReaderSide::Before, 20, {10, 20}},
        {"the last line", ReaderUnit::LineStart, ReaderSide::At, 24, {21, 24}},
        {"no line before the first", ReaderUnit::LineStart, ReaderSide::Before, 2, {0, 0}},
        {"no line after the last", ReaderUnit::LineStart, ReaderSide::After, 22, {24, 24}},
        {"a line by its ends", ReaderUnit::LineEnd, ReaderSide::At, 12, {9, 19}},
        {"the first line by its ends", ReaderUnit::LineEnd, ReaderSide::At, 0, {0, 9}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CharacterSpan span = ReaderSpan(text, c.unit, c.side, c.offset);
        EXPECT_EQ(span.start, c.span.start);
        EXPECT_EQ(span.end, c.span.end);
    }
}

} // namespace
