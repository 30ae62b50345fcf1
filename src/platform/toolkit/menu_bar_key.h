// The key that opens a window's menu bar, as the desktop sets it for GTK
// ("gtk-menu-bar-accel", F10 unless the desktop says otherwise).
#pragma once

namespace platform {

struct KeyCombination
{
    int modifiers = 0; // wxACCEL_ALT, wxACCEL_CTRL, wxACCEL_SHIFT
    int keyCode = 0;   // the toolkit's key code; 0 for none
};

// The key that opens the menu bar of the window that has the keyboard; a key
// code of 0 when the desktop has turned it off or names a key the toolkit's
// key codes lack.
KeyCombination MenuBarOpeningKey();

} // namespace platform
