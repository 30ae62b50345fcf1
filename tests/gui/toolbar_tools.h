// Where GTK shows a tool of a toolbar, for tests that point at it or read
// what it draws.
#pragma once

#include <gtk/gtk.h>
#include <wx/gdicmn.h>
#include <wx/toolbar.h>

namespace twtest {

// The tool's place on the screen as GTK laid it out; empty when the tool is
// not on the screen.
inline wxRect ToolScreenRect(wxToolBar* toolBar, int id)
{
    GtkWidget* box = toolBar->GetHandle();
    GtkWidget* bar = box && GTK_IS_BIN(box) ? gtk_bin_get_child(GTK_BIN(box)) : box;
    if (!bar || !GTK_IS_TOOLBAR(bar))
        return wxRect();
    GtkToolItem* item = gtk_toolbar_get_nth_item(GTK_TOOLBAR(bar), toolBar->GetToolPos(id));
    GtkWidget* top = gtk_widget_get_toplevel(bar);
    int x = 0, y = 0, left = 0, topEdge = 0;
    if (!item || !gtk_widget_get_mapped(GTK_WIDGET(item)) ||
        !gtk_widget_translate_coordinates(GTK_WIDGET(item), top, 0, 0, &x, &y))
        return wxRect();
    gdk_window_get_origin(gtk_widget_get_window(top), &left, &topEdge);
    return wxRect(left + x, topEdge + y, gtk_widget_get_allocated_width(GTK_WIDGET(item)),
                  gtk_widget_get_allocated_height(GTK_WIDGET(item)));
}

} // namespace twtest
