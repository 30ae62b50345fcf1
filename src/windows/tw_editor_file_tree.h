// The sidebar's tree of open documents: the data each item carries and the
// path helpers the frame's rebuild walks the tree with. A path is the list of
// item texts from a top-level item downward; texts compare exactly.
#pragma once

#include <wx/arrstr.h>
#include <wx/treebase.h>

#include <vector>

class wxTreeCtrl;
class wxWindow;

// What a page's item knew at the last rebuild.
class TwTreeItemData : public wxTreeItemData
{
public:
    TwTreeItemData() = default;
    TwTreeItemData(const TwTreeItemData& other);
    TwTreeItemData& operator=(const TwTreeItemData&) = delete;

    int m_page = -1;                  // negative: not a page
    wxWindow* m_pageWindow = nullptr; // the page's split view; not owned
    bool m_modified = false;
    wxString m_group;     // "Opened files" or "Others"
    wxString m_fileName;  // full file name, or the page title
    wxArrayString m_path; // item texts from the group down
};

enum TwTreePathMode
{
    TW_TREE_FIND = 1,             // find only
    TW_TREE_FIND_OR_ADD_LEAF = 2, // find or make the folders; always a new last item
    TW_TREE_FIND_OR_MAKE = 3,     // find or make every level
};

// The item at the path, 0 (an invalid id) for none.
wxTreeItemId FindTreePath(wxTreeCtrl* tree, const wxArrayString& path, int mode);
// Texts of the item and its ancestors, outermost first, the root left out.
wxArrayString GetTreeItemPath(wxTreeCtrl* tree, const wxTreeItemId& item);
// Deletes the item; with removeEmptyParents also its parent when that is left
// without children and is not a top-level item (levels -1 or at least 2).
int DeleteTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item, bool removeEmptyParents, int levels);
bool DeleteTreePath(wxTreeCtrl* tree, const wxArrayString& path, bool removeEmptyParents);
// Sorts the children of every item below `item`; `item`'s own children keep their order.
void SortTreeBranch(wxTreeCtrl* tree, const wxTreeItemId& item);

enum TwTreeCollect
{
    TW_TREE_WITH_DATA = 1,
    TW_TREE_WITHOUT_DATA = 2,
    TW_TREE_ALL = 3,
};
// Adds the ids of the item, its following siblings and all their descendants
// (from the root: its children) that match `which`; the number added.
int CollectTreeItems(wxTreeCtrl* tree, const wxTreeItemId& item, std::vector<wxTreeItemId>& ids,
                     int which);
