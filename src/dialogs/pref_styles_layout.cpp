// The generated layout of the styles preference page.
#include "dialogs/pref_styles_layout.h"

#include "dialogs/dialog_layout.h"
#include "platform/readers/control_labels.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>

namespace {

// Builds the page's controls and the sizers that place them: the previews on the left, a vertical
// line, and on the right a two-column grid of checkboxes, each beside the controls it belongs to.
// The controls are created as children of the given parent and carry command ids, by which they
// can be found later; the sizers only arrange them. The notebook is not created here but looked
// up, so it must exist before the layout is built. Labels and tooltips reach the button helper
// untranslated, since it translates them itself.
wxButton* Button(wxWindow* parent, int id, const char* label, const char* toolTip)
{
    auto* button = new wxButton(parent, id, wxGetTranslation(label), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
    button->SetToolTip(wxGetTranslation(toolTip));
    return button;
}

} // namespace

wxSizer* CreatePrefStylesLayout(wxWindow* parent, bool fit, bool setSizer)
{
    // One column with one growable cell, so the group box takes up all the space the page gains.
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);

    // Created before the controls it surrounds: they are its siblings, not its children, and
    // wxWidgets expects the box to come first in the stacking order.
    auto* box = new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Highlighting and other styles"),
                                wxDefaultPosition, wxDefaultSize, 0, wxT("groupBox"));
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    platform::LabelNoControl(box);

    // The previews beside the controls that edit their styles: one above
    // the other, the page would be the dialog's tallest by far, too tall for
    // a small screen.
    auto* inner = new wxFlexGridSizer(3, 0, 0);
    // Of the three columns only the first grows, so extra width goes to the previews and the edit
    // controls keep their size.
    inner->AddGrowableCol(0);
    inner->AddGrowableRow(0);
    auto* previews = new wxFlexGridSizer(1, 0, 0);
    previews->AddGrowableCol(0);
    previews->AddGrowableRow(0);
    // The notebook takes the growable row, and the language choice below keeps its height. If no
    // notebook is found, the choice itself moves up into the growable row.
    if (wxWindow* notebook = parent->FindWindow(ID_TWE_PREFDLG_STYLE_NOTEBOOK))
        previews->Add(notebook, 1, wxEXPAND | wxTOP, LAYOUT_BORDER);
    previews->Add(
        NewLayoutChoice(parent, ID_TWE_PREFDLG_STYLE_LANGUAGE, {"ChoiceItem"}, wxString(), 6), 0,
        wxEXPAND | wxTOP | wxBOTTOM, LAYOUT_BORDER);
    inner->Add(previews, 1, wxEXPAND, 0);
    // The height of 20 is only a minimum; wxEXPAND stretches the line to the height of the row.
    inner->Add(new wxStaticLine(parent, ID_TWE_DLG_STATIC_LINE, wxDefaultPosition, wxSize(-1, 20),
                                wxLI_VERTICAL, wxT("staticLine")),
               0, wxEXPAND | wxLEFT | wxRIGHT, LAYOUT_BORDER);

    // Cells fill from left to right, two to a row, so the order of the Add calls is the layout. A
    // single item added or removed would shift every later one into the wrong column; add a pair,
    // or a spacer for an empty cell.
    auto* grid = new wxFlexGridSizer(2, 0, 0);

    grid->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_FONT_CHECK, "Font",
                             "Set non default font for style"),
              0, wxEXPAND | wxALL, LAYOUT_BORDER);
    grid->Add(Button(parent, ID_TWE_PREFDLG_STYLE_FONT_BUTTON, "Font",
                     "Choose a font (unsupported fonts revert to a default)"),
              0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    // The typical fonts under the button rather than beside it, and the
    // attributes two by two: the page fits a small screen, or large fonts,
    // beside the previews.
    grid->AddSpacer(0);
    wxChoice* face =
        NewLayoutChoice(parent, ID_TWE_PREFDLG_STYLE_FACE, {"Bitstream Vera Sans Mono*"},
                        "Typical fonts (* are known to be fixed width)", 10);
    // The spacer fills the left cell, which puts this list in the right column. It has no top
    // border because the button above already leaves one below itself.
    grid->Add(face, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, LAYOUT_BORDER);

    grid->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_SIZE_CHECK, "Font Size",
                             "Set non default font size for style"),
              0, wxEXPAND | wxALL, LAYOUT_BORDER);
    grid->Add(
        NewLayoutSpin(parent, ID_TWE_PREFDLG_STYLE_SIZE, 4, 48, 12, "Select font size in points"),
        0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, LAYOUT_BORDER);

    grid->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_ATTR_CHECK, "Attributes",
                             "Set non default attributes for style"),
              0, wxEXPAND | wxALL, LAYOUT_BORDER);
    // A nested sizer, so the four boxes take one cell of the outer grid and its pairs stay in
    // step. wxGridSizer makes the cells equal, with Bold and Italics above Underlined and EOL
    // Fill.
    auto* attributes = new wxGridSizer(2, 0, 0);
    attributes->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_BOLD, "Bold", "Font is bold"), 0,
                    wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    attributes->Add(
        NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_ITALIC, "Italics", "Font is italics"), 0,
        wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    attributes->Add(
        NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_UNDERLINE, "Underlined", "Font is underlined"),
        0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    attributes->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_EOL_FILL, "EOL Fill",
                                   "Fill background to end of line (unclosed strings)"),
                    0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    // No border here, since each of the four boxes brings its own.
    grid->Add(attributes, 0, wxEXPAND, 0);

    grid->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_FORE_CHECK, "Foreground color",
                             "Set non default foreground colour"),
              0, wxEXPAND | wxALL, LAYOUT_BORDER);
    grid->Add(
        Button(parent, ID_TWE_PREFDLG_STYLE_FORE_BUTTON, "Fore Color", "Choose foreground color"),
        0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);

    // Neither cell of this last row has a top border: the row above has one on all sides, so the
    // gap stays one border wide and not two.
    grid->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_STYLE_BACK_CHECK, "Background color",
                             "Set non default background colour"),
              0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, LAYOUT_BORDER);
    grid->Add(
        Button(parent, ID_TWE_PREFDLG_STYLE_BACK_BUTTON, "Back Color", "Choose background color"),
        0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, LAYOUT_BORDER);

    inner->Add(grid, 0, wxEXPAND, 0);
    // With no side flag such as wxALL the border width has no effect; the proportion of 1 lets the
    // content fill the box's height.
    boxSizer->Add(inner, 1, wxEXPAND, LAYOUT_BORDER);
    top->Add(boxSizer, 0, wxEXPAND | wxALL, LAYOUT_BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}
