// Debian's openbox managing the test display while alive, for window tests
// whose point is focus or activation: a window manager moves the keyboard
// focus between top-level windows in ways a bare X server does not.
#pragma once

#include "support/test_support.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/utils.h>

extern char** environ;

namespace twtest {

class WindowManager
{
public:
    // Starts openbox on the display and waits until it manages it.
    WindowManager()
    {
        char program[] = "openbox";
        char noSession[] = "--sm-disable";
        char* argv[] = {program, noSession, nullptr};
        if (posix_spawnp(&m_pid, program, nullptr, nullptr, argv, environ) != 0) {
            m_pid = 0;
            ADD_FAILURE() << "openbox could not start: install Debian's openbox package";
            return;
        }
        for (int i = 0; i < 500 && !IsManaged(); ++i)
            Pump(10);
        EXPECT_TRUE(IsManaged()) << "openbox did not take the display";
        Pump(200);
    }

    // Ends the window manager this object started, and waits for it.
    ~WindowManager()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 500 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            Pump(10);
        // Its announcement and the focus it gave outlive it: later windows
        // would wait for a manager that is gone, and keys would go to no
        // window.
        if (Display* display = XOpenDisplay(nullptr)) {
            XDeleteProperty(display, DefaultRootWindow(display),
                            XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
            XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
            XCloseDisplay(display);
        }
        Pump(100);
    }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Whether a window manager announces itself on the display's root window.
    static bool IsManaged()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        const bool managed =
            XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            count == 1;
        if (data)
            XFree(data);
        XCloseDisplay(display);
        return managed;
    }

private:
    static void Pump(int milliseconds)
    {
        twtest::PumpEvents(1);
        wxMilliSleep(milliseconds);
    }

    pid_t m_pid = 0;
};

} // namespace twtest
