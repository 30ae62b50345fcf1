// Steps a test takes in the Keybindings dialog's panel as a user does: finds
// a command in its tree, presses its buttons.
#pragma once

#include "keybinder/tw_key_config_panel.h"
#include "keybinder/tw_menu_walkers.h"

#include <wx/treectrl.h>

namespace twtest {

// The command tree's item for a command id.
inline wxTreeItemId FindCommand(wxTreeCtrl* tree, const wxTreeItemId& under, int id)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId child = tree->GetFirstChild(under, cookie); child.IsOk();
         child = tree->GetNextChild(under, cookie)) {
        auto* data = static_cast<TwExTreeItemData*>(tree->GetItemData(child));
        if (data && data->GetCommandId() == id)
            return child;
        const wxTreeItemId found = FindCommand(tree, child, id);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

// Presses the panel's button as a click does.
inline void Click(TwKeyConfigPanel* panel, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(panel->FindWindow(id));
    panel->GetEventHandler()->ProcessEvent(click);
}

} // namespace twtest
