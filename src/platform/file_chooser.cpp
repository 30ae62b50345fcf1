// File names read from GTK's file chooser; see file_chooser.h.
#include "platform/file_chooser.h"

#include "platform/gtk_widget_of.h"

#include <wx/filedlg.h>

namespace platform {

// Copies the names out of GTK's list in its order, or takes the dialog's own paths when its widget
// is no GTK file chooser.
wxArrayString ChosenFileNames(wxFileDialog& dialog)
{
    wxArrayString names;
    GtkWidget* widget = GtkWidgetOf(&dialog);
    if (!widget || !GTK_IS_FILE_CHOOSER(widget)) {
        dialog.GetPaths(names);
        return names;
    }
    GSList* chosen = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(widget));
    for (GSList* item = chosen; item; item = item->next) {
        const wxString name(static_cast<const char*>(item->data), *wxConvFileName);
        // A failed conversion leaves the wxString empty; that name is dropped, so fewer names than
        // were chosen may come back.
        if (!name.empty())
            names.Add(name);
    }
    // GTK hands over both the list and its strings.
    g_slist_free_full(chosen, g_free);
    return names;
}

} // namespace platform
