// The generated layouts of the languages preference page.
#include "dialogs/pref_langs_layout.h"

#include "dialogs/dialog_layout.h"

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int BORDER = 5;

wxStaticText* Label(wxWindow* parent, const char* text)
{
    return new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, wxGetTranslation(text));
}

wxChoice* PlaceholderChoice(wxWindow* parent, int id, std::initializer_list<const char*> first,
                            int items, const wxSize& size = wxDefaultSize)
{
    wxArrayString texts;
    for (const char* text : first)
        texts.Add(wxGetTranslation(text));
    for (int n = 0; n < items; ++n)
        texts.Add(wxGetTranslation("Item"));
    return new wxChoice(parent, id, wxDefaultPosition, size, texts, 0, wxDefaultValidator,
                        wxT("choice"));
}

} // namespace

wxSizer* CreatePrefLangsLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);

    auto* box = new wxStaticBox(parent, wxID_ANY, wxGetTranslation("Language settings"),
                                wxDefaultPosition, wxDefaultSize, 0, wxT("groupBox"));
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    top->Add(group, 0, wxEXPAND | wxALL, BORDER);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(Label(parent, "Language"), 0, wxALIGN_CENTER_VERTICAL | wxALL, BORDER);
    wxChoice* language = PlaceholderChoice(parent, ID_TWE_PREFDLG_LANG_CHOICE,
                                           {"ChoiceItem", "ACTIVE SERVER PAGES (ASP) BLAH"}, 16);
    language->SetToolTip(
        wxGetTranslation("Choose the language (lexer) to syntax highlight document"));
    grid->Add(language, 0, wxALIGN_CENTER_VERTICAL | wxALL, BORDER);
    grid->Add(Label(parent, "File patterns"), 0, wxALIGN_CENTER_VERTICAL | wxALL, BORDER);
    auto* patterns =
        new wxTextCtrl(parent, ID_TWE_PREFDLG_LANG_FILEPATTERN, wxEmptyString, wxDefaultPosition,
                       wxDefaultSize, 0, wxDefaultValidator, wxT("text"));
    patterns->SetToolTip(
        wxGetTranslation("File extensions associated with this language (*.cpp;*.c;*.h)"));
    grid->Add(patterns, 0, wxEXPAND | wxALL, BORDER);
    group->Add(grid, 0, wxEXPAND, 0);

    auto* notebook = new wxNotebook(parent, ID_TWE_PREFDLG_LANG_NOTEBOOK, wxDefaultPosition,
                                    wxSize(200, 160), 0, wxT("notebook"));
    group->Add(notebook, 1, wxEXPAND | wxTOP, BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefLangsStylesLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->AddGrowableCol(1);
    grid->Add(Label(parent, "Choose style"), 0, wxALIGN_CENTER | wxALL, BORDER);
    grid->Add(PlaceholderChoice(parent, ID_TWE_PREFDLG_LANG_STYLE_CHOICE,
                                {"ChoiceItem", "REGULAR EXPRESSION BLAH"}, 10),
              0, wxALIGN_CENTER_VERTICAL | wxALL, BORDER);
    top->Add(grid, 0, wxEXPAND, 0);

    if (wxWindow* preview = parent->FindWindow(ID_TWE_PREFDLG_LANG_STYLE_EDITOR))
        top->Add(preview, 1, wxEXPAND | wxALL, BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefLangsKeywordsLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* chooser = new wxFlexGridSizer(2, 0, 0);
    chooser->Add(Label(parent, "Choose keyword list"), 0, wxALIGN_CENTER | wxALL, BORDER);
    chooser->Add(PlaceholderChoice(parent, ID_TWE_PREFDLG_LANG_KEYWORDS_CHOICE, {"ChoiceItem"}, 7,
                                   wxSize(100, -1)),
                 0, wxALIGN_CENTER_VERTICAL | wxALL, BORDER);
    top->Add(chooser, 0, wxALL, BORDER);

    top->Add(new wxStaticLine(parent, ID_TWE_DLG_STATIC_LINE, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL, wxT("staticLine")),
             0, wxEXPAND | wxLEFT | wxRIGHT, BORDER);

    auto* fields = new wxFlexGridSizer(2, 0, 0);
    fields->AddGrowableCol(0);
    fields->AddGrowableCol(1);
    fields->AddGrowableRow(1);
    fields->Add(Label(parent, "Default keywords"), 0, wxALL, BORDER);
    fields->Add(Label(parent, "Additional keywords"), 0, wxALL, BORDER);
    fields->Add(new wxTextCtrl(parent, ID_TWE_PREFDLG_LANG_KEYWORDS_DEFAULT, wxEmptyString,
                               wxDefaultPosition, wxSize(80, 40), wxTE_MULTILINE | wxTE_READONLY,
                               wxDefaultValidator, wxT("text")),
                0, wxEXPAND | wxALL, BORDER);
    fields->Add(new wxTextCtrl(parent, ID_TWE_PREFDLG_LANG_KEYWORDS_USER, wxEmptyString,
                               wxDefaultPosition, wxSize(80, 40), wxTE_MULTILINE,
                               wxDefaultValidator, wxT("text")),
                0, wxEXPAND | wxALL, BORDER);
    top->Add(fields, 1, wxEXPAND | wxALL, BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}
