// Abbreviations: the behaviour of the editor dialog, which changes the
// table as the user works and stores it when the dialog changed it.
#include "addons/abbreviations.h"

#include "addons/abbreviation_templates.h"
#include "addons/abbreviations_dialog.h"
#include "dialogs/dialog_keys.h"
#include "editor/config_text.h"
#include "editor/tw_editor.h"
#include "platform/readers/control_labels.h"
#include "platform/toolkit/first_show.h"
#include "ui/command_ids.h"
#include "ui/generic_message_box.h"
#include "windows/tw_editor_frame.h"

#include <wx/button.h>
#include <wx/config.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace {
// A hash map has no fixed order, so each entry of `a` is looked up in `b` by key. Once the sizes
// are equal, one direction is enough: a key that only `b` had would leave some key of `a`
// unmatched.
bool SameTable(const wxStringToStringHashMap& a, const wxStringToStringHashMap& b)
{
    if (a.size() != b.size())
        return false;
    for (const auto& entry : a) {
        const auto found = b.find(entry.first);
        if (found == b.end() || found->second != entry.second)
            return false;
    }
    return true;
}
} // namespace

void Abbreviations::ShowEditor(wxCommandEvent& WXUNUSED(event))
{
    // A full copy, taken before the handlers can touch m_keywords. They change the table directly
    // while the dialog is open, so comparing with this copy afterwards decides whether to save; a
    // text changed and changed back counts as unchanged.
    const wxStringToStringHashMap before = m_keywords;
    m_dialog =
        new dlgAbbreviationsEditor(m_frame, wxID_ANY, _("Abbreviations Editor"), wxDefaultPosition,
                                   wxSize(507, 480), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    if (m_codePane) {
        m_codePane->Destroy();
        m_codePane = nullptr;
    }
    // The layout's text control gives up its place in the sizer to the TwEditor made below.
    m_dialog->m_codePanelSizer->Detach(m_dialog->m_placeholder);
    m_dialog->m_placeholder->Destroy();
    m_dialog->m_placeholder = nullptr;

    m_codePane = new TwEditor(m_dialog->m_codePanel, ID_TWE_PREFDLG_EDITOR_COLORS,
                              wxDefaultPosition, wxDefaultSize, 0, wxT("TwEditor"));
    m_codePane->SetTabWidth(4);
    m_codePane->SetMarginType(0, wxSTC_MARGIN_NUMBER);
    m_codePane->SetMarginWidth(0, 32);
    m_codePane->SetViewWhiteSpace(wxSTC_WS_VISIBLEALWAYS);
    m_codePane->SetMinSize(wxSize(50, 50));
    LeaveOnCtrlTab(m_codePane);
    platform::LabelControl(m_dialog->m_codeLabel, m_codePane);
    m_dialog->m_codePanelSizer->Add(m_codePane, 1, wxEXPAND, 5);
    m_dialog->m_codePanel->Layout();

    wxListBox* list = m_dialog->m_keywordList;
    list->Clear();
    for (const auto& entry : m_keywords)
        list->Append(entry.first);
    // The first text is looked up by the name the list shows in row 0, not by the map's own order,
    // so that selection, m_currentIndex and pane agree from the start.
    if (!m_keywords.empty()) {
        list->SetSelection(0);
        m_currentIndex = 0;
        m_codePane->SetText(m_keywords[list->GetString(0)]);
    }

    // Command events travel from a control up to its dialog, so all three are caught there and
    // told apart by the control's id.
    m_dialog->Bind(wxEVT_LISTBOX, &Abbreviations::OnKeywordSelected, this, list->GetId());
    m_dialog->Bind(wxEVT_BUTTON, &Abbreviations::OnAddKeyword, this,
                   m_dialog->m_addButton->GetId());
    m_dialog->Bind(wxEVT_BUTTON, &Abbreviations::OnDeleteKeyword, this,
                   m_dialog->m_deleteButton->GetId());

    const int result = platform::ShowModalDialog(*m_dialog);
    // OK stores the text still in the pane, which must happen before pane and dialog are destroyed
    // because StoreTemplate reads both. Any other result drops only that pending text: keywords
    // added or deleted, and texts stored when the keyword changed, stay in the table.
    if (result == wxID_OK)
        EndEditor(result);

    m_codePane->Destroy();
    m_codePane = nullptr;
    m_dialog->Destroy();
    m_dialog = nullptr;

    // What the dialog changed is stored at once, so that a crash loses nothing.
    if (!SameTable(before, m_keywords)) {
        SaveTemplates();
        if (wxConfigBase* config = wxConfigBase::Get(false))
            config->Flush();
    }
}

// Copies the pane's text into the entry named by list row `index`. The caller must pass the row
// the text belongs to, which is not always the selected one. wxNOT_FOUND is -1 and is turned away
// with the other indexes out of range.
void Abbreviations::StoreTemplate(int index)
{
    if (index < 0 || !m_dialog || !m_codePane || index >= int(m_dialog->m_keywordList->GetCount()))
        return;
    wxString& text = m_keywords[m_dialog->m_keywordList->GetString(index)];
    const wxString pane = m_codePane->GetText();
    if (text != pane)
        text = pane;
}

void Abbreviations::EndEditor(int result)
{
    if (result == wxID_OK && m_dialog)
        StoreTemplate(m_dialog->m_keywordList->GetSelection());
}

void Abbreviations::OnKeywordSelected(wxCommandEvent& WXUNUSED(event))
{
    if (!m_dialog || !m_codePane)
        return;
    wxListBox* list = m_dialog->m_keywordList;
    const int selection = list->GetSelection();
    // Choosing the same row again must not reload the pane: the table still holds the older text,
    // and SetText would overwrite what was typed since.
    if (selection == m_currentIndex)
        return;
    // The list already shows the new row, so the outgoing text is stored under the remembered one.
    // Moving from row 0 to row 2 stores under 0, then loads 2.
    StoreTemplate(m_currentIndex);
    m_codePane->SetText(selection == wxNOT_FOUND ? wxString()
                                                 : m_keywords[list->GetString(selection)]);
    m_currentIndex = selection;
}

void Abbreviations::OnAddKeyword(wxCommandEvent& WXUNUSED(event))
{
    if (!m_dialog || !m_codePane)
        return;
    wxTextEntryDialog ask(m_dialog, _("Please enter the new keyword"), _("Add keyword"));
    const wxString keyword =
        platform::ShowModalDialog(ask) == wxID_OK ? ask.GetValue() : wxString();
    if (keyword.empty())
        return;
    if (!IsStorableConfigName(keyword)) {
        GenericMessageBox(_("This keyword cannot be stored: it may not contain \"/\", \"=\" or a "
                            "control character such as a line break, nor begin with \"!\" or "
                            "begin or end with a blank."),
                          _("Error"), wxOK | wxICON_ERROR, m_dialog);
        return;
    }
    // The file compares names without regard to case: "IF" beside "if"
    // would be stored as one entry.
    bool taken = false;
    for (const auto& entry : m_keywords)
        taken = taken || entry.first.CmpNoCase(keyword) == 0;
    if (taken) {
        GenericMessageBox(_("This keyword already exists!"), _("Error"), wxOK | wxICON_ERROR,
                          m_dialog);
        return;
    }
    wxListBox* list = m_dialog->m_keywordList;
    m_keywords[keyword] = wxString();
    list->Append(keyword);
    // The selection is still on the previous keyword, whose text must be stored before the pane is
    // cleared. With nothing selected, -1 makes StoreTemplate return at once.
    StoreTemplate(list->GetSelection());
    m_codePane->ClearAll();
    m_currentIndex = int(list->GetCount()) - 1;
    // SetSelection sends no wxEVT_LISTBOX, so OnKeywordSelected does not run; pane and
    // m_currentIndex are therefore set here by hand.
    list->SetSelection(m_currentIndex);
}

void Abbreviations::OnDeleteKeyword(wxCommandEvent& WXUNUSED(event))
{
    if (!m_dialog || !m_codePane)
        return;
    wxListBox* list = m_dialog->m_keywordList;
    int index = list->GetSelection();
    if (index == wxNOT_FOUND)
        return;
    if (GenericMessageBox(_("Are you sure you want to delete this keyword?"), _("Confirmation"),
                          wxYES_NO | wxICON_QUESTION, m_dialog) == wxNO)
        return;
    const wxString keyword = list->GetString(index);
    const auto found = m_keywords.find(keyword);
    if (found == m_keywords.end())
        return;
    m_keywords.erase(found);
    list->Delete(index);
    // The row that moves up is selected next, or the new last row if the last was deleted.
    // Deleting row 2 of three leaves a count of 2, so the index becomes 1; deleting the only row
    // gives -1.
    if (index >= int(list->GetCount()))
        index = int(list->GetCount()) - 1;
    if (index == -1) {
        m_codePane->ClearAll();
        return;
    }
    list->SetSelection(index);
    m_codePane->SetText(m_keywords[list->GetString(index)]);
    m_currentIndex = index;
}
