// The bridge from the toolkit's windows to the layer's window handles, and
// the toolkit settings the windows need that the toolkit's interface lacks.
#pragma once

#include "platform/platform_base.h"

#include <wx/gdicmn.h>

#include <functional>
#include <memory>
#include <vector>

class wxWindow;

namespace platform {

// The X11 window of the toolkit window's top-level window, as other programs
// see it; 0 when it has none yet (not realised) or the toolkit does not run
// on X11.
WindowHandle WindowHandleOf(const wxWindow* window);

// Runs the action once the window's top-level window is on the screen: at
// once when the server has mapped it already, else when it maps it. The
// toolkit may put off mapping a window it was asked to show until the window
// manager has answered, and a manager maps it later still, so that a window
// shown over it before then may end up under it. Never runs when the window
// goes first.
void WhenOnScreen(wxWindow* window, std::function<void()> action);

// Returns once the X server has sent the toolkit's connection every event
// caused so far, by this program's other connections too (synthesised keys);
// the toolkit reads them when it next looks for events.
void SyncToolkitDisplay();

// Gives the window plain scroll bars beside its content instead of overlay
// bars, which fade in and out and make the toolkit lay the window out again on
// every step of that; nothing for a window without scroll bars of its own.
void UsePlainScrollBars(wxWindow* window);
// True when the window has scroll bars of its own that the toolkit may draw
// as overlay bars.
bool HasOverlayScrollBars(const wxWindow* window);
// The smallest size at which the toolkit can draw the window's own scroll
// bars side by side; (0, 0) for a window without scroll bars of its own.
wxSize ScrollBarsMinimumSize(const wxWindow* window);

// Makes a notebook show all of its tab titles at once instead of scrolling
// through them one tab per click, and returns the width the toolkit needs for
// that (0 when it cannot say, or the window is no notebook).
int ShowAllNotebookTabs(wxWindow* notebook);

// The rectangle of a notebook page's tab, in the notebook's window
// coordinates; an empty rectangle when the page or its tab is not shown.
wxRect NotebookTabRect(const wxWindow* notebook, int page);

// Lays out the window's top-level window now if a change waits for it. The
// toolkit lays out once per frame but draws on every expose, so a window that
// changed (a notebook tab added) can be drawn before it has a size, while a
// nested event loop runs.
void ApplyPendingLayout(wxWindow* window);

// Has a top-level window with a parent open over the middle of its parent,
// wherever the parent is at the time the window is first shown, rather than
// where the parent was when the window was made; a window manager, which
// places windows itself, is told the same. A later showing keeps the place the
// user moved it to.
void OpenOverParent(wxWindow* topLevel);

// Has the toolkit draw tree expanders itself rather than from the theme's
// scalable icons, which look the same at that size but load an image library
// of several megabytes, in time and memory, for two small triangles. Once for
// the program; the user's own style sheet still has the last word.
void UseDrawnTreeExpanders();

// Whether the window, or a part of it, is the control that has the keyboard
// within its top-level window, whether that window is active or not (the
// toolkit's focus is the active window's only).
bool HasFocusInItsWindow(const wxWindow* window);

// Notes which control has the keyboard within each top-level window, and
// gives each window that control back when it goes, where the window has
// none by then. The toolkit forgets a window's focused control while the
// window is disabled (as a modal progress window disables every other), so
// that, enabled again, the window takes no key until it is clicked.
// Checked against GTK 3.24.
class KeptKeyboardFocus
{
public:
    KeptKeyboardFocus();
    ~KeptKeyboardFocus();
    KeptKeyboardFocus(const KeptKeyboardFocus&) = delete;
    KeptKeyboardFocus& operator=(const KeptKeyboardFocus&) = delete;

private:
    struct Kept;
    std::vector<std::unique_ptr<Kept>> m_kept;
};

} // namespace platform
