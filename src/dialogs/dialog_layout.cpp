// The shared part of the generated dialog layouts: images and sizer hand-over.
#include "dialogs/dialog_layout.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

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

wxBitmap GetLayoutBitmap(int index)
{
    switch (index) {
    case LAYOUT_BITMAP_HELP:
        return wxBitmap(HELP_XPM);
    case LAYOUT_BITMAP_MENU_ARROW:
        return wxBitmap(MENU_ARROW_XPM);
    default:
        return wxNullBitmap;
    }
}

wxSizer* FinishLayout(wxWindow* parent, wxSizer* top, bool fit, bool setSizer)
{
    if (setSizer) {
        parent->SetSizer(top, true);
        if (fit)
            top->SetSizeHints(parent);
    }
    return top;
}

void AddOkCancelRow(wxWindow* parent, wxSizer* top, int buttonGap, int rowBorder)
{
    top->Add(new wxStaticLine(parent, ID_TWE_DLG_STATIC_LINE, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL),
             0, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(parent, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    if (buttonGap > 0)
        buttons->Add(buttonGap, buttonGap, 0, wxALIGN_CENTER_VERTICAL, 5);
    buttons->Add(new wxButton(parent, wxID_CANCEL, _("Cancel")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | rowBorder, 5);
}
