// GTK's print dialog for printer set-up; see printer_setup.h.
#include "platform/toolkit/printer_setup.h"

#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/intl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

namespace platform {

namespace {

wxGtkPrintNativeData* GtkSettingsOf(const wxPrintData& data)
{
    // Null when the data has no native part or one of another class. The pointer still belongs to
    // the print data, so callers don't free it.
    return wxDynamicCast(data.GetNativeData(), wxGtkPrintNativeData);
}

} // namespace

bool IsDesktopPrintData(const wxPrintData& data)
{
    return GtkSettingsOf(data) != nullptr;
}

bool RunPrinterSetup(wxWindow* parent, wxPrintData& data)
{
    wxGtkPrintNativeData* native = GtkSettingsOf(data);
    if (!native)
        return false;
    // Puts the current values of the data into its native settings first; the dialog reads only
    // those, and would otherwise start from stale choices.
    data.ConvertToNative();
    GtkPrintSettings* settings = native->GetPrintConfig();

    wxWindow* top = parent ? wxGetTopLevelParent(parent) : nullptr;
    GtkWidget* dialog = gtk_print_unix_dialog_new(wxString(_("Print")).utf8_str(),
                                                  top ? GTK_WINDOW(top->GetHandle()) : nullptr);
    GtkPrintUnixDialog* print = GTK_PRINT_UNIX_DIALOG(dialog);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_print_unix_dialog_set_settings(print, settings);
    // The dialog takes orientation and paper from a page setup, so both are carried over from the
    // settings. A missing paper size leaves the new page setup's default.
    GtkPageSetup* page = gtk_page_setup_new();
    gtk_page_setup_set_orientation(page, gtk_print_settings_get_orientation(settings));
    if (GtkPaperSize* paper = gtk_print_settings_get_paper_size(settings)) {
        gtk_page_setup_set_paper_size(page, paper);
        gtk_paper_size_free(paper);
    }
    gtk_print_unix_dialog_set_page_setup(print, page);
    // The dialog holds its own reference.
    g_object_unref(page);
    // What printing offers for every printer, as the toolkit's print job does.
    gtk_print_unix_dialog_set_manual_capabilities(
        print, GtkPrintCapabilities(GTK_PRINT_CAPABILITY_PAGE_SET | GTK_PRINT_CAPABILITY_COPIES |
                                    GTK_PRINT_CAPABILITY_COLLATE | GTK_PRINT_CAPABILITY_REVERSE |
                                    GTK_PRINT_CAPABILITY_SCALE | GTK_PRINT_CAPABILITY_NUMBER_UP |
                                    GTK_PRINT_CAPABILITY_NUMBER_UP_LAYOUT));
    // Confirming chooses the printer; nothing is printed now.
    if (GtkWidget* confirm =
            gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK))
        gtk_button_set_label(GTK_BUTTON(confirm), wxString(_("_OK")).utf8_str());

    // Runs a nested event loop until the dialog is answered. Closing the window counts as
    // cancelling, like every response but OK.
    const bool confirmed = gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_OK;
    if (confirmed) {
        // The settings are a new reference, released below; the page setup is still the dialog's,
        // so it is not released and must be used before the dialog is destroyed.
        GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(print);
        GtkPageSetup* chosenPage = gtk_print_unix_dialog_get_page_setup(print);
        // Folds the page setup's orientation and paper into the settings, the only object handed
        // to the native data.
        gtk_print_settings_set_orientation(chosen, gtk_page_setup_get_orientation(chosenPage));
        gtk_print_settings_set_paper_size(chosen, gtk_page_setup_get_paper_size(chosenPage));
        native->SetPrintConfig(chosen); // takes a copy
        g_object_unref(chosen);
        // Brings the native choices back into the data's own fields, so it must follow
        // SetPrintConfig.
        data.ConvertFromNative();
    }
    gtk_widget_destroy(dialog);
    return confirmed;
}

} // namespace platform
