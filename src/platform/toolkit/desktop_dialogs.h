// The desktop's own dialogs the program opens through the toolkit (the file
// chooser, printing and page set-up, the colour and font choosers): GTK runs
// them, some in loops of their own the program's windows know nothing of.
#pragma once

class wxWindow;

namespace platform {

// Whether the window is one of the desktop's dialogs.
bool IsDesktopDialog(const wxWindow& window);

// Closes every desktop dialog shown, as its close box would (the choice is
// cancelled); the loop that runs it ends once the main loop has handled the
// close. Whether any was shown.
bool CloseDesktopDialogs();

} // namespace platform
