// Key macros in the main frame: the "Key Macros" submenu, recording real key
// presses in editors, playing them back, the macros menu and the command keys
// of its macros, stopping a macro, the Edit Macro dialog and the command-key
// field.
#include "addon_frame_fixture.h"
#include "addons/window_tree.h"
#include "editor/tw_editor_shell.h"
#include "gui/key_playback.h"
#include "gui/modal_dialog_script.h"
#include "keybinder/key_binder_module.h"
#include "keymacros/cmd_key_text_ctrl.h"
#include "keymacros/edit_macro_dialog.h"
#include "keymacros/key_macro.h"
#include "keymacros/key_macro_module.h"
#include "keymacros/key_recorder.h"
#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"
#include "ui/command_ids.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>
#include <memory>

// After the test framework and the toolkit.
#include "gui/real_keyboard.h"

namespace {

class KeyMacrosTest : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        m_module = std::make_unique<KeyMacroModule>(m_frame, m_frame->GetMenuBar());
        Pump();
    }
    void TearDown() override
    {
        if (KeyRecorder* recorder = GetKeyRecorder())
            twtest::PumpUntil([recorder] { return !recorder->IsPlaybackRunning(); });
        m_module.reset();
        ClearMacroList();
        AddonFrameFixture::TearDown();
    }

    static KeyRecorder& Recorder() { return *GetKeyRecorder(); }
    static KeyMacro& Manager() { return *GetKeyMacroManager(); }
    wxMenuBar* Bar() const { return m_frame->GetMenuBar(); }

    // The text of the editor with its line ends as "\n".
    static wxString TextOf(const TwEditor* editor)
    {
        wxString text = editor->GetText();
        text.Replace("\r\n", "\n");
        return text;
    }

    // Waits until the editor shows the text.
    static bool WaitForText(const TwEditor* editor, const wxString& text)
    {
        return twtest::PumpUntil([&] { return TextOf(editor) == text; });
    }

    // Types on the keyboard into the focused window and waits until it has
    // had every key.
    static void Type(const std::function<void(wxUIActionSimulator&)>& keys)
    {
        wxUIActionSimulator keyboard;
        keys(keyboard);
        EXPECT_TRUE(twtest::SettleKeyboard());
    }

    wxString Scratch() { return Manager().Find("Scratch")->text; }

    std::unique_ptr<KeyMacroModule> m_module;
};

TEST_F(KeyMacrosTest, TheSubmenuComesFirstInToolsAndFollowsTheRecorder)
{
    EXPECT_EQ(ItemPosition("Tools", ID_KEYMACROS_MENU), 0);
    wxMenuItem* play = Bar()->FindItem(ID_KEYMACROS_PLAY);
    wxMenuItem* record = Bar()->FindItem(ID_KEYMACROS_RECORD);
    wxMenuItem* stop = Bar()->FindItem(ID_KEYMACROS_STOP);
    ASSERT_TRUE(play && record && stop);
    EXPECT_EQ(play->GetItemLabel(), "Play Macro\tAlt-Shift-P");
    EXPECT_FALSE(stop->IsEnabled());
    EXPECT_FALSE(play->IsChecked());
    EXPECT_FALSE(record->IsChecked());

    FocusOn(Editor());
    Command(ID_KEYMACROS_RECORD);
    EXPECT_TRUE(Recorder().IsRecording());
    EXPECT_TRUE(record->IsChecked());
    EXPECT_TRUE(stop->IsEnabled());
    Type([](wxUIActionSimulator& keys) { keys.Char('x'); });
    Command(ID_KEYMACROS_RECORD);
    EXPECT_FALSE(Recorder().IsRecording());
    EXPECT_FALSE(record->IsChecked());
    EXPECT_FALSE(stop->IsEnabled());
    EXPECT_EQ(Scratch(), "x");
}

TEST_F(KeyMacrosTest, TypingAndShortcutsAreRecordedInTheNotation)
{
    TwEditor* editor = Editor();
    editor->SetText("first\nsecond");
    editor->GotoPos(0);
    FocusOn(editor);
    Command(ID_KEYMACROS_RECORD);
    Type([](wxUIActionSimulator& keys) {
        keys.Char('a');
        keys.Char('b', wxMOD_SHIFT);
        keys.Char(WXK_RETURN);
        keys.Char(WXK_END, wxMOD_CONTROL);
        keys.Char(' ');
        keys.Char('{', wxMOD_SHIFT);
        keys.Char(WXK_LEFT, wxMOD_SHIFT);
    });
    Command(ID_KEYMACROS_STOP);
    EXPECT_EQ(Scratch(), "a+B{ENTER}^{END}{SPACE}{{}+{LEFT}");
    EXPECT_EQ(TextOf(editor), "aB\nfirst\nsecond {");
}

TEST_F(KeyMacrosTest, RecordedKeysPlayBackIntoAFreshEditor)
{
    TwEditor* first = Editor();
    first->SetText("one\ntwo");
    first->GotoPos(0);
    FocusOn(first);
    Command(ID_KEYMACROS_RECORD);
    Type([](wxUIActionSimulator& keys) {
        keys.Char(WXK_END);
        keys.Char('!', wxMOD_SHIFT);
        keys.Char(WXK_DOWN);
        keys.Char(WXK_HOME);
        keys.Char('x', wxMOD_SHIFT);
        keys.Char(WXK_END, wxMOD_CONTROL);
        keys.Char(WXK_RETURN);
        keys.Char('z');
    });
    Command(ID_KEYMACROS_STOP);
    const wxString recorded = TextOf(first);
    ASSERT_EQ(recorded, "one!\nXtwo\nz");

    Command(wxID_NEW);
    Pump();
    TwEditor* fresh = Editor();
    ASSERT_NE(fresh, first);
    fresh->SetText("one\ntwo");
    fresh->GotoPos(0);
    FocusOn(fresh);
    Command(ID_KEYMACROS_PLAY);
    EXPECT_TRUE(WaitForText(fresh, recorded));
    twtest::WaitForPlayback(GetKeyRecorder());
    EXPECT_EQ(fresh->GetCurrentPos(), first->GetCurrentPos());
    EXPECT_EQ(TextOf(first), recorded);
}

