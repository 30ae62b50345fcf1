// The windows dialog: lists the notebook's pages and brings one to the front,
// saves or closes the chosen ones.
#pragma once

#include <wx/dialog.h>

#include <vector>

class TwEditorNotebook;
class wxListBox;

// "  1 : name": the page number right-aligned in three places, then the name.
wxString WindowsListItemText(int page, const wxString& name);

class TwEditorWindowsDialog : public wxDialog
{
public:
    // Shows itself modally and returns when it has closed; a null notebook
    // shows nothing.
    TwEditorWindowsDialog(TwEditorNotebook* notebook, const wxString& title,
                          long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void FillListBox();
    void UpdateButtons();

private:
    // The page that a list item stands for, by its index now; -1 when that
    // page has been closed since the list was filled.
    int PageOfItem(int item) const;
    // As wide as the longest name listed needs, within the display.
    void WidenForNames();
    void OnListBox(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);

    TwEditorNotebook* m_notebook;
    wxListBox* m_pageList = nullptr;
    // The page window of each list item, to find it again however the
    // notebook changed meanwhile.
    std::vector<wxWindow*> m_listedPages;

    wxDECLARE_ABSTRACT_CLASS(TwEditorWindowsDialog);
    wxDECLARE_EVENT_TABLE();
};
