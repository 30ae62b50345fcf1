// Item updating and accelerators: one id enabled, checked or relabelled in a
// pop-up menu, a menu bar and a toolbar at once; accelerator tables read from
// the menus' labels.
#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using Accel = std::tuple<int, int, int>; // flags, key code, command

// Reduces each entry to a plain tuple, so a whole list compares with == and a wrong order fails as
// surely as a wrong key. "Two\tCtrl-2" on command 2 becomes {CTRL, '2', 2}.
std::vector<Accel> Accels(const std::vector<wxAcceleratorEntry>& entries)
{
    std::vector<Accel> accels;
    for (const wxAcceleratorEntry& entry : entries)
        accels.emplace_back(entry.GetFlags(), entry.GetKeyCode(), entry.GetCommand());
    return accels;
}

// Short names that combine with |. A plain 0 in the tables below means a key without modifiers,
// such as F3.
constexpr int CTRL = wxACCEL_CTRL;
constexpr int ALT = wxACCEL_ALT;
constexpr int SHIFT = wxACCEL_SHIFT;

// The editor pop-up menu of the single-editor preset, in menu order.
const std::vector<Accel> POPUP_ACCELS = {
    {CTRL | SHIFT, 'N', wxID_NEW},
    {CTRL, 'O', wxID_OPEN},
    {CTRL, 'S', wxID_SAVE},
    {ALT, 'S', wxID_SAVEAS},
    {CTRL, 'P', wxID_PRINT},
    {CTRL | SHIFT, 'P', wxID_PREVIEW},
    {CTRL, 'X', wxID_CUT},
    {CTRL, 'C', wxID_COPY},
    {CTRL, 'V', wxID_PASTE},
    {ALT | SHIFT, 'V', ID_TWE_PASTE_RECT},
    {CTRL, 'A', wxID_SELECTALL},
    {CTRL, 'L', ID_TWE_LINE_CUT},
    {CTRL | SHIFT, 'T', ID_TWE_LINE_COPY},
    {CTRL | SHIFT, 'L', ID_TWE_LINE_DELETE},
    {CTRL, 'T', ID_TWE_LINE_TRANSPOSE},
    {CTRL, 'D', ID_TWE_LINE_DUPLICATE},
    {CTRL, 'F', wxID_FIND},
    {0, WXK_F3, ID_TWE_FIND_NEXT},
    {SHIFT, WXK_F3, ID_TWE_FIND_PREV},
    {CTRL, 'R', ID_TWE_REPLACE},
    {CTRL, 'G', ID_TWE_GOTO_LINE},
    {CTRL, 'Z', wxID_UNDO},
    {CTRL, 'Y', wxID_REDO},
    {CTRL | SHIFT, 'U', ID_TWE_UPPERCASE},
    {CTRL, 'U', ID_TWE_LOWERCASE},
    {CTRL, 'W', ID_TWE_REMOVE_TRAILING_WHITESPACE},
    {CTRL, 'I', ID_TWE_INSERT_TEXT},
    {0, WXK_F4, ID_TWE_BOOKMARK_TOGGLE},
    {SHIFT, WXK_F5, ID_TWE_BOOKMARK_FIRST},
    {0, WXK_F5, ID_TWE_BOOKMARK_PREVIOUS},
    {0, WXK_F6, ID_TWE_BOOKMARK_NEXT},
    {SHIFT, WXK_F6, ID_TWE_BOOKMARK_LAST},
    {SHIFT, WXK_F4, ID_TWE_BOOKMARK_CLEAR},
};
// Items that show no key and give no accelerator: Ctrl+Shift+L and
// Ctrl+Shift+T, which their labels once showed, are Line Delete's and Line
// Copy's.
const std::vector<int> POPUP_ITEMS_WITHOUT_KEYS = {ID_TWE_SPLIT_HORIZONTAL, ID_TWE_SPLIT_VERTICAL};

// A frame with the notebook preset's menu bar and toolbar, and an editor
// pop-up menu of the same manager.
class MenuItemsTest : public testing::Test
{
protected:
    // The frame is made before the first assertion, because TearDown also runs after a failed
    // SetUp and calls Destroy on it.
    void SetUp() override
    {
        manager.InitForNotebook();
        frame = new wxFrame(nullptr, wxID_ANY, "menus");
        // Made with new because SetMenuBar hands it to the frame, which deletes it. The tests keep
        // only a borrowed pointer.
        bar = new wxMenuBar;
        ASSERT_TRUE(manager.CreateMenuBar(bar, true));
        frame->SetMenuBar(bar);
        toolBar = frame->CreateToolBar();
        ASSERT_TRUE(manager.CreateToolBar(toolBar));
        // The pop-up menu is attached to no window, so the fixture owns it and frees it itself.
        popup.reset(manager.CreateEditorPopupMenu(nullptr));
        ASSERT_TRUE(popup);
    }
    // A frame is removed with Destroy, not delete. It takes the menu bar and the toolbar along, so
    // neither pointer may be used afterwards.
    void TearDown() override { frame->Destroy(); }

