// The controls of the columnize dialog.
#include "dialogs/columnize_layout.h"

#include "dialogs/dialog_layout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/stattext.h>

namespace {

// Makes an editable drop-down that starts with an empty value. With manyPlaceholders its list has
// 11 entries (ComboItem, Item1 to Item9, Item0), otherwise ComboItem alone; the dialog fills in
// the remembered sets later.
wxComboBox* CharSetBox(wxWindow* parent, int id, const wxString& tip, bool manyPlaceholders)
{
    wxArrayString placeholders;
    placeholders.Add(_("ComboItem"));
    if (manyPlaceholders) {
        for (int n = 1; n <= 9; ++n)
            placeholders.Add(wxString::Format(_("Item%d"), n));
        placeholders.Add(_("Item0"));
    }
    auto* box = new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                               placeholders, wxCB_DROPDOWN);
    if (!tip.empty())
        box->SetToolTip(tip);
    return box;
}

// The id is shared with other static texts, so a label cannot be found by it.
wxStaticText* Label(wxWindow* parent, const wxString& text, const wxString& tip)
{
    auto* label = new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, text);
    if (!tip.empty())
        label->SetToolTip(tip);
    return label;
}

wxButton* Button(wxWindow* parent, int id, const wxString& text, const wxString& tip)
{
    auto* button = new wxButton(parent, id, text);
    button->SetToolTip(tip);
    return button;
}

} // namespace

// Fills a three-column grid row by row, so the order of the Add calls alone decides which cell a
// control lands in: label, box, then button. The controls belong to parent and the nested sizers
// to top. With setSizer false the returned sizer is not yet attached, and the caller has to place
// it.
wxSizer* CreateColumnizeLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // Only the middle column takes up extra width, so widening the dialog widens the boxes.
    grid->AddGrowableCol(1);
    const int labelFlags = wxALIGN_CENTER_VERTICAL | wxALL;
    const int boxFlags = wxGROW | wxALL;
    const int buttonFlags = wxALIGN_CENTER | wxALL;

    grid->Add(
        Label(parent, _("Split before chars"), _("Characters to split text into columns before")),
        0, labelFlags, 5);
    grid->Add(CharSetBox(parent, ID_TWE_COLUMNIZE_SPLIT_BEFORE,
                         _("Characters to split before, ex. '){}'"), true),
              0, boxFlags, 5);
    // The dialog's OnButton recognises this button and the Original button by their ids.
    grid->Add(Button(parent, ID_TWE_COLUMNIZE_FORMAT, _("Format"),
                     _("Format the preview text using current configuration")),
              0, buttonFlags, 5);

    grid->Add(
        Label(parent, _("Split after chars"), _("Characters to split text into columns after")), 0,
        labelFlags, 5);
    grid->Add(CharSetBox(parent, ID_TWE_COLUMNIZE_SPLIT_AFTER,
                         _("Characters to split after, ex. '(,;'"), true),
              0, boxFlags, 5);
    grid->Add(Button(parent, ID_TWE_COLUMNIZE_ORIGINAL, _("Original"),
                     _("Show original text's formatting")),
              0, buttonFlags, 5);

    grid->Add(Label(parent, _("Preserve matching"),
                    _("Preserve formatting between matching characters, double first character "
                      "(() to preserve between two different characters")),
              0, labelFlags, 5);
    grid->Add(CharSetBox(parent, ID_TWE_COLUMNIZE_PRESERVE,
                         _("Character pairs to preserve formatting between, ex. '\"\" ()'"), true),
              0, boxFlags, 5);
    auto* update = new wxCheckBox(parent, ID_TWE_COLUMNIZE_UPDATE, _("Update"));
    // Checked from the start, so edits to the boxes reformat the preview until the user turns it
    // off.
    update->SetValue(true);
    update->SetToolTip(_("Automatically update the preview text"));
    grid->Add(update, 0, buttonFlags, 5);

    grid->Add(Label(parent, _("Ignore after"), wxEmptyString), 0, labelFlags, 5);
    grid->Add(CharSetBox(parent, ID_TWE_COLUMNIZE_IGNORE_AFTER, wxEmptyString, false), 0, boxFlags,
              5);
    // An empty twelfth cell completes the fourth row, which has no button.
    grid->AddSpacer(0);
    top->Add(grid, 0, wxGROW, 5);

    // The preview has proportion 1 and the grid 0, so added height goes to the preview. Without a
    // preview child the row is simply left out.
    if (wxWindow* preview = parent->FindWindow(ID_TWE_COLUMNIZE_PREVIEW))
        top->Add(preview, 1, wxGROW | wxALL, 5);
    AddOkCancelRow(parent, top, 0, wxALL);
    // Comes last because the size hints are computed from what the sizer holds by then.
    return FinishLayout(parent, top, fit, setSizer);
}
