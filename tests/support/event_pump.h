// The one way the window tests and the benchmarks let the program's events
// run: pending, toolkit and idle events in rounds, and a wait for a state the
// events bring. Needs the toolkit only, not the test framework.
#pragma once

#include "support/wait_limit.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>

namespace twtest {

// Processes pending and idle events so that posted work and repaints happen.
inline void PumpEvents(int rounds = 3)
{
    if (!wxTheApp)
        return;
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        if (wxEventLoopBase::GetActive())
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
        else
            wxYield();
        wxTheApp->ProcessIdle();
    }
}

// What a wait does between two rounds: a test naps, giving the processor
// back to a loaded machine; a benchmark goes straight on, as a nap would add
// to the time it measures and to how long a window takes to answer.
enum class Between
{
    Nap,
    NoNap
};

// Processes events until the condition holds; false when the suite's wait
// limit ran out first. Tests wait for the state they need this way, never
// for a set time.
inline bool PumpUntil(const std::function<bool()>& condition, Between between = Between::Nap)
{
    const auto end = std::chrono::steady_clock::now() + WAIT_LIMIT;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        PumpEvents(1);
        if (between == Between::Nap)
            wxMilliSleep(5);
    }
    return true;
}

} // namespace twtest
