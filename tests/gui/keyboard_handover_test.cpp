// Keys pressed right after the key that opens the find window reach that
// window, typed in one burst or played by a macro, on a bare display and
// under a window manager: the document keeps its text, the find field gets
// the letters, and Enter's search is over before Escape closes the window.
#include "addon_frame_fixture.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "editor/find_replace_data.h"
#include "gui/key_playback.h"
#include "keymacros/key_macro.h"
#include "keymacros/key_macro_module.h"
#include "platform/keyboard_handover.h"
#include "platform/toolkit_patches.h"
#include "window_manager.h"

#include <wx/combobox.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

// After the test framework and the toolkit.
#include "gui/real_keyboard.h"

#include <X11/Xatom.h>

namespace {

const wxString DOCUMENT = "one\ntwo\nthree\nfour\n";

class KeyboardHandoverTest : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        m_module = std::make_unique<KeyMacroModule>(m_frame, m_frame->GetMenuBar());
        TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
        TWE_FindReplaceData.SetFindString(wxString());
        TWE_FindReplaceData.m_findHistory.Clear();
        Pump();
    }

    void TearDown() override
    {
        if (KeyRecorder* recorder = GetKeyRecorder())
            twtest::PumpUntil([recorder] { return !recorder->IsPlaybackRunning(); });
        CloseDialog();
        m_module.reset();
        ClearMacroList();
        AddonFrameFixture::TearDown();
    }

    static TwEditorFindReplaceDialog* Dialog()
    {
        return wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                             TwEditorFindReplaceDialog);
    }

    static void CloseDialog()
    {
        if (wxWindow* open = Dialog())
            open->Destroy();
        twtest::PumpUntil([] { return Dialog() == nullptr; });
    }

    static wxString FindField()
    {
        TwEditorFindReplaceDialog* dialog = Dialog();
        auto* field = dialog
                          ? wxDynamicCast(dialog->GetPanel()->FindWindow(ID_TWE_FINDDLG_FIND_COMBO),
                                          wxComboBox)
                          : nullptr;
        return field ? field->GetValue() : wxString("(no find window)");
    }

    static wxString TextOf(const TwEditor* editor)
    {
        wxString text = editor->GetText();
        text.Replace("\r\n", "\n");
        return text;
    }

    // The document with the caret at its start and the keyboard in it. The
    // pointer rests on the middle of the main window, where the find window
    // opens: without a window manager the keyboard follows the pointer.
    TwEditor* Ready(bool selectAll)
    {
        TwEditor* editor = Editor();
        editor->SetText(DOCUMENT);
        editor->EmptyUndoBuffer();
        editor->GotoPos(0);
        if (selectAll)
            editor->SelectAll();
        twtest::PointKeyboardAt(editor,
                                editor->ScreenToClient(m_frame->GetScreenRect().GetPosition() +
                                                       m_frame->GetSize() / 2));
        FocusOn(editor);
        return editor;
    }

    std::unique_ptr<KeyMacroModule> m_module;
    platform::KeyboardHandover m_handover;
};

// Runs the check on a bare display and again under a window manager.
void OnBothDesktops(const std::function<void()>& check)
{
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under openbox" : "without a window manager");
        std::optional<twtest::WindowManager> openbox;
        if (managed) {
            openbox.emplace();
            ASSERT_TRUE(twtest::WindowManager::IsManaged());
        }
        check();
    }
}

// Another program owning the clipboard, on a connection of its own, that
// presses Ctrl+V once it is first asked for the text and only then gives it:
// the key reaches the program while it waits for the text.
class ClipboardOwnerPastingAgain
{
public:
    ClipboardOwnerPastingAgain(const std::string& text, KeyCode control, KeyCode v)
        : m_text(text), m_control(control), m_v(v)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        m_window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
        XSetSelectionOwner(m_display, m_clipboard, m_window, CurrentTime);
        XSync(m_display, False);
        m_owns = XGetSelectionOwner(m_display, m_clipboard) == m_window;
        m_thread = std::thread([this] { Serve(); });
    }
    ~ClipboardOwnerPastingAgain()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_display)
            XCloseDisplay(m_display);
    }
    ClipboardOwnerPastingAgain(const ClipboardOwnerPastingAgain&) = delete;
    ClipboardOwnerPastingAgain& operator=(const ClipboardOwnerPastingAgain&) = delete;

    bool Owns() const { return m_owns; }
    bool Pressed() const { return m_pressed; }

