// The X11 side of the toolkit's windows: the X window behind a toolkit window
// and a round trip on the toolkit's own X connection. wx 3.2.2 gives neither:
// its handle is a GTK widget, and GDK (GTK 3.24.38 on Debian 12) reads the
// server's events only when it next looks for them.
#pragma once

#include "platform/host/platform_base.h"

class wxWindow;

namespace platform {

// The X11 window of the toolkit window's top-level window, as other programs
// see it; 0 when it has none yet (not realised) or the toolkit does not run
// on X11.
WindowHandle WindowHandleOf(const wxWindow* window);

// Returns once the X server has sent the toolkit's connection every event
// caused so far, by this program's other connections too (synthesised keys);
// the toolkit reads them when it next looks for events.
void SyncToolkitDisplay();

} // namespace platform
