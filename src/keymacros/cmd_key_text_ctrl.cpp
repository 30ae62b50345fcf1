// The command-key field of the Edit Macro dialog and its key names, which
// differ from the key binder's in the spelling of some keys.
#include "keymacros/cmd_key_text_ctrl.h"

#include "dialogs/dialog_keys.h"
#include "keybinder/tw_key_bind.h"

#include <wx/textctrl.h>

namespace {

struct FieldKeyName
{
    int keyCode;
    const char* name;
};

const FieldKeyName FIELD_KEYS[] = {
    {WXK_BACK, "Back"},
    {WXK_TAB, "Tab"},
    {WXK_RETURN, "Enter"},
    {WXK_ESCAPE, "Escape"},
    {WXK_SPACE, "Space"},
    {WXK_DELETE, "Delete"},
    {WXK_CANCEL, "Cancel"},
    {WXK_MENU, "Menu"},
    {WXK_CAPITAL, "Capital"},
    {WXK_END, "End"},
    {WXK_HOME, "Home"},
    {WXK_LEFT, "Left"},
    {WXK_UP, "Up"},
    {WXK_RIGHT, "Right"},
    {WXK_DOWN, "Down"},
    {WXK_SELECT, "Select"},
    {WXK_PRINT, "Print"},
    {WXK_EXECUTE, "Execute"},
    {WXK_SNAPSHOT, "Snapshot"},
    {WXK_INSERT, "Insert"},
    {WXK_HELP, "Help"},
    {WXK_PAGEUP, "PageUp"},
    {WXK_PAGEDOWN, "PageDown"},
};

const FieldKeyName FIELD_NUMPAD_KEYS[] = {
    {WXK_NUMPAD_SPACE, "Space"},       {WXK_NUMPAD_TAB, "Tab"},       {WXK_NUMPAD_ENTER, "Enter"},
    {WXK_NUMPAD_HOME, "Home"},         {WXK_NUMPAD_LEFT, "Left"},     {WXK_NUMPAD_UP, "Up"},
    {WXK_NUMPAD_RIGHT, "Right"},       {WXK_NUMPAD_DOWN, "Down"},     {WXK_NUMPAD_PAGEUP, "PageUp"},
    {WXK_NUMPAD_PAGEDOWN, "PageDown"}, {WXK_NUMPAD_END, "End"},       {WXK_NUMPAD_BEGIN, "Begin"},
    {WXK_NUMPAD_INSERT, "Insert"},     {WXK_NUMPAD_DELETE, "Delete"},
};

const char NUMPAD_SUFFIX[] = " (numpad)";

// What the part of a combination before its first "-" must lie within.
const wxString MODIFIER_WORDS = "CtrlAlt";

} // namespace

CmdKeyTextCtrl::CmdKeyTextCtrl(wxTextCtrl* control, int id) : controlId(id), textCtrl(control)
{
    textCtrl->Bind(wxEVT_KEY_DOWN, &CmdKeyTextCtrl::OnKey, this, controlId);
    textCtrl->Bind(wxEVT_KEY_UP, &CmdKeyTextCtrl::OnKey, this, controlId);
}

CmdKeyTextCtrl::~CmdKeyTextCtrl()
{
    textCtrl->Unbind(wxEVT_KEY_DOWN, &CmdKeyTextCtrl::OnKey, this, controlId);
    textCtrl->Unbind(wxEVT_KEY_UP, &CmdKeyTextCtrl::OnKey, this, controlId);
}

bool CmdKeyTextCtrl::IsValidKeyComb(const wxTextCtrl* control)
{
    const wxString text = control->GetValue();
    return !text.empty() && !text.EndsWith("-");
}

int CmdKeyTextCtrl::GetKeyModifier(const wxKeyEvent& event)
{
    int modifiers = TwKeyBind::ModifiersOfEvent(event);
    // GTK reports the state from before the event: a modifier key's own
    // press does not include it yet and its release still does.
    int own = 0;
    switch (event.GetKeyCode()) {
    case WXK_CONTROL:
        own = TW_KEY_CTRL;
        break;
    case WXK_ALT:
        own = TW_KEY_ALT;
        break;
    case WXK_SHIFT:
        own = TW_KEY_SHIFT;
        break;
    default:
        break;
    }
    if (event.GetEventType() == wxEVT_KEY_DOWN)
        modifiers |= own;
    else if (event.GetEventType() == wxEVT_KEY_UP)
        modifiers &= ~own;
    return modifiers;
}

wxString CmdKeyTextCtrl::KeyModifierToString(int modifiers)
{
    return TwKeyBind::ModifiersToString(modifiers);
}

wxString CmdKeyTextCtrl::NumpadKeyCodeToString(int keyCode)
{
    for (const FieldKeyName& key : FIELD_NUMPAD_KEYS)
        if (key.keyCode == keyCode)
            return key.name;
    return TwKeyBind::NumpadKeyName(keyCode);
}

wxString CmdKeyTextCtrl::KeyCodeToString(int keyCode)
{
    for (const FieldKeyName& key : FIELD_KEYS)
        if (key.keyCode == keyCode)
            return key.name;
    for (const FieldKeyName& key : FIELD_NUMPAD_KEYS)
        if (key.keyCode == keyCode)
            return wxString(key.name) + NUMPAD_SUFFIX;
    return TwKeyBind::KeyCodeToString(keyCode);
}

wxString CmdKeyTextCtrl::KeyEventToString(const wxKeyEvent& event)
{
    return KeyModifierToString(GetKeyModifier(event)) + KeyCodeToString(event.GetKeyCode());
}

wxString CmdKeyTextCtrl::JudgeKeyText(const wxString& text)
{
    if (text.length() <= 1)
        return wxString();
    const wxString first = text.BeforeFirst('-');
    return MODIFIER_WORDS.Contains(first) ? text : wxString();
}

void CmdKeyTextCtrl::OnKey(wxKeyEvent& event)
{
    // The field never sees a key itself: its text is only what is written here.
    if (event.GetKeyCode() == WXK_BACK) {
        textCtrl->Clear();
        return;
    }
    // Tab and Shift+Tab leave the field as they leave any control; a release
    // of Tab ends the press that brought the focus here.
    if (IsFocusStepKey(event)) {
        if (event.GetEventType() == wxEVT_KEY_DOWN) {
            if (!IsValidKeyComb(textCtrl))
                textCtrl->ChangeValue(wxString());
            StepFocus(textCtrl, event);
        }
        return;
    }
    if (event.GetEventType() == wxEVT_KEY_UP && IsValidKeyComb(textCtrl))
        return;
    const wxString text = JudgeKeyText(KeyEventToString(event));
    textCtrl->ChangeValue(text);
    textCtrl->SetInsertionPointEnd();
}
