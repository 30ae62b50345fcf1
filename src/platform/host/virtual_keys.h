// The virtual-key codes the program speaks and the X11 keys behind them: one
// table of data (code, keysym, keysym when sent as an extended key, scan code).
#pragma once

#include <cstdint>

namespace platform {

// Virtual-key codes the program names.
constexpr uint8_t VK_CANCEL = 0x03;
constexpr uint8_t VK_BACK = 0x08;
constexpr uint8_t VK_TAB = 0x09;
constexpr uint8_t VK_RETURN = 0x0D;
constexpr uint8_t VK_SHIFT = 0x10;
constexpr uint8_t VK_CONTROL = 0x11;
constexpr uint8_t VK_MENU = 0x12;
constexpr uint8_t VK_PAUSE = 0x13;
constexpr uint8_t VK_CAPITAL = 0x14;
constexpr uint8_t VK_ESCAPE = 0x1B;
constexpr uint8_t VK_SPACE = 0x20;
constexpr uint8_t VK_PRIOR = 0x21;
constexpr uint8_t VK_NEXT = 0x22;
constexpr uint8_t VK_END = 0x23;
constexpr uint8_t VK_HOME = 0x24;
constexpr uint8_t VK_LEFT = 0x25;
constexpr uint8_t VK_UP = 0x26;
constexpr uint8_t VK_RIGHT = 0x27;
constexpr uint8_t VK_DOWN = 0x28;
constexpr uint8_t VK_SNAPSHOT = 0x2C;
constexpr uint8_t VK_INSERT = 0x2D;
constexpr uint8_t VK_DELETE = 0x2E;
constexpr uint8_t VK_LWIN = 0x5B;
constexpr uint8_t VK_RWIN = 0x5C;
constexpr uint8_t VK_APPS = 0x5D;
constexpr uint8_t VK_SLEEP = 0x5F;
constexpr uint8_t VK_NUMPAD0 = 0x60;
constexpr uint8_t VK_MULTIPLY = 0x6A;
constexpr uint8_t VK_ADD = 0x6B;
constexpr uint8_t VK_SUBTRACT = 0x6D;
constexpr uint8_t VK_DECIMAL = 0x6E;
constexpr uint8_t VK_DIVIDE = 0x6F;
constexpr uint8_t VK_F1 = 0x70;
constexpr uint8_t VK_NUMLOCK = 0x90;
constexpr uint8_t VK_SCROLL = 0x91;
constexpr uint8_t VK_LSHIFT = 0xA0;
constexpr uint8_t VK_RSHIFT = 0xA1;
constexpr uint8_t VK_LCONTROL = 0xA2;
constexpr uint8_t VK_RCONTROL = 0xA3;
constexpr uint8_t VK_LMENU = 0xA4;
constexpr uint8_t VK_RMENU = 0xA5;

struct VirtualKey
{
    uint8_t code;
    unsigned long keysym;         // the key's X11 keysym
    unsigned long extendedKeysym; // the keysym with the extended-key flag; 0: the same key
    uint8_t scanCode;             // the key's scan code (set 1), as the keyboard reports it
};

// The entry of a virtual-key code; null for a code no key stands behind.
const VirtualKey* FindVirtualKey(unsigned code);

// The first entry (in code order) whose scan code is the given one; null when
// none is.
const VirtualKey* FindVirtualKeyByScanCode(unsigned scanCode);

// Every entry, in code order.
const VirtualKey* VirtualKeysBegin();
const VirtualKey* VirtualKeysEnd();

// The keysym of a character (Latin-1 characters are their own keysyms, the
// rest of Unicode is offset by 0x01000000, control characters map to their
// keys); 0 for characters no key can type.
unsigned long KeysymOfChar(char32_t ch);

} // namespace platform
