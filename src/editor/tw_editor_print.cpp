// Printing and export of one editor's document: the dialogs around the
// printout and the exporter, and the settings kept between them.
#include "dialogs/tw_editor_export_dialog.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/print_jobs.h"
#include "editor/tw_editor.h"

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/printdlg.h>

namespace {

// A printout of the editor's document with an empty title. The document's
// printout class (TwEditorPrintout) is made here once it exists; until then
// there is nothing to print or preview.
std::unique_ptr<wxPrintout> NewPrintout(TwEditor* editor)
{
    wxUnusedVar(editor);
    return nullptr;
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
    wxPrintDialogData dialogData(SharedPrintData());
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
    wxPageSetupDialog dialog(this, &pageData);
    if (dialog.ShowModal() == wxID_CANCEL)
        return false;
    SharedPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
    pageData = dialog.GetPageSetupDialogData();
    return true;
}

bool TwEditor::EditPrintOptions()
{
    // The print options dialog (TwEditorPrintOptionsDialog, filled from this
    // editor) is shown here once it exists; on OK its colour mode,
    // magnification, wrap box and line-number choice go to
    // StorePrintOptions. Without it nothing is edited.
    return false;
}

void TwEditor::StorePrintOptions(int colourMode, int magnification, bool wrap, int lineNumbers)
{
    TwEditorPrefs& prefs = GetPrefs();
    if (prefs.IsOk()) {
        // One update of every editor, after the last of the four.
        prefs.SetPrefInt(TWE_PREF_PRINT_COLOUR_MODE, colourMode, false);
        prefs.SetPrefInt(TWE_PREF_PRINT_MAGNIFICATION, magnification, false);
        prefs.SetPrefInt(TWE_PREF_PRINT_WRAP_MODE, wrap ? 1 : 0, false);
        prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, lineNumbers, true);
        return;
    }
    SetPrintColourMode(colourMode);
    SetPrintMagnification(magnification);
    SetPrintWrapMode(wrap ? 1 : 0);
}

bool TwEditor::ExportDocument()
{
    TwEditorExportDialog dialog(this, _("Export file"), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog.SetFileName(
        TwEditorExportDialog::ChangeFileExtension(GetFileName(), dialog.GetFileFormat()));
    if (dialog.ShowModal() != wxID_OK)
        return false;
    TwEditorExporter exporter(this);
    return exporter.ExportToFile(dialog.GetFileFormat(), dialog.GetFileName(), true, true);
}
