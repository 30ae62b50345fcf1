// GTK's own print dialog, answered as a user would, and a fixture that prints
// only to files with the toolkit's GTK printing in place.
#pragma once

#include "dialogs/print_jobs.h"
#include "editor_window_fixture.h"
#include "support/wait_limit.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/gtk/print.h>
#include <wx/print.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <chrono>

namespace twtest {

// What GTK's print dialog showed when it had its printers.
struct SeenInDialog
{
    wxString printer;
    int copies = 0;
};

// The user's side of the GTK print dialog the next command opens: once the
// dialog lists its printers, it notes what it shows and either chooses the
// printer, copies, output file and its format ("pdf", "ps") given and
// confirms, or cancels.
class GtkPrintDialogUser
{
public:
    GtkPrintDialogUser(const char* choosePrinter = nullptr, int chooseCopies = 0,
                       const wxString& outputFile = wxString(), const char* fileFormat = nullptr)
        : m_printer(choosePrinter), m_copies(chooseCopies), m_output(outputFile),
          m_format(fileFormat)
    {
        // The dialog puts the output file of the last job back once it has its
        // printers: the new one is where it starts.
        if (!m_output.empty())
            if (auto* native =
                    wxDynamicCast(SharedPrintData().GetNativeData(), wxGtkPrintNativeData))
                SetOutput(native->GetPrintConfig());
        m_poll.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_poll.Start(50);
    }

    const SeenInDialog& Seen() const { return m_seen; }
    bool Answered() const { return m_answered; }

private:
    static GtkPrintUnixDialog* ShownDialog()
    {
        GtkPrintUnixDialog* found = nullptr;
        GList* all = gtk_window_list_toplevels();
        for (GList* item = all; item; item = item->next)
            if (GTK_IS_PRINT_UNIX_DIALOG(item->data) &&
                gtk_widget_get_mapped(GTK_WIDGET(item->data)))
                found = GTK_PRINT_UNIX_DIALOG(item->data);
        g_list_free(all);
        return found;
    }

    void Poll()
    {
        GtkPrintUnixDialog* dialog = ShownDialog();
        if (!dialog || m_answered)
            return;
        if (!m_dialogShown) {
            m_dialogShown = true;
            m_shown.Start();
            if (m_printer)
                Choose(dialog);
        }
        // The printers come in after the dialog shows, and the one wanted is
        // selected when it comes; a dialog that never selects it is answered
        // all the same, for the test to fail.
        GtkPrinter* selected = gtk_print_unix_dialog_get_selected_printer(dialog);
        const wxString name = selected ? wxString::FromUTF8(gtk_printer_get_name(selected)) : "";
        const bool ready = m_printer ? name == m_printer : !name.empty();
        if (!ready && m_shown.Time() < std::chrono::milliseconds(WAIT_LIMIT).count())
            return;
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
        m_seen.printer = name;
        m_seen.copies = gtk_print_settings_get_n_copies(settings);
        g_object_unref(settings);
        m_answered = true;
        GtkWidget* button = gtk_dialog_get_widget_for_response(
            GTK_DIALOG(dialog), m_printer ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
        ASSERT_NE(button, nullptr);
        gtk_button_clicked(GTK_BUTTON(button));
    }

    // As a user's choice in the printer list, the copies field and the
    // output file's name and format.
    void Choose(GtkPrintUnixDialog* dialog)
    {
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(dialog);
        gtk_print_settings_set_printer(settings, m_printer);
        gtk_print_settings_set_n_copies(settings, m_copies);
        SetOutput(settings);
        gtk_print_unix_dialog_set_settings(dialog, settings);
        g_object_unref(settings);
    }

    void SetOutput(GtkPrintSettings* settings) const
    {
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI,
                               ("file://" + m_output.utf8_string()).c_str());
        if (m_format)
            gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_FILE_FORMAT, m_format);
    }

    const char* m_printer;
    int m_copies;
    wxString m_output;
    const char* m_format;
    wxTimer m_poll;
    wxStopWatch m_shown;
    SeenInDialog m_seen;
    bool m_dialogShown = false;
    bool m_answered = false;
};

} // namespace twtest

// An editor whose print jobs go to GTK's print dialog, with only the printer
// that prints to files: a test machine need not have the system's printers.
class GtkPrintingTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        // The toolkit deletes the factory it replaces: after a test that put
        // the generic one in its place, this process prints as no user does.
        if (!wxDynamicCast(SharedPrintData().GetNativeData(), wxGtkPrintNativeData))
            GTEST_SKIP() << "the toolkit's GTK printing was replaced in this process";
        m_before = SharedPrintData();
    }
    void TearDown() override
    {
        SharedPrintData() = m_before;
        EditorWindowTest::TearDown();
    }
    wxPrintData m_before;
    twtest::TempDir m_dir;
};
