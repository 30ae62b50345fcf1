// The Edit Macro dialog: lists the stored macros, edits the selected one's
// text, menu flag and command key, and creates, renames and deletes macros.
#pragma once

#include <wx/dialog.h>

#include <memory>

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxListEvent;
class wxMouseEvent;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxTextCtrl;
class CmdKeyTextCtrl;
class KeyMacro;

enum
{
    ID_EDITMAC_DELETE = 1000,
    ID_EDITMAC_HELP_TEXT = 1001,
    ID_EDITMAC_MENUED = 1002,
    ID_EDITMAC_KEY_LABEL = 1003,
    ID_EDITMAC_KEY_TEXT = 1004,
    ID_EDITMAC_NEW = 1005,
    ID_EDITMAC_RENAME = 1006,
    ID_EDITMAC_LIST = 1008,
    ID_EDITMAC_TEXT = 1009,
};

// The layout of the dialog's controls.
class EditMacForm : public wxDialog
{
public:
    EditMacForm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                const wxSize& size, long style);
    ~EditMacForm() override;

    wxStaticText* commandKeyLabel = nullptr;
    wxButton* newButton = nullptr;
    wxButton* renameButton = nullptr;
    wxButton* deleteButton = nullptr;
    wxTextCtrl* helpText = nullptr;
    wxCheckBox* menuedCheck = nullptr;
    wxTextCtrl* commandKeyText = nullptr;
    wxListCtrl* macroListCtrl = nullptr;
    wxTextCtrl* macroTextCtrl = nullptr;
    wxStdDialogButtonSizer* buttonSizer = nullptr;
};

class EditMacDlg : public EditMacForm
{
public:
    explicit EditMacDlg(wxWindow* parent);
    ~EditMacDlg() override;

    // Shows the dialog modally and keeps the current macro's edits however
    // it was closed; rebuilds the macros menu.
    void Run();
    void ShowHelp();
    void FillList();
    // Makes the name column as wide as its longest name, the label being
    // given included (an edited label the control does not show yet).
    void FitNameColumn(const wxString& comingLabel = wxString());
    void SaveMacro(KeyMacro* macro);

    void OnSelectMacro(wxListEvent& event);
    // Enter (or a double click) on a macro of the list presses OK, the
    // dialog's default: the list has the focus when the dialog opens.
    void OnActivateMacro(wxListEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnMenuedChecked(wxCommandEvent& event);
    void OnBeginLabelEdit(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnHelpButton(wxCommandEvent& event);
    void OnHelpDoubleClick(wxMouseEvent& event);

    KeyMacro* GetCurrentMacro() const { return currentMacro; }

    // The help pane's text: the notation and every key name in table order.
    static wxString HelpText();
    // The "{NAME}" around a column of a help line; empty when there is none.
    static wxString KeyNameAt(const wxString& line, long column);

    // Selects the item and shows its macro, saving the one shown before.
    void SelectItem(long index);
    long FindLabel(const wxString& label) const;

private:
    // Neither null nor the store's manager, which stands for "no macro".
    static bool IsMacro(const KeyMacro* macro);
    void ShowMacro(const KeyMacro* macro);
    void ShowSelected(long index);

    KeyMacro* currentMacro = nullptr;
    wxString oldLabel;
    std::unique_ptr<CmdKeyTextCtrl> keyField;
    bool selecting = false;

    wxDECLARE_EVENT_TABLE();
};
