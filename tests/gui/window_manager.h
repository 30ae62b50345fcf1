// Debian's openbox managing the test display while alive, for window tests
// whose point is focus or activation: a window manager moves the keyboard
// focus between top-level windows in ways a bare X server does not.
#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/toplevel.h>

// After the test framework and the toolkit: Xlib's macros (None, Bool) would
// break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

extern char** environ;

namespace twtest {

class WindowManager
{
public:
    // Starts openbox on the display and waits until it manages the display
    // and has framed the windows already shown.
    WindowManager()
    {
        // A manager that ran before may have left its announcement behind.
        WithDisplay([](Display* display) {
            XDeleteProperty(display, DefaultRootWindow(display), CheckAtom(display));
        });
        char program[] = "openbox";
        char noSession[] = "--sm-disable";
        char* argv[] = {program, noSession, nullptr};
        if (posix_spawnp(&m_pid, program, nullptr, nullptr, argv, environ) != 0) {
            m_pid = 0;
            ADD_FAILURE() << "openbox could not start: install Debian's openbox package";
            return;
        }
        m_running = PumpUntil(IsManaged);
        EXPECT_TRUE(m_running) << "openbox did not take the display";
        EXPECT_TRUE(PumpUntil([] { return TopLevelsFramed(true); }))
            << "openbox did not frame the windows";
    }

    // Ends the window manager this object started, waits for it, and leaves
    // the display as a bare one: windows unframed, no announcement, and the
    // keyboard following the pointer.
    ~WindowManager()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int status = 0;
        EXPECT_TRUE(PumpUntil([&] { return waitpid(m_pid, &status, WNOHANG) != 0; }))
            << "openbox did not end";
        WithDisplay([](Display* display) {
            XDeleteProperty(display, DefaultRootWindow(display), CheckAtom(display));
            XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
        });
        EXPECT_TRUE(PumpUntil([] { return TopLevelsFramed(false); }))
            << "the windows stayed in openbox's frames";
    }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool IsRunning() const { return m_running; }

    // Whether a window manager announces itself on the display's root window.
    static bool IsManaged()
    {
        bool managed = false;
        WithDisplay([&managed](Display* display) {
            Atom type = 0;
            int format = 0;
            unsigned long count = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            managed = XGetWindowProperty(display, DefaultRootWindow(display), CheckAtom(display), 0,
                                         1, False, XA_WINDOW, &type, &format, &count, &after,
                                         &data) == Success &&
                      count == 1;
            if (data)
                XFree(data);
        });
        return managed;
    }

    // Whether every shown top-level window of this process sits in a frame
    // of a window manager (framed) or straight on the root window (not).
    static bool TopLevelsFramed(bool framed)
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* top = wxDynamicCast(window, wxTopLevelWindow);
            GdkWindow* gdk =
                top && top->IsShown() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
            if (!gdk || !GDK_IS_X11_WINDOW(gdk))
                continue;
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), &root, &parent,
                            &children, &count))
                return false;
            if (children)
                XFree(children);
            if ((parent != root) != framed)
                return false;
        }
        return true;
    }

private:
    template <typename Use> static void WithDisplay(Use use)
    {
        if (Display* display = XOpenDisplay(nullptr)) {
            use(display);
            XSync(display, False);
            XCloseDisplay(display);
        }
    }

    static Atom CheckAtom(Display* display)
    {
        return XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    }

    pid_t m_pid = 0;
    bool m_running = false;
};

} // namespace twtest
