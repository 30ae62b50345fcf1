// The generated layout of the find and replace panel.
#include "dialogs/find_replace_layout.h"

#include "dialogs/dialog_layout.h"
#include "platform/control_labels.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {
constexpr int kBorder = 5;

struct ToggleSpec
{
    int id;
    const char* label;
    const char* toolTip;
};

const ToggleSpec kOptionChecks[] = {
    {ID_TWE_FINDDLG_WHOLEWORD, "&Whole word", "Find string must be a whole word"},
    {ID_TWE_FINDDLG_BACKWARDS, "&Backwards", "Search from the bottom to the top of the document"},
    {ID_TWE_FINDDLG_MATCHCASE, "Match &case", "Case sensitive finding"},
    {ID_TWE_FINDDLG_WRAPAROUND, "Wra&p around", "Wrap search to continue searching at the top"},
    {ID_TWE_FINDDLG_WORDSTART, "Word &start", "Find string only if it's the start of a word"},
    {ID_TWE_FINDDLG_REGEXP, "Rege&xpr find", "Use a regular expression to search for a string"},
    {ID_TWE_FINDDLG_FINDALL, "Find all", "Find all occurances of the string"},
    {ID_TWE_FINDDLG_BOOKMARKALL, "Bookmark all", "Bookmark every occurance of find string"},
    {ID_TWE_FINDDLG_DISMISS, "Dismiss", "Dismiss dialog on first find"},
};

const ToggleSpec kScopeRadios[] = {
    {ID_TWE_FINDDLG_SCOPE_WHOLE, "Whole &document ", "Search starts at the top of the document"},
    {ID_TWE_FINDDLG_SCOPE_CURSOR, "From c&ursor ", "Search starts at current cursor location"},
    {ID_TWE_FINDDLG_SCOPE_ALLDOCS, "A&ll documents ", "Search through all the open documents"},
};

wxComboBox* MakeCombo(wxWindow* parent, int id)
{
    wxArrayString items;
    items.Add(_("ComboItem"));
    for (int i = 1; i <= 9; ++i)
        items.Add(wxString::Format(_("Item%d"), i));
    items.Add(_("Item0"));
    return new wxComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(250, -1), items,
                          wxCB_DROPDOWN);
}

// The label, the combo box and its insert button (named `insertName` for a
// screen reader) of one text row.
void AddTextRow(wxWindow* parent, wxFlexGridSizer* grid, int labelId, const wxString& label,
                int comboId, int insertId, const wxString& insertName)
{
    grid->Add(new wxStaticText(parent, labelId, label), 0,
              wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, kBorder);
    grid->Add(MakeCombo(parent, comboId), 0, wxEXPAND, 0);
    grid->Add(NewInsertCharacterButton(parent, insertId, insertName), 0, wxEXPAND | wxLEFT,
              kBorder);
}

wxSizer* MakeOptionsBox(wxWindow* parent)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, _("Options"));
    platform::LabelNoControl(box->GetStaticBox());
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    for (const ToggleSpec& spec : kOptionChecks) {
        auto* check = new wxCheckBox(parent, spec.id, wxGetTranslation(spec.label));
        check->SetToolTip(wxGetTranslation(spec.toolTip));
        grid->Add(check, 0, wxEXPAND | wxLEFT | wxTOP, kBorder);
    }
    box->Add(grid, 0, wxEXPAND, 0);
    return box;
}

wxSizer* MakeScopeBox(wxWindow* parent)
{
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, _("Scope"));
    // Reading a radio button's relations the first time, GTK drops a group
    // relation it has not made yet, quietly only while the button has no
    // other relation: a title labelling the first button had it complain.
    // The title also stands after the buttons in the tab order, where the
    // toolkit's own pairing (with the toolkit patch off) has it label the
    // control after it.
    platform::LabelNoControl(box->GetStaticBox());
    bool first = true;
    wxWindow* last = nullptr;
    for (const ToggleSpec& spec : kScopeRadios) {
        auto* radio = new wxRadioButton(parent, spec.id, wxGetTranslation(spec.label),
                                        wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
        radio->SetToolTip(wxGetTranslation(spec.toolTip));
        if (first)
            radio->SetValue(true);
        first = false;
        box->Add(radio, 0, wxEXPAND | wxTOP | wxBOTTOM, kBorder);
        last = radio;
    }
    if (last)
        box->GetStaticBox()->MoveAfterInTabOrder(last);
    return box;
}

