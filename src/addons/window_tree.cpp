// Questions the add-on modules ask about the window tree.
#include "addons/window_tree.h"

#include "windows/tw_editor_frame.h"

#include <wx/toplevel.h>
#include <wx/window.h>

namespace {
// Answers its questions by walking the wxWidgets tree, down through children to find a window or
// prove it is there, and up through parents to test containment. The downward check compares
// addresses and never follows the pointer it looks for, so it can be asked about a window already
// deleted. The upward walks do follow theirs, so they need a live window.
bool InTree(const wxWindow* root, const wxWindow* window)
{
    if (root == window)
        return true;
    for (const wxWindow* child : root->GetChildren())
        if (InTree(child, window))
            return true;
    return false;
}

wxWindow* FindFirst(wxWindow* root, const wxString& name, bool byLabel)
{
    if ((byLabel ? root->GetLabel() : root->GetName()) == name)
        return root;
    for (wxWindow* child : root->GetChildren())
        if (wxWindow* found = FindFirst(child, name, byLabel))
            return found;
    return nullptr;
}
} // namespace

bool WindowExists(const wxWindow* window)
{
    if (!window)
        return false;
    for (const wxWindow* top : wxTopLevelWindows)
        if (InTree(top, window))
            return true;
    return false;
}

bool IsInside(const wxWindow* window, const wxWindow* root)
{
    for (const wxWindow* w = window; w; w = w->GetParent())
        if (w == root)
            return true;
    return false;
}

bool IsAmongFrameWindows(const wxWindow* window, const wxWindow* frame)
{
    if (!frame)
        return false;
    for (const wxWindow* w = window; w; w = w->GetParent()) {
        if (w == frame)
            return true;
        // Dialogs carry this style by default, so the walk stops at one. The frame is compared
        // first, so its own style does not matter.
        if (w->HasExtraStyle(wxWS_EX_BLOCK_EVENTS))
            return false;
    }
    return false;
}

wxWindow* FindWindowNamed(wxWindow* root, const wxString& name)
{
    if (!root)
        return nullptr;
    // The whole tree is searched by name before any label counts, so a deep name beats a shallow
    // label.
    if (wxWindow* found = FindFirst(root, name, false))
        return found;
    return FindFirst(root, name, true);
}

wxWindow* ActiveTopLevelWindow()
{
    wxWindow* active = wxGetActiveWindow();
    return active ? wxGetTopLevelParent(active) : nullptr;
}

TwEditor* CurrentEditor(TwEditorFrame* frame)
{
    return frame ? frame->GetEditor(-1) : nullptr;
}
