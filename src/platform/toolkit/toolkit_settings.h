// Toolkit settings the windows need that wx 3.2.2's interface lacks: GTK
// 3.24.38 (Debian 12) gives scroll bars that fade in and out, draws tree
// expanders from the theme's scalable icons, and keeps keys on its stock
// items, which wx shows beside the menu items with a stock id.
#pragma once

class wxWindow;

namespace platform {

// Gives the window plain scroll bars beside its content instead of overlay
// bars, which fade in and out and make the toolkit lay the window out again on
// every step of that; nothing for a window without scroll bars of its own, or
// with the patch off (see toolkit_patches.h).
void UsePlainScrollBars(wxWindow* window);

// Gives every scrolled window of the program plain scroll bars, through GTK's
// setting for the whole program, unless the user chose the kind in the
// environment (GTK_OVERLAY_SCROLLING); once the toolkit has started, before
// the first window shows. Nothing with the patch off.
void UsePlainScrollBarsThroughout();

// Has the toolkit draw tree expanders itself rather than from the theme's
// scalable icons, which look the same at that size but load an image library
// of several megabytes, in time and memory, for two small triangles. Once for
// the program; the user's own style sheet still has the last word. A toolkit
// patch (see toolkit_patches.h): nothing with it off.
void UseDrawnTreeExpanders();

// Takes the keys off GTK's stock items (Ctrl+N for New, Ctrl+O for Open...).
// wx 3.2's GTK menus show, and bind, a stock item's key beside a menu item
// with a stock id that has no key of its own (whatever its label or image):
// New without a key would show, a screen reader would announce, and Ctrl+N
// would run New, where the user gave Ctrl+N another command or none. A menu
// item shows exactly the keys that run it. Only GTK's stock table changes,
// through its own interface: the stock items keep their labels and images.
// Once for the program, before the first menu is made; nothing while the
// toolkit has no display, or with the patch off (see toolkit_patches.h).
void DropStockMenuKeys();

} // namespace platform
