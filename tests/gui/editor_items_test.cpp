// The editor's items in real menus and a toolbar from the menu manager: which
// are enabled and ticked for a read-only, a modified and a selected document,
// the labels that show a value, and the option holder's menus updated at once.
#include "editor_window_fixture.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// The fixture gives one menu manager a pop-up menu, a menu bar and a toolbar around the base
// fixture's editor. A test puts items into a known state with SetEnabled, changes the document or
// a preference, calls Update and reads the items back with ExpectEnabled or BarLabel.
class EditorItemsTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        // The base class must run first, because m_frame, which takes the menu bar and the toolbar
        // below, comes from it.
        EditorWindowTest::SetUp();
        m_manager.InitForSingleEditor();
        // The read-only bit has to be in the options before a menu is built from them, as the
        // first test reads the tick of ID_TWE_READONLY from the menu bar.
        m_manager.menuOptions[TWE_MENU_EDIT_MENU] |= TWE_MENU_EDIT_READONLY;
        m_popup = m_manager.CreateEditorPopupMenu(nullptr);
        m_menuBar = new wxMenuBar;
        m_manager.CreateMenuBar(m_menuBar, false);
        // From here the frame owns the bar and deletes it with itself, as it does its child
        // toolbar. TearDown therefore frees only the pop-up.
        m_frame->SetMenuBar(m_menuBar);
        m_toolBar = m_frame->CreateToolBar();
        m_manager.CreateToolBar(m_toolBar);
        // A wxToolBar lays out its tools in Realize, so this comes after the manager has added
        // them.
        m_toolBar->Realize();
        twtest::PumpEvents();
    }
    void TearDown() override
    {
        // The pop-up belongs to no window. A test that hands it to another owner must set m_popup
        // to null first, and deleting null does nothing.
        delete m_popup;
        EditorWindowTest::TearDown();
    }

    void Update() { m_editor->UpdateItems(m_popup, m_menuBar, m_toolBar); }

    // Every copy of the item agrees on the state; a menu must hold it.
    void ExpectEnabled(int id, bool enabled)
    {
        // FindItem gives null for an id that the menu lacks. One of the two menus is enough, but
        // an id found in neither fails instead of passing without a comparison.
        wxMenuItem* barItem = m_menuBar->FindItem(id);
        wxMenuItem* popupItem = m_popup->FindItem(id);
        ASSERT_TRUE(barItem || popupItem) << id;
        if (barItem) {
            EXPECT_EQ(barItem->IsEnabled(), enabled) << id;
        }
        if (popupItem) {
            EXPECT_EQ(popupItem->IsEnabled(), enabled) << "pop-up " << id;
        }
        // The toolbar holds only some of the ids, and wxToolBar asserts when it is asked for the
        // state of a tool it does not have, so the lookup comes first.
        if (m_toolBar->FindById(id)) {
            EXPECT_EQ(m_toolBar->GetToolEnabled(id), enabled) << "tool " << id;
        }
    }
    void SetEnabled(int id, bool enabled)
    {
        TwEditorMenuManager::EnableItem(m_popup, m_menuBar, m_toolBar, id, enabled);
    }
    // The label is returned with its mnemonic, which is why the expected texts contain "&". A
    // missing item yields a text that equals none of them, so the comparison fails and no null
    // pointer is followed.
    wxString BarLabel(int id)
    {
        wxMenuItem* item = m_menuBar->FindItem(id);
        return item ? item->GetItemLabel() : wxString("(missing)");
    }

    TwEditorMenuManager m_manager;
    wxMenu* m_popup = nullptr;
    wxMenuBar* m_menuBar = nullptr;
    wxToolBar* m_toolBar = nullptr;
};

// The paste items are expected to be enabled in the modified case, which needs text to paste.
// Turning the primary selection off makes the data go to the ordinary clipboard where a platform
// has both. The clipboard takes ownership of the data object.
void PutTextOnClipboard()
{
    wxTheClipboard->UsePrimarySelection(false);
    if (wxTheClipboard->Open()) {
        wxTheClipboard->SetData(new wxTextDataObject("clip"));
        wxTheClipboard->Close();
    }
}

} // namespace

