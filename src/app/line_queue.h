// The queue of lines read from SketchUp and not yet handed to the debugger
// controller, guarded by a lock that the thread holding it may take again.
#pragma once

#include <wx/arrstr.h>
#include <wx/thread.h>

#include <memory>

class LineQueue
{
public:
    LineQueue();
    ~LineQueue();
    LineQueue(const LineQueue&) = delete;
    LineQueue& operator=(const LineQueue&) = delete;

    void Push(const wxString& line);
    int Count();
    // The oldest line, removed; empty when the queue is empty.
    wxString PopFront();
    void Clear();

private:
    // Recursive: a line handler's modal loop may read further lines while an
    // outer pass is still between two queue operations.
    wxCriticalSection m_lock{wxCRITSEC_DEFAULT};
    std::unique_ptr<wxArrayString> m_lines;
};
