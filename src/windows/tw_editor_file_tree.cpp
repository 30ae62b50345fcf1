// The sidebar's tree of open documents: path helpers and the frame's rebuild.
// Items of unchanged documents are kept between rebuilds so that the tree
// neither collapses nor jumps when the selection or a modified mark changes.
#include "windows/tw_editor_file_tree.h"

#include "editor/tw_editor.h"
#include "files/file_paths.h"
#include "ui/colour_contrast.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <wx/filename.h>
#include <wx/treectrl.h>

#include <algorithm>

// Mirrors the notebook's pages as items in the sidebar tree and turns actions on those items back
// into page selections. UpdateFileTreeCtrl gives each page an item, reached through a path of item
// texts, and fills it with fresh TwTreeItemData. An editor remembers the id of its item, which
// links the two from one rebuild to the next. The event handlers read the page index from the
// item's data, so they depend on the last rebuild and check that index before using it.
TwTreeItemData::TwTreeItemData(const TwTreeItemData& other)
    : wxTreeItemData(), m_page(other.m_page), m_pageWindow(other.m_pageWindow),
      m_modified(other.m_modified), m_group(other.m_group), m_fileName(other.m_fileName),
      m_path(other.m_path)
{
}

namespace {

// Each new item becomes the parent of the next, so the result is the last item made, or the given
// parent when no texts remain.
wxTreeItemId AppendChain(wxTreeCtrl* tree, wxTreeItemId parent, const wxArrayString& path,
                         size_t from)
{
    for (size_t i = from; i < path.size(); ++i)
        parent = tree->AppendItem(parent, path[i]);
    return parent;
}

wxTreeItemId FirstChild(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    // The cookie can be dropped because callers move on with GetNextSibling, which needs none.
    wxTreeItemIdValue cookie;
    return tree->GetFirstChild(item, cookie);
}

} // namespace

// Descends one level for each matching text, with i naming the text wanted among the children of
// parent. When the siblings run out, the first i texts exist and the rest are appended under
// parent. If only "Opened files" and "/src" exist, the path to "a.txt" stops with i at 2 and adds
// one item. Of several siblings with the same text, the first is followed.
wxTreeItemId FindTreePath(wxTreeCtrl* tree, const wxArrayString& path, int mode)
{
    if (!tree || path.empty())
        return wxTreeItemId();
    wxTreeItemId parent = tree->GetRootItem();
    if (!parent.IsOk()) {
        // A plain search must leave the tree unchanged, so it doesn't even create the root.
        if (mode == TW_TREE_FIND)
            return wxTreeItemId();
        parent = tree->AddRoot(_("Root"));
    }
    size_t i = 0;
    wxTreeItemId child = FirstChild(tree, parent);
    while (child.IsOk()) {
        if (tree->GetItemText(child) == path[i]) {
            // Adding a leaf despite the match lets two pages with the same path have an item each.
            if (i + 1 == path.size())
                return mode == TW_TREE_FIND_OR_ADD_LEAF ? tree->AppendItem(parent, path[i]) : child;
            parent = child;
            child = FirstChild(tree, parent);
            ++i;
        } else {
            child = tree->GetNextSibling(child);
        }
    }
    if (mode == TW_TREE_FIND)
        return wxTreeItemId();
    return AppendChain(tree, parent, path, i);
}

wxArrayString GetTreeItemPath(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    wxArrayString path;
    if (!tree || !item.IsOk())
        return path;
    const wxTreeItemId root = tree->GetRootItem();
    // Climbing from the item upward meets the texts innermost first, so each goes in at the front.
    // The result has the form that FindTreePath takes.
    for (wxTreeItemId id = item; id.IsOk() && id != root; id = tree->GetItemParent(id))
        path.Insert(tree->GetItemText(id), 0);
    return path;
}

int DeleteTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item, bool removeEmptyParents, int levels)
{
    if (!tree || !item.IsOk())
        return 0;
    if (!removeEmptyParents) {
        tree->Delete(item);
        return 1;
    }
    // The parent has to be read before the deletion, after which the item's id can't be used.
    wxTreeItemId ancestor = tree->GetItemParent(item);
    const wxTreeItemId root = tree->GetRootItem();
    tree->Delete(item);
    wxTreeItemId empty;
    for (int i = 1;; ++i) {
        if (!ancestor.IsOk() || ancestor == root || (levels != -1 && i > levels))
            return i;
        // On the second pass the emptied parent still counts as a child of its own parent, so it
        // is deleted there and the loop ends. Removing "a.txt", the last item of "/src" under
        // "Opened files", therefore takes "/src" too and returns 2. The result counts passes, not
        // deletions: an emptied top-level parent stays, yet also gives 2.
        if (tree->GetChildrenCount(ancestor, false) > 0) {
            if (empty.IsOk())
                tree->Delete(empty);
            return i;
        }
        empty = ancestor;
        ancestor = tree->GetItemParent(ancestor);
    }
}

