// The menu and toolbar builder of the editor component: option words choose
// the groups of every menu, static helpers update one id wherever it lives.
#pragma once

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/menuitem.h>
#include <wx/string.h>

#include <array>
#include <vector>

class wxMenu;
class wxMenuBar;
class wxToolBar;

// What the menus are made for (`menuFlags`).
enum TWE_MenuFlags
{
    TWE_MENU_NOTEBOOK = 0x1,
    TWE_MENU_READONLY = 0x2,
    TWE_MENU_FRAME = 0x4,
};

// Menu kinds, the index into `menuOptions`.
enum TWE_MenuKind
{
    TWE_MENU_FILE_MENU = 0,
    TWE_MENU_EDIT_MENU,
    TWE_MENU_TOOLS_MENU,
    TWE_MENU_VIEW_MENU,
    TWE_MENU_BOOKMARK_MENU,
    TWE_MENU_PREFS_MENU,
    TWE_MENU_WINDOW_MENU,
    TWE_MENU_HELP_MENU,
    TWE_MENU__MAX
};

// The groups of each menu's option word.
enum TWE_MenuGroup
{
    TWE_MENU_FILE_NEW = 0x01,
    TWE_MENU_FILE_OPEN = 0x02,
    TWE_MENU_FILE_CLOSE = 0x04,
    TWE_MENU_FILE_SAVE = 0x08,
    TWE_MENU_FILE_EXPORT = 0x10,
    TWE_MENU_FILE_PROPERTY = 0x20,
    TWE_MENU_FILE_PRINT = 0x40,

    TWE_MENU_EDIT_CUTCOPYPASTE = 0x01,
    TWE_MENU_EDIT_LINE = 0x02,
    TWE_MENU_EDIT_FINDREPLACE = 0x04,
    TWE_MENU_EDIT_GOTOLINE = 0x08,
    TWE_MENU_EDIT_UNDOREDO = 0x10,
    TWE_MENU_EDIT_READONLY = 0x20,

    TWE_MENU_TOOLS_CASE = 0x01,
    TWE_MENU_TOOLS_INDENT = 0x02,
    TWE_MENU_TOOLS_JOINSPLIT = 0x04,
    TWE_MENU_TOOLS_TABS_SPACES = 0x08,
    TWE_MENU_TOOLS_EOL = 0x10,
    TWE_MENU_TOOLS_WHITESPACE = 0x20,
    TWE_MENU_TOOLS_INSERT_TEXT = 0x40,
    TWE_MENU_TOOLS_COLUMNIZE = 0x80,

    TWE_MENU_VIEW_WRAP = 0x01,
    TWE_MENU_VIEW_GUI = 0x02,
    TWE_MENU_VIEW_FOLD = 0x04,
    TWE_MENU_VIEW_ZOOM = 0x08,
    TWE_MENU_VIEW_HILIGHT = 0x10,
    TWE_MENU_VIEW_FULLSCREEN = 0x20,

    TWE_MENU_BOOKMARK = 0x01,

    TWE_MENU_PREFS_DLG = 0x01,
    TWE_MENU_PREFS_INDENT = 0x02,
    TWE_MENU_PREFS_EOL = 0x04,
    TWE_MENU_PREFS_SAVE = 0x08,

    TWE_MENU_WINDOW_SPLIT = 0x01,
    TWE_MENU_WINDOW_SIDEBAR = 0x02,
    TWE_MENU_WINDOW_PREVNEXT = 0x04,
    TWE_MENU_WINDOW_WINDOWS = 0x08,

    TWE_MENU_HELP_ABOUT = 0x01,
};

// The toolbar groups (`toolbarOptions`).
enum TWE_ToolbarGroup
{
    TWE_TOOLBAR_FILE_NEW = 0x0010,
    TWE_TOOLBAR_FILE_OPEN = 0x0020,
    TWE_TOOLBAR_FILE_SAVE = 0x0040,
    TWE_TOOLBAR_EDIT_CUTCOPYPASTE = 0x0100,
    TWE_TOOLBAR_EDIT_UNDOREDO = 0x0200,
    TWE_TOOLBAR_EDIT_FINDREPLACE = 0x0400,
    TWE_TOOLBAR_EDIT_FINDCOMBO = 0x0800,
    TWE_TOOLBAR_BOOKMARK = 0x1000,
};

