// Keys typed faster than the keyboard changes windows: those that come while
// a window a key opened has yet to take the keyboard, while the keyboard has
// yet to come back after a window a key closed, or while the clipboard is
// being read are held, and handed on in order to the window that has the
// keyboard once it has it.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <deque>
#include <memory>

class wxTopLevelWindow;
class wxWindow;

namespace platform {

// One at a time: the program makes one as it starts (tests make their own).
// Without a window manager a new window takes the keyboard only when the
// pointer is over it; a wait for it is cut short after OPENING_LIMIT.
class KeyboardHandover : public wxEventFilter
{
public:
    KeyboardHandover();
    ~KeyboardHandover() override;
    KeyboardHandover(const KeyboardHandover&) = delete;
    KeyboardHandover& operator=(const KeyboardHandover&) = delete;

    int FilterEvent(wxEvent& event) override;

    // No key is held, and no window a key opened or closed is still taking
    // or giving back the keyboard.
    bool IsSettled() const;

    static constexpr std::chrono::milliseconds OPENING_LIMIT{2000};

    // A top-level window is about to show: when a key shows a dialog, the keys
    // after it wait for the dialog to have the keyboard. Every window of the
    // program shows through ShowTopLevel or ShowModalDialog, which tell it.
    void WindowOpening(wxTopLevelWindow& window);
    static KeyboardHandover* Installed();

private:
    struct HeldKey;
    using Clock = std::chrono::steady_clock;

    void WindowGone(wxWindow* window);
    void WindowActivated(wxWindow* window);
    // Takes the key event the toolkit is dispatching out of its way; false
    // when it goes on as it came.
    bool Hold(wxEvent& event);
    // Hands the held keys on while the keyboard stays where it is.
    void HandOn();
    bool Waiting() const;
    // The window held keys go to: the one with the keyboard, else the one
    // that did not take it in time, else the one the key came to.
    wxWindow* Receiver(const HeldKey& key) const;

    wxWeakRef<wxTopLevelWindow> m_opening;
    bool m_closing = false;
    Clock::time_point m_until;
    std::deque<std::unique_ptr<HeldKey>> m_held;
    // The next key event is the one being handed on.
    bool m_passing = false;
    wxTimer m_timer;
};

// Whether the keys sent so far have taken effect: the installed handover, if
// any, is settled, and no clipboard read or write waits in a loop of its own
// (where a key would open the clipboard a second time). Main thread only.
bool KeyboardSettled();

} // namespace platform
