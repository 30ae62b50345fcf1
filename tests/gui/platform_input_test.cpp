// Synthesised input through the platform layer on the test display: keys
// arriving at a toolkit window with the right modifiers, the keyboard's
// state, and pointer moves on the 0..65535 scale.
#include "gui/user_input.h"
#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"
#include "platform/host/window_services.h"
#include "platform/toolkit/toolkit_window.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <thread>
#include <unistd.h>

// After the test framework: Xlib's macros (None, Bool) would break it.
#include "gui/x11_test_windows.h"

using namespace platform;

namespace {

struct SeenKey
{
    int keyCode = 0;
    bool shift = false;
    bool control = false;
    wxChar32 character = 0; // from the char event; 0 when none came
};

// A frame whose panel records the key-down and char events it receives.
class KeyTarget
{
public:
    KeyTarget()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Platform key target", wxPoint(40, 40),
                              wxSize(300, 200));
        m_panel = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
        m_panel->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            const int code = event.GetKeyCode();
            if (code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT)
                m_seen.push_back({code, event.ShiftDown(), event.ControlDown(), 0});
            event.Skip();
        });
        m_panel->Bind(wxEVT_CHAR, [this](wxKeyEvent& event) {
            if (!m_seen.empty())
                m_seen.back().character = event.GetUnicodeKey();
        });
        m_frame->Show();
        twtest::PumpEvents();
    }
    ~KeyTarget() { m_frame->Destroy(); }
    KeyTarget(const KeyTarget&) = delete;
    KeyTarget& operator=(const KeyTarget&) = delete;

    // The frame's X11 window, found as the program would find another's:
    // by process and title.
    WindowHandle FindWindow() const
    {
        WindowHandle found = 0;
        EnumWindows([&](WindowHandle window) {
            unsigned long pid = 0;
            GetWindowThreadProcessId(window, &pid);
            if (pid == unsigned(getpid()) && GetWindowText(window) == "Platform key target")
                found = window;
            return found == 0;
        });
        return found;
    }

    wxFrame* Frame() const { return m_frame; }
    wxPanel* Panel() const { return m_panel; }

    bool Focus()
    {
        const WindowHandle window = FindWindow();
        if (!window || !SetForegroundWindow(window))
            return false;
        twtest::PumpUntil([this] { return m_frame->IsActive(); });
        m_panel->SetFocus();
        twtest::PumpEvents();
        return m_frame->IsActive();
    }

    // The keys that have come since the last call: every key sent before
    // has come once the keyboard's sentinel (a Shift, not recorded) has.
    std::vector<SeenKey> Take()
    {
        EXPECT_TRUE(twtest::SettleKeyboard(m_panel));
        std::vector<SeenKey> seen;
        seen.swap(m_seen);
        return seen;
    }

private:
    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
    std::vector<SeenKey> m_seen;
};

void Press(uint8_t virtualKey, uint32_t flags = 0)
{
    ASSERT_TRUE(KeybdEvent(virtualKey, uint8_t(MapVirtualKey(virtualKey, MAPVK_VK_TO_VSC)), flags));
    ASSERT_TRUE(KeybdEvent(virtualKey, 0, flags | KEYEVENTF_KEYUP));
}

// Types a character the way the macro player does: the modifiers of its
// shift state around the key.
void TypeChar(char32_t ch)
{
    const int16_t scan = VkKeyScan(ch);
    ASSERT_NE(scan, -1);
    const int shiftState = scan >> 8;
    if (shiftState & 0x01)
        KeybdEvent(VK_SHIFT, 0, 0);
    if (shiftState & 0x02)
        KeybdEvent(VK_CONTROL, 0, 0);
    Press(uint8_t(scan & 0xFF));
    if (shiftState & 0x02)
        KeybdEvent(VK_CONTROL, 0, KEYEVENTF_KEYUP);
    if (shiftState & 0x01)
        KeybdEvent(VK_SHIFT, 0, KEYEVENTF_KEYUP);
}

} // namespace

