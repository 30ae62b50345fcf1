// The user's input in window tests: a window given the keyboard as a user
// gives it, a sentinel key that tells when every key sent before has been
// handled (so that a test can check that a key did nothing), the pointer
// moved where a test needs it, and clicks.
#pragma once

#include "gui/window_manager.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/window.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace twtest {

// Whether the window, or a window inside it, has the focus.
inline bool HasFocusIn(const wxWindow* window)
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == window || window->IsDescendant(const_cast<wxWindow*>(focus)));
}

// Whether keys pressed now reach the window: it, or a window inside it, has
// the focus (a top-level window without a control to focus: it is active);
// and under a window manager its top-level window has the display's
// keyboard, which the manager may give it later than the toolkit moves its
// own focus there. GTK's own account of that is read: wx's follows only the
// focus events wx itself has seen.
inline bool HasKeyboard(wxWindow* window)
{
    auto* top = wxDynamicCast(wxGetTopLevelParent(window), wxTopLevelWindow);
    if (!top || !top->GetHandle() || !GTK_IS_WINDOW(top->GetHandle()))
        return false;
    const bool active = gtk_window_is_active(GTK_WINDOW(top->GetHandle()));
    if (!HasFocusIn(window) && !(window == top && (active || top->IsActive())))
        return false;
    return active || !WindowManager::IsManaged();
}

// Waits until the program's top-level windows stand where they will stay (a
// window manager moves a new one after it has framed it): a point of a window
// aimed at before then may be another control's when the pointer gets there.
inline bool WindowsPlaced()
{
    return PumpUntil(WindowManager::TopLevelsPlaced);
}

// Gives the window the keyboard: its top-level window is raised and the
// pointer rests over it, as a user's would (without a window manager the
// keyboard follows the pointer), at the point of the window given or else at
// the middle of its top edge, where no control takes a click. A window inside
// takes the focus; a top-level window keeps the focus where it put it.
inline void PointKeyboardAt(wxWindow* window, wxPoint at = wxDefaultPosition)
{
    wxGetTopLevelParent(window)->Raise();
    WindowManager::KeyboardFollowsPointer();
    EXPECT_TRUE(WindowsPlaced()) << "the windows were not placed";
    if (at == wxDefaultPosition)
        at = wxPoint(window->GetSize().x / 2, 4);
    wxUIActionSimulator().MouseMove(window->GetScreenPosition() + at);
    if (!window->IsTopLevel())
        window->SetFocus();
}

// Gives the window the keyboard as above and waits until keys reach it (see
// HasKeyboard); false when the keyboard did not come.
inline bool GiveKeyboard(wxWindow* window, wxPoint at = wxDefaultPosition)
{
    PointKeyboardAt(window, at);
    return PumpUntil([window] { return HasKeyboard(window); });
}

// Gives the input and waits until the program has handled an event it
// brings (the one the test says), then runs the work queued until then. The
// display sends the input of its keyboard and pointer in order: everything
// sent before has been handled by then. False when the event did not come.
inline bool InputSeen(const std::function<void()>& input,
                      const std::function<bool(wxEvent&)>& brought)
{
    class Watch : public wxEventFilter
    {
    public:
        explicit Watch(const std::function<bool(wxEvent&)>& brought) : m_brought(brought) {}
        int FilterEvent(wxEvent& event) override
        {
            seen = seen || m_brought(event);
            return Event_Skip;
        }
        bool seen = false;

    private:
        const std::function<bool(wxEvent&)>& m_brought;
    } watch(brought);
    wxEvtHandler::AddFilter(&watch);
    input();
    const bool seen = PumpUntil([&watch] { return watch.seen; });
    wxEvtHandler::RemoveFilter(&watch);
    PumpEvents();
    return seen;
}

// Presses and releases Shift on the keyboard and waits until the program has
// had the release (in the window, when one is given): every key sent before
// has been handled by then. Shift alone types nothing and runs nothing. False
// when the release did not come (no window of the program, or not that one,
// has the keyboard).
inline bool SettleKeyboard(const wxWindow* in = nullptr)
{
    return InputSeen(
        [] {
            wxUIActionSimulator keys;
            keys.KeyDown(WXK_SHIFT);
            keys.KeyUp(WXK_SHIFT);
        },
        [in](wxEvent& event) {
            return event.GetEventType() == wxEVT_KEY_UP &&
                   static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_SHIFT &&
                   (!in || event.GetEventObject() == in);
        });
}

// One press of the key, and its events handled (by the window, when one is
// given): what it does has been done once this returns, and what it did not
// do it will not do.
inline void PressAndSettle(int key, int modifiers = wxMOD_NONE, const wxWindow* in = nullptr)
{
    wxUIActionSimulator().Char(key, modifiers);
    EXPECT_TRUE(SettleKeyboard(in)) << "the key's events did not come";
}

// Moves the pointer to the point of the screen and waits until the display
// has it there; false when it did not get there.
inline bool MovePointer(wxPoint screen)
{
    wxUIActionSimulator().MouseMove(screen);
    const bool moved = PumpUntil([screen] { return wxGetMousePosition() == screen; });
    PumpEvents();
    return moved;
}