TEST_F(KeyMacrosTest, EveryCharacterTypedOnAnyKeyPlaysBackAsTheSameCharacter)
{
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    TwEditor* first = Editor();
    first->ClearAll();
    FocusOn(first);
    Command(ID_KEYMACROS_RECORD);

    // Every printable ASCII character, on each key of the layout that types
    // it ("<" alone beside Left Shift and with Shift on the comma key).
    wxString typed;
    for (char32_t ch = 0x20; ch < 0x7F; ++ch) {
        for (const auto& [keycode, shifted] : keyboard.KeysTyping(KeySym(ch))) {
            keyboard.Press(keycode, shifted);
            typed += wxUniChar(ch);
        }
        if (ch % 8 == 0)
            Pump();
    }
    // And a few beyond, on keys of their own as a keyboard that has them.
    for (KeySym keysym : {KeySym(XK_eacute), KeySym(XK_EuroSign), KeySym(XK_Greek_alpha)}) {
        const KeyCode keycode = keyboard.Bind(keysym);
        ASSERT_NE(keycode, 0);
        // The toolkit has read the new keymap once a key after it has come.
        ASSERT_TRUE(twtest::SettleKeyboard());
        keyboard.Press(keycode, false);
    }
    typed += L"\u00e9\u20ac\u03b1";
    ASSERT_TRUE(WaitForText(first, typed))
        << "typed:  " << typed.utf8_string() << "\nshown:  " << TextOf(first).utf8_string();
    Command(ID_KEYMACROS_STOP);
    ASSERT_LE(Recorder().GetEvents().size(), KeyRecorder::MAX_EVENTS - 1);

    Command(wxID_NEW);
    Pump();
    TwEditor* fresh = Editor();
    ASSERT_NE(fresh, first);
    FocusOn(fresh);
    Command(ID_KEYMACROS_PLAY);
    EXPECT_TRUE(WaitForText(fresh, typed))
        << "recorded: " << Scratch().utf8_string() << "\nplayed:   " << TextOf(fresh).utf8_string();
    twtest::WaitForPlayback(GetKeyRecorder());
}

TEST_F(KeyMacrosTest, KeysTheKeyBinderRunsAreRecordedOnceAndPlayBackAsTheSameKeys)
{
    KeyBinderModule binder(m_frame, m_frame->GetMenuBar());
    Pump();
    TwEditor* first = Editor();
    first->ClearAll();
    FocusOn(first);
    Command(ID_KEYMACROS_RECORD);
    // Ctrl+D duplicates the line, Ctrl+Shift+U upper-cases the selection:
    // both the binder's.
    Type([](wxUIActionSimulator& keys) {
        keys.Text("abc");
        keys.Char('d', wxMOD_CONTROL);
        keys.Char(WXK_HOME, wxMOD_SHIFT);
        keys.Char('u', wxMOD_CONTROL | wxMOD_SHIFT);
        keys.Char(WXK_END);
        keys.Char('x');
    });
    Command(ID_KEYMACROS_STOP);
    EXPECT_EQ(Scratch(), "abc^d+{HOME}^+u{END}x");
    const wxString recorded = TextOf(first);
    ASSERT_EQ(recorded, "ABCx\nabc");

    Command(wxID_NEW);
    Pump();
    TwEditor* fresh = Editor();
    ASSERT_NE(fresh, first);
    FocusOn(fresh);
    Command(ID_KEYMACROS_PLAY);
    EXPECT_TRUE(WaitForText(fresh, recorded)) << TextOf(fresh).utf8_string();
    twtest::WaitForPlayback(GetKeyRecorder());
}

TEST_F(KeyMacrosTest, EditorsAreServedOnceAndOnlyEditors)
{
    TwEditor* first = Editor();
    EXPECT_TRUE(m_module->IsAttached(first));
    // Attached again (a second create event) it still records each key once.
    EXPECT_TRUE(m_module->Attach(first));
    EXPECT_EQ(m_module->AttachedWindows().size(), 1u);

    TwEditorShell* console = wxGetApp().CreateConsole();
    ASSERT_TRUE(console);
    EXPECT_FALSE(m_module->IsAttached(console));

    Command(wxID_NEW);
    Pump();
    TwEditor* second = Editor();
    EXPECT_TRUE(m_module->IsAttached(second));

    FocusOn(second);
    Command(ID_KEYMACROS_RECORD);
    Type([](wxUIActionSimulator& keys) { keys.Char('p'); });
    FocusOn(first);
    Type([](wxUIActionSimulator& keys) { keys.Char('q'); });
    Command(ID_KEYMACROS_STOP);
    EXPECT_EQ(Scratch(), "pq");

    Command(ID_TWE_SPLIT_VERTICAL);
    Pump();
    EXPECT_EQ(m_module->AttachedWindows().size(), 3u);
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxNO); // the typed page is not saved
    Command(ID_TWE_CLOSE_PAGE);
    Pump();
    EXPECT_EQ(m_module->AttachedWindows().size(), 1u);
    for (wxWindow* window : m_module->AttachedWindows())
        EXPECT_TRUE(WindowExists(window));

    // The frame goes with the module alive; it lets go of it in time.
    m_frame->Destroy();
    Pump();
    EXPECT_TRUE(m_module->AttachedWindows().empty());
}

