// The bridge from the toolkit's windows to the layer's window handles, and
// the toolkit settings the windows need that the toolkit's interface lacks.
#pragma once

#include "platform/platform_base.h"

#include <wx/gdicmn.h>

#include <functional>
#include <memory>
#include <vector>

class wxDialog;
class wxGenericProgressDialog;
class wxString;
class wxTopLevelWindow;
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
// through them one tab per click, when that takes no more than `maxWidth`,
// and returns the width the toolkit needs for that; 0 when the titles do not
// fit (the notebook keeps scrolling them, with arrows at the ends of its tab
// row), when it cannot say, or when the window is no notebook.
int ShowAllNotebookTabs(wxWindow* notebook, int maxWidth);

// The rectangle of a notebook page's tab, in the notebook's window
// coordinates; an empty rectangle when the page or its tab is not shown.
wxRect NotebookTabRect(const wxWindow* notebook, int page);

// Lays out the window's top-level window now if a change waits for it. The
// toolkit lays out once per frame but draws on every expose, so a window that
// changed (a notebook tab added) can be drawn before it has a size, while a
// nested event loop runs.
void ApplyPendingLayout(wxWindow* window);

// Readies a top-level window for its first show, just before it: lays it
// out at its own size, and places it over the middle of the window it
// belongs to (the one it is kept above, else its parent's, else the main
// window), where that window is now, within that screen's work area. The
// place is set before the window is mapped, as a place the program asks for,
// which a window manager keeps; left to the manager's own placement it may
// end up in the screen's corner. Nothing for a window shown before (it keeps
// the place the user moved it to); a window that keeps the place the program
// gave it (KeepPlaceGiven) is only laid out.
//
// The layout works around wxWidgets 3.2's first show (the Show of
// wxTopLevelWindowGTK in src/gtk/toplevel.cpp), checked against 3.2.2 as
// Debian 12 ships it (libwxgtk3.2, GTK 3.24): under a window manager that reports its
// decorations, the toolkit puts the show off until the manager has answered,
// and meanwhile realises the window at GTK's placeholder allocation widened
// to 2 by 1, at which GTK then lays out every bar and notebook when the show
// comes, complaining of each, until the manager's resize arrives; and the
// window, mapped at that size, keeps the screen's corner. Given its own
// allocation first, the window is realised at its own size; the putting off
// itself is left as the toolkit does it.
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
// Whether the window was readied by PrepareFirstShow (for the walks that
// check every window of the program is shown through it).
bool WasPreparedForFirstShow(const wxWindow* topLevel);
// Leaves the top-level window where the program puts it (a place the user
// chose earlier) instead of over its owner.
void KeepPlaceGiven(wxWindow* topLevel);

// Makes the label the control's own for the accessibility interface: a
// screen reader announces the control by the label's text (less its
// mnemonic, and a closing colon or blank), and hears which label labels it;
// a mnemonic of the label goes to the control. Without it a reader names a
// field by its value, or by whatever text stands nearest. The pairing holds
// wherever the label stands: the toolkit otherwise pairs each label with the
// control after it in the tab order. A label that shows a value (the
// control is a static text) keeps its own text as its name and labels
// nothing itself.
void LabelControl(wxWindow* label, wxWindow* control);
// Has the static text, or the static box's title, label no control: a
// heading, a message or a group's title, which the toolkit would otherwise
// pair with the control after it in the tab order.
void LabelNoControl(wxWindow* label);

// Has the toolkit draw tree expanders itself rather than from the theme's
// scalable icons, which look the same at that size but load an image library
// of several megabytes, in time and memory, for two small triangles. Once for
// the program; the user's own style sheet still has the last word.
void UseDrawnTreeExpanders();

// Takes the keys off GTK's stock items (Ctrl+N for New, Ctrl+O for Open...).
// The toolkit shows, and binds, a stock item's key beside a menu item with a
// stock id that has no key of its own: New without a key would show, and a
// screen reader would announce, Ctrl+N, which finds the next match here. A
// menu item shows exactly the keys that run it. Once for the program, before
// the first menu is made.
void DropStockMenuKeys();

// Whether the window, or a part of it, is the control that has the keyboard
// within its top-level window, whether that window is active or not (the
// toolkit's focus is the active window's only).
bool HasFocusInItsWindow(const wxWindow* window);

// Notes which control has the keyboard within each top-level window, and
// gives each window that control back when it goes, where the window has
// none by then; the window the user was in comes forward again, unless the
// user has turned to another program meanwhile. The one way to give the
// keyboard back after a window that disabled the others. The toolkit forgets
// a window's focused control while the window is disabled (as a modal
// progress window disables every other), so that, enabled again, the window
// takes no key until it is clicked. Checked against GTK 3.24.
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
