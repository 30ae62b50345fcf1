#include "support/toolkit_assert.h"

#include <gtest/gtest.h>
#include <wx/stackwalk.h>

#include <string>

namespace twtest {
namespace {

class CallsText : public wxStackWalker
{
public:
    std::string text;

protected:
    void OnStackFrame(const wxStackFrame& frame) override
    {
        text += "  " + frame.GetName().utf8_string();
        if (frame.HasSourceLocation())
            text += " (" + frame.GetFileName().utf8_string() + ":" +
                    std::to_string(frame.GetLine()) + ")";
        text += "\n";
    }
};

} // namespace

void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg)
{
    CallsText calls;
    calls.Walk(2, 24); // past the handler and the toolkit's dispatch to it
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "toolkit assertion in " << func.utf8_string() << ": " << cond.utf8_string() << " "
        << msg.utf8_string() << "\ncalled from:\n"
        << calls.text;
}

} // namespace twtest
