// Which control has the keyboard in each top-level window, and the keyboard
// given back after a window that disabled the others. GTK 3.24.38 (Debian 12)
// forgets a window's focused control while the window is disabled, and wx
// 3.2.2 knows the focus of the active window only.
#pragma once

#include <memory>
#include <vector>

class wxWindow;

namespace platform {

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
    friend void GiveKeyboard(wxWindow* control);

public:
    KeptKeyboardFocus();
    ~KeptKeyboardFocus();
    KeptKeyboardFocus(const KeptKeyboardFocus&) = delete;
    KeptKeyboardFocus& operator=(const KeptKeyboardFocus&) = delete;

private:
    struct Kept;
    std::vector<std::unique_ptr<Kept>> m_kept;
};

// Gives the control the keyboard, now and, where windows are disabled under
// a KeptKeyboardFocus, once they come back: the toolkit drops a focus asked
// for while its window is disabled, and the control kept from before would
// get the keyboard instead (the page shown before a file was opened, say).
void GiveKeyboard(wxWindow* control);

} // namespace platform
