// The key configuration panel: the menu bar's commands with their shortcuts,
// edited one named profile at a time, and its key field, which shows the key
// combination pressed instead of the characters typed.
#pragma once

#include "keybinder/tw_key_profile.h"
#include "keybinder/tw_menu_bar_keys.h"

#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/treebase.h>

#include <memory>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxComboBox;
class wxListBox;
class wxSizer;
class wxStaticText;
class wxTreeCtrl;
class wxTreeEvent;

enum TwKeyConfigPanelFlags : unsigned
{
    TW_KCP_USE_TREECTRL = 2,
    TW_KCP_SHOW_APPLY = 8,
    TW_KCP_SHOW_PROFILE_BUTTONS = 0x10,
    TW_KCP_EDITABLE_PROFILE_NAMES = 0x20,
};

enum TwKeyConfigPanelId
{
    ID_TW_KCP_COMMANDS = 30001,
    ID_TW_KCP_SHORTCUTS = 30002,
    ID_TW_KCP_KEY_FIELD = 30003,
    ID_TW_KCP_ADD = 30004,
    ID_TW_KCP_REMOVE = 30005,
    ID_TW_KCP_REMOVE_ALL = 30006,
    ID_TW_KCP_PROFILES = 30007,
    ID_TW_KCP_CATEGORIES = 30008,
    ID_TW_KCP_ADD_PROFILE = 30009,
    ID_TW_KCP_REMOVE_PROFILE = 30010,
};

// A text field that shows the key text of the keys held down; it accepts
// combinations with Ctrl, Alt or Shift and bare function keys.
class TwKeyMonitorTextCtrl : public wxTextCtrl
{
public:
    TwKeyMonitorTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = 0, const wxValidator& validator = wxDefaultValidator,
                         const wxString& name = wxTextCtrlNameStr);

    // A key name follows the modifiers (not a modifier held alone).
    bool IsComplete() const { return IsCompleteKeyText(GetValue()); }
    static bool IsCompleteKeyText(const wxString& text);
    // What the field shows for the key text of a pressed key.
    wxString JudgeKeyText(const wxString& keyText) const;

    void OnKeyEvent(wxKeyEvent& event);

private:
    wxString m_validPrefix;

    wxDECLARE_CLASS(TwKeyMonitorTextCtrl);
    wxDECLARE_EVENT_TABLE();
};

class TwKeyConfigPanel : public wxPanel
{
public:
    TwKeyConfigPanel(wxWindow* parent, unsigned buildFlags, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL, const wxString& name = "TwKeyConfigPanel");
    ~TwKeyConfigPanel() override;

    virtual void FillFromMenuBar(wxMenuBar* menuBar, const wxString& rootLabel);
    virtual void FillFromProfile(const TwKeyProfile& profile, const wxString& rootLabel);
    virtual void AppendProfile(const TwKeyProfile& profile);
    virtual void AppendProfiles(const TwKeyProfileArray& profiles);
    virtual void SelectProfile(int index);
    // Writes the edited profile into the held copy of the current profile.
    virtual void ApplyChanges();

    // Copies of every held profile in combo order; the current one selected.
    TwKeyProfileArray CollectProfiles() const;
    TwCmd* GetSelCmd() const;
    bool IsCmdSelected() const;
    wxTreeItemId GetSelCmdItem() const;
    wxString GetSelCmdLabel() const;
    TwKeyProfile* GetProfileAt(int n) const { return m_held[size_t(n)].get(); }
    TwKeyProfile* GetCurrentProfile() const
    {
        return m_current < 0 ? nullptr : m_held[size_t(m_current)].get();
    }
    int GetCurrentProfileIndex() const { return m_current; }
    bool IsUsingTree() const { return (m_flags & TW_KCP_USE_TREECTRL) != 0; }
    const TwKeyProfile& GetEditedProfile() const { return m_edited; }

    void ShowProfiles(bool show = true);
    void HideProfiles() { ShowProfiles(false); }

    // The controls, for the window that holds the panel.
    TwKeyMonitorTextCtrl* GetKeyField() const { return m_keyField; }
    wxTreeCtrl* GetTree() const { return m_tree; }
    wxListBox* GetCommandList() const { return m_commandList; }
    wxComboBox* GetCategoryCombo() const { return m_categories; }
    wxListBox* GetShortcutList() const { return m_shortcuts; }
    wxComboBox* GetProfileCombo() const { return m_profileCombo; }
    wxStaticText* GetAssignedLabel() const { return m_assigned; }
    wxStaticText* GetDescriptionLabel() const { return m_description; }
    wxButton* GetAddButton() const { return m_add; }
    wxButton* GetRemoveButton() const { return m_remove; }
    wxButton* GetRemoveAllButton() const { return m_removeAll; }

    void OnApply(wxCommandEvent& event);
    void OnAssignKey(wxCommandEvent& event);
    void OnRemoveShortcut(wxCommandEvent& event);
    void OnRemoveAllShortcuts(wxCommandEvent& event);
    void OnNewProfile(wxCommandEvent& event);
    void OnDeleteProfile(wxCommandEvent& event);
    void OnProfileSelected(wxCommandEvent& event);

protected:
    virtual void CreateControls();
    virtual wxSizer* BuildCommandColumn();
    virtual wxSizer* BuildShortcutColumn();
    virtual wxSizer* BuildMainSizer(wxSizer* commands, wxSizer* shortcuts, bool showApply);
    virtual void UpdateButtons();
    virtual void UpdateDesc();
    virtual void FillShortcutList();
    virtual void ResetControls();
    virtual wxTreeItemId EnsureTreeRoot(const wxString& label);
    virtual void ShowSection(wxSizer* section, bool show);

private:
    void OnKeyTextChanged(wxCommandEvent& event);
    void OnProfileTextChanged(wxCommandEvent& event);
    void OnBindingSelected(wxCommandEvent& event);
    void OnTreeCommandSelected(wxTreeEvent& event);
    void OnCategorySelected(wxCommandEvent& event);
    void OnListCommandSelected(wxCommandEvent& event);
    void ShowSelectedCommand();
    void LoadProfile(const TwKeyProfile& profile);
    // Writes the edited shortcuts into the current profile's held copy, so
    // that they wait there for Apply or Cancel while another profile is edited.
    void KeepEdits();
    // Takes the name typed into the profile combo as the current profile's;
    // false, with a message, for an empty name or one another profile has.
    bool TakeTypedName();
    void DeleteHeldProfile(int index);
    // A box that belongs to the dialog the panel is in.
    void Message(const wxString& text, const wxString& caption);

    unsigned m_flags;
    bool m_profilesShown = false;
    TwKeyProfile m_edited;
    int m_current = -1;
    bool m_modified = false;
    // The keys the menu bar of the last fill answers itself.
    TwMenuBarKeys m_menuBarKeys;
    // The held copies, in the order of the profile combo's entries.
    std::vector<std::unique_ptr<TwKeyProfile>> m_held;

    TwKeyMonitorTextCtrl* m_keyField = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_remove = nullptr;
    wxButton* m_removeAll = nullptr;
    wxTreeCtrl* m_tree = nullptr;
    wxComboBox* m_categories = nullptr;
    wxListBox* m_commandList = nullptr;
    wxListBox* m_shortcuts = nullptr;
    wxComboBox* m_profileCombo = nullptr;
    wxBoxSizer* m_profileSection = nullptr;
    wxStaticText* m_description = nullptr;
    wxStaticText* m_assigned = nullptr;
    wxSizer* m_mainSizer = nullptr;

    wxDECLARE_CLASS(TwKeyConfigPanel);
    wxDECLARE_EVENT_TABLE();
};
