// File facts and the line-end summary of the properties dialog.
#include "dialogs/document_facts.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>

// Reads a file's size and times from disk and words line-end counts and times for display, in
// three functions that share no state.
DocumentFileFacts ReadDocumentFileFacts(const wxString& fileName)
{
    DocumentFileFacts facts;
    const wxFileName file(fileName);
    if (fileName.empty() || !file.FileExists())
        return facts;
    facts.exists = true;
    const wxULongLong size = file.GetSize();
    // A size that cannot be read leaves the default -1 in place.
    if (size != wxInvalidSize)
        facts.size = static_cast<wxLongLong_t>(size.GetValue());
    if (!file.GetTimes(&facts.accessed, &facts.modified, &facts.created)) {
        facts.accessed = facts.modified = facts.created = wxDateTime();
    }
    return facts;
}

wxString EolSummary(int crlf, int cr, int lf)
{
    wxString summary;
    if (crlf > 0)
        summary += wxString::Format(wxS("CRLF (DOS/Win)=%d"), crlf);
    if (cr > 0) {
        if (crlf > 0)
            summary += wxS(", ");
        summary += wxString::Format(wxS("CR (Mac)=%d"), cr);
    }
    if (lf > 0) {
        // Either earlier part calls for the comma: counts 2, 0, 3 give "CRLF (DOS/Win)=2, LF
        // (Unix)=3".
        if (crlf > 0 || cr > 0)
            summary += wxS(", ");
        summary += wxString::Format(wxS("LF (Unix)=%d"), lf);
    }
    return summary.empty() ? wxString(wxS("none")) : summary;
}

wxString FormatFactTime(const wxDateTime& time, const wxString& unknown)
{
    // Validity is tested first because wxDateTime asserts when asked to format an invalid time.
    return time.IsValid() ? time.Format(wxS("%c"), wxDateTime::Local) : unknown;
}
