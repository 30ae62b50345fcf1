// The key configuration panel's data and event handling, and its key field.
// The controls and their layout are in tw_key_config_layout.cpp.
#include "keybinder/tw_key_config_panel.h"

#include "dialogs/dialog_keys.h"
#include "keybinder/tw_menu_walkers.h"
#include "platform/toolkit/first_show.h"
#include "ui/generic_message_box.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/treectrl.h>

// ---- TwKeyMonitorTextCtrl ----

wxIMPLEMENT_CLASS(TwKeyMonitorTextCtrl, wxTextCtrl);

// Presses and releases share one handler, which tells them apart by event type. Releases matter
// because letting go of a modifier must also update what the field shows.
wxBEGIN_EVENT_TABLE(TwKeyMonitorTextCtrl, wxTextCtrl)
    EVT_KEY_DOWN(TwKeyMonitorTextCtrl::OnKeyEvent)
    EVT_KEY_UP(TwKeyMonitorTextCtrl::OnKeyEvent)
wxEND_EVENT_TABLE()

TwKeyMonitorTextCtrl::TwKeyMonitorTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                           const wxPoint& pos, const wxSize& size, long style,
                                           const wxValidator& validator, const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name),
      m_validPrefix("Ctrl-Alt-Shift-")
{
}

bool TwKeyMonitorTextCtrl::IsCompleteKeyText(const wxString& text)
{
    // A key name must follow the modifiers; "Ctrl--" names the minus key.
    return !TwKeyBind::KeyNameOfText(text).empty();
}

// Filters the text built from a key event: it comes back unchanged if it may stand in the field,
// or empty if the field is to be cleared. A modifier prefix with no key after it passes, so the
// field can show a shortcut while it is still being pressed.
wxString TwKeyMonitorTextCtrl::JudgeKeyText(const wxString& keyText) const
{
    // A plain character such as "A" is no shortcut on its own. Returning here also guarantees that
    // the index 1 read below exists.
    if (keyText.length() <= 1)
        return wxString();
    // Function keys need no modifier: "F5" passes here, while "F" alone was already refused above.
    if (keyText[0] == 'F' && keyText[1] >= '0' && keyText[1] <= '9')
        return keyText;
    // For "Ctrl-S" the part before the first dash is "Ctrl", which the prefix string contains, so
    // the text passes. "Delete" has no dash, so the whole word is looked for, not found, and
    // refused.
    if (m_validPrefix.Contains(keyText.BeforeFirst('-')))
        return keyText;
    return wxString();
}

// Rewrites the whole field from each key event instead of letting the text control insert
// characters. The paths here do not skip the event themselves, so a typed letter does not also
// land in the field as text.
void TwKeyMonitorTextCtrl::OnKeyEvent(wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // Tab and Shift+Tab leave the field as they leave any control; a release
    // of Tab is the end of a press that brought the focus here. With Ctrl or
    // Alt, Tab is a key like any other.
    if (IsFocusStepKey(event)) {
        // Only the press moves the focus. A half-entered shortcut, such as a lone modifier prefix,
        // is wiped before leaving, while a complete one stays for the Add button.
        if (event.GetEventType() == wxEVT_KEY_DOWN) {
            if (!IsComplete())
                SetValue(wxString());
            StepFocus(this, event);
        }
        return;
    }
    // Backspace empties the field whatever modifiers are held, so it cannot itself be entered as a
    // shortcut.
    if (code == WXK_BACK) {
        SetValue(wxString());
        return;
    }
    const bool released = event.GetEventType() == wxEVT_KEY_UP;
    // Once a shortcut is complete, letting go of its keys must not change it: after Ctrl and S are
    // pressed, releasing either one leaves "Ctrl-S" in place. An incomplete text is recomputed
    // from the modifiers still held.
    if (released && IsComplete())
        return;

    int modifiers = TwKeyBind::ModifiersOfEvent(event);
    // GTK reports a released modifier key as still held in its own release.
    if (released) {
        if (code == WXK_CONTROL)
            modifiers &= ~TW_KEY_CTRL;
        else if (code == WXK_ALT)
            modifiers &= ~TW_KEY_ALT;
        else if (code == WXK_SHIFT)
            modifiers &= ~TW_KEY_SHIFT;
    }
    const wxString text =
        JudgeKeyText(TwKeyBind::ModifiersToString(modifiers) + TwKeyBind::KeyCodeToString(code));
    // SetValue also sends a text event, through which the panel's OnKeyTextChanged refreshes the
    // Add button and the "assigned to" label.
    SetValue(text);
    SetInsertionPointEnd();
}

