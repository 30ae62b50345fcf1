// The modeless find and replace window: it holds one find and replace panel,
// remembers its size while find-all results are shown, refits when Find all
// is switched and closes cleanly.
#pragma once

#include <wx/dialog.h>

class TwEditorFindReplaceData;
class TwEditorFindReplacePanel;

// The window name by which the editor finds the open dialog.
extern const wxString TWE_FindReplaceDialogNameStr;

class TwEditorFindReplaceDialog : public wxDialog
{
public:
    TwEditorFindReplaceDialog() { Init(); }

    // style: the panel's style bits (wxFR_REPLACEDIALOG and the hiding bits).
    bool Create(wxWindow* parent, TwEditorFindReplaceData* data, const wxString& title,
                long style = 0, const wxString& name = TWE_FindReplaceDialogNameStr);

    TwEditorFindReplacePanel* GetPanel() const { return m_panel; }

protected:
    void Init() { m_panel = nullptr; }
    bool ResultsShown() const;

    void OnButton(wxCommandEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    TwEditorFindReplacePanel* m_panel;

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorFindReplaceDialog);
    wxDECLARE_EVENT_TABLE();
};
