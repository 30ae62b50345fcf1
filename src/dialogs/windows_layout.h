// The layout of the windows dialog.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

enum
{
    ID_TWE_WINDOWS_LIST = 20093,     // list box of the pages, multiple selection
    ID_TWE_WINDOWS_ACTIVATE = 20094, // buttons acting on the selected pages
    ID_TWE_WINDOWS_SAVE = 20095,
    ID_TWE_WINDOWS_CLOSE = 20096,
};

// The page list beside a column of buttons: Activate, Save, Close Window(s)
// and, at the bottom, Cancel.
wxSizer* CreateWindowsLayout(wxWindow* parent, bool fit, bool setSizer);
