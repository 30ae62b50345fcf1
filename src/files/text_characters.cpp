// Counts a text's characters and collects those beyond ASCII; see
// text_characters.h.
#include "files/text_characters.h"

#include "files/text_codec.h"

#include <algorithm>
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

} // namespace

long long CountTextCharacters(std::string_view utf8)
{
    return std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    });
}

bool NoteCharactersBeyondAscii(const char* utf8, size_t size, std::set<char32_t>& seen)
{
    bool added = false;
    size_t at = 0;
    while (at < size) {
        // Most text is ASCII: it is passed over eight bytes at a time.
        if (size - at >= 8 && !AnyHighBit(utf8 + at)) {
            at += 8;
            continue;
        }
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            ++at;
            continue;
        }
        size_t length = 1;
        const char32_t ch = Utf8CharacterAt(utf8, size, at, &length);
        added = seen.insert(ch).second || added;
        at += length;
    }
    return added;
}
