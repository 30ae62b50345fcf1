// The keypad in a key-macro recording: with NumLock off its keys move and
// delete as the navigation and editing keys do, and a recording of them plays
// back into another document with the very same result.
#include "addon_frame_fixture.h"
#include "keymacros/edit_macro_dialog.h"
#include "keymacros/key_macro.h"
#include "keymacros/key_macro_module.h"
#include "keymacros/key_recorder.h"
#include "modal_dialog_script.h"

#include <wx/textctrl.h>

#include <memory>

// After the test framework and the toolkit.
#include "real_keyboard.h"

namespace {

// NumLock set as asked while alive, and as it was afterwards.
class NumLockState
{
public:
    explicit NumLockState(bool on) : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            return;
        m_mask = XkbKeysymToModifiers(m_display, XK_Num_Lock);
        XkbStateRec state;
        XkbGetState(m_display, XkbUseCoreKbd, &state);
        m_wasOn = (state.locked_mods & m_mask) != 0;
        Set(on);
    }
    ~NumLockState()
    {
        if (!m_display)
            return;
        Set(m_wasOn);
        XCloseDisplay(m_display);
    }
    NumLockState(const NumLockState&) = delete;
    NumLockState& operator=(const NumLockState&) = delete;

    bool IsKnown() const { return m_display && m_mask != 0; }

private:
    void Set(bool on)
    {
        XkbLockModifiers(m_display, XkbUseCoreKbd, m_mask, on ? m_mask : 0);
        XSync(m_display, False);
    }

    Display* m_display;
    unsigned m_mask = 0;
    bool m_wasOn = false;
};

class KeypadMacroTest : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        m_module = std::make_unique<KeyMacroModule>(m_frame, m_frame->GetMenuBar());
        twtest::PumpEvents();
    }
    void TearDown() override
    {
        KeyRecorder* recorder = GetKeyRecorder();
        twtest::PumpUntil([recorder] { return !recorder || !recorder->IsPlaybackRunning(); });
        m_module.reset();
        AddonFrameFixture::TearDown();
    }

    static wxString TextOf(const TwEditor* editor)
    {
        wxString text = editor->GetText();
        text.Replace("\r\n", "\n");
        return text;
    }

    std::unique_ptr<KeyMacroModule> m_module;
};

} // namespace

TEST_F(KeypadMacroTest, KeypadKeysWithNumLockOffPlayBackAsTheSameKeys)
{
    NumLockState numLock(false);
    ASSERT_TRUE(numLock.IsKnown());
    twtest::RealKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    const auto key = [&keyboard](KeySym keysym) {
        const auto keys = keyboard.KeysTyping(keysym);
        EXPECT_FALSE(keys.empty()) << "no key types " << XKeysymToString(keysym);
        return keys.empty() ? std::pair<KeyCode, bool>(0, false) : keys.front();
    };
    // Keypad Down, End, then x, keypad Delete, keypad +, keypad Down twice,
    // keypad End and y.
    const KeySym strokes[] = {XK_KP_Down, XK_KP_End,  XK_x,      XK_KP_Delete, XK_KP_Add,
                              XK_KP_Down, XK_KP_Down, XK_KP_End, XK_y};
    const wxString document = wxT("abc\ndef\nghi\n");

    TwEditor* first = Editor();
    first->SetText(document);
    first->GotoPos(0);
    FocusOn(first);
    Command(ID_KEYMACROS_RECORD);
    for (KeySym keysym : strokes) {
        const auto [keycode, shifted] = key(keysym);
        if (keycode)
            keyboard.Press(keycode, shifted);
    }
    const wxString recorded = wxT("abc\ndefx+ghi\ny");
    EXPECT_TRUE(twtest::PumpUntil([&] { return TextOf(first) == recorded; }))
        << TextOf(first).utf8_string();
    Command(ID_KEYMACROS_STOP);

    // Edit Macros shows every key.
    const wxString macro = wxT("{DOWN}{END}x{DELETE}{NUMPADADD}{DOWN}{DOWN}{END}y");
    {
        twtest::ModalScript script({[&macro](wxDialog& dialog) {
            auto* edit = dynamic_cast<EditMacDlg*>(&dialog);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->macroTextCtrl->GetValue(), macro);
            dialog.EndModal(wxID_CANCEL);
        }});
        Command(ID_KEYMACROS_EDIT);
    }

    // Played into another copy of the document, with NumLock still off.
    Command(wxID_NEW);
    twtest::PumpUntil([&] { return Editor() != first; });
    TwEditor* fresh = Editor();
    ASSERT_NE(fresh, first);
    fresh->SetText(document);
    fresh->GotoPos(0);
    FocusOn(fresh);
    Command(ID_KEYMACROS_PLAY);
    EXPECT_TRUE(twtest::PumpUntil([&] {
        return !GetKeyRecorder()->IsPlaybackRunning() && TextOf(fresh) == TextOf(first);
    })) << TextOf(fresh).utf8_string();
    EXPECT_EQ(fresh->GetText().utf8_string(), first->GetText().utf8_string());
    EXPECT_EQ(fresh->GetCurrentPos(), first->GetCurrentPos());
}