TEST(PlatformInput, CharactersMapToKeysAndShiftStates)
{
    struct Case
    {
        char32_t ch;
        int16_t expected;
    };
    const Case cases[] = {
        {'a', 'A'},        {'A', 0x0100 | 'A'}, {'7', '7'},      {'&', 0x0100 | '7'},
        {'{', 0x01DB},     {'/', 0xBF},         {' ', 0x20},     {'\t', VK_TAB},
        {'\r', VK_RETURN}, {'\n', VK_RETURN},   {U'\u20AC', -1}, {char32_t(0xFF80), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VkKeyScan(c.ch), c.expected) << "U+" << std::hex << unsigned(c.ch);

    // "<" and ">" are on the key beside Left Shift (alone and with Shift) and
    // with Shift on the comma and full-stop keys: the key found agrees with
    // the Shift asked for, and the sender presses that very key.
    EXPECT_EQ(VkKeyScan('<', false), 0xE2);
    EXPECT_EQ(VkKeyScan('<', true), 0x01BC);
    EXPECT_EQ(VkKeyScan('>', true), 0x01BE);
    EXPECT_EQ(VkKeyScan('a', true), 'A'); // only one key: Shift is the caller's
}

TEST(PlatformInput, KeysArriveAtTheFocusedToolkitWindowWithTheirModifiers)
{
    KeyTarget target;
    // The program knows its own windows' handles without searching.
    EXPECT_NE(WindowHandleOf(target.Frame()), 0u);
    EXPECT_EQ(WindowHandleOf(target.Frame()), target.FindWindow());
    EXPECT_EQ(WindowHandleOf(target.Panel()), target.FindWindow());
    ASSERT_TRUE(target.Focus());
    EXPECT_EQ(GetForegroundWindow(), target.FindWindow());

    struct Case
    {
        const char* behaviour;
        std::function<void()> type;
        int keyCode;
        bool shift;
        bool control;
        wxChar32 character;
    };
    const Case cases[] = {
        {"a plain letter", [] { TypeChar('q'); }, 'Q', false, false, 'q'},
        {"a shifted letter", [] { TypeChar('Q'); }, 'Q', true, false, 'Q'},
        {"a shifted punctuation character", [] { TypeChar('{'); }, '[', true, false, '{'},
        {"a letter with Ctrl held",
         [] {
             KeybdEvent(VK_CONTROL, 0, 0);
             Press('S');
             KeybdEvent(VK_CONTROL, 0, KEYEVENTF_KEYUP);
         },
         'S', false, true, 0},
        {"Enter", [] { Press(VK_RETURN); }, WXK_RETURN, false, false, WXK_RETURN},
        {"Enter as an extended key is the keypad's",
         [] { Press(VK_RETURN, KEYEVENTF_EXTENDEDKEY); }, WXK_NUMPAD_ENTER, false, false, 0},
        {"an extended arrow key", [] { Press(VK_LEFT, KEYEVENTF_EXTENDEDKEY); }, WXK_LEFT, false,
         false, 0},
        {"a function key", [] { Press(VK_F1 + 4); }, WXK_F5, false, false, 0},
    };
    for (const Case& c : cases) {
        c.type();
        const std::vector<SeenKey> seen = target.Take();
        ASSERT_EQ(seen.size(), 1u) << c.behaviour;
        EXPECT_EQ(seen[0].keyCode, c.keyCode) << c.behaviour;
        EXPECT_EQ(seen[0].shift, c.shift) << c.behaviour;
        EXPECT_EQ(seen[0].control, c.control) << c.behaviour;
        if (c.character) {
            EXPECT_EQ(seen[0].character, c.character) << c.behaviour;
        }
    }

    // The macro player types on a thread of its own, over its own connection.
    std::thread([] { TypeChar('z'); }).join();
    const std::vector<SeenKey> fromThread = target.Take();
    ASSERT_EQ(fromThread.size(), 1u);
    EXPECT_EQ(fromThread[0].character, wxChar32('z'));
}

TEST(PlatformInput, KeyAndToggleStatesFollowTheKeyboard)
{
    uint8_t state[256];
    ASSERT_TRUE(KeybdEvent(VK_SHIFT, 0, 0));
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    ASSERT_TRUE(GetKeyboardState(state));
    EXPECT_TRUE(state[VK_SHIFT] & 0x80);
    EXPECT_FALSE(state[VK_CONTROL] & 0x80);
    ASSERT_TRUE(KeybdEvent(VK_SHIFT, 0, KEYEVENTF_KEYUP));
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);

    for (uint8_t lock : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL}) {
        const bool before = GetKeyState(lock) & 1;
        Press(lock);
        EXPECT_NE(bool(GetKeyState(lock) & 1), before) << int(lock);
        ASSERT_TRUE(GetKeyboardState(state));
        EXPECT_NE(bool(state[lock] & 1), before) << int(lock);
        Press(lock);
        EXPECT_EQ(bool(GetKeyState(lock) & 1), before) << int(lock);
    }
}

TEST(PlatformInput, ThePointerMovesToTheScaledPoint)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_GT(width, 1);
    ASSERT_GT(height, 1);
    twtest::X11TestWindows observer;
    for (const wxPoint point : {wxPoint(0, 0), wxPoint(width - 1, height - 1), wxPoint(123, 457)}) {
        // The scaling the program applies to a pixel position.
        Input move;
        move.type = Input::Type::Mouse;
        move.mouse.dx = long(65535.0 / (width - 1) * point.x);
        move.mouse.dy = long(65535.0 / (height - 1) * point.y);
        move.mouse.flags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        ASSERT_EQ(SendInput(&move, 1), 1u);
        Window root = 0, child = 0;
        int x = -1, y = -1, winX = 0, winY = 0;
        unsigned int mask = 0;
        XQueryPointer(observer.Dpy(), DefaultRootWindow(observer.Dpy()), &root, &child, &x, &y,
                      &winX, &winY, &mask);
        EXPECT_EQ(wxPoint(x, y), point);
    }
}
