// Menu content: every menu, the menu bar and the pop-up menus hold exactly the
// items, labels, accelerators and help texts their option words select.
#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/stockitem.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// One line per item: "<id> <label> | <help>" plus the item's kind and state;
// a separator is "-"; a submenu's items follow its line inside "{" and "}".
void Dump(const wxMenu* menu, Lines& lines)
{
    // The menu is walked in display order and each item is written as text, so one comparison of
    // two line lists covers order, ids, wording, kinds and states, and a failing test prints
    // readable lines.
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        // Separators are handled first, because the id and label of such an item say nothing
        // useful. A bare "-" also lets the expected lists write a separator as a plain string.
        if (item->IsSeparator()) {
            lines.push_back("-");
            continue;
        }
        // GetItemLabel keeps the "&" mnemonic marks and the accelerator after the tab, where
        // GetItemLabelText would strip them. The expected labels therefore have to match to the
        // character, including any spaces before "\t".
        std::string line = std::to_string(item->GetId()) + " " + item->GetItemLabel().utf8_string();
        // A submenu line holds only id and label, and its help, kind, state and bitmap are not
        // recorded. The nested items are appended to the same list, so a whole menu tree becomes
        // one flat list.
        if (item->IsSubMenu()) {
            lines.push_back(line + " {");
            Dump(item->GetSubMenu(), lines);
            lines.push_back("}");
            continue;
        }
        // The " | " is written even when the help is empty, so an item without help ends in " | ".
        // L() builds its lines the same way.
        line += " | " + item->GetHelp().utf8_string();
        // The suffixes come in a fixed order: check, radio, disabled, img. An expected line with
        // several of them must keep that order, as in "disabled | img" for the save items.
        if (item->GetKind() == wxITEM_CHECK)
            line += " | check";
        if (item->GetKind() == wxITEM_RADIO)
            line += " | radio";
        if (!item->IsEnabled())
            line += " | disabled";
        // This records only that a bitmap is present, not which one, so a wrong picture on an item
        // would go unnoticed here.
        if (item->GetBitmap().IsOk())
            line += " | img";
        lines.push_back(line);
    }
}

// A null menu gives an empty list, just as a menu without items does. A test that must tell the
// two apart has to check the pointer itself.
Lines Dump(const wxMenu* menu)
{
    Lines lines;
    if (menu)
        Dump(menu, lines);
    return lines;
}

// Builds the line that Dump writes for an ordinary item. For example, L(1, "Mine", "") gives "1
// Mine | ". Suffixes go into extra already joined, such as "disabled | img"; extra is
// dereferenced, so it must not be null.
std::string L(int id, const char* label, const char* help, const char* extra = "")
{
    std::string line = std::to_string(id) + " " + label + " | " + help;
    return *extra ? line + " | " + extra : line;
}

// Builds only the opening line of a submenu. The expected list has to add the nested items and the
// closing "}" itself, since Dump writes both.
std::string Sub(int id, const char* label)
{
    return std::to_string(id) + " " + label + " {";
}

// Appends the parts in the order given and adds nothing between them, so each separator has to be
// an element of one of the parts.
Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The menus the program shows, section by section.
const Lines FILE_NEW_OPEN = {
    L(wxID_NEW, "&New...\tCtrl-Shift-N", "Clear contents and start a new file", "img"),
    L(wxID_OPEN, "&Open...\tCtrl-O", "Open file...", "img"),
};
// The separator is part of the group, so this list can follow another one directly. A menu that
// began with this group would need a list without the leading "-".
const Lines FILE_CLOSE_NOTEBOOK = {
    "-",
    L(ID_TWE_CLOSE_PAGE, "&Close current page\tCtrl-Shift-Q", "Close current page"),
    L(ID_TWE_CLOSE_ALL_PAGES, "Cl&ose all pages...", "Close all pages"),
};
// Same as the notebook group but without the item that closes all pages.
const Lines FILE_CLOSE_SINGLE = {
    "-",
    L(ID_TWE_CLOSE_PAGE, "&Close current page\tCtrl-Shift-Q", "Close current page"),
};
// Save and Save All are expected to be disabled in a freshly built menu, while Save As is enabled.
// The tests dump the menu straight after building it, before anything could update the states.
const Lines FILE_SAVE_NOTEBOOK = {
    "-",
    L(wxID_SAVE, "&Save \tCtrl-S", "Save current file", "disabled | img"),
    L(wxID_SAVEAS, "Save &As...\tAlt-S", "Save as file...", "img"),
    L(ID_TWE_SAVE_ALL, "Save A&ll\tCtrl-Shift-S", "Save all files", "disabled | img"),
};
const Lines FILE_SAVE_SINGLE = {
    "-",
    L(wxID_SAVE, "&Save \tCtrl-S", "Save current file", "disabled | img"),
    L(wxID_SAVEAS, "Save &As...\tAlt-S", "Save as file...", "img"),
};
// These groups are expected in every full File menu here, with or without a frame. That is why the
// close and exit groups, which need the frame, are kept in lists of their own.
const Lines FILE_REST = {
    "-",
    L(ID_TWE_EXPORT, "Expor&t...", "Export to file..."),
    "-",
    L(ID_TWE_PROPERTIES, "Document propert&ies...", "Show document properties dialog"),
    "-",
    L(wxID_PRINT, "&Print...\tCtrl-P", "Print current document", "img"),
    L(wxID_PREVIEW, "Print pre&view...\tCtrl-Shift-P", "Print preview of the current document",
      "img"),
    L(wxID_PRINT_SETUP, "Printer set&up...", "Setup the printer", "img"),
    L(ID_TWE_PRINT_PAGE_SETUP, "Printer pa&ge setup...", "Setup the printout page", "img"),
    L(ID_TWE_PRINT_OPTIONS, "Printer options...", "Set other printout options", "img"),
};
// Kept apart because the exit item is expected only when the menu is built for a frame.
const Lines FILE_EXIT = {
    "-",
    L(wxID_EXIT, "E&xit\tCtrl-Q", "Exit editor", "img"),
};

