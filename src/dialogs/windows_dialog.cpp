// The windows dialog over the document notebook.
#include "dialogs/windows_dialog.h"

#include "dialogs/windows_layout.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/first_show.h"
#include "windows/tw_editor_notebook.h"

#include <wx/button.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/settings.h>

#include <algorithm>

namespace {
// Lists the notebook's pages and activates, saves or closes the selected ones. Constructing the
// dialog is its whole use: the constructor builds the layout, fills and sizes the list, and then
// runs the modal loop. FillListBox keeps the page window of each row in m_listedPages, and the
// handlers turn a row back into a current page index through PageOfItem just before using it,
// because indexes shift when pages close.
constexpr int NAME_PADDING = 16;
} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(TwEditorWindowsDialog, wxDialog);

wxBEGIN_EVENT_TABLE(TwEditorWindowsDialog, wxDialog)
    EVT_LISTBOX(ID_TWE_WINDOWS_LIST, TwEditorWindowsDialog::OnListBox)
    EVT_LISTBOX_DCLICK(ID_TWE_WINDOWS_LIST, TwEditorWindowsDialog::OnListBox)
    EVT_BUTTON(ID_TWE_WINDOWS_ACTIVATE, TwEditorWindowsDialog::OnButton)
    EVT_BUTTON(ID_TWE_WINDOWS_SAVE, TwEditorWindowsDialog::OnButton)
    EVT_BUTTON(ID_TWE_WINDOWS_CLOSE, TwEditorWindowsDialog::OnButton)
wxEND_EVENT_TABLE()

wxString WindowsListItemText(int page, const wxString& name)
{
    // Three places are a minimum: page 1000 is printed whole and moves its name one place to the
    // right.
    return wxString::Format(wxS("%3d : "), page) + name;
}

TwEditorWindowsDialog::TwEditorWindowsDialog(TwEditorNotebook* notebook, const wxString& title,
                                             long style)
    : m_notebook(notebook)
{
    if (!m_notebook ||
        !Create(notebook, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, wxS("dialog")))
        return;
    CreateWindowsLayout(this, true, true);
    m_pageList = wxStaticCast(FindWindow(ID_TWE_WINDOWS_LIST), wxListBox);
    // The order matters: WidenForNames measures the rows filled in here, and centring has to
    // follow the change of width.
    FillListBox();
    WidenForNames();
    UpdateButtons();
    Centre(wxBOTH);
    platform::ShowModalDialog(*this);
}

void TwEditorWindowsDialog::FillListBox()
{
    // Rows and m_listedPages are rebuilt together, since row i stands for m_listedPages[i].
    // Clearing also drops the rows that the layout created the list with.
    m_pageList->Clear();
    m_listedPages.clear();
    const int count = static_cast<int>(m_notebook->GetPageCount());
    for (int page = 0; page < count; ++page) {
        TwEditor* editor = m_notebook->GetEditor(page);
        const wxString name =
            editor ? editor->GetFileName() : m_notebook->GetPageText(static_cast<size_t>(page));
        m_pageList->Append(WindowsListItemText(page + 1, name));
        m_listedPages.push_back(m_notebook->GetPage(static_cast<size_t>(page)));
    }
}

void TwEditorWindowsDialog::WidenForNames()
{
    int widest = 0;
    for (unsigned item = 0; item < m_pageList->GetCount(); ++item)
        widest = std::max(widest, m_pageList->GetTextExtent(m_pageList->GetString(item)).x);
    // Beside the text, a row's padding and the scroll bar that a long list
    // shows.
    const int wanted = widest + NAME_PADDING + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    const wxSize size = GetSize();
    // The dialog grows by what the list lacks: at 420 wide with a list of 300, a wanted width of
    // 350 gives 470, capped at the display's. A smaller result is ignored below, so this never
    // shrinks the dialog.
    const int width =
        std::min(size.x + wanted - m_pageList->GetSize().x, wxDisplay(this).GetClientArea().width);
    if (width > size.x)
        SetSize(width, size.y);
}

void TwEditorWindowsDialog::UpdateButtons()
{
    wxArrayInt selections;
    const bool any = m_pageList->GetSelections(selections) > 0;
    for (int id : {ID_TWE_WINDOWS_ACTIVATE, ID_TWE_WINDOWS_SAVE, ID_TWE_WINDOWS_CLOSE})
        if (wxWindow* button = FindWindow(id))
            button->Enable(any);
}

int TwEditorWindowsDialog::PageOfItem(int item) const
{
    if (item < 0 || item >= static_cast<int>(m_listedPages.size()))
        return -1;
    // The stored pointer is only looked up here, not followed, as its page may be gone.
    return m_notebook->FindPage(m_listedPages[static_cast<size_t>(item)]);
}

void TwEditorWindowsDialog::OnListBox(wxCommandEvent& event)
{
    if (event.GetEventType() == wxEVT_LISTBOX_DCLICK) {
        const int page = PageOfItem(event.GetInt());
        // If the page has closed meanwhile, the double click does nothing and the dialog stays
        // open.
        if (page >= 0) {
            m_notebook->SetSelection(static_cast<size_t>(page));
            EndModal(wxID_OK);
        }
        return;
    }
    UpdateButtons();
    event.Skip();
}

void TwEditorWindowsDialog::OnButton(wxCommandEvent& event)
{
    wxArrayInt selections;
    m_pageList->GetSelections(selections);
    // The cases below rely on ascending order: Activate takes the topmost selected row, Save goes
    // down the list and Close goes up it.
    selections.Sort([](int* a, int* b) { return *a - *b; });
    if (selections.empty()) {
        UpdateButtons();
        return;
    }
    switch (event.GetId()) {
    case ID_TWE_WINDOWS_ACTIVATE: {
        const int page = PageOfItem(selections[0]);
        if (page >= 0) {
            m_notebook->SetSelection(static_cast<size_t>(page));
            EndModal(wxID_OK);
        } else {
            // The row's page no longer exists, so the list is filled afresh and the dialog stays
            // open for another choice.
            FillListBox();
            UpdateButtons();
        }
        break;
    }
    case ID_TWE_WINDOWS_SAVE:
        for (int item : selections) {
            // A save may run a dialog, in whose loop pages can go.
            const int page = PageOfItem(item);
            if (TwEditor* editor = page >= 0 ? m_notebook->GetEditor(page) : nullptr)
                editor->SaveFile(false, wxEmptyString);
        }
        break;
    case ID_TWE_WINDOWS_CLOSE:
        // From the last page down; each page is looked up again, since a
        // save query in between may have let other pages close.
        for (size_t n = selections.size(); n-- > 0;) {
            const int page = PageOfItem(selections[n]);
            // Pages without an editor are left open.
            if (page >= 0 && m_notebook->GetEditor(page))
                m_notebook->ClosePage(page, true);
        }
        // Pages that are still open, for instance after a declined close, get their rows again
        // with their new numbers.
        FillListBox();
        break;
    default:
        break;
    }
}
