// Key texts in both directions: names from two tables walked by small code,
// so that every name written reads back as the key it was written for.
#include "keybinder/tw_key_bind.h"

#include <wx/event.h>
#include <wx/menuitem.h>

#include <cwctype>
#include <memory>
#include <string>

namespace {

struct KeyName
{
    int code;
    const char* name;
};

// Special keys with a name of their own; the ignored and modifier keys are absent.
const KeyName SPECIAL_KEYS[] = {
    {WXK_BACK, "BACK"},
    {WXK_TAB, "TAB"},
    {WXK_RETURN, "RETURN"},
    {WXK_ESCAPE, "ESCAPE"},
    {WXK_SPACE, "SPACE"},
    {WXK_DELETE, "DELETE"},
    {WXK_CANCEL, "CANCEL"},
    {WXK_MENU, "MENU"},
    {WXK_CAPITAL, "CAPITAL"},
    {WXK_END, "END"},
    {WXK_HOME, "HOME"},
    {WXK_LEFT, "LEFT"},
    {WXK_UP, "UP"},
    {WXK_RIGHT, "RIGHT"},
    {WXK_DOWN, "DOWN"},
    {WXK_SELECT, "SELECT"},
    {WXK_PRINT, "PRINT"},
    {WXK_EXECUTE, "EXECUTE"},
    {WXK_SNAPSHOT, "SNAPSHOT"},
    {WXK_INSERT, "INSERT"},
    {WXK_HELP, "HELP"},
    // Not "*", "+", "-", "." and "/": those read back as the main block's
    // keys. These are the toolkit's own accelerator names, so menu labels
    // carrying them name the same keys.
    {WXK_MULTIPLY, "MULTIPLY"},
    {WXK_ADD, "ADD"},
    {WXK_SEPARATOR, "SEPARATOR"},
    {WXK_SUBTRACT, "SUBTRACT"},
    {WXK_DECIMAL, "DECIMAL"},
    {WXK_DIVIDE, "DIVIDE"},
    {WXK_PAGEUP, "PAGEUP"},
    {WXK_PAGEDOWN, "PAGEDOWN"},
};

const KeyName NUMPAD_KEYS[] = {
    {WXK_NUMPAD_SPACE, "SPACE"},   {WXK_NUMPAD_TAB, "TAB"},
    {WXK_NUMPAD_ENTER, "ENTER"},   {WXK_NUMPAD_HOME, "HOME"},
    {WXK_NUMPAD_LEFT, "LEFT"},     {WXK_NUMPAD_UP, "UP"},
    {WXK_NUMPAD_RIGHT, "RIGHT"},   {WXK_NUMPAD_DOWN, "DOWN"},
    {WXK_NUMPAD_PAGEUP, "PAGEUP"}, {WXK_NUMPAD_PAGEDOWN, "PAGEDOWN"},
    {WXK_NUMPAD_END, "END"},       {WXK_NUMPAD_BEGIN, "BEGIN"},
    {WXK_NUMPAD_INSERT, "INSERT"}, {WXK_NUMPAD_DELETE, "DELETE"},
    {WXK_NUMPAD_EQUAL, "="},       {WXK_NUMPAD_MULTIPLY, "*"},
    {WXK_NUMPAD_ADD, "+"},         {WXK_NUMPAD_SEPARATOR, "SEPARATOR"},
    {WXK_NUMPAD_SUBTRACT, "-"},    {WXK_NUMPAD_DECIMAL, "."},
    {WXK_NUMPAD_DIVIDE, "/"},
};

const wxString NUMPAD_SUFFIX = " (numpad)";

// The toolkit's own key codes: never read as characters of the wide-character
// tables, where most of them would classify as Latin letters.
bool IsSpecialKeyCode(int code)
{
    return code >= WXK_START && code < 1000;
}

// "F" and the number. Built without the toolkit's formatting, whose large
// scratch buffer per call made key texts the slowest part of big menu bars.
wxString FunctionKeyName(int number)
{
    return wxString::FromAscii(("F" + std::to_string(number)).c_str());
}

bool HasModifierWordAt(const wxString& upper, size_t at, const char* word, size_t& length)
{
    const wxString w(word);
    if (upper.compare(at, w.length(), w) != 0 || upper.length() <= at + w.length())
        return false;
    const wxUniChar separator = upper[at + w.length()];
    if (separator != '-' && separator != '+' && separator != ' ')
        return false;
    length = w.length() + 1;
    return true;
}

} // namespace

TwKeyBind::TwKeyBind(const wxString& keyText)
    : m_modifiers(StringToModifiers(keyText)), m_keyCode(KeyNameToCode(KeyNameOfText(keyText)))
{
}

bool TwKeyBind::MatchesEvent(const wxKeyEvent& event) const
{
    return event.AltDown() == ((m_modifiers & TW_KEY_ALT) != 0) &&
           event.ControlDown() == ((m_modifiers & TW_KEY_CTRL) != 0) &&
           event.ShiftDown() == ((m_modifiers & TW_KEY_SHIFT) != 0) &&
           event.GetKeyCode() == m_keyCode;
}