// A complete submenu with its opening and closing lines, ready to be placed inside the Edit menu
// list.
const Lines LINE_EDITING = {
    Sub(ID_TWE_MENU_LINE, "L&ine Editing"),
    L(ID_TWE_LINE_CUT, "Line Cu&t \tCtrl-L", "Cut current line to clipboard"),
    L(ID_TWE_LINE_COPY, "Line &Copy  \tCtrl-Shift-T", "Copy current line to clipboard"),
    L(ID_TWE_LINE_DELETE, "Line &Delete \tCtrl-Shift-L", "Delete current line"),
    L(ID_TWE_LINE_TRANSPOSE, "Line &Transpose \tCtrl-T", "Transpose current line upwards"),
    L(ID_TWE_LINE_DUPLICATE, "Line D&uplicate \tCtrl-D", "Duplicate current line"),
    "}",
};
// Built from LINE_EDITING when the program starts. Constants in one source file are initialised in
// the order they are defined, so LINE_EDITING must stay above this one or it would be joined while
// still empty.
const Lines EDIT_31 = Join({
    {
        L(wxID_CUT, "Cu&t   \tCtrl-X", "Cut selected text to clipboard", "img"),
        L(wxID_COPY, "&Copy  \tCtrl-C", "Copy selected text to clipboard", "img"),
        L(wxID_PASTE, "&Paste \tCtrl-V", "Paste text from clipboard", "img"),
        L(ID_TWE_PASTE_RECT, "Paste Rect\tAlt-Shift-V",
          "Paste rectangular text from clipboard (select with Shift+Alt)"),
        L(wxID_SELECTALL, "Select A&ll\tCtrl-A", "Selects entire document"),
        "-",
    },
    LINE_EDITING,
    {
        "-",
        L(wxID_FIND, "&Find...\tCtrl-F", "Find text", "img"),
        L(ID_TWE_FIND_NEXT, "Find &Next\tF3", "Find next occurance", "img"),
        L(ID_TWE_FIND_PREV, "Find Prior\tShift-F3", "Search forward/reverse in document"),
        L(ID_TWE_REPLACE, "R&eplace...\tCtrl-R", "Replace text", "img"),
        "-",
        L(ID_TWE_GOTO_LINE, "&Go To... \tCtrl-G", "Goto line number"),
        "-",
        L(wxID_UNDO, "&Undo \tCtrl-Z", "Undo last operation", "img"),
        L(wxID_REDO, "&Redo \tCtrl-Y", "Redo last undo", "img"),
    },
});

// None of these items carries a bitmap or a check mark, and the whole menu is left out when the
// read-only flag is set.
const Lines TOOLS_255 = {
    L(ID_TWE_UPPERCASE, "Selection &uppercase\tCtrl-Shift-U",
      "Convert the selected text to uppercase"),
    L(ID_TWE_LOWERCASE, "Selection &lowercase\tCtrl-U", "Convert the selected text to lowercase"),
    "-",
    L(ID_TWE_INCREASE_INDENT, "&Increase indent",
      "Increase indent of selected text or current line"),
    L(ID_TWE_DECREASE_INDENT, "&Decrease indent",
      "Decrease indent of selected text or current line"),
    "-",
    L(ID_TWE_LINES_JOIN, "&Join selected lines", "Join selected lines together"),
    L(ID_TWE_LINES_SPLIT, "&Split selected lines", "Split selected lines to edge marker"),
    "-",
    L(ID_TWE_TABS_TO_SPACES, "Convert &tabs to spaces",
      "Convert tabs to spaces in selection or current line"),
    L(ID_TWE_SPACES_TO_TABS, "Convert s&paces to tabs",
      "Convert spaces to tabs in selection or current line"),
    "-",
    L(ID_TWE_CONVERT_EOL, "Convert &EOL characters...",
      "Convert all end of line characters in doc"),
    "-",
    L(ID_TWE_REMOVE_TRAILING_WHITESPACE, "Remove trailing &whitespace\tCtrl-W",
      "Remove whitespace at the ends of lines"),
    "-",
    L(ID_TWE_INSERT_TEXT, "I&nsert text...\tCtrl-I",
      "Prepend, Append, or insert text at column..."),
    "-",
    L(ID_TWE_COLUMNIZE, "&Columnize...", "Reformat selected lines in columns..."),
};

