// Typing characters that no key of the keyboard layout types: the character
// is bound for a while to a keycode the keymap leaves unused, and the keymap
// is given back afterwards.
#pragma once

#include "platform/host/platform_base.h"

#include <cstdint>

namespace platform {

// One press (flags 0) or release (KEYEVENTF_KEYUP) of a key that types the
// character, delivered like a typed key to the window with the input focus.
// The key is a keycode without symbols of its own, bound to the character on
// first use and kept bound until RestoreTemporaryKeys; when all such
// keycodes are taken, the one used longest ago is bound anew once the window
// has had the time to read its last key. False, with the last error set,
// when the character has no keysym, no keycode is free or there is no
// display.
bool CharKeyEvent(char32_t ch, uint32_t flags);

// Unbinds every keycode the calling thread bound, once the keys typed with
// them are old enough to have been read.
void RestoreTemporaryKeys();

} // namespace platform