TEST_F(KeyMacrosTest, TheMacrosMenuFollowsTheConfigurationAndPlaysItsMacros)
{
    wxFileConfig& config = m_config.Config();
    config.Write("/TwEditor/KeyMacros/Greet", "hi{ENTER}");
    config.Write("/TwEditor/MenuedMacros/Greet", "Ctrl-Alt-G");
    config.Write("/TwEditor/MenuedMacros/Other", "");
    config.Write("/TwEditor/MenuedMacros/Third", "Alt-3");
    Manager().BuildMacrosMenu();
    wxMenu* macros = Manager().FindMacrosMenu();
    ASSERT_TRUE(macros);
    const size_t fixed = 7;
    ASSERT_EQ(macros->GetMenuItemCount(), fixed + 3);
    EXPECT_TRUE(macros->FindItemByPosition(fixed - 1)->IsSeparator());
    wxMenuItem* greet = macros->FindItemByPosition(fixed);
    EXPECT_EQ(greet->GetItemLabel(), "Greet\tCtrl-Alt-G");
    // An empty key leaves the bare name (GTK drops the tab before nothing).
    EXPECT_EQ(macros->FindItemByPosition(fixed + 1)->GetItemLabelText(), "Other");
    const int oldId = greet->GetId();

    config.DeleteEntry("/TwEditor/MenuedMacros/Other");
    Manager().BuildMacrosMenu();
    ASSERT_EQ(macros->GetMenuItemCount(), fixed + 2);
    EXPECT_EQ(Bar()->FindItem(oldId), nullptr);
    greet = macros->FindItemByPosition(fixed);

    TwEditor* editor = Editor();
    editor->SetText("");
    FocusOn(editor);
    // Chosen while recording: it plays, and the recording goes on.
    Command(ID_KEYMACROS_RECORD);
    Command(greet->GetId());
    EXPECT_TRUE(WaitForText(editor, "hi\n"));
    twtest::WaitForPlayback(GetKeyRecorder());
    EXPECT_TRUE(Recorder().IsRecording());
    Command(ID_KEYMACROS_STOP);
    EXPECT_EQ(Scratch(), "hi{ENTER}");
}

TEST_F(KeyMacrosTest, AnAmpersandInANameIsShownAndTheItemPlaysItsMacro)
{
    m_config.Config().Write("/TwEditor/KeyMacros/Tom & Jerry", "tj");
    m_config.Config().Write("/TwEditor/MenuedMacros/Tom & Jerry", "");
    Manager().BuildMacrosMenu();
    wxMenu* macros = Manager().FindMacrosMenu();
    ASSERT_TRUE(macros);
    wxMenuItem* item = macros->FindItemByPosition(macros->GetMenuItemCount() - 1);
    EXPECT_EQ(item->GetItemLabelText(), "Tom & Jerry");
    // What GTK draws: the label, in which "_" would mark a mnemonic.
    EXPECT_STREQ(gtk_menu_item_get_label(GTK_MENU_ITEM(item->GetMenuItem())), "Tom & Jerry");

    TwEditor* editor = Editor();
    editor->ClearAll();
    FocusOn(editor);
    Command(item->GetId());
    EXPECT_TRUE(WaitForText(editor, "tj")) << TextOf(editor).utf8_string();
}

TEST_F(KeyMacrosTest, AMacrosCommandKeyPlaysItAfterEveryBuildOfTheMenuAndTypesNothingElse)
{
    m_config.Config().Write("/TwEditor/KeyMacros/Tidy", "hi");
    m_config.Config().Write("/TwEditor/MenuedMacros/Tidy", "Ctrl-Alt-T");
    m_config.Config().Write("/TwEditor/KeyMacros/Other", "no");
    m_config.Config().Write("/TwEditor/MenuedMacros/Other", "");
    Manager().BuildMacrosMenu();
    // Pressed in a cleared editor; what the editor then holds.
    auto press = [this](int letter) {
        TwEditor* editor = Editor();
        editor->ClearAll();
        FocusOn(editor);
        Type([letter](wxUIActionSimulator& keys) { keys.Char(letter, wxMOD_CONTROL | wxMOD_ALT); });
        twtest::WaitForPlayback(GetKeyRecorder());
        return TextOf(editor);
    };
    // Without the key binder the editor would type Ctrl+Alt+T as a character.
    EXPECT_EQ(press('t'), "hi");

    auto binder = std::make_unique<KeyBinderModule>(m_frame, m_frame->GetMenuBar());
    Pump();
    EXPECT_EQ(press('t'), "hi");
    // Closing the dialog builds the menu again, with new ids.
    {
        twtest::ModalScript script({twtest::Cancel()});
        Command(ID_KEYMACROS_EDIT);
    }
    EXPECT_EQ(press('t'), "hi");
    // A key set in the dialog plays its macro at once.
    {
        twtest::ModalScript script({[](wxDialog& dialog) {
            auto& edit = static_cast<EditMacDlg&>(dialog);
            edit.SelectItem(edit.FindLabel("Other"));
            edit.commandKeyText->SetValue("Ctrl-Alt-O");
            edit.commandKeyText->MarkDirty();
            dialog.EndModal(wxID_OK);
        }});
        Command(ID_KEYMACROS_EDIT);
    }
    EXPECT_EQ(press('o'), "no");
    EXPECT_EQ(press('t'), "hi");

    // After a restart, with the binder's keys as they were saved.
    binder->SaveProfiles(m_frame);
    binder.reset();
    m_module.reset();
    m_frame->Destroy();
    Pump();
    AddonFrameFixture::SetUp();
    m_module = std::make_unique<KeyMacroModule>(m_frame, m_frame->GetMenuBar());
    binder = std::make_unique<KeyBinderModule>(m_frame, m_frame->GetMenuBar());
    Pump();
    EXPECT_EQ(press('t'), "hi");
    EXPECT_EQ(press('o'), "no");
    binder.reset();
}

