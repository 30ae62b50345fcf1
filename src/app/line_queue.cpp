// The locked queue of lines read from SketchUp.
#include "app/line_queue.h"

// Hands lines from pushers to takers in the order they arrived, each method holding the same
// recursive lock only for its own step.
LineQueue::LineQueue() : m_lines(std::make_unique<wxArrayString>()) {}

LineQueue::~LineQueue() = default;

void LineQueue::Push(const wxString& line)
{
    wxCriticalSectionLocker lock(m_lock);
    m_lines->Add(line);
}

int LineQueue::Count()
{
    wxCriticalSectionLocker lock(m_lock);
    return int(m_lines->size());
}

wxString LineQueue::PopFront()
{
    wxCriticalSectionLocker lock(m_lock);
    // Count may be outdated by now, so emptiness is tested again under the lock.
    if (m_lines->empty())
        return wxString();
    const wxString line = (*m_lines)[0];
    m_lines->RemoveAt(0);
    return line;
}

void LineQueue::Clear()
{
    wxCriticalSectionLocker lock(m_lock);
    m_lines->Clear();
}
