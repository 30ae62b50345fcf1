// Turns a toolkit assertion into a failure of the running test, with the
// calls that led to it: an assertion seen only under load is otherwise
// hard to place; and GTK's and GLib's criticals and warnings into failures.
#pragma once

#include <wx/string.h>

namespace twtest {

// For wxSetAssertHandler in each test program's main.
void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg);

// A critical or a warning is GTK (or GLib) telling that it was misused: a size
// it cannot draw, a call out of order, a call before it was set up. From here
// on each fails the running test (or, before any test runs, the test program)
// and is still printed as usual; save a few the toolkit logs of its own
// faults, named with their cause in the check. For each test program's main, before the
// toolkit starts.
void InstallToolkitLogCheck();

} // namespace twtest
