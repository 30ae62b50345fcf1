// Finds the X11 window behind a toolkit window, and syncs the toolkit's X
// connection, through GDK's X11 interface.
#include "platform/toolkit/toolkit_window.h"

#include <wx/utils.h>

#include <gdk/gdkx.h>

#include <X11/Xlib.h>

#include "platform/toolkit/gtk_widget_of.h"

namespace platform {

WindowHandle WindowHandleOf(const wxWindow* window)
{
    GtkWidget* widget = GtkWidgetOf(window);
    if (!widget || wxGetDisplayInfo().type != wxDisplayX11)
        return 0;
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow))
        return 0;
    GdkWindow* toplevel = gdk_window_get_toplevel(gdkWindow);
    return toplevel ? gdk_x11_window_get_xid(toplevel) : 0;
}

void SyncToolkitDisplay()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type == wxDisplayX11 && info.dpy)
        XSync(static_cast<Display*>(info.dpy), False);
}

} // namespace platform
