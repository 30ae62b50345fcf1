// The working part of the find and replace window: the texts with their
// histories, the options, the scope, the action buttons and the list of the
// last find-all search. It edits the shared find data and sends the toolkit's
// find events to its target, whose handlers search.
#pragma once

#include "dialogs/find_results_view.h"

#include <wx/fdrepdlg.h>
#include <wx/panel.h>

#include <memory>

class InsertCharsMenu;
class TwEditorFindReplaceData;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxMenu;
class wxRadioButton;
class wxStyledTextEvent;

// Window style bits of the panel beyond the toolkit's wxFR_* ones.
enum TWE_FindStyle
{
    TWE_FIND_STYLE_NOWORDSTART = 0x10,
    TWE_FIND_STYLE_NOWRAPAROUND = 0x20,
    TWE_FIND_STYLE_NOREGEXP = 0x40,
    TWE_FIND_STYLE_NOALLDOCS = 0x80,
    // Every bit above and the toolkit's four: what a window style must not
    // carry into a frame or dialog, where these bits mean other things.
    TWE_FIND_STYLE_MASK = 0xFF,
};

class TwEditorFindReplacePanel : public wxPanel
{
public:
    TwEditorFindReplacePanel();
    ~TwEditorFindReplacePanel() override;

    bool Create(wxWindow* parent, wxWindowID id, TwEditorFindReplaceData* data,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxTAB_TRAVERSAL | wxNO_BORDER,
                const wxString& name = wxT("TwEditorFindReplacePanel"));

    // Shows the data in the controls; null is ignored.
    void SetData(TwEditorFindReplaceData* data);
    // Recomputes the flags from the controls and shows or hides the results.
    void UpdateFindFlags();
    void UpdateButtons();

    // The window that receives the find events: the one set, else the parent.
    // Once a window set here is destroyed the panel has no target and its
    // buttons stay disabled.
    wxWindow* GetTargetWindow() const;
    void SetTargetWindow(wxWindow* target);
    // The editor the buttons act on: the target's current editor; may be null.
    TwEditor* GetEditor() const;
    TwEditorFindReplaceData* GetData() const { return m_data; }
    int GetFlags() const { return m_flags; }
    FindResultsView* GetResultsEditor() const { return m_resultsEditor; }
    wxMenu* GetInsertMenu() const;

    void SelectFindText();
    void OnActivate(wxActivateEvent& event);
    void SendEvent(const wxEventType& type);
    void Send(wxFindDialogEvent& event);
    // Readies the insert menu for the combo box: remembers it and enables the
    // regular-expression items only while Regexpr find is checked.
    void PrepareInsertMenu(wxComboBox* combo);

    // The sizer under `sizer` (depth first, itself included) whose items hold
    // the window, or the sizer `child`, directly; null if none.
    static wxSizer* FindSizerWithWindow(wxWindow* window, wxSizer* sizer);
    static wxSizer* FindParentSizer(wxSizer* child, wxSizer* sizer);

protected:
    void Init();
    bool IsReplaceMode() const { return HasFlag(wxFR_REPLACEDIALOG); }
    // Hides the window through the sizer that holds it.
    void HideInSizer(wxWindow* window, wxSizer* top);
    void ShowResults(bool show);
    void ClearResults();
    void FillResults();

    void OnText(wxCommandEvent& event);
    void OnOptionChanged(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnResultSelected(wxStyledTextEvent& event);
    void OnFieldKey(wxKeyEvent& event);
    void OnResultKey(wxKeyEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnTargetDestroyed(wxWindowDestroyEvent& event);

    TwEditorFindReplaceData* m_data;
    wxWindow* m_targetWindow;
    bool m_targetGone;   // a target that was set has been destroyed
    long m_lastEditorId; // the editor the buttons were last updated for
    int m_flags;
    wxString m_lastFindText;
    wxComboBox* m_findCombo;
    wxComboBox* m_replaceCombo;
    wxCheckBox* m_wholeWordCheck;
    wxCheckBox* m_matchCaseCheck;
    wxCheckBox* m_backwardsCheck;
    wxCheckBox* m_wordStartCheck;
    wxCheckBox* m_regexpCheck;
    wxCheckBox* m_wrapAroundCheck;
    wxCheckBox* m_findAllCheck;
    wxCheckBox* m_bookmarkAllCheck;
    wxCheckBox* m_dismissCheck;
    wxRadioButton* m_scopeWholeRadio;
    wxRadioButton* m_scopeCursorRadio;
    wxRadioButton* m_scopeAllDocsRadio;
    wxButton* m_findButton;
    wxButton* m_replaceButton;
    wxButton* m_replaceFindButton;
    wxButton* m_replaceAllButton;
    std::unique_ptr<InsertCharsMenu> m_insertMenu;
    bool m_menuTookFocus; // the window lost the focus to the open insert menu
    FindResultsView* m_resultsEditor;

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorFindReplacePanel);
    wxDECLARE_EVENT_TABLE();
};
