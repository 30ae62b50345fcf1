// The layout of the columnize dialog.
#pragma once

#include <wx/sizer.h>
#include <wx/window.h>

enum
{
    ID_TWE_COLUMNIZE_SPLIT_BEFORE = 20097, // combo box
    ID_TWE_COLUMNIZE_FORMAT = 20098,       // button
    ID_TWE_COLUMNIZE_SPLIT_AFTER = 20099,  // combo box
    ID_TWE_COLUMNIZE_ORIGINAL = 20100,     // button
    ID_TWE_COLUMNIZE_PRESERVE = 20101,     // combo box
    ID_TWE_COLUMNIZE_UPDATE = 20102,       // check box
    ID_TWE_COLUMNIZE_IGNORE_AFTER = 20103, // combo box
    ID_TWE_COLUMNIZE_PREVIEW = 20104,      // the preview editor, made by the dialog
};

// The four character-set boxes with their buttons, the preview (which must
// exist as a child of parent before the call) and OK / Cancel.
wxSizer* CreateColumnizeLayout(wxWindow* parent, bool fit, bool setSizer);
