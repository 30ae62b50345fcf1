// When the user last pressed a key or a mouse button.
#include "ui/user_input_clock.h"

#include <wx/event.h>

namespace {
// None while no clock is installed.
std::optional<UserInputClock::Clock::time_point> g_lastPress;
} // namespace

UserInputClock::UserInputClock()
{
    g_lastPress.reset();
    wxEvtHandler::AddFilter(this);
}

UserInputClock::~UserInputClock()
{
    wxEvtHandler::RemoveFilter(this);
    g_lastPress.reset();
}

int UserInputClock::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    // A menu's item is chosen by a key or a click GTK keeps to itself, and a
    // command comes at once from its key (an accelerator) or its click (the
    // toolbar): the wait begins there, not at a key pressed before, such as
    // the one that opened the menu.
    if (type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN ||
        type == wxEVT_RIGHT_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_MENU_CLOSE ||
        type == wxEVT_MENU)
        g_lastPress = Clock::now();
    return Event_Skip;
}

std::optional<UserInputClock::Clock::time_point> UserInputClock::LastPress()
{
    return g_lastPress;
}
