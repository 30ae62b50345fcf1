// Printing and export of one editor's document: the dialogs around the
// printout and the exporter, and the settings kept between them.
#include "dialogs/editor_printout.h"
#include "dialogs/print_options_dialog.h"
#include "dialogs/tw_editor_export_dialog.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/print_jobs.h"
#include "editor/tw_editor.h"
#include "platform/printer_setup.h"
#include "platform/toolkit_window.h"

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/printdlg.h>

namespace {

// A printout of the editor's document with an empty title.
std::unique_ptr<wxPrintout> NewPrintout(TwEditor* editor)
{
    return std::make_unique<TwEditorPrintout>(editor, wxEmptyString);
}

} // namespace

bool TwEditor::PrintDocument()
{
    return RunPrintJob(this, NewPrintout(this));
}

bool TwEditor::PreviewPrint()
{
    return OpenPrintPreview(this, NewPrintout(this), NewPrintout(this)) != nullptr;
}

bool TwEditor::SetupPrinter()
{
    // The dialog users see is the desktop's own.
    if (platform::IsDesktopPrintData(SharedPrintData()))
        return platform::RunPrinterSetup(this, SharedPrintData());
    wxPrintDialogData dialogData(SharedPrintData());
    // The toolkit's print dialogs are no windows of ours: each shows GTK's
    // own dialog, which GTK places over its parent.
    wxPrintDialog dialog(this, &dialogData);
    if (dialog.ShowModal() == wxID_CANCEL)
        return false;
    SharedPrintData() = dialog.GetPrintDialogData().GetPrintData();
    return true;
}

bool TwEditor::SetupPrintPage()
{
    wxPageSetupDialogData& pageData = SharedPageSetupData();
    pageData.SetPrintData(SharedPrintData());
    // GTK's page setup takes its parent for a window: an editor view is not one.
    wxPageSetupDialog dialog(wxGetTopLevelParent(this), &pageData);
    if (dialog.ShowModal() == wxID_CANCEL)
        return false;
    SharedPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
    pageData = dialog.GetPageSetupDialogData();
    return true;
}

bool TwEditor::EditPrintOptions()
{
    TwEditorPrintOptionsDialog dialog(this);
    if (platform::ShowModalDialog(dialog) != wxID_OK)
        return false;
    StorePrintOptions(dialog.GetPrintColourMode(), dialog.GetPrintMagnification(),
                      dialog.GetPrintWrapMode(), dialog.GetPrintLinenumbers());
    return true;
}

void TwEditor::StorePrintOptions(int colourMode, int magnification, bool wrap, int lineNumbers)
{
    // The box only says whether lines wrap: a wrap mode it cannot show
    // (character wrap) is kept while it stays ticked.
    TwEditorPrefs& prefs = GetPrefs();
    const int wrapMode = ConfirmedPrintWrapMode(
        wrap, prefs.IsOk() ? prefs.GetPrefInt(TWE_PREF_PRINT_WRAP_MODE) : GetPrintWrapMode());
    if (prefs.IsOk()) {
        // One update of every editor, after the last of the four.
        prefs.SetPrefInt(TWE_PREF_PRINT_COLOUR_MODE, colourMode, false);
        prefs.SetPrefInt(TWE_PREF_PRINT_MAGNIFICATION, magnification, false);
        prefs.SetPrefInt(TWE_PREF_PRINT_WRAP_MODE, wrapMode, false);
        prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, lineNumbers, true);
        return;
    }
    SetPrintColourMode(colourMode);
    SetPrintMagnification(magnification);
    SetPrintWrapMode(wrapMode);
}

bool TwEditor::ExportDocument()
{
    TwEditorExportDialog dialog(this, _("Export file"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetFileName(
        TwEditorExportDialog::ChangeFileExtension(GetFileName(), dialog.GetFileFormat()));
    if (platform::ShowModalDialog(dialog) != wxID_OK)
        return false;
    TwEditorExporter exporter(this);
    return exporter.ExportToFile(dialog.GetFileFormat(), dialog.GetFileName(), true, true);
}
