// The layout of the insert-text dialog.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

enum
{
    // The four mode radio buttons; their order is the insert mode's value.
    ID_TWE_INSERTDLG_PREPEND_RADIO = 10,
    ID_TWE_INSERTDLG_APPEND_RADIO = 11,
    ID_TWE_INSERTDLG_COLUMN_RADIO = 12,
    ID_TWE_INSERTDLG_SURROUND_RADIO = 13,

    ID_TWE_INSERTDLG_COLUMN = 20053,        // spin control, 1-based column
    ID_TWE_INSERTDLG_PREPEND_LABEL = 20054, // "Prepend" or "Insert"
    ID_TWE_INSERTDLG_PREPEND_COMBO = 20055,
    ID_TWE_INSERTDLG_PREPEND_MENU = 20056, // opens the insert-characters menu
    ID_TWE_INSERTDLG_APPEND_COMBO = 20057,
    ID_TWE_INSERTDLG_APPEND_MENU = 20058,
    ID_TWE_INSERTDLG_PREVIEW = 20059, // the preview editor, made by the dialog
};

// The mode row, the two text boxes with their menu buttons, the preview
// (which must exist as a child of parent before the call) and OK / Cancel.
wxSizer* CreateInsertTextLayout(wxWindow* parent, bool fit, bool setSizer);
