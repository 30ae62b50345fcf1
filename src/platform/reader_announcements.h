// Telling a screen reader something that happened where its user is not
// looking: the debugger stopping at a line moves no focus a reader follows.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace platform {

// Has the readers listening speak the message, as the desktop's
// notifications are spoken: a notification of the window's top-level
// window, shown with the message as its name. Nothing while none listens.
void AnnounceToReaders(wxWindow* window, const wxString& message);

} // namespace platform