// ---- TwKeyConfigPanel ----

wxIMPLEMENT_CLASS(TwKeyConfigPanel, wxPanel);

// The tree and the command list share ID_TW_KCP_COMMANDS. Only one of them is created for a given
// panel, and their selection events differ in type, so each reaches its own handler.
wxBEGIN_EVENT_TABLE(TwKeyConfigPanel, wxPanel)
    EVT_TEXT(ID_TW_KCP_KEY_FIELD, TwKeyConfigPanel::OnKeyTextChanged)
    EVT_TEXT(ID_TW_KCP_PROFILES, TwKeyConfigPanel::OnProfileTextChanged)
    EVT_COMBOBOX(ID_TW_KCP_PROFILES, TwKeyConfigPanel::OnProfileSelected)
    EVT_LISTBOX(ID_TW_KCP_SHORTCUTS, TwKeyConfigPanel::OnBindingSelected)
    EVT_TREE_SEL_CHANGED(ID_TW_KCP_COMMANDS, TwKeyConfigPanel::OnTreeCommandSelected)
    EVT_COMBOBOX(ID_TW_KCP_CATEGORIES, TwKeyConfigPanel::OnCategorySelected)
    EVT_LISTBOX(ID_TW_KCP_COMMANDS, TwKeyConfigPanel::OnListCommandSelected)
    EVT_BUTTON(wxID_APPLY, TwKeyConfigPanel::OnApply)
    EVT_BUTTON(ID_TW_KCP_ADD, TwKeyConfigPanel::OnAssignKey)
    EVT_BUTTON(ID_TW_KCP_REMOVE, TwKeyConfigPanel::OnRemoveShortcut)
    EVT_BUTTON(ID_TW_KCP_REMOVE_ALL, TwKeyConfigPanel::OnRemoveAllShortcuts)
    EVT_BUTTON(ID_TW_KCP_ADD_PROFILE, TwKeyConfigPanel::OnNewProfile)
    EVT_BUTTON(ID_TW_KCP_REMOVE_PROFILE, TwKeyConfigPanel::OnDeleteProfile)
wxEND_EVENT_TABLE()

TwKeyConfigPanel::TwKeyConfigPanel(wxWindow* parent, unsigned buildFlags, wxWindowID id,
                                   const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name), m_flags(buildFlags)
{
    // The controls must exist before the columns are built, because the column builders add them
    // to sizers and attach captions to them. CreateControls also makes the profile section that
    // BuildMainSizer puts at the top.
    CreateControls();
    wxSizer* commands = BuildCommandColumn();
    wxSizer* shortcuts = BuildShortcutColumn();
    m_mainSizer = BuildMainSizer(commands, shortcuts, (m_flags & TW_KCP_SHOW_APPLY) != 0);
    // From here the window owns the main sizer and, through it, the nested sizers. A section
    // detached later leaves that ownership, which the destructor has to allow for.
    SetSizer(m_mainSizer, true);
    m_mainSizer->SetSizeHints(this);
    if (IsUsingTree())
        m_tree->SetFocus();
    else
        m_commandList->SetFocus();
    // Nothing is selected and no key is entered yet, so this starts the panel with Add, Remove and
    // Remove all disabled.
    UpdateButtons();
}

// The main sizer can still be asked here, since the base window deletes it only after this body
// has run. A section that is still inside is deleted along with it, so deleting it here as well
// would free it twice.
TwKeyConfigPanel::~TwKeyConfigPanel()
{
    // The profile section is ours while it is out of the main sizer.
    if (m_profileSection && !m_mainSizer->GetItem(m_profileSection))
        delete m_profileSection;
}

