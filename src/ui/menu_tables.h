// The items of every menu and the tools of the toolbar, as data; the menu
// manager walks these tables with one builder.
#pragma once

#include <cstddef>

// What a table row adds to a menu.
enum class TwMenuEntryKind
{
    Normal,
    Check,
    Radio,
    Separator,  // a separator fixed inside its group
    Submenu,    // a submenu made from the row's own table (none: empty)
    SplitItems, // the split-view pop-up's items, added by its builder
};

// Further conditions on the manager's menu flags (`when`).
enum TwMenuWhen
{
    TW_WHEN_NOTEBOOK = 0x1,   // TWE_MENU_NOTEBOOK must be set
    TW_WHEN_FRAME = 0x4,      // TWE_MENU_FRAME must be set
    TW_WHEN_WRITABLE = 0x100, // left out when TWE_MENU_READONLY is set
};

// Row options.
enum TwMenuEntryOption
{
    TW_ENTRY_DISABLED = 0x1,     // starts disabled
    TW_ENTRY_SAME_SECTION = 0x2, // a new group that gets no separator of its own
};

struct TwMenuTable;

struct TwMenuEntry
{
    int group; // the option bit that adds the row; 0: always
    int when;  // TwMenuWhen bits
    int id;
    const char* label;
    const char* help;
    TwMenuEntryKind kind;
    const char* art; // art id of the item's image, or none
    int options;     // TwMenuEntryOption bits
    const TwMenuTable* submenu;
};

struct TwMenuTable
{
    const TwMenuEntry* entries;
    size_t count;
};

extern const TwMenuTable TW_FILE_MENU_TABLE;
extern const TwMenuTable TW_EDIT_MENU_TABLE;
extern const TwMenuTable TW_TOOLS_MENU_TABLE;
extern const TwMenuTable TW_VIEW_MENU_TABLE;
extern const TwMenuTable TW_BOOKMARK_MENU_TABLE;
extern const TwMenuTable TW_PREFS_MENU_TABLE;
extern const TwMenuTable TW_WINDOW_MENU_TABLE;
extern const TwMenuTable TW_HELP_MENU_TABLE;
extern const TwMenuTable TW_SPLITTER_POPUP_TABLE;
extern const TwMenuTable TW_NOTEBOOK_POPUP_TABLE;
extern const TwMenuTable TW_INSERT_CHARS_TABLE;

// One tool of the toolbar.
enum class TwToolKind
{
    Tool,
    FindCombo, // the find text box, added as a control
};

struct TwToolEntry
{
    int group;          // TWE_ToolbarGroup bit; 0: always
    bool separator;     // a separator goes before the row when the bar holds tools
    bool notebook;      // only when TWE_MENU_NOTEBOOK is set
    bool startDisabled; // disabled as soon as it is added
    int id;
    const char* label;
    const char* art;
    const char* shortHelp;
    const char* longHelp;
    TwToolKind kind;
};

extern const TwToolEntry TW_TOOLBAR_TABLE[];
extern const size_t TW_TOOLBAR_TABLE_COUNT;

// The command ids that need an editor to act on, in the order they are updated.
extern const int TW_EDITOR_ITEM_IDS[];
extern const size_t TW_EDITOR_ITEM_IDS_COUNT;
