// The key configuration panel's controls, their columns and the profile
// section that can be shown or hidden at the top of the panel.
#include "keybinder/tw_key_config_panel.h"

#include "platform/readers/control_labels.h"
#include "platform/readers/drawn_items_for_readers.h"
#include "platform/toolkit/toolkit_sizes.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    return new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
}

// A caption that names the control below it for a screen reader.
wxStaticText* CaptionOf(wxWindow* control, const wxString& text)
{
    wxStaticText* caption = Caption(control->GetParent(), text);
    platform::LabelControl(caption, control);
    return caption;
}

wxStaticLine* Rule(wxWindow* parent)
{
    return new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                            "staticLine");
}

wxButton* Button(wxWindow* parent, wxWindowID id, const wxString& label)
{
    return new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "button");
}

// A label on a background of its own keeps dark text, whatever the theme
// gives text (light, on a dark theme), and is never lower than its lines of
// text at the user's font size.
void ShowOnFixedBackground(wxStaticText* label, const wxColour& background, int lines)
{
    label->SetBackgroundColour(background);
    label->SetForegroundColour(*wxBLACK);
    const int border = label->GetSize().y - label->GetClientSize().y;
    const int textHeight = lines * label->GetCharHeight() + border + 2;
    label->SetMinSize(wxSize(-1, std::max(label->GetSize().y, textHeight)));
}

// The toolkit's text field is given at least the height GTK draws it at: at a
// large font its own guess is short of that, and the text is cut.
void KeepToolkitHeight(wxWindow* control)
{
    const int height = platform::ToolkitLeastSize(control).y;
    if (height > control->GetBestSize().y)
        control->SetMinSize(wxSize(-1, height));
}

} // namespace

