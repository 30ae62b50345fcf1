// The virtual-key table: which X11 key each virtual-key code presses.
#include "platform/host/virtual_keys.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Sorted by code. Letters and digits are the unshifted keys of the layout;
// the punctuation codes name the keys of a US keyboard by their unshifted
// character, which is how the layout finds them.
constexpr VirtualKey VIRTUAL_KEYS[] = {
    {VK_CANCEL, XK_Break, 0, 0x46},
    {VK_BACK, XK_BackSpace, 0, 0x0E},
    {VK_TAB, XK_Tab, 0, 0x0F},
    {VK_RETURN, XK_Return, XK_KP_Enter, 0x1C},
    {VK_SHIFT, XK_Shift_L, XK_Shift_R, 0x2A},
    {VK_CONTROL, XK_Control_L, XK_Control_R, 0x1D},
    {VK_MENU, XK_Alt_L, XK_Alt_R, 0x38},
    {VK_PAUSE, XK_Pause, 0, 0x45},
    {VK_CAPITAL, XK_Caps_Lock, 0, 0x3A},
    {VK_ESCAPE, XK_Escape, 0, 0x01},
    {VK_SPACE, XK_space, 0, 0x39},
    {VK_PRIOR, XK_Prior, 0, 0x49},
    {VK_NEXT, XK_Next, 0, 0x51},
    {VK_END, XK_End, 0, 0x4F},
    {VK_HOME, XK_Home, 0, 0x47},
    {VK_LEFT, XK_Left, 0, 0x4B},
    {VK_UP, XK_Up, 0, 0x48},
    {VK_RIGHT, XK_Right, 0, 0x4D},
    {VK_DOWN, XK_Down, 0, 0x50},
    {VK_SNAPSHOT, XK_Print, 0, 0x54},
    {VK_INSERT, XK_Insert, 0, 0x52},
    {VK_DELETE, XK_Delete, 0, 0x53},
    {'0', XK_0, 0, 0x0B},
    {'1', XK_1, 0, 0x02},
    {'2', XK_2, 0, 0x03},
    {'3', XK_3, 0, 0x04},
    {'4', XK_4, 0, 0x05},
    {'5', XK_5, 0, 0x06},
    {'6', XK_6, 0, 0x07},
    {'7', XK_7, 0, 0x08},
    {'8', XK_8, 0, 0x09},
    {'9', XK_9, 0, 0x0A},
    {'A', XK_a, 0, 0x1E},
    {'B', XK_b, 0, 0x30},
    {'C', XK_c, 0, 0x2E},
    {'D', XK_d, 0, 0x20},
    {'E', XK_e, 0, 0x12},
    {'F', XK_f, 0, 0x21},
    {'G', XK_g, 0, 0x22},
    {'H', XK_h, 0, 0x23},
    {'I', XK_i, 0, 0x17},
    {'J', XK_j, 0, 0x24},
    {'K', XK_k, 0, 0x25},
    {'L', XK_l, 0, 0x26},
    {'M', XK_m, 0, 0x32},
    {'N', XK_n, 0, 0x31},
    {'O', XK_o, 0, 0x18},
    {'P', XK_p, 0, 0x19},
    {'Q', XK_q, 0, 0x10},
    {'R', XK_r, 0, 0x13},
    {'S', XK_s, 0, 0x1F},
    {'T', XK_t, 0, 0x14},
    {'U', XK_u, 0, 0x16},
    {'V', XK_v, 0, 0x2F},
    {'W', XK_w, 0, 0x11},
    {'X', XK_x, 0, 0x2D},
    {'Y', XK_y, 0, 0x15},
    {'Z', XK_z, 0, 0x2C},
    {VK_LWIN, XK_Super_L, 0, 0x5B},
    {VK_RWIN, XK_Super_R, 0, 0x5C},
    {VK_APPS, XK_Menu, 0, 0x5D},
    {VK_SLEEP, XF86XK_Sleep, 0, 0x5F},
    {0x60, XK_KP_0, 0, 0x52},
    {0x61, XK_KP_1, 0, 0x4F},
    {0x62, XK_KP_2, 0, 0x50},
    {0x63, XK_KP_3, 0, 0x51},
    {0x64, XK_KP_4, 0, 0x4B},
    {0x65, XK_KP_5, 0, 0x4C},
    {0x66, XK_KP_6, 0, 0x4D},
    {0x67, XK_KP_7, 0, 0x47},
    {0x68, XK_KP_8, 0, 0x48},
    {0x69, XK_KP_9, 0, 0x49},
    {VK_MULTIPLY, XK_KP_Multiply, 0, 0x37},
    {VK_ADD, XK_KP_Add, 0, 0x4E},
    {VK_SUBTRACT, XK_KP_Subtract, 0, 0x4A},
    {VK_DECIMAL, XK_KP_Decimal, 0, 0x53},
    {VK_DIVIDE, XK_KP_Divide, 0, 0x35},
    {0x70, XK_F1, 0, 0x3B},
    {0x71, XK_F2, 0, 0x3C},
    {0x72, XK_F3, 0, 0x3D},
    {0x73, XK_F4, 0, 0x3E},
    {0x74, XK_F5, 0, 0x3F},
    {0x75, XK_F6, 0, 0x40},
    {0x76, XK_F7, 0, 0x41},
    {0x77, XK_F8, 0, 0x42},
    {0x78, XK_F9, 0, 0x43},
    {0x79, XK_F10, 0, 0x44},
    {0x7A, XK_F11, 0, 0x57},
    {0x7B, XK_F12, 0, 0x58},
    {VK_NUMLOCK, XK_Num_Lock, 0, 0x45},
    {VK_SCROLL, XK_Scroll_Lock, 0, 0x46},
    {VK_LSHIFT, XK_Shift_L, 0, 0x2A},
    {VK_RSHIFT, XK_Shift_R, 0, 0x36},
    {VK_LCONTROL, XK_Control_L, 0, 0x1D},
    {VK_RCONTROL, XK_Control_R, 0, 0x1D},
    {VK_LMENU, XK_Alt_L, 0, 0x38},
    {VK_RMENU, XK_Alt_R, 0, 0x38},
    {0xBA, XK_semicolon, 0, 0x27},
    {0xBB, XK_equal, 0, 0x0D},
    {0xBC, XK_comma, 0, 0x33},
    {0xBD, XK_minus, 0, 0x0C},
    {0xBE, XK_period, 0, 0x34},
    {0xBF, XK_slash, 0, 0x35},
    {0xC0, XK_grave, 0, 0x29},
    {0xDB, XK_bracketleft, 0, 0x1A},
    {0xDC, XK_backslash, 0, 0x2B},
    {0xDD, XK_bracketright, 0, 0x1B},
    {0xDE, XK_apostrophe, 0, 0x28},
    {0xE2, XK_less, 0, 0x56},
};

} // namespace

