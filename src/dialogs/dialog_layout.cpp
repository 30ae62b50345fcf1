// The shared part of the generated dialog layouts: common controls, images
// and sizer hand-over.
#include "dialogs/dialog_layout.h"

#include "platform/control_labels.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace {

// Yellow question mark with a dark outline and a darker shade on its right.
const char* const HELP_XPM[] = {
    "15 15 5 1",       "  c None",        ". c #5A4A00",     "y c #FFE24A",     "s c #C8A000",
    "w c #FFF6B8",     "    .......    ", "   .wyyyyys.   ", "  .wyy...yys.  ", "  .yy.   .ys.  ",
    "  ....   .ys.  ", "        .yys.  ", "       .yys.   ", "    .......    ", "    .......    ",
    "    .......    ", "    .......    ", "    .......    ", "    .......    ", "    .......    ",
    "    .......    ",
};

// Black triangle pointing right: rows 1, 2, 3, 4, 5, 4, 3, 2, 1 pixels wide.
const char* const MENU_ARROW_XPM[] = {
    "5 9 2 1", "  c None", "# c #000000", "#    ", "##   ", "###  ",
    "#### ",   "#####",    "#### ",       "###  ", "##   ", "#    ",
};

} // namespace

namespace {

// The lookup of an empty text would give the catalogue's header.
wxString Translated(const wxString& text)
{
    // The empty text is handed back as it is; other text is looked up when the control is made.
    return text.empty() ? text : wxGetTranslation(text);
}

void SetTranslatedToolTip(wxWindow* window, const wxString& toolTip)
{
    // An empty tip skips both the lookup and the call, leaving the window without a tool tip.
    if (!toolTip.empty())
        window->SetToolTip(wxGetTranslation(toolTip));
}

} // namespace

wxStaticText* NewLayoutLabel(wxWindow* parent, const wxString& text, const wxString& toolTip)
{
    auto* label = new wxStaticText(parent, ID_TWE_DLG_STATIC_TEXT, Translated(text));
    SetTranslatedToolTip(label, toolTip);
    return label;
}

wxCheckBox* NewLayoutCheck(wxWindow* parent, int id, const wxString& text, const wxString& toolTip)
{
    auto* check = new wxCheckBox(parent, id, Translated(text));
    SetTranslatedToolTip(check, toolTip);
    return check;
}

// The real items come first, so their indexes count from 0 whatever number of placeholders
// follows: two items and three placeholders make five entries. No selection is made here; that is
// left to the caller.
wxChoice* NewLayoutChoice(wxWindow* parent, int id, std::initializer_list<const char*> items,
                          const wxString& toolTip, int placeholders, const wxSize& size)
{
    wxArrayString texts;
    // The items are UTF-8 message texts, translated here at run time, so callers pass them
    // untranslated.
    for (const char* item : items)
        texts.Add(wxGetTranslation(wxString::FromUTF8(item)));
    for (int n = 0; n < placeholders; ++n)
        texts.Add(wxGetTranslation(wxS("Item")));
    auto* choice = new wxChoice(parent, id, wxDefaultPosition, size, texts);
    SetTranslatedToolTip(choice, toolTip);
    return choice;
}

wxSpinCtrl* NewLayoutSpin(wxWindow* parent, int id, int min, int max, int initial,
                          const wxString& toolTip)
{
    // The start value goes in both as text and as number, so the two agree. It should lie between
    // min and max.
    auto* spin = new wxSpinCtrl(parent, id, wxString::Format(wxS("%d"), initial), wxDefaultPosition,
                                wxDefaultSize, wxSP_ARROW_KEYS, min, max, initial);
    SetTranslatedToolTip(spin, toolTip);
    return spin;
}

wxBitmapButton* NewInsertCharacterButton(wxWindow* parent, int id, const wxString& name)
{
    auto* button = new wxBitmapButton(parent, id, GetLayoutBitmap(LAYOUT_BITMAP_MENU_ARROW),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    // The button has a picture and no text, so its name has to be given separately.
    platform::NameControl(button, name);
    return button;
}

wxBitmap GetLayoutBitmap(int index)
{
    // The bitmap is built from the XPM data above, whose first string gives width, height, number
    // of colours and characters per pixel. A caller with an index of its own should test the
    // result with IsOk.
    switch (index) {
    case LAYOUT_BITMAP_HELP:
        return wxBitmap(HELP_XPM);
    case LAYOUT_BITMAP_MENU_ARROW:
        return wxBitmap(MENU_ARROW_XPM);
    default:
        return wxNullBitmap;
    }
}

// Call this once the sizer holds all its items. After setSizer the parent owns top, and the caller
// must not delete the returned pointer; without it, fit has no effect and top stays the caller's
// to attach.
wxSizer* FinishLayout(wxWindow* parent, wxSizer* top, bool fit, bool setSizer)
{
    if (setSizer) {
        parent->SetSizer(top, true);
        // This also resizes the parent to its content, besides setting its smallest size.
        if (fit)
            top->SetSizeHints(parent);
    }
    return top;
}

void AddOkCancelRow(wxWindow* parent, wxSizer* top, int buttonGap, int rowBorder)
{
    // The width of 20 is only a minimum; wxGROW stretches the rule across the dialog.
    top->Add(new wxStaticLine(parent, ID_TWE_DLG_STATIC_LINE, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL),
             0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(parent, wxID_OK, _("OK"));
    // Makes Enter press OK when the focused control does not use the key itself.
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The spacer adds to the buttons' own borders of 5: a gap of 20 puts 30 pixels between them,
    // and a gap of 0 leaves 10.
    if (buttonGap > 0)
        buttons->Add(buttonGap, buttonGap, 0, wxALIGN_CENTER_VERTICAL, 5);
    buttons->Add(new wxButton(parent, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    // The border of 5 applies only on the sides named in rowBorder: wxALL gives all four, 0 none.
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | rowBorder, 5);
}