    // True only if the item is enabled in both menus. The id must exist in both, since FindItem
    // gives null for an unknown one. A false result does not tell which menu is greyed, so tests
    // for disabled items ask each menu separately.
    bool Enabled(int id) const
    {
        return popup->FindItem(id)->IsEnabled() && bar->FindItem(id)->IsEnabled();
    }

    // Declared before the pop-up menu, so it is destroyed after it.
    TwEditorMenuManager manager;
    wxFrame* frame = nullptr;
    wxMenuBar* bar = nullptr;
    wxToolBar* toolBar = nullptr;
    std::unique_ptr<wxMenu> popup;
};

} // namespace

TEST(Accelerators, PopupMenuGivesItsAcceleratorsInMenuOrder)
{
    TwEditorMenuManager manager;
    manager.InitForSingleEditor();
    std::unique_ptr<wxMenu> popup(manager.CreateEditorPopupMenu(nullptr));
    ASSERT_TRUE(popup);
    const std::vector<wxAcceleratorEntry> entries =
        TwEditorMenuManager::CollectAccelerators(popup.get(), nullptr);
    EXPECT_EQ(Accels(entries), POPUP_ACCELS);
    for (int id : POPUP_ITEMS_WITHOUT_KEYS) {
        // A missing item ends the test here instead of being dereferenced on the next line.
        ASSERT_TRUE(popup->FindItem(id)) << id;
        // GetAccel returns a new object that the caller must delete, hence the temporary
        // unique_ptr. Null means that the label holds no key.
        EXPECT_EQ(std::unique_ptr<wxAcceleratorEntry>(popup->FindItem(id)->GetAccel()), nullptr)
            << id;
    }
    EXPECT_TRUE(manager.CreateAcceleratorTable(popup.get(), nullptr).IsOk());
}

TEST(Accelerators, SameKeyAndCommandFromPopupAndMenuBarIsAddedOnce)
{
    TwEditorMenuManager manager;
    manager.InitForSingleEditor();
    std::unique_ptr<wxMenu> popup(manager.CreateEditorPopupMenu(nullptr));
    // This bar is never given to a frame, so it can live on the stack.
    wxMenuBar bar;
    ASSERT_TRUE(manager.CreateMenuBar(&bar, true));

    // The menu bar adds only its frame items; everything else is known.
    std::vector<Accel> expected = POPUP_ACCELS;
    // The pop-up menu's entries come first, then what the bar adds. The table has 33 entries, so
    // the result has 36; without the check for duplicates, the bar's repeats would be listed
    // again.
    expected.insert(expected.end(), {
                                        {CTRL | SHIFT, 'Q', ID_TWE_CLOSE_PAGE},
                                        {CTRL, 'Q', wxID_EXIT},
                                        {0, WXK_F11, ID_TWE_FULLSCREEN},
                                    });
    EXPECT_EQ(Accels(TwEditorMenuManager::CollectAccelerators(popup.get(), &bar)), expected);

    // Only a menu bar, or neither.
    EXPECT_EQ(TwEditorMenuManager::CollectAccelerators(nullptr, &bar).size(),
              POPUP_ACCELS.size() + 3);
    EXPECT_TRUE(TwEditorMenuManager::CollectAccelerators(nullptr, nullptr).empty());

    // An item without an accelerator adds nothing.
    wxMenu plain;
    plain.Append(1, "One");
    // The text after the tab is the accelerator; the item above has no tab and so no key.
    plain.Append(2, "Two\tCtrl-2");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(Accels(TwEditorMenuManager::CollectAccelerators(&plain, nullptr)),
              (std::vector<Accel>{{CTRL, '2', 2}}));
}

