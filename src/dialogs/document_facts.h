// What the properties dialog says about a document's file and text, as plain
// values and texts that need no window.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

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

// "CRLF (DOS/Win)=1, CR (Mac)=2, LF (Unix)=3", leaving out the kinds that do
// not occur; "none" when there are no line ends.
wxString EolSummary(int crlf, int cr, int lf);

// "%c" of the time in local time, or the text for a time not known.
wxString FormatFactTime(const wxDateTime& time, const wxString& unknown);
