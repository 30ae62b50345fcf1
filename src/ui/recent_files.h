#pragma once

#include <wx/filehistory.h>

#include <vector>

// The list as this program holds it now (`mine`), merged with the list on
// disk that other programs sharing its configuration wrote meanwhile: the
// files this program opened since it read `read` (its list as last read or
// written) come first, then the list on disk, then the rest of its own; a
// file this program dropped from the list stays out, each file is there
// once (names compared exactly, case and bytes), and at most `length`.
std::vector<wxString> MergeRecentFiles(const std::vector<wxString>& mine,
                                       const std::vector<wxString>& read,
                                       const std::vector<wxString>& disk, size_t length);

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
