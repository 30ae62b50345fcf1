// The controls of the windows dialog.
#include "dialogs/windows_layout.h"

#include "dialogs/dialog_layout.h"
#include "platform/readers/control_labels.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/statbox.h>

// Builds the dialog's controls in nested sizers: a titled box around a two-column grid, with the
// page list on the left and the buttons on the right. The grid's growable row and column are the
// list's, so a resized dialog gives its extra width to the list. The finished sizer goes through
// FinishLayout, along with the caller's fit and setSizer.
wxSizer* CreateWindowsLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBox(parent, wxID_ANY, _("Select Window(s)"));
    auto* boxSizer = new wxStaticBoxSizer(box, wxHORIZONTAL);
    top->Add(boxSizer, 1, wxGROW | wxALL, 5);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    boxSizer->Add(grid, 1, wxGROW, 5);

    const wxString placeholders[] = {_("ListItem1"), _("Item2"), _("Item3")};
    // Extended selection lets several rows be chosen, which the dialog's Save and Close handlers
    // work through.
    auto* list = new wxListBox(parent, ID_TWE_WINDOWS_LIST, wxDefaultPosition, wxSize(300, 200), 3,
                               placeholders, wxLB_EXTENDED | wxLB_HSCROLL | wxLB_NEEDED_SB);
    platform::LabelControl(box, list);
    grid->Add(list, 1, wxGROW | wxALL, 5);

    auto* buttons = new wxFlexGridSizer(1, 0, 0);
    // Row 3, counted from 0, holds the spacer added below; it takes the spare height and pushes
    // Cancel to the bottom. A button inserted above it would need this index raised.
    buttons->AddGrowableRow(3);
    auto* activate = new wxButton(parent, ID_TWE_WINDOWS_ACTIVATE, _("&Activate"));
    activate->SetDefault();
    buttons->Add(activate, 0, wxGROW | wxALL, 5);
    buttons->Add(new wxButton(parent, ID_TWE_WINDOWS_SAVE, _("&Save")), 0, wxGROW | wxALL, 5);
    buttons->Add(new wxButton(parent, ID_TWE_WINDOWS_CLOSE, _("&Close Window(s)")), 0,
                 wxGROW | wxALL, 5);
    buttons->Add(20, 20, 0, wxGROW | wxALL, 5);
    // The toolkit's own "_Cancel" would share Alt+C with "Close Window(s)".
    buttons->Add(new wxButton(parent, wxID_CANCEL, _("Ca&ncel")), 0, wxGROW | wxALL, 5);
    grid->Add(buttons, 0, wxGROW, 5);
    return FinishLayout(parent, top, fit, setSizer);
}
