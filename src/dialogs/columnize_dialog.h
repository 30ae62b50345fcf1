// The columnize dialog: previews the selected lines aligned in columns by four
// character sets, which it remembers for the rest of the run.
#pragma once

#include "editor/text_transform.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

class TwEditor;
class wxCheckBox;
class wxComboBox;

// The character sets confirmed with OK, newest first, at most ten each; kept
// for the program run only.
struct ColumnizeHistory
{
    wxArrayString splitBefore;
    wxArrayString splitAfter;
    wxArrayString preserve;
    wxArrayString ignoreAfter;
};
ColumnizeHistory& TheColumnizeHistory();

class TwEditorColumnizeDialog : public wxDialog
{
public:
    TwEditorColumnizeDialog(wxWindow* parent, const wxString& title,
                            long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    // The unformatted text, shown as it is.
    void SetText(const wxString& text);
    // The preview's whole text, formatted or not.
    wxString GetText() const;
    // Shows the unformatted text aligned by the boxes' current sets.
    void FormatText();

    TwEditor* GetPreview() const { return m_preview; }
    // Whether the preview shows the text aligned (not the unformatted text).
    bool ShowsFormatted() const { return m_formatted; }
    // The boxes' current sets.
    ColumizeSets GetSets() const;

private:
    void ShowInPreview(const wxString& text);
    void OnButton(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);

    wxComboBox* m_splitBeforeBox = nullptr;
    wxComboBox* m_splitAfterBox = nullptr;
    wxComboBox* m_preserveBox = nullptr;
    wxComboBox* m_ignoreAfterBox = nullptr;
    wxCheckBox* m_updateBox = nullptr;
    TwEditor* m_preview = nullptr;
    wxString m_unformatted;
    bool m_formatted = false;
    int m_nesting = 0; // the preview's own changes are not user input

    wxDECLARE_ABSTRACT_CLASS(TwEditorColumnizeDialog);
    wxDECLARE_EVENT_TABLE();
};
