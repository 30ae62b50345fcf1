// Collects a text's characters beyond ASCII; see text_characters.h.
#include "files/text_characters.h"

#include <cstdint>
#include <cstring>

namespace {

// Whether any of the 8 bytes has its high bit set.
bool AnyHighBit(const char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080ULL) != 0;
}

// The character of the UTF-8 sequence at `at` and its length; an invalid
// sequence gives its first byte alone.
char32_t Decode(const unsigned char* text, size_t size, size_t at, size_t& length)
{
    const unsigned char lead = text[at];
    size_t need = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t ch = need == 3 ? lead & 0x07 : need == 2 ? lead & 0x0F : lead & 0x1F;
    if (need == 0 || lead > 0xF4 || at + need >= size) {
        length = 1;
        return lead;
    }
    for (size_t i = 1; i <= need; ++i) {
        const unsigned char next = text[at + i];
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return lead;
        }
        ch = (ch << 6) | (next & 0x3F);
    }
    length = need + 1;
    return ch;
}

} // namespace

bool NoteCharactersBeyondAscii(const char* utf8, size_t size, std::set<char32_t>& seen)
{
    const auto* text = reinterpret_cast<const unsigned char*>(utf8);
    bool added = false;
    size_t at = 0;
    while (at < size) {
        // Most text is ASCII: it is passed over eight bytes at a time.
        if (size - at >= 8 && !AnyHighBit(utf8 + at)) {
            at += 8;
            continue;
        }
        if (text[at] < 0x80) {
            ++at;
            continue;
        }
        size_t length = 1;
        const char32_t ch = Decode(text, size, at, length);
        added = seen.insert(ch).second || added;
        at += length;
    }
    return added;
}
