// The names chosen in the toolkit's file chooser, as the system spells them.
#pragma once

#include <wx/arrstr.h>

class wxFileDialog;

namespace platform {

// The files chosen in the dialog, once it was answered with OK: read from
// GTK's own chooser and turned into text by the file-name conversion every
// file operation of the program uses, so that a name that is not UTF-8 comes
// back as the bytes it is (the toolkit's own answer drops such a name).
wxArrayString ChosenFileNames(wxFileDialog& dialog);

} // namespace platform
