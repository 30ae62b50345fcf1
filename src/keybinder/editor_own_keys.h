// The keys the editing control runs commands with by itself, beside the key
// binder, for commands the menus also offer: the binder takes them over in
// the editors it serves, so that a key runs what the menus show.
#pragma once

class TwKeyBinder;
class wxStyledTextCtrl;
class wxWindow;

// In an editing control: the control's own key for each menu command that
// the binder lists is taken from it, so that only the binder's shortcuts run
// the command; a command the binder does not list keeps the control's key.
// Other windows are left alone.
void ClaimEditorOwnKeys(wxWindow* window, const TwKeyBinder& binder);

// Gives the control its own keys back, as when no binder serves it.
void ReleaseEditorOwnKeys(wxWindow* window);
