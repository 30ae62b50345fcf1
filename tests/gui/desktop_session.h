// A desktop as a user has it, for window tests whose point is focus or
// activation: Debian's openbox window manager on the test display for the life
// of an object, and choosing an item of a pop-up menu by real input.
#pragma once

#include "gui/user_input.h"
#include "gui/window_manager.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <functional>
#include <optional>

namespace twtest {

// Openbox on the display for the life of an object; IsRunning() is false when
// it is not installed or did not come up.
using OpenboxSession = WindowManager;

// Runs the body twice: on the bare display, where the keyboard follows the
// pointer and nothing activates windows, and under openbox, which activates
// and focuses them as a desktop does.
inline void OnBothDesktops(const std::function<void()>& body)
{
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under openbox" : "without a window manager");
        std::optional<OpenboxSession> desktop;
        if (managed) {
            desktop.emplace();
            if (!desktop->IsRunning()) {
                ADD_FAILURE() << "openbox is needed for this test";
                return;
            }
        }
        body();
    }
}

// Opens a pop-up menu with a real click on the button, then chooses its item
// by pressing the Down key `downs` times and Enter, as a user may. The menu
// must be the one the button opens.
inline void ChooseFromPopUp(wxWindow* button, wxMenu* menu, int downs)
{
    ASSERT_TRUE(button && menu && button->IsShownOnScreen());
    int opened = 0;
    auto onOpen = [&opened, downs](wxMenuEvent& event) {
        event.Skip();
        if (opened++)
            return;
        wxTheApp->CallAfter([downs] {
            wxUIActionSimulator keys;
            for (int n = 0; n < downs; ++n)
                keys.Char(WXK_DOWN);
            keys.Char(WXK_RETURN);
        });
    };
    bool closed = false;
    auto onClose = [&closed](wxMenuEvent& event) {
        event.Skip();
        closed = true;
    };
    menu->Bind(wxEVT_MENU_OPEN, onOpen);
    menu->Bind(wxEVT_MENU_CLOSE, onClose);

    wxGetTopLevelParent(button)->Raise();
    PumpEvents();
    EXPECT_TRUE(WindowsPlaced()) << "the windows were not placed";
    EXPECT_TRUE(MovePointer(button->GetScreenRect().GetPosition() + wxPoint(3, 3)));
    wxUIActionSimulator().MouseClick();
    // Another menu that opened would keep its grab, and the keyboard.
    if (!PumpUntil([&opened] { return opened > 0; }))
        wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&closed] { return closed; })) << "the menu did not close";
    PumpEvents();
    menu->Unbind(wxEVT_MENU_OPEN, onOpen);
    menu->Unbind(wxEVT_MENU_CLOSE, onClose);
    EXPECT_EQ(opened, 1) << "the menu opened once";
}

} // namespace twtest
