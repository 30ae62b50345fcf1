// Keyboard and mouse input on the layer's X11 connection of the calling thread.
#include "platform/host/input_services.h"

#include "platform/host/virtual_keys.h"
#include "platform/host/x11_connection.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

X11Connection* ConnectionWithXTest()
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (connection && !connection->HasXTest()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return connection;
}

bool IsKeycodeDown(const char keys[32], KeyCode keycode)
{
    return keycode && (keys[keycode / 8] & (1 << (keycode % 8)));
}

bool IsVirtualKeyDown(Display* display, const char keys[32], const VirtualKey& key)
{
    return IsKeycodeDown(keys, XKeysymToKeycode(display, key.keysym)) ||
           (key.extendedKeysym &&
            IsKeycodeDown(keys, XKeysymToKeycode(display, key.extendedKeysym)));
}

// Scroll Lock locks nothing in the usual X11 keymaps; where it does not, the
// layer keeps its toggle state itself, flipped by every press it sends.
std::atomic<bool> g_scrollLockToggled{false};

bool ScrollLockIsAModifier(Display* display)
{
    return XkbKeysymToModifiers(display, XK_Scroll_Lock) != 0;
}

// The lock keys' toggle state, from the keyboard's locked modifiers (Caps
// Lock is the Lock modifier; Num Lock and Scroll Lock are whichever
// modifiers their keys lock).
bool IsToggled(X11Connection& connection, unsigned virtualKey)
{
    if (virtualKey != VK_CAPITAL && virtualKey != VK_NUMLOCK && virtualKey != VK_SCROLL)
        return false;
    if (!connection.HasXkb())
        return false;
    Display* display = connection.Dpy();
    if (virtualKey == VK_SCROLL && !ScrollLockIsAModifier(display))
        return g_scrollLockToggled;
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    const unsigned mask =
        virtualKey == VK_CAPITAL
            ? LockMask
            : XkbKeysymToModifiers(display,
                                   virtualKey == VK_NUMLOCK ? XK_Num_Lock : XK_Scroll_Lock);
    return mask && (state.locked_mods & mask);
}

// A key that types a character: its keycode and whether Shift is needed.
struct CharKey
{
    KeyCode keycode;
    bool shifted;
};

// Whether the level of the key's first group is reached with no modifier (0)
// or with Shift alone (1); -1 for levels that take anything else (AltGr,
// Num Lock, Ctrl and Alt).
int ShiftOfLevel(XkbDescPtr xkb, KeyCode keycode, int level)
{
    if (level == 0)
        return 0;
    // A level may be reached several ways (Shift, or Caps Lock for a letter):
    // Shift alone must be one of them.
    const XkbKeyTypePtr type = XkbKeyKeyType(xkb, keycode, 0);
    for (int i = 0; i < type->map_count; ++i) {
        const XkbKTMapEntryRec& entry = type->map[i];
        if (entry.active && entry.level == level && entry.mods.mask == ShiftMask)
            return 1;
    }
    return -1;
}

// The keys of the layout's first group that type the keysym without a
// modifier or with Shift alone, in keycode order.
std::vector<CharKey> KeysTyping(Display* display, KeySym keysym)
{
    std::vector<CharKey> keys;
    XkbDescPtr xkb = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
    if (!xkb)
        return keys;
    for (int keycode = xkb->min_key_code; keycode <= xkb->max_key_code; ++keycode) {
        if (XkbKeyNumGroups(xkb, keycode) < 1)
            continue;
        const int levels = std::min<int>(XkbKeyGroupWidth(xkb, keycode, 0), 2);
        for (int level = 0; level < levels; ++level) {
            if (XkbKeySymEntry(xkb, keycode, level, 0) != keysym)
                continue;
            const int shift = ShiftOfLevel(xkb, KeyCode(keycode), level);
            if (shift >= 0)
                keys.push_back({KeyCode(keycode), shift == 1});
            break;
        }
    }
    XkbFreeKeyboard(xkb, 0, True);
    return keys;
}

// The virtual key whose key KeybdEvent presses is this keycode; 0 for none.
uint8_t VirtualKeyOfKeycode(Display* display, KeyCode keycode)
{
    for (const VirtualKey* key = VirtualKeysBegin(); key != VirtualKeysEnd(); ++key)
        if (XKeysymToKeycode(display, key->keysym) == keycode)
            return key->code;
    return 0;
}

} // namespace

bool KeybdEvent(uint8_t virtualKey, uint8_t /*scanCode*/, uint32_t flags)
{
    X11Connection* connection = ConnectionWithXTest();
    if (!connection)
        return false;
    const VirtualKey* key = FindVirtualKey(virtualKey);
    if (!key) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const KeySym keysym =
        (flags & KEYEVENTF_EXTENDEDKEY) && key->extendedKeysym ? key->extendedKeysym : key->keysym;
    Display* display = connection->Dpy();
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (!keycode) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const bool down = !(flags & KEYEVENTF_KEYUP);
    if (down && virtualKey == VK_SCROLL && !ScrollLockIsAModifier(display))
        g_scrollLockToggled = !g_scrollLockToggled;
    XTestFakeKeyEvent(display, keycode, down ? True : False, CurrentTime);
    // Synced, so that whoever looks next (another connection too) sees the key.
    XSync(display, False);
    return true;
}

