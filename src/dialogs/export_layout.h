// The generated layout of the export dialog and the ids of its controls.
#pragma once

#include "dialogs/dialog_layout.h"

constexpr int ID_TWE_EXPORT_FORMAT_CHOICE = 20105;
constexpr int ID_TWE_EXPORT_FILENAME_COMBO = 20106;
constexpr int ID_TWE_EXPORT_FILENAME_BUTTON = 20107;
constexpr int ID_TWE_EXPORT_EXTENSION_CHECKBOX = 20108;

// Format choice, file name with its chooser button, the extension check box,
// and OK and Cancel. Returns the top sizer.
wxSizer* CreateExportLayout(wxWindow* parent, bool fit, bool setSizer);
