// Commands that keys trigger: the abstract command with up to three shortcuts,
// the menu command that stands for one item of the menu bar, the owning
// command array, and the registry that makes commands by type number.
#pragma once

#include "keybinder/id_table.h"
#include "keybinder/tw_key_bind.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

class wxConfigBase;
class wxEvtHandler;
class wxKeyEvent;
class wxMenuBar;
class wxMenuItem;
class wxObject;
class TwCmd;
class TwMenuItemIndex;

// Type number of the menu command, stored in configuration entry names.
constexpr int TW_MENU_CMD_TYPE = 0x1234;
constexpr int TW_CMD_MAX_SHORTCUTS = 3;

// Makes a command for a stored entry; `items`, when given, is an index of the
// registered menu bar for the creator's searches.
using TwCmdCreator = TwCmd* (*)(const wxString& name, int id, const TwMenuItemIndex* items);

struct TwCmdType
{
    int type = 0;
    TwCmdCreator creator = nullptr;
};

class TwCmd
{
public:
    TwCmd(const TwKeyBind& first, int id, const wxString& name, const wxString& description);
    TwCmd(int id, const wxString& name, const wxString& description);
    TwCmd(const TwCmd&) = delete;
    TwCmd& operator=(const TwCmd&) = delete;

    virtual void CopyFrom(const TwCmd& other);
    virtual TwCmd* Clone() const = 0;
    virtual ~TwCmd() = default;
    virtual int GetType() const = 0;
    // Shows the first shortcut in the user interface bound to the command.
    virtual void Update(wxMenuItem* item = nullptr) { (void)item; }
    // Carries the command out, as pressed in `origin`, through `receiver`.
    virtual void Exec(wxObject* origin, wxEvtHandler* receiver) = 0;

    // Each adds unless the command holds three shortcuts already; the key
    // text form also ignores an empty text.
    void AddShortcut(const wxString& keyText, bool update = true);
    void AddShortcut(const TwKeyBind& key, bool update = true);
    void AddShortcut(int modifiers, int keyCode, bool update = true);
    void RemoveShortcut(int index, bool update = true);
    void RemoveAllShortcuts(bool update = true);

    const TwKeyBind* GetShortcut(int index) const { return &m_keys[index]; }
    TwKeyBind* GetShortcut(int index) { return &m_keys[index]; }
    int GetShortcutCount() const { return m_count; }
    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    int GetId() const { return m_id; }
    // Set before the command joins an array: arrays index their commands by id.
    void SetId(int id) { m_id = id; }

    wxArrayString GetShortcutTexts() const;
    wxAcceleratorEntry ToAccelerator(int index) const { return m_keys[index].ToAccelerator(m_id); }
    bool IsBoundTo(const TwKeyBind& key, int* index = nullptr) const;
    bool MatchesEvent(const wxKeyEvent& event) const;

    bool operator==(const TwCmd& other) const;
    bool operator!=(const TwCmd& other) const { return !(*this == other); }

    // The command entry: menu path, description and key texts joined by "|".
    // `items` speeds up finding the menu path in a large bar.
    wxString ToEntryValue(const TwMenuItemIndex* items = nullptr) const;
    bool Save(wxConfigBase* config, const wxString& key, bool cleanOld = false,
              const TwMenuItemIndex* items = nullptr) const;
    // Reading does not touch the menu: only the profile in force shows its
    // keys there. Key texts that name no key are skipped and added to
    // `unreadable`.
    bool Load(wxConfigBase* config, const wxString& key, wxArrayString* unreadable = nullptr);
    // Reads an entry value as Load does; false when its menu path is empty.
    bool LoadFromEntryValue(const wxString& value, wxArrayString* unreadable = nullptr);

    static void RegisterType(int type, TwCmdCreator creator);
    static const TwCmdType* FindType(int type);
    static TwCmd* CreateOfType(const wxString& name, int type, int id, bool update = true,
                               const TwMenuItemIndex* items = nullptr);

protected:
    TwKeyBind m_keys[TW_CMD_MAX_SHORTCUTS];
    int m_count = 0;
    wxString m_name;
    wxString m_description;
    int m_id = -1;
};

// The description field escapes "\" and "|" so that a bar in the text does not
// end the field; other backslashes read back as they stand.
wxString EscapeCommandDescription(const wxString& description);

class TwMenuCmd : public TwCmd
{
public:
    TwMenuCmd(wxMenuItem* item, const wxString& name, const wxString& description);
    TwMenuCmd(wxMenuItem* item, const TwKeyBind& first, const wxString& name,
              const wxString& description);

    void CopyFrom(const TwCmd& other) override;
    TwCmd* Clone() const override;
    int GetType() const override { return TW_MENU_CMD_TYPE; }
    void Update(wxMenuItem* item = nullptr) override;
    void Exec(wxObject* origin, wxEvtHandler* receiver) override;

    wxMenuItem* GetMenuItem() const { return m_item; }
    void SetMenuItem(wxMenuItem* item) { m_item = item; }

    // Registers the menu-command type and makes the bar the one commands search.
    static void Register(wxMenuBar* menuBar);
    static void SetMenuBar(wxMenuBar* menuBar) { s_menuBar = menuBar; }
    static wxMenuBar* GetMenuBar() { return s_menuBar; }

private:
    wxMenuItem* m_item = nullptr;
    static wxMenuBar* s_menuBar;
};

// The registered creator of menu commands: finds the item by label under the
// id, else by the whole menu path; none when neither leads to an item.
TwCmd* CreateNew(const wxString& name, int id, const TwMenuItemIndex* items = nullptr);

// The item text that shows the key as its accelerator: the key text when the
// toolkit reads it back as the same key, else the toolkit's own name for the
// key (numpad keys); the label alone when the toolkit has no name for it.
wxString MenuTextWithKey(const wxString& label, const TwKeyBind& key);
// Whether a menu item's text can carry the key as its accelerator.
bool CanShowInMenu(const TwKeyBind& key);

// Owns the commands in it.
class TwCmdArray
{
public:
    TwCmdArray() = default;
    TwCmdArray(const TwCmdArray& other) { CopyFrom(other); }
    TwCmdArray& operator=(const TwCmdArray& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    virtual ~TwCmdArray() { Clear(); }

    void Add(TwCmd* cmd);
    // Index of the first command with the id, or -1.
    int FindById(int id) const;
    // Keeps the id index: a removal in a large array is followed by more.
    void Remove(int index);
    // Destroys the commands at the marked positions in one pass.
    void RemoveMarked(const std::vector<bool>& marked);
    void Clear();
    TwCmd* Item(int index) const { return m_items[size_t(index)]; }
    int GetCount() const { return int(m_items.size()); }
    void CopyFrom(const TwCmdArray& other);

    // False when either is empty; otherwise the commands pairwise equal.
    bool operator==(const TwCmdArray& other) const;
    bool operator!=(const TwCmdArray& other) const { return !(*this == other); }

private:
    std::vector<TwCmd*> m_items;
    // The first index of each id, built on demand so that lookups stay cheap
    // in large menu bars; -1 for an id whose commands were all removed.
    mutable IdTable<int> m_firstById;
    mutable bool m_indexed = false;
};