// The three submenus are closed before the separator that follows them, so that "-" belongs to the
// outer menu. Two labels start with "E&xpand" and two with "&Collapse"; the ids tell them apart.
const Lines VIEW_47 = {
    L(ID_TWE_PREF_WRAP_MODE, "&Wrap text to window", "Wrap the text to fit inside window", "check"),
    "-",
    L(ID_TWE_PREF_VIEW_EOL, "Show &EOL", "Show end of line symbols", "check"),
    L(ID_TWE_PREF_VIEW_WHITESPACE, "Show whi&tespace", "Show whitespace using symbols", "check"),
    "-",
    Sub(ID_TWE_MENU_GUIDES, "&Guides"),
    L(ID_TWE_PREF_INDENT_GUIDES, "Show indent &guides", "Show indentation column guides", "check"),
    L(ID_TWE_PREF_EDGE_MODE, "Show l&ong line guide", "Show column guide for long lines", "check"),
    L(ID_TWE_PREF_EDGE_COLUMN, "Set long l&ine guide column...", "Set column long line guide..."),
    "}",
    "-",
    Sub(ID_TWE_MENU_MARGINS, "&Margins"),
    L(ID_TWE_PREF_VIEW_LINE_MARGIN, "Show &line number margin", "Show line number margin", "check"),
    L(ID_TWE_PREF_VIEW_MARKER_MARGIN, "Show &marker margin", "Show a margin for markers", "check"),
    L(ID_TWE_PREF_VIEW_FOLD_MARGIN, "Show &folding margin", "Show code folding margin", "check"),
    "}",
    "-",
    Sub(ID_TWE_MENU_FOLDING, "&Folding"),
    L(ID_TWE_FOLDS_TOGGLE_CURRENT, "To&ggle current fold", "Toggle the current fold level"),
    L(ID_TWE_FOLDS_COLLAPSE_LEVEL, "&Collapse folds below level...",
      "Collapse all folds below the level in document"),
    L(ID_TWE_FOLDS_EXPAND_LEVEL, "E&xpand folds above level...",
      "Expand all folds above the level in document"),
    L(ID_TWE_FOLDS_COLLAPSE_ALL, "&Collapse all folds", "Collapse all folds in document"),
    L(ID_TWE_FOLDS_EXPAND_ALL, "E&xpand all folds", "Expand all folds in document"),
    "}",
    "-",
    L(ID_TWE_PREF_ZOOM, "&Scale font size...", "Increase or decrease the size of the text"),
};
// Joined after VIEW_47 for a frame. When fullscreen is the only item selected, the separator is
// not expected, and that case spells out its own line.
const Lines VIEW_FULLSCREEN = {
    "-",
    L(ID_TWE_FULLSCREEN, "Show f&ullscreen\tF11", "Show the editor fullscreen", "check"),
};

// Some accelerators here are written with "+" where other menus use "-". The text is compared as
// it stands, so the two spellings are not interchangeable in this list.
const Lines BOOKMARKS = {
    L(ID_TWE_BOOKMARK_TOGGLE, "&Toggle bookmark\tF4", "Toggle a bookmark on cursor line", "img"),
    "-",
    L(ID_TWE_BOOKMARK_FIRST, "&First bookmark\tShift+F5", "Goto first bookmark", "img"),
    L(ID_TWE_BOOKMARK_PREVIOUS, "&Previous bookmark\tF5", "Goto previous bookmark", "img"),
    L(ID_TWE_BOOKMARK_NEXT, "&Next bookmark\tF6", "Goto next bookmark", "img"),
    L(ID_TWE_BOOKMARK_LAST, "&Last bookmark\tShift+F6", "Goto last bookmark", "img"),
    "-",
    L(ID_TWE_BOOKMARK_CLEAR, "&Clear all bookmarks\tShift+F4", "Clear all bookmarks", "img"),
};

const Lines PREFERENCES = {
    L(ID_TWE_PREFERENCES, "Show &preference dialog...", "Show preference dialog..."),
    "-",
    L(ID_TWE_PREF_USE_TABS, "Use &tabs", "Tab key inserts a tab character", "check"),
    L(ID_TWE_PREF_TAB_INDENTS, "Tab &indents", "Tab key indents", "check"),
    L(ID_TWE_PREF_BACKSPACE_UNINDENTS, "&Backspace unindents", "Backspace key unindents", "check"),
    L(ID_TWE_PREF_AUTO_INDENT, "&Auto indent", "Indent new lines to previous indentation", "check"),
    L(ID_TWE_PREF_TAB_WIDTH, "Set tab &width...",
      "Set the number of spaces to show for tab character"),
    L(ID_TWE_PREF_INDENT_WIDTH, "Set indent wi&dth...",
      "Set the number of spaces to use for indentation"),
    "-",
    L(ID_TWE_PREF_EOL_MODE, "&EOL Mode...", "Set the end of line mode"),
    "-",
    L(ID_TWE_SAVE_PREFERENCES, "Save preferences", "Save current preferences"),
};