TEST_F(MenuItemsTest, EnableItemReachesMenuBarPopupAndToolbar)
{
    // The result says only that the id was found somewhere, so the state is read back from each of
    // the three places.
    EXPECT_TRUE(TwEditorMenuManager::EnableItem(popup.get(), bar, toolBar, wxID_CUT, false));
    EXPECT_FALSE(popup->FindItem(wxID_CUT)->IsEnabled());
    EXPECT_FALSE(bar->FindItem(wxID_CUT)->IsEnabled());
    EXPECT_FALSE(toolBar->GetToolEnabled(wxID_CUT));

    EXPECT_TRUE(TwEditorMenuManager::EnableItem(popup.get(), bar, toolBar, wxID_CUT, true));
    EXPECT_TRUE(Enabled(wxID_CUT));
    EXPECT_TRUE(toolBar->GetToolEnabled(wxID_CUT));

    // Missing items are passed over; a toolbar always counts as found.
    EXPECT_FALSE(TwEditorMenuManager::EnableItem(popup.get(), bar, nullptr, 9999, false));
    EXPECT_TRUE(TwEditorMenuManager::EnableItem(nullptr, nullptr, toolBar, 9999, false));
    EXPECT_FALSE(TwEditorMenuManager::EnableItem(nullptr, nullptr, nullptr, wxID_CUT, false));
    // A menu-only id leaves the toolbar alone and is still found.
    EXPECT_TRUE(TwEditorMenuManager::EnableItem(nullptr, bar, toolBar, wxID_EXIT, false));
    // The toolbar alone already makes the call above return true, so only the item's own state
    // proves that the bar was reached.
    EXPECT_FALSE(bar->FindItem(wxID_EXIT)->IsEnabled());
}

TEST_F(MenuItemsTest, CheckItemChecksWhatCanBeCheckedAndPassesOverTheRest)
{
    EXPECT_TRUE(
        TwEditorMenuManager::CheckItem(popup.get(), bar, toolBar, ID_TWE_PREF_WRAP_MODE, true));
    EXPECT_TRUE(popup->FindItem(ID_TWE_PREF_WRAP_MODE)->IsChecked());
    EXPECT_TRUE(bar->FindItem(ID_TWE_PREF_WRAP_MODE)->IsChecked());
    // Without a toolbar, true can come only from an item found in the menus.
    EXPECT_TRUE(
        TwEditorMenuManager::CheckItem(popup.get(), bar, nullptr, ID_TWE_PREF_WRAP_MODE, false));
    EXPECT_FALSE(bar->FindItem(ID_TWE_PREF_WRAP_MODE)->IsChecked());

    // Radio items of the split group.
    EXPECT_TRUE(
        TwEditorMenuManager::CheckItem(popup.get(), bar, nullptr, ID_TWE_SPLIT_VERTICAL, true));
    EXPECT_TRUE(bar->FindItem(ID_TWE_SPLIT_VERTICAL)->IsChecked());
    // Checking one radio item clears the others of its group, so nothing has to uncheck this one
    // explicitly.
    EXPECT_FALSE(bar->FindItem(ID_TWE_SPLIT_UNSPLIT)->IsChecked());

    // Plain items and push tools: found, left as they are, no assertion.
    EXPECT_TRUE(TwEditorMenuManager::CheckItem(popup.get(), bar, toolBar, wxID_CUT, true));
    // wxWidgets asserts when a plain item is checked, so CheckItem has to look at the item's kind
    // first.
    EXPECT_FALSE(bar->FindItem(wxID_CUT)->IsCheckable());
    EXPECT_FALSE(toolBar->GetToolState(wxID_CUT));
    EXPECT_FALSE(TwEditorMenuManager::CheckItem(popup.get(), bar, nullptr, 9999, true));
    EXPECT_TRUE(TwEditorMenuManager::CheckItem(nullptr, nullptr, toolBar, 9999, true));

    // A check tool is toggled.
    toolBar->AddCheckTool(4242, "check", wxArtProvider::GetBitmap(wxART_GO_UP, wxART_TOOLBAR));
    // Tools added after the toolbar was built take effect only once Realize is called again.
    toolBar->Realize();
    // Both menus are null, so the state read below can only come from the toolbar.
    EXPECT_TRUE(TwEditorMenuManager::CheckItem(nullptr, nullptr, toolBar, 4242, true));
    EXPECT_TRUE(toolBar->GetToolState(4242));
}

