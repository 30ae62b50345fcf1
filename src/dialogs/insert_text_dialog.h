// The insert-text dialog: prepend, append, insert at a column or surround the
// selection, previewed on a copy of the selected text; it remembers its texts,
// mode and column for the rest of the run.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

#include <memory>

class InsertCharsMenu;
class TwEditor;
class wxComboBox;
class wxMenu;

enum
{
    INSERT_MODE_PREPEND = 0,
    INSERT_MODE_APPEND = 1,
    INSERT_MODE_COLUMN = 2,
    INSERT_MODE_SURROUND = 3,
};

// What the dialog remembers between openings, changed only by OK.
struct InsertTextHistory
{
    wxArrayString prependStrings;
    wxArrayString appendStrings;
    int lastRadioId = 10; // the mode's radio button
    int lastColumn = 1;
};
InsertTextHistory& TheInsertTextHistory();

class TwEditorInsertTextDialog : public wxDialog
{
public:
    TwEditorInsertTextDialog(wxWindow* parent, const wxString& title,
                             long style = wxDEFAULT_DIALOG_STYLE);
    ~TwEditorInsertTextDialog() override;

    // The text the preview shows the insertion on.
    void SetText(const wxString& text);
    wxString GetText() const;
    // Rebuilds the preview from the text and the controls.
    void FormatText();

    // Valid after the dialog ended with OK.
    int GetInsertMode() const { return m_insertMode; }
    int GetColumn() const { return m_column; }
    wxString GetPrependText() const { return m_prependText; }
    wxString GetAppendText() const { return m_appendText; }

    // Radio button ids 10 to 13 give the modes 0 to 3, anything else 0.
    static int IdToInsertMode(int radioId);
    // The id of the first radio button that is set, or -1.
    int GetSelectedRadioId() const;

    // The pop-up menu of characters to insert; its client data is the combo
    // box that the characters go into.
    wxMenu* GetInsertMenu() const;
    TwEditor* GetPreview() const { return m_previewEditor; }

private:
    void ReadControls();
    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnRadioButton(wxCommandEvent& event);
    void OnText(wxCommandEvent& event);
    void OnIdle(wxIdleEvent& event);

    wxComboBox* m_prependCombo = nullptr;
    wxComboBox* m_appendCombo = nullptr;
    wxWindow* m_prependLabel = nullptr;
    std::unique_ptr<InsertCharsMenu> m_insertMenu;
    TwEditor* m_previewEditor = nullptr;
    int m_insertMode;
    int m_column;
    wxString m_prependText;
    wxString m_appendText;
    wxString m_text;
    int m_nesting = 0; // the dialog's own changes are not user input

    wxDECLARE_ABSTRACT_CLASS(TwEditorInsertTextDialog);
    wxDECLARE_EVENT_TABLE();
};
