// The keys that move about a dialog, for the controls that would keep them:
// key fields that record what is pressed, read-only previews and code panes
// (styled-text controls take every Tab), and the previews whose lines are
// chosen like the items of a list; and Escape for windows without a Cancel
// button.
#pragma once

#include <wx/event.h>

class wxWindow;

// Tab alone or with Shift: the keys that move the focus between controls.
bool IsFocusStepKey(const wxKeyEvent& event);
// Moves the focus from the window to the next control, or with Shift to the
// previous one, in the order GTK walks them.
void StepFocus(wxWindow* from, const wxKeyEvent& event);
// Tab and Shift+Tab leave a control that would keep them (a read-only
// editor) as they leave any other.
void LeaveOnTab(wxWindow* control);
// Ctrl+Tab and Shift+Ctrl+Tab leave an editor whose Tab types a tab, as they
// leave a GTK text view.
void LeaveOnCtrlTab(wxWindow* editor);
// Escape closes the top-level window as its close box does, whichever of its
// controls has the focus.
void CloseOnEscape(wxWindow* window);

// The line that a key chooses in a list of `lineCount` lines whose chosen
// line is `current`, `pageLines` of them shown at a time: Up, Down, Page Up,
// Page Down, Home and End without modifiers. -1 for every other key.
int ChosenLineAfterKey(int current, int keyCode, int modifiers, int lineCount, int pageLines);
