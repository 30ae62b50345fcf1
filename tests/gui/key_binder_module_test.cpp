// The key-binder module in the main frame: the first start, the Keybindings
// dialog, shortcuts pressed on the real keyboard in every editor, and
// profiles read back from a configuration with damage in it.
#include "app/tarnwick_app.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "gui/drawn_menu_key.h"
#include "gui/key_binder_steps.h"
#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_menu_walkers.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using twtest::DrawnKey;
using twtest::DrawnKeyOf;

class KeyBinderModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TwEditorOptions options = wxGetApp().CreateStartupOptions();
        options.SetOption(
            TWE_OPTION_FRAME,
            wxString::Format("%d", TWE_FRAME_NOTEBOOK | TWE_FRAME_MENUBAR | TWE_FRAME_SIDEBAR));
        options.GetMenuManager()->InitForNotebook();
        m_frame = wxGetApp().CreateMainFrame(options);
        m_frame->SetSize(0, 0, 680, 600);
        m_frame->Show();
        twtest::PumpEvents();
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->Destroy();
        twtest::PumpEvents();
        delete m_module;
        m_module = nullptr;
        twtest::PumpEvents();
    }

    // Quits and starts again with the same configuration.
    void Restart()
    {
        TearDown();
        SetUp();
        Start();
    }

    KeyBinderModule* Start()
    {
        m_module = new KeyBinderModule(m_frame, m_frame->GetMenuBar());
        twtest::PumpEvents();
        return m_module;
    }

    wxMenuBar* Bar() const { return m_frame->GetMenuBar(); }
    wxString Label(int id) const { return Bar()->FindItem(id)->GetItemLabel(); }
    wxString Drawn(int id) const { return DrawnKeyOf(Bar()->FindItem(id)).text; }

    // Presses a key while the file tree has the focus, where only the menu's
    // accelerators can run a command; true when the editor's text changed.
    bool PressInFileTree(int key, int modifiers)
    {
        return PressIn(m_frame->GetFileTreeCtrl(), m_frame->GetEditor(), key, modifiers);
    }

    // The keys of Line Duplicate (in the Line Editing submenu) and of Remove
    // trailing whitespace (in Tools), as the menu draws them and as pressing
    // them shows.
    void ExpectKeys(const wxString& duplicate, int duplicateKey, int duplicateModifiers,
                    const wxString& trailing, int trailingKey, int trailingModifiers)
    {
        EXPECT_EQ(Drawn(ID_TWE_LINE_DUPLICATE), duplicate);
        EXPECT_EQ(Drawn(ID_TWE_REMOVE_TRAILING_WHITESPACE), trailing);
        TwEditor* editor = m_frame->GetEditor();
        struct Press
        {
            int key;
            int modifiers;
            bool runs;
        };
        for (const Press& press : {Press{'D', wxMOD_CONTROL, duplicateKey == 'D'},
                                   Press{'K', wxMOD_CONTROL | wxMOD_SHIFT, duplicateKey == 'K'},
                                   Press{duplicateKey, duplicateModifiers, true}}) {
            SCOPED_TRACE(wxString::Format("duplicate key %c", press.key).utf8_string());
            editor->SetText("abc");
            editor->GotoPos(0);
            EXPECT_EQ(PressInFileTree(press.key, press.modifiers), press.runs);
        }
        for (const Press& press : {Press{'W', wxMOD_CONTROL, trailingKey == 'W'},
                                   Press{'Y', wxMOD_CONTROL | wxMOD_SHIFT, trailingKey == 'Y'},
                                   Press{trailingKey, trailingModifiers, true}}) {
            SCOPED_TRACE(wxString::Format("trailing key %c", press.key).utf8_string());
            editor->SetText("x  ");
            EXPECT_EQ(PressInFileTree(press.key, press.modifiers), press.runs);
        }
    }
    // The editor's text with its line ends as "\n", whatever its end-of-line mode.
    static wxString TextOf(const TwEditor* editor)
    {
        wxString text = editor->GetText();
        text.Replace("\r\n", "\n");
        return text;
    }

    void OpenDialog()
    {
        wxCommandEvent choose(wxEVT_MENU, ID_TWE_KEYBINDER);
        choose.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(choose);
    }

    // Presses a key on the keyboard in the editor; returns once the editor
    // has had every event of it.
    static void Press(TwEditor* editor, int key, int modifiers)
    {
        PressIn(editor, editor, key, modifiers);
    }

    // Presses a key with the focus in the window; true when it changed the
    // editor's text.
    static bool PressIn(wxWindow* focus, TwEditor* editor, int key, int modifiers)
    {
        const wxString before = editor->GetText();
        PressAndSettle(focus, key, modifiers);
        return editor->GetText() != before;
    }

    // Presses a key on the keyboard in the window and returns once the
    // window has had every event of it.
    static void PressAndSettle(wxWindow* window, int key, int modifiers)
    {
        wxGetTopLevelParent(window)->Raise();
        window->SetFocus();
        EXPECT_TRUE(twtest::PumpUntil([window] { return wxWindow::FindFocus() == window; }));
        twtest::PumpEvents();
        twtest::PressAndSettle(key, modifiers, window);
    }

    // Profiles as imported from this menu bar, one for each name.
    std::unique_ptr<TwKeyProfileArray> ImportedProfiles(std::initializer_list<const char*> names)
    {
        TwMenuCmd::Register(Bar());
        auto profiles = std::make_unique<TwKeyProfileArray>();
        for (const char* name : names) {
            auto* profile = new TwKeyProfile(name, "");
            profile->ImportMenuBar(Bar());
            profiles->Add(profile);
        }
        return profiles;
    }

    twtest::TempConfig m_config;
    TwEditorFrame* m_frame = nullptr;
    KeyBinderModule* m_module = nullptr;
};

