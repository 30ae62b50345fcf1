// Counts a text's characters and collects those beyond ASCII; see
// text_characters.h.
#include "files/text_characters.h"

#include "files/text_codec.h"

#include <algorithm>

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
        at += AsciiRunLength(utf8 + at, size - at);
        if (at >= size)
            break;
        size_t length = 1;
        const char32_t ch = Utf8CharacterAt(utf8, size, at, &length);
        added = seen.insert(ch).second || added;
        at += length;
    }
    return added;
}
