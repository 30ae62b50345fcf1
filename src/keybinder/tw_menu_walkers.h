// Menu search over the registered menu bar (menu paths, labels, numbered
// items) and the depth-first menu walkers that fill a tree, a category combo
// or a command array from a menu bar.
#pragma once

#include "keybinder/id_table.h"

#include <wx/arrstr.h>
#include <wx/clntdata.h>
#include <wx/dynarray.h>
#include <wx/string.h>
#include <wx/treebase.h>

class wxComboBox;
class wxMenu;
class wxMenuBar;
class wxMenuItem;
class wxTreeCtrl;
class TwCmdArray;
class TwMenuCmd;
class TwMenuItemIndex;

// An item whose raw text starts with a number sign or digit (after an
// optional '&' or '_'), such as an entry of the recent-files list.
bool IsNumberedMenuItem(const wxMenuItem* item);
// The item's label: mnemonics and accelerator removed, trailing blanks stripped.
wxString MenuItemLabel(const wxMenuItem* item);
// "Title\Submenu label\Item label" in the registered menu bar; empty when absent.
wxString GetMenuItemPath(int id, const TwMenuItemIndex* index = nullptr);
// The id of the item the path names in the registered menu bar, or -1.
int FindMenuItemByPath(const wxString& path);
int FindMenuItemIdByLabel(wxMenuBar* menuBar, const wxString& label);
int CountLabelInMenu(wxMenu* menu, const wxString& label, int& counter);
int CountLabelInMenuBar(wxMenuBar* menuBar, const wxString& label);
// An index of a menu bar's items by id, built at its first search, so that
// work over every item of a large bar stays linear. Walks that search the bar
// for many ids take one and pass it on; items must not be added or removed
// while it is in use.
class TwMenuItemIndex
{
public:
    explicit TwMenuItemIndex(wxMenuBar* bar) : m_bar(bar) {}
    TwMenuItemIndex(const TwMenuItemIndex&) = delete;
    TwMenuItemIndex& operator=(const TwMenuItemIndex&) = delete;

    wxMenuBar* GetMenuBar() const { return m_bar; }
    // The first item with the id, in the order of the bar's own search; null
    // when the bar has none.
    wxMenuItem* Find(int id) const;

private:
    wxMenuBar* m_bar;
    mutable bool m_built = false; // on the first search: many walks never search
    mutable IdTable<wxMenuItem*> m_items;
};

// Finds the item with the id in the bar, through the index when it is one of
// that bar, else by the bar's own search.
wxMenuItem* FindMenuBarItem(wxMenuBar* bar, int id, const TwMenuItemIndex* index = nullptr);

// Replaces the item in its menu by a new one with the given text and the old
// item's id, help, kind, submenu, bitmap, check and enabled state
// (TwEditorMenuManager::RebuildItem); the command points at it. The toolkit keeps the old
// accelerator of an item inside a submenu live when only its text changes, so a new accelerator is
// shown this way.
wxMenuItem* RebuildMenuItem(TwMenuCmd* cmd, wxMenuItem* item, const wxString& text);
wxMenuItem* RebuildMenuItem(TwMenuCmd* cmd, wxMenuItem* item);

class TwMenuWalker
{
public:
    TwMenuWalker() = default;
    virtual ~TwMenuWalker() = default;

    void Walk(wxMenuBar* bar, void* data);
    void WalkMenuItems(wxMenuBar* bar, wxMenu* menu, void* data);
    void WalkItem(wxMenuBar* bar, wxMenuItem* item, void* data);
    bool IsNumberedItem(const wxMenuItem* item) const { return IsNumberedMenuItem(item); }

protected:
    virtual void* VisitMenu(wxMenuBar* bar, wxMenu* menu, void* data) = 0;
    virtual void* VisitItem(wxMenuBar* bar, wxMenuItem* item, void* data) = 0;
    virtual void LeaveMenu(wxMenuBar* bar, wxMenu* menu, void* data)
    {
        (void)bar;
        (void)menu;
        (void)data;
    }
    virtual void ReleaseData(void* data) = 0;

    int level = 0;
};

class TwMenuTreeWalker : public TwMenuWalker
{
public:
    void BuildUnder(wxMenuBar* bar, wxTreeCtrl* treeCtrl, const wxTreeItemId& parent);
    void BuildTree(wxMenuBar* bar, wxTreeCtrl* treeCtrl, const wxString& rootLabel);

protected:
    void* VisitMenu(wxMenuBar* bar, wxMenu* menu, void* data) override;
    void* VisitItem(wxMenuBar* bar, wxMenuItem* item, void* data) override;
    void ReleaseData(void* data) override;

private:
    wxTreeCtrl* tree = nullptr;
    wxTreeItemId root;
};

class TwMenuComboListWalker : public TwMenuWalker
{
public:
    void BuildCategories(wxMenuBar* bar, wxComboBox* comboBox);

protected:
    void* VisitMenu(wxMenuBar* bar, wxMenu* menu, void* data) override;
    void* VisitItem(wxMenuBar* bar, wxMenuItem* item, void* data) override;
    void LeaveMenu(wxMenuBar* bar, wxMenu* menu, void* data) override;
    void ReleaseData(void* data) override { (void)data; }

private:
    wxComboBox* combo = nullptr;
    wxString category;
};

class TwMenuShortcutWalker : public TwMenuWalker
{
public:
    void ImportCommands(wxMenuBar* bar, TwCmdArray* array);
    void SetCommands(TwCmdArray* array) { commands = array; }

protected:
    void* VisitMenu(wxMenuBar* bar, wxMenu* menu, void* data) override;
    void* VisitItem(wxMenuBar* bar, wxMenuItem* item, void* data) override;
    void ReleaseData(void* data) override { (void)data; }

private:
    TwCmdArray* commands = nullptr;
};

class TwExTreeItemData : public wxTreeItemData
{
public:
    explicit TwExTreeItemData(int id) : commandId(id) {}
    int GetCommandId() const { return commandId; }
    void SetCommandId(int id) { commandId = id; }

private:
    int commandId;
};

class TwExComboItemData : public wxClientData
{
public:
    void AddCommand(const wxString& name, int id)
    {
        commandNames.Add(name);
        commandIds.Add(id);
    }
    const wxArrayString& GetCommandNames() const { return commandNames; }
    int GetCommandId(int index) const { return commandIds[size_t(index)]; }
    void SetCommandId(int index, int id) { commandIds[size_t(index)] = id; }

private:
    wxArrayString commandNames;
    wxArrayInt commandIds;
};
