// Menu paths and searches in the registered menu bar, and the three walkers
// that turn a menu bar into a tree, categories or commands.
#include "keybinder/tw_menu_walkers.h"

#include "keybinder/tw_cmd.h"
#include "ui/menu_manager.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/treectrl.h>

#include <memory>

namespace {

// A digit or a sign, the characters IsNumberedMenuItem looks for at the start of a label.
bool PassesNumberTest(wxUniChar c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-';
}

// Compares menu pointers, so a submenu gives wxNOT_FOUND even when its label equals a top-level
// title.
int TopMenuIndex(wxMenuBar* bar, const wxMenu* menu)
{
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        if (bar->GetMenu(i) == menu)
            return int(i);
    return wxNOT_FOUND;
}

// The first item of each id, in the order of the bar's own search.
void IndexMenu(wxMenu* menu, IdTable<wxMenuItem*>& items)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        // Entered before its submenu is descended into, which keeps the table in the bar's
        // depth-first order.
        items.Insert(item->GetId(), item);
        if (item->GetSubMenu())
            IndexMenu(item->GetSubMenu(), items);
    }
}

wxTreeItemId* TreeIdOf(void* data)
{
    return static_cast<wxTreeItemId*>(data);
}

} // namespace

// The table is filled at the first lookup and not refilled afterwards. An index should therefore
// not outlive a change to the menus: items added or replaced later are not in it.
wxMenuItem* TwMenuItemIndex::Find(int id) const
{
    if (!m_bar)
        return nullptr;
    if (!m_built) {
        for (size_t i = 0; i < m_bar->GetMenuCount(); ++i)
            IndexMenu(m_bar->GetMenu(i), m_items);
        m_built = true;
    }
    wxMenuItem* const* found = m_items.Find(id);
    return found ? *found : nullptr;
}

wxMenuItem* FindMenuBarItem(wxMenuBar* bar, int id, const TwMenuItemIndex* index)
{
    if (!bar)
        return nullptr;
    // An index built for another bar would return that bar's items, so it is passed over and the
    // bar is searched instead.
    if (index && index->GetMenuBar() == bar)
        return index->Find(id);
    return bar->FindItem(id);
}

// Tests the raw label, mnemonic mark included: "1 notes.txt" and "&1 notes.txt" are numbered,
// "&Open" is not. A label of one character never counts, which also keeps text[1] within range.
bool IsNumberedMenuItem(const wxMenuItem* item)
{
    if (!item)
        return false;
    const wxString text = item->GetItemLabel();
    if (text.length() <= 1)
        return false;
    if (PassesNumberTest(text[0]))
        return true;
    return (text[0] == '&' || text[0] == '_') && PassesNumberTest(text[1]);
}

// Drops the mnemonic mark and the accelerator text, so "&Open\tCtrl+O" becomes "Open". Paths,
// label counts and the walkers all compare or show this form.
wxString MenuItemLabel(const wxMenuItem* item)
{
    wxString label = wxMenuItem::GetLabelText(item->GetItemLabel());
    label.Trim(true);
    return label;
}

// Builds the path from the item upwards: "Clear", then "Recent\Clear", then "File\Recent\Clear".
// The result is empty without a registered bar or when the id has no item in it.
wxString GetMenuItemPath(int id, const TwMenuItemIndex* index)
{
    wxMenuBar* bar = TwMenuCmd::GetMenuBar();
    if (!bar)
        return wxString();
    wxMenuItem* item = FindMenuBarItem(bar, id, index);
    wxMenu* menu = item ? item->GetMenu() : nullptr;
    if (!item || !menu)
        return wxString();

    wxString path = MenuItemLabel(item);
    while (wxMenu* parent = menu->GetParent()) {
        // A menu knows its parent menu but not the item that opens it, so the parent's items are
        // searched for the one holding this submenu.
        for (const wxMenuItem* candidate : parent->GetMenuItems()) {
            if (candidate->GetSubMenu() == menu) {
                path = MenuItemLabel(candidate) + "\\" + path;
                break;
            }
        }
        menu = parent;
    }
    const int top = TopMenuIndex(bar, menu);
    if (top != wxNOT_FOUND)
        path = bar->GetMenuLabelText(size_t(top)) + "\\" + path;
    return path;
}

