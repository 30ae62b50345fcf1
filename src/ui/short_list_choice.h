// A question with a few fixed answers, asked in the toolkit's single-choice
// dialog with every answer in sight.
#pragma once

#include <wx/string.h>

class wxWindow;

// Asks for one of a few choices in the toolkit's single-choice dialog, with
// its list as high as GTK needs to show every choice; the index chosen, or -1
// when the user cancels.
int ChooseFromShortList(wxWindow* parent, const wxString& message, const wxString& caption,
                        int count, const wxString* choices, int current);
