// Macro texts played as real keystrokes into an editor of the main frame:
// text and caret, the frame's shortcuts through the key binder, characters
// beyond ASCII and by code, the keyboard as it was afterwards, texts queued
// while another plays, and keys after a key that opens or closes a window.
#include "addon_frame_fixture.h"
#include "dialogs/find_replace_dialog.h"
#include "editor/find_replace_data.h"
#include "gui/desktop_session.h"
#include "key_playback.h"
#include "keybinder/key_binder_module.h"
#include "keymacros/key_recorder.h"
#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"
#include "platform/toolkit/keyboard_handover.h"

#include <memory>

// After the test framework: Xlib's macros (None, Bool) would break it.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

class MacroPlaybackTest : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        m_keyBinder = std::make_unique<KeyBinderModule>(m_frame, m_frame->GetMenuBar());
        Pump();
        FocusOn(Editor());
    }
    void TearDown() override
    {
        twtest::PumpUntil([this] { return !m_recorder->IsPlaybackRunning(); });
        m_recorder.reset();
        m_keyBinder.reset();
        AddonFrameFixture::TearDown();
    }

    // Plays the text into a cleared editor and returns what the editor holds,
    // with "|" at the caret and line ends as "\n", in UTF-8.
    std::string PlayIntoEmptyEditor(const wxString& macro)
    {
        TwEditor* editor = Editor();
        editor->ClearAll();
        EXPECT_TRUE(m_recorder->PlayKeyMacro(macro, editor));
        twtest::WaitForPlayback(m_recorder.get());
        return TextWithCaret(editor);
    }

    static std::string TextWithCaret(TwEditor* editor)
    {
        const int caret = editor->GetCurrentPos();
        wxString text =
            editor->GetTextRange(0, caret) + "|" + editor->GetTextRange(caret, editor->GetLength());
        text.Replace("\r\n", "\n");
        return text.utf8_string();
    }

    platform::KeyboardHandover m_handover{[]() -> wxWindow* { return wxGetApp().m_frame; }};
    std::unique_ptr<KeyRecorder> m_recorder = std::make_unique<KeyRecorder>();
    std::unique_ptr<KeyBinderModule> m_keyBinder;
};

std::string U8(const wxString& text)
{
    return text.utf8_string();
}

// The keycodes a fresh connection finds for a keysym: the server's keymap now.
int KeycodesFor(KeySym keysym)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    int minKeycode = 0, maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* symbols =
        XGetKeyboardMapping(display, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    int found = 0;
    for (int i = 0; i < (maxKeycode - minKeycode + 1) * perKeycode; ++i)
        if (symbols[i] == keysym)
            ++found;
    XFree(symbols);
    XCloseDisplay(display);
    return found;
}

} // namespace

TEST_F(MacroPlaybackTest, TextAndCaretAsTyped)
{
    struct Case
    {
        const char* behaviour;
        const wchar_t* macro;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"characters, named keys and counts", L"hello world{LEFT 5}big {END}{!}",
         L"hello big world!|"},
        {"lines and arrows", L"a{ENTER}b{UP}{END}{!}", L"a!|\nb"},
        {"Shift prefix with a named key selects, typing replaces", L"abc+{HOME}X", L"X|"},
        {"a held Shift", L"{SHIFTDOWN}abc{SHIFTUP}d", L"ABCd|"},
        {"escaped characters and a closing brace", L"{{}x{}}{+}{^}{!}", L"{x}+^!|"},
        {"an unknown name is typed as text", L"{Hello world}", L"Hello world|"},
        {"editor shortcuts: Ctrl+Backspace deletes a word", L"one two three^{BACKSPACE}",
         L"one two |"},
        {"a line break is Enter", L"line1\nline2\r\nline3", L"line1\nline2\nline3|"},
        {"characters with a Shift prefix stay themselves", L"a +< b +> c+{HOME}", L"|a < b > c"},
        {"every printable character", L" {!}\"#$%&'()*{+},-./0123456789:;<=>?@[\\]{^}_`{{}|}~",
         L" !\"#$%&'()*+,-./0123456789:;<=>?@[\\]^_`{|}~|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayIntoEmptyEditor(c.macro), U8(c.expected)) << c.behaviour;
}

TEST_F(MacroPlaybackTest, ShortcutsRunTheFramesCommands)
{
    // Ctrl+D duplicates the line, Ctrl+Shift+U upper-cases the selection: the
    // key binder's commands of the Edit and Tools menus.
    EXPECT_EQ(PlayIntoEmptyEditor(L"abc^d"), U8(L"abc|\nabc"));
    EXPECT_EQ(PlayIntoEmptyEditor(L"shout+{HOME}^+u{END}"), U8(L"SHOUT|"));
}

TEST_F(MacroPlaybackTest, CharactersBeyondAsciiAndByCode)
{
    EXPECT_EQ(PlayIntoEmptyEditor(L"Gr\u00fc\u00dfe, caf\u00e9 \u20ac5 \U0001F600{HOME}\u00a1"),
              U8(L"\u00a1|Gr\u00fc\u00dfe, caf\u00e9 \u20ac5 \U0001F600"));
    // "{ASC C}" is refused, not turned into another key.
    EXPECT_EQ(PlayIntoEmptyEditor(L"{ASC 0233}t{ASC 65}{ASC C}"), U8(L"\u00e9tA|"));
    // The keycodes bound for them are given back.
    EXPECT_EQ(KeycodesFor(XK_eacute), 0);
    EXPECT_EQ(KeycodesFor(0x01000000 | 0x1F600), 0);
}

TEST_F(MacroPlaybackTest, TheKeyboardIsLeftAsItWas)
{
    using namespace platform;
    // Caps Lock on before: letters come out as written, and it is on again after.
    ASSERT_TRUE(KeybdEvent(VK_CAPITAL, 0, 0));
    ASSERT_TRUE(KeybdEvent(VK_CAPITAL, 0, KEYEVENTF_KEYUP));
    ASSERT_TRUE(GetKeyState(VK_CAPITAL) & 1);
    EXPECT_EQ(PlayIntoEmptyEditor(L"aB"), U8(L"aB|"));
    EXPECT_TRUE(GetKeyState(VK_CAPITAL) & 1);
    KeybdEvent(VK_CAPITAL, 0, 0);
    KeybdEvent(VK_CAPITAL, 0, KEYEVENTF_KEYUP);

    // Modifiers and keys a macro leaves down are released when it ends.
    EXPECT_EQ(PlayIntoEmptyEditor(L"x{CTRLDOWN}{ALTDOWN}{LSHIFT DOWN}"), U8(L"x|"));
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
    // So the next macro does not wait for them, and types plain letters.
    EXPECT_EQ(PlayIntoEmptyEditor(L"y"), U8(L"y|"));
}

TEST_F(MacroPlaybackTest, TextsQueuedWhileOnePlaysFollowIt)
{
    TwEditor* editor = Editor();
    editor->ClearAll();
    EXPECT_TRUE(m_recorder->PlayKeyMacro(L"first{WAIT 200} one", editor));
    EXPECT_TRUE(m_recorder->PlayKeyMacro(L", second", editor));
    EXPECT_TRUE(m_recorder->PlayKeyMacro(L", third", editor));
    EXPECT_TRUE(m_recorder->IsPlaybackRunning());
    twtest::WaitForPlayback(m_recorder.get());
    EXPECT_EQ(TextWithCaret(editor), U8(L"first one, second, third|"));

    // The player has ended; the next text starts a new one.
    EXPECT_FALSE(m_recorder->IsPlaybackRunning());
    EXPECT_TRUE(m_recorder->PlayKeyMacro(L"{!}", editor));
    twtest::WaitForPlayback(m_recorder.get());
    EXPECT_EQ(TextWithCaret(editor), U8(L"first one, second, third!|"));
}

TEST_F(MacroPlaybackTest, TextsQueuedAsThePlayerEndsAreNotLost)
{
    TwEditor* editor = Editor();
    editor->ClearAll();
    // Every other text is started as soon as the previous one's last key has
    // come, while its player may be finishing; the others while it plays.
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        const std::string piece(1, char('a' + i));
        expected += piece;
        EXPECT_TRUE(m_recorder->PlayKeyMacro(wxString::FromAscii(piece.c_str()), editor));
        if (i % 2)
            twtest::PumpUntil([&] { return TextWithCaret(editor) == expected + "|"; });
    }
    twtest::WaitForPlayback(m_recorder.get());
    EXPECT_EQ(TextWithCaret(editor), expected + "|");
}

