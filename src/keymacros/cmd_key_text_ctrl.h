// The command-key field of the Edit Macro dialog: shows the key combination
// the user presses (such as "Ctrl-Alt-T") instead of the keys' characters.
#pragma once

#include <wx/event.h>
#include <wx/string.h>

class wxTextCtrl;

class CmdKeyTextCtrl : public wxEvtHandler
{
public:
    // Takes the key-down and key-up events of the control.
    CmdKeyTextCtrl(wxTextCtrl* control, int id);
    ~CmdKeyTextCtrl() override;
    CmdKeyTextCtrl(const CmdKeyTextCtrl&) = delete;
    CmdKeyTextCtrl& operator=(const CmdKeyTextCtrl&) = delete;

    void OnKey(wxKeyEvent& event);
    // Not empty and not ending in "-": a complete combination.
    static bool IsValidKeyComb(const wxTextCtrl* control);

    static int GetKeyModifier(const wxKeyEvent& event);
    static wxString KeyModifierToString(int modifiers);
    static wxString KeyCodeToString(int keyCode);
    static wxString NumpadKeyCodeToString(int keyCode);
    static wxString KeyEventToString(const wxKeyEvent& event);
    // The text the field shows for a combination's text: kept when it is
    // longer than one character and what comes before its first "-" lies
    // within "CtrlAlt" (Ctrl, Alt, or nothing as in the keypad's minus);
    // otherwise empty.
    static wxString JudgeKeyText(const wxString& text);

private:
    int controlId = 0;
    wxTextCtrl* textCtrl = nullptr;
};
