// The Edit Macro dialog: its layout, and the editing of the stored macros
// through the macro store.
#include "keymacros/edit_macro_dialog.h"

#include "editor/config_text.h"
#include "keymacros/cmd_key_text_ctrl.h"
#include "keymacros/key_macro.h"
#include "keymacros/key_name_table.h"
#include "platform/readers/control_labels.h"
#include "platform/readers/drawn_items_for_readers.h"
#include "platform/toolkit/first_show.h"
#include "ui/generic_message_box.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

const wxString UNTITLED = "Untitled";
const char UNSTORABLE_NAME_MESSAGE[] =
    "A macro name cannot contain \"/\", \"=\" or a control character such as a line break, nor "
    "begin with \"!\" or begin or end with a blank.";

// Runs a selection made by the dialog itself without its selection handler.
class SelectionGuard
{
public:
    explicit SelectionGuard(bool& flag) : busy(flag) { busy = true; }
    ~SelectionGuard() { busy = false; }
    SelectionGuard(const SelectionGuard&) = delete;
    SelectionGuard& operator=(const SelectionGuard&) = delete;

private:
    bool& busy;
};

} // namespace

// ---- Layout ----

EditMacForm::EditMacForm(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    commandKeyLabel = new wxStaticText(this, ID_EDITMAC_KEY_LABEL, "Command Key");
    newButton = new wxButton(this, ID_EDITMAC_NEW, "New");
    renameButton = new wxButton(this, ID_EDITMAC_RENAME, "Rename");
    deleteButton = new wxButton(this, ID_EDITMAC_DELETE, "Delete");
    helpText = new wxTextCtrl(this, ID_EDITMAC_HELP_TEXT, wxString(), wxDefaultPosition,
                              wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    menuedCheck = new wxCheckBox(this, ID_EDITMAC_MENUED, "Menued Macro");
    commandKeyText = new wxTextCtrl(this, ID_EDITMAC_KEY_TEXT, wxString());
    platform::LabelControl(commandKeyLabel, commandKeyText);
    macroListCtrl = new wxListCtrl(this, ID_EDITMAC_LIST, wxDefaultPosition, wxDefaultSize,
                                   wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL |
                                       wxLC_SORT_ASCENDING | wxLC_EDIT_LABELS);
    macroTextCtrl = new wxTextCtrl(this, ID_EDITMAC_TEXT, wxString(), wxDefaultPosition,
                                   wxDefaultSize, wxTE_MULTILINE);
    platform::TellReadersOfList(macroListCtrl, "Macros");
    platform::NameControl(helpText, "Help text");
    platform::NameControl(macroTextCtrl, "Macro text");
    buttonSizer = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK);
    // Enter in a field means OK, not a toggle of whatever has the focus.
    ok->SetDefault();
    buttonSizer->AddButton(ok);
    buttonSizer->AddButton(new wxButton(this, wxID_CANCEL));
    auto* help = new wxButton(this, wxID_HELP);
    buttonSizer->AddButton(help);
    buttonSizer->Realize();

    // Tab walks the controls in the order they are shown, from the top: the
    // key row, the list and the text, the edit buttons, the dialog's buttons
    // and last the help pane. The button row has put its buttons in the
    // platform's order (Help first on GTK), in the tab order too.
    menuedCheck->MoveBeforeInTabOrder(newButton);
    commandKeyText->MoveAfterInTabOrder(menuedCheck);
    macroListCtrl->MoveAfterInTabOrder(commandKeyText);
    macroTextCtrl->MoveAfterInTabOrder(macroListCtrl);
    wxWindow* lastButton = nullptr;
    for (wxWindow* child : GetChildren())
        if (child == ok || child == help || child->GetId() == wxID_CANCEL)
            lastButton = child;
    helpText->MoveAfterInTabOrder(lastButton);

    // Small least sizes, so that the sizers share the space by the panes'
    // proportions rather than by what each control would like to be.
    const wxSize smallest(40, 40);
    macroListCtrl->SetMinSize(smallest);
    macroTextCtrl->SetMinSize(smallest);
    helpText->SetMinSize(smallest);

    const int border = 5;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
    keyRow->Add(menuedCheck, 0, wxALL, border);
    keyRow->Add(0, 0, 0, wxALL, border);
    keyRow->Add(commandKeyLabel, 0, wxALL, border);
    keyRow->Add(commandKeyText, 1, wxEXPAND | wxALL, border);
    outer->Add(keyRow, 0, wxEXPAND);
    auto* macroRow = new wxBoxSizer(wxHORIZONTAL);
    macroRow->Add(macroListCtrl, 1, wxEXPAND | wxALL, border);
    macroRow->Add(macroTextCtrl, 3, wxEXPAND | wxALL, border);
    outer->Add(macroRow, 1, wxEXPAND);
    auto* editRow = new wxBoxSizer(wxHORIZONTAL);
    editRow->Add(newButton, 0, wxALL, border);
    editRow->Add(renameButton, 0, wxALL, border);
    editRow->Add(deleteButton, 0, wxALL, border);
    outer->Add(editRow, 0, wxALIGN_CENTER_HORIZONTAL);
    auto* dialogRow = new wxBoxSizer(wxHORIZONTAL);
    dialogRow->Add(buttonSizer, 0, 0);
    outer->Add(dialogRow, 0, wxALIGN_CENTER_HORIZONTAL);
    auto* helpRow = new wxBoxSizer(wxVERTICAL);
    helpRow->Add(helpText, 1, wxEXPAND | wxALL, border);
    outer->Add(helpRow, 1, wxEXPAND);
    SetSizer(outer, true);
    Layout();
}