// Moves the pointer to the point of the screen, over a window of the program,
// and waits until that window has had the move: whatever the display sent the
// program before it has been handled by then.
inline bool MovePointerSeen(wxPoint screen)
{
    return InputSeen([screen] { wxUIActionSimulator().MouseMove(screen); },
                     [screen](wxEvent& event) {
                         auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
                         return event.GetEventType() == wxEVT_MOTION && window &&
                                window->ClientToScreen(
                                    static_cast<wxMouseEvent&>(event).GetPosition()) == screen;
                     });
}

// Moves the pointer one pixel aside and back, over a window of the program,
// and waits until that window has had the move back: every key and click the
// display sent before has been handled by then. For where a key would be
// seen as input (a field that reads modifiers, a tip a key closes).
inline bool SettlePointer()
{
    const wxPoint at = wxGetMousePosition();
    return MovePointerSeen(at + wxPoint(1, 0)) && MovePointerSeen(at);
}

// Lets the mouse button go and waits until a window of the program has had
// the release, and with it what the press and the release do (a window they
// close included).
inline bool ReleaseButton(int button = wxMOUSE_BTN_LEFT)
{
    const wxEventType released = button == wxMOUSE_BTN_LEFT     ? wxEVT_LEFT_UP
                                 : button == wxMOUSE_BTN_MIDDLE ? wxEVT_MIDDLE_UP
                                                                : wxEVT_RIGHT_UP;
    return InputSeen([button] { wxUIActionSimulator().MouseUp(button); },
                     [released](wxEvent& event) { return event.GetEventType() == released; });
}

// A real drag with the button: pressed at `from` (on the screen) once the
// program has had the pointer's move there, moved to `to` in steps of about
// `step` pixels, each had by the program, and let go there; `held` runs just
// before the release. Returns once a window of the program has had the
// release. A drag to where it began is a press and a release in place.
inline void Drag(wxPoint from, wxPoint to, int button = wxMOUSE_BTN_LEFT, int step = 8,
                 const std::function<void()>& held = {})
{
    ASSERT_TRUE(WindowsPlaced()) << "the windows were not placed";
    ASSERT_TRUE(MovePointerSeen(from)) << "the pointer did not get to the drag's start";
    const wxEventType pressed = button == wxMOUSE_BTN_LEFT     ? wxEVT_LEFT_DOWN
                                : button == wxMOUSE_BTN_MIDDLE ? wxEVT_MIDDLE_DOWN
                                                               : wxEVT_RIGHT_DOWN;
    EXPECT_TRUE(InputSeen([button] { wxUIActionSimulator().MouseDown(button); },
                          [pressed](wxEvent& event) { return event.GetEventType() == pressed; }))
        << "the press did not come";
    const wxPoint way = to - from;
    const int steps = std::max(std::abs(way.x), std::abs(way.y)) / std::max(step, 1);
    for (int n = 1; n <= steps; ++n) {
        EXPECT_TRUE(MovePointerSeen(from + wxPoint(way.x * n / steps, way.y * n / steps)))
            << "a move of the drag did not come";
    }
    if (way != wxPoint() && steps == 0) {
        EXPECT_TRUE(MovePointerSeen(to)) << "the drag's move did not come";
    }
    if (held)
        held();
    EXPECT_TRUE(ReleaseButton(button)) << "the release did not come";
}

// Where the release of a click goes: to a window of the program, which has
// handled the press and the release once the click returns; or elsewhere (a
// press that opens a menu, whose own loop takes the release; the window
// manager's frame; another program's window), where the caller waits for
// what the click does.
enum class Release
{
    ToProgram,
    Elsewhere
};

// A real click at the point of the screen, once the pointer is there.
inline void ClickAt(wxPoint screen, int button = wxMOUSE_BTN_LEFT,
                    Release release = Release::ToProgram)
{
    ASSERT_TRUE(WindowsPlaced()) << "the windows were not placed";
    ASSERT_TRUE(MovePointer(screen)) << "the pointer did not get to the click's point";
    if (release == Release::Elsewhere) {
        wxUIActionSimulator().MouseClick(button);
        return;
    }
    wxUIActionSimulator().MouseDown(button);
    EXPECT_TRUE(ReleaseButton(button)) << "the click did not come";
}

// A real click at the point of the window (in its middle when none is
// given), its top-level window raised first, as nothing else keeps it above
// the others without a window manager.
inline void ClickAt(wxWindow* window, wxPoint at = wxDefaultPosition, int button = wxMOUSE_BTN_LEFT,
                    Release release = Release::ToProgram)
{
    ASSERT_TRUE(window && window->IsShownOnScreen());
    wxGetTopLevelParent(window)->Raise();
    PumpEvents();
    ASSERT_TRUE(WindowsPlaced()) << "the windows were not placed";
    if (at == wxDefaultPosition)
        at = wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2);
    ClickAt(window->ClientToScreen(at), button, release);
}

} // namespace twtest
