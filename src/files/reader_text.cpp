// Characters, their byte places and a reader's stretches of text, without a
// window.
#include "files/reader_text.h"

#include "files/text_codec.h"

#include <glib.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// The character at `at` and its length in bytes; U+FFFD for a byte that
// starts no well-formed sequence, one byte long.
char32_t CharacterAt(std::string_view bytes, size_t at, size_t& length)
{
    const char32_t character = Utf8CharacterAt(bytes.data(), bytes.size(), at, &length);
    return length == 1 && character >= 0x80 ? REPLACEMENT : character;
}

bool IsWordCharacter(char32_t character)
{
    return character == U'_' || g_unichar_isalnum(gunichar(character)) ||
           g_unichar_ismark(gunichar(character));
}

// How far either side of the offset a word is looked for in a line: a line
// of megabytes is not read whole for a word.
constexpr int WORD_REACH = 4096;
// How many lines a word is looked for in before the line start counts as one.
constexpr int WORD_LINES = 64;

// The boundaries of a unit: the nearest at or before an offset (0 at the
// least), and the nearest after it (the count at the most).
class Boundaries
{
public:
    Boundaries(LinedText& text, ReaderUnit unit)
        : m_text(text), m_unit(unit), m_count(text.CharacterCount())
    {
    }
    int Count() const { return m_count; }

    int AtOrBefore(int offset)
    {
        offset = std::clamp(offset, 0, m_count);
        if (m_unit == ReaderUnit::LineStart)
            return m_text.LineAt(offset).start;
        if (m_unit == ReaderUnit::LineEnd) {
            const LineSpan line = m_text.LineAt(offset);
            if (line.end <= offset)
                return line.end;
            return line.start > 0 ? m_text.LineAt(line.start - 1).end : 0;
        }
        LineSpan line = m_text.LineAt(offset);
        int from = std::min(offset, line.end);
        for (int lines = 0; lines < WORD_LINES; ++lines) {
            const int start = std::max(line.start, from - WORD_REACH);
            const std::u32string characters = m_text.Characters(start, line.end);
            for (int at = from; at >= start; --at)
                if (IsWordBoundary(characters, at - start))
                    return at;
            if (start > line.start || line.start == 0)
                return start;
            line = m_text.LineAt(line.start - 1);
            from = line.end;
        }
        return line.start;
    }

    int After(int offset)
    {
        offset = std::clamp(offset, 0, m_count);
        if (offset >= m_count)
            return m_count;
        if (m_unit == ReaderUnit::LineStart)
            return std::max(m_text.LineAt(offset).next, offset + 1);
        if (m_unit == ReaderUnit::LineEnd) {
            const LineSpan line = m_text.LineAt(offset);
            if (line.end > offset)
                return line.end;
            return line.next >= m_count ? m_count : m_text.LineAt(line.next).end;
        }
        LineSpan line = m_text.LineAt(offset);
        int from = offset + 1;
        for (int lines = 0; lines < WORD_LINES; ++lines) {
            const int end = std::min(line.end, std::max(from, line.start) + WORD_REACH);
            const int start = std::max(line.start, from - 1);
            const std::u32string characters = m_text.Characters(start, end);
            for (int at = std::max(from, start); at <= end; ++at)
                if (IsWordBoundary(characters, at - start))
                    return at;
            if (end < line.end || line.next >= m_count)
                return end < line.end ? end : m_count;
            line = m_text.LineAt(line.next);
            from = line.start;
        }
        return line.start;
    }

private:
    // Whether a word starts (or ends) before the character at `at` of the
    // line's characters; the line's ends count as blanks.
    bool IsWordBoundary(const std::u32string& characters, int at) const
    {
        const bool before = at > 0 && IsWordCharacter(characters[size_t(at - 1)]);
        const bool here = at < int(characters.size()) && IsWordCharacter(characters[size_t(at)]);
        return m_unit == ReaderUnit::WordStart ? here && !before : before && !here;
    }

    LinedText& m_text;
    ReaderUnit m_unit;
    int m_count;
};

bool EndsUnits(ReaderUnit unit)
{
    return unit == ReaderUnit::WordEnd || unit == ReaderUnit::LineEnd;
}

// The stretch holding the offset: from a start at or before it to the next
// start; or from the end before it to the end at or after it.
CharacterSpan SpanHolding(Boundaries& boundaries, bool ends, int offset)
{
    if (!ends)
        return {boundaries.AtOrBefore(offset), boundaries.After(offset)};
    const int end = boundaries.After(std::max(offset, 1) - 1);
    return {end > 0 ? boundaries.AtOrBefore(end - 1) : 0, end};
}

} // namespace

std::u32string CharactersOf(std::string_view bytes)
{
    std::u32string characters;
    characters.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        size_t length = 1;
        characters += CharacterAt(bytes, at, length);
        at += length;
    }
    return characters;
}

