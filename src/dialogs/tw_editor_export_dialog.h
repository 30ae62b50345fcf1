// The modal dialog in which the user picks the export format and the output
// file. The last confirmed format and file names carry over between uses for
// the program's run.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxChoice;
class wxComboBox;

class TwEditorExportDialog : public wxDialog
{
public:
    TwEditorExportDialog(wxWindow* parent, const wxString& title,
                         long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    wxString GetFileName() const;
    // Puts the name at the top of the remembered list and selects its text.
    void SetFileName(const wxString& fileName);
    int GetFileFormat() const;
    void SetFileFormat(int format);

    // The name with its extension replaced by the format's (a name without
    // one gets it appended).
    static wxString ChangeFileExtension(const wxString& fileName, int format);

    static wxArrayString sm_fileNames; // newest first, at most 10
    static int sm_fileFormat;

private:
    void OnChoice(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnInitDialog(wxInitDialogEvent& event);
    void OnNameEntered(wxCommandEvent& event);
    void ChooseFile();
    bool AutomaticExtension() const;

    wxChoice* m_fileFormatChoice = nullptr;
    wxComboBox* m_fileNameCombo = nullptr;

    wxDECLARE_CLASS(TwEditorExportDialog);
    wxDECLARE_EVENT_TABLE();
};
