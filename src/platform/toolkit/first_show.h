// Top-level windows readied for the screen: laid out at their own size and
// placed over the window they belong to before their first show, and actions
// run once a window is truly on the screen. Each works around how wx 3.2.2 and
// GTK 3.24.38 (Debian 12) show and lay out windows, said at each function.
#pragma once

#include <functional>
#include <memory>

class wxDialog;
class wxGenericProgressDialog;
class wxString;
class wxTopLevelWindow;
class wxWindow;

namespace platform {

// Readies a top-level window for its first show, just before it: lays it
// out at its own size, and places it over the middle of the window it
// belongs to (the one it is kept above, else its parent's top-level window;
// a window made without a parent belongs to none), where that window is now,
// within that screen's work area. The
// place is set before the window is mapped, as a place the program asks for,
// which a window manager keeps; left to the manager's own placement it may
// end up in the screen's corner. Nothing for a window shown before (it keeps
// the place the user moved it to); a window that keeps the place the program
// gave it (KeepPlaceGiven) is only laid out.
//
// The layout works around wxWidgets 3.2's first show (the Show of
// wxTopLevelWindowGTK in src/gtk/toplevel.cpp), checked against 3.2.2 as
// Debian 12 ships it (libwxgtk3.2, GTK 3.24): under a window manager that reports its
// decorations, before the toolkit knows their size (the main window at
// start-up), the toolkit puts the show off until the manager has answered,
// and meanwhile realises the window at GTK's placeholder allocation widened
// to 2 by 1, at which GTK then lays out every bar and notebook when the show
// comes, complaining of each, until the manager's resize arrives; and the
// window, mapped at that size, keeps the screen's corner. Given its own
// allocation first, the window is realised at its own size; the putting off
// itself is left as the toolkit does it. The allocation is a toolkit patch
// (see toolkit_patches.h): off, the window is only placed, and ShowTopLevel
// hides its contents while the toolkit puts the show off, until the window
// has a size of its own, so that GTK never lays them out at the placeholder.
void PrepareFirstShow(wxTopLevelWindow& window);
// Every top-level window of the program is shown through one of these two,
// readied by PrepareFirstShow first: ShowTopLevel answers as Show,
// ShowModalDialog as ShowModal. (GTK's own dialogs of printing and page
// setup are no windows of the program: GTK places them over their parent.)
bool ShowTopLevel(wxTopLevelWindow& window);
int ShowModalDialog(wxDialog& dialog);
// A progress window, which shows itself as it is made, readied for that
// first show by PrepareFirstShow as every other window is. The arguments are
// those of wxGenericProgressDialog.
std::unique_ptr<wxGenericProgressDialog> NewProgressWindow(const wxString& title,
                                                           const wxString& message, int maximum,
                                                           wxWindow* parent, int style);
// Leaves the top-level window where the program puts it (a place the user
// chose earlier) instead of over its owner.
void KeepPlaceGiven(wxWindow* topLevel);

// Runs the action once the window's top-level window is on the screen: at
// once when the server has mapped it already, else when it maps it. The
// toolkit may put off mapping a window it was asked to show until the window
// manager has answered (the same Show of wx 3.2.2), and a manager maps it
// later still, so that a window shown over it before then may end up under
// it. Never runs when the window goes first.
void WhenOnScreen(wxWindow* window, std::function<void()> action);

// Lays out the window's top-level window now if a change waits for it. GTK
// 3.24 lays out once per frame but draws on every expose, so a window that
// changed (a notebook tab added) can be drawn before it has a size, while a
// nested event loop runs.
void ApplyPendingLayout(wxWindow* window);

} // namespace platform