void TwKeyConfigPanel::Message(const wxString& text, const wxString& caption)
{
    GenericMessageBox(text, caption, wxOK | wxCENTRE, this);
}

// ---- Filling ----

void TwKeyConfigPanel::FillFromMenuBar(wxMenuBar* menuBar, const wxString& rootLabel)
{
    ResetControls();
    // Kept so that UpdateButtons can name the menu entry using a key that no command in the edited
    // profile holds.
    m_menuBarKeys = TwMenuBarKeys::OfMenuBar(menuBar);
    if (!menuBar)
        return;
    if (IsUsingTree()) {
        EnsureTreeRoot(rootLabel);
        m_tree->DeleteAllItems();
        const wxTreeItemId root = m_tree->AddRoot(rootLabel);
        TwMenuTreeWalker walker;
        walker.BuildUnder(menuBar, m_tree, root);
        m_tree->Expand(root);
    } else {
        // The walker fills only the category box. The command list is filled from the chosen
        // category's client object in OnCategorySelected.
        TwMenuComboListWalker walker;
        walker.BuildCategories(menuBar, m_categories);
        if (m_categories->GetCount() > 0) {
            m_categories->SetSelection(0);
            // Selecting an entry from code sends no event, so the handler is called directly to
            // fill the command list for the first category.
            wxCommandEvent unused;
            OnCategorySelected(unused);
        }
    }
}

// Takes only names and ids from the profile to fill the command tree or list. Shortcuts and
// descriptions are looked up by id in m_edited, so they appear once a profile with those ids has
// been loaded through SelectProfile.
void TwKeyConfigPanel::FillFromProfile(const TwKeyProfile& profile, const wxString& rootLabel)
{
    ResetControls();
    const TwCmdArray* commands = profile.GetCmdArray();
    if (IsUsingTree()) {
        const wxTreeItemId root = EnsureTreeRoot(rootLabel);
        for (int i = 0; i < commands->GetCount(); ++i) {
            const TwCmd* cmd = commands->Item(i);
            // The item data carries the command id that GetSelCmd reads back. The tree owns the
            // data and deletes it with the item.
            m_tree->AppendItem(root, cmd->GetName(), -1, -1, new TwExTreeItemData(cmd->GetId()));
        }
        m_tree->Expand(root);
    } else {
        for (int i = 0; i < commands->GetCount(); ++i) {
            const TwCmd* cmd = commands->Item(i);
            // The client data is the command id itself stored in a pointer-sized value, not an
            // address. It must never be dereferenced or freed; GetSelCmd converts it back the same
            // way.
            m_commandList->Append(cmd->GetName(),
                                  reinterpret_cast<void*>(static_cast<wxIntPtr>(cmd->GetId())));
        }
        m_categories->Append("Generic");
    }
}

// Empties what is displayed but leaves the held profiles and m_edited alone. The key field is
// cleared last: its text event runs UpdateButtons, which then sees the shortcut list already
// empty.
void TwKeyConfigPanel::ResetControls()
{
    if (IsUsingTree()) {
        m_tree->DeleteAllItems();
    } else {
        m_commandList->Clear();
        m_categories->Clear();
    }
    m_shortcuts->Clear();
    m_description->SetLabel(wxString());
    m_keyField->SetValue(wxString());
}

// An existing root is returned as it is, with its old text; the label is used only when a root has
// to be added.
wxTreeItemId TwKeyConfigPanel::EnsureTreeRoot(const wxString& label)
{
    const wxTreeItemId root = m_tree->GetRootItem();
    if (root.IsOk())
        return root;
    m_tree->DeleteAllItems();
    return m_tree->AddRoot(label);
}

// ---- Profiles ----

void TwKeyConfigPanel::AppendProfile(const TwKeyProfile& profile)
{
    // The panel works on its own copy. Entry i of the profile box always stands for m_held[i], so
    // both must be added to and removed from together.
    m_held.push_back(std::make_unique<TwKeyProfile>(profile));
    m_profileCombo->Append(profile.GetName());
    // The first profile is selected at once, so that there is a current profile as soon as one
    // exists.
    if (m_profileCombo->GetCount() == 1)
        SelectProfile(0);
}

