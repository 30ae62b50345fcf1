// The dialogs every editor opens over itself: the find dialog on the window
// that searches for the editor, the text tools' dialogs, the preferences,
// printing and export; and the notebook's list of its pages.
#include "dialogs/editor_dialog_set.h"

#include "dialogs/columnize_dialog.h"
#include "dialogs/editor_printout.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/insert_text_dialog.h"
#include "dialogs/pref_dialog.h"
#include "dialogs/print_jobs.h"
#include "dialogs/print_options_dialog.h"
#include "dialogs/properties_dialog.h"
#include "dialogs/tw_editor_export_dialog.h"
#include "dialogs/tw_editor_exporter.h"
#include "dialogs/windows_dialog.h"
#include "editor/editor_dialogs.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/keyboard_focus.h"
#include "platform/toolkit/printer_setup.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <wx/cmndata.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// Lines of the selection a dialog's preview shows: more than any window
// shows at once, few enough that the preview is made again at each key typed
// in the dialog without the user waiting.
constexpr int PREVIEW_LINES = 1000;

// The selection's first lines, for a dialog's preview of what its command
// does to them; the command itself works on the whole selection.
wxString PreviewOfSelection(TwEditor& editor)
{
    const int start = editor.GetSelectionStart();
    const int line = editor.LineFromPosition(start) + PREVIEW_LINES;
    const int end = line < editor.GetLineCount()
                        ? std::min(editor.GetSelectionEnd(), editor.PositionFromLine(line))
                        : editor.GetSelectionEnd();
    return editor.GetTextRange(start, end);
}

// The nearest ancestor that is a document notebook.
TwEditorNotebook* NearestNotebook(wxWindow* window)
{
    for (wxWindow* parent = window->GetParent(); parent; parent = parent->GetParent())
        if (auto* notebook = wxDynamicCast(parent, TwEditorNotebook))
            return notebook;
    return nullptr;
}

// A printout of the editor's document with an empty title.
std::unique_ptr<wxPrintout> NewPrintout(TwEditor& editor)
{
    return std::make_unique<TwEditorPrintout>(&editor, wxEmptyString);
}

