// The keyboard in window tests: a window given the keyboard as a user gives
// it, and a sentinel key that tells when every key sent before has been
// handled, so that a test can check that a key did nothing.
#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

namespace twtest {

// Whether the window, or a window inside it, has the focus.
inline bool HasFocusIn(const wxWindow* window)
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(const_cast<wxWindow*>(focus)));
}

// Gives the window the keyboard: its top-level window is raised and the
// pointer rests over it, as a user's would (without a window manager the
// keyboard follows the pointer), at the point of the window given or else at
// the middle of its top edge, where no control takes a click. A window inside
// takes the focus; a top-level window keeps the focus where it put it.
inline void PointKeyboardAt(wxWindow* window, wxPoint at = wxDefaultPosition)
{
    wxGetTopLevelParent(window)->Raise();
    if (at == wxDefaultPosition)
        at = wxPoint(window->GetSize().x / 2, 4);
    wxUIActionSimulator().MouseMove(window->GetScreenPosition() + at);
    if (!window->IsTopLevel())
        window->SetFocus();
}

// Gives the window the keyboard as above and waits until it has the focus (a
// top-level window without a control to focus: until it is active); false
// when the keyboard did not come.
inline bool GiveKeyboard(wxWindow* window, wxPoint at = wxDefaultPosition)
{
    PointKeyboardAt(window, at);
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    return PumpUntil([window, top] { return HasFocusIn(window) || (top && top->IsActive()); });
}

// Presses and releases Shift on the keyboard and waits until the program has
// had the release, then runs the work queued until then. The display sends
// the keys of a keyboard in order, so every key sent before has been handled
// by then; Shift alone types nothing and runs nothing. False when the release
// did not come (no window of the program has the keyboard).
inline bool SettleKeyboard()
{
    class ShiftReleased : public wxEventFilter
    {
    public:
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_KEY_UP &&
                static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_SHIFT)
                released = true;
            return Event_Skip;
        }
        bool released = false;
    } filter;
    wxEvtHandler::AddFilter(&filter);
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_SHIFT);
    keys.KeyUp(WXK_SHIFT);
    const bool settled = PumpUntil([&filter] { return filter.released; });
    wxEvtHandler::RemoveFilter(&filter);
    PumpEvents();
    return settled;
}

// One press of the key, and its events handled: what it does has been done
// once this returns, and what it did not do it will not do.
inline void PressAndSettle(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator().Char(key, modifiers);
    EXPECT_TRUE(SettleKeyboard()) << "the key's events did not come";
}

} // namespace twtest