// The reverse of GetMenuItemPath: follows one label per level and returns the id of the last, or
// -1. Labels must match exactly, case included, below the top-level title; among equal labels in
// one menu the first wins. A path may end at a submenu, whose own item id is then returned.
int FindMenuItemByPath(const wxString& path)
{
    wxMenuBar* bar = TwMenuCmd::GetMenuBar();
    if (path.empty() || !bar)
        return -1;
    wxString stripped = path;
    stripped.Trim(true);
    // The '\0' turns escaping off. wxSplit's default escape character is the backslash, which is
    // the separator here.
    wxArrayString parts = wxSplit(stripped, '\\', '\0');
    if (parts.size() < 2)
        return -1;
    for (wxString& part : parts)
        part.Trim(true);

    const int top = bar->FindMenu(parts[0]);
    if (top == wxNOT_FOUND)
        return -1;
    wxMenu* menu = bar->GetMenu(size_t(top));
    int id = -1;
    for (size_t i = 1; i < parts.size(); ++i) {
        // The previous part named an item without a submenu, yet the path goes on.
        if (!menu)
            return -1;
        wxMenuItem* found = nullptr;
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (MenuItemLabel(item) == parts[i]) {
                found = item;
                break;
            }
        }
        if (!found)
            return -1;
        id = found->GetId();
        menu = found->GetSubMenu();
    }
    return id;
}

int FindMenuItemIdByLabel(wxMenuBar* menuBar, const wxString& label)
{
    if (!menuBar)
        return -1;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i) {
        const int id = menuBar->GetMenu(i)->FindItem(label);
        if (id != wxNOT_FOUND)
            return id;
    }
    return -1;
}

// Adds to the caller's counter and returns that running total, not this menu's own count; the
// recursive call can therefore ignore the result. A numbered item is not counted itself, but its
// submenu is still searched.
int CountLabelInMenu(wxMenu* menu, const wxString& label, int& counter)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->GetSubMenu())
            CountLabelInMenu(item->GetSubMenu(), label, counter);
        if (!item->IsSeparator() && !IsNumberedMenuItem(item) && MenuItemLabel(item) == label)
            ++counter;
    }
    return counter;
}

// Unlike FindMenuItemIdByLabel, needs a non-null bar.
int CountLabelInMenuBar(wxMenuBar* menuBar, const wxString& label)
{
    int counter = 0;
    for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
        CountLabelInMenu(menuBar->GetMenu(i), label, counter);
    return counter;
}

// The rebuilt item may be a different object, so the command is pointed at it and callers must go
// on with the returned pointer. Without a command nothing is rebuilt.
wxMenuItem* RebuildMenuItem(TwMenuCmd* cmd, wxMenuItem* item, const wxString& text)
{
    if (!cmd)
        return item;
    wxMenuItem* rebuilt = TwEditorMenuManager::RebuildItem(item, text);
    if (rebuilt != item)
        cmd->SetMenuItem(rebuilt);
    return rebuilt;
}

wxMenuItem* RebuildMenuItem(TwMenuCmd* cmd, wxMenuItem* item)
{
    return item ? RebuildMenuItem(cmd, item, item->GetItemLabel()) : item;
}

// ---- TwMenuWalker ----

void TwMenuWalker::Walk(wxMenuBar* bar, void* data)
{
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        ++level;
        wxMenu* menu = bar->GetMenu(i);
        void* d = VisitMenu(bar, menu, data);
        // The data from VisitMenu serves the whole menu and is released after its items are done.
        WalkMenuItems(bar, menu, d);
        --level;
        ReleaseData(d);
    }
}

void TwMenuWalker::WalkMenuItems(wxMenuBar* bar, wxMenu* menu, void* data)
{
    for (auto node = menu->GetMenuItems().GetFirst(); node; node = node->GetNext()) {
        wxMenuItem* item = node->GetData();
        // VisitMenu runs again for every item, separators included, so each item gets data of its
        // own to release. An override must cope with repeated calls for one menu.
        void* d = VisitMenu(bar, menu, data);
        if (!item->IsSeparator() && !MenuItemLabel(item).empty())
            WalkItem(bar, item, d);
        ReleaseData(d);
    }
    LeaveMenu(bar, menu, data);
}

void TwMenuWalker::WalkItem(wxMenuBar* bar, wxMenuItem* item, void* data)
{
    // Returning before VisitItem leaves out the item's submenu as well.
    if (IsNumberedItem(item))
        return;
    void* d = VisitItem(bar, item, data);
    if (wxMenu* subMenu = item->GetSubMenu()) {
        ++level;
        WalkMenuItems(bar, subMenu, d);
        LeaveMenu(bar, subMenu, d);
        --level;
    }
    ReleaseData(d);
}

// ---- TwMenuTreeWalker ----

void TwMenuTreeWalker::BuildUnder(wxMenuBar* bar, wxTreeCtrl* treeCtrl, const wxTreeItemId& parent)
{
    tree = treeCtrl;
    root = parent;
    tree->DeleteChildren(root);
    // The address of the member marks the top level for VisitMenu, which is why root is set first.
    // It is never released, since Walk releases just what VisitMenu returned.
    Walk(bar, &root);
}

void TwMenuTreeWalker::BuildTree(wxMenuBar* bar, wxTreeCtrl* treeCtrl, const wxString& rootLabel)
{
    treeCtrl->DeleteAllItems();
    const wxTreeItemId top = treeCtrl->AddRoot(rootLabel);
    BuildUnder(bar, treeCtrl, top);
}

