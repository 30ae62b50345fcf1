// One key combination (modifier flags and a toolkit key code) and its key
// text, the written form used in the configuration, menu labels and the panel.
#pragma once

#include <wx/accel.h>
#include <wx/string.h>

class wxKeyEvent;
class wxMenuItem;

// Modifier bits; the same values as the toolkit's accelerator flags.
enum TwKeyModifier
{
    TW_KEY_ALT = 1,
    TW_KEY_CTRL = 2,
    TW_KEY_SHIFT = 4,
};

class TwKeyBind
{
public:
    TwKeyBind() = default;
    TwKeyBind(int modifiers, int keyCode) : m_modifiers(modifiers), m_keyCode(keyCode) {}
    // Reads a key text such as "Ctrl-Alt-F12" or "Alt+F4".
    explicit TwKeyBind(const wxString& keyText);
    TwKeyBind(const TwKeyBind&) = default;
    TwKeyBind& operator=(const TwKeyBind&) = default;
    virtual ~TwKeyBind() = default;

    virtual void CopyFrom(const TwKeyBind& other)
    {
        m_modifiers = other.m_modifiers;
        m_keyCode = other.m_keyCode;
    }

    void Set(int modifiers, int keyCode)
    {
        m_modifiers = modifiers;
        m_keyCode = keyCode;
    }
    int GetModifiers() const { return m_modifiers; }
    int GetKeyCode() const { return m_keyCode; }

    bool operator==(const TwKeyBind& other) const
    {
        return m_modifiers == other.m_modifiers && m_keyCode == other.m_keyCode;
    }
    bool operator!=(const TwKeyBind& other) const { return !(*this == other); }

    // True when the event's Alt, Ctrl and Shift states and its key code are
    // exactly this combination (Meta is not looked at).
    bool MatchesEvent(const wxKeyEvent& event) const;
    wxString ToString() const
    {
        return ModifiersToString(m_modifiers) + KeyCodeToString(m_keyCode);
    }
    wxAcceleratorEntry ToAccelerator(int commandId) const
    {
        return wxAcceleratorEntry(m_modifiers, m_keyCode, commandId);
    }

    // "Ctrl-", "Alt-", "Shift-" in this order for the bits set.
    static wxString ModifiersToString(int modifiers);
    // The key's name; empty for modifier keys and keys without a name.
    static wxString KeyCodeToString(int keyCode);
    // The numpad name without its " (numpad)" suffix; empty for other keys.
    static wxString NumpadKeyName(int keyCode);
    // Alt, Ctrl and Shift for the words "ALT", "CTRL", "SHIFT" anywhere in
    // the text, in any case.
    static int StringToModifiers(const wxString& keyText);
    // The key code of a key name; every name KeyCodeToString gives reads back
    // as its own code. Other names give the code of their first character.
    static int KeyNameToCode(const wxString& keyName);
    // The key name part of a key text: what follows the modifier words.
    static wxString KeyNameOfText(const wxString& keyText);
    // Whether the text is modifier words followed by the name of a key, as
    // ToString writes it ("ENTER" too). Other texts read as some key all the
    // same (the first character of an unknown name), which must not happen to
    // a stored shortcut.
    static bool IsKeyText(const wxString& keyText);
    static int ModifiersOfEvent(const wxKeyEvent& event);
    static wxString KeyEventToString(const wxKeyEvent& event);

private:
    int m_modifiers = -1;
    int m_keyCode = -1;
};

// Sets `text` to the key text of the item's accelerator, or empties it.
void MenuItemKeyText(const wxMenuItem* item, wxString& text);
