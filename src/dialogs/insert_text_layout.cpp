// The controls of the insert-text dialog.
#include "dialogs/insert_text_layout.h"

#include "dialogs/dialog_layout.h"
#include "platform/control_labels.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

namespace {

// Creates the dialog's controls under a given parent and stacks them: the row of modes with the
// column field, a grid with a label, combo box and character button for each text, the preview,
// and the OK and Cancel row. The caller gets only the sizer back, so it finds the controls by
// their ids. The preview is the exception, as it must already be a child of the parent and is only
// placed here.
wxComboBox* TextBox(wxWindow* parent, int id, const wxString& tip)
{
    // One entry and five more make six placeholders; the dialog clears them before it fills the
    // boxes from its history.
    wxArrayString placeholders;
    placeholders.Add(_("ComboItem"));
    for (int n = 0; n < 5; ++n)
        placeholders.Add(_("Item"));
    auto* box = new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                               placeholders, wxCB_DROPDOWN);
    box->SetToolTip(tip);
    return box;
}

} // namespace

wxSizer* CreateInsertTextLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* modes = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts the group and the three later buttons join it by lacking the flag, so just
    // one of the four can be set. A further mode button must be created after this one, without
    // the flag.
    modes->Add(new wxRadioButton(parent, ID_TWE_INSERTDLG_PREPEND_RADIO, _("Prepend"),
                                 wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    modes->Add(new wxRadioButton(parent, ID_TWE_INSERTDLG_APPEND_RADIO, _("Append")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    modes->Add(new wxRadioButton(parent, ID_TWE_INSERTDLG_COLUMN_RADIO, _("At Column")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxWindow* column = NewLayoutSpin(parent, ID_TWE_INSERTDLG_COLUMN, 1, 1000, 1);
    // The field has no static text of its own in this row, so it is given a name.
    platform::NameControl(column, _("Column"));
    modes->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    modes->Add(new wxRadioButton(parent, ID_TWE_INSERTDLG_SURROUND_RADIO, _("Surround selection")),
               0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(modes, 0, wxGROW | wxALL, 5);

    // Cells fill row by row, three to a row, so the order of the six Add calls gives the two rows.
    // Columns count from 0, so the growing one holds the combo boxes.
    auto* texts = new wxFlexGridSizer(3, 0, 0);
    texts->AddGrowableCol(1);
    // Has an id of its own because the dialog looks this label up to change it in column mode; the
    // append label below stays as it is and takes the general id.
    texts->Add(new wxStaticText(parent, ID_TWE_INSERTDLG_PREPEND_LABEL, _("Prepend")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    texts->Add(TextBox(parent, ID_TWE_INSERTDLG_PREPEND_COMBO, _("Text to prepend")), 0,
               wxGROW | wxALL, 5);
    // The dialog tells by the button's id which box a character goes into. No left border is asked
    // for, as the box beside it already has one.
    texts->Add(NewInsertCharacterButton(parent, ID_TWE_INSERTDLG_PREPEND_MENU,
                                        _("Insert a character to prepend")),
               0, wxGROW | wxRIGHT | wxUP | wxDOWN, 5);
    texts->Add(new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, _("Append")), 0,
               wxALIGN_CENTER_VERTICAL | wxALL, 5);
    texts->Add(TextBox(parent, ID_TWE_INSERTDLG_APPEND_COMBO, _("Text to append")), 0,
               wxGROW | wxALL, 5);
    texts->Add(NewInsertCharacterButton(parent, ID_TWE_INSERTDLG_APPEND_MENU,
                                        _("Insert a character to append")),
               0, wxGROW | wxRIGHT | wxUP | wxDOWN, 5);
    top->Add(texts, 0, wxGROW, 5);

    // Without such a child the layout simply has no preview. With proportion 0 it grows in width
    // but takes no spare height.
    if (wxWindow* preview = parent->FindWindow(ID_TWE_INSERTDLG_PREVIEW))
        top->Add(preview, 0, wxGROW | wxALL, 5);
    AddOkCancelRow(parent, top, 10, 0);
    return FinishLayout(parent, top, fit, setSizer);
}
