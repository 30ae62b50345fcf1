// Debian's openbox managing the test display while alive, for window tests
// whose point is focus or activation: a window manager moves the keyboard
// focus between top-level windows in ways a bare X server does not. Xlib stays
// in window_manager.cpp: its macros (None, Bool) would break the toolkit's and
// the test framework's headers.
#pragma once

#include <sys/types.h>

namespace twtest {

class WindowManager
{
public:
    // Takes the keyboard from the pointer and waits until no window of this
    // process has it, then starts openbox on the display and waits until it
    // manages the display and has framed and placed the windows already
    // shown. Openbox gives the keyboard as it does on a desktop from then on.
    WindowManager();

    // Ends the window manager this object started, waits for it, and leaves
    // the display as a bare one: windows unframed, no announcement, and the
    // keyboard following the pointer.
    ~WindowManager();

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool IsRunning() const { return m_running; }

    // Whether a window manager announces itself on the display's root window.
    static bool IsManaged();

    // On a bare display, gives the keyboard back to the pointer: the
    // toolkit's own requests for the keyboard (a window raised, say) put it
    // on one window until another request, and a request stamped earlier
    // than the last change is refused by the server. Under a window manager
    // it does nothing: the manager decides.
    static void KeyboardFollowsPointer();

    // Whether every shown top-level window of this process sits in a frame
    // of a window manager (framed) or straight on the root window (not).
    static bool TopLevelsFramed(bool framed);

    // Whether every shown top-level window of this process stands where it
    // will stay: a window manager has framed it, put it in its place and shown
    // it, and the toolkit has taken in where it now is and how big (on a bare
    // display: the size the program last gave it). A window manager
    // frames a new window first and moves it after: a click aimed at the
    // window before then lands on whatever is there once it has moved.
    static bool TopLevelsPlaced();

private:
    pid_t m_pid = 0;
    bool m_running = false;
};

} // namespace twtest