void TwKeyConfigPanel::AppendProfiles(const TwKeyProfileArray& profiles)
{
    if (profiles.IsEmpty())
        return;
    for (int i = 0; i < profiles.GetCount(); ++i) {
        m_held.push_back(std::make_unique<TwKeyProfile>(*profiles.Item(i)));
        m_profileCombo->Append(profiles.Item(i)->GetName());
    }
    const int selected = profiles.GetSelectedIndex();
    // A negative index means the array has no selection, and the first profile is taken instead.
    SelectProfile(selected < 0 ? 0 : selected);
}

void TwKeyConfigPanel::SelectProfile(int index)
{
    if (index < 0 || index >= int(m_held.size()))
        return;
    // This must come before m_current changes: KeepEdits writes to the current profile, and
    // afterwards the old profile's edits would be stored in the new one.
    if (index != m_current)
        KeepEdits();
    m_profileCombo->SetSelection(index);
    m_current = index;
    wxCommandEvent unused;
    // SetSelection sends no event, so the handler is run by hand to load the profile. It finds the
    // selection equal to m_current and therefore does not store the edits a second time.
    OnProfileSelected(unused);
}

// Serves both the user's choice and SelectProfile. When the user moves from entry 0 to entry 2,
// m_current is still 0 on arrival: the edits go to m_held[0], entry 0 gets its held name back, and
// only then is profile 2 loaded.
void TwKeyConfigPanel::OnProfileSelected(wxCommandEvent& event)
{
    (void)event;
    const int selection = m_profileCombo->GetSelection();
    const TwKeyProfile* toLoad = nullptr;
    if (selection == wxNOT_FOUND) {
        // An editable box can have no selected entry, for instance while it holds typed text; the
        // current profile is then loaded again.
        toLoad = GetCurrentProfile();
    } else {
        if (selection != m_current)
            KeepEdits();
        // A name typed over the entry is dropped with it.
        if (m_current >= 0 && m_current < int(m_held.size()))
            m_profileCombo->SetString(static_cast<unsigned int>(m_current),
                                      m_held[size_t(m_current)]->GetName());
        m_current = selection;
        toLoad = m_held[size_t(selection)].get();
    }
    if (!toLoad)
        return;
    LoadProfile(*toLoad);
}

// Fills m_edited, the working copy that the shortcut handlers change. The held profile stays
// untouched until KeepEdits or ApplyChanges copies the work back.
void TwKeyConfigPanel::LoadProfile(const TwKeyProfile& profile)
{
    m_edited.GetCmdArray()->CopyFrom(*profile.GetCmdArray());
    m_edited.SetName(profile.GetName());
    m_edited.SetDesc(profile.GetDesc());
    m_modified = false;
    ShowSelectedCommand();
}

// Stores the working copy's shortcuts in the current held profile before another profile is loaded
// over them. Name and description are not copied; a typed name gets there only through
// TakeTypedName and ApplyChanges.
void TwKeyConfigPanel::KeepEdits()
{
    TwKeyProfile* held = GetCurrentProfile();
    if (!held || !m_modified)
        return;
    held->GetCmdArray()->CopyFrom(*m_edited.GetCmdArray());
    m_modified = false;
}

// Returns false only when a typed name is refused, after telling the user why. With no current
// profile, a read-only box or an unchanged name there is nothing to take, and that counts as
// success.
bool TwKeyConfigPanel::TakeTypedName()
{
    const TwKeyProfile* held = GetCurrentProfile();
    if (!held || !(m_flags & TW_KCP_EDITABLE_PROFILE_NAMES))
        return true;
    const wxString typed = m_profileCombo->GetValue();
    if (typed == held->GetName())
        return true;
    // Trim changes the string it is called on, so a copy is trimmed. This only tests for a name
    // made of blanks; an accepted name keeps its spaces as typed.
    if (wxString(typed).Trim(true).Trim(false).empty()) {
        Message("A key profile needs a name.\nEnter a name for it.", "Message");
        return false;
    }
    for (const auto& other : m_held) {
        if (other.get() != held && other->GetName() == typed) {
            Message("The given profile name is already in use.\nEnter another name.", "Message");
            return false;
        }
    }
    // The name goes into the working copy only. ApplyChanges then carries it to the held profile
    // and the box entry.
    m_edited.SetName(typed);
    return true;
}

