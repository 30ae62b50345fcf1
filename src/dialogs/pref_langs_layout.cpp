// The generated layouts of the languages preference page.
#include "dialogs/pref_langs_layout.h"

#include "dialogs/dialog_layout.h"
#include "platform/readers/control_labels.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxSizer* CreatePrefLangsLayout(wxWindow* parent, bool fit, bool setSizer)
{
    // One column whose only cell grows both ways, so the group box fills the page.
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);

    // The box is created before the controls it frames. They are its siblings under parent, not
    // its children, and wxWidgets expects the box first so that it does not cover them.
    auto* box = new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Language settings"),
                                wxDefaultPosition, wxDefaultSize, 0, wxT("groupBox"));
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    platform::LabelNoControl(box);
    top->Add(group, 0, wxEXPAND | wxALL, LAYOUT_BORDER);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // The spare width goes to the second column. The patterns field uses it through wxEXPAND; the
    // language choice has no such flag and keeps its own width.
    grid->AddGrowableCol(1);
    grid->Add(NewLayoutLabel(parent, "Language"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              LAYOUT_BORDER);
    wxChoice* language = NewLayoutChoice(
        parent, ID_TWE_PREFDLG_LANG_CHOICE, {"ChoiceItem", "ACTIVE SERVER PAGES (ASP) BLAH"},
        "Choose the language (lexer) to syntax highlight document", 16);
    grid->Add(language, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    grid->Add(NewLayoutLabel(parent, "File patterns"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
              LAYOUT_BORDER);
    auto* patterns =
        new wxTextCtrl(parent, ID_TWE_PREFDLG_LANG_FILEPATTERN, wxEmptyString, wxDefaultPosition,
                       wxDefaultSize, 0, wxDefaultValidator, wxT("text"));
    patterns->SetToolTip(
        wxGetTranslation("File extensions associated with this language (*.cpp;*.c;*.h)"));
    grid->Add(patterns, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    group->Add(grid, 0, wxEXPAND, 0);

    // The notebook is created empty; the "Styles" and "Keywords" layouts below are meant for
    // windows that become its tabs. Proportion 1 gives it the group's spare height, while the grid
    // above stays at its natural height.
    auto* notebook = new wxNotebook(parent, ID_TWE_PREFDLG_LANG_NOTEBOOK, wxDefaultPosition,
                                    wxDefaultSize, 0, wxT("notebook"));
    group->Add(notebook, 1, wxEXPAND | wxTOP, LAYOUT_BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefLangsStylesLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(NewLayoutLabel(parent, "Choose style"), 0, wxALIGN_CENTER | wxALL, LAYOUT_BORDER);
    grid->Add(NewLayoutChoice(parent, ID_TWE_PREFDLG_LANG_STYLE_CHOICE,
                              {"ChoiceItem", "REGULAR EXPRESSION BLAH"}, wxString(), 10),
              0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    top->Add(grid, 0, wxEXPAND, 0);

    // FindWindow searches parent's descendants by id, so the preview must be created under parent
    // before this call. If it is not found, the tab is laid out with the style chooser alone. A
    // preview created later would not be placed.
    if (wxWindow* preview = parent->FindWindow(ID_TWE_PREFDLG_LANG_STYLE_EDITOR))
        top->Add(preview, 1, wxEXPAND | wxALL, LAYOUT_BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefLangsKeywordsLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* chooser = new wxFlexGridSizer(2, 0, 0);
    chooser->Add(NewLayoutLabel(parent, "Choose keyword list"), 0, wxALIGN_CENTER | wxALL,
                 LAYOUT_BORDER);
    chooser->Add(NewLayoutChoice(parent, ID_TWE_PREFDLG_LANG_KEYWORDS_CHOICE, {"ChoiceItem"},
                                 wxString(), 7, wxSize(100, -1)),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    top->Add(chooser, 0, wxALL, LAYOUT_BORDER);

    // The width of 20 is just a starting size: wxEXPAND stretches the line across the tab, and -1
    // leaves its thickness to the platform.
    top->Add(new wxStaticLine(parent, ID_TWE_DLG_STATIC_LINE, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL, wxT("staticLine")),
             0, wxEXPAND | wxLEFT | wxRIGHT, LAYOUT_BORDER);

    auto* fields = new wxFlexGridSizer(2, 0, 0);
    // Both columns grow, so the two keyword fields share the spare width. Only row 1, the fields,
    // takes spare height; row 0 with the captions stays as tall as its text.
    fields->AddGrowableCol(0);
    fields->AddGrowableCol(1);
    fields->AddGrowableRow(1);
    wxStaticText* defaultCaption = NewLayoutLabel(parent, "Default keywords");
    wxStaticText* userCaption = NewLayoutLabel(parent, "Additional keywords");
    // The default list is read-only and can just be viewed and copied; typing goes into the user
    // field beside it.
    auto* defaultKeywords = new wxTextCtrl(
        parent, ID_TWE_PREFDLG_LANG_KEYWORDS_DEFAULT, wxEmptyString, wxDefaultPosition,
        wxSize(80, 80), wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, wxT("text"));
    auto* userKeywords =
        new wxTextCtrl(parent, ID_TWE_PREFDLG_LANG_KEYWORDS_USER, wxEmptyString, wxDefaultPosition,
                       wxSize(80, 80), wxTE_MULTILINE, wxDefaultValidator, wxT("text"));
    // The captions stand above their fields, both before either field.
    platform::LabelControl(defaultCaption, defaultKeywords);
    platform::LabelControl(userCaption, userKeywords);
    // The grid fills row by row, so the order of these calls is the layout: items 0 and 1 are the
    // captions in row 0, items 2 and 3 the fields in row 1. Adding a caption and its own field in
    // turn would put them side by side.
    fields->Add(defaultCaption, 0, wxALL, LAYOUT_BORDER);
    fields->Add(userCaption, 0, wxALL, LAYOUT_BORDER);
    fields->Add(defaultKeywords, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    fields->Add(userKeywords, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    top->Add(fields, 1, wxEXPAND | wxALL, LAYOUT_BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}