EditMacForm::~EditMacForm() = default;

// ---- The dialog ----

wxBEGIN_EVENT_TABLE(EditMacDlg, EditMacForm)
    EVT_LIST_ITEM_SELECTED(ID_EDITMAC_LIST, EditMacDlg::OnSelectMacro)
    EVT_LIST_ITEM_ACTIVATED(ID_EDITMAC_LIST, EditMacDlg::OnActivateMacro)
    EVT_BUTTON(ID_EDITMAC_NEW, EditMacDlg::OnNew)
    EVT_BUTTON(ID_EDITMAC_RENAME, EditMacDlg::OnRename)
    EVT_BUTTON(ID_EDITMAC_DELETE, EditMacDlg::OnDelete)
    EVT_CHECKBOX(ID_EDITMAC_MENUED, EditMacDlg::OnMenuedChecked)
    EVT_LIST_BEGIN_LABEL_EDIT(ID_EDITMAC_LIST, EditMacDlg::OnBeginLabelEdit)
    EVT_LIST_END_LABEL_EDIT(ID_EDITMAC_LIST, EditMacDlg::OnEndLabelEdit)
    EVT_BUTTON(wxID_HELP, EditMacDlg::OnHelpButton)
wxEND_EVENT_TABLE()

EditMacDlg::EditMacDlg(wxWindow* parent)
    : EditMacForm(parent, wxID_ANY, "Edit Macro", wxDefaultPosition, wxSize(561, 447),
                  wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
}

EditMacDlg::~EditMacDlg() = default;

void KeyMacro::EditMacros(wxWindow* parent)
{
    EditMacDlg dialog(parent);
    dialog.Run();
}

bool EditMacDlg::IsMacro(const KeyMacro* macro)
{
    return macro && macro != GetKeyMacroManager();
}

void EditMacDlg::Run()
{
    keyField = std::make_unique<CmdKeyTextCtrl>(commandKeyText, ID_EDITMAC_KEY_TEXT);
    FillList();
    ShowHelp();
    if (IsMacro(currentMacro))
        SelectItem(0);
    helpText->Bind(wxEVT_LEFT_DCLICK, &EditMacDlg::OnHelpDoubleClick, this);
    // The list is where the work starts; with no macro to choose, "New" is.
    if (macroListCtrl->GetItemCount() > 0)
        macroListCtrl->SetFocus();
    else
        newButton->SetFocus();
    platform::ShowModalDialog(*this);
    helpText->Unbind(wxEVT_LEFT_DCLICK, &EditMacDlg::OnHelpDoubleClick, this);
    // Edits are kept however the dialog was closed.
    if (IsMacro(currentMacro))
        SaveMacro(currentMacro);
    if (KeyMacro* manager = GetKeyMacroManager())
        manager->BuildMacrosMenu();
    keyField.reset();
}

wxString EditMacDlg::HelpText()
{
    wxString text = " ^, !, + are substitutes for CTRL, ALT, SHIFT."
                    "\n Escape ^,!,+,braces in macro text as {^} {!} {+} {{} {}}."
                    "\n Example comment : {END}{ENTER}//{TAB 2}"
                    "\n Example brace set: {{}{ENTER 2}{}}{UP}{TAB}"
                    "\n\nUseful KeySyms: (double click to select)\n";
    const KeyNameTable& table = GetKeyNameTable();
    for (int i = 0; i < table.GetCount(); ++i)
        text += "{" + table.GetName(i) + "} ";
    return text;
}

