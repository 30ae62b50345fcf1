// The controls of the document properties dialog.
#include "dialogs/properties_layout.h"

#include "dialogs/dialog_layout.h"
#include "platform/readers/control_labels.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Builds the properties dialog's controls from tables: a row holds the value control's id, its
// label, the label's tooltip and a sample text. Each of the three tables becomes one captioned
// box, whose rows appear in table order, and the boxes are stacked above an OK button. The sample
// texts are long on purpose, as they give the value column its width until real values replace
// them. Whoever fills the dialog finds the value controls by the ids in the rows.
struct PropertyRow
{
    int id;
    const char* label;
    const char* tip;
    const char* placeholder;
};

const char* const TIME_PLACEHOLDER = "12/12/2003 00:00:00 000000000000000000000";
const char* const COUNT_PLACEHOLDER = "10000000000000000000000000000000000000";

const PropertyRow FILE_ROWS[] = {
    {ID_TWE_PROPERTIES_FILENAME, "Filename ", "Name of the document or filename",
     "path/to/the/file/and/stuff/untitled.txt"},
    {ID_TWE_PROPERTIES_SIZE, "Size ", "Size of the file on disk if it exists",
     "100000000000000000000000000000000 bytes"},
    {ID_TWE_PROPERTIES_OPENED, "Opened ", "Time the file was opened from disk", TIME_PLACEHOLDER},
    {ID_TWE_PROPERTIES_MODIFIED, "Modified ", "Last time the file was modified on disk",
     TIME_PLACEHOLDER},
    {ID_TWE_PROPERTIES_ACCESSED, "Accessed ",
     "Last time the file was accessed on disk (not all platforms support this)", TIME_PLACEHOLDER},
    {ID_TWE_PROPERTIES_CREATED, "Created ",
     "Time the file was created on disk (not all platforms support this)", TIME_PLACEHOLDER},
};

const PropertyRow INFORMATION_ROWS[] = {
    {ID_TWE_PROPERTIES_LANGUAGE, "Language ", "The language used to hilight the document",
     "Some language name that has some name like this"},
};

const PropertyRow STATISTICS_ROWS[] = {
    {ID_TWE_PROPERTIES_LINES, "Lines ", "Number of lines in the document", COUNT_PLACEHOLDER},
    {ID_TWE_PROPERTIES_CHARACTERS, "Characters ", "Number of characters in the document (size)",
     COUNT_PLACEHOLDER},
    {ID_TWE_PROPERTIES_WORDS, "Words ", "Number of words in the document", COUNT_PLACEHOLDER},
    {ID_TWE_PROPERTIES_TABS, "Tabs", "Number of tab characters in the document", COUNT_PLACEHOLDER},
    {ID_TWE_PROPERTIES_EOLS, "EOL Characters ", "Number and types of end of line characters",
     "CRLF (DOS/Win)=100000, CR (Mac)=100000, LF (Unix)=100000 "},
};

// A static box around a three-column grid (label, ":", value) of the rows.
template <size_t N>
wxSizer* PropertyBox(wxWindow* parent, const char* caption, const PropertyRow (&rows)[N])
{
    // The box is made before the rows' controls because they are its siblings, all children of
    // parent, and a static box has to lie beneath them. N is taken from the table, so a row added
    // to a table needs no count changed here.
    auto* box = new wxStaticBox(parent, wxID_ANY, wxGetTranslation(caption));
    auto* boxSizer = new wxStaticBoxSizer(box, wxVERTICAL);
    platform::LabelNoControl(box);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    // Columns count from 0, so 2 is the value column: it takes the spare width while labels and
    // colons keep theirs.
    grid->AddGrowableCol(2);
    // The grid fills from left to right, so each row must add exactly three cells. The six file
    // rows add 18 cells and make six lines; a cell left out would shift all that follow.
    for (const PropertyRow& row : rows) {
        auto* label = new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, wxGetTranslation(row.label));
        label->SetToolTip(wxGetTranslation(row.tip));
        grid->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* colon = new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, wxGetTranslation(":"));
        platform::LabelNoControl(colon);
        grid->Add(colon, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Either kind of control gets the row's id, and the dialog's code that fills in values
        // tells them apart by class.
        wxWindow* value = nullptr;
        if (row.id == ID_TWE_PROPERTIES_FILENAME)
            // A field, so that the name can be selected and copied.
            value = new wxTextCtrl(parent, row.id, wxGetTranslation(row.placeholder),
                                   wxDefaultPosition, wxSize(300, -1), wxTE_READONLY);
        else
            value = new wxStaticText(parent, row.id, wxGetTranslation(row.placeholder));
        // Ties the label to the value it describes; the colon between them was marked above as
        // labelling nothing.
        platform::LabelControl(label, value);
        grid->Add(value, 0, wxGROW | wxALL, 5);
    }
    boxSizer->Add(grid, 0, wxGROW | wxALL, 5);
    return boxSizer;
}

} // namespace

wxSizer* CreatePropertiesLayout(wxWindow* parent, bool fit, bool setSizer)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(PropertyBox(parent, "File properties", FILE_ROWS), 0, wxGROW | wxALL, 5);
    // No top border, as the box above already leaves 5 pixels below itself; with one the gap would
    // be 10. The statistics box likewise omits its top border, and its bottom one too, since the
    // button row brings 5 of its own.
    top->Add(PropertyBox(parent, "Information", INFORMATION_ROWS), 0,
             wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    top->Add(PropertyBox(parent, "Current statistics", STATISTICS_ROWS), 0,
             wxGROW | wxLEFT | wxRIGHT, 5);

    auto* buttons = new wxFlexGridSizer(2, 0, 0);
    // With the standard id wxID_OK, wxDialog closes on this button without a handler of its own.
    auto* ok = new wxButton(parent, wxID_OK, _("OK"));
    // As the default button, OK is also pressed by Enter.
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return FinishLayout(parent, top, fit, setSizer);
}