// This list serves as the splitter pop-up, as the Window menu of a single editor and as the start
// of the notebook's Window menu, so a change here affects all three expectations.
const Lines SPLIT_ITEMS = {
    L(ID_TWE_SPLIT_UNSPLIT, "&Unsplit editor", "Unsplit the editor", "radio"),
    // No keys: Ctrl+Shift+L and Ctrl+Shift+T run Line Delete and Line Copy.
    L(ID_TWE_SPLIT_HORIZONTAL, "Split editor &horizontally", "Split editor horizontally", "radio"),
    L(ID_TWE_SPLIT_VERTICAL, "Split editor &vertically", "Split editor vertically", "radio"),
};
// Starts with SPLIT_ITEMS, which must therefore be defined before it. The page items and the
// windows dialog follow only in the notebook variant.
const Lines WINDOW_15 = Join({
    SPLIT_ITEMS,
    {
        "-",
        L(ID_TWE_SHOW_SIDEBAR, "&Show sidebar", "Show the sidebar panel", "check"),
        "-",
        L(ID_TWE_PREVIOUS_PAGE, "Pr&evious page\tShift+F8", "Goto previous page"),
        L(ID_TWE_NEXT_PAGE, "Ne&xt page\tF8", "Goto next page"),
        "-",
        L(ID_TWE_WINDOWS, "&Windows...", "Manage opened windows"),
    },
});

const Lines HELP_FRAME = {
    L(wxID_ABOUT, "&About...", "About this program"),
};

// One menu of a bar, with its title and its dumped items. The title is kept separately because the
// bar holds it, and Dump sees only the menu.
struct BarMenu
{
    std::string title;
    Lines items;
};

// Copies the bar into plain values in position order, so that ExpectBar can compare sizes, titles
// and items without going back to the toolkit. GetMenuLabel keeps the "&", which is why the
// expected titles contain it.
std::vector<BarMenu> DumpBar(const wxMenuBar& bar)
{
    std::vector<BarMenu> menus;
    for (size_t i = 0; i < bar.GetMenuCount(); ++i)
        menus.push_back({bar.GetMenuLabel(i).utf8_string(), Dump(bar.GetMenu(i))});
    return menus;
}

void ExpectBar(const wxMenuBar& bar, const std::vector<BarMenu>& expected)
{
    const std::vector<BarMenu> actual = DumpBar(bar);
    // The loop below indexes both vectors with one counter, so the sizes must agree first.
    // ASSERT_EQ leaves only this function on a mismatch, and the calling test carries on with its
    // next statement.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Titles and items are checked without stopping, so one run reports every menu that
        // differs; the title in the message shows which one it was.
        EXPECT_EQ(actual[i].title, expected[i].title);
        EXPECT_EQ(actual[i].items, expected[i].items) << "menu " << expected[i].title;
    }
}

} // namespace

// The init call sets the option words and flags that decide what is built, so it has to come
// before CreateMenuBar. The true argument asks for a frame's bar, which brings in the close and
// exit groups, fullscreen and the Help menu.
TEST(MenuContent, NotebookFrameMenuBarHoldsTheEightMenus)
{
    TwEditorMenuManager manager;
    manager.InitForNotebook();
    wxMenuBar bar;
    EXPECT_TRUE(manager.CreateMenuBar(&bar, true));
    ExpectBar(bar, {
                       {"&File", Join({FILE_NEW_OPEN, FILE_CLOSE_NOTEBOOK, FILE_SAVE_NOTEBOOK,
                                       FILE_REST, FILE_EXIT})},
                       {"&Edit", EDIT_31},
                       {"&Tools", TOOLS_255},
                       {"&View", Join({VIEW_47, VIEW_FULLSCREEN})},
                       {"&Bookmarks", BOOKMARKS},
                       {"&Preferences", PREFERENCES},
                       {"&Window", WINDOW_15},
                       {"&Help", HELP_FRAME},
                   });
    // The frame bit lives only while the bar is built.
    EXPECT_EQ(manager.menuFlags, TWE_MENU_NOTEBOOK);
}

// Compared with the notebook bar, this one lacks the items for closing and saving all pages, and
// its Window menu stops after the three split items. The Edit, Tools, View, Bookmarks, Preferences
// and Help menus are the same.
TEST(MenuContent, SingleEditorFrameMenuBarLeavesOutNotebookItems)
{
    TwEditorMenuManager manager;
    manager.InitForSingleEditor();
    wxMenuBar bar;
    EXPECT_TRUE(manager.CreateMenuBar(&bar, true));
    ExpectBar(bar, {
                       {"&File", Join({FILE_NEW_OPEN, FILE_CLOSE_SINGLE, FILE_SAVE_SINGLE,
                                       FILE_REST, FILE_EXIT})},
                       {"&Edit", EDIT_31},
                       {"&Tools", TOOLS_255},
                       {"&View", Join({VIEW_47, VIEW_FULLSCREEN})},
                       {"&Bookmarks", BOOKMARKS},
                       {"&Preferences", PREFERENCES},
                       {"&Window", SPLIT_ITEMS},
                       {"&Help", HELP_FRAME},
                   });
    // Zero means two things here: single-editor setup leaves the notebook flag unset, and building
    // for a frame leaves no frame flag behind.
    EXPECT_EQ(manager.menuFlags, 0);
}

