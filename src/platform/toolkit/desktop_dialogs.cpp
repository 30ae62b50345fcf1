// The desktop's dialogs found among GTK's top-level windows; see
// desktop_dialogs.h.
#include "platform/toolkit/desktop_dialogs.h"

#include "platform/toolkit/gtk_widget_of.h"

#include <gtk/gtkunixprint.h>

namespace platform {

namespace {

// The toolkit's colour dialog is GTK's older colour selection, which GTK
// marks as superseded by the colour chooser; either may be shown.
bool IsColourDialog(GtkWidget* widget)
{
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const bool selection = GTK_IS_COLOR_SELECTION_DIALOG(widget);
    G_GNUC_END_IGNORE_DEPRECATIONS
    return selection || GTK_IS_COLOR_CHOOSER_DIALOG(widget);
}

bool IsDesktopDialog(GtkWidget* widget)
{
    return widget && GTK_IS_DIALOG(widget) &&
           (GTK_IS_FILE_CHOOSER(widget) || GTK_IS_PRINT_UNIX_DIALOG(widget) ||
            GTK_IS_PAGE_SETUP_UNIX_DIALOG(widget) || IsColourDialog(widget) ||
            GTK_IS_FONT_CHOOSER_DIALOG(widget));
}

} // namespace

bool IsDesktopDialog(const wxWindow& window)
{
    return IsDesktopDialog(GtkWidgetOf(&window));
}

bool CloseDesktopDialogs()
{
    bool shown = false;
    GList* all = gtk_window_list_toplevels();
    for (GList* item = all; item; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        // A dialog in a nested loop of GTK's own (printing, page set-up)
        // answers the close with the response its close box gives, which
        // ends that loop; the file chooser's owner takes it as Cancel.
        if (IsDesktopDialog(widget) && gtk_widget_get_visible(widget)) {
            gtk_window_close(GTK_WINDOW(widget));
            shown = true;
        }
    }
    g_list_free(all);
    return shown;
}

} // namespace platform
