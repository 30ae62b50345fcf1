// Temporary keycode bindings on the calling thread's connection.
#include "platform/host/temporary_keys.h"

#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"
#include "platform/host/x11_connection.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// A client translates a key event with the keymap as it is when it reads the
// event, not as it was when the key was pressed; a keycode is rebound or
// unbound only when its last key is this old. Real time, not scaled: the
// program being typed into needs it whatever pace the keys are sent at.
constexpr std::chrono::milliseconds SETTLE_TIME{250};

struct BorrowedKey
{
    KeyCode keycode = 0;
    KeySym keysym = NoSymbol; // NoSymbol while unbound
    Clock::time_point lastUsed;
};

struct ThreadKeys
{
    bool scanned = false;
    std::vector<BorrowedKey> keys; // every keycode free to borrow
};
thread_local ThreadKeys t_keys;

bool IsModifierKeycode(const XModifierKeymap* modifiers, KeyCode keycode)
{
    const int count = 8 * modifiers->max_keypermod;
    return std::find(modifiers->modifiermap, modifiers->modifiermap + count, keycode) !=
           modifiers->modifiermap + count;
}

// The keycodes that carry no symbol and no modifier.
void ScanFreeKeycodes(Display* display)
{
    t_keys.scanned = true;
    int minKeycode = 0, maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    const int count = maxKeycode - minKeycode + 1;
    KeySym* symbols = XGetKeyboardMapping(display, KeyCode(minKeycode), count, &perKeycode);
    XModifierKeymap* modifiers = XGetModifierMapping(display);
    if (symbols && modifiers) {
        // From the top: the low keycodes are the ones keyboards report.
        for (int i = count - 1; i >= 0; --i) {
            const KeySym* row = symbols + i * perKeycode;
            const bool empty = std::all_of(row, row + perKeycode,
                                           [](KeySym symbol) { return symbol == NoSymbol; });
            const KeyCode keycode = KeyCode(minKeycode + i);
            if (empty && !IsModifierKeycode(modifiers, keycode))
                t_keys.keys.push_back({keycode, NoSymbol, {}});
        }
    }
    if (symbols)
        XFree(symbols);
    if (modifiers)
        XFreeModifiermap(modifiers);
}

void WaitUntilSettled(const BorrowedKey& key)
{
    const Clock::time_point settled = key.lastUsed + SETTLE_TIME;
    const Clock::time_point now = Clock::now();
    if (now < settled)
        std::this_thread::sleep_for(settled - now);
}

void Bind(Display* display, BorrowedKey& key, KeySym keysym)
{
    // The same symbol on both levels, so that a held Shift keeps it.
    KeySym pair[2] = {keysym, keysym};
    XChangeKeyboardMapping(display, key.keycode, 2, pair, 1);
    key.keysym = keysym;
}

BorrowedKey* KeyFor(Display* display, KeySym keysym)
{
    if (!t_keys.scanned)
        ScanFreeKeycodes(display);
    for (BorrowedKey& key : t_keys.keys)
        if (key.keysym == keysym)
            return &key;
    if (t_keys.keys.empty())
        return nullptr;
    // An unbound keycode if there is one, else the one used longest ago.
    BorrowedKey* chosen = &t_keys.keys.front();
    for (BorrowedKey& key : t_keys.keys) {
        if (key.keysym == NoSymbol) {
            chosen = &key;
            break;
        }
        if (key.lastUsed < chosen->lastUsed)
            chosen = &key;
    }
    if (chosen->keysym != NoSymbol)
        WaitUntilSettled(*chosen);
    Bind(display, *chosen, keysym);
    return chosen;
}

} // namespace

bool CharKeyEvent(char32_t ch, uint32_t flags)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    if (!connection->HasXTest()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    const KeySym keysym = KeysymOfChar(ch);
    Display* display = connection->Dpy();
    BorrowedKey* key = keysym ? KeyFor(display, keysym) : nullptr;
    if (!key) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    XTestFakeKeyEvent(display, key->keycode, (flags & KEYEVENTF_KEYUP) ? False : True, CurrentTime);
    XSync(display, False);
    key->lastUsed = Clock::now();
    return true;
}

void RestoreTemporaryKeys()
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return;
    Display* display = connection->Dpy();
    bool changed = false;
    for (BorrowedKey& key : t_keys.keys) {
        if (key.keysym == NoSymbol)
            continue;
        WaitUntilSettled(key);
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(display, key.keycode, 1, &none, 1);
        key.keysym = NoSymbol;
        changed = true;
    }
    if (changed)
        XSync(display, False);
}

} // namespace platform
