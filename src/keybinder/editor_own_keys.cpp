// The editing control's own keys for menu commands, taken over by the key
// binder in the editors it serves.
#include "keybinder/editor_own_keys.h"

#include "keybinder/tw_key_binder.h"
#include "ui/command_ids.h"

#include <wx/stc/stc.h>

namespace {

struct EditorOwnKey
{
    int commandId; // the menu command that does what the key does
    int key;       // the control's key and modifiers
    int modifiers;
    int stcCommand; // what the control runs for the key
};

// The control's command for Ctrl+D, which the toolkit names no constant for.
constexpr int STC_CMD_SELECTIONDUPLICATE = 2469;

constexpr int CTRL = wxSTC_KEYMOD_CTRL;
constexpr int CTRL_SHIFT = wxSTC_KEYMOD_CTRL | wxSTC_KEYMOD_SHIFT;

// The control's default keys that are also the menus' keys for the same
// work. The control's other keys for such work (Shift+Delete, Ctrl+Insert,
// Shift+Insert, Alt+Backspace) are no menu's keys and stay with it.
const EditorOwnKey EDITOR_OWN_KEYS[] = {
    {wxID_UNDO, 'Z', CTRL, wxSTC_CMD_UNDO},
    {wxID_REDO, 'Y', CTRL, wxSTC_CMD_REDO},
    {wxID_CUT, 'X', CTRL, wxSTC_CMD_CUT},
    {wxID_COPY, 'C', CTRL, wxSTC_CMD_COPY},
    {wxID_PASTE, 'V', CTRL, wxSTC_CMD_PASTE},
    {wxID_SELECTALL, 'A', CTRL, wxSTC_CMD_SELECTALL},
    {ID_TWE_LINE_CUT, 'L', CTRL, wxSTC_CMD_LINECUT},
    {ID_TWE_LINE_DELETE, 'L', CTRL_SHIFT, wxSTC_CMD_LINEDELETE},
    {ID_TWE_LINE_COPY, 'T', CTRL_SHIFT, wxSTC_CMD_LINECOPY},
    {ID_TWE_LINE_TRANSPOSE, 'T', CTRL, wxSTC_CMD_LINETRANSPOSE},
    {ID_TWE_LINE_DUPLICATE, 'D', CTRL, STC_CMD_SELECTIONDUPLICATE},
    {ID_TWE_LOWERCASE, 'U', CTRL, wxSTC_CMD_LOWERCASE},
    {ID_TWE_UPPERCASE, 'U', CTRL_SHIFT, wxSTC_CMD_UPPERCASE},
};

} // namespace

void ClaimEditorOwnKeys(wxWindow* window, const TwKeyBinder& binder)
{
    auto* editor = wxDynamicCast(window, wxStyledTextCtrl);
    if (!editor)
        return;
    for (const EditorOwnKey& own : EDITOR_OWN_KEYS) {
        // A listed command runs from the binder's shortcuts alone; the control
        // would otherwise run it from the old key after a rebind.
        if (binder.GetCmd(own.commandId))
            editor->CmdKeyClear(own.key, own.modifiers);
        else
            editor->CmdKeyAssign(own.key, own.modifiers, own.stcCommand);
    }
}

void ReleaseEditorOwnKeys(wxWindow* window)
{
    if (auto* editor = wxDynamicCast(window, wxStyledTextCtrl))
        for (const EditorOwnKey& own : EDITOR_OWN_KEYS)
            editor->CmdKeyAssign(own.key, own.modifiers, own.stcCommand);
}
