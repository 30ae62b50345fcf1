// Accessibles of notebook pages kept quiet once their page has left. GTK
// 3.24.38 (Debian 12) tells a screen reader that a page has gone after the
// page has left its notebook, and its page accessible then answers the
// reader's questions of the page's name and states by looking the page's tab
// up in the notebook, where it is no more: GTK complains of each ask.
#pragma once

namespace platform {

// Has the accessible of every notebook page that has left its notebook answer
// as gone (no name of its own, the defunct state) without asking the
// notebook. Once for the program; nothing with the patch off (see
// toolkit_patches.h).
void QuietLeftNotebookPages();

} // namespace platform