void EditMacDlg::ShowHelp()
{
    // Set rather than appended, and shown from its first line: appending
    // leaves the pane scrolled to its end, past the notation.
    helpText->ChangeValue(HelpText());
    helpText->SetInsertionPoint(0);
    helpText->ShowPosition(0);
}

void EditMacDlg::OnHelpButton(wxCommandEvent& event)
{
    (void)event;
    ShowHelp();
}

void EditMacDlg::ShowMacro(const KeyMacro* macro)
{
    const bool onMenu = IsMacro(macro) && macro->menued;
    macroTextCtrl->ChangeValue(IsMacro(macro) ? macro->text : wxString());
    menuedCheck->SetValue(onMenu);
    commandKeyText->ChangeValue(onMenu ? macro->commandKey : wxString());
    commandKeyText->Enable(onMenu);
    commandKeyLabel->Enable(onMenu);
}

void EditMacDlg::FillList()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    macroListCtrl->DeleteAllItems();
    wxArrayString names = StoredMacroNames(KEY_MACROS_GROUP);
    if (macroListCtrl->GetColumnCount() > 0)
        macroListCtrl->DeleteColumn(0);
    macroListCtrl->InsertColumn(0, "FakeColHdr");
    // Inserted in order, so item 0 is the first name whatever the control
    // does with its sort style.
    names.Sort();
    for (const wxString& name : names)
        macroListCtrl->InsertItem(macroListCtrl->GetItemCount(), name);
    FitNameColumn();
    currentMacro = nullptr;
    if (macroListCtrl->GetItemCount() > 0) {
        currentMacro = GetKeyMacroManager()->Find(macroListCtrl->GetItemText(0));
        ShowMacro(currentMacro);
    }
}

void EditMacDlg::FitNameColumn(const wxString& comingLabel)
{
    size_t longest = comingLabel.length();
    for (long i = 0; i < macroListCtrl->GetItemCount(); ++i)
        longest = std::max(longest, size_t(macroListCtrl->GetItemText(i).length()));
    macroListCtrl->SetColumnWidth(0, GetTextExtent(wxString('M', longest + 2)).x);
}

void EditMacDlg::SaveMacro(KeyMacro* macro)
{
    KeyMacro* manager = GetKeyMacroManager();
    if (!IsMacro(macro))
        return;
    macro->modified = false;
    if (macroTextCtrl->IsModified()) {
        macro->modified = true;
        macro->text = macroTextCtrl->GetValue();
    }
    if (menuedCheck->GetValue() != macro->menued || commandKeyText->IsModified() ||
        commandKeyText->GetValue() != macro->commandKey)
        macro->modified = true;
    if (macro->modified) {
        macro->menued = menuedCheck->GetValue();
        macro->commandKey = commandKeyText->GetValue();
        manager->Save(macro);
    }
    // A command key belongs to one macro only.
    for (const auto& other : MacroList()) {
        if (!other || other.get() == macro)
            continue;
        if (other->commandKey == macro->commandKey)
            other->commandKey.clear();
        manager->Save(other.get());
    }
}

long EditMacDlg::FindLabel(const wxString& label) const
{
    for (long i = 0; i < macroListCtrl->GetItemCount(); ++i)
        if (macroListCtrl->GetItemText(i) == label)
            return i;
    return -1;
}

