// When the user last pressed a key or a mouse button, or chose a menu item or
// a command. A command's wait begins there, a moment before the command itself
// may start: GTK clicks a button that a key pressed only once the key is let
// go (or a quarter of a second later).
#pragma once

#include <wx/eventfilter.h>

#include <chrono>
#include <optional>

// One at a time: the program makes one as it starts.
class UserInputClock : public wxEventFilter
{
public:
    using Clock = std::chrono::steady_clock;

    UserInputClock();
    ~UserInputClock() override;
    UserInputClock(const UserInputClock&) = delete;
    UserInputClock& operator=(const UserInputClock&) = delete;

    int FilterEvent(wxEvent& event) override;

    // The last press the installed clock saw; none before the first or
    // while none is installed.
    static std::optional<Clock::time_point> LastPress();
};