void* TwMenuTreeWalker::VisitMenu(wxMenuBar* bar, wxMenu* menu, void* data)
{
    wxTreeItemId* under = TreeIdOf(data);
    if (!under || !under->IsOk())
        return nullptr;
    // Below the root the title node already exists, so the repeated calls per item get a copy of
    // its id instead of appending the title again. It must be a new object because ReleaseData
    // deletes it.
    if (*under != root)
        return new wxTreeItemId(*under);
    const int index = TopMenuIndex(bar, menu);
    const wxString title = index == wxNOT_FOUND
                               ? wxString()
                               : wxMenuItem::GetLabelText(bar->GetMenuLabel(size_t(index)));
    return new wxTreeItemId(tree->AppendItem(root, title));
}

void* TwMenuTreeWalker::VisitItem(wxMenuBar* bar, wxMenuItem* item, void* data)
{
    (void)bar;
    wxTreeItemId* under = TreeIdOf(data);
    if (!under || !under->IsOk())
        return nullptr;
    // The new node's id becomes the data for the item's submenu, so nested commands land beneath
    // it.
    return new wxTreeItemId(
        tree->AppendItem(*under, MenuItemLabel(item), -1, -1, new TwExTreeItemData(item->GetId())));
}

void TwMenuTreeWalker::ReleaseData(void* data)
{
    delete TreeIdOf(data);
}

// ---- TwMenuComboListWalker ----

void TwMenuComboListWalker::BuildCategories(wxMenuBar* bar, wxComboBox* comboBox)
{
    combo = comboBox;
    combo->Clear();
    Walk(bar, nullptr);
}

void* TwMenuComboListWalker::VisitMenu(wxMenuBar* bar, wxMenu* menu, void* data)
{
    (void)data;
    wxString name = category;
    // The category is empty when a top-level menu begins and then takes its title; otherwise it
    // already holds the current path, such as "File | Recent".
    if (name.empty()) {
        const int index = TopMenuIndex(bar, menu);
        if (index != wxNOT_FOUND)
            name = wxMenuItem::GetLabelText(bar->GetMenuLabel(size_t(index)));
        category = name;
    }
    // The search ignores case, so categories that differ only in case share one entry.
    const int found = combo->FindString(name, false);
    if (found == wxNOT_FOUND) {
        auto* itemData = new TwExComboItemData;
        combo->Append(name, itemData);
        return itemData;
    }
    return combo->GetClientObject(static_cast<unsigned int>(found));
}

void* TwMenuComboListWalker::VisitItem(wxMenuBar* bar, wxMenuItem* item, void* data)
{
    (void)bar;
    if (item->GetSubMenu()) {
        // Only the path is extended here; VisitMenu makes the combo entry when it is called for
        // the submenu's first item.
        category += " | " + MenuItemLabel(item);
    } else if (auto* itemData = static_cast<TwExComboItemData*>(data)) {
        itemData->AddCommand(MenuItemLabel(item), item->GetId());
    }
    return nullptr;
}

void TwMenuComboListWalker::LeaveMenu(wxMenuBar* bar, wxMenu* menu, void* data)
{
    (void)bar;
    (void)menu;
    (void)data;
    if (category.empty())
        return;
    // Takes the last part off: "File | Recent" becomes "File " and is trimmed to "File", while
    // plain "File" becomes empty, ready for the next title.
    category = category.Contains("|") ? category.BeforeLast('|') : wxString();
    category.Trim(true);
}

// ---- TwMenuShortcutWalker ----

void TwMenuShortcutWalker::ImportCommands(wxMenuBar* bar, TwCmdArray* array)
{
    commands = array;
    Walk(bar, nullptr);
}

void* TwMenuShortcutWalker::VisitMenu(wxMenuBar* bar, wxMenu* menu, void* data)
{
    (void)bar;
    (void)menu;
    (void)data;
    return nullptr;
}

void* TwMenuShortcutWalker::VisitItem(wxMenuBar* bar, wxMenuItem* item, void* data)
{
    (void)bar;
    (void)data;
    if (!commands)
        return nullptr;
    // Items that open a submenu become commands too, as do items without an accelerator.
    auto* cmd = new TwMenuCmd(item, MenuItemLabel(item), item->GetHelp());
    commands->Add(cmd);
    // GetAccel returns a new object that the caller must delete.
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    if (accel && accel->IsOk()) {
        cmd->AddShortcut(accel->GetFlags() & (TW_KEY_ALT | TW_KEY_CTRL | TW_KEY_SHIFT),
                         accel->GetKeyCode(), false);
        // Given the item, the update needs no search of the bar for it.
        cmd->Update(item);
    }
    return nullptr;
}