void TwKeyConfigPanel::ApplyChanges()
{
    TwKeyProfile* held = GetCurrentProfile();
    if (!held)
        return;
    held->GetCmdArray()->CopyFrom(*m_edited.GetCmdArray());
    held->SetName(m_edited.GetName());
    held->SetDesc(m_edited.GetDesc());
    m_profileCombo->SetString(static_cast<unsigned int>(m_current), m_edited.GetName());
}

// Copies the held profiles, not m_edited, so edits that have not yet been through KeepEdits or
// ApplyChanges are not in the result.
TwKeyProfileArray TwKeyConfigPanel::CollectProfiles() const
{
    TwKeyProfileArray profiles;
    for (const auto& held : m_held)
        profiles.Add(new TwKeyProfile(*held));
    profiles.SetSelectedIndex(m_current);
    return profiles;
}

void TwKeyConfigPanel::OnApply(wxCommandEvent& event)
{
    // A refused name keeps the dialog open, with nothing applied.
    if (!TakeTypedName())
        return;
    ApplyChanges();
    // Skipping lets the event travel on to the panel's owner, which can then act on the profiles
    // just applied.
    event.Skip();
}

void TwKeyConfigPanel::OnNewProfile(wxCommandEvent& event)
{
    (void)event;
    // The new profile copies the current one as the user sees it.
    KeepEdits();
    const TwKeyProfile* source = GetCurrentProfile();
    if (!source)
        return;
    wxTextEntryDialog dialog(this,
                             "Input the name of the new profile.\nThe new profile will be "
                             "initially set to a copy of the last selected profile.",
                             "Add new profile", wxString(), wxOK | wxCANCEL | wxCENTRE);
    dialog.SetValue(source->GetName());
    wxString name;
    // Asks until the name is free or the user cancels. The dialog starts with the source profile's
    // own name, so pressing OK without changing it leads to the "already in use" message and
    // another round.
    for (;;) {
        if (platform::ShowModalDialog(dialog) == wxID_CANCEL)
            return;
        name = dialog.GetValue();
        bool inUse = false;
        for (const auto& held : m_held)
            inUse = inUse || held->GetName() == name;
        if (!inUse)
            break;
        Message("The given profile name is already in use.\nEnter another name.", "Message");
    }
    TwKeyProfile copy(*source);
    copy.SetName(name);
    AppendProfile(copy);
    // AppendProfile adds at the end, so the last index is the new profile.
    SelectProfile(int(m_held.size()) - 1);
}

void TwKeyConfigPanel::OnDeleteProfile(wxCommandEvent& event)
{
    (void)event;
    if (m_profileCombo->GetCount() == 1) {
        Message("Cannot delete this profile. It's the only available profile.", "Warning");
        return;
    }
    if (m_current < 0 || m_current >= int(m_held.size()))
        return;
    // Remembered separately because m_current is reset before the neighbouring profile is chosen.
    const int removed = m_current;
    DeleteHeldProfile(removed);
    // Its edits go with it.
    m_current = -1;
    // Both resets must precede SelectProfile. Otherwise its KeepEdits could write the deleted
    // profile's shortcuts into whichever profile has moved into that slot.
    m_modified = false;
    // The profile before the deleted one is chosen: deleting index 2 selects 1. Deleting index 0
    // selects the new index 0, the former second profile.
    SelectProfile(removed > 0 ? removed - 1 : 0);
}

// Removes the same index from both the held profiles and the box, which keeps them in step. The
// caller has already checked the range.
void TwKeyConfigPanel::DeleteHeldProfile(int index)
{
    m_held.erase(m_held.begin() + index);
    m_profileCombo->Delete(static_cast<unsigned int>(index));
}

// Typing a name has no effect by itself; TakeTypedName reads it from the box when the user
// applies.
void TwKeyConfigPanel::OnProfileTextChanged(wxCommandEvent& event)
{
    (void)event;
}

// ---- Commands and shortcuts ----