// Uses the same notebook setup as the first test and changes only the frame argument. The File
// menu loses its close and exit groups, View loses fullscreen, and the bar ends with Window as its
// seventh menu.
TEST(MenuContent, MenuBarNotForAFrameHasNoFrameItemsAndNoHelpMenu)
{
    TwEditorMenuManager manager;
    manager.InitForNotebook();
    wxMenuBar bar;
    EXPECT_TRUE(manager.CreateMenuBar(&bar, false));
    ExpectBar(bar, {
                       {"&File", Join({FILE_NEW_OPEN, FILE_SAVE_NOTEBOOK, FILE_REST})},
                       {"&Edit", EDIT_31},
                       {"&Tools", TOOLS_255},
                       {"&View", VIEW_47},
                       {"&Bookmarks", BOOKMARKS},
                       {"&Preferences", PREFERENCES},
                       {"&Window", WINDOW_15},
                   });
}

TEST(MenuContent, EditorPopupMenuHoldsTheSubmenusWithoutFrameItems)
{
    TwEditorMenuManager manager;
    manager.InitForSingleEditor();
    // Passing null asks the manager to make the menu. The test owns the result and holds it in a
    // unique_ptr, since it is never attached to a window or bar that would delete it.
    std::unique_ptr<wxMenu> popup(manager.CreateEditorPopupMenu(nullptr));
    ASSERT_TRUE(popup);
    // Each joining part closes one submenu, adds a separator in the outer menu and opens the next
    // submenu. The last part only closes, so the pop-up does not end in a separator.
    const Lines expected = Join({
        {Sub(ID_TWE_MENU_FILE, "&File")},
        FILE_NEW_OPEN,
        FILE_SAVE_SINGLE,
        FILE_REST,
        {"}", "-", Sub(ID_TWE_MENU_EDIT, "&Edit")},
        EDIT_31,
        {"}", "-", Sub(ID_TWE_MENU_TOOLS, "&Tools")},
        TOOLS_255,
        {"}", "-", Sub(ID_TWE_MENU_VIEW, "&View")},
        VIEW_47,
        {"}", "-", Sub(ID_TWE_MENU_BOOKMARK, "&Bookmarks")},
        BOOKMARKS,
        {"}", "-", Sub(ID_TWE_MENU_PREFS, "&Preferences")},
        PREFERENCES,
        {"}", "-", Sub(ID_TWE_MENU_WINDOW, "&Window")},
        SPLIT_ITEMS,
        {"}"},
    });
    EXPECT_EQ(Dump(popup.get()), expected);
    // The submenus carry no help text.
    EXPECT_EQ(popup->FindItem(ID_TWE_MENU_FILE)->GetHelp(), "");
}

// Neither init function is called, so the option words are still zero, yet both menus come out
// complete. The option-driven builders return null in that same state.
TEST(MenuContent, SplitterAndNotebookPopupMenusAreFixed)
{
    TwEditorMenuManager manager; // option words 0: these two do not depend on them
    std::unique_ptr<wxMenu> splitter(manager.CreateSplitterPopupMenu(nullptr));
    ASSERT_TRUE(splitter);
    EXPECT_EQ(Dump(splitter.get()), SPLIT_ITEMS);

    std::unique_ptr<wxMenu> notebook(manager.CreateNotebookPopupMenu(nullptr));
    ASSERT_TRUE(notebook);
    // The toolkit gives its stock ids their stock help where ours is empty.
    const std::string newHelp = wxGetStockHelpString(wxID_NEW).utf8_string();
    const std::string openHelp = wxGetStockHelpString(wxID_OPEN).utf8_string();
    // The two page submenus are expected to be empty, which shows as a Sub line directly followed
    // by "}". The stock help is looked up at run time because its wording belongs to the toolkit
    // and may vary with version or language.
    const Lines expected = {
        L(wxID_NEW, "&Add empty page", newHelp.c_str()),
        L(wxID_OPEN, "&Open file(s)...", openHelp.c_str()),
        L(ID_TWE_SAVE_ALL, "&Save all files", ""),
        "-",
        L(ID_TWE_PREVIOUS_PAGE, "Previous page", ""),
        L(ID_TWE_NEXT_PAGE, "Next page", ""),
        Sub(ID_TWE_MENU_GOTO_PAGE, "Goto page"),
        "}",
        "-",
        L(ID_TWE_CLOSE_PAGE, "Close current page", ""),
        L(ID_TWE_CLOSE_ALL_PAGES, "Close all pages...", ""),
        Sub(ID_TWE_MENU_CLOSE_PAGE, "Close page"),
        "}",
        "-",
        L(ID_TWE_WINDOWS, "&Windows...", "Manage opened windows"),
    };
    EXPECT_EQ(Dump(notebook.get()), expected);

    // A passed menu is filled and returned.
    wxMenu own;
    // The menu lives on the stack and the manager returns the same pointer, so the result must not
    // be put in a unique_ptr, which would delete it.
    EXPECT_EQ(manager.CreateSplitterPopupMenu(&own), &own);
    EXPECT_EQ(own.GetMenuItemCount(), 3u);
}

