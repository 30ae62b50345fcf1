// What the properties dialog says about a document's file and text, as plain
// values and texts that need no window.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#include <string_view>

// The file of a document on disk; nothing is known of a file that is missing.
struct DocumentFileFacts
{
    bool exists = false;
    wxLongLong size = -1; // bytes; -1 when unknown
    wxDateTime accessed;  // invalid when unknown
    wxDateTime modified;
    wxDateTime created;
};

DocumentFileFacts ReadDocumentFileFacts(const wxString& fileName);

// The characters of a UTF-8 text, as the user counts them: every byte but the
// continuation bytes of a multi-byte character (a line end of CR LF is two).
long long CountTextCharacters(std::string_view utf8);

// "CRLF (DOS/Win)=1, CR (Mac)=2, LF (Unix)=3", leaving out the kinds that do
// not occur; "none" when there are no line ends.
wxString EolSummary(int crlf, int cr, int lf);

// "%c" of the time in local time, or the text for a time not known.
wxString FormatFactTime(const wxDateTime& time, const wxString& unknown);