TEST_F(EditorItemsTest, ItemsFollowTheDocumentsState)
{
    PutTextOnClipboard();
    using Expect = std::vector<std::pair<int, bool>>;
    // The cases run in order on one editor, and only the read-only flag is reset between them.
    // Text, name and undo history carry over unless a case replaces them. Each list names just the
    // items that its case is about.
    const struct
    {
        const char* name;
        std::function<void(TwEditor&)> arrange;
        Expect enabled;
        bool readOnlyTicked;
    } cases[] = {
        {"read-only with a selection: copying and finding only",
         [](TwEditor& e) {
             // The text goes in before the flag is set, because a read-only document refuses
             // changes, SetText included.
             e.SetText("one two\nthree");
             e.SetSelection(0, 3);
             e.SetReadOnly(true);
         },
         {{wxID_CUT, false},
          {wxID_COPY, true},
          {wxID_PASTE, false},
          {ID_TWE_PASTE_RECT, false},
          {ID_TWE_LINE_CUT, false},
          {ID_TWE_LINE_DELETE, false},
          {ID_TWE_LINE_TRANSPOSE, false},
          {ID_TWE_LINE_DUPLICATE, false},
          {ID_TWE_FIND_NEXT, true},
          {ID_TWE_FIND_PREV, true},
          {ID_TWE_REPLACE, false},
          {ID_TWE_UPPERCASE, false},
          {ID_TWE_LOWERCASE, false},
          {ID_TWE_INCREASE_INDENT, false},
          {ID_TWE_DECREASE_INDENT, false},
          {ID_TWE_LINES_JOIN, false},
          {ID_TWE_LINES_SPLIT, false},
          {ID_TWE_TABS_TO_SPACES, false},
          {ID_TWE_SPACES_TO_TABS, false},
          {ID_TWE_CONVERT_EOL, false},
          {ID_TWE_REMOVE_TRAILING_WHITESPACE, false},
          {ID_TWE_INSERT_TEXT, false},
          {ID_TWE_COLUMNIZE, false}},
         true},
        {"modified, named, selection over two lines",
         [](TwEditor& e) {
             e.SetText("one two\nthree");
             e.SetFileName("/tmp/named.txt", false);
             // The insertion makes the document modified and leaves one step to undo and none to
             // redo. With "x" in front, the line feed is at position 8, so the selection from 2 to
             // 10 reaches into the second line.
             e.AddText("x");
             e.SetSelection(2, 10);
         },
         {{wxID_SAVE, true},
          {wxID_CUT, true},
          {wxID_PASTE, true},
          {ID_TWE_PASTE_RECT, true},
          {wxID_UNDO, true},
          {wxID_REDO, false},
          {ID_TWE_REPLACE, true},
          {ID_TWE_LINE_CUT, true},
          {ID_TWE_UPPERCASE, true},
          {ID_TWE_LINES_JOIN, true},
          {ID_TWE_COLUMNIZE, true},
          {ID_TWE_TABS_TO_SPACES, true}},
         false},
        {"a selection within one line: case and indent, not join or columnize",
         [](TwEditor& e) {
             e.SetText("one two\nthree");
             // Positions 0 to 3 cover "one", well before the line feed at 7, so the selection
             // stays on the first line.
             e.SetSelection(0, 3);
         },
         {{ID_TWE_UPPERCASE, true},
          {ID_TWE_LOWERCASE, true},
          {ID_TWE_INCREASE_INDENT, true},
          {ID_TWE_DECREASE_INDENT, true},
          {ID_TWE_LINES_JOIN, false},
          {ID_TWE_COLUMNIZE, false}},
         false},
        {"modified without a name, nothing selected, after an undo",
         [](TwEditor& e) {
             e.SetText("one");
             // An earlier case named this same editor, so the name has to be cleared explicitly.
             e.SetFileName(wxString(), false);
             // With the history emptied here, the undo below takes back just the "x" and leaves it
             // as the step to redo. Otherwise SetText would be part of the history too.
             e.EmptyUndoBuffer();
             e.AddText("x");
             e.Undo();
         },
         {{wxID_SAVE, false},
          {wxID_CUT, false},
          {wxID_COPY, false},
          {wxID_REDO, true},
          {ID_TWE_UPPERCASE, false}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the document read-only, and the SetText of the next one would then
        // have no effect.
        m_editor->SetReadOnly(false);
        c.arrange(*m_editor);
        // Start every item from the opposite state, so that each must be set.
        for (const auto& [id, enabled] : c.enabled)
            SetEnabled(id, !enabled);
        TwEditorMenuManager::CheckItem(m_popup, m_menuBar, m_toolBar, ID_TWE_READONLY,
                                       !c.readOnlyTicked);
        Update();
        for (const auto& [id, enabled] : c.enabled)
            ExpectEnabled(id, enabled);
        EXPECT_EQ(m_menuBar->IsChecked(ID_TWE_READONLY), c.readOnlyTicked);
    }
}

// Update must not write this item's state at all. Both starting states are tried against both
// read-only states: an item switched off stays off in a writable document, and one switched on
// stays on in a read-only one.
TEST_F(EditorItemsTest, LineCopyIsLeftAsItIs)
{
    m_editor->SetText("text");
    for (bool enabled : {false, true}) {
        SetEnabled(ID_TWE_LINE_COPY, enabled);
        for (bool readOnly : {false, true}) {
            m_editor->SetReadOnly(readOnly);
            Update();
            ExpectEnabled(ID_TWE_LINE_COPY, enabled);
        }
    }
}

TEST_F(EditorItemsTest, FoldItemsNeedTheFoldMargin)
{
    const int folds[] = {ID_TWE_FOLDS_TOGGLE_CURRENT, ID_TWE_FOLDS_COLLAPSE_LEVEL,
                         ID_TWE_FOLDS_EXPAND_LEVEL, ID_TWE_FOLDS_COLLAPSE_ALL,
                         ID_TWE_FOLDS_EXPAND_ALL};
    // Going from shown to hidden and back also proves that the items are enabled again, not merely
    // disabled once.
    for (int shown : {1, 0, 1}) {
        m_prefs.SetPrefInt(TWE_PREF_VIEW_FOLD_MARGIN, shown, true);
        // Margin 2 is the one that folds use. If the preference did not reach the editor, the
        // expectations on the items would mean nothing, so the test stops here.
        ASSERT_EQ(m_editor->GetMarginWidth(2) > 0, shown == 1);
        Update();
        for (int id : folds)
            ExpectEnabled(id, shown == 1);
    }
}

TEST_F(EditorItemsTest, LabelsShowTheCurrentValues)
{
    // The four values differ, so a label that picked up a neighbour's value would not match. Only
    // the last call passes true, when the other three values are already in place.
    m_prefs.SetPrefInt(TWE_PREF_EDGE_COLUMN, 72, false);
    m_prefs.SetPrefInt(TWE_PREF_ZOOM, 2, false);
    m_prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 8, false);
    m_prefs.SetPrefInt(TWE_PREF_INDENT_WIDTH, 3, true);
    Update();
    EXPECT_EQ(BarLabel(ID_TWE_PREF_EDGE_COLUMN), "Long l&ine guide column (72)...");
    EXPECT_EQ(BarLabel(ID_TWE_PREF_ZOOM), "&Scale font size (2)...");
    EXPECT_EQ(BarLabel(ID_TWE_PREF_TAB_WIDTH), "Set tab &width (8)...");
    EXPECT_EQ(BarLabel(ID_TWE_PREF_INDENT_WIDTH), "Set indent wi&dth (3)...");

    const struct
    {
        int mode;
        const char* label;
    } eols[] = {{wxSTC_EOL_CRLF, "&EOL Mode (CRLF)..."},
                {wxSTC_EOL_CR, "&EOL Mode (CR)..."},
                {wxSTC_EOL_LF, "&EOL Mode (LF)..."}};
    for (const auto& eol : eols) {
        // The preference and the editor's own mode are kept equal, so the expected label is the
        // same whichever of them it is taken from.
        m_prefs.SetPrefInt(TWE_PREF_EOL_MODE, eol.mode, true);
        m_editor->SetEOLMode(eol.mode);
        Update();
        EXPECT_EQ(BarLabel(ID_TWE_PREF_EOL_MODE), eol.label);
        if (wxMenuItem* item = m_popup->FindItem(ID_TWE_PREF_EOL_MODE)) {
            EXPECT_EQ(item->GetItemLabel(), eol.label);
        }
    }
}

TEST_F(EditorItemsTest, OnOffPreferencesAreTicked)
{
    // The two preferences always hold opposite values: with `on` at 1 the first item is ticked and
    // the second is not, and with 0 it is the reverse. Code that ticked both alike would fail on
    // either pass.
    for (int on : {1, 0}) {
        m_prefs.SetPrefInt(TWE_PREF_VIEW_EOL, on, true);
        m_prefs.SetPrefInt(TWE_PREF_VIEW_LINE_MARGIN, 1 - on, true);
        Update();
        EXPECT_EQ(m_menuBar->IsChecked(ID_TWE_PREF_VIEW_EOL), on == 1);
        EXPECT_EQ(m_menuBar->IsChecked(ID_TWE_PREF_VIEW_LINE_MARGIN), on == 0);
    }
}

TEST_F(EditorItemsTest, UpdateAllItemsReachesEveryMenuOfTheOptions)
{
    TwEditorOptions& options = m_editor->GetOptions();
    // These two menus are filled by hand with one or two items, so the update has to cope with
    // menus that lack most ids. The plain "Tab width" label must be replaced by the one that shows
    // the value.
    auto* notebookPopup = new wxMenu;
    notebookPopup->Append(wxID_CUT, "Cut");
    notebookPopup->Append(ID_TWE_PREF_TAB_WIDTH, "Tab width");
    auto* splitterPopup = new wxMenu;
    splitterPopup->Append(ID_TWE_UPPERCASE, "Upper");
    options.SetNotebookPopupMenu(notebookPopup, false);
    options.SetSplitterPopupMenu(splitterPopup, false);
    options.SetEditorPopupMenu(m_popup, false);
    // Without this, TearDown would delete the menu a second time.
    m_popup = nullptr; // the options own it now
    options.SetMenuBar(m_menuBar);
    options.SetToolBar(m_toolBar);

    m_editor->SetText("abc");
    // An empty selection leaves nothing to cut or to change to upper case. Appended items start
    // out enabled, so a menu that the update missed would show up as still enabled.
    m_editor->SetEmptySelection(0);
    m_prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 5, true);
    m_editor->UpdateAllItems();
    EXPECT_FALSE(notebookPopup->IsEnabled(wxID_CUT));
    EXPECT_EQ(notebookPopup->GetLabel(ID_TWE_PREF_TAB_WIDTH), "Set tab &width (5)...");
    EXPECT_FALSE(splitterPopup->IsEnabled(ID_TWE_UPPERCASE));
    EXPECT_FALSE(options.GetEditorPopupMenu()->FindItem(wxID_CUT)->IsEnabled());
    EXPECT_FALSE(m_menuBar->IsEnabled(wxID_CUT));
    EXPECT_FALSE(m_toolBar->GetToolEnabled(wxID_CUT));

    // The second pass goes the other way: with "ab" selected, the items that were just disabled
    // must come back.
    m_editor->SetSelection(0, 2);
    m_editor->UpdateAllItems();
    EXPECT_TRUE(notebookPopup->IsEnabled(wxID_CUT));
    EXPECT_TRUE(splitterPopup->IsEnabled(ID_TWE_UPPERCASE));
    EXPECT_TRUE(m_toolBar->GetToolEnabled(wxID_CUT));

    // The frame's bars are not the options' to keep.
    options.SetMenuBar(nullptr);
    options.SetToolBar(nullptr);
}