using twtest::Click;
using twtest::FindCommand;

// A dialog step: selects the command, types a key text into the key field,
// and presses the buttons given.
twtest::ModalScript::Step EditCommand(int commandId, const wxString& keyText,
                                      std::vector<int> buttons)
{
    return [=](wxDialog& dialog) {
        auto* keybindings = dynamic_cast<MyDialog*>(&dialog);
        ASSERT_NE(keybindings, nullptr) << "not the Keybindings dialog";
        EXPECT_EQ(dialog.GetTitle(), "Keybindings");
        TwKeyConfigPanel* panel = keybindings->GetPanel();
        wxTreeCtrl* tree = panel->GetTree();
        const wxTreeItemId item = FindCommand(tree, tree->GetRootItem(), commandId);
        ASSERT_TRUE(item.IsOk());
        tree->SelectItem(item);
        ASSERT_NE(panel->GetSelCmd(), nullptr);
        panel->GetKeyField()->SetValue(keyText);
        for (int id : buttons)
            Click(panel, id);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    };
}

// A dialog step: gives each command the one key (taking its others away),
// then presses the button (Apply or Cancel).
struct KeyEdit
{
    int commandId;
    const char* keyText;
};
twtest::ModalScript::Step SetKeys(std::vector<KeyEdit> edits, int button)
{
    return [=](wxDialog& dialog) {
        auto* keybindings = dynamic_cast<MyDialog*>(&dialog);
        ASSERT_NE(keybindings, nullptr) << "not the Keybindings dialog";
        TwKeyConfigPanel* panel = keybindings->GetPanel();
        wxTreeCtrl* tree = panel->GetTree();
        for (const KeyEdit& edit : edits) {
            const wxTreeItemId item = FindCommand(tree, tree->GetRootItem(), edit.commandId);
            ASSERT_TRUE(item.IsOk());
            tree->SelectItem(item);
            Click(panel, ID_TW_KCP_REMOVE_ALL);
            panel->GetKeyField()->SetValue(edit.keyText);
            Click(panel, ID_TW_KCP_ADD);
        }
        Click(panel, button);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    };
}

// Records which window a menu command came from.
struct CommandOrigins
{
    explicit CommandOrigins(wxWindow* window, int id)
    {
        window->Bind(
            wxEVT_MENU,
            [this](wxCommandEvent& event) {
                origins.push_back(event.GetEventObject());
                event.Skip();
            },
            id);
    }
    std::vector<wxObject*> origins;
};

} // namespace

TEST_F(KeyBinderModuleTest, FirstStartBuildsThePrimaryProfileFromTheMenuBar)
{
    KeyBinderModule* module = Start();
    TwKeyProfileArray* profiles = module->GetProfiles();
    ASSERT_EQ(profiles->GetCount(), 1);
    EXPECT_EQ(profiles->GetSelectedIndex(), 0);
    const TwKeyProfile* primary = profiles->GetSelected();
    EXPECT_EQ(primary->GetName(), "Primary");
    EXPECT_EQ(primary->GetDesc(), "Our primary keyprofile");
    TwKeyProfile imported;
    imported.ImportMenuBar(Bar());
    EXPECT_EQ(primary->GetCmdCount(), imported.GetCmdCount());
    ASSERT_NE(primary->GetCmd(wxID_OPEN), nullptr);
    EXPECT_EQ(wxJoin(primary->GetCmd(wxID_OPEN)->GetShortcutTexts(), ','), "Ctrl-O");
    EXPECT_TRUE(primary->IsAttachedTo(m_frame->GetEditor()));

    wxMenu* prefs = Bar()->GetMenu(size_t(Bar()->FindMenu("Preferences")));
    const size_t count = prefs->GetMenuItemCount();
    ASSERT_GE(count, 3u);
    wxMenuItem* item = prefs->FindItemByPosition(count - 3);
    EXPECT_EQ(item->GetId(), ID_TWE_KEYBINDER);
    EXPECT_EQ(item->GetItemLabelText(), "KeyBinder...");
    EXPECT_EQ(item->GetHelp(), "Edit Menu key bindings");
    EXPECT_FALSE(m_config.Config().HasGroup("/KeyBinder"));
}

