// The shared part of the generated dialog layouts: images and sizer hand-over.
#include "dialogs/dialog_layout.h"

#include <wx/image.h>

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
