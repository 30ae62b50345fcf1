// The names chosen in the toolkit's file chooser, as the system spells them.
#pragma once

#include <wx/arrstr.h>

class wxFileDialog;

namespace platform {

struct ChosenFiles
{
    wxArrayString names;
    // Names among `names` made from how the chooser shows a file: the file
    // itself, which the chooser's own question about replacing a file that
    // is there (asked about the name it shows) never concerned.
    wxArrayString takenFromShown;
    // Names typed or taken from the chooser's list as it shows them that fit
    // more than one file whose name is not text: none of them is meant
    // for sure, so none is given.
    wxArrayString untold;
};

// The files chosen in the dialog, once it was answered with OK: read from
// GTK's own chooser and turned into text by the file-name conversion every
// file operation of the program uses, so that a name that is not UTF-8 comes
// back as the bytes it is (the toolkit's own answer drops such a name). A
// name the chooser made from how it lists a file whose name is not UTF-8
// ("bad\uFFFDbyte.rb (invalid encoding)") is that file's own. With the
// toolkit patch off (see toolkit_patches.h), the toolkit's answer, less the
// names it drops.
ChosenFiles ChosenFileNames(wxFileDialog& dialog);

} // namespace platform