class EditorDialogSet : public TwEditorDialogs
{
public:
    void CloseFindReplace() override
    {
        wxWindow* open = wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr);
        if (!open || !wxDynamicCast(open, TwEditorFindReplaceDialog))
            return;
        open->Hide();
        open->Destroy();
        // The yield disables every window meanwhile, and a disabled window
        // forgets which control had the keyboard: the document would take no
        // key once the new dialog has gone.
        platform::KeptKeyboardFocus kept;
        wxSafeYield();
    }

    void OpenFindReplace(TwEditor& editor, TwEditorFindReplaceData& data, bool find) override
    {
        // The dialog works on the window that searches for this editor: the
        // notebook across its documents, else the split view or the editor.
        wxWindow* parent = &editor;
        long style = TWE_FIND_STYLE_NOALLDOCS;
        if (TwEditorNotebook* notebook = NearestNotebook(&editor)) {
            parent = notebook;
            style = 0;
        } else if (wxDynamicCast(editor.GetParent(), TwEditorSplitter)) {
            parent = editor.GetParent();
        }
        auto* dialog = new TwEditorFindReplaceDialog;
        if (!dialog->Create(parent, &data, find ? _("Find dialog") : _("Replace dialog"),
                            find ? style : style | wxFR_REPLACEDIALOG,
                            TWE_FindReplaceDialogNameStr)) {
            delete dialog;
            return;
        }
        platform::ShowTopLevel(*dialog);
    }

    void InsertText(TwEditor& editor) override
    {
        // A selection over several lines covers those lines whole.
        const int startLine = editor.LineFromPosition(editor.GetSelectionStart());
        const int endLine = editor.LineFromPosition(editor.GetSelectionEnd());
        if (startLine != endLine)
            editor.SetSelection(editor.PositionFromLine(startLine),
                                editor.GetLineEndPosition(endLine));
        TwEditorInsertTextDialog dialog(&editor, _("Insert Text"));
        dialog.SetText(PreviewOfSelection(editor));
        if (platform::ShowModalDialog(dialog) != wxID_OK)
            return;
        editor.InsertTextByMode(dialog.GetInsertMode(), dialog.GetColumn(), dialog.GetPrependText(),
                                dialog.GetAppendText());
    }

    bool Columnize(TwEditor& editor) override
    {
        if (editor.GetSelectionStart() == editor.GetSelectionEnd())
            return false;
        const wxString selection = PreviewOfSelection(editor);
        TwEditorColumnizeDialog dialog(&editor, _("Columnize Text"),
                                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMAXIMIZE_BOX);
        TwEditor* preview = dialog.GetPreview();
        preview->RegisterStyles(editor.GetStyles());
        preview->RegisterLangs(editor.GetLangs());
        preview->SetLanguage(editor.GetLanguageId());
        dialog.SetText(selection);
        dialog.FormatText();
        if (platform::ShowModalDialog(dialog) != wxID_OK)
            return false;
        // OK over the unformatted text changes nothing; otherwise the lines
        // the preview showed, and all the others, are aligned as one step
        // with progress.
        if (dialog.ShowsFormatted()) {
            const ColumizeSets sets = dialog.GetSets();
            editor.ColumizeRange(editor.GetSelectionStart(), editor.GetSelectionEnd(),
                                 sets.splitBefore, sets.splitAfter, sets.preserve,
                                 sets.ignoreAfter);
        }
        return true;
    }

    void ShowProperties(TwEditor& editor) override
    {
        TwEditorPropertiesDialog dialog(&editor, _("Document Properties"));
        platform::ShowModalDialog(dialog);
    }

    void EditPreferences(TwEditor& editor) override
    {
        // The dialog applies whatever is to take effect itself.
        TwEditorPrefPageData data(editor.GetPrefs(), editor.GetStyles(), editor.GetLangs(),
                                  editor.GetLanguageId(), &editor, TWE_PREFDLG_PAGE_ALL);
        TwEditorPrefDialog dialog;
        if (dialog.Create(data, &editor, wxID_ANY, wxGetTranslation("Editor Preferences"),
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER,
                          wxT("TwEditorPrefDialog")))
            platform::ShowModalDialog(dialog);
    }

    bool EditPrintOptions(TwEditor& editor) override
    {
        TwEditorPrintOptionsDialog dialog(&editor);
        if (platform::ShowModalDialog(dialog) != wxID_OK)
            return false;
        editor.StorePrintOptions(dialog.GetPrintColourMode(), dialog.GetPrintMagnification(),
                                 dialog.GetPrintWrapMode(), dialog.GetPrintLinenumbers());
        return true;
    }

    bool Export(TwEditor& editor) override
    {
        TwEditorExportDialog dialog(&editor, _("Export file"),
                                    wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog.SetFileName(TwEditorExportDialog::ChangeFileExtension(editor.GetFileName(),
                                                                     dialog.GetFileFormat()));
        if (platform::ShowModalDialog(dialog) != wxID_OK)
            return false;
        TwEditorExporter exporter(&editor);
        return exporter.ExportToFile(dialog.GetFileFormat(), dialog.GetFileName(), true, true);
    }

    bool Print(TwEditor& editor) override { return RunPrintJob(&editor, NewPrintout(editor)); }

    bool PreviewPrint(TwEditor& editor) override
    {
        return OpenPrintPreview(&editor, NewPrintout(editor), NewPrintout(editor)) != nullptr;
    }

    bool SetupPrinter(TwEditor& editor) override
    {
        // The dialog users see is the desktop's own.
        if (platform::IsDesktopPrintData(SharedPrintData()))
            return platform::RunPrinterSetup(&editor, SharedPrintData());
        wxPrintDialogData dialogData(SharedPrintData());
        // The toolkit's print dialogs are no windows of ours: each shows GTK's
        // own dialog, which GTK places over its parent.
        wxPrintDialog dialog(&editor, &dialogData);
        if (dialog.ShowModal() == wxID_CANCEL)
            return false;
        SharedPrintData() = dialog.GetPrintDialogData().GetPrintData();
        return true;
    }

    bool SetupPrintPage(TwEditor& editor) override
    {
        wxPageSetupDialogData& pageData = SharedPageSetupData();
        pageData.SetPrintData(SharedPrintData());
        // GTK's page setup takes its parent for a window: an editor view is not one.
        wxPageSetupDialog dialog(wxGetTopLevelParent(&editor), &pageData);
        if (dialog.ShowModal() == wxID_CANCEL)
            return false;
        SharedPrintData() = dialog.GetPageSetupDialogData().GetPrintData();
        pageData = dialog.GetPageSetupDialogData();
        return true;
    }
};

} // namespace

std::unique_ptr<TwEditorDialogs> MakeEditorDialogSet()
{
    return std::make_unique<EditorDialogSet>();
}

void OpenWindowsList(TwEditorNotebook& notebook)
{
    // Shows itself modally.
    TwEditorWindowsDialog dialog(&notebook, _("Windows"));
}