TEST_F(KeyBinderModuleTest, AShortcutSetInTheDialogRunsInEveryEditor)
{
    Start();
    {
        twtest::ModalScript script({EditCommand(
            ID_TWE_LINE_DUPLICATE, "Ctrl-K", {ID_TW_KCP_REMOVE_ALL, ID_TW_KCP_ADD, wxID_APPLY})});
        OpenDialog();
    }
    EXPECT_TRUE(Label(ID_TWE_LINE_DUPLICATE).EndsWith("\tCtrl-K"));
    const wxString stored = m_config.Config().Read(
        wxString::Format("/KeyBinder/keyprof0/bind%d-type4660", int(ID_TWE_LINE_DUPLICATE)), "");
    EXPECT_TRUE(stored.EndsWith("|Ctrl-K|")) << stored.utf8_string();

    TwEditor* editor = m_frame->GetEditor();
    CommandOrigins first(editor, ID_TWE_LINE_DUPLICATE);
    editor->SetText("abc");
    editor->GotoPos(0);
    Press(editor, 'K', wxMOD_CONTROL);
    EXPECT_EQ(TextOf(editor), "abc\nabc");
    EXPECT_EQ(first.origins, std::vector<wxObject*>{editor}) << "run once, by the binder";
    // A key without a command reaches the editor.
    Press(editor, 'x', wxMOD_NONE);
    EXPECT_EQ(TextOf(editor), "xabc\nabc");

    // A second view of the document.
    TwEditorSplitter* splitter = m_frame->GetEditorSplitter();
    ASSERT_TRUE(splitter->SplitHorizontally(0));
    twtest::PumpEvents(5);
    auto* second = dynamic_cast<TwEditor*>(splitter->GetWindow2());
    ASSERT_NE(second, nullptr);
    CommandOrigins secondOrigins(second, ID_TWE_LINE_DUPLICATE);
    second->GotoPos(0);
    Press(second, 'K', wxMOD_CONTROL);
    EXPECT_EQ(second->GetLineCount(), 3);
    EXPECT_EQ(secondOrigins.origins, std::vector<wxObject*>{second});

    // A new page.
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    ASSERT_TRUE(notebook->NewPage());
    twtest::PumpEvents(5);
    TwEditor* third = notebook->GetEditor();
    ASSERT_NE(third, editor);
    third->SetText("z");
    Press(third, 'K', wxMOD_CONTROL);
    EXPECT_EQ(TextOf(third), "z\nz");

    // Closing views and pages leaves no handler behind on a dead window.
    ASSERT_TRUE(splitter->Unsplit());
    twtest::PumpEvents(3);
    ASSERT_TRUE(notebook->ClosePage(notebook->GetSelection(), false));
    twtest::PumpEvents(3);
    TwKeyProfile* selected = m_module->GetProfiles()->GetSelected();
    for (int i = 0; i < selected->GetAttachedCount(); ++i)
        EXPECT_TRUE(TwKeyBinder::WindowExists(selected->GetAttachedWindow(i)));
    EXPECT_GE(selected->GetAttachedCount(), 1);
}

TEST_F(KeyBinderModuleTest, NewKeysAloneRunTheirCommandsAfterApplyAndAfterARestart)
{
    Start();
    ExpectKeys("Ctrl+D", 'D', wxMOD_CONTROL, "Ctrl+W", 'W', wxMOD_CONTROL);
    {
        twtest::ModalScript script({SetKeys({{ID_TWE_LINE_DUPLICATE, "Ctrl-Shift-K"},
                                             {ID_TWE_REMOVE_TRAILING_WHITESPACE, "Ctrl-Shift-Y"}},
                                            wxID_APPLY)});
        OpenDialog();
    }
    {
        SCOPED_TRACE("after Apply");
        ExpectKeys("Shift+Ctrl+K", 'K', wxMOD_CONTROL | wxMOD_SHIFT, "Shift+Ctrl+Y", 'Y',
                   wxMOD_CONTROL | wxMOD_SHIFT);
    }
    Restart();
    {
        SCOPED_TRACE("after a restart");
        ExpectKeys("Shift+Ctrl+K", 'K', wxMOD_CONTROL | wxMOD_SHIFT, "Shift+Ctrl+Y", 'Y',
                   wxMOD_CONTROL | wxMOD_SHIFT);
    }
}

// Every item of the menu and of its submenus.
void ForEachItem(wxMenu* menu, const std::function<void(wxMenuItem*)>& visit)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (wxMenu* submenu = item->GetSubMenu())
            ForEachItem(submenu, visit);
        else if (!item->IsSeparator())
            visit(item);
    }
}

// New's key taken away: the File menu shows no key beside New (not the
// toolkit's own key for New, which finds the next match here), and Ctrl+N
// finds the next match; no item of a menu or pop-up menu shows a key it has
// not got.
TEST_F(KeyBinderModuleTest, AMenuItemWithoutAKeyShowsNone)
{
    Start();
    EXPECT_EQ(Drawn(wxID_NEW).utf8_string(), "Shift+Ctrl+N");
    {
        twtest::ModalScript script(
            {EditCommand(wxID_NEW, wxString(), {ID_TW_KCP_REMOVE_ALL, wxID_APPLY})});
        OpenDialog();
    }
    EXPECT_EQ(Label(wxID_NEW).utf8_string(), "&New...");
    EXPECT_EQ(Drawn(wxID_NEW).utf8_string(), "");

    TwEditorMenuManager manager;
    manager.InitForNotebook();
    std::vector<std::unique_ptr<wxMenu>> popups;
    popups.emplace_back(manager.CreateNotebookPopupMenu(nullptr));
    popups.emplace_back(manager.CreateSplitterPopupMenu(nullptr));
    popups.emplace_back(manager.CreateEditorPopupMenu(nullptr));
    std::vector<wxMenu*> menus;
    for (size_t i = 0; i < Bar()->GetMenuCount(); ++i)
        menus.push_back(Bar()->GetMenu(i));
    for (const auto& popup : popups)
        menus.push_back(popup.get());
    for (wxMenu* menu : menus)
        ForEachItem(menu, [](wxMenuItem* item) {
            const std::unique_ptr<wxAcceleratorEntry> own(item->GetAccel());
            if (!own) {
                EXPECT_EQ(DrawnKeyOf(item).text.utf8_string(), "")
                    << item->GetItemLabel().utf8_string();
            }
        });

    TwEditor* editor = m_frame->GetEditor();
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    ASSERT_TRUE(editor && notebook);
    const size_t pages = notebook->GetPageCount();
    editor->SetText("one abc two abc");
    editor->SetFindString("abc", false);
    editor->GotoPos(0);
    Press(editor, 'N', wxMOD_CONTROL);
    EXPECT_EQ(editor->GetSelectedText(), "abc") << "Ctrl+N did not find the next match";
    EXPECT_EQ(notebook->GetPageCount(), pages) << "Ctrl+N opened a page";
    EXPECT_EQ(m_frame->GetEditor(), editor);
    // The find text is the program's: the tests after this one start without.
    editor->SetFindString(wxString(), false);
    TWE_FindReplaceData.SetFindString(wxString());
    TWE_FindReplaceData.m_findHistory.Clear();
}

