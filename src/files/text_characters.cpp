// Collects a text's characters beyond ASCII; see text_characters.h.
#include "files/text_characters.h"

#include "files/text_codec.h"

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
