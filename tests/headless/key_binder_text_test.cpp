// Key texts of the key binder: names in both directions, the modifier
// prefix, reading texts with either separator, and matching pressed keys.
#include "keybinder/tw_key_bind.h"
#include "keybinder/tw_menu_bar_keys.h"

#include <gtest/gtest.h>
#include <wx/event.h>

namespace {

// Sets the key code and all three modifiers directly, as a real key press would deliver them.
wxKeyEvent KeyDown(int keyCode, int modifiers)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.m_controlDown = (modifiers & TW_KEY_CTRL) != 0;
    event.m_altDown = (modifiers & TW_KEY_ALT) != 0;
    event.m_shiftDown = (modifiers & TW_KEY_SHIFT) != 0;
    return event;
}

} // namespace

TEST(KeyText, EveryNamedKeyWithEveryModifierSetReadsBackAsWritten)
{
    int named = 0;
    for (int code = 1; code < 1000; ++code) {
        const wxString name = TwKeyBind::KeyCodeToString(code);
        if (name.empty())
            continue;
        ++named;
        // 0 to 7 are all combinations of Ctrl, Alt and Shift. Each text must give back its
        // modifiers and its key code, and writing it again must give the same text.
        for (int modifiers = 0; modifiers <= 7; ++modifiers) {
            const wxString text = TwKeyBind(modifiers, code).ToString();
            const TwKeyBind read(text);
            SCOPED_TRACE(text.utf8_string());
            EXPECT_EQ(read.GetModifiers(), modifiers);
            EXPECT_EQ(read.GetKeyCode(), code);
            EXPECT_EQ(read.ToString(), text);
            EXPECT_TRUE(TwKeyBind::IsKeyText(text));
        }
    }
    // Letters, digits, the named keys, the function keys and the numpad.
    EXPECT_GT(named, 36 + 28 + 24 + 30);
}

