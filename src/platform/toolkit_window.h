// The bridge from the toolkit's windows to the layer's window handles.
#pragma once

#include "platform/platform_base.h"

class wxWindow;

namespace platform {

// The X11 window of the toolkit window's top-level window, as other programs
// see it; 0 when it has none yet (not realised) or the toolkit does not run
// on X11.
WindowHandle WindowHandleOf(const wxWindow* window);

} // namespace platform
