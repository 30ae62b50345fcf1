// The X server's keyboard pressed as a person presses it, on a connection of
// the test's own: the keys of the layout that type a character, with Shift
// where the key's level needs it, and spare keycodes bound to characters the
// layout lacks, as a keyboard that has them would. Include it after the test
// framework and the toolkit: Xlib's macros (None, Bool) would break them.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

namespace twtest {

// A key of a burst: the keysym it types, with Control or Alt held down.
struct BurstKey
{
    KeySym keysym;
    bool control = false;
    bool alt = false;
};

class RealKeyboard
{
public:
    RealKeyboard() : m_display(XOpenDisplay(nullptr)) {}
    ~RealKeyboard()
    {
        if (!m_display)
            return;
        for (KeyCode keycode : m_bound) {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(m_display, keycode, 1, &none, 1);
        }
        XSync(m_display, False);
        XCloseDisplay(m_display);
    }
    RealKeyboard(const RealKeyboard&) = delete;
    RealKeyboard& operator=(const RealKeyboard&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // Every key that types the keysym on the first two levels of the
    // layout's first group: the keycode, and whether it takes Shift.
    std::vector<std::pair<KeyCode, bool>> KeysTyping(KeySym keysym) const
    {
        std::vector<std::pair<KeyCode, bool>> keys;
        int minKeycode = 0, maxKeycode = 0;
        XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
        for (int keycode = minKeycode; keycode <= maxKeycode; ++keycode)
            for (int level = 0; level < 2; ++level)
                if (XkbKeycodeToKeysym(m_display, KeyCode(keycode), 0, level) == keysym) {
                    keys.emplace_back(KeyCode(keycode), level == 1);
                    break;
                }
        return keys;
    }

    // A keycode without symbols, bound to the keysym on both levels until
    // the keyboard goes; 0 when none is free.
    KeyCode Bind(KeySym keysym)
    {
        int minKeycode = 0, maxKeycode = 0;
        XDisplayKeycodes(m_display, &minKeycode, &maxKeycode);
        for (int keycode = maxKeycode; keycode >= minKeycode; --keycode) {
            int perKeycode = 0;
            KeySym* symbols = XGetKeyboardMapping(m_display, KeyCode(keycode), 1, &perKeycode);
            bool empty = true;
            for (int i = 0; symbols && i < perKeycode; ++i)
                empty = empty && symbols[i] == NoSymbol;
            if (symbols)
                XFree(symbols);
            bool taken = false;
            for (KeyCode bound : m_bound)
                taken = taken || bound == keycode;
            if (!empty || taken)
                continue;
            KeySym pair[2] = {keysym, keysym};
            XChangeKeyboardMapping(m_display, keycode, 2, pair, 1);
            XSync(m_display, False);
            m_bound.push_back(KeyCode(keycode));
            return KeyCode(keycode);
        }
        return 0;
    }

    // One press and release of the key, with Left Shift around it, and Left
    // Control and Left Alt when asked.
    void Press(KeyCode keycode, bool shifted, bool control = false, bool alt = false)
    {
        const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
        const KeyCode ctrl = XKeysymToKeycode(m_display, XK_Control_L);
        const KeyCode altKey = XKeysymToKeycode(m_display, XK_Alt_L);
        if (control)
            XTestFakeKeyEvent(m_display, ctrl, True, CurrentTime);
        if (alt)
            XTestFakeKeyEvent(m_display, altKey, True, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(m_display, shift, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keycode, True, CurrentTime);
        XTestFakeKeyEvent(m_display, keycode, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(m_display, shift, False, CurrentTime);
        if (alt)
            XTestFakeKeyEvent(m_display, altKey, False, CurrentTime);
        if (control)
            XTestFakeKeyEvent(m_display, ctrl, False, CurrentTime);
        XSync(m_display, False);
    }

    // Presses the keys of the keysyms one after another as fast as the server
    // takes them, each on the first key of the layout that types it; false
    // when one has no key.
    bool Burst(const std::vector<BurstKey>& burst)
    {
        for (const BurstKey& key : burst) {
            const std::vector<std::pair<KeyCode, bool>> keys = KeysTyping(key.keysym);
            if (keys.empty())
                return false;
            Press(keys.front().first, keys.front().second, key.control, key.alt);
        }
        return true;
    }

private:
    Display* m_display;
    std::vector<KeyCode> m_bound;
};

} // namespace twtest