TEST_F(MenuItemsTest, SetItemTextRelabelsMenuBarAndPopup)
{
    EXPECT_TRUE(
        TwEditorMenuManager::SetItemText(popup.get(), bar, ID_TWE_PREF_ZOOM, "Zoom 3\tCtrl-3"));
    // GetItemLabel keeps the tab and the key; GetItemLabelText, used below, drops them and leaves
    // "Zoom 3".
    EXPECT_EQ(popup->FindItem(ID_TWE_PREF_ZOOM)->GetItemLabel(), "Zoom 3\tCtrl-3");
    EXPECT_EQ(bar->FindItem(ID_TWE_PREF_ZOOM)->GetItemLabel(), "Zoom 3\tCtrl-3");
    EXPECT_EQ(bar->FindItem(ID_TWE_PREF_ZOOM)->GetItemLabelText(), "Zoom 3");

    // A label without a tab also takes the key away. The pop-up menu is not passed and must keep
    // its earlier label.
    EXPECT_TRUE(TwEditorMenuManager::SetItemText(nullptr, bar, ID_TWE_PREF_ZOOM, "Zoom"));
    EXPECT_EQ(bar->FindItem(ID_TWE_PREF_ZOOM)->GetItemLabel(), "Zoom");
    EXPECT_EQ(popup->FindItem(ID_TWE_PREF_ZOOM)->GetItemLabel(), "Zoom 3\tCtrl-3");

    // SetItemText takes no toolbar, so an unknown id gives false even with both menus present.
    EXPECT_FALSE(TwEditorMenuManager::SetItemText(popup.get(), bar, 9999, "none"));
    EXPECT_FALSE(TwEditorMenuManager::SetItemText(nullptr, nullptr, ID_TWE_PREF_ZOOM, "none"));
}

TEST_F(MenuItemsTest, EnableEditorItemsGreysEditorCommandsOnly)
{
    manager.EnableEditorItems(false, popup.get(), bar, toolBar);
    // The manager remembers the last state asked for, besides changing the items.
    EXPECT_FALSE(manager.editorItemsEnabled);
    // The casts give the list a single element type, which a braced list in a range-based for
    // needs when its ids come from different enumerations.
    for (int id : {(int)wxID_SAVE, (int)wxID_SAVEAS, (int)wxID_CUT, (int)wxID_FIND,
                   (int)ID_TWE_PREF_WRAP_MODE, (int)ID_TWE_PREF_ZOOM, (int)ID_TWE_PREF_EOL_MODE,
                   (int)ID_TWE_SPLIT_VERTICAL, (int)ID_TWE_BOOKMARK_CLEAR})
        EXPECT_FALSE(bar->FindItem(id)->IsEnabled()) << id;
    for (int id : {(int)wxID_SAVE, (int)wxID_CUT, (int)wxID_FIND, (int)ID_TWE_BOOKMARK_NEXT})
        EXPECT_FALSE(toolBar->GetToolEnabled(id)) << id;
    // These must stay usable with no editor open. ID_TWE_LOWERCASE is among them by default, which
    // the last step of this test relies on.
    for (int id : {(int)wxID_NEW, (int)wxID_OPEN, (int)wxID_EXIT, (int)wxID_ABOUT,
                   (int)ID_TWE_EXPORT, (int)ID_TWE_LINE_CUT, (int)ID_TWE_LOWERCASE,
                   (int)ID_TWE_FULLSCREEN, (int)ID_TWE_WINDOWS, (int)ID_TWE_NEXT_PAGE})
        EXPECT_TRUE(bar->FindItem(id)->IsEnabled()) << id;
    for (int id : {(int)wxID_NEW, (int)wxID_OPEN, (int)ID_TWE_DEBUG_RUN})
        EXPECT_TRUE(toolBar->GetToolEnabled(id)) << id;

    // Ids added here are treated as editor commands from the next call on.
    manager.extraEditorIds.push_back(ID_TWE_LOWERCASE);
    // Everything is enabled again first, so that the greyed item at the end is the work of the
    // last call alone.
    manager.EnableEditorItems(true, popup.get(), bar, toolBar);
    EXPECT_TRUE(manager.editorItemsEnabled);
    EXPECT_TRUE(Enabled(wxID_CUT));
    EXPECT_TRUE(Enabled(ID_TWE_PREF_WRAP_MODE));
    EXPECT_TRUE(toolBar->GetToolEnabled(wxID_SAVE));
    // The same request left ID_TWE_LOWERCASE enabled at the start of the test; now it greys the
    // item, because the id is in extraEditorIds. The null pop-up menu and toolbar are passed over.
    manager.EnableEditorItems(false, nullptr, bar, nullptr);
    EXPECT_FALSE(bar->FindItem(ID_TWE_LOWERCASE)->IsEnabled());
}
