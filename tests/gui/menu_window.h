// Opening a window of the started program from its menu as a user does, and
// closing it again once the test has seen what it needs.
#pragma once

#include "gui/modal_dialog_script.h"
#include "started_program.h"

#include <functional>
#include <string>
#include <vector>

namespace twtest {

// Chooses the command and waits for the top-level window it shows (a modal
// window runs its own loop inside the command: the ticker looks from there).
// Once `ready` holds for the window (and every event the display sent before
// is taken in), `use` runs on it and the window is closed as its close box
// closes it; returns when it is gone and taken apart.
// Answers the window's title, "" when no window became ready.
inline std::string OpenUseAndClose(int command, const std::function<bool(GtkWindow*)>& ready,
                                   const std::function<void(GtkWindow*)>& use = {})
{
    TwEditorFrame* frame = wxGetApp().m_frame;
    const std::vector<GtkWindow*> before = VisibleWindows();
    GtkWindow* opened = nullptr;
    std::string title;
    ModalTicker ticker([&] {
        for (GtkWindow* window : VisibleWindows())
            if (!Contains(before, window))
                opened = window;
        // Closed before the toolkit has taken in the X server's notice that
        // the window is mapped, a window would be counted as shown again by
        // that late notice, though hidden.
        if (!opened || !ready(opened) || gdk_events_pending())
            return false;
        title = gtk_window_get_title(opened) ? gtk_window_get_title(opened) : "";
        if (use)
            use(opened);
        // The use may have closed the window, and a closed window may be
        // freed by now: it is closed here only while it is still shown, which
        // the pointer is only compared to tell.
        if (!Contains(VisibleWindows(), opened))
            return true;
        if (wxTopLevelWindow* window = ProgramWindow(opened)) {
            if (!window->IsBeingDeleted())
                window->Close();
        } else {
            gtk_window_close(opened);
        }
        return true;
    });
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    const bool seen = PumpUntil([&ticker] { return ticker.Done(); });
    EXPECT_TRUE(seen) << "no window became ready";
    // Gone, and its command done with it, before anything else opens. The
    // pointer is only compared: the window may be freed by now.
    EXPECT_TRUE(PumpUntil([&] {
        if (opened && Contains(VisibleWindows(), opened))
            return false;
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetHandle() == reinterpret_cast<GtkWidget*>(opened) &&
                (window->IsShown() || wxTheApp->IsScheduledForDestruction(window)))
                return false;
        return true;
    })) << title
        << " stayed open";
    return seen ? title : std::string();
}

} // namespace twtest
