// The characters a document's text holds: how many, as the user counts
// them, and those beyond ASCII, which its styles' fonts may lack and the
// toolkit then draws in fallback fonts (CJK, emoji) that can reach higher and
// lower than the line the fonts make.
#pragma once

#include <cstddef>
#include <set>
#include <string_view>

// The characters of a UTF-8 text, as the user counts them: every byte but the
// continuation bytes of a multi-byte character (a line end of CR LF is two).
long long CountTextCharacters(std::string_view utf8);

// Adds to `seen` each character beyond ASCII of the UTF-8 text (a byte that
// starts no valid sequence counts as itself); true when any was new. For
// text a document gets after its load: a load notes its text's characters
// as it decodes it (TextDecoder).
bool NoteCharactersBeyondAscii(const char* utf8, size_t size, std::set<char32_t>& seen);
