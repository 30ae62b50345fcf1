// The keys that move about a dialog: leaving controls that take Tab,
// choosing preview lines with the arrow keys, and closing by Escape.
#include "dialogs/dialog_keys.h"

#include <wx/window.h>

#include <algorithm>

// Moves the focus, closes windows and chooses list lines by key. The Bind helpers attach a handler
// to the window they are given; it consumes the keys it acts on and skips the others, which then
// reach the control as usual. ChosenLineAfterKey touches no window and only computes a line
// number.
bool IsFocusStepKey(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    return (code == WXK_TAB || code == WXK_NUMPAD_TAB) &&
           (event.GetModifiers() & ~wxMOD_SHIFT) == wxMOD_NONE;
}

void StepFocus(wxWindow* from, const wxKeyEvent& event)
{
    // Only Shift is looked at, so the Tab and Ctrl+Tab handlers can share this.
    from->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                     : wxNavigationKeyEvent::IsForward);
}

void LeaveOnTab(wxWindow* control)
{
    control->Bind(wxEVT_KEY_DOWN, [control](wxKeyEvent& event) {
        if (IsFocusStepKey(event))
            StepFocus(control, event);
        else
            event.Skip();
    });
}

void LeaveOnCtrlTab(wxWindow* editor)
{
    editor->Bind(wxEVT_KEY_DOWN, [editor](wxKeyEvent& event) {
        const int code = event.GetKeyCode();
        if ((code == WXK_TAB || code == WXK_NUMPAD_TAB) &&
            (event.GetModifiers() & ~wxMOD_SHIFT) == wxMOD_CONTROL)
            StepFocus(editor, event);
        else
            event.Skip();
    });
}

void CloseOnEscape(wxWindow* window)
{
    // The char hook event comes before the focused control's own key handling and travels up to
    // the top-level window.
    window->Bind(wxEVT_CHAR_HOOK, [window](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE)
            window->Close();
        else
            event.Skip();
    });
}

int ChosenLineAfterKey(int current, int keyCode, int modifiers, int lineCount, int pageLines)
{
    // An empty list must leave here, as the clamp below needs an upper bound of at least 0.
    if (modifiers != wxMOD_NONE || lineCount <= 0)
        return -1;
    // Paging keeps one line in view: 10 shown lines move by 9. With 0 or 1 shown it still moves by
    // 1.
    const int page = std::max(1, pageLines - 1);
    int line = current;
    switch (keyCode) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
        line = current - 1;
        break;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        line = current + 1;
        break;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        line = current - page;
        break;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        line = current + page;
        break;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
        line = 0;
        break;
    case WXK_END:
    case WXK_NUMPAD_END:
        line = lineCount - 1;
        break;
    default:
        return -1;
    }
    return std::clamp(line, 0, lineCount - 1);
}