TEST_F(KeyMacrosTest, APlayingMacroStopsFromTheMenuAndWithEscape)
{
    using namespace platform;
    TwEditor* editor = Editor();
    editor->ClearAll();
    FocusOn(editor);
    const auto shiftDown = [] { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; };

    // The Stop item, enabled while keys play.
    wxMenuItem* stop = Bar()->FindItem(ID_KEYMACROS_STOP_PLAYING);
    ASSERT_TRUE(stop);
    m_module->UpdateMenuItems();
    EXPECT_FALSE(stop->IsEnabled());
    ASSERT_TRUE(Recorder().PlayKeyMacro("a{SHIFTDOWN}{WAIT 60000}b", editor));
    ASSERT_TRUE(Recorder().PlayKeyMacro("queued", editor));
    ASSERT_TRUE(twtest::PumpUntil(shiftDown));
    m_module->UpdateMenuItems();
    EXPECT_TRUE(stop->IsEnabled());
    Command(ID_KEYMACROS_STOP_PLAYING);
    EXPECT_TRUE(twtest::PumpUntil([] { return !GetKeyRecorder()->IsPlaybackRunning(); }));
    EXPECT_FALSE(shiftDown());
    ASSERT_TRUE(twtest::SettleKeyboard()); // every key the player sent has come
    EXPECT_EQ(TextOf(editor), "a");
    m_module->UpdateMenuItems();
    EXPECT_FALSE(stop->IsEnabled());

    // Escape pressed by the user.
    ASSERT_TRUE(Recorder().PlayKeyMacro("c{WAIT 60000}d", editor));
    ASSERT_TRUE(WaitForText(editor, "ac"));
    KeybdEvent(VK_ESCAPE, 0, 0);
    EXPECT_TRUE(twtest::PumpUntil([] { return !GetKeyRecorder()->IsPlaybackRunning(); }));
    KeybdEvent(VK_ESCAPE, 0, KEYEVENTF_KEYUP);
    ASSERT_TRUE(twtest::SettleKeyboard());
    EXPECT_EQ(TextOf(editor), "ac");

    // Later macros play again.
    ASSERT_TRUE(Recorder().PlayKeyMacro("e", editor));
    EXPECT_TRUE(WaitForText(editor, "ace"));
}

TEST_F(KeyMacrosTest, APlayingMacroStopsBeforeTheClosingQuestion)
{
    using namespace platform;
    TwEditor* editor = Editor();
    editor->ClearAll();
    FocusOn(editor);
    ASSERT_TRUE(Recorder().PlayKeyMacro("{SHIFTDOWN}x{SPACE 1000}", editor));
    twtest::PumpUntil([editor] { return editor->GetLength() >= 20; });
    ASSERT_GE(editor->GetLength(), 20);

    bool asked = false;
    bool playing = true;
    bool shiftDown = true;
    int length = -1;
    auto answers =
        std::make_unique<twtest::AnsweredMessageBoxes>([&](const twtest::MessageBoxRequest&) {
            asked = true;
            playing = GetKeyRecorder()->IsPlaybackRunning();
            shiftDown = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            length = editor->GetLength();
            return wxCANCEL; // the frame stays
        });
    m_frame->Close();
    Pump();
    answers.reset();
    ASSERT_TRUE(asked);
    ASSERT_TRUE(twtest::SettleKeyboard()); // any key sent before now has come
    EXPECT_FALSE(playing);
    EXPECT_FALSE(shiftDown);
    // Every key it sent had arrived in the editor; none came after the question.
    EXPECT_EQ(editor->GetLength(), length) << "[" << TextOf(editor).utf8_string() << "]";
    EXPECT_LT(length, 1001);
}

TEST_F(KeyMacrosTest, TheModulesRecorderGoesWithItAndItsPlayerEnds)
{
    using namespace platform;
    TwEditor* editor = Editor();
    FocusOn(editor);
    ASSERT_TRUE(Recorder().PlayKeyMacro("{SHIFTDOWN}{WAIT 60000}", editor));
    twtest::PumpUntil([] { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; });
    ASSERT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
    m_module.reset();
    const bool recorderLeft = GetKeyRecorder() == nullptr;
    const bool shiftReleased = !(GetKeyState(VK_SHIFT) & 0x8000);
    if (!recorderLeft) { // the old way: leave the display as it was for the next tests
        GetKeyRecorder()->StopPlayback();
        KeybdEvent(VK_SHIFT, 0, KEYEVENTF_KEYUP);
    }
    EXPECT_TRUE(recorderLeft);
    EXPECT_TRUE(shiftReleased);
    m_module = std::make_unique<KeyMacroModule>(m_frame, m_frame->GetMenuBar());
}

// ---- The Edit Macro dialog ----

class EditMacroDialogTest : public KeyMacrosTest
{
protected:
    static EditMacDlg& Dialog(wxDialog& dialog)
    {
        auto* edit = dynamic_cast<EditMacDlg*>(&dialog);
        EXPECT_NE(edit, nullptr) << "not the Edit Macro dialog";
        return *edit;
    }
    static void Click(wxDialog& dialog, int id, wxEventType type = wxEVT_BUTTON)
    {
        wxCommandEvent click(type, id);
        click.SetEventObject(dialog.FindWindow(id));
        dialog.GetEventHandler()->ProcessEvent(click);
    }
    // Edits an item's label in place as the list control reports it.
    static bool Rename(EditMacDlg& dialog, long index, const wxString& label)
    {
        wxListEvent begin(wxEVT_LIST_BEGIN_LABEL_EDIT, ID_EDITMAC_LIST);
        begin.m_itemIndex = index;
        begin.SetEventObject(dialog.macroListCtrl);
        dialog.GetEventHandler()->ProcessEvent(begin);
        wxListEvent end(wxEVT_LIST_END_LABEL_EDIT, ID_EDITMAC_LIST);
        end.m_itemIndex = index;
        end.m_item.SetText(label);
        end.SetEventObject(dialog.macroListCtrl);
        dialog.GetEventHandler()->ProcessEvent(end);
        if (end.IsAllowed()) // the control takes the new label itself
            dialog.macroListCtrl->SetItemText(index, label);
        return end.IsAllowed();
    }
    static void Type(wxTextCtrl* field, const wxString& text)
    {
        field->SetValue(text);
        field->MarkDirty();
    }
    void EditMacros()
    {
        Command(ID_KEYMACROS_EDIT);
        Pump();
    }
    wxString Stored(const wxString& group, const wxString& name)
    {
        return m_config.Config().Read("/TwEditor/" + group + "/" + name, "<none>");
    }
};

