// The controls of the print options: colour mode, font scale, wrapping and
// line numbers, in a two-column grid inside one static box.
#include "dialogs/print_options_layout.h"

#include "dialogs/dialog_layout.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

void AddRow(wxWindow* parent, wxSizer* grid, const wxString& label, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, label), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

} // namespace

wxSizer* CreatePrintOptionsLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBox(parent, wxID_ANY, _("Printing options"));
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 0, 0);

    const wxString colourModes[] = {_("Normal colors (WYSIWYG)"), _("Invert light colors"),
                                    _("Black on white"), _("Color on white"),
                                    _("Color on white (except line nums)")};
    auto* colour = new wxChoice(parent, ID_TWE_PREFDLG_PRINT_COLOUR_MODE, wxDefaultPosition,
                                wxDefaultSize, PRINT_COLOUR_MODE_COUNT, colourModes);
    colour->SetToolTip(_("Choose what colors to use for the printout"));
    AddRow(parent, grid, _("Coloring "), colour);

    auto* scale = new wxSpinCtrl(parent, ID_TWE_PREFDLG_PRINT_MAGNIFICATION, _("-2"),
                                 wxDefaultPosition, wxSize(70, -1), wxSP_ARROW_KEYS, -20, 20, -2);
    scale->SetToolTip(_("Select the printout scaling (some fonts may not scale properly)"));
    AddRow(parent, grid, _("Font scale"), scale);

    auto* wrap = new wxCheckBox(parent, ID_TWE_PREFDLG_PRINT_WRAP_MODE, wxEmptyString);
    wrap->SetValue(false);
    wrap->SetToolTip(_("Wrap long lines when printing, else cut them off"));
    AddRow(parent, grid, _("Wrap lines"), wrap);

    const wxString lineNumberModes[] = {_("As shown in editor"), _("Never"), _("Always")};
    auto* lineNumbers = new wxChoice(parent, ID_TWE_PREFDLG_PRINT_LINENUMBERS, wxDefaultPosition,
                                     wxDefaultSize, PRINT_LINENUMBERS_COUNT, lineNumberModes);
    AddRow(parent, grid, _("Line numbers"), lineNumbers);

    // Vertical alignment means nothing in a vertical sizer (and the toolkit
    // asserts on it), so the grid goes in without flags.
    boxSizer->Add(grid, 0, 0, 5);
    top->Add(boxSizer, 0, wxGROW | wxALL, 5);
    return FinishLayout(parent, top, fit, setSizer);
}
