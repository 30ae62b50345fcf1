// The layout of the abbreviations editor.
#include "addons/abbreviations_dialog.h"

#include "platform/readers/control_labels.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// Builds the whole dialog in its constructor: a coloured title, two rules, a content panel with
// the explanations and the keyword/code group, and a row of OK and Cancel. Each part is put into a
// sizer as it is made, and the sizers are nested from the innermost panel outwards before the
// dialog takes the outermost one. Controls are kept in members so that they can be reached after
// construction. The keyword list starts empty, the code panel starts with a plain text control,
// and no event is bound here.
dlgAbbreviationsEditor::dlgAbbreviationsEditor(wxWindow* parent, wxWindowID id,
                                               const wxString& title, const wxPoint& pos,
                                               const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style, wxT("dialog"))
{
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);

    // The label is stretched over the dialog's width, so its background reads as a title bar;
    // wxST_NO_AUTORESIZE keeps the label from shrinking to its text.
    m_title =
        new wxStaticText(this, wxID_ANY, wxT("Abbreviations"), wxDefaultPosition, wxDefaultSize,
                         wxALIGN_CENTRE | wxST_NO_AUTORESIZE, wxT("staticText"));
    m_title->Wrap(-1);
    m_title->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                            wxEmptyString));
    m_title->SetForegroundColour(wxColour(255, 255, 255));
    m_title->SetBackgroundColour(wxColour(0, 64, 128));
    platform::LabelNoControl(m_title);
    dialogSizer->Add(m_title, 0, wxEXPAND, 0);

    m_firstRule = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxLI_HORIZONTAL, wxT("staticLine"));
    dialogSizer->Add(m_firstRule, 0, wxEXPAND, 0);
    m_secondRule = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLI_HORIZONTAL, wxT("staticLine"));
    dialogSizer->Add(m_secondRule, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

    m_contentPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                                 wxT("panel"));
    auto* contentSizer = new wxBoxSizer(wxVERTICAL);
    // Labels appear in the order of the calls, since each is appended to the content sizer at
    // once; the returned pointer is what the members keep.
    auto addText = [this, contentSizer](const wxString& text) {
        auto* label = new wxStaticText(m_contentPanel, wxID_ANY, text, wxDefaultPosition,
                                       wxDefaultSize, 0, wxT("staticText"));
        label->Wrap(-1);
        contentSizer->Add(label, 0, wxEXPAND | wxLEFT, 4);
        return label;
    };
    m_firstExplanation =
        addText(wxT("Invoked by typing one of the keywords below and pressing Ctrl-J."));
    m_secondExplanation =
        addText(wxT("It then replaces the typed keyword with the corresponding code."));
    contentSizer->Add(0, 8, 0, 0, 0);
    m_notesHeading = addText(wxT("Notes:"));
    m_note = addText(wxT("* Put a | (pipe) symbol in the code, the caret will be placed there."));
    // The code pane takes Tab as every editor does; the way out is written here.
    m_tabNote =
        addText(wxT("* Tab types a tab in the code; Ctrl+Tab moves on to the next control."));

    auto* groupHolder = new wxBoxSizer(wxVERTICAL);
    // The box is made before the controls it surrounds, which are its siblings: they too are
    // children of the content panel, and only the sizer places them inside the frame.
    auto* groupBox = new wxStaticBox(m_contentPanel, wxID_ANY, wxT("Keyword/code pairs"),
                                     wxDefaultPosition, wxDefaultSize, 0, wxT("groupBox"));
    auto* groupSizer = new wxStaticBoxSizer(groupBox, wxVERTICAL);
    platform::LabelNoControl(groupBox);
    // Rows as many as the items need: the toolkit no longer grows a fixed row count.
    auto* grid = new wxFlexGridSizer(0, 2, 4, 4);
    // Indexes count from 0: the growable cell is column 1 of row 1, where the code panel lands, so
    // extra space goes there. The list shares the row's height but keeps its column's width.
    grid->AddGrowableCol(1);
    grid->AddGrowableRow(1);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    m_keywordsLabel = new wxStaticText(m_contentPanel, wxID_ANY, wxT("Keywords:"),
                                       wxDefaultPosition, wxDefaultSize, 0, wxT("staticText"));
    m_codeLabel = new wxStaticText(m_contentPanel, wxID_ANY, wxT("Code:"), wxDefaultPosition,
                                   wxDefaultSize, 0, wxT("staticText"));
    m_keywordList = new wxListBox(m_contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                  nullptr, 0, wxDefaultValidator, wxT("listBox"));
    m_codePanel = new wxPanel(m_contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL, wxT("panel"));
    platform::LabelControl(m_keywordsLabel, m_keywordList);
    // Cells fill row by row, so the order of these four calls matters: both labels make row 0, the
    // list and the code panel row 1.
    grid->Add(m_keywordsLabel, 0, 0, 0);
    grid->Add(m_codeLabel, 0, 0, 0);
    grid->Add(m_keywordList, 1, wxEXPAND, 0);
    grid->Add(m_codePanel, 1, wxEXPAND, 0);
    groupSizer->Add(grid, 1, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_addButton = new wxButton(m_contentPanel, wxID_ANY, wxT("Add"), wxDefaultPosition,
                               wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
    m_addButton->SetDefault();
    m_deleteButton = new wxButton(m_contentPanel, wxID_ANY, wxT("Delete"), wxDefaultPosition,
                                  wxDefaultSize, 0, wxDefaultValidator, wxT("button"));
    m_deleteButton->SetDefault();
    buttons->Add(m_addButton, 0, 0, 0);
    buttons->Add(m_deleteButton, 0, 0, 0);
    groupSizer->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    groupHolder->Add(groupSizer, 1, wxEXPAND | wxLEFT | wxTOP, 4);
    contentSizer->Add(groupHolder, 1, wxEXPAND, 5);

    // The code panel has a sizer of its own, kept in a member unlike the other box sizers, so what
    // fills the panel can be changed without touching the grid around it.
    m_codePanelSizer = new wxBoxSizer(wxVERTICAL);
    // wxTE_PROCESS_TAB makes Tab reach the text rather than move the focus, as the note above the
    // group tells the user.
    m_placeholder =
        new wxTextCtrl(m_codePanel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_MULTILINE | wxTE_PROCESS_TAB, wxDefaultValidator, wxT("text"));
    m_codePanelSizer->Add(m_placeholder, 1, wxEXPAND, 5);
    m_codePanel->SetSizer(m_codePanelSizer);
    m_codePanelSizer->Fit(m_codePanel);

    // Set only once everything inside has been added, because Fit sizes the panel from the minimum
    // sizes its sizer holds at that moment.
    m_contentPanel->SetSizer(contentSizer);
    contentSizer->Fit(m_contentPanel);
    dialogSizer->Add(m_contentPanel, 1, wxEXPAND | wxALL, 5);

    // The button sizer knows its buttons by their standard ids and puts them in the platform's
    // order in Realize, which therefore has to follow both AddButton calls. Given no label, the
    // buttons take the stock texts for their ids.
    m_buttonRow = new wxStdDialogButtonSizer();
    m_okButton = new wxButton(this, wxID_OK);
    m_cancelButton = new wxButton(this, wxID_CANCEL);
    m_buttonRow->AddButton(m_okButton);
    m_buttonRow->AddButton(m_cancelButton);
    m_buttonRow->Realize();
    dialogSizer->Add(m_buttonRow, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 4);

    SetSizer(dialogSizer);
    // The dialog keeps the size the caller gave, as no Fit is called on it; Layout spreads the
    // controls over that size at once.
    Layout();
    // Centring moves the dialog in both directions, so the position passed to the constructor does
    // not last.
    Centre(wxBOTH);
}

// Nothing to free by hand: the child windows and the sizers set on them are destroyed with the
// dialog by the toolkit.
dlgAbbreviationsEditor::~dlgAbbreviationsEditor() = default;
