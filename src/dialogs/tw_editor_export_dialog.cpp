// The export dialog: format, file name with its history and chooser, and the
// extension that follows the format.
#include "dialogs/tw_editor_export_dialog.h"

#include "dialogs/export_layout.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/find_replace_data.h"
#include "ui/art_ids.h"
#include "ui/file_name_prompt.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

namespace {
// Lets the user pick an export format and a target file, and remembers both for the next export
// dialog. The constructor fills the controls from the static history and format, and only OK
// writes back to them, so a cancelled dialog leaves them as they were. A new format or a file
// picked in the chooser goes through SetFileName, with the extension adapted when the check box
// asks for it. The export itself is not done here: the caller reads the name and format.
constexpr int MAX_FILE_NAMES = 10;
} // namespace

wxArrayString TwEditorExportDialog::sm_fileNames;
// Used directly as the index in the format choice, so the format constants and the choice's items
// must keep the same order.
int TwEditorExportDialog::sm_fileFormat = TWE_EXPORT_FORMAT_HTML;

wxIMPLEMENT_CLASS(TwEditorExportDialog, wxDialog);

// The wxID_ANY entries catch every choice and button of the dialog, OK and Cancel included, so the
// handlers must check the id themselves.
wxBEGIN_EVENT_TABLE(TwEditorExportDialog, wxDialog)
    EVT_CHOICE(wxID_ANY, TwEditorExportDialog::OnChoice)
    EVT_BUTTON(wxID_ANY, TwEditorExportDialog::OnButton)
    EVT_INIT_DIALOG(TwEditorExportDialog::OnInitDialog)
    EVT_TEXT_ENTER(ID_TWE_EXPORT_FILENAME_COMBO, TwEditorExportDialog::OnNameEntered)
wxEND_EVENT_TABLE()

TwEditorExportDialog::TwEditorExportDialog(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, wxT("dialog"))
{
    CreateExportLayout(this, true, true);
    m_fileFormatChoice = wxDynamicCast(FindWindow(ID_TWE_EXPORT_FORMAT_CHOICE), wxChoice);
    m_fileNameCombo = wxDynamicCast(FindWindow(ID_TWE_EXPORT_FILENAME_COMBO), wxComboBox);
    // Whatever the layout put in the list is dropped, so that it holds the remembered names only.
    m_fileNameCombo->Clear();
    TwEditorFindReplaceData::FillComboBox(sm_fileNames, m_fileNameCombo);
    m_fileFormatChoice->SetSelection(sm_fileFormat);
    if (auto* button = wxDynamicCast(FindWindow(ID_TWE_EXPORT_FILENAME_BUTTON), wxBitmapButton))
        button->SetBitmap(wxArtProvider::GetBitmap(wxART_TWEDIT_OPEN, wxART_TWEDIT_C));
}

void TwEditorExportDialog::OnNameEntered(wxCommandEvent&)
{
    // As a click on OK, the default button: the name is remembered and the
    // dialog ends with OK.
    if (wxWindow* ok = FindWindow(wxID_OK)) {
        // The click travels up from the button to the dialog and so passes through OnButton, which
        // stores the name. Ending the dialog directly would skip that.
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->GetEventHandler()->ProcessEvent(click);
    }
}

void TwEditorExportDialog::OnInitDialog(wxInitDialogEvent& event)
{
    // Lets wxDialog's own initialisation run too, which moves data into the controls.
    event.Skip();
    // The name is what one checks or types before confirming with Enter; in
    // the format choice, where the focus would start, Enter opens its list.
    m_fileNameCombo->SetFocus();
}

wxString TwEditorExportDialog::GetFileName() const
{
    return m_fileNameCombo->GetValue();
}

void TwEditorExportDialog::SetFileName(const wxString& fileName)
{
    // Adds the name to the drop-down list only; the static history gets it when OK is pressed.
    TwEditorFindReplaceData::AddMRUComboString(fileName, MAX_FILE_NAMES, m_fileNameCombo);
    m_fileNameCombo->SetValue(fileName);
    m_fileNameCombo->SetInsertionPointEnd();
    m_fileNameCombo->SelectAll();
}

int TwEditorExportDialog::GetFileFormat() const
{
    return m_fileFormatChoice->GetSelection();
}

void TwEditorExportDialog::SetFileFormat(int format)
{
    // Selecting from code sends no choice event, so the file name keeps its extension here even
    // with the automatic extension on.
    m_fileFormatChoice->SetSelection(format);
}

wxString TwEditorExportDialog::ChangeFileExtension(const wxString& fileName, int format)
{
    // Only the last extension is replaced: with "html" as the new one, "/tmp/a.b.txt" becomes
    // "/tmp/a.b.html", and "/tmp/notes" gains it as "/tmp/notes.html".
    const wxFileName name(fileName);
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + name.GetName() + wxT(".") +
           TwEditorExporter::GetExtension(format);
}

bool TwEditorExportDialog::AutomaticExtension() const
{
    const auto* check = wxDynamicCast(FindWindow(ID_TWE_EXPORT_EXTENSION_CHECKBOX), wxCheckBox);
    // A missing check box counts as not ticked.
    return check && check->GetValue();
}

void TwEditorExportDialog::OnChoice(wxCommandEvent& event)
{
    if (event.GetId() == ID_TWE_EXPORT_FORMAT_CHOICE && AutomaticExtension())
        SetFileName(ChangeFileExtension(GetFileName(), GetFileFormat()));
}

void TwEditorExportDialog::OnButton(wxCommandEvent& event)
{
    if (event.GetId() == wxID_OK) {
        // Runs before the skipped event reaches wxDialog and closes the dialog, while the controls
        // still hold the answers.
        TwEditorFindReplaceData::AddMRUString(GetFileName(), sm_fileNames, MAX_FILE_NAMES);
        sm_fileFormat = GetFileFormat();
    } else if (event.GetId() == ID_TWE_EXPORT_FILENAME_BUTTON) {
        ChooseFile();
    }
    // OK and Cancel end the dialog as usual.
    event.Skip();
}

void TwEditorExportDialog::ChooseFile()
{
    const int format = GetFileFormat();
    const wxString fileName = GetFileName();
    // The chooser starts in the working directory unless the typed name has a folder: "out/a.html"
    // starts in "out" with "a.html", while "a.html" alone stays in the working directory.
    wxString folder = wxGetCwd();
    wxString name;
    const wxString extension = TwEditorExporter::GetExtension(format);
    const wxString wildcards = TwEditorExporter::GetWildcards(format) + wxT("|All files (*)|*");
    if (!fileName.empty()) {
        const wxFileName parts(fileName);
        name = parts.GetFullName();
        const wxString path = parts.GetPath(wxPATH_GET_VOLUME);
        if (!path.empty())
            folder = path;
    }
    // No overwrite question here: the exporter asks that itself.
    wxString chosen = PromptForFileName(
        {_("Export to file"), folder, name, extension, wildcards, wxFD_SAVE, false, this});
    // An empty answer means that no file was chosen, and the name in the box stays.
    if (chosen.empty())
        return;
    if (AutomaticExtension()) {
        // Only the last part of the path is looked at, so a dot in a folder's name does not pass
        // for an extension. With "html", both "report" and "report." become "report.html", while
        // "report.txt" is kept as the user's own choice.
        const wxString last = wxFileName(chosen).GetFullName();
        if (!last.Contains(wxT(".")) || last.EndsWith(wxT("."))) {
            if (!chosen.EndsWith(wxT(".")))
                chosen += wxT(".");
            chosen += extension;
        }
    }
    SetFileName(chosen);
}
