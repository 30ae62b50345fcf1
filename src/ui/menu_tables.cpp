// The items of every menu and the tools of the toolbar. Labels carry their
// accelerator after the tab; spaces before the tab belong to the labels.
#include "ui/menu_tables.h"

#include "ui/art_ids.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <wx/defs.h>

namespace {
// Short names for the scoped enum's values keep each table row on one line. `SplitItems` has no
// short name and is written in full in the one row that uses it. A Normal item has no check mark,
// so its id must not be passed to `CheckItem`; wxWidgets accepts checking only for check and radio
// items.
constexpr TwMenuEntryKind NORMAL = TwMenuEntryKind::Normal;
// A check item holds a state of its own, so neighbouring check items switch independently. The
// table gives no starting state: whoever shows the menu sets the mark through `CheckItem`.
constexpr TwMenuEntryKind CHECK = TwMenuEntryKind::Check;
// wxWidgets joins radio items that follow one another into one group in which a single item is
// marked. A row of another kind placed between them would split the group and let two items be
// marked at once.
constexpr TwMenuEntryKind RADIO = TwMenuEntryKind::Radio;
// Separator rows carry `wxID_SEPARATOR` and empty texts. They are needed inside a run of rows with
// the same group word, where no change of group marks a border, and they carry that group word
// too, so that they come and go with the items around them.
constexpr TwMenuEntryKind SEPARATOR = TwMenuEntryKind::Separator;
// A submenu row names its child table in the last field. The pointer is null where the submenu is
// to start empty, as in the two page submenus of the notebook pop-up, so code that walks the
// tables must test it before following it.
constexpr TwMenuEntryKind SUBMENU = TwMenuEntryKind::Submenu;

// Conditions go in the second field of a row and are bits, so they can be combined, as `FRAME |
// NOTEBOOK` does for Close all pages. A 0 there sets no condition, which leaves the choice to the
// group word alone.
constexpr int FRAME = TW_WHEN_FRAME;
constexpr int NOTEBOOK = TW_WHEN_NOTEBOOK;
// Marks rows that make sense only while the text may be changed. Its sense is the opposite of
// `TWE_MENU_READONLY` in `menuFlags`, so a set flag there means that this condition does not hold.
constexpr int WRITABLE = TW_WHEN_WRITABLE;
// This one belongs in the flags field near the end of a row, not among the conditions. All four
// constants are plain ints, so the compiler will not notice a value put in the wrong field. Save
// and Save All start disabled through it and are enabled later by id, with `EnableItem`.
constexpr int DISABLED = TW_ENTRY_DISABLED;

// Taking the array by reference lets the compiler deduce its length: `LINE_MENU` has five rows, so
// N is 5. Rows can be added or removed with no count to keep in step, and a bare pointer, whose
// length is lost, does not compile.
template <size_t N> constexpr TwMenuTable Table(const TwMenuEntry (&entries)[N])
{
    // The result refers to the rows and does not copy them, so the array must outlive every use of
    // the table. The arrays here have static storage and meet that; a local array would leave the
    // table dangling.
    return TwMenuTable{entries, N};
}

// clang-format off
const TwMenuEntry FILE_MENU[] = {
    {TWE_MENU_FILE_NEW, 0, wxID_NEW, "&New...\tCtrl-Shift-N", "Clear contents and start a new file", NORMAL, wxART_TWEDIT_NEW, 0, nullptr},
    {TWE_MENU_FILE_OPEN, 0, wxID_OPEN, "&Open...\tCtrl-O", "Open file...", NORMAL, wxART_TWEDIT_OPEN, TW_ENTRY_SAME_SECTION, nullptr},
    {TWE_MENU_FILE_CLOSE, FRAME, ID_TWE_CLOSE_PAGE, "&Close current page\tCtrl-Shift-Q", "Close current page", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_FILE_CLOSE, FRAME | NOTEBOOK, ID_TWE_CLOSE_ALL_PAGES, "Cl&ose all pages...", "Close all pages", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_FILE_SAVE, 0, wxID_SAVE, "&Save \tCtrl-S", "Save current file", NORMAL, wxART_TWEDIT_SAVE, DISABLED, nullptr},
    {TWE_MENU_FILE_SAVE, 0, wxID_SAVEAS, "Save &As...\tAlt-S", "Save as file...", NORMAL, wxART_TWEDIT_SAVEAS, 0, nullptr},
    {TWE_MENU_FILE_SAVE, NOTEBOOK, ID_TWE_SAVE_ALL, "Save A&ll\tCtrl-Shift-S", "Save all files", NORMAL, wxART_TWEDIT_SAVEALL, DISABLED, nullptr},
    {TWE_MENU_FILE_EXPORT, 0, ID_TWE_EXPORT, "Expor&t...", "Export to file...", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_FILE_PROPERTY, 0, ID_TWE_PROPERTIES, "Document propert&ies...", "Show document properties dialog", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_FILE_PRINT, 0, wxID_PRINT, "&Print...\tCtrl-P", "Print current document", NORMAL, wxART_TWEDIT_PRINT, 0, nullptr},
    {TWE_MENU_FILE_PRINT, 0, wxID_PREVIEW, "Print pre&view...\tCtrl-Shift-P", "Print preview of the current document", NORMAL, wxART_TWEDIT_PRINTPREVIEW, 0, nullptr},
    {TWE_MENU_FILE_PRINT, 0, wxID_PRINT_SETUP, "Printer set&up...", "Setup the printer", NORMAL, wxART_TWEDIT_PRINTSETUP, 0, nullptr},
    {TWE_MENU_FILE_PRINT, 0, ID_TWE_PRINT_PAGE_SETUP, "Printer pa&ge setup...", "Setup the printout page", NORMAL, wxART_TWEDIT_PRINTPAGESETUP, 0, nullptr},
    {TWE_MENU_FILE_PRINT, 0, ID_TWE_PRINT_OPTIONS, "Printer options...", "Set other printout options", NORMAL, wxART_TWEDIT_PRINTPREVIEW, 0, nullptr},
    {0, FRAME, wxID_EXIT, "E&xit\tCtrl-Q", "Exit editor", NORMAL, wxART_TWEDIT_EXIT, 0, nullptr},
};

// The group word is 0 in each row, because the choice is made once, on the parent row in
// `EDIT_MENU`: clearing `TWE_MENU_EDIT_LINE` drops the whole submenu. Four rows need a writable
// text and only Line Copy does not, so for a read-only editor the submenu shrinks to that one item
// but is not empty.
const TwMenuEntry LINE_MENU[] = {
    {0, WRITABLE, ID_TWE_LINE_CUT, "Line Cu&t \tCtrl-L", "Cut current line to clipboard", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_LINE_COPY, "Line &Copy  \tCtrl-Shift-T", "Copy current line to clipboard", NORMAL, nullptr, 0, nullptr},
    {0, WRITABLE, ID_TWE_LINE_DELETE, "Line &Delete \tCtrl-Shift-L", "Delete current line", NORMAL, nullptr, 0, nullptr},
    {0, WRITABLE, ID_TWE_LINE_TRANSPOSE, "Line &Transpose \tCtrl-T", "Transpose current line upwards", NORMAL, nullptr, 0, nullptr},
    {0, WRITABLE, ID_TWE_LINE_DUPLICATE, "Line D&uplicate \tCtrl-D", "Duplicate current line", NORMAL, nullptr, 0, nullptr},
};
// Defined ahead of `EDIT_MENU` because a row there takes its address, and a name must be declared
// before it is used. The same order holds for the other submenu tables and their parents.
const TwMenuTable LINE_MENU_TABLE = Table(LINE_MENU);

// The first field is a bit of the edit menu's own option word; the same number means something
// else in another menu, so a row must use only `TWE_MENU_EDIT_` values. For example, a word of
// 0x14 is 0x04 | 0x10 and picks the four find and replace rows and the two undo rows. Without a
// writable text, Replace, Undo and Redo drop out again, and only Find, Find Next and Find Prior
// are left.
const TwMenuEntry EDIT_MENU[] = {
    {TWE_MENU_EDIT_CUTCOPYPASTE, WRITABLE, wxID_CUT, "Cu&t   \tCtrl-X", "Cut selected text to clipboard", NORMAL, wxART_TWEDIT_CUT, 0, nullptr},
    {TWE_MENU_EDIT_CUTCOPYPASTE, 0, wxID_COPY, "&Copy  \tCtrl-C", "Copy selected text to clipboard", NORMAL, wxART_TWEDIT_COPY, 0, nullptr},
    {TWE_MENU_EDIT_CUTCOPYPASTE, WRITABLE, wxID_PASTE, "&Paste \tCtrl-V", "Paste text from clipboard", NORMAL, wxART_TWEDIT_PASTE, 0, nullptr},
    {TWE_MENU_EDIT_CUTCOPYPASTE, WRITABLE, ID_TWE_PASTE_RECT, "Paste Rect\tAlt-Shift-V", "Paste rectangular text from clipboard (select with Shift+Alt)", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_EDIT_CUTCOPYPASTE, 0, wxID_SELECTALL, "Select A&ll\tCtrl-A", "Selects entire document", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_EDIT_LINE, 0, ID_TWE_MENU_LINE, "L&ine Editing", "", SUBMENU, nullptr, 0, &LINE_MENU_TABLE},
    {TWE_MENU_EDIT_FINDREPLACE, 0, wxID_FIND, "&Find...\tCtrl-F", "Find text", NORMAL, wxART_TWEDIT_FIND, 0, nullptr},
    {TWE_MENU_EDIT_FINDREPLACE, 0, ID_TWE_FIND_NEXT, "Find &Next\tF3", "Find next occurance", NORMAL, wxART_TWEDIT_FINDNEXT, 0, nullptr},
    {TWE_MENU_EDIT_FINDREPLACE, 0, ID_TWE_FIND_PREV, "Find Prior\tShift-F3", "Search forward/reverse in document", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_EDIT_FINDREPLACE, WRITABLE, ID_TWE_REPLACE, "R&eplace...\tCtrl-R", "Replace text", NORMAL, wxART_TWEDIT_REPLACE, 0, nullptr},
    {TWE_MENU_EDIT_GOTOLINE, 0, ID_TWE_GOTO_LINE, "&Go To... \tCtrl-G", "Goto line number", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_EDIT_UNDOREDO, WRITABLE, wxID_UNDO, "&Undo \tCtrl-Z", "Undo last operation", NORMAL, wxART_TWEDIT_UNDO, 0, nullptr},
    {TWE_MENU_EDIT_UNDOREDO, WRITABLE, wxID_REDO, "&Redo \tCtrl-Y", "Redo last undo", NORMAL, wxART_TWEDIT_REDO, 0, nullptr},
    {TWE_MENU_EDIT_READONLY, WRITABLE, ID_TWE_READONLY, "Readonly", "Make document readonly", CHECK, nullptr, 0, nullptr},
};

// No row sets a condition, so within this table the option word alone decides. A word of 0x03
// picks four rows, the two for case and the two for indent, and 0xFF picks all twelve. The keys
// after the tabs must differ from those of every other menu: `CollectAccelerators` drops an entry
// only when key and command are both equal, so one key given to two commands would stay in the
// list twice.
const TwMenuEntry TOOLS_MENU[] = {
    {TWE_MENU_TOOLS_CASE, 0, ID_TWE_UPPERCASE, "Selection &uppercase\tCtrl-Shift-U", "Convert the selected text to uppercase", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_CASE, 0, ID_TWE_LOWERCASE, "Selection &lowercase\tCtrl-U", "Convert the selected text to lowercase", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_INDENT, 0, ID_TWE_INCREASE_INDENT, "&Increase indent", "Increase indent of selected text or current line", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_INDENT, 0, ID_TWE_DECREASE_INDENT, "&Decrease indent", "Decrease indent of selected text or current line", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_JOINSPLIT, 0, ID_TWE_LINES_JOIN, "&Join selected lines", "Join selected lines together", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_JOINSPLIT, 0, ID_TWE_LINES_SPLIT, "&Split selected lines", "Split selected lines to edge marker", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_TABS_SPACES, 0, ID_TWE_TABS_TO_SPACES, "Convert &tabs to spaces", "Convert tabs to spaces in selection or current line", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_TABS_SPACES, 0, ID_TWE_SPACES_TO_TABS, "Convert s&paces to tabs", "Convert spaces to tabs in selection or current line", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_EOL, 0, ID_TWE_CONVERT_EOL, "Convert &EOL characters...", "Convert all end of line characters in doc", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_WHITESPACE, 0, ID_TWE_REMOVE_TRAILING_WHITESPACE, "Remove trailing &whitespace\tCtrl-W", "Remove whitespace at the ends of lines", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_INSERT_TEXT, 0, ID_TWE_INSERT_TEXT, "I&nsert text...\tCtrl-I", "Prepend, Append, or insert text at column...", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_TOOLS_COLUMNIZE, 0, ID_TWE_COLUMNIZE, "&Columnize...", "Reformat selected lines in columns...", NORMAL, nullptr, 0, nullptr},
};

// The first two rows are switches whose marks follow the preferences, while the third has a value
// to set and so is a Normal item. Only the first two ids may be given to `CheckItem`.
const TwMenuEntry GUIDES_MENU[] = {
    {0, 0, ID_TWE_PREF_INDENT_GUIDES, "Show indent &guides", "Show indentation column guides", CHECK, nullptr, 0, nullptr},
    {0, 0, ID_TWE_PREF_EDGE_MODE, "Show l&ong line guide", "Show column guide for long lines", CHECK, nullptr, 0, nullptr},
    {0, 0, ID_TWE_PREF_EDGE_COLUMN, "Set long l&ine guide column...", "Set column long line guide...", NORMAL, nullptr, 0, nullptr},
};
// Only the address of this table is used, in the Guides row of `VIEW_MENU`. That row carries
// `TWE_MENU_VIEW_GUI`, so the guides, the margins and the symbol switches appear or vanish
// together.
const TwMenuTable GUIDES_MENU_TABLE = Table(GUIDES_MENU);

// Three check items and not radio items, since any mix of the margins can be shown at once.
// Changing the kind to radio would make wxWidgets clear the other two marks whenever one is set.
const TwMenuEntry MARGINS_MENU[] = {
    {0, 0, ID_TWE_PREF_VIEW_LINE_MARGIN, "Show &line number margin", "Show line number margin", CHECK, nullptr, 0, nullptr},
    {0, 0, ID_TWE_PREF_VIEW_MARKER_MARGIN, "Show &marker margin", "Show a margin for markers", CHECK, nullptr, 0, nullptr},
    {0, 0, ID_TWE_PREF_VIEW_FOLD_MARGIN, "Show &folding margin", "Show code folding margin", CHECK, nullptr, 0, nullptr},
};
const TwMenuTable MARGINS_MENU_TABLE = Table(MARGINS_MENU);

// The five ids are also in `TW_EDITOR_ITEM_IDS`, so each item is switched on or off by itself; the
// id of the submenu that holds them is not listed there. A folding command added here needs its id
// in that list as well if it is to follow the others.
const TwMenuEntry FOLDING_MENU[] = {
    {0, 0, ID_TWE_FOLDS_TOGGLE_CURRENT, "To&ggle current fold", "Toggle the current fold level", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_FOLDS_COLLAPSE_LEVEL, "&Collapse folds below level...", "Collapse all folds below the level in document", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_FOLDS_EXPAND_LEVEL, "E&xpand folds above level...", "Expand all folds above the level in document", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_FOLDS_COLLAPSE_ALL, "&Collapse all folds", "Collapse all folds in document", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_FOLDS_EXPAND_ALL, "E&xpand all folds", "Expand all folds in document", NORMAL, nullptr, 0, nullptr},
};
// The Folding row in `VIEW_MENU` is the one place that refers to this table. It has the group
// `TWE_MENU_VIEW_FOLD` to itself, so clearing that one bit removes all five commands and leaves
// the rest of the view menu as it was.
const TwMenuTable FOLDING_MENU_TABLE = Table(FOLDING_MENU);

// The syntax-colouring group comes before the font-size group.
const TwMenuEntry VIEW_MENU[] = {
    {TWE_MENU_VIEW_WRAP, 0, ID_TWE_PREF_WRAP_MODE, "&Wrap text to window", "Wrap the text to fit inside window", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_VIEW_GUI, 0, ID_TWE_PREF_VIEW_EOL, "Show &EOL", "Show end of line symbols", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_VIEW_GUI, 0, ID_TWE_PREF_VIEW_WHITESPACE, "Show whi&tespace", "Show whitespace using symbols", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_VIEW_GUI, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {TWE_MENU_VIEW_GUI, 0, ID_TWE_MENU_GUIDES, "&Guides", "", SUBMENU, nullptr, 0, &GUIDES_MENU_TABLE},
    {TWE_MENU_VIEW_GUI, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {TWE_MENU_VIEW_GUI, 0, ID_TWE_MENU_MARGINS, "&Margins", "", SUBMENU, nullptr, 0, &MARGINS_MENU_TABLE},
    {TWE_MENU_VIEW_FOLD, 0, ID_TWE_MENU_FOLDING, "&Folding", "", SUBMENU, nullptr, 0, &FOLDING_MENU_TABLE},
    {TWE_MENU_VIEW_HILIGHT, 0, ID_TWE_PREF_HIGHLIGHT_SYNTAX, "S&yntax coloring", "Hilight document based on the syntax", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_VIEW_ZOOM, 0, ID_TWE_PREF_ZOOM, "&Scale font size...", "Increase or decrease the size of the text", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_VIEW_FULLSCREEN, FRAME, ID_TWE_FULLSCREEN, "Show f&ullscreen\tF11", "Show the editor fullscreen", CHECK, nullptr, 0, nullptr},
};

// Both separators carry the bookmark bit like the items, so the eight rows are taken or left as a
// whole. With a group of 0 they would not depend on the option word and could remain in a menu
// without bookmark items. The six commands use the same ids, images and order as the bookmark
// tools in `TW_TOOLBAR_TABLE`, so a change to one should be made in the other.
const TwMenuEntry BOOKMARK_MENU[] = {
    {TWE_MENU_BOOKMARK, 0, ID_TWE_BOOKMARK_TOGGLE, "&Toggle bookmark\tF4", "Toggle a bookmark on cursor line", NORMAL, wxART_ADD_BOOKMARK, 0, nullptr},
    {TWE_MENU_BOOKMARK, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {TWE_MENU_BOOKMARK, 0, ID_TWE_BOOKMARK_FIRST, "&First bookmark\tShift+F5", "Goto first bookmark", NORMAL, wxART_GO_UP, 0, nullptr},
    {TWE_MENU_BOOKMARK, 0, ID_TWE_BOOKMARK_PREVIOUS, "&Previous bookmark\tF5", "Goto previous bookmark", NORMAL, wxART_GO_BACK, 0, nullptr},
    {TWE_MENU_BOOKMARK, 0, ID_TWE_BOOKMARK_NEXT, "&Next bookmark\tF6", "Goto next bookmark", NORMAL, wxART_GO_FORWARD, 0, nullptr},
    {TWE_MENU_BOOKMARK, 0, ID_TWE_BOOKMARK_LAST, "&Last bookmark\tShift+F6", "Goto last bookmark", NORMAL, wxART_GO_DOWN, 0, nullptr},
    {TWE_MENU_BOOKMARK, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {TWE_MENU_BOOKMARK, 0, ID_TWE_BOOKMARK_CLEAR, "&Clear all bookmarks\tShift+F4", "Clear all bookmarks", NORMAL, wxART_DEL_BOOKMARK, 0, nullptr},
};

// Six of the nine rows share `TWE_MENU_PREFS_INDENT`. An option word of 0x0B is 0x01 | 0x02 | 0x08
// and picks eight rows, leaving out only the end of line mode, whose bit is 0x04. The switches are
// check items; the rows that ask for a number or a mode are Normal items and have no mark to
// update.
const TwMenuEntry PREFS_MENU[] = {
    {TWE_MENU_PREFS_DLG, 0, ID_TWE_PREFERENCES, "Show &preference dialog...", "Show preference dialog...", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_INDENT, 0, ID_TWE_PREF_USE_TABS, "Use &tabs", "Tab key inserts a tab character", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_INDENT, 0, ID_TWE_PREF_TAB_INDENTS, "Tab &indents", "Tab key indents", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_INDENT, 0, ID_TWE_PREF_BACKSPACE_UNINDENTS, "&Backspace unindents", "Backspace key unindents", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_INDENT, 0, ID_TWE_PREF_AUTO_INDENT, "&Auto indent", "Indent new lines to previous indentation", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_INDENT, 0, ID_TWE_PREF_TAB_WIDTH, "Set tab &width...", "Set the number of spaces to show for tab character", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_INDENT, 0, ID_TWE_PREF_INDENT_WIDTH, "Set indent wi&dth...", "Set the number of spaces to use for indentation", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_EOL, 0, ID_TWE_PREF_EOL_MODE, "&EOL Mode...", "Set the end of line mode", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_PREFS_SAVE, 0, ID_TWE_SAVE_PREFERENCES, "Save preferences", "Save current preferences", NORMAL, nullptr, 0, nullptr},
};

// The first row is a placeholder: it has no texts, and `wxID_ANY` is not the id of a real item, so
// code that walks the table must handle its kind before it makes an item from the row. The page
// commands have their keys here and not in the notebook pop-up; `ShowMenuBarKeys` carries them
// over, so Next page there shows F8 when the bar has this menu.
const TwMenuEntry WINDOW_MENU[] = {
    {TWE_MENU_WINDOW_SPLIT, 0, wxID_ANY, "", "", TwMenuEntryKind::SplitItems, nullptr, 0, nullptr},
    {TWE_MENU_WINDOW_SIDEBAR, 0, ID_TWE_SHOW_SIDEBAR, "&Show sidebar", "Show the sidebar panel", CHECK, nullptr, 0, nullptr},
    {TWE_MENU_WINDOW_PREVNEXT, 0, ID_TWE_PREVIOUS_PAGE, "Pr&evious page\tShift+F8", "Goto previous page", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_WINDOW_PREVNEXT, 0, ID_TWE_NEXT_PAGE, "Ne&xt page\tF8", "Goto next page", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_WINDOW_WINDOWS, 0, ID_TWE_WINDOWS, "&Windows...", "Manage opened windows", NORMAL, nullptr, 0, nullptr},
};

// The only row needs a frame, so outside one the table gives no items at all, even with the About
// bit set. A help menu newly made for it then stays empty, and by the builders' rule it is deleted
// and none is returned.
const TwMenuEntry HELP_MENU[] = {
    {TWE_MENU_HELP_ABOUT, FRAME, wxID_ABOUT, "&About...", "About this program", NORMAL, nullptr, 0, nullptr},
};

// No key of their own: Ctrl+Shift+L and Ctrl+Shift+T are Line Delete's and
// Line Copy's, which come first, and a menu shows only a key that runs its item.
const TwMenuEntry SPLITTER_POPUP[] = {
    {0, 0, ID_TWE_SPLIT_UNSPLIT, "&Unsplit editor", "Unsplit the editor", RADIO, nullptr, 0, nullptr},
    {0, 0, ID_TWE_SPLIT_HORIZONTAL, "Split editor &horizontally", "Split editor horizontally", RADIO, nullptr, 0, nullptr},
    {0, 0, ID_TWE_SPLIT_VERTICAL, "Split editor &vertically", "Split editor vertically", RADIO, nullptr, 0, nullptr},
};

// The two page submenus start empty; the notebook fills them.
const TwMenuEntry NOTEBOOK_POPUP[] = {
    {0, 0, wxID_NEW, "&Add empty page", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, wxID_OPEN, "&Open file(s)...", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_SAVE_ALL, "&Save all files", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {0, 0, ID_TWE_PREVIOUS_PAGE, "Previous page", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_NEXT_PAGE, "Next page", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_MENU_GOTO_PAGE, "Goto page", "", SUBMENU, nullptr, 0, nullptr},
    {0, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {0, 0, ID_TWE_CLOSE_PAGE, "Close current page", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_CLOSE_ALL_PAGES, "Close all pages...", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_MENU_CLOSE_PAGE, "Close page", "", SUBMENU, nullptr, 0, nullptr},
    {0, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {0, 0, ID_TWE_WINDOWS, "&Windows...", "Manage opened windows", NORMAL, nullptr, 0, nullptr},
};

// Nine pattern pieces come first, then a separator and four character classes. The tab row has a
// different id from the plain tab character in `INSERT_CHARS_MENU`: both can be in the menu at the
// same time, and the id is all that tells the handler which text to insert.
const TwMenuEntry REGEXP_MENU[] = {
    {0, 0, ID_TWE_INSERT_REGEXP_ANYCHAR, "Any character", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_RANGE, "Character in range", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_NOTRANGE, "Character not in range", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_BEGINLINE, "Beginning of line", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_ENDLINE, "End of line", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_TAGGED, "Tagged expression", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_0MORE, "0 or more matches", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_1MORE, "1 or more matches", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_01, "0 or 1 matches", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, wxID_SEPARATOR, "", "", SEPARATOR, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_ALPHANUM, "Alphanumeric characters", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_ALPHA, "Alphabetical characters", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_DIGIT, "Numeric characters", "", NORMAL, nullptr, 0, nullptr},
    {0, 0, ID_TWE_INSERT_REGEXP_TAB, "Tab characters", "", NORMAL, nullptr, 0, nullptr},
};
// Reached only through the Regexp row below, so it stays private to this unit, as the other
// submenu tables do.
const TwMenuTable REGEXP_MENU_TABLE = Table(REGEXP_MENU);

// The group word here is tested against the `types` argument of `CreateInsertCharsMenu`, not
// against an entry of `menuOptions`. Types 0x1 gives the three characters, 0x2 gives only the
// Regexp submenu and 0x3 gives both. The same-section flag on the last row is there for the 0x3
// case, so that the change of group does not set the submenu apart from the characters.
const TwMenuEntry INSERT_CHARS_MENU[] = {
    {TWE_MENU_INSERTCHARS_CHARS, 0, ID_TWE_INSERT_CHAR_TAB, "Tab character", "", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_INSERTCHARS_CHARS, 0, ID_TWE_INSERT_CHAR_CR, "Carriage return", "", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_INSERTCHARS_CHARS, 0, ID_TWE_INSERT_CHAR_LF, "Line feed", "", NORMAL, nullptr, 0, nullptr},
    {TWE_MENU_INSERTCHARS_REGEX, 0, ID_TWE_MENU_REGEXP, "Regexp", "", SUBMENU, nullptr, TW_ENTRY_SAME_SECTION, &REGEXP_MENU_TABLE},
};
// clang-format on
} // namespace

// A const object at namespace scope is local to its unit unless an extern declaration comes before
// it, so other units can link to these tables only while the included header declares them. The
// first eight follow the order of `TWE_MenuKind`, the index of the option word that belongs to
// each.
const TwMenuTable TW_FILE_MENU_TABLE = Table(FILE_MENU);
const TwMenuTable TW_EDIT_MENU_TABLE = Table(EDIT_MENU);
const TwMenuTable TW_TOOLS_MENU_TABLE = Table(TOOLS_MENU);
const TwMenuTable TW_VIEW_MENU_TABLE = Table(VIEW_MENU);
const TwMenuTable TW_BOOKMARK_MENU_TABLE = Table(BOOKMARK_MENU);
const TwMenuTable TW_PREFS_MENU_TABLE = Table(PREFS_MENU);
const TwMenuTable TW_WINDOW_MENU_TABLE = Table(WINDOW_MENU);
const TwMenuTable TW_HELP_MENU_TABLE = Table(HELP_MENU);
// The rows of both pop-up tables have group 0 and no condition, so no option word shortens these
// menus. Their ids are those of the menu bar's commands where the two overlap, which lets one
// handler serve both places.
const TwMenuTable TW_SPLITTER_POPUP_TABLE = Table(SPLITTER_POPUP);
const TwMenuTable TW_NOTEBOOK_POPUP_TABLE = Table(NOTEBOOK_POPUP);
// The bits in this table come from `TWE_InsertCharsType`, so it has no slot in `menuOptions` and
// must not be built with one of those words.
const TwMenuTable TW_INSERT_CHARS_TABLE = Table(INSERT_CHARS_MENU);

// The find prior tool shows the downward binoculars; the debugger tools run
// run, next, step into, step out, quit although their ids do not.
// clang-format off
const TwToolEntry TW_TOOLBAR_TABLE[] = {
    {TWE_TOOLBAR_FILE_NEW, false, false, false, wxID_NEW, "New", wxART_TWEDIT_NEW, "New", "Clear editor for new file", TwToolKind::Tool},
    {TWE_TOOLBAR_FILE_OPEN, false, false, false, wxID_OPEN, "Open...", wxART_TWEDIT_OPEN, "Open...", "Open a file to edit", TwToolKind::Tool},
    {TWE_TOOLBAR_FILE_SAVE, false, false, true, wxID_SAVE, "Save", wxART_TWEDIT_SAVE, "Save", "Save current file", TwToolKind::Tool},
    {TWE_TOOLBAR_FILE_SAVE, false, false, false, wxID_SAVEAS, "Save as...", wxART_TWEDIT_SAVEAS, "Save as...", "Save to a specific filename...", TwToolKind::Tool},
    {TWE_TOOLBAR_FILE_SAVE, false, true, true, ID_TWE_SAVE_ALL, "Save all files", wxART_TWEDIT_SAVEALL, "Save all files", "Save all open files", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_CUTCOPYPASTE, true, false, false, wxID_CUT, "Cut", wxART_TWEDIT_CUT, "Cut", "Cut selected text", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_CUTCOPYPASTE, false, false, false, wxID_COPY, "Copy", wxART_TWEDIT_COPY, "Copy", "Copy selected text", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_CUTCOPYPASTE, false, false, false, wxID_PASTE, "Paste", wxART_TWEDIT_PASTE, "Paste", "Paste text at cursor", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_UNDOREDO, true, false, false, wxID_UNDO, "Undo", wxART_TWEDIT_UNDO, "Undo", "Undo last editing", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_UNDOREDO, false, false, false, wxID_REDO, "Redo", wxART_TWEDIT_REDO, "Redo", "Redo last undo", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_FINDREPLACE, true, false, false, ID_TWE_FIND_PREV, "Find Prior", wxART_TWEDIT_FINDDOWN, "Find Prior", "Search backward for next occurance in document", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_FINDREPLACE, false, false, false, wxID_FIND, "Find...", wxART_TWEDIT_FIND, "Find...", "Find text in document...", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_FINDREPLACE, false, false, false, ID_TWE_FIND_NEXT, "Find next", wxART_TWEDIT_FINDNEXT, "Find next", "Find next occurance in document", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_FINDREPLACE, false, false, false, ID_TWE_REPLACE, "Replace...", wxART_TWEDIT_REPLACE, "Replace...", "Replace text in document", TwToolKind::Tool},
    {TWE_TOOLBAR_EDIT_FINDCOMBO, true, false, false, ID_TWE_TOOLBAR_FIND_COMBO, "", nullptr, "", "", TwToolKind::FindCombo},
    {TWE_TOOLBAR_BOOKMARK, true, false, false, ID_TWE_BOOKMARK_TOGGLE, "Toggle bookmark", wxART_ADD_BOOKMARK, "Toggle bookmark", "Toggle a bookmark on cursor line", TwToolKind::Tool},
    {TWE_TOOLBAR_BOOKMARK, false, false, false, ID_TWE_BOOKMARK_FIRST, "First bookmark", wxART_GO_UP, "First bookmark", "Goto first bookmark", TwToolKind::Tool},
    {TWE_TOOLBAR_BOOKMARK, false, false, false, ID_TWE_BOOKMARK_PREVIOUS, "Previous bookmark", wxART_GO_BACK, "Previous bookmark", "Goto previous bookmark", TwToolKind::Tool},
    {TWE_TOOLBAR_BOOKMARK, false, false, false, ID_TWE_BOOKMARK_NEXT, "Next bookmark", wxART_GO_FORWARD, "Next bookmark", "Goto next bookmark", TwToolKind::Tool},
    {TWE_TOOLBAR_BOOKMARK, false, false, false, ID_TWE_BOOKMARK_LAST, "Last bookmark", wxART_GO_DOWN, "Last bookmark", "Goto last bookmark", TwToolKind::Tool},
    {TWE_TOOLBAR_BOOKMARK, false, false, false, ID_TWE_BOOKMARK_CLEAR, "Clear all bookmarks", wxART_DEL_BOOKMARK, "Clear bookmarks", "Clear all bookmarks", TwToolKind::Tool},
    {0, true, false, false, ID_TWE_DEBUG_RUN, "Run/Cont Debugger", wxART_TWEDIT_DEBUG_RUN, "Run/Cont Debugger", "Run/Continue Debugger", TwToolKind::Tool},
    {0, false, false, false, ID_TWE_DEBUG_NEXT, "Next Line", wxART_TWEDIT_DEBUG_NEXT, "Next Line", "Next Line", TwToolKind::Tool},
    {0, false, false, false, ID_TWE_DEBUG_STEP_INTO, "Step Into", wxART_TWEDIT_DEBUG_STEPINTO, "Step Into", "Step into function", TwToolKind::Tool},
    {0, false, false, false, ID_TWE_DEBUG_STEP_OUT, "Step Out", wxART_TWEDIT_DEBUG_STEPOUT, "Step out", "Step out of function", TwToolKind::Tool},
    {0, false, false, false, ID_TWE_DEBUG_QUIT, "Quit Debugger", wxART_TWEDIT_DEBUG_QUIT, "Quit Debugger", "Quit Debugger", TwToolKind::Tool},
};
// clang-format on
const size_t TW_TOOLBAR_TABLE_COUNT = sizeof(TW_TOOLBAR_TABLE) / sizeof(TW_TOOLBAR_TABLE[0]);

// Commands whose state depends on there being an editor to act on. New, Open and Exit are left out
// and so stay usable without one. An id need not be in any menu: `EnableItem` passes over a
// missing item, and `ID_TWE_COPY_PRIMARY` is in none of the tables here. Adding a row to a menu
// does not add it to this list; ids known only at run time can go into `extraEditorIds` instead.
const int TW_EDITOR_ITEM_IDS[] = {
    wxID_SAVE,
    wxID_SAVEAS,
    ID_TWE_SAVE_ALL,
    ID_TWE_CLOSE_PAGE,
    ID_TWE_CLOSE_ALL_PAGES,
    ID_TWE_PROPERTIES,
    wxID_PRINT,
    wxID_PREVIEW,
    wxID_PRINT_SETUP,
    ID_TWE_PRINT_PAGE_SETUP,
    ID_TWE_PRINT_OPTIONS,
    wxID_CUT,
    wxID_COPY,
    ID_TWE_COPY_PRIMARY,
    wxID_PASTE,
    ID_TWE_PASTE_RECT,
    wxID_SELECTALL,
    wxID_FIND,
    ID_TWE_FIND_NEXT,
    ID_TWE_FIND_PREV,
    ID_TWE_REPLACE,
    ID_TWE_GOTO_LINE,
    wxID_UNDO,
    wxID_REDO,
    ID_TWE_UPPERCASE,
    ID_TWE_INCREASE_INDENT,
    ID_TWE_DECREASE_INDENT,
    ID_TWE_LINES_JOIN,
    ID_TWE_LINES_SPLIT,
    ID_TWE_TABS_TO_SPACES,
    ID_TWE_SPACES_TO_TABS,
    ID_TWE_CONVERT_EOL,
    ID_TWE_REMOVE_TRAILING_WHITESPACE,
    ID_TWE_FOLDS_TOGGLE_CURRENT,
    ID_TWE_FOLDS_COLLAPSE_LEVEL,
    ID_TWE_FOLDS_EXPAND_LEVEL,
    ID_TWE_FOLDS_COLLAPSE_ALL,
    ID_TWE_FOLDS_EXPAND_ALL,
    ID_TWE_BOOKMARK_TOGGLE,
    ID_TWE_BOOKMARK_FIRST,
    ID_TWE_BOOKMARK_PREVIOUS,
    ID_TWE_BOOKMARK_NEXT,
    ID_TWE_BOOKMARK_LAST,
    ID_TWE_BOOKMARK_CLEAR,
    ID_TWE_PREFERENCES,
    ID_TWE_SAVE_PREFERENCES,
    ID_TWE_SPLIT_UNSPLIT,
    ID_TWE_SPLIT_HORIZONTAL,
    ID_TWE_SPLIT_VERTICAL,
};
// The count is taken here because `sizeof` needs the full array type, which a declaration without
// a bound does not give to other units. With four-byte ints it is 196 / 4, which is 49.
const size_t TW_EDITOR_ITEM_IDS_COUNT = sizeof(TW_EDITOR_ITEM_IDS) / sizeof(TW_EDITOR_ITEM_IDS[0]);
// Stops the build when an id is added or lost by accident. A deliberate change to the list must
// change this number too, and also the text of the message. It checks only the length, so an id
// replaced by another or listed twice in place of one still passes.
static_assert(sizeof(TW_EDITOR_ITEM_IDS) / sizeof(TW_EDITOR_ITEM_IDS[0]) == 49,
              "the editor item table holds 49 ids");