unsigned SendInput(const Input* inputs, unsigned count)
{
    X11Connection* connection = ConnectionWithXTest();
    if (!connection)
        return 0;
    Display* display = connection->Dpy();
    unsigned delivered = 0;
    for (unsigned i = 0; i < count; ++i) {
        const Input& input = inputs[i];
        if (input.type == Input::Type::Keyboard) {
            if (!KeybdEvent(uint8_t(input.keyboard.virtualKey), uint8_t(input.keyboard.scanCode),
                            input.keyboard.flags))
                break;
        } else if (input.mouse.flags & MOUSEEVENTF_MOVE) {
            if (input.mouse.flags & MOUSEEVENTF_ABSOLUTE) {
                const int screen = DefaultScreen(display);
                const double width = DisplayWidth(display, screen) - 1;
                const double height = DisplayHeight(display, screen) - 1;
                // Rounding undoes the caller's truncated scaling exactly.
                const int x = int(std::lround(double(input.mouse.dx) * width / 65535.0));
                const int y = int(std::lround(double(input.mouse.dy) * height / 65535.0));
                XTestFakeMotionEvent(display, screen, x, y, CurrentTime);
            } else {
                XTestFakeRelativeMotionEvent(display, int(input.mouse.dx), int(input.mouse.dy),
                                             CurrentTime);
            }
            XSync(display, False);
        }
        ++delivered;
    }
    return delivered;
}

int16_t VkKeyScan(char32_t ch, bool shifted)
{
    const KeySym keysym = KeysymOfChar(ch);
    X11Connection* connection = X11Connection::ForThisThread();
    if (!keysym || !connection || !connection->HasXkb())
        return -1;
    Display* display = connection->Dpy();
    int16_t other = -1;
    for (const CharKey& key : KeysTyping(display, keysym)) {
        const uint8_t virtualKey = VirtualKeyOfKeycode(display, key.keycode);
        if (!virtualKey)
            continue;
        const int16_t scan = int16_t((key.shifted ? 0x0100 : 0) | virtualKey);
        if (key.shifted == shifted)
            return scan;
        if (other == -1)
            other = scan;
    }
    return other;
}

unsigned MapVirtualKey(unsigned code, unsigned mapType)
{
    if (mapType == MAPVK_VK_TO_VSC) {
        const VirtualKey* key = FindVirtualKey(code);
        return key ? key->scanCode : 0;
    }
    if (mapType == MAPVK_VSC_TO_VK) {
        const VirtualKey* key = FindVirtualKeyByScanCode(code);
        return key ? key->code : 0;
    }
    return 0;
}

int16_t GetKeyState(int virtualKey)
{
    X11Connection* connection = X11Connection::ForThisThread();
    const VirtualKey* key = FindVirtualKey(unsigned(virtualKey));
    if (!connection || !key)
        return 0;
    char keys[32] = {};
    XQueryKeymap(connection->Dpy(), keys);
    const bool down = IsVirtualKeyDown(connection->Dpy(), keys, *key);
    const bool toggled = IsToggled(*connection, key->code);
    return int16_t((down ? 0x8000 : 0) | (toggled ? 1 : 0));
}

bool GetKeyboardState(uint8_t state[256])
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    std::memset(state, 0, 256);
    char keys[32] = {};
    XQueryKeymap(connection->Dpy(), keys);
    for (const VirtualKey* key = VirtualKeysBegin(); key != VirtualKeysEnd(); ++key) {
        if (IsVirtualKeyDown(connection->Dpy(), keys, *key))
            state[key->code] |= 0x80;
        if (IsToggled(*connection, key->code))
            state[key->code] |= 0x01;
    }
    return true;
}

bool IsAnyKeyDown()
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    char keys[32] = {};
    XQueryKeymap(connection->Dpy(), keys);
    for (const char byte : keys)
        if (byte)
            return true;
    return false;
}

unsigned long GetCurrentThreadId()
{
    return static_cast<unsigned long>(syscall(SYS_gettid));
}

bool AttachThreadInput(unsigned long threadId, unsigned long toThreadId, bool /*attach*/)
{
    return threadId != 0 && toThreadId != 0;
}

int GetSystemMetrics(int index)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return 0;
    Display* display = connection->Dpy();
    switch (index) {
    case SM_CXSCREEN:
        return DisplayWidth(display, DefaultScreen(display));
    case SM_CYSCREEN:
        return DisplayHeight(display, DefaultScreen(display));
    default:
        return 0;
    }
}

} // namespace platform
