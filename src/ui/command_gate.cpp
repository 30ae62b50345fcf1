// Deferring commands that arrive while another runs; see command_gate.h.
#include "ui/command_gate.h"

bool CommandGate::Run(wxCommandEvent& event, const std::function<bool(wxCommandEvent&)>& handle)
{
    if (m_depth != 0) {
        wxCommandEvent kept(event);
        kept.Skip(false);
        kept.ResumePropagation(wxEVENT_PROPAGATE_MAX);
        m_deferred.push_back(kept);
        return true;
    }
    ++m_depth;
    const bool handled = handle(event);
    --m_depth;
    // After the current event is done, and only now that nothing runs: sending
    // them earlier (from inside a modal loop) would only defer them again.
    if (m_depth == 0 && !m_deferred.empty())
        m_owner->CallAfter([this] { RunDeferred(); });
    return handled;
}

void CommandGate::RunDeferred()
{
    std::vector<wxCommandEvent> pending;
    pending.swap(m_deferred);
    for (wxCommandEvent& command : pending)
        m_owner->GetEventHandler()->ProcessEvent(command);
}
