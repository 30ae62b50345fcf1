// Window pixels read from the window itself: the display's composite extension
// keeps a redirected window's pixels in storage of its own, whatever covers it
// on the screen, and reading the window reads that storage.
#include "gui/screen_capture.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

#include <set>

// After the toolkit's headers: Xlib's macros (None, Bool) would break them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <gdk/gdkx.h>

namespace twtest {
namespace {

// Reads the rectangle of the window (in its own pixels) on the toolkit's own
// connection, after everything the toolkit has drawn there.
wxImage Read(GdkDisplay* gdkDisplay, ::Window window, const wxRect& rect)
{
    if (rect.IsEmpty())
        return wxImage();
    Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
    gdk_x11_display_error_trap_push(gdkDisplay);
    XImage* shot = XGetImage(display, window, rect.x, rect.y, unsigned(rect.width),
                             unsigned(rect.height), AllPlanes, ZPixmap);
    // A window not shown, or a rectangle not inside it, is refused.
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    wxImage image;
    if (!shot)
        return image;
    image.Create(rect.width, rect.height, false);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    XDestroyImage(shot);
    return image;
}

// Has the display keep the window's pixels apart from the screen's, for as
// long as the toolkit's connection lasts (the display ends a redirection with
// the connection that asked for it). True when this call did: the kept pixels
// then start as a copy of what the screen showed there, another window's
// included, until the window draws itself again.
bool KeepOwnPixels(GdkDisplay* gdkDisplay, ::Window window)
{
    // Redirecting a window twice would keep it twice.
    static std::set<::Window> kept;
    if (!kept.insert(window).second)
        return false;
    gdk_x11_display_error_trap_push(gdkDisplay);
    XCompositeRedirectWindow(GDK_DISPLAY_XDISPLAY(gdkDisplay), window, CompositeRedirectAutomatic);
    if (gdk_x11_display_error_trap_pop(gdkDisplay) != 0) {
        kept.erase(window);
        return false;
    }
    return true;
}

// Has the top-level window draw itself whole and waits until it has.
void DrawWhole(GtkWidget* top)
{
    bool drawn = false;
    const auto onDraw = +[](GtkWidget*, cairo_t*, gpointer done) -> gboolean {
        *static_cast<bool*>(done) = true;
        return FALSE;
    };
    const gulong handler = g_signal_connect(top, "draw", G_CALLBACK(onDraw), &drawn);
    gtk_widget_queue_draw(top);
    PumpUntil([&drawn] { return drawn; });
    g_signal_handler_disconnect(top, handler);
    PumpEvents();
}

} // namespace

wxImage CaptureShown(wxWindow* window, const wxRect& part)
{
    wxWindow* top = wxGetTopLevelParent(window);
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    GdkWindow* gdk =
        widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    if (!gdk || !GDK_IS_X11_WINDOW(gdk))
        return wxImage();
    GdkDisplay* display = gdk_window_get_display(gdk);
    if (KeepOwnPixels(display, GDK_WINDOW_XID(gdk)))
        DrawWhole(widget);
    int originX = 0, originY = 0;
    gdk_window_get_origin(gdk, &originX, &originY);
    const int scale = gdk_window_get_scale_factor(gdk);
    return Read(display, GDK_WINDOW_XID(gdk),
                wxRect((part.x - originX) * scale, (part.y - originY) * scale, part.width * scale,
                       part.height * scale));
}

wxImage CaptureOtherProgramWindow(unsigned long xWindow)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return wxImage();
    Display* xDisplay = GDK_DISPLAY_XDISPLAY(display);
    if (KeepOwnPixels(display, xWindow)) {
        // The program draws the whole window again on being told that all of
        // it is to be drawn.
        gdk_x11_display_error_trap_push(display);
        XClearArea(xDisplay, xWindow, 0, 0, 0, 0, True);
        gdk_x11_display_error_trap_pop_ignored(display);
    }
    XWindowAttributes attributes;
    gdk_x11_display_error_trap_push(display);
    const bool known = XGetWindowAttributes(xDisplay, xWindow, &attributes) != 0;
    gdk_x11_display_error_trap_pop_ignored(display);
    if (!known)
        return wxImage();
    return Read(display, xWindow, wxRect(0, 0, attributes.width, attributes.height));
}

} // namespace twtest
