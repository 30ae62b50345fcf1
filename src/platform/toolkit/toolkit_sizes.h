// Sizes GTK knows and wx 3.2.2's interface does not say: what a list needs to
// show all of its rows, what a control needs at the user's font, what scroll
// bars need side by side, where a notebook's tab stands and whether its titles
// fit without scrolling. wx has no call for these on GTK 3.24.38 (Debian 12),
// and it keeps every notebook's tab row scrolling. With the toolkit patch off
// (see toolkit_patches.h) each answers that it cannot say, and a notebook's
// tab row keeps scrolling; only the least size of scroll bars, without which
// GTK complains of bars too short to draw, is then guessed from wx's own
// measures.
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

// The smallest size at which the toolkit can draw the window's own scroll
// bars side by side; (0, 0) for a window without scroll bars of its own. With
// the patch off, a size from wx's own measures with room to spare, for any
// window.
wxSize ScrollBarsMinimumSize(const wxWindow* window);

// Makes a notebook show all of its tab titles at once instead of scrolling
// through them one tab per click, when that takes no more than `maxWidth`,
// and returns the width the toolkit needs for that; 0 when the titles do not
// fit (the notebook keeps scrolling them, with arrows at the ends of its tab
// row), when it cannot say, or when the window is no notebook.
int ShowAllNotebookTabs(wxWindow* notebook, int maxWidth);

// The rectangle of a notebook page's tab, in the notebook's window
// coordinates; an empty rectangle when the page or its tab is not shown.
wxRect NotebookTabRect(const wxWindow* notebook, int page);

} // namespace platform
