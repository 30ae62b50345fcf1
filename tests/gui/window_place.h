// Where a top-level window of the toolkit stands on the screen, as the X
// server has it, with a window manager's frame round it if there is one.
#pragma once

#include <wx/gdicmn.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace twtest {

// The window's child of the root window: the window manager's frame round
// it, or the window itself on a bare display.
inline Window OutermostOf(Display* display, Window window)
{
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return window;
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            return window;
        window = parent;
    }
}

inline bool HasFrameExtents(Display* display, Window window)
{
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool has = XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type,
                                        &format, &count, &after, &data) == Success &&
                     count == 4;
    if (data)
        XFree(data);
    return has;
}

// Where the window stands on the screen with its frame, in the screen's
// pixels, once it is shown and, under a window manager, the manager has put
// it in its frame and told the frame's size (it places a window before it
// does either); an empty rectangle before that.
inline wxRect PlacedAt(GtkWindow* window, bool managed)
{
    GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
    if (!gdk)
        return wxRect();
    Display* display = GDK_WINDOW_XDISPLAY(gdk);
    const Window xid = GDK_WINDOW_XID(gdk);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xid, &attributes) || attributes.map_state != IsViewable)
        return wxRect();
    const Window outer = OutermostOf(display, xid);
    if (managed && (outer == xid || !HasFrameExtents(display, xid)))
        return wxRect();
    XWindowAttributes frame;
    if (!XGetWindowAttributes(display, outer, &frame))
        return wxRect();
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}
} // namespace twtest
