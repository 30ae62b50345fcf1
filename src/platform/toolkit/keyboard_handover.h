// Keys typed faster than the keyboard changes windows: those that come while
// a dialog a key opened has yet to take the keyboard, while a button a key
// pressed has yet to be clicked, while the keyboard has yet to come back after
// a window a key closed, or while the clipboard is being read are held, and
// handed on in order to the window that has the keyboard once it has it.
#pragma once

#include "platform/toolkit/long_layout_ticks.h"

#include <wx/event.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class wxTopLevelWindow;
class wxWindow;
// As GTK declares it.
typedef struct _GtkWidget GtkWidget;

namespace platform {

// One at a time: the program makes one as it starts (tests make their own).
// It watches every top-level window show and go, whatever shows it, and every
// button GTK presses, so that each command that opens or closes a window from
// a key is served alike. A dialog a key opened is asked to take the keyboard
// once it maps, as a window manager would give it; every wait is cut short
// after OPENING_LIMIT.
class KeyboardHandover : public wxEventFilter
{
public:
    // The main window is asked for as the window of last resort for held
    // keys; it may answer null (none yet, or gone).
    explicit KeyboardHandover(std::function<wxWindow*()> mainWindow);
    ~KeyboardHandover() override;
    KeyboardHandover(const KeyboardHandover&) = delete;
    KeyboardHandover& operator=(const KeyboardHandover&) = delete;

    int FilterEvent(wxEvent& event) override;

    // No key is held, and no window a key opened or closed is still taking
    // or giving back the keyboard.
    bool IsSettled() const;

    static KeyboardHandover* Installed();

    static constexpr std::chrono::milliseconds OPENING_LIMIT{2000};

private:
    struct HeldKey;
    struct PressedButton;
    using Clock = std::chrono::steady_clock;

    void WindowShown(wxWindow* window);
    void WindowGone(wxWindow* window);
    void WindowActivated(wxWindow* window);
    // GTK has begun to press a button for a key: it clicks it only a moment
    // later, and the keys after wait for the click.
    void ButtonPressing(GtkWidget* button);
    void ButtonDone();
    // The window that a key closed gives the keyboard back to the window it
    // belongs to.
    void GiveKeyboardToOwner(const wxWindow& closing);
    // Holds the keys the server sent the window that goes and the program has
    // yet to read, which GTK would drop: it gives no key to a window that is
    // hidden or destroyed.
    void TakeKeysQueuedFor(const wxWindow& window);
    // Whether what happens now was asked for by a key.
    bool ByKey() const;
    // Takes the key event the toolkit is dispatching out of its way; false
    // when it goes on as it came.
    bool Hold(wxEvent& event);
    // Hands the held keys on while the keyboard stays where it is.
    void HandOn();
    bool Waiting() const;
    void StartWaiting();
    void GiveKeyboardToOpening();
    // The window held keys go to: the one with the keyboard, else the one
    // that did not take it in time, else the one the key came to, else the
    // main window.
    wxWindow* Receiver(const HeldKey& key) const;

    std::function<wxWindow*()> m_mainWindow;
    wxWeakRef<wxTopLevelWindow> m_opening;
    // The opening window has been asked to take the keyboard.
    bool m_presented = false;
    bool m_closing = false;
    std::unique_ptr<PressedButton> m_pressed;
    unsigned m_activateSignal = 0;
    unsigned long m_activateHook = 0;
    Clock::time_point m_until;
    std::deque<std::unique_ptr<HeldKey>> m_held;
    // The key event being handed on, which passes.
    const HeldKey* m_passing = nullptr;
    // The last press was a key's, not a mouse button's: a command a key asks
    // for may open its window a moment after the key's own dispatch.
    bool m_lastPressWasKey = false;
    wxTimer m_timer;
    // Held keys go on to the progress window while a long line is laid out;
    // the layout refuses them to any other window.
    TimerTicksThroughTextLayout m_timerThrough{m_timer};
};

// Whether the keys sent so far have taken effect: the installed handover, if
// any, is settled, and no clipboard read or write waits in a loop of its own
// (where a key would open the clipboard a second time). Main thread only.
bool KeyboardSettled();

} // namespace platform
