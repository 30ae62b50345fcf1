// Command ids of the editor component (placeholder with the ids in use so far;
// the full table comes with the menus).
#pragma once

#include <wx/defs.h>

enum
{
    ID_TWE_COPY_PRIMARY = 176,
    ID_TWE_PASTE_RECT = 177,
    ID_TWE_FIND_NEXT = 183,
};