// The parts of the insert-characters menu of the editor dialogs.
enum TWE_InsertCharsType
{
    TWE_MENU_INSERTCHARS_CHARS = 0x1,
    TWE_MENU_INSERTCHARS_REGEX = 0x2,
};

class TwEditorMenuManager
{
public:
    TwEditorMenuManager() { Init(); }
    virtual ~TwEditorMenuManager() = default;

    TwEditorMenuManager(const TwEditorMenuManager&) = delete;
    TwEditorMenuManager& operator=(const TwEditorMenuManager&) = delete;

    // Builders: append to the menu given, or make a new one when none is given
    // (a new menu left empty is deleted and none is returned).
    virtual wxMenu* CreateEditorPopupMenu(wxMenu* menu);
    virtual wxMenu* CreateSplitterPopupMenu(wxMenu* menu);
    virtual wxMenu* CreateNotebookPopupMenu(wxMenu* menu);
    // Appends the eight menus; forFrame adds the frame-only items. True when
    // at least one menu was appended.
    virtual bool CreateMenuBar(wxMenuBar* menuBar, bool forFrame);
    // Adds the tools chosen by `toolbarOptions`; true when tools were added.
    virtual bool CreateToolBar(wxToolBar* toolBar);
    virtual wxMenu* CreateFileMenu(wxMenu* menu);
    virtual wxMenu* CreateEditMenu(wxMenu* menu);
    virtual wxMenu* CreateToolsMenu(wxMenu* menu);
    virtual wxMenu* CreateViewMenu(wxMenu* menu);
    virtual wxMenu* CreateBookmarkMenu(wxMenu* menu);
    virtual wxMenu* CreatePreferenceMenu(wxMenu* menu);
    virtual wxMenu* CreateWindowMenu(wxMenu* menu);
    virtual wxMenu* CreateHelpMenu(wxMenu* menu);
    // Enables or disables every command that needs an editor to act on.
    virtual void EnableEditorItems(bool enable, wxMenu* menu, wxMenuBar* menuBar,
                                   wxToolBar* toolBar);

    void Init();
    void InitForSingleEditor();
    void InitForNotebook();

    // A new item, not yet appended; the bitmap is set only when valid.
    wxMenuItem* MenuItem(wxMenu* menu, int id, const wxString& label, const wxString& help,
                         wxItemKind kind, const wxBitmap& bitmap);

    // Accelerators read from the item labels of the menu, then of each menu of
    // the menu bar, depth first; an entry equal in key and command to an
    // earlier one is dropped.
    wxAcceleratorTable CreateAcceleratorTable(wxMenu* menu, wxMenuBar* menuBar);
    static std::vector<wxAcceleratorEntry> CollectAccelerators(wxMenu* menu, wxMenuBar* menuBar);

    // Removes and destroys the item; cleanSeparators then drops leading,
    // trailing and doubled separators.
    void RemoveMenuItem(wxMenu* menu, int id, bool cleanSeparators);

    static wxMenu* CreateInsertCharsMenu(wxMenu* menu, int types);

    // Update one id in a menu, a menu bar and a toolbar at once; each may be
    // none and a missing item is passed over. True when the menu or the menu
    // bar held the id, and always true when a toolbar was given.
    static bool EnableItem(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar, int id,
                           bool enable);
    static bool CheckItem(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar, int id, bool check);
    // True when the menu or the menu bar held the id.
    static bool SetItemText(wxMenu* menu, wxMenuBar* menuBar, int id, const wxString& text);
    // Gives each item of the pop-up menu, submenus included, the key that its
    // command shows in the menu bar, or none (none at all without a bar): the
    // bar shows the keys in force, and a pop-up menu's own keys run nothing.
    static void ShowMenuBarKeys(wxMenu* menu, const wxMenuBar* menuBar);
    // Replaces the item by a new one with the text, in the same place, with
    // the same image, check mark and state, and destroys it: the toolkit's
    // own relabelling leaves an item's old key drawn when the key changes.
    // Answers the new item, or the item itself when it is in no menu.
    static wxMenuItem* RebuildItem(wxMenuItem* item, const wxString& text);

    // The last state given to EnableEditorItems.
    bool editorItemsEnabled = true;
    // Further ids that EnableEditorItems updates after the preference ids.
    std::vector<int> extraEditorIds;
    int menuFlags = 0;
    // One word per TWE_MenuKind; 0 leaves the menu out.
    std::array<int, TWE_MENU__MAX> menuOptions{};
    int toolbarOptions = 0;
};