TEST_F(EditMacroDialogTest, EditsAreKeptWhenAnotherMacroIsChosenOrTheDialogIsCancelled)
{
    m_config.Config().Write("/TwEditor/KeyMacros/b", "bee");
    m_config.Config().Write("/TwEditor/KeyMacros/a", "ay");
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        EXPECT_EQ(dialog.GetTitle(), "Edit Macro");
        ASSERT_EQ(edit.macroListCtrl->GetItemCount(), 2);
        EXPECT_EQ(edit.macroListCtrl->GetItemText(0), "a");
        EXPECT_EQ(edit.macroTextCtrl->GetValue(), "ay");
        EXPECT_FALSE(edit.commandKeyText->IsEnabled());
        EXPECT_TRUE(edit.helpText->GetValue().Contains("{ALT} {BACKSPACE} {BS} "));
        EXPECT_TRUE(edit.helpText->GetValue().EndsWith("{ASC} {WAIT} "));

        Type(edit.macroTextCtrl, "{HOME}ay2");
        edit.SelectItem(1);
        EXPECT_EQ(edit.macroTextCtrl->GetValue(), "bee");
        // b goes on the menu with a command key.
        edit.menuedCheck->SetValue(true);
        Click(dialog, ID_EDITMAC_MENUED, wxEVT_CHECKBOX);
        EXPECT_TRUE(edit.commandKeyText->IsEnabled());
        Type(edit.commandKeyText, "Ctrl-Alt-B");
        dialog.EndModal(wxID_CANCEL);
    }});
    EditMacros();
    EXPECT_EQ(Stored("KeyMacros", "a"), "{HOME}ay2");
    EXPECT_EQ(Stored("MenuedMacros", "b"), "Ctrl-Alt-B");
    wxMenu* macros = Manager().FindMacrosMenu();
    ASSERT_TRUE(macros);
    EXPECT_EQ(macros->FindItemByPosition(macros->GetMenuItemCount() - 1)->GetItemLabel(),
              "b\tCtrl-Alt-B");
}

TEST_F(EditMacroDialogTest, ACommandKeyBelongsToOneMacro)
{
    m_config.Config().Write("/TwEditor/KeyMacros/a", "ay");
    m_config.Config().Write("/TwEditor/MenuedMacros/a", "Ctrl-Alt-K");
    m_config.Config().Write("/TwEditor/KeyMacros/b", "bee");
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        EXPECT_EQ(edit.commandKeyText->GetValue(), "Ctrl-Alt-K");
        edit.SelectItem(1);
        edit.menuedCheck->SetValue(true);
        Type(edit.commandKeyText, "Ctrl-Alt-K");
        dialog.EndModal(wxID_OK);
    }});
    EditMacros();
    EXPECT_EQ(Stored("MenuedMacros", "b"), "Ctrl-Alt-K");
    EXPECT_EQ(Stored("MenuedMacros", "a"), ""); // still on the menu, without a key
}

TEST_F(EditMacroDialogTest, NewRenameAndDeleteWorkOnTheStore)
{
    m_config.Config().Write("/TwEditor/KeyMacros/a", "ay");
    m_config.Config().Write("/TwEditor/MenuedMacros/a", "Alt-A");
    m_config.Config().Write("/TwEditor/KeyMacros/b", "bee");
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        Click(dialog, ID_EDITMAC_NEW);
        Click(dialog, ID_EDITMAC_NEW);
        ASSERT_EQ(edit.macroListCtrl->GetItemCount(), 3);
        ASSERT_TRUE(edit.GetCurrentMacro());
        EXPECT_EQ(edit.GetCurrentMacro()->name, "Untitled");
        EXPECT_EQ(edit.macroTextCtrl->GetValue(), "");

        // Renames: refused when empty or taken; a new name keeps the macro's
        // text, menu entry and key; a change of case only keeps it too.
        const long a = edit.FindLabel("a");
        EXPECT_FALSE(Rename(edit, a, ""));
        EXPECT_FALSE(Rename(edit, a, "b"));
        EXPECT_TRUE(Rename(edit, a, "c"));
        ASSERT_TRUE(edit.GetCurrentMacro());
        EXPECT_EQ(edit.GetCurrentMacro()->name, "c");
        EXPECT_TRUE(Rename(edit, a, "C"));
        EXPECT_EQ(edit.GetCurrentMacro()->name, "C");

        edit.SelectItem(edit.FindLabel("b"));
        Click(dialog, ID_EDITMAC_DELETE);
        EXPECT_EQ(edit.FindLabel("b"), -1);
        dialog.EndModal(wxID_OK);
    }});
    EditMacros();
    wxFileConfig& config = m_config.Config();
    EXPECT_FALSE(config.HasEntry("/TwEditor/KeyMacros/b"));
    EXPECT_EQ(Stored("KeyMacros", "Untitled"), "");
    EXPECT_EQ(Stored("KeyMacros", "C"), "ay");
    EXPECT_EQ(Stored("MenuedMacros", "C"), "Alt-A");
    EXPECT_EQ(Manager().Find("C")->name, "C");
    wxMenu* macros = Manager().FindMacrosMenu();
    ASSERT_TRUE(macros);
    EXPECT_EQ(macros->FindItemByPosition(macros->GetMenuItemCount() - 1)->GetItemLabel(),
              "C\tAlt-A");
}

