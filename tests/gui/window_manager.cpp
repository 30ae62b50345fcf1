// Openbox started and ended for window tests, and what it has done to the
// program's top-level windows, read from the X server.
#include "window_manager.h"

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
namespace {

template <typename Use> void WithDisplay(Use use)
{
    if (Display* display = XOpenDisplay(nullptr)) {
        use(display);
        XSync(display, False);
        XCloseDisplay(display);
    }
}

Atom CheckAtom(Display* display)
{
    return XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
}

bool Announced(Display* display)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool announced =
        XGetWindowProperty(display, DefaultRootWindow(display), CheckAtom(display), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        count == 1;
    if (data)
        XFree(data);
    return announced;
}

// The X windows of the program's shown top-level windows: those the toolkit
// has asked the display to show (it does so as it is shown), minimized ones
// left out (a window manager unmaps those). A window wx still counts as shown
// once the toolkit has hidden it (the Export dialog after a cancelled export)
// is not on the screen.
template <typename Visit> bool AllShownTopLevels(Visit visit)
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = wxDynamicCast(window, wxTopLevelWindow);
        GdkWindow* gdk =
            top && top->IsShown() && !top->IsIconized() && gtk_widget_get_mapped(top->GetHandle())
                ? gtk_widget_get_window(top->GetHandle())
                : nullptr;
        if (gdk && GDK_IS_X11_WINDOW(gdk) && !visit(*top, gdk))
            return false;
    }
    return true;
}

// Whether the X window sits in a window manager's frame rather than straight
// on the root window.
bool InFrame(GdkWindow* gdk, bool& framed)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(GDK_WINDOW_XDISPLAY(gdk), GDK_WINDOW_XID(gdk), &root, &parent, &children,
                    &count))
        return false;
    if (children)
        XFree(children);
    framed = parent != root;
    return true;
}

// Whether no top-level window of this process has the keyboard in the
// toolkit's account.
bool NoTopLevelActive()
{
    bool none = true;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        none = none && !gtk_window_is_active(GTK_WINDOW(item->data));
    g_list_free(windows);
    return none;
}

} // namespace

WindowManager::WindowManager()
{
    // A manager that ran before may have left its announcement behind.
    WithDisplay([](Display* display) {
        XDeleteProperty(display, DefaultRootWindow(display), CheckAtom(display));
    });
    // The keyboard leaves the pointer, and the toolkit has seen it go, before
    // the manager comes. While the keyboard follows the pointer the toolkit
    // counts the window under the pointer as having it, and once it knows of
    // a window manager it no longer reads that part of the focus: a window
    // counted so when the manager came (the main window, where a test on the
    // bare display left the pointer) stayed active for good in the toolkit's
    // account, had no focus event when another window took the keyboard or
    // when the keyboard came back, and wx never called it active again.
    gdk_display_sync(gdk_display_get_default());
    WithDisplay([](Display* display) { XSetInputFocus(display, None, RevertToNone, CurrentTime); });
    EXPECT_TRUE(PumpUntil(NoTopLevelActive)) << "a window kept the keyboard";
    // Openbox ends with this process, even one that crashes: left running, it
    // would keep the display's next tests under a window manager and the
    // test run waiting for it.
    char setpriv[] = "setpriv";
    char deathSignal[] = "--pdeathsig=TERM";
    char program[] = "openbox";
    char noSession[] = "--sm-disable";
    char* argv[] = {setpriv, deathSignal, program, noSession, nullptr};
    if (posix_spawnp(&m_pid, setpriv, nullptr, nullptr, argv, environ) != 0) {
        m_pid = 0;
        ADD_FAILURE() << "openbox could not start: install Debian's openbox and util-linux";
        return;
    }
    m_running = PumpUntil(IsManaged);
    EXPECT_TRUE(m_running) << "openbox did not take the display";
    EXPECT_TRUE(PumpUntil([] { return TopLevelsFramed(true); }))
        << "openbox did not frame the windows";
    EXPECT_TRUE(PumpUntil(TopLevelsPlaced)) << "openbox did not place the windows";
}

WindowManager::~WindowManager()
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

bool WindowManager::IsManaged()
{
    bool managed = false;
    WithDisplay([&managed](Display* display) { managed = Announced(display); });
    return managed;
}

void WindowManager::KeyboardFollowsPointer()
{
    // After the toolkit's own requests so far, which come on another
    // connection.
    gdk_display_sync(gdk_display_get_default());
    WithDisplay([](Display* display) {
        if (!Announced(display))
            XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    });
}

bool WindowManager::TopLevelsFramed(bool framed)
{
    return AllShownTopLevels([framed](const wxTopLevelWindow&, GdkWindow* gdk) {
        bool inFrame = false;
        return InFrame(gdk, inFrame) && inFrame == framed;
    });
}

bool WindowManager::TopLevelsPlaced()
{
    bool managed = false;
    return AllShownTopLevels(
        [&managed, first = true](const wxTopLevelWindow& top, GdkWindow* gdk) mutable {
            Display* display = GDK_WINDOW_XDISPLAY(gdk);
            if (first)
                managed = Announced(display);
            first = false;
            // A window manager frames a window on its display, and shows the
            // frame only once it has put it in its place (openbox does): the
            // window is viewable from then on, on a bare display from its mapping.
            bool framed = false;
            XWindowAttributes attributes;
            if (!InFrame(gdk, framed) || framed != managed ||
                !XGetWindowAttributes(display, GDK_WINDOW_XID(gdk), &attributes) ||
                attributes.map_state != IsViewable)
                return false;
            // Where the window stands on the screen now, against where the last
            // configure event the toolkit had put it: a window manager tells the
            // window of each move, and the toolkit's and wx's idea of where the
            // window is (which places clicks and pop-ups) comes from that event.
            int x = 0, y = 0;
            ::Window child = 0;
            if (!XTranslateCoordinates(display, GDK_WINDOW_XID(gdk), DefaultRootWindow(display), 0,
                                       0, &x, &y, &child))
                return false;
            int knownX = 0, knownY = 0;
            gdk_window_get_position(gdk, &knownX, &knownY);
            // Its size likewise, and the toolkit has laid it out at that size: a
            // window leaving full screen keeps its old size in the toolkit's
            // account until the display's event comes, and a point of a control
            // aimed at meanwhile may lie outside the window.
            GtkWidget* widget = nullptr;
            gdk_window_get_user_data(gdk, reinterpret_cast<gpointer*>(&widget));
            // And on a bare display, where every size asked for is granted, the
            // window has the size the program last gave it: the toolkit asks the
            // display for it only at its next layout, and until then the old size
            // agrees everywhere. A window leaving full screen there still covered
            // the screen, and a pointer aimed at a control from that size was left
            // over the root window, which then had the keys. (A window manager may
            // grant another size, and frames the window besides.)
            const wxSize given = top.GetSize();
            return x == knownX && y == knownY && attributes.width == gdk_window_get_width(gdk) &&
                   attributes.height == gdk_window_get_height(gdk) &&
                   (!GTK_IS_WIDGET(widget) ||
                    (gtk_widget_get_allocated_width(widget) == attributes.width &&
                     gtk_widget_get_allocated_height(widget) == attributes.height)) &&
                   (managed || (given.x == attributes.width && given.y == attributes.height));
        });
}

} // namespace twtest
