// What a screen reader is told of a text, without a window: the document's
// bytes as characters the way the editing control counts them, the byte
// places of character offsets found from a known place nearby, and the
// stretches of text at, before and after an offset by character, word and
// line.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Characters [start, end).
struct CharacterSpan
{
    int start = 0;
    int end = 0;

    bool operator==(const CharacterSpan& other) const
    {
        return start == other.start && end == other.end;
    }
};

// The bytes as characters: a well-formed UTF-8 sequence is its character,
// every other byte one U+FFFD, as the control counts each such byte one
// character. Whatever the document holds, a reader gets valid UTF-8.
std::u32string CharactersOf(std::string_view bytes);
std::string Utf8Of(std::u32string_view characters);
// The characters of the bytes, counted as CharactersOf counts them.
int CountCharacters(std::string_view bytes);
// Utf8Of(CharactersOf(bytes)) without the characters in between: well-formed
// text, the usual case, is copied as it is.
std::string ReadableText(std::string_view bytes);
// ReadableText's text handed over in runs, for a caller that keeps it in
// storage of its own.
void ReadableTextInto(std::string_view bytes, const std::function<void(std::string_view)>& append);

// What CharacterPlaces asks of the control: both walk from a byte place that
// starts a character.
class CharacterWalker
{
public:
    virtual ~CharacterWalker() = default;
    virtual int ByteLength() const = 0;
    // The characters between two byte places, `from` <= `to`.
    virtual int CountBetween(int from, int to) const = 0;
    // The byte place `characters` characters on (back when negative).
    virtual int StepFrom(int from, int characters) const = 0;
};

// Byte places and character offsets of one text, found by walking from the
// nearest place known: the last one found, the start, or the end once the
// count is known. Moving the caret or typing costs the characters walked
// since the last ask, never the whole text. The owner tells it of every
// change, or forgets it all (Forget).
class CharacterPlaces
{
public:
    explicit CharacterPlaces(const CharacterWalker& walker) : m_walker(walker) {}

    int OffsetOf(int byte);
    int ByteOf(int offset);
    // The characters of the whole text: walked once, then kept up by the
    // changes told.
    int Count();

    // `bytes` bytes holding `characters` characters were put in at `byte`.
    void Inserted(int byte, int bytes, int characters);
    // Told before the bytes go: `bytes` bytes holding `characters`
    // characters at `byte` are taken out.
    void Deleted(int byte, int bytes, int characters);
    // The text changed in ways not told.
    void Forget();

private:
    struct Place
    {
        int byte = 0;
        int offset = 0;
    };
    Place m_known;
    int m_count = -1;
    const CharacterWalker& m_walker;
};

// A line of a text, in characters: its first, the one after its last before
// the line end, and the first of the next line (the text's count on the
// last line).
struct LineSpan
{
    int start = 0;
    int end = 0;
    int next = 0;
};

// What the stretches are found in.
class LinedText
{
public:
    virtual ~LinedText() = default;
    virtual int CharacterCount() = 0;
    // The line holding the offset (the last line for the count).
    virtual LineSpan LineAt(int offset) = 0;
    virtual std::u32string Characters(int start, int end) = 0;
};

// The units a reader moves by, as the accessibility interface names its
// boundaries: a stretch by a unit ending in "Start" runs from one start to the
// next, one ending in "End" from one end to the next.
enum class ReaderUnit
{
    Character,
    WordStart,
    WordEnd,
    LineStart,
    LineEnd,
};

enum class ReaderSide
{
    At,
    Before,
    After,
};

// The stretch of the unit at, before or after the offset: a word with the
// blanks after it (WordStart), a line with its line end (LineStart). Empty at
// the text's ends. Words are runs of letters, digits, marks and underscores.
CharacterSpan ReaderSpan(LinedText& text, ReaderUnit unit, ReaderSide side, int offset);