std::string Utf8Of(std::u32string_view characters)
{
    std::string text;
    text.reserve(characters.size());
    for (const char32_t character : characters)
        AppendUtf8(character, text);
    return text;
}

int CountCharacters(std::string_view bytes)
{
    size_t count = 0;
    for (size_t at = 0; at < bytes.size();) {
        const size_t ascii = AsciiRunLength(bytes.data() + at, bytes.size() - at);
        count += ascii;
        at += ascii;
        if (at >= bytes.size())
            break;
        size_t length = 1;
        CharacterAt(bytes, at, length);
        ++count;
        at += length;
    }
    return int(count);
}

void ReadableTextInto(std::string_view bytes, const std::function<void(std::string_view)>& append)
{
    std::string replacement;
    AppendUtf8(REPLACEMENT, replacement);
    size_t handed = 0; // bytes before this are handed over
    for (size_t at = 0; at < bytes.size();) {
        at += AsciiRunLength(bytes.data() + at, bytes.size() - at);
        if (at >= bytes.size())
            break;
        size_t length = 1;
        if (CharacterAt(bytes, at, length) == REPLACEMENT && length == 1) {
            append(bytes.substr(handed, at - handed));
            append(replacement);
            handed = at + 1;
        }
        at += length;
    }
    append(bytes.substr(handed));
}

std::string ReadableText(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    ReadableTextInto(bytes, [&text](std::string_view run) { text.append(run); });
    return text;
}

int CharacterPlaces::OffsetOf(int byte)
{
    const int length = m_walker.ByteLength();
    byte = std::clamp(byte, 0, length);
    // From the start, the last place found or the end, whichever is nearest.
    Place from{};
    if (std::abs(byte - m_known.byte) < byte)
        from = m_known;
    if (m_count >= 0 && length - byte < std::abs(byte - from.byte))
        from = Place{length, m_count};
    const int offset = byte >= from.byte ? from.offset + m_walker.CountBetween(from.byte, byte)
                                         : from.offset - m_walker.CountBetween(byte, from.byte);
    m_known = Place{byte, offset};
    if (byte == length)
        m_count = offset;
    return offset;
}

int CharacterPlaces::ByteOf(int offset)
{
    if (offset <= 0)
        return 0;
    if (offset >= Count())
        return m_walker.ByteLength();
    Place from{};
    if (std::abs(offset - m_known.offset) < offset)
        from = m_known;
    if (m_count - offset < std::abs(offset - from.offset))
        from = Place{m_walker.ByteLength(), m_count};
    const int byte = m_walker.StepFrom(from.byte, offset - from.offset);
    m_known = Place{byte, offset};
    return byte;
}

int CharacterPlaces::Count()
{
    if (m_count < 0) {
        // From the place known, so that only the rest is walked.
        const int length = m_walker.ByteLength();
        m_known.byte = std::min(m_known.byte, length);
        m_count = m_known.offset + m_walker.CountBetween(m_known.byte, length);
    }
    return m_count;
}

void CharacterPlaces::Inserted(int byte, int bytes, int characters)
{
    if (byte < m_known.byte) {
        m_known.byte += bytes;
        m_known.offset += characters;
    }
    if (m_count >= 0)
        m_count += characters;
}

void CharacterPlaces::Deleted(int byte, int bytes, int characters)
{
    if (byte + bytes <= m_known.byte) {
        m_known.byte -= bytes;
        m_known.offset -= characters;
    } else if (byte < m_known.byte) {
        // Inside what goes: walked back to its start while the bytes are there.
        m_known = Place{byte, m_known.offset - m_walker.CountBetween(byte, m_known.byte)};
    }
    if (m_count >= 0)
        m_count -= characters;
}

void CharacterPlaces::Forget()
{
    m_known = Place{};
    m_count = -1;
}

CharacterSpan ReaderSpan(LinedText& text, ReaderUnit unit, ReaderSide side, int offset)
{
    const int count = text.CharacterCount();
    offset = std::clamp(offset, 0, count);
    if (unit == ReaderUnit::Character) {
        const int at = offset + (side == ReaderSide::Before ? -1 : side == ReaderSide::After);
        if (at < 0 || at >= count)
            return {std::clamp(at, 0, count), std::clamp(at, 0, count)};
        return {at, at + 1};
    }
    Boundaries boundaries(text, unit);
    const bool ends = EndsUnits(unit);
    const CharacterSpan at = SpanHolding(boundaries, ends, offset);
    switch (side) {
    case ReaderSide::At:
        return at;
    case ReaderSide::Before:
        if (at.start <= 0)
            return {0, 0};
        return SpanHolding(boundaries, ends, ends ? at.start : at.start - 1);
    case ReaderSide::After:
        if (at.end >= count)
            return {count, count};
        return SpanHolding(boundaries, ends, ends ? at.end + 1 : at.end);
    }
    return at;
}
