// Synthesised keyboard and mouse input through the XTest extension, the
// keyboard's layout and state through XKB, and the screen's size.
#pragma once

#include "platform/host/platform_base.h"

#include <cstdint>

namespace platform {

constexpr uint32_t KEYEVENTF_EXTENDEDKEY = 0x0001;
constexpr uint32_t KEYEVENTF_KEYUP = 0x0002;
constexpr uint32_t MOUSEEVENTF_MOVE = 0x0001;
constexpr uint32_t MOUSEEVENTF_ABSOLUTE = 0x8000;

constexpr unsigned MAPVK_VK_TO_VSC = 0;
constexpr unsigned MAPVK_VSC_TO_VK = 1;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;

// One key press (flags 0) or release (KEYEVENTF_KEYUP) of a virtual key,
// delivered like a typed key to the window that has the input focus. The
// extended-key flag picks the key's right-hand or keypad twin where it has
// one (Enter of the keypad, right Ctrl, right Alt). The scan code is not
// needed: the virtual key names the key. False, with the last error set,
// when no key of the layout stands behind the code or there is no display.
bool KeybdEvent(uint8_t virtualKey, uint8_t scanCode, uint32_t flags);

struct KeyboardInput
{
    uint16_t virtualKey = 0;
    uint16_t scanCode = 0;
    uint32_t flags = 0;
};

// A pointer move. With MOUSEEVENTF_ABSOLUTE, dx and dy run from 0 to 65535
// across the screen; otherwise they are a move in pixels.
struct MouseInput
{
    long dx = 0;
    long dy = 0;
    uint32_t flags = 0;
};

struct Input
{
    enum class Type
    {
        Mouse,
        Keyboard,
    };
    Type type = Type::Keyboard;
    KeyboardInput keyboard;
    MouseInput mouse;
};

// Delivers the records in order; returns how many were delivered.
unsigned SendInput(const Input* inputs, unsigned count);

// The virtual key (low byte) and shift state (high byte: 0x01 Shift) that
// type the character in the current layout, on its own or with Shift; -1 when
// no key of the virtual-key table does (a character on the AltGr levels
// included). KeybdEvent of that virtual key presses the very key found. Where
// the layout has the character on more than one key, the one that takes
// Shift for it is chosen when `shifted` is set, and one that does not
// otherwise, so that a Shift the caller presses anyway does not turn the
// character into another ("<" is on the key beside Left Shift and, with
// Shift, on the comma key).
int16_t VkKeyScan(char32_t ch, bool shifted = false);

// MAPVK_VK_TO_VSC: the scan code of a virtual key; MAPVK_VSC_TO_VK: the
// virtual key of a scan code. 0 when there is none or the type is unknown.
unsigned MapVirtualKey(unsigned code, unsigned mapType);

// Bit 15 set while the key is down; bit 0 the toggle state of Caps Lock, Num
// Lock and Scroll Lock (the keyboard's locked modifiers; Scroll Lock, which
// X11 keymaps usually leave without a lock, as toggled by the presses that
// this layer sends).
int16_t GetKeyState(int virtualKey);

// The same for all 256 virtual keys, one byte each (0x80 down, 0x01
// toggled). False when there is no display.
bool GetKeyboardState(uint8_t state[256]);

// Whether any key of the keyboard is down, whatever it types and whether or
// not a virtual key names it; false when there is no display.
bool IsAnyKeyDown();

// The calling thread's id.
unsigned long GetCurrentThreadId();

// On X11 every thread sees the display's one keyboard state, so attaching
// one thread's input to another's has nothing to do: true when both ids are
// non-zero.
bool AttachThreadInput(unsigned long threadId, unsigned long toThreadId, bool attach);

// SM_CXSCREEN, SM_CYSCREEN: the default screen's width and height in pixels;
// 0 for any other index or without a display.
int GetSystemMetrics(int index);

} // namespace platform
