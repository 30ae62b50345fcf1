// The characters a document's text holds beyond ASCII: those its styles'
// fonts may lack, which the toolkit then draws in fallback fonts (CJK, emoji)
// that can reach higher and lower than the line the fonts make.
#pragma once

#include <cstddef>
#include <set>

// Adds to `seen` each character beyond ASCII of the UTF-8 text (a byte that
// starts no valid sequence counts as itself); true when any was new. For
// text a document gets after its load: a load notes its text's characters
// as it decodes it (TextDecoder).
bool NoteCharactersBeyondAscii(const char* utf8, size_t size, std::set<char32_t>& seen);
