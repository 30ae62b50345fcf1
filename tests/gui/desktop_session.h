// A desktop as a user has it, for window tests whose point is focus or
// activation: Debian's openbox window manager on the test display for the life
// of an object, and choosing an item of a pop-up menu by real input.
#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/process.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <functional>
#include <optional>

namespace twtest {

// Runs openbox on the display; IsRunning() is false when it is not installed
// or did not come up. Ending it (by its process id) gives the windows back
// undecorated.
class OpenboxSession
{
public:
    OpenboxSession()
    {
        wxPathList path;
        path.AddEnvList(wxS("PATH"));
        const wxString program = path.FindAbsoluteValidPath(wxS("openbox"));
        Display* display = XOpenDisplay(nullptr);
        if (program.empty() || !display)
            return;
        // A manager that ran before left its check window's id behind.
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        XDeleteProperty(display, DefaultRootWindow(display), check);
        XSync(display, False);
        m_pid = wxExecute(program + wxS(" --sm-disable"), wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE);
        for (int wait = 0; m_pid > 0 && wait < 500 && !m_running; ++wait) {
            wxMilliSleep(10);
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                items > 0)
                m_running = true;
            if (data)
                XFree(data);
        }
        XCloseDisplay(display);
        PumpEvents();
    }

    ~OpenboxSession()
    {
        if (m_pid <= 0)
            return;
        wxKill(m_pid, wxSIGTERM);
        for (int wait = 0; wait < 200 && wxProcess::Exists(static_cast<int>(m_pid)); ++wait) {
            wxMilliSleep(10);
            PumpEvents(1);
        }
        PumpEvents();
    }

    OpenboxSession(const OpenboxSession&) = delete;
    OpenboxSession& operator=(const OpenboxSession&) = delete;

    bool IsRunning() const { return m_running; }

private:
    long m_pid = 0;
    bool m_running = false;
};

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
    menu->Bind(wxEVT_MENU_OPEN, onOpen);
    // A menu nobody saw open would otherwise keep its grab.
    wxTimer safety;
    safety.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
    safety.StartOnce(5000);

    wxGetTopLevelParent(button)->Raise();
    PumpEvents();
    wxUIActionSimulator mouse;
    mouse.MouseMove(button->GetScreenRect().GetPosition() + wxPoint(3, 3));
    PumpEvents();
    mouse.MouseClick();
    for (int n = 0; n < 60; ++n) {
        PumpEvents(1);
        wxMilliSleep(5);
    }
    safety.Stop();
    menu->Unbind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_EQ(opened, 1) << "the menu opened once";
}

} // namespace twtest
