// The recent-files list's menu labels; see recent_files.h.
#include "ui/recent_files.h"

#include "files/file_paths.h"

#include <wx/menu.h>

void TwRecentFiles::AddFileToHistory(const wxString& file)
{
    wxFileHistoryBase::AddFileToHistory(file);
    ShowNamesReadably();
}

void TwRecentFiles::RemoveFileFromHistory(size_t i)
{
    wxFileHistory::RemoveFileFromHistory(i);
    ShowNamesReadably();
}

void TwRecentFiles::AddFilesToMenu()
{
    wxFileHistory::AddFilesToMenu();
    ShowNamesReadably();
}

void TwRecentFiles::AddFilesToMenu(wxMenu* menu)
{
    wxFileHistory::AddFilesToMenu(menu);
    ShowNamesReadably();
}

void TwRecentFiles::ShowNamesReadably()
{
    for (wxList::compatibility_iterator node = GetMenus().GetFirst(); node; node = node->GetNext())
        for (size_t i = 0; i < GetCount(); ++i)
            if (wxMenuItem* item =
                    static_cast<wxMenu*>(node->GetData())->FindItem(GetBaseId() + int(i))) {
                const wxString label = DisplayFileName(item->GetItemLabel());
                if (label != item->GetItemLabel())
                    item->SetItemLabel(label);
            }
}
