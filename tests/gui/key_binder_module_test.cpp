// The key-binder module in the main frame: the first start, the Keybindings
// dialog, shortcuts pressed on the real keyboard in every editor, and
// profiles read back from a configuration with damage in it.
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "gui/modal_dialog_script.h"
#include "keybinder/key_binder_module.h"
#include "keybinder/tw_menu_walkers.h"
#include "support/test_support.h"
#include "windows/command_ids.h"
#include "windows/menu_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

class KeyBinderModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TwEditorOptions options = TarnwickApp::CreateStartupOptions();
        options.SetOption(TWE_OPTION_FRAME,
                          wxString::Format("%d", TWE_FRAME_NOTEBOOK | TWE_FRAME_MENUBAR));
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
        twtest::PumpEvents();
    }

    KeyBinderModule* Start()
    {
        m_module = new KeyBinderModule;
        twtest::PumpEvents();
        return m_module;
    }

    wxMenuBar* Bar() const { return m_frame->GetMenuBar(); }
    wxString Label(int id) const { return Bar()->FindItem(id)->GetItemLabel(); }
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

    // Presses a key on the keyboard in the editor and waits for the editor's
    // text to change, or for a moment when nothing changes it.
    static void Press(TwEditor* editor, int key, int modifiers)
    {
        editor->SetFocus();
        twtest::PumpEvents();
        const wxString before = editor->GetText();
        wxUIActionSimulator keyboard;
        keyboard.Char(key, modifiers);
        for (int i = 0; i < 100 && editor->GetText() == before; ++i) {
            twtest::PumpEvents(1);
            wxMilliSleep(5);
        }
        twtest::PumpEvents();
    }

    twtest::TempConfig m_config;
    TwEditorFrame* m_frame = nullptr;
    KeyBinderModule* m_module = nullptr;
};

// The command tree's item for a command id.
wxTreeItemId FindCommand(wxTreeCtrl* tree, const wxTreeItemId& under, int id)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk();
         child = tree->GetNextChild(under, cookie)) {
        auto* data = static_cast<TwExTreeItemData*>(tree->GetItemData(child));
        if (data && data->GetCommandId() == id)
            return child;
        const wxTreeItemId found = FindCommand(tree, child, id);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

void Click(TwKeyConfigPanel* panel, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(panel->FindWindow(id));
    panel->GetEventHandler()->ProcessEvent(click);
}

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

TEST_F(KeyBinderModuleTest, CancelLeavesTheShortcutsInForceOnTheMenu)
{
    Start();
    const wxString before = Label(wxID_OPEN);
    ASSERT_TRUE(before.EndsWith("\tCtrl-O"));
    {
        twtest::ModalScript script(
            {EditCommand(wxID_OPEN, "Ctrl-Shift-O", {ID_TW_KCP_REMOVE_ALL, ID_TW_KCP_ADD})});
        OpenDialog();
    }
    EXPECT_EQ(Label(wxID_OPEN), before);
    EXPECT_FALSE(m_config.Config().HasGroup("/KeyBinder"));
    twtest::PumpEvents();
    EXPECT_FALSE(m_module->IsDialogOpen());
}

TEST_F(KeyBinderModuleTest, DamagedProfilesAreSkippedWithAMessage)
{
    // Two stored profiles of this menu bar, the first one damaged, and a
    // selected index that names no profile.
    TwMenuCmd::Register(Bar());
    TwKeyProfileArray stored;
    for (const char* name : {"Broken", "Mine"}) {
        auto* profile = new TwKeyProfile(name, "");
        profile->ImportMenuBar(Bar());
        stored.Add(profile);
    }
    stored.Item(1)->GetCmd(wxID_OPEN)->AddShortcut("Ctrl-Shift-O", false);
    stored.SetSelectedIndex(5);
    ASSERT_TRUE(stored.Save(&m_config.Config(), "/KeyBinder", true));
    m_config.Config().DeleteEntry("/KeyBinder/keyprof0/name");
    stored.DeleteAll();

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