bool DeleteTreePath(wxTreeCtrl* tree, const wxArrayString& path, bool removeEmptyParents)
{
    // A path that isn't found gives an invalid id, for which DeleteTreeItem returns 0 and this
    // returns false.
    return DeleteTreeItem(tree, FindTreePath(tree, path, TW_TREE_FIND), removeEmptyParents, -1) > 0;
}

void SortTreeBranch(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    if (!tree || !item.IsOk())
        return;
    for (wxTreeItemId child = FirstChild(tree, item); child.IsOk();
         child = tree->GetNextSibling(child)) {
        // This reorders the items under child and not child itself, so the walk along the siblings
        // isn't disturbed.
        tree->SortChildren(child);
        SortTreeBranch(tree, child);
    }
}

int CollectTreeItems(wxTreeCtrl* tree, const wxTreeItemId& item, std::vector<wxTreeItemId>& ids,
                     int which)
{
    if (!tree || !item.IsOk())
        return 0;
    wxTreeItemId start = item;
    if (item == tree->GetRootItem())
        start = FirstChild(tree, item);
    int added = 0;
    for (wxTreeItemId id = start; id.IsOk(); id = tree->GetNextSibling(id)) {
        const bool hasData = tree->GetItemData(id) != nullptr;
        // The modes are bits: TW_TREE_WITH_DATA and TW_TREE_WITHOUT_DATA together make
        // TW_TREE_ALL.
        if (which == TW_TREE_ALL || (hasData && (which & TW_TREE_WITH_DATA)) ||
            (!hasData && (which & TW_TREE_WITHOUT_DATA))) {
            ids.push_back(id);
            ++added;
        }
        const wxTreeItemId child = FirstChild(tree, id);
        // Passing the first child is enough, because the call covers that child's following
        // siblings itself.
        if (child.IsOk())
            added += CollectTreeItems(tree, child, ids, which);
    }
    return added;
}

// ---------------------------------------------------------------------------
// The frame's side of the tree

namespace {

void Forget(std::vector<wxTreeItemId>& ids, const wxTreeItemId& item)
{
    ids.erase(std::remove(ids.begin(), ids.end(), item), ids.end());
}

TwTreeItemData* ItemData(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    // Gives null both for an item without data, such as a folder, and for data of another class.
    return dynamic_cast<TwTreeItemData*>(tree->GetItemData(item));
}

// Pure red reads on white hardly at the contrast body text wants, and on a
// dark theme's background not at all.
wxColour ModifiedColour(wxTreeCtrl* tree)
{
    constexpr double TEXT_CONTRAST = 4.5;
    return ShadeReadableOn(wxColour(255, 0, 0), tree->GetBackgroundColour(), TEXT_CONTRAST);
}

} // namespace

void TwEditorFrame::UpdateFileTreeCtrl()
{
    TwEditorNotebook* notebook = GetEditorNotebook();
    wxTreeCtrl* tree = GetFileTreeCtrl();
    if (!notebook || !tree)
        return;
    const int count = int(notebook->GetPageCount());
    const int selection = notebook->GetSelection();
    wxTreeItemId selectedItem;

    if (!tree->GetRootItem().IsOk())
        tree->AddRoot(_("Root"));
    const wxString openedGroup = _("Opened files");
    const wxTreeItemId opened =
        FindTreePath(tree, wxArrayString(1, &openedGroup), TW_TREE_FIND_OR_MAKE);
    // Starts as the list of items with data from the opened group onward. Each page takes its own
    // item out, so what remains at the end belongs to no page.
    std::vector<wxTreeItemId> stale;
    CollectTreeItems(tree, opened, stale, TW_TREE_WITH_DATA);

    tree->Freeze();
    for (int i = 0; i < count; ++i) {
        TwTreeItemData data;
        data.m_page = i;
        data.m_pageWindow = notebook->GetPage(size_t(i));
        TwEditor* editor = notebook->GetEditor(i);
        if (editor) {
            data.m_group = openedGroup;
            data.m_fileName = editor->GetFileName();
            data.m_modified = editor->GetModify();
            wxFileName name(data.m_fileName);
            // Resolving relative parts puts files of one folder under one item:
            // "/src/../src/a.txt" goes under "/src".
            name.Normalize(wxPATH_NORM_ENV_VARS | wxPATH_NORM_DOTS | wxPATH_NORM_TILDE |
                           wxPATH_NORM_ABSOLUTE | wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT);
            data.m_path.Add(data.m_group);
            data.m_path.Add(DisplayFileName(name.GetPath(wxPATH_GET_VOLUME)));
            data.m_path.Add(DisplayFileName(name.GetFullName()));
        } else {
            data.m_group = _("Others");
            data.m_fileName = notebook->GetPageText(size_t(i));
            data.m_path.Add(data.m_group);
            data.m_path.Add(data.m_fileName);
        }

        wxTreeItemId item;
        if (editor && editor->GetTreeItemId().IsOk()) {
            item = editor->GetTreeItemId();
            const TwTreeItemData* old = ItemData(tree, item);
            // An item whose place no longer fits the document (a new name or
            // folder) is made again where it belongs.
            if (old && old->m_pageWindow == data.m_pageWindow &&
                GetTreeItemPath(tree, item) != data.m_path) {
                // Two levels are needed for the emptied folder to go as well; with one, the loop
                // would end before removing it.
                DeleteTreeItem(tree, item, true, 2);
                // The id is dead now and must leave the list, or the clean-up below would use it.
                Forget(stale, item);
                item = wxTreeItemId();
                editor->SetTreeItemId(wxTreeItemId());
            }
        }
        if (!item.IsOk()) {
            // Documents get their own leaf even when the path exists, while pages without an
            // editor are found again by their title.
            if (editor) {
                item = FindTreePath(tree, data.m_path, TW_TREE_FIND_OR_ADD_LEAF);
                editor->SetTreeItemId(item);
            } else {
                item = FindTreePath(tree, data.m_path, TW_TREE_FIND_OR_MAKE);
            }
            // Done for new items only, since opening the branch of every item would undo what the
            // user collapsed.
            tree->EnsureVisible(item);
        }

        // SetItemData doesn't free the data it replaces, so the old object is deleted by hand. The
        // tree owns the new copy.
        wxTreeItemData* previous = tree->GetItemData(item);
        tree->SetItemData(item, new TwTreeItemData(data));
        delete previous;
        Forget(stale, item);

        // The theme's own text colour, which reads on its background, dark
        // or light; a modified document in the red that reads there.
        tree->SetItemTextColour(item, data.m_modified ? ModifiedColour(tree) : wxNullColour);
        if (tree->IsBold(item))
            tree->SetItemBold(item, false);
        if (i == selection)
            selectedItem = item;
    }
    // Data items are leaves, and deleting one removes at most its emptied
    // folder, so no id left in the list has been deleted by an earlier one.
    for (const wxTreeItemId& id : stale)
        if (tree->GetItemData(id))
            DeleteTreeItem(tree, id, true, -1);
    SortTreeBranch(tree, tree->GetRootItem());
    tree->Thaw();

    // Set after the clean-up and sorting, when the item has its final place. Without a selected
    // page the id is invalid and nothing is marked.
    if (selectedItem.IsOk()) {
        tree->SetItemBold(selectedItem, true);
        tree->SelectItem(selectedItem);
    }
}