TEST_F(KeyBinderModuleTest, CancelLeavesTheKeysInForceOnTheMenuAndTheKeyboard)
{
    Start();
    {
        twtest::ModalScript script({SetKeys({{ID_TWE_LINE_DUPLICATE, "Ctrl-Shift-K"},
                                             {ID_TWE_REMOVE_TRAILING_WHITESPACE, "Ctrl-Shift-Y"}},
                                            wxID_APPLY)});
        OpenDialog();
    }
    twtest::PumpEvents();
    const wxString open = Label(wxID_OPEN);
    ASSERT_TRUE(open.EndsWith("\tCtrl-O"));
    {
        twtest::ModalScript script({SetKeys({{wxID_OPEN, "Ctrl-Shift-O"},
                                             {ID_TWE_LINE_DUPLICATE, "Ctrl-Shift-J"},
                                             {ID_TWE_REMOVE_TRAILING_WHITESPACE, "Ctrl-W"}},
                                            wxID_CANCEL)});
        OpenDialog();
    }
    EXPECT_EQ(Label(wxID_OPEN), open);
    ExpectKeys("Shift+Ctrl+K", 'K', wxMOD_CONTROL | wxMOD_SHIFT, "Shift+Ctrl+Y", 'Y',
               wxMOD_CONTROL | wxMOD_SHIFT);
    m_frame->GetEditor()->SetText("abc");
    EXPECT_FALSE(PressInFileTree('J', wxMOD_CONTROL | wxMOD_SHIFT));
    twtest::PumpEvents();
    EXPECT_FALSE(m_module->IsDialogOpen());
}

TEST_F(KeyBinderModuleTest, KeysOfAProfileNotSelectedAreNotLive)
{
    // "Mine" keeps the menu's keys; "Other" moves two of them.
    std::unique_ptr<TwKeyProfileArray> stored = ImportedProfiles({"Mine", "Other"});
    TwKeyProfile* other = stored->Item(1);
    other->GetCmd(ID_TWE_LINE_DUPLICATE)->RemoveAllShortcuts(false);
    other->GetCmd(ID_TWE_LINE_DUPLICATE)->AddShortcut("Ctrl-Shift-K", false);
    other->GetCmd(ID_TWE_REMOVE_TRAILING_WHITESPACE)->RemoveAllShortcuts(false);
    other->GetCmd(ID_TWE_REMOVE_TRAILING_WHITESPACE)->AddShortcut("Ctrl-Shift-Y", false);
    stored->SetSelectedIndex(0);
    ASSERT_TRUE(stored->Save(&m_config.Config(), "/KeyBinder", true));
    stored->DeleteAll();

    Start();
    ASSERT_EQ(m_module->GetProfiles()->GetSelected()->GetName(), "Mine");
    ExpectKeys("Ctrl+D", 'D', wxMOD_CONTROL, "Ctrl+W", 'W', wxMOD_CONTROL);

    // Choosing the other profile in the dialog puts its keys, and only its, in force.
    {
        twtest::ModalScript script({[](wxDialog& dialog) {
            TwKeyConfigPanel* panel = dynamic_cast<MyDialog&>(dialog).GetPanel();
            panel->SelectProfile(1);
            Click(panel, wxID_APPLY);
        }});
        OpenDialog();
    }
    ASSERT_EQ(m_module->GetProfiles()->GetSelected()->GetName(), "Other");
    ExpectKeys("Shift+Ctrl+K", 'K', wxMOD_CONTROL | wxMOD_SHIFT, "Shift+Ctrl+Y", 'Y',
               wxMOD_CONTROL | wxMOD_SHIFT);
}

TEST_F(KeyBinderModuleTest, NumpadShortcutsAreKeptByTheNextOpeningOfTheDialog)
{
    Start();
    {
        twtest::ModalScript script(
            {SetKeys({{ID_TWE_LINE_DUPLICATE, "Ctrl-/ (numpad)"},
                      {ID_TWE_REMOVE_TRAILING_WHITESPACE, "Ctrl-+ (numpad)"}},
                     wxID_APPLY)});
        OpenDialog();
    }
    twtest::PumpEvents();
    // The dialog merges the menu bar into the profile as it opens.
    {
        twtest::ModalScript script({[](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); }});
        OpenDialog();
    }
    const TwKeyProfile* profile = m_module->GetProfiles()->GetSelected();
    EXPECT_EQ(wxJoin(profile->GetShortcutTexts(ID_TWE_LINE_DUPLICATE), ','), "Ctrl-/ (numpad)");
    EXPECT_EQ(wxJoin(profile->GetShortcutTexts(ID_TWE_REMOVE_TRAILING_WHITESPACE), ','),
              "Ctrl-+ (numpad)");

    const DrawnKey drawn = DrawnKeyOf(Bar()->FindItem(ID_TWE_LINE_DUPLICATE));
    EXPECT_EQ(drawn.keyval, 0xffafu) << "the keypad's divide key";
    EXPECT_EQ(drawn.modifiers, 4u) << "with Ctrl";
    EXPECT_EQ(DrawnKeyOf(Bar()->FindItem(ID_TWE_REMOVE_TRAILING_WHITESPACE)).keyval, 0xffabu)
        << "the keypad's plus key";
    TwEditor* editor = m_frame->GetEditor();
    editor->SetText("abc");
    EXPECT_FALSE(PressInFileTree('D', wxMOD_CONTROL));
    // (The file tree takes the plus key itself, to open a folder.)
    EXPECT_TRUE(PressInFileTree(WXK_NUMPAD_DIVIDE, wxMOD_CONTROL));
    EXPECT_EQ(TextOf(editor), "abc\nabc");
    editor->GotoPos(0);
    Press(editor, WXK_NUMPAD_DIVIDE, wxMOD_CONTROL);
    EXPECT_EQ(TextOf(editor), "abc\nabc\nabc");
    editor->SetText("x  ");
    Press(editor, WXK_NUMPAD_ADD, wxMOD_CONTROL);
    EXPECT_EQ(TextOf(editor), "x");
}

