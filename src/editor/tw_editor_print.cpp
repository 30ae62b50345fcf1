// Printing and export of one editor's document, through the dialogs its
// options hand it, and the print options kept between them.
#include "editor/editor_dialogs.h"
#include "editor/tw_editor.h"

int ConfirmedPrintWrapMode(bool wrapTicked, int previous)
{
    if (!wrapTicked)
        return wxSTC_WRAP_NONE;
    return previous != wxSTC_WRAP_NONE ? previous : wxSTC_WRAP_WORD;
}

bool TwEditor::PrintDocument()
{
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    return dialogs && dialogs->Print(*this);
}

bool TwEditor::PreviewPrint()
{
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    return dialogs && dialogs->PreviewPrint(*this);
}

bool TwEditor::SetupPrinter()
{
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    return dialogs && dialogs->SetupPrinter(*this);
}

bool TwEditor::SetupPrintPage()
{
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    return dialogs && dialogs->SetupPrintPage(*this);
}

bool TwEditor::EditPrintOptions()
{
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    return dialogs && dialogs->EditPrintOptions(*this);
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
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    return dialogs && dialogs->Export(*this);
}

void TwEditor::ShowInsertTextDialog()
{
    if (TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs())
        dialogs->InsertText(*this);
}

bool TwEditor::ShowColumnizeDialog()
{
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    return dialogs && dialogs->Columnize(*this);
}

void TwEditor::ShowPropertiesDialog()
{
    if (TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs())
        dialogs->ShowProperties(*this);
}