// Binary search by code, which holds only while the table stays in ascending order without
// duplicates; an entry put in the wrong place can make its own or other codes impossible to find.
// The code is compared as a full unsigned, so 0x141 does not pass for 0x41. The result points into
// the constant table: it stays valid for the whole run and must not be freed.
const VirtualKey* FindVirtualKey(unsigned code)
{
    // lower_bound gives the first entry whose code is not below the one asked for, which need not
    // be equal: 0x07 lands on VK_BACK (0x08), and 0xFF lands on the end.
    const auto found =
        std::lower_bound(std::begin(VIRTUAL_KEYS), std::end(VIRTUAL_KEYS), code,
                         [](const VirtualKey& key, unsigned value) { return key.code < value; });
    // The end must be ruled out before the code is read, since no entry stands there.
    return found != std::end(VIRTUAL_KEYS) && found->code == code ? found : nullptr;
}

// A linear search, because the table is not ordered by scan code and several entries share one.
// The earlier entry wins: 0x2A gives VK_SHIFT and not VK_LSHIFT, and 0x52 gives VK_INSERT and not
// the keypad's 0x60. Moving or adding entries can therefore change the answer.
const VirtualKey* FindVirtualKeyByScanCode(unsigned scanCode)
{
    for (const VirtualKey& key : VIRTUAL_KEYS)
        if (key.scanCode == scanCode)
            return &key;
    // No entry has scan code 0, so 0 ends here too.
    return nullptr;
}

// Together with VirtualKeysEnd this forms a half-open range over the table, which is private to
// this source file; a caller steps from here until the two pointers are equal.
const VirtualKey* VirtualKeysBegin()
{
    return std::begin(VIRTUAL_KEYS);
}

// Points one past the last entry: a bound to compare with, not an entry to read.
const VirtualKey* VirtualKeysEnd()
{
    return std::end(VIRTUAL_KEYS);
}

// Works from the character's value alone and does not consult the table. Case is therefore kept:
// 'A' gives 0x41, the capital's keysym, whereas the table's entry for the 'A' key holds the small
// letter's.
unsigned long KeysymOfChar(char32_t ch)
{
    switch (ch) {
    case '\b':
        return XK_BackSpace;
    case '\t':
        return XK_Tab;
    case '\r':
    // Either line-end character gives Return, so a CR LF pair converted one character at a time
    // gives it twice.
    case '\n':
        return XK_Return;
    case 0x1B:
        return XK_Escape;
    default:
        break;
    }
    // The gap between the ranges, 0x7F to 0x9F, holds control characters and falls through to 0. A
    // character inside them is returned unchanged: U+00E9 gives 0xE9.
    if ((ch >= 0x20 && ch <= 0x7E) || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    // The largest character, 0x10FFFF, stays below bit 24, so the OR acts as an addition: U+20AC
    // gives 0x010020AC.
    if (ch > 0xFF && ch <= 0x10FFFF)
        return 0x01000000 | ch;
    // Reached by control characters without a case above, by 0x7F to 0x9F and by values beyond
    // 0x10FFFF. 0 is also X11's NoSymbol.
    return 0;
}

} // namespace platform