// Each row sets one option word and the flags by hand, runs the one builder for that menu and
// compares the result. This reaches combinations that the two init functions do not produce.
TEST(MenuContent, OptionWordsAndFlagsSelectTheGroups)
{
    struct Case
    {
        const char* name;
        // Index of the menu, used both for menuOptions and for the builders array, so the two must
        // follow the same order.
        int kind;
        int word;
        // Assigned to menuFlags as a whole. A row with 0 therefore builds outside a frame and with
        // editing allowed.
        int flags;
        // An empty list means more than no items: the builder must also return null.
        Lines expected;
    };
    // Separators are expected only between groups that really appear. In the second row, close and
    // export are both selected, but without the frame flag the close group drops out, so export
    // stands first with no separator before it.
    const std::vector<Case> cases = {
        {"file new and open share a section", TWE_MENU_FILE_MENU,
         TWE_MENU_FILE_OPEN | TWE_MENU_FILE_NEW, 0, FILE_NEW_OPEN},
        {"file close group needs a frame",
         TWE_MENU_FILE_MENU,
         TWE_MENU_FILE_CLOSE | TWE_MENU_FILE_EXPORT,
         0,
         {L(ID_TWE_EXPORT, "Expor&t...", "Export to file...")}},
        {"exit comes with the frame alone",
         TWE_MENU_FILE_MENU,
         TWE_MENU_FILE_PROPERTY,
         TWE_MENU_FRAME,
         {L(ID_TWE_PROPERTIES, "Document propert&ies...", "Show document properties dialog"), "-",
          L(wxID_EXIT, "E&xit\tCtrl-Q", "Exit editor", "img")}},
        {"read-only edit menu keeps what changes no text",
         TWE_MENU_EDIT_MENU,
         63,
         TWE_MENU_READONLY,
         {L(wxID_COPY, "&Copy  \tCtrl-C", "Copy selected text to clipboard", "img"),
          L(wxID_SELECTALL, "Select A&ll\tCtrl-A", "Selects entire document"), "-",
          Sub(ID_TWE_MENU_LINE, "L&ine Editing"),
          L(ID_TWE_LINE_COPY, "Line &Copy  \tCtrl-Shift-T", "Copy current line to clipboard"), "}",
          "-", L(wxID_FIND, "&Find...\tCtrl-F", "Find text", "img"),
          L(ID_TWE_FIND_NEXT, "Find &Next\tF3", "Find next occurance", "img"),
          L(ID_TWE_FIND_PREV, "Find Prior\tShift-F3", "Search forward/reverse in document"), "-",
          L(ID_TWE_GOTO_LINE, "&Go To... \tCtrl-G", "Goto line number")}},
        {"readonly item",
         TWE_MENU_EDIT_MENU,
         TWE_MENU_EDIT_READONLY | TWE_MENU_EDIT_GOTOLINE,
         0,
         {L(ID_TWE_GOTO_LINE, "&Go To... \tCtrl-G", "Goto line number"), "-",
          L(ID_TWE_READONLY, "Readonly", "Make document readonly", "check")}},
        {"syntax colouring comes before the font size",
         TWE_MENU_VIEW_MENU,
         TWE_MENU_VIEW_HILIGHT | TWE_MENU_VIEW_ZOOM | TWE_MENU_VIEW_FULLSCREEN,
         0,
         {L(ID_TWE_PREF_HIGHLIGHT_SYNTAX, "S&yntax coloring",
            "Hilight document based on the syntax", "check"),
          "-",
          L(ID_TWE_PREF_ZOOM, "&Scale font size...", "Increase or decrease the size of the text")}},
        {"fullscreen alone in a frame",
         TWE_MENU_VIEW_MENU,
         TWE_MENU_VIEW_FULLSCREEN,
         TWE_MENU_FRAME,
         {L(ID_TWE_FULLSCREEN, "Show f&ullscreen\tF11", "Show the editor fullscreen", "check")}},
        {"window groups after the split items",
         TWE_MENU_WINDOW_MENU,
         TWE_MENU_WINDOW_SIDEBAR | TWE_MENU_WINDOW_WINDOWS,
         0,
         {L(ID_TWE_SHOW_SIDEBAR, "&Show sidebar", "Show the sidebar panel", "check"), "-",
          L(ID_TWE_WINDOWS, "&Windows...", "Manage opened windows")}},
        {"preferences eol and save",
         TWE_MENU_PREFS_MENU,
         TWE_MENU_PREFS_EOL | TWE_MENU_PREFS_SAVE,
         0,
         {L(ID_TWE_PREF_EOL_MODE, "&EOL Mode...", "Set the end of line mode"), "-",
          L(ID_TWE_SAVE_PREFERENCES, "Save preferences", "Save current preferences")}},
        {"tools case and columnize",
         TWE_MENU_TOOLS_MENU,
         TWE_MENU_TOOLS_CASE | TWE_MENU_TOOLS_COLUMNIZE,
         0,
         {L(ID_TWE_UPPERCASE, "Selection &uppercase\tCtrl-Shift-U",
            "Convert the selected text to uppercase"),
          L(ID_TWE_LOWERCASE, "Selection &lowercase\tCtrl-U",
            "Convert the selected text to lowercase"),
          "-", L(ID_TWE_COLUMNIZE, "&Columnize...", "Reformat selected lines in columns...")}},
        {"read-only leaves the tools menu out", TWE_MENU_TOOLS_MENU, 255, TWE_MENU_READONLY, {}},
        {"read-only leaves undo and redo out",
         TWE_MENU_EDIT_MENU,
         TWE_MENU_EDIT_UNDOREDO,
         TWE_MENU_READONLY,
         {}},
        {"help needs the frame", TWE_MENU_HELP_MENU, TWE_MENU_HELP_ABOUT, 0, {}},
        {"bookmarks word without its bit", TWE_MENU_BOOKMARK_MENU, 0x2, 0, {}},
    };
    using Builder = wxMenu* (TwEditorMenuManager::*)(wxMenu*);
    // The position in this array must equal the menu's index constant, because rows pick their
    // builder with c.kind. A swapped pair would run the wrong builder with the option word meant
    // for another menu.
    const Builder builders[TWE_MENU__MAX] = {
        &TwEditorMenuManager::CreateFileMenu,     &TwEditorMenuManager::CreateEditMenu,
        &TwEditorMenuManager::CreateToolsMenu,    &TwEditorMenuManager::CreateViewMenu,
        &TwEditorMenuManager::CreateBookmarkMenu, &TwEditorMenuManager::CreatePreferenceMenu,
        &TwEditorMenuManager::CreateWindowMenu,   &TwEditorMenuManager::CreateHelpMenu,
    };
    for (const Case& c : cases) {
        // A new manager for each row starts with zero option words and flags, so nothing set by an
        // earlier row can select items in a later one.
        TwEditorMenuManager manager;
        manager.menuOptions[c.kind] = c.word;
        manager.menuFlags = c.flags;
        // The builder may return null; the unique_ptr accepts that, and Dump turns it into an
        // empty list. A menu that was built is freed at the end of each pass.
        std::unique_ptr<wxMenu> menu((manager.*builders[c.kind])(nullptr));
        EXPECT_EQ(Dump(menu.get()), c.expected) << c.name;
        // A menu that the builder made and left empty is not returned.
        EXPECT_EQ(menu == nullptr, c.expected.empty()) << c.name;
    }
}

