// The generated layouts of the preference dialog's generic tabs.
#include "dialogs/pref_layouts.h"

#include "dialogs/dialog_layout.h"
#include "platform/readers/control_labels.h"
#include "platform/toolkit/toolkit_sizes.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <initializer_list>

namespace {

// A group box; a group with a proportion takes that share of the page's
// spare height.
wxStaticBoxSizer* AddGroup(wxWindow* parent, wxSizer* top, const wxString& label,
                           int orientation = wxVERTICAL, int proportion = 0)
{
    // The box comes before the controls it frames, because those are created under parent as its
    // siblings and wxWidgets expects the box first so that it does not cover them. Callers must
    // therefore call AddGroup before making the group's controls.
    auto* box = new wxStaticBox(parent, wxID_ANY, wxGetTranslation(label));
    auto* group = new wxStaticBoxSizer(box, orientation);
    platform::LabelNoControl(box);
    // The proportion works along top's own direction: height in a vertical sizer, but width in the
    // horizontal one of the folding page. wxEXPAND fills the other direction. From here top owns
    // the group, so callers add to the returned pointer and do not delete it.
    top->Add(group, proportion, wxEXPAND | wxALL, LAYOUT_BORDER);
    return group;
}

// A row of controls, each centred vertically.
wxBoxSizer* Row(std::initializer_list<wxWindow*> windows)
{
    // The row belongs to no sizer yet; the caller has to add it to one, which then owns it. The
    // windows are owned by their parent window and are only positioned here.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* window : windows)
        row->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    return row;
}

// Fills its cells row by row, so the list must run in reading order: four windows in four columns
// make one row, six windows in two columns make three. Nothing is marked growable, so cells keep
// their natural size.
wxFlexGridSizer* Grid(int columns, std::initializer_list<wxWindow*> windows)
{
    auto* grid = new wxFlexGridSizer(columns, 0, 0);
    for (wxWindow* window : windows)
        grid->Add(window, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    return grid;
}

} // namespace

wxSizer* CreatePrefViewLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* font = AddGroup(parent, top, "Font scaling");
    // A braced list is evaluated from left to right, so the label is created before its spin
    // control. Creation order is also the keyboard's tab order, which therefore follows what the
    // user sees.
    font->Add(Row({NewLayoutLabel(parent, "Text scaling factor"),
                   NewLayoutSpin(parent, ID_TWE_PREFDLG_ZOOM, -10, 20, 0,
                                 "Scale text point size (not all fonts supported)")}));

    wxStaticBoxSizer* edge = AddGroup(parent, top, "Edge marker");
    // A choice reports its selection as a position, here "No marker" 0, "Line" 1 and "Background"
    // 2. Inserting an item in the middle would shift those after it; appending would not.
    edge->Add(Grid(
        4, {NewLayoutLabel(parent, "Type"),
            NewLayoutChoice(parent, ID_TWE_PREFDLG_EDGE_MODE, {"No marker", "Line", "Background"},
                            "Select method to mark an edge"),
            NewLayoutLabel(parent, "Column", "Character to show the edge marker"),
            NewLayoutSpin(parent, ID_TWE_PREFDLG_EDGE_COLUMN, 0, 255, 80,
                          "Character position of edge marker")}));