wxString TwKeyBind::ModifiersToString(int modifiers)
{
    wxString text;
    if (modifiers & TW_KEY_CTRL)
        text += "Ctrl-";
    if (modifiers & TW_KEY_ALT)
        text += "Alt-";
    if (modifiers & TW_KEY_SHIFT)
        text += "Shift-";
    return text;
}

wxString TwKeyBind::KeyCodeToString(int keyCode)
{
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24)
        return FunctionKeyName(keyCode - WXK_F1 + 1);
    for (const KeyName& key : SPECIAL_KEYS)
        if (key.code == keyCode)
            return key.name;
    const wxString numpad = NumpadKeyName(keyCode);
    if (!numpad.empty())
        return numpad + NUMPAD_SUFFIX;
    if (keyCode <= 0 || keyCode > 0xFFFF || IsSpecialKeyCode(keyCode))
        return wxString();
    const auto character = static_cast<wint_t>(keyCode);
    if (std::iswalnum(character) || std::iswprint(character))
        return wxString(wxUniChar(keyCode));
    return wxString();
}

wxString TwKeyBind::NumpadKeyName(int keyCode)
{
    if (keyCode >= WXK_NUMPAD0 && keyCode <= WXK_NUMPAD9)
        return wxString(wxUniChar('0' + keyCode - WXK_NUMPAD0));
    // The four numpad function keys are named F0 to F3, as stored texts have them.
    if (keyCode >= WXK_NUMPAD_F1 && keyCode <= WXK_NUMPAD_F4)
        return FunctionKeyName(keyCode - WXK_NUMPAD_F1);
    for (const KeyName& key : NUMPAD_KEYS)
        if (key.code == keyCode)
            return key.name;
    return wxString();
}

int TwKeyBind::StringToModifiers(const wxString& keyText)
{
    const wxString upper = keyText.Upper();
    int modifiers = 0;
    if (upper.Contains("ALT"))
        modifiers |= TW_KEY_ALT;
    if (upper.Contains("CTRL"))
        modifiers |= TW_KEY_CTRL;
    if (upper.Contains("SHIFT"))
        modifiers |= TW_KEY_SHIFT;
    return modifiers;
}

wxString TwKeyBind::KeyNameOfText(const wxString& keyText)
{
    // Only leading modifier words are taken off, so that the key names "-",
    // "+" and "+ (numpad)" survive their separators.
    const wxString upper = keyText.Upper();
    size_t at = 0;
    for (;;) {
        size_t length = 0;
        if (HasModifierWordAt(upper, at, "CTRL", length) ||
            HasModifierWordAt(upper, at, "ALT", length) ||
            HasModifierWordAt(upper, at, "SHIFT", length)) {
            at += length;
            continue;
        }
        break;
    }
    return keyText.Mid(at);
}

bool TwKeyBind::IsKeyText(const wxString& keyText)
{
    const wxString name = KeyNameOfText(keyText);
    if (name.empty())
        return false;
    return name == "ENTER" || KeyCodeToString(KeyNameToCode(name)) == name;
}

int TwKeyBind::KeyNameToCode(const wxString& keyName)
{
    if (keyName.empty())
        return 0;
    if (keyName == "ENTER")
        return WXK_RETURN;
    for (const KeyName& key : SPECIAL_KEYS)
        if (keyName == key.name)
            return key.code;
    if (keyName.EndsWith(NUMPAD_SUFFIX)) {
        const wxString base = keyName.Left(keyName.length() - NUMPAD_SUFFIX.length());
        for (int code = WXK_NUMPAD0; code <= WXK_NUMPAD_DIVIDE; ++code)
            if (!base.empty() && NumpadKeyName(code) == base)
                return code;
    }
    if (keyName.length() > 1 && keyName[0] == 'F') {
        long number = 0;
        if (keyName.Mid(1).ToLong(&number) && keyName[1] != '+' && keyName[1] != '-' &&
            number >= 1 && number <= 24)
            return WXK_F1 + int(number) - 1;
    }
    return int(keyName[0].GetValue());
}

int TwKeyBind::ModifiersOfEvent(const wxKeyEvent& event)
{
    int modifiers = 0;
    if (event.ControlDown())
        modifiers |= TW_KEY_CTRL;
    if (event.AltDown())
        modifiers |= TW_KEY_ALT;
    if (event.ShiftDown())
        modifiers |= TW_KEY_SHIFT;
    return modifiers;
}

wxString TwKeyBind::KeyEventToString(const wxKeyEvent& event)
{
    return ModifiersToString(ModifiersOfEvent(event)) + KeyCodeToString(event.GetKeyCode());
}

void MenuItemKeyText(const wxMenuItem* item, wxString& text)
{
    text.clear();
    if (!item)
        return;
    std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
    if (!accel || !accel->IsOk())
        return;
    const int modifiers = accel->GetFlags() & (TW_KEY_ALT | TW_KEY_CTRL | TW_KEY_SHIFT);
    text = TwKeyBind(modifiers, accel->GetKeyCode()).ToString();
}