// A manager without an init call has nothing selected, so every builder given null returns null
// and the bar builder returns false. No empty menu may be left in the bar either.
TEST(MenuContent, ZeroWordsMakeNoMenus)
{
    TwEditorMenuManager manager;
    EXPECT_EQ(manager.CreateFileMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreateEditMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreateToolsMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreateViewMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreateBookmarkMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreatePreferenceMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreateWindowMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreateHelpMenu(nullptr), nullptr);
    EXPECT_EQ(manager.CreateEditorPopupMenu(nullptr), nullptr);
    wxMenuBar bar;
    EXPECT_FALSE(manager.CreateMenuBar(&bar, true));
    EXPECT_EQ(bar.GetMenuCount(), 0u);
    // A null bar is tolerated and reported as false. With zero words the result would be false for
    // a real bar too, so this mainly shows that the call returns normally.
    EXPECT_FALSE(manager.CreateMenuBar(nullptr, true));

    // A passed menu comes back even when nothing was added.
    wxMenu own;
    // Returning the caller's menu differs from the null case above: an empty result is dropped
    // only when the builder created the menu itself.
    EXPECT_EQ(manager.CreateBookmarkMenu(&own), &own);
    EXPECT_EQ(manager.CreateEditorPopupMenu(&own), &own);
    EXPECT_EQ(own.GetMenuItemCount(), 0u);
}

TEST(MenuContent, PassedMenuWithItemsGetsNoLeadingSeparator)
{
    TwEditorMenuManager manager;
    manager.InitForNotebook();
    // Added on top of the notebook flags. It leaves the Preferences menu complete but makes the
    // Tools builder add nothing, so one manager can show both behaviours.
    manager.menuFlags |= TWE_MENU_READONLY;
    wxMenu own;
    own.Append(1, "Mine");
    EXPECT_EQ(manager.CreatePreferenceMenu(&own), &own);
    // The first preference item must follow "Mine" directly. Separators come between groups that
    // the builder adds itself, not between them and items that were already in the passed menu.
    Lines expected = {L(1, "Mine", "")};
    expected.insert(expected.end(), PREFERENCES.begin(), PREFERENCES.end());
    EXPECT_EQ(Dump(&own), expected);
    // Read-only: the tools builder hands the passed menu back untouched.
    EXPECT_EQ(manager.CreateToolsMenu(&own), &own);
    // Dumped a second time against the same list, because the returned pointer alone would not
    // show whether tools had been added after the preferences.
    EXPECT_EQ(Dump(&own), expected);
    EXPECT_EQ(manager.CreateToolsMenu(nullptr), nullptr);
}

