// What the keystroke synthesiser needs of the system: key events, the
// keyboard's state and layout, and pauses. The player thread uses the
// platform's (XTest and XKB on the player's own display connection); tests
// put a recording one in its place.
#pragma once

#include <cstdint>
#include <memory>

class KeyOutput
{
public:
    virtual ~KeyOutput() = default;

    // One press or release (flags: KEYEVENTF_KEYUP, KEYEVENTF_EXTENDEDKEY) of
    // a virtual key. False when the system refused it.
    virtual bool KeyEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags) = 0;
    // One press or release of a key that types the character, bound for the
    // purpose to a keycode the keymap leaves unused when no key of the layout
    // types it. False when the character cannot be typed.
    virtual bool CharKeyEvent(char32_t ch, uint32_t flags) = 0;
    // Gives back the keycodes bound by CharKeyEvent, once the focused window
    // has had the time to read the keys typed with them.
    virtual void RestoreKeymap() = 0;

    virtual void Pause(unsigned long milliseconds) = 0;
    // As VkKeyScan: virtual key in the low byte, shift state (0x01 Shift,
    // 0x02 Ctrl, 0x04 Alt) in the high byte; -1 when no key types it. Of
    // several keys that type it, one that takes Shift for it when `shifted`
    // is set, one that does not otherwise.
    virtual int16_t KeyScan(char32_t ch, bool shifted) = 0;
    virtual unsigned ScanCode(unsigned virtualKey) = 0;
    // As GetKeyState: bit 15 down, bit 0 toggled.
    virtual int16_t KeyState(int virtualKey) = 0;
    virtual bool KeyboardState(uint8_t state[256]) = 0;
    // Whether any key of the keyboard is down, named by a virtual key or not.
    virtual bool AnyKeyDown() = 0;
};

// The system's keyboard, through the platform layer on the calling thread.
std::unique_ptr<KeyOutput> CreatePlatformKeyOutput();
