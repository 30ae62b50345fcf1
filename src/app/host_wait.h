// A wait for SketchUp that keeps the program answering: the program's windows
// take no commands meanwhile, events are handled between short naps, and a
// wait that lasts as long as a long job before its window shows what it waits
// for with a Cancel button, over the window the caller names.
#pragma once

#include <wx/string.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <chrono>
#include <memory>

class wxGenericProgressDialog;

namespace platform {
class KeptKeyboardFocus;
}

class HostWait
{
public:
    // The window shown for a long wait belongs to `owner` (none: no window).
    HostWait(const wxString& message, wxWindow* owner);
    ~HostWait();
    HostWait(const HostWait&) = delete;
    HostWait& operator=(const HostWait&) = delete;

    // Waits about the milliseconds while events are handled; false once the
    // user has cancelled the wait.
    bool Pause(unsigned long milliseconds);
    // Handles the events that are waiting; false once the user has cancelled.
    bool HandleEvents();
    bool Cancelled() const { return m_cancelled; }
    // What the wait says it waits for, from now on.
    void SetMessage(const wxString& message);
    const wxString& Message() const { return m_message; }

private:
    wxString m_message;
    // The owner may go while the events are handled.
    wxWeakRef<wxWindow> m_owner;
    std::chrono::steady_clock::time_point m_start;
    // The keyboard goes back where it was once the windows are enabled again.
    std::unique_ptr<platform::KeptKeyboardFocus> m_keptFocus;
    std::unique_ptr<wxWindowDisabler> m_disabler;
    std::unique_ptr<wxGenericProgressDialog> m_dialog;
    bool m_cancelled = false;
};