wxSizer* MakeButtonColumn(wxWindow* parent)
{
    auto* column = new wxFlexGridSizer(1, 0, 0);
    column->AddGrowableRow(2);

    auto* find = new wxButton(parent, ID_TWE_FINDDLG_FIND, _("&Find"));
    find->SetDefault();
    column->Add(find, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);

    auto* replaceButtons = new wxBoxSizer(wxVERTICAL);
    replaceButtons->Add(new wxButton(parent, ID_TWE_FINDDLG_REPLACE, _("R&eplace")), 0,
                        wxEXPAND | wxALL, kBorder);
    auto* replaceFind = new wxButton(parent, ID_TWE_FINDDLG_REPLACE_FIND, _("&Replace && Find"));
    replaceFind->SetToolTip(_("Replace string and find next occurance"));
    replaceButtons->Add(replaceFind, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM,
                        kBorder);
    replaceButtons->Add(new wxButton(parent, ID_TWE_FINDDLG_REPLACE_ALL, _("Replace &All")), 0,
                        wxEXPAND | wxLEFT | wxRIGHT, kBorder);
    column->Add(replaceButtons, 0, wxALIGN_CENTER, 0);

    // The growable row pushes Cancel down to the foot of the column.
    column->Add(10, 10, 0, wxEXPAND, 0);
    // The toolkit's own "_Cancel" would share Alt+C with "Match case".
    column->Add(new wxButton(parent, wxID_CANCEL, _("Ca&ncel")), 1,
                wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    return column;
}
} // namespace

// Alignment flags that the toolkit rejects beside wxEXPAND, or in the
// direction a box sizer lays out, are left out of the tree, and so is a
// growable second row of the top sizer, which holds one row only.
wxSizer* CreateFindReplaceLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);

    auto* mainRow = new wxFlexGridSizer(2, 0, 0);
    mainRow->AddGrowableCol(0);
    top->Add(mainRow, 0, wxEXPAND, 0);

    auto* textAndOptions = new wxFlexGridSizer(1, 0, 0);
    textAndOptions->AddGrowableCol(0);
    mainRow->Add(textAndOptions, 0, wxEXPAND, 0);

    auto* textGrid = new wxFlexGridSizer(3, 3, 0);
    textGrid->AddGrowableCol(1);
    AddTextRow(parent, textGrid, ID_TWE_DLG_STATIC_TEXT, _("Find what"), ID_TWE_FINDDLG_FIND_COMBO,
               ID_TWE_FINDDLG_FIND_INSERT, _("Insert a character to find"));
    AddTextRow(parent, textGrid, ID_TWE_FINDDLG_REPLACE_LABEL, _("Replace with "),
               ID_TWE_FINDDLG_REPLACE_COMBO, ID_TWE_FINDDLG_REPLACE_INSERT,
               _("Insert a character to replace with"));
    textAndOptions->Add(textGrid, 0, wxEXPAND | wxALL, kBorder);

    auto* optionsRow = new wxFlexGridSizer(4, 0, 0);
    optionsRow->AddGrowableCol(1);
    optionsRow->Add(MakeOptionsBox(parent), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
    optionsRow->Add(MakeScopeBox(parent), 0, wxEXPAND | wxRIGHT | wxBOTTOM, kBorder);
    textAndOptions->Add(optionsRow, 0, wxEXPAND, 0);

    mainRow->Add(MakeButtonColumn(parent), 0, wxEXPAND | wxTOP, kBorder);
    return FinishLayout(parent, top, fit, setSizer);
}
