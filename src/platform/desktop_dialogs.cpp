// The desktop's dialogs found among GTK's top-level windows; see
// desktop_dialogs.h.
#include "platform/desktop_dialogs.h"

#include "platform/gtk_widget_of.h"

#include <gtk/gtkunixprint.h>

namespace platform {

namespace {

bool IsDesktopDialog(GtkWidget* widget)
{
    return widget && GTK_IS_DIALOG(widget) &&
           (GTK_IS_FILE_CHOOSER(widget) || GTK_IS_PRINT_UNIX_DIALOG(widget) ||
            GTK_IS_PAGE_SETUP_UNIX_DIALOG(widget) || GTK_IS_COLOR_CHOOSER_DIALOG(widget) ||
            GTK_IS_FONT_CHOOSER_DIALOG(widget));
}

} // namespace

bool IsDesktopDialog(const wxWindow& window)
{
    return IsDesktopDialog(GtkWidgetOf(&window));
}

void CloseDesktopDialogs()
{
    GList* all = gtk_window_list_toplevels();
    for (GList* item = all; item; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        // A dialog in a nested loop of GTK's own (printing, page set-up)
        // answers the close with the response its close box gives, which
        // ends that loop; the file chooser's owner takes it as Cancel.
        if (IsDesktopDialog(widget) && gtk_widget_get_visible(widget))
            gtk_window_close(GTK_WINDOW(widget));
    }
    g_list_free(all);
}

} // namespace platform
