// The recent-files list's menu labels; see recent_files.h.
#include "ui/recent_files.h"

#include "files/file_paths.h"

#include <wx/menu.h>

#include <algorithm>

namespace {
bool Holds(const std::vector<wxString>& list, const wxString& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Whether the list's items all stand in `in`, in the same order.
bool InOrderWithin(std::vector<wxString>::const_iterator from,
                   std::vector<wxString>::const_iterator to, const std::vector<wxString>& in)
{
    auto at = in.begin();
    for (; from != to; ++from) {
        at = std::find(at, in.end(), *from);
        if (at == in.end())
            return false;
        ++at;
    }
    return true;
}
} // namespace

std::vector<wxString> MergeRecentFiles(const std::vector<wxString>& mine,
                                       const std::vector<wxString>& read,
                                       const std::vector<wxString>& disk, size_t length)
{
    // Opening a file puts it first; the files already listed keep their
    // order behind it. So what was opened since is the shortest head of the
    // list after which the rest is the list as read, in its order.
    size_t opened = 0;
    while (opened < mine.size() && !InOrderWithin(mine.begin() + opened, mine.end(), read))
        ++opened;
    std::vector<wxString> merged;
    const auto add = [&](const wxString& name) {
        if (merged.size() < length && !Holds(merged, name))
            merged.push_back(name);
    };
    for (size_t i = 0; i < opened; ++i)
        add(mine[i]);
    for (const wxString& name : disk)
        if (Holds(mine, name) || !Holds(read, name)) // not one this program dropped
            add(name);
    for (size_t i = opened; i < mine.size(); ++i)
        add(mine[i]);
    return merged;
}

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