TEST_F(KeyBinderModuleTest, StoredKeyTextsThatNameNoKeyAreSkippedWithOneMessage)
{
    std::unique_ptr<TwKeyProfileArray> stored = ImportedProfiles({"Mine"});
    stored->SetSelectedIndex(0);
    ASSERT_TRUE(stored->Save(&m_config.Config(), "/KeyBinder", true));
    stored->DeleteAll();
    const wxString longText = "Ctrl-" + wxString('Q', 10000);
    m_config.Config().Write(
        wxString::Format("/KeyBinder/keyprof0/bind%d-type4660", int(ID_TWE_LINE_DUPLICATE)),
        "Edit\\Line Editing\\Line Duplicate|Duplicate current line|F99|Ctrl-Alt-Del|" + longText +
            "|Ctrl-Shift-K|");

    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    Start();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const wxString message = boxes.Shown()[0].message;
    EXPECT_TRUE(message.Contains("\"F99\"")) << message.utf8_string();
    EXPECT_TRUE(message.Contains("\"Ctrl-Alt-Del\"")) << message.utf8_string();
    EXPECT_TRUE(message.Contains("\"Ctrl-QQQ")) << message.utf8_string();
    EXPECT_LT(message.length(), 1000u);

    const TwKeyProfile* profile = m_module->GetProfiles()->GetSelected();
    EXPECT_EQ(wxJoin(profile->GetCmd(ID_TWE_LINE_DUPLICATE)->GetShortcutTexts(), ','),
              "Ctrl-Shift-K");
    EXPECT_EQ(profile->GetCmdBoundTo("Ctrl-Q"), profile->GetCmd(wxID_EXIT));
    EXPECT_EQ(profile->GetCmdBoundTo("F"), nullptr);
    // Typing f types an f.
    TwEditor* editor = m_frame->GetEditor();
    editor->SetText("abc");
    editor->GotoPos(0);
    Press(editor, 'f', wxMOD_NONE);
    EXPECT_EQ(TextOf(editor), "fabc");
}

