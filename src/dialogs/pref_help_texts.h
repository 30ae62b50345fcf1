// The fixed help texts of the styles and languages preference pages; plain
// English, not translated.
#pragma once

#include <wx/string.h>

extern const wxString TWE_PrefStylesHelpText;
extern const wxString TWE_PrefLangsHelpText;