    wxStaticBoxSizer* margins = AddGroup(parent, top, "Margins");
    margins->Add(
        NewLayoutCheck(parent, ID_TWE_PREFDLG_VIEW_LINE_MARGIN, "Show line number margin "), 0,
        wxALL, LAYOUT_BORDER);
    margins->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_VIEW_MARKER_MARGIN, "Show marker margin "),
                 0, wxALL, LAYOUT_BORDER);

    wxStaticBoxSizer* cursor = AddGroup(parent, top, "Cursor");
    cursor->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_CARET_LINE_VISIBLE,
                               "Highlight cursor line background "),
                0, wxALL, LAYOUT_BORDER);
    // The period's range begins at 0 because 0 is a real setting, which turns blinking off; the
    // width begins at 1.
    cursor->Add(Grid(
        4, {NewLayoutLabel(parent, "Width in pixels"),
            NewLayoutSpin(parent, ID_TWE_PREFDLG_CARET_WIDTH, 1, 3, 1),
            NewLayoutLabel(parent, "Blink period (ms)"),
            NewLayoutSpin(parent, ID_TWE_PREFDLG_CARET_PERIOD, 0, 2000, 500,
                          "Set the blinking rate of the cursor in milliseconds (0 for off)")}));

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefTabsEOLLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* tabs = AddGroup(parent, top, "Tabs");
    tabs->Add(
        Row({NewLayoutCheck(parent, ID_TWE_PREFDLG_USE_TABS, "Tab key inserts tabs not spaces,"),
             NewLayoutLabel(parent, "Tab width"),
             NewLayoutSpin(parent, ID_TWE_PREFDLG_TAB_WIDTH, 0, 32, 4,
                           "Number of spaces to use for a tab character")}));

    wxStaticBoxSizer* indent = AddGroup(parent, top, "Indentation");
    indent->Add(Row({NewLayoutCheck(parent, ID_TWE_PREFDLG_TAB_INDENTS, "Tab key indents, "),
                     NewLayoutLabel(parent, "Indent width"),
                     NewLayoutSpin(parent, ID_TWE_PREFDLG_INDENT_WIDTH, 0, 32, 4,
                                   "Number of spaces to use for indentation")}));
    // The first entry spells out the pair type because the loop's list type is deduced from it;
    // the plain braces after it could not provide one. The checkboxes appear in the order of the
    // entries.
    for (auto [id, text] : {std::pair<int, const char*>{ID_TWE_PREFDLG_BACKSPACE_UNINDENTS,
                                                        "Backspace key unindents "},
                            {ID_TWE_PREFDLG_AUTO_INDENT, "Auto indent new lines"},
                            {ID_TWE_PREFDLG_INDENT_GUIDES, "Show indentation guides "}})
        indent->Add(NewLayoutCheck(parent, id, text), 0, wxALL, LAYOUT_BORDER);

    wxStaticBoxSizer* eol = AddGroup(parent, top, "End of line mode");
    eol->Add(NewLayoutLabel(parent, "End of line characters: CR=carriage return, LF=line feed "), 0,
             wxALL, LAYOUT_BORDER);
    // The label and the choice are held in variables because each is needed twice, for
    // LabelControl and then for the row. The label is still created first, as in the other rows.
    wxWindow* eolLabel = NewLayoutLabel(parent, "Default EOL");
    wxWindow* eolChoice = NewLayoutChoice(parent, ID_TWE_PREFDLG_EOL_MODE,
                                          {"CRLF (Dos/Windows)", "CR (Mac)", "LF (Unix)"});
    platform::LabelControl(eolLabel, eolChoice);
    eol->Add(Row({eolLabel, eolChoice}));

    // The horizontal orientation puts the two checkboxes side by side, which saves a line of
    // height on this tab.
    wxStaticBoxSizer* invisibles = AddGroup(parent, top, "Show invisibles", wxHORIZONTAL);
    invisibles->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_VIEW_EOL, "Show EOL marker "), 0, wxALL,
                    LAYOUT_BORDER);
    invisibles->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_VIEW_WHITESPACE, "Show whitespace "), 0,
                    wxALL, LAYOUT_BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefFoldWrapLayout(wxWindow* parent, bool fit, bool setSizer)
{
    // Folding beside wrapping, so that the folding options' list can show all
    // of its rows without making the page the dialog's tallest.
    auto* top = new wxBoxSizer(wxHORIZONTAL);

    // Since top is horizontal, proportion 1 gives the folding group the spare width; its full
    // height comes from wxEXPAND.
    wxStaticBoxSizer* folding = AddGroup(parent, top, "Code folding", wxVERTICAL, 1);
    folding->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_VIEW_FOLD_MARGIN,
                                "Show code folding margin ",
                                "Show a margin to fold text (not all lexers are supported)"),
                 0, wxALL, LAYOUT_BORDER);
    // The rows are known to the list box by position, so reordering these strings changes which
    // row each index means. Each string is also the exact key for the translation lookup,
    // including the trailing spaces of the HTML preprocessor entry: trimming them here would miss
    // the catalogue's entry.
    wxArrayString foldItems;
    for (const char* item :
         {"Compact folding", "Comment folding", "Preprocessor folding", "At \"else\" folding",
          "HTML folding", "HTML preprocessor folding      ", "Directive folding",
          "Python comment folding", "Python quote folding", "Python indent fold check"})
        foldItems.Add(wxGetTranslation(wxString::FromUTF8(item)));
    auto* foldList = new wxCheckListBox(parent, ID_TWE_PREFDLG_FOLD_STYLES, wxDefaultPosition,
                                        wxSize(-1, 100), foldItems, wxLB_SINGLE);
    // The list starts 100 pixels high. If all rows need more, say 210, that becomes the minimum
    // height and no scrolling is needed; if they need 100 or less, the starting height is kept.
    if (const int allRows = platform::ListNaturalHeight(foldList); allRows > 100)
        foldList->SetMinSize(wxSize(-1, allRows));
    // Proportion 1 lets the list take the group's spare height, between the checkbox above and the
    // margin style row below.
    folding->Add(foldList, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
    folding->Add(Row({NewLayoutLabel(parent, "Fold margin style"),
                      NewLayoutChoice(parent, ID_TWE_PREFDLG_FOLD_MARGIN_STYLE,
                                      {"Arrows", "Circles", "Squares", "Plus minus"})}));

    // An extra vertical sizer for the right-hand column. Added straight to the horizontal top, the
    // wrapping group would be stretched to the full page height; inside this sizer, with
    // proportion 0, it keeps its natural height.
    auto* side = new wxBoxSizer(wxVERTICAL);
    top->Add(side, 0, wxEXPAND, 0);
    wxStaticBoxSizer* wrapping = AddGroup(parent, side, "Text wrapping");
    wrapping->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_WRAP_MODE, "Wrap text to window",
                                 "Wrap text to fit in window (doesn't modify document)"),
                  0, wxALL, LAYOUT_BORDER);
    // In both choices the positions read like two bits: 0 for neither, 1 for the end, 2 for the
    // start and 3 (1 + 2) for both. In the second list, 0 is the window's edge. Keep this order
    // when changing the texts.
    wrapping->Add(Grid(2, {NewLayoutLabel(parent, "Marker position"),
                           NewLayoutChoice(parent, ID_TWE_PREFDLG_WRAP_VISUAL_FLAGS,
                                           {"No wrap markers", "At end of line", "At start of line",
                                            "At end and start of line"}),
                           NewLayoutLabel(parent, "Marker style"),
                           NewLayoutChoice(parent, ID_TWE_PREFDLG_WRAP_VISUAL_FLAGS_LOCATION,
                                           {"At edge of window", "At end of text",
                                            "At start of text", "At end and start of text"}),
                           NewLayoutLabel(parent, "Indent wrapped"),
                           NewLayoutSpin(parent, ID_TWE_PREFDLG_WRAP_START_INDENT, 0, 100, 0,
                                         "Number of characters to indent wrapped lines")}));

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefLoadSaveLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* loading = AddGroup(parent, top, "Loading files");
    loading->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE,
                                "Set language highlighting from file extension",
                                "Initialize the highlighting language when loading a file"),
                 0, wxALL, LAYOUT_BORDER);
    // The positions run from "Default" at 0 to "Unicode always" at 3, so a further option belongs
    // at the end if the existing positions are to stay.
    loading->Add(
        Row({NewLayoutLabel(parent, "Load Unicode"),
             NewLayoutChoice(parent, ID_TWE_PREFDLG_LOAD_UNICODE,
                             {"Default", "Ask if unicode", "ASCII always", "Unicode always"})}));

    // The groups are stacked with proportion 0, so spare page height stays empty below this one
    // instead of stretching either box.
    wxStaticBoxSizer* saving = AddGroup(parent, top, "Saving files");
    saving->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_SAVE_REMOVE_TRAILING_WHITESPACE,
                               "Remove trailing whitepace"),
                0, wxALL, LAYOUT_BORDER);
    saving->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_SAVE_CONVERT_EOL,
                               "Convert all EOL characters",
                               "Convert all the end of line characters to the set value"),
                0, wxALL, LAYOUT_BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}

wxSizer* CreatePrefHighlightLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* group = AddGroup(parent, top, "Language highlighting");
    group->Add(
        NewLayoutCheck(parent, ID_TWE_PREFDLG_HIGHLIGHT_SYNTAX, "Enable syntax highlighting"), 0,
        wxALL, LAYOUT_BORDER);
    group->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_HIGHLIGHT_PREPROCESSOR,
                              "Highlight preprocessor code",
                              "Only for languages that support preprocessor statements"),
               0, wxALL, LAYOUT_BORDER);
    group->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_HIGHLIGHT_BRACES, "Highlight braces () {} []"),
               0, wxALL, LAYOUT_BORDER);
    // The loading tab has a checkbox with this same id, so both can exist in one dialog. A lookup
    // by id must start at the page itself; started at the dialog, it could return the other tab's
    // checkbox.
    group->Add(NewLayoutCheck(parent, ID_TWE_PREFDLG_LOAD_INIT_LANGUAGE,
                              "Set language highlighting from file extension",
                              "Initialize the highlighting language when loading a file"),
               0, wxALL, LAYOUT_BORDER);

    return FinishLayout(parent, top, fit, setSizer);
}
