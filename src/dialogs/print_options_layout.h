// The layout of the print options: shared by the print options dialog and the
// preference dialog's "Printing" tab.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

// Control ids of the print options layout.
constexpr int ID_TWE_PREFDLG_PRINT_COLOUR_MODE = 20068;   // choice, item = print colour mode
constexpr int ID_TWE_PREFDLG_PRINT_MAGNIFICATION = 20069; // spin control, -20 to 20
constexpr int ID_TWE_PREFDLG_PRINT_WRAP_MODE = 20070;     // check box, ticked = word wrap
constexpr int ID_TWE_PREFDLG_PRINT_LINENUMBERS = 20071;   // choice: as editor, never, always

// Number of items of the two choices.
constexpr int PRINT_COLOUR_MODE_COUNT = 5;
constexpr int PRINT_LINENUMBERS_COUNT = 3;

// Builds the four labelled controls as children of parent in a static box
// "Printing options" and returns the top sizer. With setSizer the sizer becomes
// the parent's (deleting an old one); with fit as well it sets the parent's size
// hints. The choices start with no selection.
wxSizer* CreatePrintOptionsLayout(wxWindow* parent, bool fit, bool setSizer);
