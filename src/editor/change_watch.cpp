// Watching a document's text for changes; see change_watch.h.
#include "editor/change_watch.h"

#include <wx/stc/stc.h>

ChangeWatch::ChangeWatch(wxStyledTextCtrl& control) : m_control(control)
{
    m_control.Bind(wxEVT_STC_MODIFIED, &ChangeWatch::OnModified, this);
}

ChangeWatch::~ChangeWatch()
{
    // The control holds a plain pointer to this object as event sink, so the watch must end before
    // the control does.
    m_control.Unbind(wxEVT_STC_MODIFIED, &ChangeWatch::OnModified, this);
}

void ChangeWatch::OnModified(wxStyledTextEvent& event)
{
    // Styling raises this event too, but leaves the flag alone.
    if (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
        m_changed = true;
    event.Skip();
}
