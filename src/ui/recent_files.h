#pragma once

#include <wx/filehistory.h>

// The recent-files list of the File menu, kept in the program's own
// configuration only. The toolkit's list on this desktop also registers each
// file with the desktop's shared recent-files store, which re-reads and
// rewrites that whole store (and waits for the disk) on every open and for
// every file restored at start-up. Its menu items show a name that is not
// UTF-8 readably (DisplayFileName); the list keeps the name itself.
class TwRecentFiles : public wxFileHistory
{
public:
    using wxFileHistory::wxFileHistory;

    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;
    void AddFilesToMenu() override;
    void AddFilesToMenu(wxMenu* menu) override;

private:
    void ShowNamesReadably();
};
