#pragma once

#include <wx/filehistory.h>

// The recent-files list of the File menu, kept in the program's own
// configuration only. The toolkit's list on this desktop also registers each
// file with the desktop's shared recent-files store, which re-reads and
// rewrites that whole store (and waits for the disk) on every open and for
// every file restored at start-up.
class TwRecentFiles : public wxFileHistory
{
public:
    using wxFileHistory::wxFileHistory;

    void AddFileToHistory(const wxString& file) override
    {
        wxFileHistoryBase::AddFileToHistory(file);
    }
};