wxTreeItemId TwKeyConfigPanel::GetSelCmdItem() const
{
    if (!IsUsingTree())
        return wxTreeItemId();
    const wxTreeItemId item = m_tree->GetSelection();
    // Items without data, such as the root, are not commands and give an invalid id, as does
    // having no selection.
    if (!item.IsOk() || !m_tree->GetItemData(item))
        return wxTreeItemId();
    return item;
}

wxString TwKeyConfigPanel::GetSelCmdLabel() const
{
    const wxTreeItemId item = GetSelCmdItem();
    return item.IsOk() ? m_tree->GetItemText(item) : wxString();
}

bool TwKeyConfigPanel::IsCmdSelected() const
{
    if (!IsUsingTree())
        return m_commandList->GetSelection() != wxNOT_FOUND;
    const wxTreeItemId item = m_tree->GetSelection();
    // In the tree a command is a selected leaf that carries data; an item with children counts as
    // a group, even if it has data.
    return item.IsOk() && !m_tree->ItemHasChildren(item) && GetSelCmdItem().IsOk();
}

// Finds the selected command by id in m_edited, so whatever a caller changes through the pointer
// belongs to the working copy. Gives null when no command is selected, which callers must check.
TwCmd* TwKeyConfigPanel::GetSelCmd() const
{
    int id = 0;
    if (IsUsingTree()) {
        const wxTreeItemId item = GetSelCmdItem();
        if (!item.IsOk())
            return nullptr;
        id = static_cast<TwExTreeItemData*>(m_tree->GetItemData(item))->GetCommandId();
    } else {
        const int selection = m_commandList->GetSelection();
        if (selection == wxNOT_FOUND)
            return nullptr;
        id = int(reinterpret_cast<wxIntPtr>(
            m_commandList->GetClientData(static_cast<unsigned int>(selection))));
    }
    return m_edited.GetCmd(id);
}

void TwKeyConfigPanel::ShowSelectedCommand()
{
    // The list must be filled first, because UpdateButtons enables Remove and Remove all from its
    // selection and count.
    FillShortcutList();
    UpdateButtons();
    UpdateDesc();
}

void TwKeyConfigPanel::OnTreeCommandSelected(wxTreeEvent& event)
{
    (void)event;
    ShowSelectedCommand();
}

void TwKeyConfigPanel::OnListCommandSelected(wxCommandEvent& event)
{
    (void)event;
    ShowSelectedCommand();
}

void TwKeyConfigPanel::OnCategorySelected(wxCommandEvent& event)
{
    (void)event;
    const int selection = m_categories->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    m_commandList->Clear();
    // A category without such data leaves the command list empty, and ShowSelectedCommand then
    // clears the shortcuts and the description.
    const auto* data = dynamic_cast<TwExComboItemData*>(
        m_categories->GetClientObject(static_cast<unsigned int>(selection)));
    if (data) {
        const wxArrayString& names = data->GetCommandNames();
        for (size_t i = 0; i < names.size(); ++i)
            m_commandList->Append(names[i], reinterpret_cast<void*>(
                                                static_cast<wxIntPtr>(data->GetCommandId(int(i)))));
    }
    // Selecting from code sends no event, so ShowSelectedCommand below has to bring the shortcuts,
    // buttons and description up to date.
    if (m_commandList->GetCount() > 0)
        m_commandList->SetSelection(0);
    ShowSelectedCommand();
}

void TwKeyConfigPanel::OnBindingSelected(wxCommandEvent& event)
{
    (void)event;
    UpdateButtons();
}

void TwKeyConfigPanel::OnKeyTextChanged(wxCommandEvent& event)
{
    (void)event;
    UpdateButtons();
}

// Row i of the list is shortcut i of the command, and OnRemoveShortcut relies on that order. The
// first row is selected so that Remove can be used straight away.
void TwKeyConfigPanel::FillShortcutList()
{
    m_shortcuts->Clear();
    const TwCmd* cmd = GetSelCmd();
    if (!cmd)
        return;
    for (int i = 0; i < cmd->GetShortcutCount(); ++i) {
        const TwKeyBind* key = cmd->GetShortcut(i);
        m_shortcuts->Append(TwKeyBind::ModifiersToString(key->GetModifiers()) +
                            TwKeyBind::KeyCodeToString(key->GetKeyCode()));
    }
    if (m_shortcuts->GetCount() > 0)
        m_shortcuts->SetSelection(0);
}

