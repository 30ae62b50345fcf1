// The GTK widgets behind a toolkit window, for the platform files that ask GTK
// what wx's interface does not say. Only src/platform includes it: the rooms
// above it are built without GTK's headers.
#pragma once

#include <wx/window.h>

#include <gtk/gtk.h>

namespace platform {

// The window's outermost widget (the scrolled window wx wraps a window with
// scroll bars of its own in, the frame round a static box); null for no
// window.
inline GtkWidget* GtkWidgetOf(const wxWindow* window)
{
    return window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
}

// The window's own scrolled-window widget (wx wraps a window that has scroll
// bars of its own in one), or null.
inline GtkScrolledWindow* ScrolledWidgetOf(const wxWindow* window)
{
    GtkWidget* widget = GtkWidgetOf(window);
    return widget && GTK_IS_SCROLLED_WINDOW(widget) ? GTK_SCROLLED_WINDOW(widget) : nullptr;
}

} // namespace platform