// A key that two commands hold runs the first of them only: the others lose
// it, in a profile stored by an earlier version (where Split editor
// horizontally had Line Delete's key) and in one made from a menu bar where
// two items show one key, so that no item and no list of shortcuts shows it
// for a command it does not run.
TEST_F(KeyBinderModuleTest, AKeyTwoCommandsHoldStaysWithTheFirstOnly)
{
    std::unique_ptr<TwKeyProfileArray> stored = ImportedProfiles({"Mine"});
    stored->Item(0)->GetCmd(ID_TWE_SPLIT_HORIZONTAL)->AddShortcut("Ctrl-Shift-L", false);
    stored->Item(0)->GetCmd(ID_TWE_SPLIT_HORIZONTAL)->AddShortcut("Ctrl-Alt-H", false);
    stored->Item(0)->GetCmd(ID_TWE_FIND_NEXT)->AddShortcut("F3", false);
    stored->SetSelectedIndex(0);
    ASSERT_TRUE(stored->Save(&m_config.Config(), "/KeyBinder", true));
    stored->DeleteAll();
    Start();

    const TwKeyProfile* profile = m_module->GetProfiles()->GetSelected();
    const struct
    {
        int id;
        const char* keys;  // in the Keybindings list
        const char* drawn; // beside the menu item
    } cases[] = {
        {ID_TWE_LINE_DELETE, "Ctrl-Shift-L", "Shift+Ctrl+L"},
        {ID_TWE_SPLIT_HORIZONTAL, "Ctrl-Alt-H", "Ctrl+Alt+H"},
        {ID_TWE_FIND_NEXT, "F3", "F3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ASSERT_NE(profile->GetCmd(c.id), nullptr);
        EXPECT_EQ(wxJoin(profile->GetCmd(c.id)->GetShortcutTexts(), ',').utf8_string(), c.keys);
        EXPECT_EQ(Drawn(c.id).utf8_string(), c.drawn);
    }
    TwEditor* editor = m_frame->GetEditor();
    editor->SetText("one\ntwo\n");
    editor->GotoPos(0);
    Press(editor, 'L', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(TextOf(editor), "two\n");

    wxMenu* help = Bar()->GetMenu(Bar()->GetMenuCount() - 1);
    help->Append(wxID_HIGHEST + 7, "Other\tCtrl-O");
    TwKeyProfile imported;
    imported.ImportMenuBar(Bar());
    EXPECT_EQ(imported.GetShortcutTexts(wxID_OPEN), wxArrayString(1, "Ctrl-O"));
    EXPECT_TRUE(imported.GetShortcutTexts(wxID_HIGHEST + 7).empty());
}

TEST_F(KeyBinderModuleTest, ATypedProfileNameIsTheProfilesNewNameOnApply)
{
    Start();
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    {
        twtest::ModalScript script({[](wxDialog& dialog) {
            TwKeyConfigPanel* panel = dynamic_cast<MyDialog&>(dialog).GetPanel();
            panel->GetProfileCombo()->SetValue("  ");
            Click(panel, wxID_APPLY);
            EXPECT_TRUE(dialog.IsModal()) << "an empty name is refused";
            panel->GetProfileCombo()->SetValue("Mine");
            Click(panel, wxID_APPLY);
            EXPECT_FALSE(dialog.IsModal());
        }});
        OpenDialog();
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(m_module->GetProfiles()->GetSelected()->GetName(), "Mine");
    EXPECT_EQ(m_config.Config().Read("/KeyBinder/keyprof0/name", ""), "Mine");
}

TEST_F(KeyBinderModuleTest, DamagedProfilesAreSkippedWithAMessage)
{
    // Two stored profiles of this menu bar, the first one damaged, and a
    // selected index that names no profile.
    std::unique_ptr<TwKeyProfileArray> stored = ImportedProfiles({"Broken", "Mine"});
    stored->Item(1)->GetCmd(wxID_OPEN)->AddShortcut("Ctrl-Shift-O", false);
    stored->SetSelectedIndex(5);
    ASSERT_TRUE(stored->Save(&m_config.Config(), "/KeyBinder", true));
    m_config.Config().DeleteEntry("/KeyBinder/keyprof0/name");
    stored->DeleteAll();

    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    Start();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].message.Contains("keyprof0"));
    TwKeyProfileArray* profiles = m_module->GetProfiles();
    ASSERT_EQ(profiles->GetCount(), 1);
    EXPECT_EQ(profiles->GetSelectedIndex(), 0);
    EXPECT_EQ(profiles->GetSelected()->GetName(), "Mine");
    EXPECT_EQ(wxJoin(profiles->GetSelected()->GetCmd(wxID_OPEN)->GetShortcutTexts(), ','),
              "Ctrl-O,Ctrl-Shift-O");
}

TEST_F(KeyBinderModuleTest, TheFrameCanGoBeforeTheModule)
{
    Start();
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    ASSERT_TRUE(notebook->NewPage());
    ASSERT_TRUE(m_frame->GetEditorSplitter()->SplitVertically(0));
    twtest::PumpEvents(5);
    m_frame->Destroy();
    m_frame = nullptr;
    twtest::PumpEvents(5);
    EXPECT_EQ(m_module->GetProfiles()->GetSelected()->GetAttachedCount(), 0);
}

// The editing control has keys of its own for commands the menus list (Ctrl+D
// duplicates, Ctrl+L cuts the line...). Once such a command has another key,
// its old key does nothing in any view, and the new key runs the command.
TEST_F(KeyBinderModuleTest, ARebindTakesTheOldKeyFromTheEditingControlToo)
{
    struct Rebind
    {
        int id;
        int oldKey;
        int oldModifiers;
        const char* newKeyText;
        int newKey;
        int newModifiers;
        // The document: "[" and "]" around the selection, or "|" at the caret.
        const char* text;
    };
    constexpr int CTRL = wxMOD_CONTROL;
    constexpr int CTRL_SHIFT = wxMOD_CONTROL | wxMOD_SHIFT;
    constexpr int ALT_SHIFT = wxMOD_ALT | wxMOD_SHIFT;
    const Rebind rebinds[] = {
        // Edit > Line Editing
        {ID_TWE_LINE_CUT, 'L', CTRL, "Ctrl-Shift-F2", WXK_F2, CTRL_SHIFT, "abc\nd|ef\nghi"},
        {ID_TWE_LINE_COPY, 'T', CTRL_SHIFT, "Ctrl-Shift-F3", WXK_F3, CTRL_SHIFT, "abc\nd|ef"},
        {ID_TWE_LINE_DELETE, 'L', CTRL_SHIFT, "Ctrl-Shift-F4", WXK_F4, CTRL_SHIFT, "abc\nd|ef"},
        {ID_TWE_LINE_TRANSPOSE, 'T', CTRL, "Ctrl-Shift-F5", WXK_F5, CTRL_SHIFT, "abc\nd|ef"},
        {ID_TWE_LINE_DUPLICATE, 'D', CTRL, "Ctrl-Shift-F6", WXK_F6, CTRL_SHIFT, "a[bc]\ndef"},
        // The editing control's other keys that are the menus' keys
        {wxID_CUT, 'X', CTRL, "Ctrl-Shift-F7", WXK_F7, CTRL_SHIFT, "a[bc]\ndef"},
        {wxID_COPY, 'C', CTRL, "Ctrl-Shift-F8", WXK_F8, CTRL_SHIFT, "a[bc]\ndef"},
        {wxID_PASTE, 'V', CTRL, "Ctrl-Shift-F9", WXK_F9, CTRL_SHIFT, "a[bc]\ndef"},
        {wxID_SELECTALL, 'A', CTRL, "Ctrl-Shift-F10", WXK_F10, CTRL_SHIFT, "a|bc\ndef"},
        {wxID_UNDO, 'Z', CTRL, "Ctrl-Shift-F11", WXK_F11, CTRL_SHIFT, "a|bc"},
        {wxID_REDO, 'Y', CTRL, "Ctrl-Shift-F12", WXK_F12, CTRL_SHIFT, "a|bc"},
        {ID_TWE_LOWERCASE, 'U', CTRL, "Alt-Shift-F2", WXK_F2, ALT_SHIFT, "A[BC]\nDEF"},
        {ID_TWE_UPPERCASE, 'U', CTRL_SHIFT, "Alt-Shift-F3", WXK_F3, ALT_SHIFT, "a[bc]\ndef"},
    };

    // The document and the clipboard, with the selection or the caret marked.
    const auto state = [](TwEditor* editor) {
        const int from = editor->GetSelectionStart();
        const int to = editor->GetSelectionEnd();
        wxString text = from == to
                            ? editor->GetTextRange(0, from) + "|" +
                                  editor->GetTextRange(from, editor->GetLength())
                            : editor->GetTextRange(0, from) + "[" + editor->GetTextRange(from, to) +
                                  "]" + editor->GetTextRange(to, editor->GetLength());
        text.Replace("\r\n", "\n");
        wxTextDataObject clip;
        if (wxTheClipboard->Open()) {
            wxTheClipboard->GetData(clip);
            wxTheClipboard->Close();
        }
        return (text + "#" + clip.GetText()).utf8_string();
    };
    const auto withoutCaret = [](std::string text) {
        text.erase(std::remove_if(text.begin(), text.end(),
                                  [](char c) { return c == '|' || c == '[' || c == ']'; }),
                   text.end());
        return text;
    };
    // The document as the row gives it, with an "x" typed at the caret to
    // undo (after which it is undone again, to redo).
    const auto setUp = [](TwEditor* editor, const Rebind& rebind) {
        wxString text = rebind.text;
        const int caret = text.Find('|');
        const int from = text.Find('[');
        const int to = text.Find(']') - 1;
        for (const char* mark : {"|", "[", "]"})
            text.Replace(mark, "");
        editor->SetText(text);
        editor->EmptyUndoBuffer();
        if (caret != wxNOT_FOUND)
            editor->SetSelection(caret, caret);
        else
            editor->SetSelection(from, to);
        if (rebind.id == wxID_UNDO || rebind.id == wxID_REDO)
            editor->AddText("x");
        if (rebind.id == wxID_REDO)
            editor->Undo();
        if (wxTheClipboard->Open()) {
            wxTheClipboard->SetData(new wxTextDataObject("clip"));
            wxTheClipboard->Close();
        }
    };

    Start();
    std::vector<KeyEdit> edits;
    for (const Rebind& rebind : rebinds)
        edits.push_back({rebind.id, rebind.newKeyText});
    {
        twtest::ModalScript script({SetKeys(edits, wxID_APPLY)});
        OpenDialog();
    }
    // A view made before the change, a page made after it and the second
    // view of its split, and the find panel with its list of results.
    TwEditor* first = m_frame->GetEditor();
    ASSERT_TRUE(m_frame->GetEditorNotebook()->NewPage());
    twtest::PumpEvents(5);
    TwEditor* page = m_frame->GetEditorNotebook()->GetEditor();
    ASSERT_NE(page, first);
    TwEditorSplitter* splitter = m_frame->GetEditorSplitter();
    ASSERT_TRUE(splitter->SplitVertically(0));
    twtest::PumpEvents(5);
    TwEditor* second = nullptr;
    for (wxWindow* child : splitter->GetChildren())
        if (auto* view = wxDynamicCast(child, TwEditor); view && view != page)
            second = view;
    ASSERT_NE(second, nullptr);
    wxCommandEvent find(wxEVT_MENU, wxID_FIND);
    page->HandleEvent(find);
    twtest::PumpEvents(5);
    auto* findDialog = wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                                     TwEditorFindReplaceDialog);
    ASSERT_NE(findDialog, nullptr);
    TwEditorFindReplacePanel* panel = findDialog->GetPanel();
    auto* findAll = wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_FINDALL), wxCheckBox);
    ASSERT_NE(findAll, nullptr);
    findAll->SetValue(true);
    panel->UpdateFindFlags();
    findDialog->Layout();
    twtest::PumpEvents(5);
    TwEditor* results = panel->GetResultsEditor();
    ASSERT_TRUE(results->IsShownOnScreen());
    wxWindow* findText = panel->FindWindow(ID_TWE_FINDDLG_FIND_COMBO);
    ASSERT_NE(findText, nullptr);

    for (const Rebind& rebind : rebinds) {
        SCOPED_TRACE(Bar()->FindItem(rebind.id)->GetItemLabelText().utf8_string());
        EXPECT_TRUE(Label(rebind.id).EndsWith(wxString("\t") + rebind.newKeyText));
        for (TwEditor* editor : {first, page, second}) {
            SCOPED_TRACE(editor == first  ? "first view"
                         : editor == page ? "new page"
                                          : "split view");
            // What the command itself does here.
            setUp(editor, rebind);
            const std::string before = state(editor);
            wxCommandEvent command(wxEVT_MENU, rebind.id);
            command.SetEventObject(editor);
            editor->GetEventHandler()->ProcessEvent(command);
            twtest::PumpEvents();
            const std::string done = state(editor);
            ASSERT_NE(done, before) << "the command does something";

            setUp(editor, rebind);
            PressAndSettle(editor, rebind.oldKey, rebind.oldModifiers);
            // The old keys of Line Copy and Line Delete are the split
            // commands' keys too, which may move the second view's caret.
            const bool splits = rebind.id == ID_TWE_LINE_COPY || rebind.id == ID_TWE_LINE_DELETE;
            if (splits && editor == second)
                EXPECT_EQ(withoutCaret(state(editor)), withoutCaret(before))
                    << "the old key still runs it";
            else
                EXPECT_EQ(state(editor), before) << "the old key still runs it";
            EXPECT_EQ(wxWindow::FindFocus(), editor) << "the view lost the keyboard";

            setUp(editor, rebind);
            Press(editor, rebind.newKey, rebind.newModifiers);
            EXPECT_EQ(state(editor), done) << "the new key does not run it";
        }
        // In the find panel the old key does nothing to the document, nor to
        // the read-only list of results, which copies and selects as views do.
        {
            SCOPED_TRACE("find results");
            results->SetReadOnly(false);
            setUp(results, rebind);
            results->SetReadOnly(true);
            const std::string before = state(results);
            PressAndSettle(results, rebind.oldKey, rebind.oldModifiers);
            EXPECT_EQ(state(results), before) << "the old key still runs it";
        }
        {
            SCOPED_TRACE("find text");
            setUp(page, rebind);
            const std::string before = state(page);
            PressAndSettle(findText, rebind.oldKey, rebind.oldModifiers);
            EXPECT_EQ(state(page), before) << "the old key still runs it";
        }
        m_frame->Raise();
    }
    findDialog->Destroy();
    twtest::PumpEvents();

    // Without the binder the control has its own keys again.
    delete m_module;
    m_module = nullptr;
    twtest::PumpEvents();
    for (const Rebind& rebind : rebinds) {
        SCOPED_TRACE(Bar()->FindItem(rebind.id)->GetItemLabelText().utf8_string());
        setUp(first, rebind);
        wxCommandEvent command(wxEVT_MENU, rebind.id);
        command.SetEventObject(first);
        first->GetEventHandler()->ProcessEvent(command);
        twtest::PumpEvents();
        const std::string done = state(first);
        setUp(first, rebind);
        Press(first, rebind.oldKey, rebind.oldModifiers);
        EXPECT_EQ(state(first), done);
    }
}

