// Questions the add-on modules ask about the window tree: whether a window
// still exists, where a named window is, whether the program is active, and
// which editor the user works in.
#pragma once

#include <wx/string.h>

class TwEditor;
class TwEditorFrame;
class wxWindow;

// Whether the window is still in the tree under some top-level window.
bool WindowExists(const wxWindow* window);

// Whether `window` is `root` or lies inside it.
bool IsInside(const wxWindow* window, const wxWindow* root);

// Whether the window is one of the frame's own: the frame or inside it, but
// not inside one of its dialogs, whose windows are the dialog's business
// (the toolkit keeps a dialog's window events within it too).
bool IsAmongFrameWindows(const wxWindow* window, const wxWindow* frame);

// The window itself, then its descendants depth first: the first named
// `name` exactly, failing that the first labelled `name`.
wxWindow* FindWindowNamed(wxWindow* root, const wxString& name);

// The top-level window of the program's active window, or none when another
// program is in front. On GTK the active window is the focused child, so the
// walk up is needed to compare it with a frame.
wxWindow* ActiveTopLevelWindow();

// The frame's current editor, or none when there is no frame.
TwEditor* CurrentEditor(TwEditorFrame* frame);
