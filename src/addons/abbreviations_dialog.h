// The layout of the abbreviations editor: the keyword list, a pane for the
// selected keyword's code, Add, Delete, OK and Cancel. Its behaviour lives
// in Abbreviations, which connects itself while the dialog is shown.
#pragma once

#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxListBox;
class wxPanel;
class wxStaticLine;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxTextCtrl;

class dlgAbbreviationsEditor : public wxDialog
{
public:
    dlgAbbreviationsEditor(wxWindow* parent, wxWindowID id, const wxString& title,
                           const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize,
                           long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    ~dlgAbbreviationsEditor() override;

    wxStaticText* m_title = nullptr;
    wxStaticLine* m_firstRule = nullptr;
    wxStaticLine* m_secondRule = nullptr;
    wxPanel* m_contentPanel = nullptr;
    wxStaticText* m_firstExplanation = nullptr;
    wxStaticText* m_secondExplanation = nullptr;
    wxStaticText* m_notesHeading = nullptr;
    wxStaticText* m_note = nullptr;
    wxStaticText* m_tabNote = nullptr;
    wxStaticText* m_keywordsLabel = nullptr;
    wxStaticText* m_codeLabel = nullptr;
    wxStdDialogButtonSizer* m_buttonRow = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    wxListBox* m_keywordList = nullptr;
    wxPanel* m_codePanel = nullptr;
    wxBoxSizer* m_codePanelSizer = nullptr;
    wxTextCtrl* m_placeholder = nullptr;
    wxButton* m_addButton = nullptr;
    wxButton* m_deleteButton = nullptr;
};
