// A failed toolkit assertion written to the error output.
#include "app/toolkit_assertions.h"

#include <wx/msgout.h>

void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    wxString text =
        wxString::Format(wxS("%s(%d): assertion \"%s\" failed in %s()"), file, line, cond, func);
    if (!msg.empty())
        text << wxS(": ") << msg;
    // Straight to the error output: a log target of the toolkit's may show a
    // window, and an assertion can fail inside one.
    wxMessageOutputStderr().Output(text);
}