// This builder is static and takes its option word as an argument, so no manager is needed. Word 0
// gives null, 1 gives the three character items, and 3 adds the regexp submenu after them.
TEST(MenuContent, InsertCharsMenu)
{
    EXPECT_EQ(TwEditorMenuManager::CreateInsertCharsMenu(nullptr, 0), nullptr);

    const Lines chars = {
        L(ID_TWE_INSERT_CHAR_TAB, "Tab character", ""),
        L(ID_TWE_INSERT_CHAR_CR, "Carriage return", ""),
        L(ID_TWE_INSERT_CHAR_LF, "Line feed", ""),
    };
    std::unique_ptr<wxMenu> menu(TwEditorMenuManager::CreateInsertCharsMenu(nullptr, 1));
    EXPECT_EQ(Dump(menu.get()), chars);

    // The new menu is built first, and then reset deletes the previous one. No separator is
    // expected between the character items and the submenu.
    menu.reset(TwEditorMenuManager::CreateInsertCharsMenu(nullptr, 3));
    const Lines expected = Join({
        chars,
        {
            Sub(ID_TWE_MENU_REGEXP, "Regexp"),
            L(ID_TWE_INSERT_REGEXP_ANYCHAR, "Any character", ""),
            L(ID_TWE_INSERT_REGEXP_RANGE, "Character in range", ""),
            L(ID_TWE_INSERT_REGEXP_NOTRANGE, "Character not in range", ""),
            L(ID_TWE_INSERT_REGEXP_BEGINLINE, "Beginning of line", ""),
            L(ID_TWE_INSERT_REGEXP_ENDLINE, "End of line", ""),
            L(ID_TWE_INSERT_REGEXP_TAGGED, "Tagged expression", ""),
            L(ID_TWE_INSERT_REGEXP_0MORE, "0 or more matches", ""),
            L(ID_TWE_INSERT_REGEXP_1MORE, "1 or more matches", ""),
            L(ID_TWE_INSERT_REGEXP_01, "0 or 1 matches", ""),
            "-",
            L(ID_TWE_INSERT_REGEXP_ALPHANUM, "Alphanumeric characters", ""),
            L(ID_TWE_INSERT_REGEXP_ALPHA, "Alphabetical characters", ""),
            L(ID_TWE_INSERT_REGEXP_DIGIT, "Numeric characters", ""),
            L(ID_TWE_INSERT_REGEXP_TAB, "Tab characters", ""),
            "}",
        },
    });
    EXPECT_EQ(Dump(menu.get()), expected);
}

// Each row describes a menu as a list of ids, removes one id and reads the menu back in the same
// form. In the first row, removing 2 from {1, 0, 2, 0} leaves {1, 0, 0}, and cleaning then drops
// both trailing separators, giving {1}.
TEST(MenuContent, RemoveMenuItemTidiesSeparators)
{
    struct Case
    {
        const char* name;
        std::vector<int> items; // 0 is a separator
        int remove;
        // Passed on as the last argument of RemoveMenuItem. When it is false, separators left next
        // to each other or at the end must stay, as {1, 0, 0} in the second row shows.
        bool clean;
        std::vector<int> expected;
    };
    // In the third row, taking out 3 leaves {0, 0, 1, 0, 0, 2}; the two leading separators go and
    // the double one shrinks to one, giving {1, 0, 2}. The last row shows that tidying happens
    // even when id 9 is not found.
    const std::vector<Case> cases = {
        {"trailing separators go", {1, 0, 2, 0}, 2, true, {1}},
        {"without cleaning separators stay", {1, 0, 2, 0}, 2, false, {1, 0, 0}},
        {"runs shrink and leaders go", {0, 0, 1, 0, 0, 2, 3}, 3, true, {1, 0, 2}},
        {"missing id only tidies", {0, 1, 0, 0, 2}, 9, true, {1, 0, 2}},
    };
    TwEditorMenuManager manager;
    for (const Case& c : cases) {
        wxMenu menu;
        // Zero stands for a separator in these lists, so it cannot be used as an item id in a row.
        for (int id : c.items)
            if (id)
                menu.Append(id, "x");
            else
                menu.AppendSeparator();
        manager.RemoveMenuItem(&menu, c.remove, c.clean);
        std::vector<int> actual;
        // Separators are mapped back to 0 here, because the toolkit gives them an id of its own
        // that would not match the row.
        for (const wxMenuItem* item : menu.GetMenuItems())
            actual.push_back(item->IsSeparator() ? 0 : item->GetId());
        EXPECT_EQ(actual, c.expected) << c.name;
    }
    // There is no result to compare; the test only needs this call with a null menu to return.
    manager.RemoveMenuItem(nullptr, 1, true);

    // An item of a submenu is found too.
    wxMenu menu;
    // Once appended, the submenu belongs to the outer menu, which deletes it, so the test must not
    // delete it. The raw pointer stays usable for the final check because the outer menu is still
    // alive.
    auto* sub = new wxMenu;
    sub->Append(5, "five");
    menu.AppendSubMenu(sub, "sub");
    manager.RemoveMenuItem(&menu, 5, false);
    EXPECT_EQ(sub->GetMenuItemCount(), 0u);
}