// "Add new" takes any name that no profile has, the empty name among them,
// and the new profile is the one applied; the next start reads it back
// without a word, keys and all.
TEST_F(KeyBinderModuleTest, AddNewTakesAnEmptyName)
{
    Start();
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    {
        twtest::ModalScript script({[](wxDialog& dialog) {
            TwKeyConfigPanel* panel = dynamic_cast<MyDialog&>(dialog).GetPanel();
            {
                twtest::ModalScript name({twtest::EnterText("")});
                Click(panel, ID_TW_KCP_ADD_PROFILE);
            }
            EXPECT_EQ(panel->GetCurrentProfileIndex(), 1);
            EXPECT_EQ(panel->GetProfileCombo()->GetValue(), "");
            wxTreeCtrl* tree = panel->GetTree();
            const wxTreeItemId item = FindCommand(tree, tree->GetRootItem(), ID_TWE_LINE_DUPLICATE);
            ASSERT_TRUE(item.IsOk());
            tree->SelectItem(item);
            Click(panel, ID_TW_KCP_REMOVE_ALL);
            panel->GetKeyField()->SetValue("Ctrl-Shift-K");
            Click(panel, ID_TW_KCP_ADD);
            Click(panel, wxID_APPLY);
            EXPECT_FALSE(dialog.IsModal()) << "Apply was refused";
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        }});
        OpenDialog();
    }
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown()[0].message.utf8_string();
    TwKeyProfileArray* profiles = m_module->GetProfiles();
    ASSERT_EQ(profiles->GetCount(), 2);
    EXPECT_EQ(profiles->GetSelectedIndex(), 1);
    EXPECT_EQ(profiles->GetSelected()->GetName(), "");
    EXPECT_EQ(profiles->Item(0)->GetName(), "Primary");

    Restart();
    EXPECT_TRUE(boxes.Shown().empty()) << boxes.Shown()[0].message.utf8_string();
    profiles = m_module->GetProfiles();
    ASSERT_EQ(profiles->GetCount(), 2);
    EXPECT_EQ(profiles->GetSelectedIndex(), 1);
    EXPECT_EQ(profiles->GetSelected()->GetName(), "");
    EXPECT_EQ(profiles->Item(0)->GetName(), "Primary");
    EXPECT_EQ(Drawn(ID_TWE_LINE_DUPLICATE), "Shift+Ctrl+K");
    TwEditor* editor = m_frame->GetEditor();
    editor->SetText("abc");
    Press(editor, 'K', wxMOD_CONTROL | wxMOD_SHIFT);
    EXPECT_EQ(TextOf(editor), "abc\nabc");
}

