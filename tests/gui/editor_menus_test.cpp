// The menu manager with its owners: the presets, the option holder's own
// manager, and an editor taking its pop-up menu and accelerators from it.
#include "editor/tw_editor.h"
#include "editor/tw_options.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <array>

namespace {

// Tells the test about its own deletion by raising a counter the test owns, which can still be
// read once the manager is gone. The counter has to outlive the manager.
struct CountingManager : TwEditorMenuManager
{
    explicit CountingManager(int& deleted) : m_deleted(deleted) {}
    ~CountingManager() override { ++m_deleted; }
    int& m_deleted;
};

} // namespace

TEST(MenuManagerPresets, InitAndPresetsSetEveryWord)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets one loop run Init and both presets through the same checks.
        void (TwEditorMenuManager::*init)();
        int menuFlags;
        // Compared in index order. The two presets differ only in the seventh word, 1 against 15,
        // and in menuFlags.
        std::array<int, TWE_MENU__MAX> words;
        int toolbar;
    };
    const Case cases[] = {
        {"after construction", &TwEditorMenuManager::Init, 0, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"single editor",
         &TwEditorMenuManager::InitForSingleEditor,
         0,
         {127, 31, 255, 47, 1, 15, 1, 1},
         6000},
        {"notebook",
         &TwEditorMenuManager::InitForNotebook,
         TWE_MENU_NOTEBOOK,
         {127, 31, 255, 47, 1, 15, 15, 1},
         6000},
    };
    for (const Case& c : cases) {
        TwEditorMenuManager manager;
        // Start from other values so that every field must be written.
        manager.menuFlags = TWE_MENU_READONLY | TWE_MENU_FRAME;
        // 0x55 is 85, a value found in no row, so a word that is left unwritten fails the
        // comparison.
        manager.menuOptions.fill(0x55);
        manager.toolbarOptions = 0x55;
        manager.editorItemsEnabled = false;
        (manager.*c.init)();
        EXPECT_EQ(manager.menuFlags, c.menuFlags) << c.name;
        EXPECT_EQ(manager.menuOptions, c.words) << c.name;
        EXPECT_EQ(manager.toolbarOptions, c.toolbar) << c.name;
        // Only Init touches the enabled state.
        EXPECT_EQ(manager.editorItemsEnabled, c.init == &TwEditorMenuManager::Init) << c.name;
    }
    // No Init call here: this checks the state that construction alone gives.
    const TwEditorMenuManager fresh;
    EXPECT_TRUE(fresh.editorItemsEnabled);
    EXPECT_TRUE(fresh.extraEditorIds.empty());
}

TEST(MenuManagerPresets, HolderWithValuesOwnsASingleEditorManager)
{
    TwEditorOptions options(3, 5, 7, 242, 126, "untitled.txt", "", "");
    TwEditorMenuManager* manager = options.GetMenuManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->menuFlags, 0);
    // The same words as the "single editor" row above, so the two lists have to change together.
    EXPECT_EQ(manager->menuOptions,
              (std::array<int, TWE_MENU__MAX>{127, 31, 255, 47, 1, 15, 1, 1}));
    EXPECT_EQ(manager->toolbarOptions, 6000);

    // Replacing it deletes the one the holder made.
    int deleted = 0;
    // Passing false hands the manager over to the holder. This call drops the holder's own
    // manager, and the next one deletes the counting manager, taking the count from 0 to 1 while
    // the counter still exists.
    options.SetMenuManager(new CountingManager(deleted), false);
    options.SetMenuManager(new TwEditorMenuManager, false);
    EXPECT_EQ(deleted, 1);
}

TEST(MenuManagerPresets, EditorTakesPopupAndAcceleratorsFromTheHolder)
{
    // The frame is the parent of both editors and deletes them with itself, so neither is deleted
    // here.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "editor menus");
    auto* editor = new TwEditor(frame, wxID_ANY);
    TwEditorOptions options(TWE_EDITOR_POPUP_MENU | TWE_EDITOR_ACCEL_TABLE, 0, 0, 0, 0,
                            "untitled.txt", "", "");
    editor->CreateOptions(options);

    wxMenu* popup = options.GetEditorPopupMenu();
    ASSERT_NE(popup, nullptr);
    // FindChildItem looks at direct children only, so these menus must sit at the top level of the
    // pop-up.
    for (int id : {(int)ID_TWE_MENU_FILE, (int)ID_TWE_MENU_EDIT, (int)ID_TWE_MENU_TOOLS,
                   (int)ID_TWE_MENU_VIEW, (int)ID_TWE_MENU_BOOKMARK, (int)ID_TWE_MENU_PREFS,
                   (int)ID_TWE_MENU_WINDOW})
        EXPECT_NE(popup->FindChildItem(id), nullptr) << id;
    // FindItem also searches submenus, so the help menu must be absent at every depth.
    EXPECT_EQ(popup->FindItem(ID_TWE_MENU_HELP), nullptr);
    ASSERT_NE(editor->GetAcceleratorTable(), nullptr);
    EXPECT_TRUE(editor->GetAcceleratorTable()->IsOk());

    // A second editor reuses the stored pop-up menu.
    auto* second = new TwEditor(frame, wxID_ANY);
    second->CreateOptions(options);
    EXPECT_EQ(options.GetEditorPopupMenu(), popup);
    frame->Destroy();
}
