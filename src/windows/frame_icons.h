// The main frame's pencil icons, drawn from built-in data.
#pragma once

#include <wx/iconbndl.h>

// A 16x16 and a 32x32 pencil, transparent around it.
wxIconBundle TwEditorFrameIcons();