private:
    void Serve()
    {
        const Atom targets = XInternAtom(m_display, "TARGETS", False);
        const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
        while (!m_stop) {
            if (!XPending(m_display)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != SelectionRequest)
                continue;
            if (!m_pressed) {
                XTestFakeKeyEvent(m_display, m_control, True, CurrentTime);
                XTestFakeKeyEvent(m_display, m_v, True, CurrentTime);
                XTestFakeKeyEvent(m_display, m_v, False, CurrentTime);
                XTestFakeKeyEvent(m_display, m_control, False, CurrentTime);
                // The keys are on their way to the program before the text.
                XSync(m_display, False);
                m_pressed = true;
            }
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.display = m_display;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            reply.xselection.property = request.property ? request.property : request.target;
            if (request.target == targets) {
                Atom offered[] = {targets, utf8, XA_STRING};
                XChangeProperty(m_display, request.requestor, reply.xselection.property, XA_ATOM,
                                32, PropModeReplace, reinterpret_cast<unsigned char*>(offered), 3);
            } else if (request.target == utf8 || request.target == XA_STRING) {
                XChangeProperty(m_display, request.requestor, reply.xselection.property,
                                request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(m_text.data()),
                                int(m_text.size()));
            } else {
                reply.xselection.property = 0;
            }
            XSendEvent(m_display, request.requestor, False, 0, &reply);
            XSync(m_display, False);
        }
    }

    std::string m_text;
    KeyCode m_control;
    KeyCode m_v;
    Display* m_display = nullptr;
    Window m_window = 0;
    Atom m_clipboard = 0;
    bool m_owns = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_pressed{false};
    std::thread m_thread;
};

} // namespace

TEST_F(KeyboardHandoverTest, KeysTypedRightAfterTheKeyThatOpensTheFindWindowReachIt)
{
    if (!platform::ToolkitPatchOn(platform::ToolkitPatch::HeldKeys))
        GTEST_SKIP() << "off, the keys go where the keyboard is as GTK reads them";
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    const struct
    {
        const char* what;
        bool selectAll;
        std::vector<std::pair<KeySym, bool>> keys; // with Control or not
        wxString document;                         // after the keys
        wxString findField;                        // empty: the window closed
    } cases[] = {
        {"Find, a word, Enter, Escape and a letter: the letter replaces the word found",
         false,
         {{XK_f, true},
          {XK_t, false},
          {XK_h, false},
          {XK_r, false},
          {XK_e, false},
          {XK_e, false},
          {XK_Return, false},
          {XK_Escape, false},
          {XK_X, false}},
         "one\ntwo\nX\nfour\n",
         ""},
        {"Replace over the whole document selected: the letters go into the field",
         true,
         {{XK_r, true}, {XK_e, false}, {XK_3, false}},
         DOCUMENT,
         "e3"},
    };
    OnBothDesktops([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            TwEditor* editor = Ready(c.selectAll);
            ASSERT_TRUE(keyboard.Burst(c.keys));
            if (c.findField.empty()) {
                EXPECT_TRUE(twtest::PumpUntil(
                    [&] { return Dialog() == nullptr && TextOf(editor) != DOCUMENT; }));
                EXPECT_TRUE(twtest::SettleKeyboard(editor));
                EXPECT_EQ(TWE_FindReplaceData.GetFindString(), "three");
            } else {
                EXPECT_TRUE(twtest::PumpUntil([&] { return FindField() == c.findField; }))
                    << FindField();
            }
            EXPECT_EQ(TextOf(editor), c.document);
            CloseDialog();
        }
    });
}

TEST_F(KeyboardHandoverTest, AMacroThatFindsClosesAndTypesDoesWhatItsKeysDid)
{
    m_config.Config().Write("/TwEditor/KeyMacros/Find three", "^fthree{ENTER}{ESC}X");
    m_config.Config().Write("/TwEditor/MenuedMacros/Find three", "");
    GetKeyMacroManager()->BuildMacrosMenu();
    wxMenu* macros = GetKeyMacroManager()->FindMacrosMenu();
    ASSERT_TRUE(macros);
    const int item = macros->FindItemByPosition(macros->GetMenuItemCount() - 1)->GetId();
    OnBothDesktops([&] {
        TwEditor* editor = Ready(false);
        Command(item);
        twtest::WaitForPlayback(GetKeyRecorder());
        EXPECT_TRUE(twtest::PumpUntil([&] { return Dialog() == nullptr; }));
        EXPECT_EQ(TextOf(editor), "one\ntwo\nX\nfour\n");
        EXPECT_EQ(TWE_FindReplaceData.GetFindString(), "three");
        CloseDialog();
    });
}

TEST_F(KeyboardHandoverTest, APasteTypedWhileThePasteBeforeWaitsForTheClipboardPastesAfterIt)
{
    if (!platform::ToolkitPatchOn(platform::ToolkitPatch::HeldKeys))
        GTEST_SKIP() << "off, the key runs inside the clipboard's wait and finds it open";
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    const auto v = keyboard.KeysTyping(XK_v);
    const auto control = keyboard.KeysTyping(XK_Control_L);
    ASSERT_FALSE(v.empty() || control.empty());
    TwEditor* editor = Ready(false);
    editor->ClearAll();
    ClipboardOwnerPastingAgain owner("pasted", control.front().first, v.front().first);
    ASSERT_TRUE(owner.Owns());
    keyboard.Press(v.front().first, false, true);
    // The second Ctrl+V reaches the program as it waits for the first text;
    // held, it pastes once the first paste is over (run inside the wait, it
    // found the clipboard open and stopped at the toolkit's assertion).
    EXPECT_TRUE(twtest::PumpUntil([&] { return TextOf(editor) == "pastedpasted"; }))
        << TextOf(editor);
    EXPECT_TRUE(owner.Pressed());
}
