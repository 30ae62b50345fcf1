// Runs a window's commands one at a time without losing any: a command that
// arrives while another runs (from inside its modal dialog, or queued behind a
// long operation) is kept and sent to the window again once the running one
// has ended.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <functional>
#include <vector>

class CommandGate
{
public:
    explicit CommandGate(wxWindow* owner) : m_owner(owner) {}
    CommandGate(const CommandGate&) = delete;
    CommandGate& operator=(const CommandGate&) = delete;

    // Runs handle on the event and returns what it returns; while another
    // command runs, keeps the event for later and answers true (taken).
    bool Run(wxCommandEvent& event, const std::function<bool(wxCommandEvent&)>& handle);

private:
    void RunDeferred();

    wxWindow* m_owner;
    int m_depth = 0;
    std::vector<wxCommandEvent> m_deferred;
};
