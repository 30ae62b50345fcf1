// Accessibles kept quiet once what they stand for has gone. A screen reader's
// bridge keeps an accessible for some seconds after an event named it and
// asks it for its name and states meanwhile (a reader starting up asks for
// the whole program). GTK 3.24.38 (Debian 12) answers badly for two kinds:
// - a notebook page that has left its notebook looks its tab up in the
//   notebook, where it is no more, and GTK complains of each ask;
// - the accessibles of labels, buttons, entries, windows and a few more
//   answer no state set at all once their widget is destroyed: ATK
//   complains of the missing set, and GLib of the one the bridge frees.
#pragma once

namespace platform {

// Has those accessibles answer as gone (the defunct state, no name of their
// own) without asking for what has gone. Once for the program, before its
// first window; nothing with the patch off (see toolkit_patches.h).
void QuietGoneAccessibles();

} // namespace platform