// Every editor window takes the binder's keys wherever it is made: in a
// dialog (as the previews and the abbreviation pane are), in a window of its
// own, or as a copy of another; the console, no editor window by name, keeps
// the control's own keys.
TEST_F(KeyBinderModuleTest, EditorsMadeAnywhereTakeTheKeysButTheConsoleKeepsItsOwn)
{
    Start();
    {
        twtest::ModalScript script({SetKeys({{wxID_SELECTALL, "Ctrl-Shift-F10"}}, wxID_APPLY)});
        OpenDialog();
    }
    auto* dialog = new wxDialog(m_frame, wxID_ANY, "previews", wxDefaultPosition, wxSize(400, 300));
    auto* preview = new TwEditor(dialog, wxID_ANY, wxPoint(0, 0), wxSize(380, 120));
    auto* console = new TwEditorShell(dialog, wxID_ANY, wxPoint(0, 130), wxSize(380, 120));
    auto* window = new wxFrame(nullptr, wxID_ANY, "editors", wxPoint(0, 0), wxSize(400, 300));
    auto* alone = new TwEditor(window, wxID_ANY, wxPoint(0, 0), wxSize(380, 120));
    TwEditor* copy = alone->Clone(window, wxID_ANY, wxPoint(0, 130), wxSize(380, 120));
    dialog->Show();
    window->Show();
    twtest::PumpEvents();

    const struct
    {
        const char* where;
        TwEditor* editor;
        bool served;
    } rows[] = {
        {"a dialog's preview", preview, true},
        {"a window of its own", alone, true},
        {"a copy", copy, true},
        {"the console", console, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        row.editor->SetReadOnly(false);
        row.editor->SetText("abc");
        row.editor->SetSelection(1, 1);
        PressAndSettle(row.editor, 'A', wxMOD_CONTROL);
        EXPECT_EQ(row.editor->GetSelectedText() == "abc", !row.served)
            << "Ctrl+A, the control's own key for Select All";
    }
    window->Destroy();
    dialog->Destroy();
    twtest::PumpEvents();
}
