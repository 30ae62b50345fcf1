// What becomes of a failed toolkit assertion in the program: a line on the
// error output, and the program goes on.
#pragma once

#include <wx/string.h>

// For wxSetAssertHandler, before the toolkit starts. The toolkit's own window
// for a failed assertion offers to stop the program, and with it the user's
// unsaved work; the line says what failed, where, and why.
void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg);