// The file holds names that differ in case only as one entry, so "New"
// replaces an "UNTITLED" too, and what is then typed for "Untitled" is what
// the file keeps: the replaced macro does not linger and write its text back.
TEST_F(EditMacroDialogTest, NewReplacesAnUntitledOfAnyCaseAndKeepsWhatIsTyped)
{
    m_config.Config().Write("/TwEditor/KeyMacros/UNTITLED", "old");
    m_config.Config().Write("/TwEditor/KeyMacros/b", "bee");
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        ASSERT_EQ(edit.FindLabel("UNTITLED"), 0);
        EXPECT_EQ(edit.macroTextCtrl->GetValue(), "old");
        Click(dialog, ID_EDITMAC_NEW);
        ASSERT_EQ(edit.macroListCtrl->GetItemCount(), 2);
        EXPECT_EQ(edit.FindLabel("Untitled"), 0);
        Type(edit.macroTextCtrl, "new");
        dialog.EndModal(wxID_OK);
    }});
    EditMacros();
    const std::string file = m_config.FlushAndRead();
    EXPECT_NE(file.find("Untitled=new\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("old"), std::string::npos) << file;
    EXPECT_EQ(Manager().Find("Untitled")->text, "new");
    EXPECT_EQ(Manager().Find("UNTITLED")->text, "new");
}

// A recording goes to "Scratch"; a macro the user called "scratch" is that
// one entry, and the dialog shows and keeps what was recorded.
TEST_F(EditMacroDialogTest, ARecordingIntoScratchOfAnotherCaseIsWhatTheDialogKeeps)
{
    m_config.Config().Write("/TwEditor/KeyMacros/scratch", "old");
    {
        twtest::ModalScript shown({[](wxDialog& dialog) { dialog.EndModal(wxID_OK); }});
        EditMacros(); // "scratch" is in memory now
    }
    TwEditor* editor = Editor();
    FocusOn(editor);
    Command(ID_KEYMACROS_RECORD);
    KeyMacrosTest::Type([](wxUIActionSimulator& keys) { keys.Char('r'); });
    Command(ID_KEYMACROS_STOP);
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        ASSERT_EQ(edit.macroListCtrl->GetItemCount(), 1);
        EXPECT_EQ(edit.macroTextCtrl->GetValue(), "r");
        dialog.EndModal(wxID_OK);
    }});
    EditMacros();
    const std::string file = m_config.FlushAndRead();
    EXPECT_NE(file.find("scratch=r\n"), std::string::npos) << file;
}

TEST_F(EditMacroDialogTest, NamesTheConfigurationCannotKeepAreRefusedAndDamagedOnesCanGo)
{
    m_config.Config().Write("/TwEditor/KeyMacros/a", "ay");
    // Stored by an earlier version under a name with "/": a group now.
    m_config.Config().Write("/TwEditor/KeyMacros/x/y", "damaged");
    twtest::ScriptedMessageBox boxes;
    for (int i = 0; i < 6; ++i)
        boxes.Answer(wxOK);
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        const long a = edit.FindLabel("a");
        for (const char* name : {"a/b", "a=b", " a", "a ", "!x", "form\ffeed"})
            EXPECT_FALSE(Rename(edit, a, name)) << name;
        EXPECT_TRUE(Rename(edit, a, "a b"));

        const long damaged = edit.FindLabel("x/y");
        ASSERT_NE(damaged, -1);
        edit.SelectItem(damaged);
        EXPECT_EQ(edit.macroTextCtrl->GetValue(), "damaged");
        Click(dialog, ID_EDITMAC_DELETE);
        EXPECT_EQ(edit.FindLabel("x/y"), -1);
        dialog.EndModal(wxID_OK);
    }});
    EditMacros();
    ASSERT_EQ(boxes.Shown().size(), 6u);
    EXPECT_TRUE(boxes.Shown()[0].message.Contains("\"/\""));
    EXPECT_TRUE(boxes.Shown()[4].message.Contains("\"!\""));
    wxFileConfig& config = m_config.Config();
    EXPECT_FALSE(config.HasGroup("/TwEditor/KeyMacros/x"));
    EXPECT_FALSE(config.HasEntry("/TwEditor/KeyMacros/a"));
    EXPECT_EQ(Stored("KeyMacros", "a b"), "ay");
}

TEST_F(EditMacroDialogTest, ThePanesShareTheDialogAsSetAndTheHelpShowsFromItsTop)
{
    m_config.Config().Write("/TwEditor/KeyMacros/a", "ay");
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        EXPECT_EQ(dialog.GetSize(), wxSize(561, 447));
        // List and text 1:3, borders included.
        const int list = edit.macroListCtrl->GetSize().x + 10;
        const int text = edit.macroTextCtrl->GetSize().x + 10;
        EXPECT_NEAR(text, 3 * list, 4) << "list " << list << ", text " << text;
        // The first line of the help is in view, and the pane has more below,
        // once the toolkit has laid its text out.
        wxTextCtrl* help = edit.helpText;
        const auto fromItsTop = [help] {
            const int height = help->GetClientSize().y;
            const wxPoint first = help->PositionToCoords(0);
            return first.y >= 0 && first.y < height &&
                   help->PositionToCoords(help->GetLastPosition()).y > height;
        };
        EXPECT_TRUE(twtest::PumpUntil(fromItsTop))
            << "first line at " << help->PositionToCoords(0).y << ", last at "
            << help->PositionToCoords(help->GetLastPosition()).y << ", pane height "
            << help->GetClientSize().y;
        dialog.EndModal(wxID_OK);
    }});
    EditMacros();
}

// ---- The command-key field ----

