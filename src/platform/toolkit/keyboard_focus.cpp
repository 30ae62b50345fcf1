// Keeps track of the control that has the keyboard in each top-level window,
// through GTK's own interface, and asks the X server whether another program
// is in use.
#include "platform/toolkit/keyboard_focus.h"

#include <wx/window.h>

#include <algorithm>

#include <gdk/gdkx.h>

#include <X11/Xlib.h>

#include "platform/host/x11_connection.h"
#include "platform/toolkit/gtk_widget_of.h"

namespace platform {

bool HasFocusInItsWindow(const wxWindow* window)
{
    GtkWidget* widget = GtkWidgetOf(window);
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    GtkWidget* focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

namespace {

// Whether the X window, or one it lies in, is one of this program's: the
// toolkit knows it (a window it has just destroyed too, until the server's
// notice of that has been read).
bool IsOurs(X11Connection& connection, Window window)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    for (; window && window != connection.Root(); window = connection.Parent(window))
        if (GdkWindow* known = gdk_x11_window_lookup_for_display(display, window))
            if (gdk_window_get_window_type(known) != GDK_WINDOW_FOREIGN)
                return true;
    return false;
}

// Whether the user works in another program now: the window manager's
// active window, or without a manager the window with the input focus (under
// the pointer, when the keyboard follows it), is not one of this program's.
// Asked of the X server, not of what the toolkit has read of it so far.
bool AnotherProgramIsActive()
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    Window active = 0;
    const std::vector<unsigned long> named =
        connection->HasWindowManager()
            ? connection->ReadCardinalOrWindowProperty(connection->Root(),
                                                       connection->Intern("_NET_ACTIVE_WINDOW"))
            : std::vector<unsigned long>();
    if (!named.empty()) {
        active = Window(named[0]);
    } else {
        int revert = 0;
        XGetInputFocus(connection->Dpy(), &active, &revert);
        if (active == PointerRoot) {
            // The keyboard follows the pointer: the window under it.
            Window root = 0;
            int x = 0, y = 0, rootX = 0, rootY = 0;
            unsigned mask = 0;
            active = 0;
            XQueryPointer(connection->Dpy(), connection->Root(), &root, &active, &rootX, &rootY, &x,
                          &y, &mask);
        }
    }
    // No window is active (the user is on the desktop, or the manager is
    // between two windows): no other program is in the way either.
    return active != None && connection->WindowExists(active) && !IsOurs(*connection, active);
}

// The program's one shown top-level window that takes input while its others
// shown are disabled, as a window that disables the others leaves them; none
// when no window disables the others.
GtkWindow* TheOneWindowTakingInput()
{
    GtkWindow* taking = nullptr;
    int takingCount = 0;
    bool othersDisabled = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        // Menus and tooltips are pop-ups the manager never activates.
        if (gtk_window_get_window_type(GTK_WINDOW(window)) != GTK_WINDOW_TOPLEVEL ||
            !gtk_widget_get_mapped(window))
            continue;
        if (gtk_widget_is_sensitive(window)) {
            taking = GTK_WINDOW(window);
            ++takingCount;
        } else {
            othersDisabled = true;
        }
    }
    g_list_free(windows);
    return othersDisabled && takingCount == 1 ? taking : nullptr;
}

} // namespace

// A window and its focused control, each forgotten (null) once it is gone.
struct KeptKeyboardFocus::Kept
{
    GtkWindow* window = nullptr;
    GtkWidget* focus = nullptr;
    bool active = false;

    Kept(GtkWindow* topLevel, GtkWidget* focused, bool wasActive)
        : window(topLevel), focus(focused), active(wasActive)
    {
        g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
        if (focus)
            g_object_add_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&focus));
    }
    ~Kept()
    {
        if (window)
            g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
        if (focus)
            g_object_remove_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&focus));
    }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

    // The window's control becomes this one.
    void Prefer(GtkWidget* control)
    {
        if (focus)
            g_object_remove_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&focus));
        focus = control;
        g_object_add_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&focus));
    }

    // Gives the window its control back, unless the program focused
    // another one meanwhile or the control moved away, is no longer shown
    // (a page behind another) or takes no keys now.
    void GiveBack() const
    {
        if (!window || !focus || gtk_window_get_focus(window) ||
            gtk_widget_get_toplevel(focus) != GTK_WIDGET(window) ||
            !gtk_widget_is_sensitive(focus) || !gtk_widget_is_visible(focus) ||
            !ShownInItsWindow(focus))
            return;
        gtk_window_set_focus(window, focus);
    }

private:
    // A notebook keeps its pages behind the selected one visible, but not
    // shown as children.
    static bool ShownInItsWindow(GtkWidget* widget)
    {
        for (; widget && !gtk_widget_is_toplevel(widget); widget = gtk_widget_get_parent(widget))
            if (!gtk_widget_get_child_visible(widget))
                return false;
        return true;
    }
};

namespace {
// Every KeptKeyboardFocus alive, the outermost first.
std::vector<KeptKeyboardFocus*>& Alive()
{
    static std::vector<KeptKeyboardFocus*> alive;
    return alive;
}
} // namespace

void GiveKeyboard(wxWindow* control)
{
    if (!control)
        return;
    control->SetFocus();
    // The widget that takes the keys, inside the scrolled window wx wraps
    // an editor in.
    GtkWidget* widget = control->GetConnectWidget();
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    if (!top || !GTK_IS_WINDOW(top))
        return;
    for (KeptKeyboardFocus* keeper : Alive()) {
        bool found = false;
        for (const auto& kept : keeper->m_kept) {
            if (kept->window == GTK_WINDOW(top)) {
                kept->Prefer(widget);
                found = true;
            }
        }
        if (!found)
            keeper->m_kept.push_back(
                std::make_unique<KeptKeyboardFocus::Kept>(GTK_WINDOW(top), widget, false));
    }
}

KeptKeyboardFocus::KeptKeyboardFocus()
{
    Alive().push_back(this);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        GtkWidget* focus = gtk_window_get_focus(window);
        const bool active = gtk_window_is_active(window);
        if (focus || active)
            m_kept.push_back(std::make_unique<Kept>(window, focus, active));
    }
    g_list_free(windows);
}

KeptKeyboardFocus::~KeptKeyboardFocus()
{
    Alive().erase(std::remove(Alive().begin(), Alive().end(), this), Alive().end());
    // Asked before anything is given back: the user may have turned to
    // another program while the others were disabled, and coming forward
    // then would pull the editor over it.
    const bool inUse = !AnotherProgramIsActive();
    GtkWindow* wasActive = nullptr;
    for (const auto& kept : m_kept) {
        kept->GiveBack();
        if (kept->active && kept->window && gtk_widget_get_visible(GTK_WIDGET(kept->window)))
            wasActive = kept->window;
    }
    // The window that was active may have been disabled meanwhile by one
    // that opened over the others (a print preview's frame opening as the
    // job began, which the window manager had not activated yet): the one
    // window that takes input is the user's then.
    GtkWindow* forward = wasActive && gtk_widget_is_sensitive(GTK_WIDGET(wasActive))
                             ? wasActive
                             : TheOneWindowTakingInput();
    // A window manager activates some window when the one that disabled the
    // others goes, not always the one the user was in (the main window
    // under a print preview's frame, say).
    if (inUse && forward && !gtk_window_is_active(forward))
        gtk_window_present(forward);
}

} // namespace platform