void TwKeyConfigPanel::CreateControls()
{
    if (IsUsingTree()) {
        m_tree = new wxTreeCtrl(this, ID_TW_KCP_COMMANDS, wxDefaultPosition, wxDefaultSize,
                                wxTR_HAS_BUTTONS | wxSUNKEN_BORDER, wxDefaultValidator, "treeCtrl");
        // The toolkit draws this tree itself: a screen reader hears its items
        // only through this.
        platform::TellReadersOfTree(m_tree);
    } else {
        m_commandList = new wxListBox(this, ID_TW_KCP_COMMANDS, wxDefaultPosition, wxDefaultSize, 0,
                                      nullptr, 0, wxDefaultValidator, "listBox");
        m_categories =
            new wxComboBox(this, ID_TW_KCP_CATEGORIES, wxString(), wxDefaultPosition, wxDefaultSize,
                           0, nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox");
    }
    m_keyField =
        new TwKeyMonitorTextCtrl(this, ID_TW_KCP_KEY_FIELD, wxString(), wxDefaultPosition,
                                 wxDefaultSize, wxTE_PROCESS_ENTER, wxDefaultValidator, "text");
    KeepToolkitHeight(m_keyField);
    m_shortcuts = new wxListBox(this, ID_TW_KCP_SHORTCUTS, wxDefaultPosition, wxDefaultSize, 0,
                                nullptr, 0, wxDefaultValidator, "listBox");
    m_add = Button(this, ID_TW_KCP_ADD, "&Add");
    m_remove = Button(this, ID_TW_KCP_REMOVE, "&Remove");
    m_removeAll = Button(this, ID_TW_KCP_REMOVE_ALL, "Remove all");
    m_assigned =
        new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 20),
                         wxSIMPLE_BORDER | wxALIGN_CENTRE | wxST_NO_AUTORESIZE, "staticText");
    ShowOnFixedBackground(m_assigned, wxColour(200, 200, 200), 1);
    m_description = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 40),
                                     wxSIMPLE_BORDER | wxST_NO_AUTORESIZE, "staticText");
    ShowOnFixedBackground(m_description, wxColour(255, 255, 255), 2);
    m_profilesShown = true;

    const long comboStyle = (m_flags & TW_KCP_EDITABLE_PROFILE_NAMES) ? 0 : wxCB_READONLY;
    m_profileCombo =
        new wxComboBox(this, ID_TW_KCP_PROFILES, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                       nullptr, comboStyle, wxDefaultValidator, "comboBox");
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_profileCombo, 6, wxEXPAND, 0);
    if (m_flags & TW_KCP_SHOW_PROFILE_BUTTONS) {
        row->Add(Button(this, ID_TW_KCP_ADD_PROFILE, "Add new"), 0,
                 wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        row->Add(Button(this, ID_TW_KCP_REMOVE_PROFILE, "Remove"), 0,
                 wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    }
    m_profileSection = new wxBoxSizer(wxVERTICAL);
    m_profileSection->Add(CaptionOf(m_profileCombo, "Key profile:"), 0, wxGROW | wxALL, 5);
    m_profileSection->Add(row, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    m_profileSection->Add(Rule(this), 0, wxGROW | wxALL, 5);
}

wxSizer* TwKeyConfigPanel::BuildCommandColumn()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (IsUsingTree()) {
        column->Add(CaptionOf(m_tree, "Commands:"), 0, wxGROW | wxALL, 5);
        column->Add(m_tree, 1, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    } else {
        column->Add(CaptionOf(m_categories, "Categories:"), 0, wxGROW | wxALL, 5);
        column->Add(m_categories, 1, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
        column->Add(CaptionOf(m_commandList, "Commands:"), 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM,
                    5);
        column->Add(m_commandList, 5, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    }
    return column;
}

wxSizer* TwKeyConfigPanel::BuildShortcutColumn()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(CaptionOf(m_shortcuts, "Current shortcuts:"), 0, wxGROW | wxLEFT | wxRIGHT | wxTOP,
                5);
    column->Add(m_shortcuts, 2, wxGROW | wxLEFT | wxRIGHT, 5);
    auto* removeRow = new wxBoxSizer(wxHORIZONTAL);
    removeRow->Add(m_remove, 1, wxGROW | wxALL, 5);
    removeRow->Add(m_removeAll, 1, wxGROW | wxALL, 5);
    column->Add(removeRow, 0, wxEXPAND, 0);
    // Captions sit right on their fields, which keeps the dialog low enough
    // for a small screen.
    column->Add(CaptionOf(m_keyField, "New shortcut:"), 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(m_keyField, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    column->Add(CaptionOf(m_assigned, "Currently assigned to:"), 0,
                wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    column->Add(m_assigned, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    column->Add(m_add, 0, wxGROW | wxALL, 5);
    return column;
}

wxSizer* TwKeyConfigPanel::BuildMainSizer(wxSizer* commands, wxSizer* shortcuts, bool showApply)
{
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    columns->Add(commands, 4, wxEXPAND, 0);
    columns->Add(1, 1, 0, wxEXPAND, 0);
    columns->Add(shortcuts, 4, wxEXPAND, 0);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(m_profileSection, 0, wxEXPAND, 0);
    main->Add(columns, 5, wxEXPAND, 0);
    main->Add(Rule(this), 0, wxGROW | wxALL, 5);
    main->Add(CaptionOf(m_description, "Description:"), 0, wxGROW | wxALL, 5);
    main->Add(m_description, 1, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    if (showApply) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(1, 1, 1, wxEXPAND, 0);
        row->Add(Button(this, wxID_APPLY, "A&pply"), 4, wxGROW | wxALL, 5);
        row->Add(1, 1, 1, wxEXPAND, 0);
        // Alt+A is Add's; C is free here.
        row->Add(Button(this, wxID_CANCEL, "&Cancel"), 4, wxGROW | wxALL, 5);
        row->Add(1, 1, 1, wxEXPAND, 0);
        main->Add(1, 1, 0, wxEXPAND, 0);
        // At its own height: a share of the panel's height made the buttons
        // tall and the dialog too high for a small screen.
        main->Add(row, 0, wxGROW | wxALL, 5);
    }
    return main;
}

void TwKeyConfigPanel::ShowProfiles(bool show)
{
    m_profilesShown = show;
    ShowSection(m_profileSection, show);
}

void TwKeyConfigPanel::ShowSection(wxSizer* section, bool show)
{
    if (!section || !m_mainSizer)
        return;
    section->ShowItems(m_profilesShown);
    // Whether it is in the main sizer at all: with its controls hidden, the
    // sizer's item no longer counts as shown.
    const bool present = m_mainSizer->GetItem(section) != nullptr;
    if (show) {
        if (present)
            return;
        m_mainSizer->Insert(0, section, 0, wxEXPAND, 0);
    } else {
        if (!present)
            return;
        m_mainSizer->Detach(section);
    }

    SetMinSize(wxSize(GetMinSize().x, -1));
    SetMaxSize(wxSize(GetMaxSize().x, -1));
    const wxSize size = GetSize();
    const wxSize client = GetClientSize();
    const wxSize minimum = m_mainSizer->GetMinSize();
    const int width = minimum.x + size.x - client.x;
    const int height = minimum.y + size.y - client.y;
    const int maxHeight = show ? -1 : height;
    SetSizeHints(width, height, GetMaxSize().x, maxHeight);
    SetSize(-1, -1, -1, height, wxSIZE_USE_EXISTING);
    Layout();
}