TEST_F(KeyMacrosTest, TheCommandKeyFieldShowsOnlyCombinationsPressed)
{
    auto* field = new wxTextCtrl(m_frame, ID_EDITMAC_KEY_TEXT);
    field->SetSize(0, 0, 200, 30);
    CmdKeyTextCtrl keyField(field, ID_EDITMAC_KEY_TEXT);
    FocusOn(field);
    // The field reads every key, Shift too: the pointer's move is the sign
    // that the keys have come.
    ASSERT_TRUE(twtest::MovePointer(field->GetScreenRect().GetPosition() + wxPoint(100, 15)));
    const auto type = [](const std::function<void(wxUIActionSimulator&)>& keys) {
        wxUIActionSimulator keyboard;
        keys(keyboard);
        EXPECT_TRUE(twtest::SettlePointer());
    };
    type([](wxUIActionSimulator& keys) { keys.KeyDown(WXK_CONTROL); });
    EXPECT_EQ(field->GetValue(), "Ctrl-");
    type([](wxUIActionSimulator& keys) { keys.KeyDown(WXK_ALT, wxMOD_CONTROL); });
    EXPECT_EQ(field->GetValue(), "Ctrl-Alt-");
    type([](wxUIActionSimulator& keys) {
        keys.Char('T', wxMOD_CONTROL | wxMOD_ALT);
        keys.KeyUp(WXK_ALT, wxMOD_CONTROL | wxMOD_ALT);
        keys.KeyUp(WXK_CONTROL, wxMOD_CONTROL);
    });
    EXPECT_EQ(field->GetValue(), "Ctrl-Alt-T");

    type([](wxUIActionSimulator& keys) { keys.Char(WXK_BACK); });
    EXPECT_EQ(field->GetValue(), "");
    type([](wxUIActionSimulator& keys) {
        keys.Char('a');
        keys.Char('b', wxMOD_SHIFT);
        keys.Char(WXK_F5);
    });
    EXPECT_EQ(field->GetValue(), "");
    type([](wxUIActionSimulator& keys) { keys.Char(WXK_PAGEUP, wxMOD_ALT); });
    EXPECT_EQ(field->GetValue(), "Alt-PageUp");
    // Ctrl alone, pressed and released, leaves nothing.
    type([](wxUIActionSimulator& keys) {
        keys.KeyDown(WXK_CONTROL);
        keys.KeyUp(WXK_CONTROL, wxMOD_CONTROL);
    });
    EXPECT_EQ(field->GetValue(), "");
}

} // namespace

// The list's one column is as wide as its names, a name just given included:
// the list does not cut it short where it has room for it.
TEST_F(EditMacroDialogTest, TheNameColumnFollowsARename)
{
    m_config.Config().Write("/TwEditor/KeyMacros/a", "ay");
    twtest::ModalScript script({[](wxDialog& dialog) {
        EditMacDlg& edit = Dialog(dialog);
        wxListCtrl* list = edit.macroListCtrl;
        const auto fits = [list](const wxString& name) {
            // The control draws a label in its column less a margin on each side.
            return list->GetColumnWidth(0) >= list->GetTextExtent(name).x + 16;
        };
        EXPECT_TRUE(fits("a"));
        ASSERT_TRUE(Rename(edit, edit.FindLabel("a"), "Tom & Jerry"));
        Pump();
        EXPECT_TRUE(fits("Tom & Jerry")) << list->GetColumnWidth(0);
        dialog.EndModal(wxID_OK);
    }});
    EditMacros();
}

// Keys whose character is also a named key's code (Ctrl+H is Backspace's 8,
// Ctrl+M Enter's 13), and a closing brace with Alt or Ctrl, are recorded so
// that playing them presses the very keys the recording saw.
TEST_F(KeyMacrosTest, ControlLettersAndPrefixedBracesPlayBackAsTheSameKeys)
{
    // The keys an editor is given, as code and modifiers, but for the
    // modifier keys themselves.
    std::vector<std::pair<int, int>> pressed;
    const auto watch = [&pressed](wxKeyEvent& event) {
        const int code = event.GetKeyCode();
        if (code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT)
            pressed.emplace_back(code, event.GetModifiers() & wxMOD_ALL & ~wxMOD_META);
        event.Skip();
    };
    TwEditor* first = Editor();
    first->SetText("abc def");
    first->GotoPos(first->GetLength());
    FocusOn(first);
    first->Bind(wxEVT_KEY_DOWN, watch);
    Command(ID_KEYMACROS_RECORD);
    Type([](wxUIActionSimulator& keys) {
        keys.Char('h', wxMOD_CONTROL);
        keys.Char('m', wxMOD_CONTROL);
        keys.Char('}', wxMOD_ALT | wxMOD_SHIFT);
        keys.Char('}', wxMOD_CONTROL | wxMOD_SHIFT);
        keys.Char('x');
    });
    Command(ID_KEYMACROS_STOP);
    first->Unbind(wxEVT_KEY_DOWN, watch);
    // Ctrl with "}" types no character: it is recorded as the key.
    EXPECT_EQ(Scratch(), "^h^m{ALTDOWN}{}}{ALTUP}^+]x");
    const wxString recorded = TextOf(first);
    ASSERT_EQ(recorded, "abc defx");
    const auto whileRecording = pressed;
    ASSERT_EQ(whileRecording.size(), 5u);

    pressed.clear();
    Command(wxID_NEW);
    Pump();
    TwEditor* fresh = Editor();
    ASSERT_NE(fresh, first);
    fresh->SetText("abc def");
    fresh->GotoPos(fresh->GetLength());
    FocusOn(fresh);
    fresh->Bind(wxEVT_KEY_DOWN, watch);
    Command(ID_KEYMACROS_PLAY);
    EXPECT_TRUE(WaitForText(fresh, recorded)) << TextOf(fresh).utf8_string();
    twtest::WaitForPlayback(GetKeyRecorder());
    fresh->Unbind(wxEVT_KEY_DOWN, watch);
    EXPECT_EQ(pressed, whileRecording);
}

