// The controls of the print options: colour mode, font scale, wrapping and
// line numbers, in a two-column grid inside one static box.
#include "dialogs/print_options_layout.h"

#include "dialogs/dialog_layout.h"
#include "platform/readers/control_labels.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

void AddRow(wxWindow* parent, wxSizer* grid, const char* label, wxWindow* control)
{
    wxStaticText* text = NewLayoutLabel(parent, label);
    platform::LabelControl(text, control);
    grid->Add(text, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
}

} // namespace

wxSizer* CreatePrintOptionsLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Printing options"));
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    platform::LabelNoControl(box);
    auto* grid = new wxFlexGridSizer(2, 0, 0);

    AddRow(parent, grid, "Coloring ",
           NewLayoutChoice(parent, ID_TWE_PREFDLG_PRINT_COLOUR_MODE,
                           {"Normal colors (WYSIWYG)", "Invert light colors", "Black on white",
                            "Color on white", "Color on white (except line nums)"},
                           "Choose what colors to use for the printout"));
    AddRow(parent, grid, "Font scale",
           NewLayoutSpin(parent, ID_TWE_PREFDLG_PRINT_MAGNIFICATION, -20, 20, -2,
                         "Select the printout scaling (some fonts may not scale properly)"));
    AddRow(parent, grid, "Wrap lines",
           NewLayoutCheck(parent, ID_TWE_PREFDLG_PRINT_WRAP_MODE, wxString(),
                          "Wrap long lines when printing, else cut them off"));
    AddRow(parent, grid, "Line numbers",
           NewLayoutChoice(parent, ID_TWE_PREFDLG_PRINT_LINENUMBERS,
                           {"As shown in editor", "Never", "Always"}));

    // Vertical alignment means nothing in a vertical sizer (and the toolkit
    // asserts on it), so the grid goes in without flags.
    boxSizer->Add(grid, 0, 0, LAYOUT_BORDER);
    top->Add(boxSizer, 0, wxGROW | wxALL, LAYOUT_BORDER);
    return FinishLayout(parent, top, fit, setSizer);
}
