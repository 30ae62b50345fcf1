// Constants of the editor's document files: default names and filters, the
// end-of-line mode names, size limits and the Unicode loading modes.
#pragma once

#include <wx/filefn.h>
#include <wx/string.h>

#include <cstddef>

// The default name of a new document.
extern const wxString TWE_UntitledFileName;
// The default file-dialog filter: alternating descriptions and patterns.
extern const wxString TWE_DefaultFileFilters;
// The names of the control's end-of-line modes 0 (CR LF), 1 (CR) and 2 (LF).
extern const wxString TWE_EOLModeNames[3];

// The largest file the editor loads; a file of exactly this size loads. A
// save that would write a larger one is refused, so that every file the
// editor writes opens again.
constexpr wxFileOffset TWE_MAX_FILE_SIZE = 40000000;
// Files are read in chunks of at most this many bytes.
constexpr size_t TWE_READ_CHUNK_SIZE = 0x100000;

// The room a load gives the document for a stream of this many bytes: the
// text as read, and a chunk more for what decoding adds.
constexpr size_t TWE_LoadReserve(size_t streamBytes)
{
    return streamBytes + TWE_READ_CHUNK_SIZE;
}

// The "Load Unicode" preference as the flags of TwEditor::LoadFromStream. A
// stream that starts with the UTF-16 little-endian byte-order mark is read as
// UTF-16 unless the mode says otherwise; every other stream is read in the
// locale's encoding.
enum TWE_LoadUnicode
{
    TWE_LOAD_UNICODE_DEFAULT = 0,
    TWE_LOAD_UNICODE_ASK = 1,      // ask whether to read such a stream as UTF-16
    TWE_LOAD_UNICODE_ANSI = 2,     // never read as UTF-16
    TWE_LOAD_UNICODE_ALWAYS = 3,   // as the default: UTF-16 only with the mark
    TWE_LOAD_UNICODE_ANSI_TOO = 4, // never read as UTF-16 (not offered to the user)
    TWE_LOAD_QUIET = 0x10,         // no message about a stream that is too large
};
