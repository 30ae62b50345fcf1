// The find and replace dialog around its panel.
#include "dialogs/find_replace_dialog.h"

#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "ui/command_ids.h"

#include <wx/sizer.h>

#include <algorithm>

const wxString TWE_FindReplaceDialogNameStr = wxT("TwEditorFindReplaceDialogNameStr");

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorFindReplaceDialog, wxDialog);

wxBEGIN_EVENT_TABLE(TwEditorFindReplaceDialog, wxDialog)
    EVT_BUTTON(wxID_ANY, TwEditorFindReplaceDialog::OnButton)
    EVT_CHECKBOX(wxID_ANY, TwEditorFindReplaceDialog::OnButton)
    EVT_SIZE(TwEditorFindReplaceDialog::OnSize)
    EVT_ACTIVATE(TwEditorFindReplaceDialog::OnActivate)
    EVT_CLOSE(TwEditorFindReplaceDialog::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace {
constexpr long kFrameStyle =
    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT;
}

bool TwEditorFindReplaceDialog::Create(wxWindow* parent, TwEditorFindReplaceData* data,
                                       const wxString& title, long style, const wxString& name)
{
    // The find style bits mean other things to a dialog (no parent, tool
    // window, no task bar entry...): only the panel gets them.
    const long findStyle = style & TWE_FIND_STYLE_MASK;
    // Fitting the new window reports a size of its own; the one to restore
    // is what the last window had.
    const wxSize remembered = data ? data->m_dialogSize : wxSize(-1, -1);
    if (!wxDialog::Create(parent, ID_TWE_FIND_REPLACE_DIALOG, title, wxDefaultPosition,
                          wxDefaultSize, (style & ~TWE_FIND_STYLE_MASK) | kFrameStyle, name))
        return false;

    m_panel = new TwEditorFindReplacePanel;
    m_panel->Create(this, wxID_ANY, data, wxDefaultPosition, wxDefaultSize,
                    findStyle | wxTAB_TRAVERSAL | wxNO_BORDER, wxT("TwEditorFindReplacePanel"));
    m_panel->SetTargetWindow(parent);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_panel, 1, wxEXPAND, 0);
    SetSizer(sizer, true);
    sizer->SetSizeHints(this);

    const wxSize fitted = GetSize();
    if (ResultsShown() && remembered != wxSize(-1, -1) &&
        (remembered.x > fitted.x || remembered.y > fitted.y))
        SetSize(wxSize(std::max(remembered.x, fitted.x), std::max(remembered.y, fitted.y)));

    CentreOnParent(wxBOTH);
    return true;
}

bool TwEditorFindReplaceDialog::ResultsShown() const
{
    return m_panel && m_panel->GetResultsEditor() && m_panel->GetResultsEditor()->IsShown();
}

void TwEditorFindReplaceDialog::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case wxID_CANCEL:
        Destroy();
        event.Skip();
        break;
    case ID_TWE_FINDDLG_FINDALL:
        InvalidateBestSize();
        SetMinSize(wxSize(10, 10));
        if (GetSizer())
            GetSizer()->SetMinSize(wxSize(10, 10));
        if (GetSizer())
            GetSizer()->SetSizeHints(this);
        break;
    default:
        event.Skip();
        break;
    }
}

void TwEditorFindReplaceDialog::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // Only a size the user can see is worth remembering.
    if (!m_panel || !ResultsShown() || !IsShown())
        return;
    if (TwEditorFindReplaceData* data = m_panel->GetData())
        data->m_dialogSize = GetSize();
}

void TwEditorFindReplaceDialog::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (m_panel)
        m_panel->OnActivate(event);
}

void TwEditorFindReplaceDialog::OnCloseWindow(wxCloseEvent&)
{
    // The toolkit's default close of a dialog clicks its Cancel button, which
    // would make the panel report the closing a second time.
    if (m_panel)
        m_panel->SendEvent(wxEVT_FIND_CLOSE);
    Destroy();
}