TEST_F(MacroPlaybackTest, ARecorderThatGoesStopsItsPlayerAndReleasesItsKeys)
{
    TwEditor* editor = Editor();
    editor->ClearAll();
    EXPECT_TRUE(m_recorder->PlayKeyMacro(L"{SHIFTDOWN}{WAIT 60000}", editor));
    EXPECT_TRUE(m_recorder->PlayKeyMacro(L"never", editor));
    twtest::PumpUntil([] { return (platform::GetKeyState(platform::VK_SHIFT) & 0x8000) != 0; });
    ASSERT_TRUE(platform::GetKeyState(platform::VK_SHIFT) & 0x8000);
    m_recorder.reset();
    EXPECT_FALSE(platform::GetKeyState(platform::VK_SHIFT) & 0x8000);
    ASSERT_TRUE(twtest::SettleKeyboard()); // every key the player sent has come
    EXPECT_EQ(TextWithCaret(editor), "|");
    m_recorder = std::make_unique<KeyRecorder>();
}

// Find a word, close the find window and type a letter, with no wait in the
// macro: each key goes once the window the key before it opened has the
// keyboard, or the window it closed is gone, so the word is found and the
// letter replaces it, play after play, and no letter reaches the document
// instead of the find field.
TEST_F(MacroPlaybackTest, KeysAfterAKeyThatOpensOrClosesAWindowGoWhereItLeftTheKeyboard)
{
    const auto findWindow = [] { return wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr); };
    const int flags = TWE_FindReplaceData.GetFlags();
    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
    twtest::OnBothDesktops([&] {
        for (int play = 1; play <= 4; ++play) {
            SCOPED_TRACE(play);
            TWE_FindReplaceData.SetFindString(wxString());
            TWE_FindReplaceData.m_findHistory.Clear();
            TwEditor* editor = Editor();
            editor->SetText("one\ntwo\nthree\nfour\n");
            editor->SetEmptySelection(0);
            // The pointer rests where the find window opens, over the middle
            // of the main window: without a window manager the keyboard
            // follows it.
            ASSERT_TRUE(twtest::GiveKeyboard(
                editor, editor->ScreenToClient(m_frame->GetScreenRect().GetPosition() +
                                               m_frame->GetSize() / 2)));
            EXPECT_TRUE(m_recorder->PlayKeyMacro("^fthree{ENTER}{ESC}X", editor));
            twtest::WaitForPlayback(m_recorder.get());
            EXPECT_TRUE(twtest::PumpUntil([&] { return !findWindow(); }));
            EXPECT_EQ(TextWithCaret(editor), "one\ntwo\nX|\nfour\n");
            EXPECT_EQ(TWE_FindReplaceData.GetFindString(), "three");
            if (wxWindow* open = findWindow())
                open->Destroy();
            twtest::PumpUntil([&] { return !findWindow(); });
        }
    });
    TWE_FindReplaceData.SetFlags(flags);
}