// Play chosen in the menus with the keyboard: the Return that chose it is
// still down as the macro starts. The macro waits until it is let go, so that
// its own Enter, first or after a few characters, is typed and not lost.
TEST_F(KeyMacrosTest, PlayChosenWithReturnWaitsUntilTheReturnIsLetGo)
{
    wxMenu* macros = Bar()->FindItem(ID_KEYMACROS_MENU)->GetSubMenu();
    ASSERT_TRUE(macros);
    wxMenu* opened = nullptr;
    int highlighted = wxID_NONE;
    bool closed = false;
    const auto onOpen = [&](wxMenuEvent& event) {
        opened = event.GetMenu();
        event.Skip();
    };
    const auto onHighlight = [&](wxMenuEvent& event) {
        highlighted = event.GetMenuId();
        event.Skip();
    };
    const auto onClose = [&](wxMenuEvent& event) {
        closed = true;
        event.Skip();
    };
    m_frame->Bind(wxEVT_MENU_OPEN, onOpen);
    m_frame->Bind(wxEVT_MENU_HIGHLIGHT, onHighlight);
    m_frame->Bind(wxEVT_MENU_CLOSE, onClose);
    // The editor's keys in order: "R" the release of Return, "d" a key
    // pressed (Caps Lock, which the player turns off and on, aside).
    std::string editorKeys;
    const auto onKey = [&editorKeys](wxKeyEvent& event) {
        if (event.GetEventType() == wxEVT_KEY_UP && event.GetKeyCode() == WXK_RETURN)
            editorKeys += 'R';
        else if (event.GetEventType() == wxEVT_KEY_DOWN && event.GetKeyCode() != WXK_CAPITAL)
            editorKeys += 'd';
        event.Skip();
    };
    const auto waitUntil = [](const std::function<bool()>& done) {
        return twtest::PumpUntil(done);
    };
    const auto capsLockOn = [] { return (platform::GetKeyState(platform::VK_CAPITAL) & 1) != 0; };
    const auto pressCapsLock = [] {
        platform::KeybdEvent(platform::VK_CAPITAL, 0, 0);
        platform::KeybdEvent(platform::VK_CAPITAL, 0, platform::KEYEVENTF_KEYUP);
    };

    // A held key does not repeat here: the test holds Return as long as it
    // takes to see that nothing comes, longer than a key is held to choose.
    struct NoAutoRepeat
    {
        Display* display = XOpenDisplay(nullptr);
        NoAutoRepeat()
        {
            if (display) {
                XAutoRepeatOff(display);
                XSync(display, False);
            }
        }
        ~NoAutoRepeat()
        {
            if (display) {
                XAutoRepeatOn(display);
                XCloseDisplay(display);
            }
        }
    } noAutoRepeat;
    ASSERT_TRUE(noAutoRepeat.display);

    for (const char* macro : {"{ENTER}q", "p{ENTER}q", "pppp{ENTER}q"}) {
        SCOPED_TRACE(macro);
        KeyMacro* old = Manager().Find("Scratch");
        if (old != &Manager())
            Manager().RemoveFromList(old);
        Manager().Add(new KeyMacro("Scratch", macro, false, wxString()));
        TwEditor* editor = Editor();
        editor->ClearAll();
        FocusOn(editor);

        // Tools, its first item (Key Macros), into it: Play Macro, its first.
        // The toolkit may select a menu's first item as it opens it.
        opened = nullptr;
        highlighted = wxID_NONE;
        closed = false;
        wxUIActionSimulator keys;
        // Once a menu is open, what the toolkit highlighted as it opened it
        // has been reported.
        const auto select = [&](int id) {
            twtest::PumpEvents();
            for (int i = 0; i < 12 && highlighted != id; ++i) {
                const int before = highlighted;
                keys.Char(WXK_DOWN);
                waitUntil([&] { return highlighted != before; });
            }
            return highlighted == id;
        };
        keys.Char('t', wxMOD_ALT);
        ASSERT_TRUE(waitUntil([&] { return opened != nullptr; })) << "no Tools menu";
        ASSERT_TRUE(select(ID_KEYMACROS_MENU));
        keys.Char(WXK_RIGHT);
        ASSERT_TRUE(waitUntil([&] { return opened == macros; })) << "no Key Macros menu";
        ASSERT_TRUE(select(ID_KEYMACROS_PLAY));

        // Caps Lock on: the player turns it off as it starts, just before it
        // waits for the keys to be let go. That is the sign it has begun.
        pressCapsLock();
        ASSERT_TRUE(waitUntil(capsLockOn));

        // Return pressed, and held while the menus close and the macro starts.
        editorKeys.clear();
        editor->Bind(wxEVT_KEY_DOWN, onKey);
        editor->Bind(wxEVT_KEY_UP, onKey);
        keys.KeyDown(WXK_RETURN);
        EXPECT_TRUE(waitUntil([&] { return closed && Recorder().IsPlaybackRunning(); }));
        EXPECT_TRUE(waitUntil([&] { return !capsLockOn(); })) << "the player did not begin";
        keys.KeyUp(WXK_RETURN);
        twtest::WaitForPlayback(GetKeyRecorder());
        editor->Unbind(wxEVT_KEY_DOWN, onKey);
        editor->Unbind(wxEVT_KEY_UP, onKey);
        // Nothing of the macro came while the Return was held: the window
        // had its release before any key of the macro.
        EXPECT_EQ(editorKeys.find('R'), 0u) << editorKeys;
        wxString expected = macro;
        expected.Replace("{ENTER}", "\n");
        EXPECT_TRUE(WaitForText(editor, expected)) << TextOf(editor).utf8_string();
        // The player turned Caps Lock back on as it ended.
        EXPECT_TRUE(waitUntil(capsLockOn));
        pressCapsLock();
        ASSERT_TRUE(waitUntil([&] { return !capsLockOn(); }));
    }
    m_frame->Unbind(wxEVT_MENU_OPEN, onOpen);
    m_frame->Unbind(wxEVT_MENU_HIGHLIGHT, onHighlight);
    m_frame->Unbind(wxEVT_MENU_CLOSE, onClose);
}
