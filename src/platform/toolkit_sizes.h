// Sizes the toolkit knows and its wx interface does not say: what a list
// needs to show all of its rows, what a control needs at the user's font.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace platform {

// The height at which the toolkit shows every row of the list (a window with
// scroll bars of its own: a list box, a tree) and its frame; 0 when it
// cannot say.
int ListNaturalHeight(wxWindow* list);

// The smallest size GTK draws the control at, with the theme's padding and
// the user's font size, whatever size wx asked of it; (0, 0) when it cannot
// say.
wxSize ToolkitLeastSize(wxWindow* control);

} // namespace platform
