// Where the user's wait for a command begins: at the last key or click the
// program saw, but at the command itself when a menu chose it, whose key or
// click GTK keeps to itself; a job counting from the key that opened the menu
// showed its progress window at once for a command of a fifth of a second.
#include "ui/user_input_clock.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <memory>

TEST(UserInputClock, AWaitBeginsAtTheLastKeyOrAtTheMenuCommandAfterIt)
{
    const UserInputClock clock;
    wxEvtHandler window;
    wxKeyEvent key(wxEVT_KEY_DOWN);
    const struct
    {
        const char* name;
        std::shared_ptr<wxEvent> after; // what follows the user's key, or nothing
        bool waitsFromTheKey;
    } cases[] = {
        {"a key alone", nullptr, true},
        {"a menu closing as its item is chosen", std::make_shared<wxMenuEvent>(wxEVT_MENU_CLOSE),
         false},
        {"a command from a menu, an accelerator or the toolbar",
         std::make_shared<wxCommandEvent>(wxEVT_MENU), false},
        {"a button clicked by the key", std::make_shared<wxCommandEvent>(wxEVT_BUTTON), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.ProcessEvent(key);
        const auto pressed = UserInputClock::LastPress();
        ASSERT_TRUE(pressed);
        const auto beforeAfter = UserInputClock::Clock::now();
        if (c.after)
            window.ProcessEvent(*c.after);
        if (c.waitsFromTheKey)
            EXPECT_EQ(*UserInputClock::LastPress(), *pressed);
        else
            EXPECT_GE(*UserInputClock::LastPress(), beforeAfter);
    }
}