void EditMacDlg::SelectItem(long index)
{
    if (index < 0 || index >= macroListCtrl->GetItemCount())
        return;
    {
        SelectionGuard guard(selecting);
        macroListCtrl->SetItemState(index, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                    wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    ShowSelected(index);
}

void EditMacDlg::ShowSelected(long index)
{
    SaveMacro(currentMacro);
    currentMacro = GetKeyMacroManager()->Find(macroListCtrl->GetItemText(index));
    ShowMacro(currentMacro);
}

void EditMacDlg::OnSelectMacro(wxListEvent& event)
{
    if (!selecting)
        ShowSelected(event.GetIndex());
}

void EditMacDlg::OnActivateMacro(wxListEvent& event)
{
    (void)event;
    wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
    ok.SetEventObject(FindWindow(wxID_OK));
    ProcessWindowEvent(ok);
}

void EditMacDlg::OnNew(wxCommandEvent& event)
{
    (void)event;
    KeyMacro* manager = GetKeyMacroManager();
    // The list is filled again below; what was typed for the current macro
    // is kept first.
    SaveMacro(currentMacro);
    KeyMacro* existing = manager->Find(UNTITLED);
    if (IsMacro(existing)) {
        if (existing == currentMacro)
            currentMacro = nullptr;
        manager->Remove(existing);
    }
    manager->Save(manager->Add(new KeyMacro(UNTITLED, wxString(), false, wxString())));
    FillList();
    const long index = FindLabel(UNTITLED);
    SelectItem(index);
    if (index >= 0)
        macroListCtrl->EnsureVisible(index);
}

void EditMacDlg::OnRename(wxCommandEvent& event)
{
    (void)event;
    if (!IsMacro(currentMacro))
        return;
    const long index = FindLabel(currentMacro->name);
    if (index >= 0)
        macroListCtrl->EditLabel(index);
}

void EditMacDlg::OnBeginLabelEdit(wxListEvent& event)
{
    oldLabel = macroListCtrl->GetItemText(event.GetIndex());
}

void EditMacDlg::OnEndLabelEdit(wxListEvent& event)
{
    const wxString newLabel = event.GetLabel();
    if (event.IsEditCancelled() || newLabel.empty()) {
        event.Veto();
        return;
    }
    if (newLabel == oldLabel)
        return;
    if (!IsStorableConfigName(newLabel)) {
        GenericMessageBox(UNSTORABLE_NAME_MESSAGE, _("Edit Macro"), wxOK | wxICON_ERROR, this);
        event.Veto();
        return;
    }
    KeyMacro* manager = GetKeyMacroManager();
    KeyMacro* old = manager->Find(oldLabel);
    // The manager stands for "no macro": there is nothing to rename, and
    // removing it would lose the store's manager object.
    if (!IsMacro(old)) {
        event.Veto();
        return;
    }
    // Taking the name of another stored macro would leave two macros behind
    // one configuration entry. Names differing in case only are one entry.
    if (newLabel.CmpNoCase(oldLabel) != 0 && IsMacro(manager->Find(newLabel))) {
        event.Veto();
        return;
    }
    // What was typed for the macro shown is kept; the renamed one is shown next.
    SaveMacro(currentMacro);
    const wxString text = old->text;
    const bool onMenu = old->menued;
    const wxString key = old->commandKey;
    // The old entries go first: the configuration compares entry names
    // without regard to case, so removing them after writing the new ones
    // would remove a name that differs in case only.
    manager->Remove(old);
    KeyMacro* renamed = manager->Add(new KeyMacro(newLabel, text, onMenu, key));
    manager->Save(renamed);
    currentMacro = renamed;
    ShowMacro(renamed);
    // The control shows the new label once this handler returns.
    FitNameColumn(newLabel);
    SelectionGuard guard(selecting);
    macroListCtrl->SetItemState(event.GetIndex(), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void EditMacDlg::OnDelete(wxCommandEvent& event)
{
    (void)event;
    if (!IsMacro(currentMacro))
        return;
    GetKeyMacroManager()->Remove(currentMacro);
    currentMacro = nullptr;
    FillList();
}

void EditMacDlg::OnMenuedChecked(wxCommandEvent& event)
{
    (void)event;
    const bool onMenu = menuedCheck->GetValue();
    commandKeyText->Enable(onMenu);
    commandKeyLabel->Enable(onMenu);
}

wxString EditMacDlg::KeyNameAt(const wxString& line, long column)
{
    if (column <= 0 || column >= long(line.length()))
        return wxString();
    const size_t start = line.rfind('{', size_t(column));
    if (start == wxString::npos)
        return wxString();
    const size_t end = line.find('}', start);
    return end == wxString::npos ? wxString() : line.Mid(start, end - start + 1);
}

void EditMacDlg::OnHelpDoubleClick(wxMouseEvent& event)
{
    long column = 0;
    long line = 0;
    helpText->PositionToXY(helpText->GetInsertionPoint(), &column, &line);
    const wxString name = KeyNameAt(helpText->GetLineText(line), column);
    const long at = macroTextCtrl->GetInsertionPoint();
    macroTextCtrl->Replace(at, at, name);
    macroTextCtrl->MarkDirty();
    event.Skip();
}