void TwKeyConfigPanel::UpdateDesc()
{
    const TwCmd* cmd = GetSelCmd();
    m_description->SetLabel(cmd ? cmd->GetDescription() : wxString());
}

// Derives all button states and the "assigned to" text from the current selection and key field,
// so it can be called after any change. While the key is incomplete the label stays blank; "None"
// appears only for a complete key that nobody uses.
void TwKeyConfigPanel::UpdateButtons()
{
    wxString assigned;
    m_remove->Enable(m_shortcuts->GetSelection() != wxNOT_FOUND);
    m_removeAll->Enable(m_shortcuts->GetCount() > 0);
    const bool complete = m_keyField->IsComplete();
    m_add->Enable(IsCmdSelected() && complete);
    if (complete) {
        const TwKeyBind key(m_keyField->GetValue());
        // Searches the working copy, so a shortcut added or removed but not yet applied already
        // counts.
        const int holder = m_edited.FindCmdBoundTo(key);
        if (holder != -1) {
            assigned = m_edited.GetCmdArray()->Item(holder)->GetName();
        } else {
            // A key no command holds may still be the menu bar's, which a
            // binding takes from it in the editors.
            assigned = m_menuBarKeys.UseOf(key);
            if (assigned.empty())
                assigned = "None";
        }
    }
    m_assigned->SetLabel(assigned);
}

void TwKeyConfigPanel::OnAssignKey(wxCommandEvent& event)
{
    (void)event;
    TwCmd* selected = GetSelCmd();
    if (!selected) {
        Message("KeyBinding file corrupted. Please delete /KeyBinder Group.", "Message");
        return;
    }
    // Checked before the key is taken from other commands, so a refusal leaves every binding as it
    // was.
    if (selected->GetShortcutCount() >= TW_CMD_MAX_SHORTCUTS) {
        Message(wxString::Format("Cannot add more than %d shortcuts to a single command...",
                                 TW_CMD_MAX_SHORTCUTS),
                "Cannot add another shortcut");
        return;
    }
    const wxString text = m_keyField->GetValue();
    const TwKeyBind key(text);
    int index = 0;
    // The edits stay out of the menu, which shows the keys in force until the
    // owner applies them.
    for (int holder = m_edited.FindCmdBoundTo(key, &index); holder != -1;
         holder = m_edited.FindCmdBoundTo(key, &index))
        m_edited.GetCmdArray()->Item(holder)->RemoveShortcut(index, false);
    // The loop above removes the key from every holder, including the selected command itself, so
    // assigning a key it already has does not list it twice.
    if (selected->GetShortcutCount() < TW_CMD_MAX_SHORTCUTS && !text.empty())
        selected->AddShortcut(key, false);
    m_modified = true;
    FillShortcutList();
    // Emptying the field sends a text event that runs UpdateButtons, after the shortcut list has
    // been refilled. That is why it is not called here directly, unlike in the two remove
    // handlers.
    m_keyField->SetValue(wxString());
}

void TwKeyConfigPanel::OnRemoveShortcut(wxCommandEvent& event)
{
    (void)event;
    TwCmd* cmd = GetSelCmd();
    const int selection = m_shortcuts->GetSelection();
    if (!cmd || selection == wxNOT_FOUND)
        return;
    m_modified = true;
    // The selected row serves directly as the shortcut's index, since FillShortcutList adds the
    // rows in the command's order.
    cmd->RemoveShortcut(selection, false);
    FillShortcutList();
    UpdateButtons();
}

void TwKeyConfigPanel::OnRemoveAllShortcuts(wxCommandEvent& event)
{
    (void)event;
    TwCmd* cmd = GetSelCmd();
    if (!cmd)
        return;
    m_modified = true;
    cmd->RemoveAllShortcuts(false);
    // The refilled list is empty, so UpdateButtons then disables both Remove and Remove all.
    FillShortcutList();
    UpdateButtons();
}