void TwEditorFrame::OnFileTreeItemActivated(wxTreeEvent& event)
{
    TwEditorNotebook* notebook = GetEditorNotebook();
    wxTreeCtrl* tree = GetFileTreeCtrl();
    if (!notebook || !tree)
        return;
    const TwTreeItemData* data = ItemData(tree, event.GetItem());
    // The index dates from the last rebuild and may be out of range by now. Folder items have no
    // data, and skipping leaves them to the tree's own handling.
    if (!data || data->m_page < 0 || size_t(data->m_page) >= notebook->GetPageCount()) {
        event.Skip();
        return;
    }
    notebook->SetSelection(size_t(data->m_page));
}

bool TwEditorFrame::ShowFileTreeMenu(const wxTreeItemId& item, const wxPoint& at)
{
    TwEditorNotebook* notebook = GetEditorNotebook();
    wxTreeCtrl* tree = GetFileTreeCtrl();
    wxMenu* popup = m_options.GetNotebookPopupMenu();
    if (!notebook || !tree || !popup || !item.IsOk())
        return false;
    // The tests all come before the page is selected, so a false result means that nothing was
    // changed and the caller can skip the event.
    const TwTreeItemData* data = ItemData(tree, item);
    if (!data || data->m_page < 0 || size_t(data->m_page) >= notebook->GetPageCount())
        return false;
    // The menu's commands act on the current page: the item's page becomes
    // it, as activating the item makes it.
    notebook->SetSelection(size_t(data->m_page));
    notebook->PreparePopupMenu(popup);
    tree->PopupMenu(popup, at);
    return true;
}

void TwEditorFrame::OnFileTreeItemMenu(wxTreeEvent& event)
{
    // A right click, or the Menu key on the focused item.
    if (!ShowFileTreeMenu(event.GetItem(), event.GetPoint()))
        event.Skip();
}

void TwEditorFrame::OnFileTreeContextMenu(wxContextMenuEvent& event)
{
    // Shift+F10 asks without a position: the menu of the focused item, below
    // it. A click's request is answered by the item menu event.
    wxTreeCtrl* tree = GetFileTreeCtrl();
    if (!tree || event.GetPosition() != wxDefaultPosition) {
        event.Skip();
        return;
    }
    // With no focused item the selected one is used. An item without a visible rectangle gets no
    // menu, and the event is passed on.
    wxTreeItemId item = tree->GetFocusedItem();
    if (!item.IsOk())
        item = tree->GetSelection();
    wxRect rect;
    if (!item.IsOk() || !tree->GetBoundingRect(item, rect, true) ||
        !ShowFileTreeMenu(item, rect.GetBottomLeft()))
        event.Skip();
}
