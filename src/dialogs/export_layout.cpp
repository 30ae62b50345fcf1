// The export dialog's controls and their arrangement.
#include "dialogs/export_layout.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

// Builds the export dialog's controls as children of the given parent and arranges them from top
// to bottom: a grid of settings, a dividing line and a row of buttons. The controls that matter
// carry their own ids, by which the dialog can find them. The finished top sizer goes through
// FinishLayout together with the fit and setSizer choices.
wxSizer* CreateExportLayout(wxWindow* parent, bool fit, bool setSizer)
{
    // Alignments that a sizer would ignore beside wxGROW, or in its own
    // direction, are left out: the toolkit asserts on them.
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Three columns, with rows made as needed. Cells fill from left to right in the order of the
    // Add calls, so every row must add exactly three items, spacers included.
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // Columns count from 0, so the middle one with the input controls takes the spare width.
    grid->AddGrowableCol(1);
    top->Add(grid, 1, wxGROW | wxALL, 5);

    grid->Add(new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, _("File format"), wxDefaultPosition,
                               wxDefaultSize, 0, wxT("staticText")),
              0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The choice reports a selection by its index here, from 0 for plain HTML to 5 for XML.
    // Inserting or moving an entry shifts the indexes of others.
    const wxString formats[] = {
        _("HTML - Hypertext"),
        _("HTML - Hypertext (w/ CSS)"),
        _("PDF - Portable Document Format"),
        _("RTF - Rich Text Format"),
        _("TEX - Latex"),
        _("XML - Extensible Markup Language"),
    };
    grid->Add(new wxChoice(parent, ID_TWE_EXPORT_FORMAT_CHOICE, wxDefaultPosition, wxDefaultSize,
                           WXSIZEOF(formats), formats, 0, wxDefaultValidator, wxT("choice")),
              0, wxGROW | wxALL, 5);
    // Fills the third cell of the first row; without it the "File name" label would move up into
    // this place.
    grid->Add(20, 20, 0, wxALIGN_CENTER | wxALL, 0);

    grid->Add(new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, _("File name"), wxDefaultPosition,
                               wxDefaultSize, 0, wxT("staticText")),
              0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Placeholder items only size the box; the dialog replaces them.
    const wxString names[] = {
        _("This Is a Long Filename to size the dialog"),
        _("Item"),
        _("Item"),
        _("Item"),
        _("Item"),
        _("Item"),
    };
    // Enter in the name confirms the dialog (its owner hears of it).
    grid->Add(new wxComboBox(parent, ID_TWE_EXPORT_FILENAME_COMBO, wxEmptyString, wxDefaultPosition,
                             wxDefaultSize, WXSIZEOF(names), names,
                             wxCB_DROPDOWN | wxTE_PROCESS_ENTER, wxDefaultValidator,
                             wxT("comboBox")),
              0, wxGROW | wxALL, 5);
    auto* choose = new wxBitmapButton(
        parent, ID_TWE_EXPORT_FILENAME_BUTTON, GetLayoutBitmap(LAYOUT_BITMAP_HELP),
        wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator, wxT("button"));
    // The button shows only a picture, so this is its one visible explanation.
    choose->SetToolTip(_("Choose file"));
    grid->Add(choose, 0, wxALIGN_CENTER | wxALL, 5);

    // Stands in for a label, so that the check box lines up under the name.
    grid->Add(10, 10, 0, wxALIGN_CENTER | wxALL, 5);
    auto* extension =
        new wxCheckBox(parent, ID_TWE_EXPORT_EXTENSION_CHECKBOX, _("Automatic file name extension"),
                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, wxT("check"));
    extension->SetValue(true);
    grid->Add(extension, 0, wxGROW | wxALL, 5);
    grid->Add(20, 20, 0, wxALIGN_CENTER | wxALL, 0);

    // The line asks for a width of 20 and is stretched by wxGROW; -1 leaves the height to the
    // toolkit.
    top->Add(new wxStaticLine(parent, ID_TWE_DLG_STATIC_LINE, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL, wxT("staticLine")),
             0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // With wxID_OK and wxID_CANCEL, wxDialog's standard handling of both buttons applies.
    auto* ok = new wxButton(parent, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, wxT("button"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttons->Add(new wxButton(parent, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, wxT("button")),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The border of 5 has no effect without a border flag; the spacing comes from the buttons' own
    // borders.
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 5);

    return FinishLayout(parent, top, fit, setSizer);
}