TEST(KeyText, NamesAndTextsReadAsTheirKeys)
{
    // Reading is lenient and IsKeyText is strict. A text that names no key still gives its first
    // character, so F25 and FOO both read as F, and only IsKeyText tells them from a real F.
    // Modifiers are found even behind the key, as in Q-Ctrl. A separator at the end is the key
    // itself when another stands before it: Ctrl-- is Ctrl with minus, while Ctrl- has no key and
    // gives code 0. Numpad function keys are counted from zero, so F3 (numpad) is WXK_NUMPAD_F4.
    const struct
    {
        const char* text;
        int modifiers;
        int keyCode;
        bool namesAKey; // as stored shortcuts must
    } cases[] = {
        {"F", 0, 'F', true},
        {"F12", 0, WXK_F12, true},
        {"FOO", 0, 'F', false},
        {"F25", 0, 'F', false},
        {"ENTER", 0, WXK_RETURN, true},
        {"RETURN", 0, WXK_RETURN, true},
        {"HELP", 0, WXK_HELP, true},
        {"SEPARATOR", 0, WXK_SEPARATOR, true},
        {"CANCEL", 0, WXK_CANCEL, true},
        {"*", 0, '*', true},
        {"MULTIPLY", 0, WXK_MULTIPLY, true},
        {"Ctrl-DIVIDE", TW_KEY_CTRL, WXK_DIVIDE, true},
        {"F0 (numpad)", 0, WXK_NUMPAD_F1, true},
        {"F3 (numpad)", 0, WXK_NUMPAD_F4, true},
        {"5 (numpad)", 0, WXK_NUMPAD5, true},
        {"SPACE (numpad)", 0, WXK_NUMPAD_SPACE, true},
        {"Ctrl-+ (numpad)", TW_KEY_CTRL, WXK_NUMPAD_ADD, true},
        {"Ctrl-- (numpad)", TW_KEY_CTRL, WXK_NUMPAD_SUBTRACT, true},
        {"Ctrl-+", TW_KEY_CTRL, '+', true},
        {"Ctrl--", TW_KEY_CTRL, '-', true},
        {"-", 0, '-', true},
        {"Alt+F4", TW_KEY_ALT, WXK_F4, true},
        {"Alt-F4", TW_KEY_ALT, WXK_F4, true},
        {"alt+CTRL+x", TW_KEY_ALT | TW_KEY_CTRL, 'x', true},
        {"Ctrl Alt DELETE", TW_KEY_ALT | TW_KEY_CTRL, WXK_DELETE, true},
        {"Ctrl-a", TW_KEY_CTRL, 'a', true},
        {"Ctrl-Alt-Shift-HOME", TW_KEY_ALT | TW_KEY_CTRL | TW_KEY_SHIFT, WXK_HOME, true},
        {"Ctrl-", TW_KEY_CTRL, 0, false},
        {"", 0, 0, false},
        {"F99", 0, 'F', false},
        {"Ctrl-Alt-Del", TW_KEY_ALT | TW_KEY_CTRL, 'D', false},
        {"Ctrl-QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ", TW_KEY_CTRL, 'Q', false},
        {"Q-Ctrl", TW_KEY_CTRL, 'Q', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TwKeyBind key{wxString(c.text)};
        EXPECT_EQ(key.GetModifiers(), c.modifiers);
        EXPECT_EQ(key.GetKeyCode(), c.keyCode);
        EXPECT_EQ(TwKeyBind::IsKeyText(c.text), c.namesAKey);
    }
}

TEST(KeyText, WrittenNamesAndPrefixes)
{
    // The prefix is written in the fixed order Ctrl, Alt, Shift and with a minus, whichever
    // separator the text was read with.
    EXPECT_EQ(TwKeyBind(TW_KEY_CTRL | TW_KEY_ALT, WXK_F12).ToString(), "Ctrl-Alt-F12");
    EXPECT_EQ(TwKeyBind(TW_KEY_SHIFT, 'A').ToString(), "Shift-A");
    EXPECT_EQ(TwKeyBind(0, WXK_DELETE).ToString(), "DELETE");
    EXPECT_EQ(TwKeyBind(0, WXK_RETURN).ToString(), "RETURN");
    EXPECT_EQ(TwKeyBind(0, WXK_NUMPAD_PAGEUP).ToString(), "PAGEUP (numpad)");
    EXPECT_EQ(TwKeyBind(0, WXK_NUMPAD_F1).ToString(), "F0 (numpad)");
    EXPECT_EQ(TwKeyBind(0, ',').ToString(), ",");
    // -1 has every bit set and therefore gives all three prefixes.
    EXPECT_EQ(TwKeyBind::ModifiersToString(-1), "Ctrl-Alt-Shift-");
    // Modifier keys, some special keys and control codes have no name. The empty string is how
    // callers recognise a key that cannot be written.
    for (int code : {int(WXK_SHIFT), int(WXK_CONTROL), int(WXK_ALT), int(WXK_START), int(WXK_PAUSE),
                     int(WXK_NUMLOCK), 7, 0})
        EXPECT_EQ(TwKeyBind::KeyCodeToString(code), "") << code;
    // A modifier pressed alone gives only its prefix. Such a text reads back with key code 0 and
    // is not accepted by IsKeyText.
    EXPECT_EQ(TwKeyBind::KeyEventToString(KeyDown(WXK_CONTROL, TW_KEY_CTRL)), "Ctrl-");
    EXPECT_EQ(TwKeyBind::KeyEventToString(KeyDown('K', TW_KEY_CTRL | TW_KEY_SHIFT)),
              "Ctrl-Shift-K");
    // An unset binding holds -1 in both fields, unlike one read from an empty text, which holds 0
    // in both.
    EXPECT_EQ(TwKeyBind().GetModifiers(), -1);
    EXPECT_EQ(TwKeyBind().GetKeyCode(), -1);
}

TEST(KeyText, AShortcutMatchesOnlyItsExactModifiers)
{
    const TwKeyBind ctrlK(TW_KEY_CTRL, 'K');
    EXPECT_TRUE(ctrlK.MatchesEvent(KeyDown('K', TW_KEY_CTRL)));
    // An extra modifier prevents the match just as a missing one does, so Ctrl-K and Ctrl-Shift-K
    // can be bound to different commands.
    EXPECT_FALSE(ctrlK.MatchesEvent(KeyDown('K', TW_KEY_CTRL | TW_KEY_SHIFT)));
    EXPECT_FALSE(ctrlK.MatchesEvent(KeyDown('K', 0)));
    EXPECT_FALSE(ctrlK.MatchesEvent(KeyDown('L', TW_KEY_CTRL)));
    // A lower-case name never matches the key, which arrives as upper case.
    EXPECT_FALSE(TwKeyBind(wxString("Ctrl-a")).MatchesEvent(KeyDown('A', TW_KEY_CTRL)));
}

// The menu bar's own keys: the key that opens it, and Alt with the first
// single "&" mark of each title ("&&" is an ampersand), whatever its case.
TEST(KeyText, MenuBarKeysAreItsOpeningKeyAndAltWithEachMenusLetter)
{
    // In "Save && &Quit" the doubled mark is passed over and Q is the letter. "Debug" has no mark
    // and "A&&B" only an ampersand, so Alt-D and Alt-B stay free. "&tools" answers to Alt-T
    // although its letter is lower case.
    wxArrayString titles;
    for (const char* title : {"&File", "Save && &Quit", "Debug", "&tools", "A&&B"})
        titles.Add(title);
    // The opening key is compared with its modifiers, so Shift-F10 is not taken by F10. The
    // letters likewise need Alt alone.
    const TwMenuBarKeys keys(titles, TwKeyBind(0, WXK_F10));
    const struct
    {
        const char* key;
        const char* use;
    } cases[] = {
        {"F10", "Menu bar (opens the menus)"},
        {"Alt-F", "Menu bar (opens File)"},
        {"Alt-Q", "Menu bar (opens Save & Quit)"},
        {"Alt-T", "Menu bar (opens tools)"},
        {"Alt-S", ""},
        {"Alt-D", ""},
        {"Alt-B", ""},
        {"Ctrl-F", ""},
        {"Alt-Shift-F", ""},
        {"Shift-F10", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys.UseOf(TwKeyBind(wxString(c.key))).utf8_string(), c.use) << c.key;
    // Key code 0 means that there is no opening key. It must not match a binding that is itself
    // empty.
    EXPECT_EQ(TwMenuBarKeys(titles, TwKeyBind(0, 0)).UseOf(TwKeyBind(0, 0)), "")
        << "a desktop without an opening key";
}
