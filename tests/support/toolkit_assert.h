// Turns a toolkit assertion into a failure of the running test, with the
// calls that led to it: an assertion seen only under load is otherwise
// hard to place.
#pragma once

#include <wx/string.h>

namespace twtest {

// For wxSetAssertHandler in each test program's main.
void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg);

} // namespace twtest
