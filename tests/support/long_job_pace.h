// What paces the program's long jobs in the window tests: a pace put in place
// decides when a job's window shows and may keep a job at its ask, its window
// taking events, for as long as the test's user needs. None in place: a job's
// window shows after LongJob::SHOW_AFTER and the job goes on at once, as in
// the program. The tests' link hands the program's seam (ui/long_job_seam.h)
// to the wrappers of long_job_pace.cpp; the program carries none of this.
#pragma once

#include <chrono>
#include <functional>

class LongJob;

namespace twtest {

class LongJobPace
{
public:
    // In place from now on, until it goes (the one before is then back).
    LongJobPace();
    virtual ~LongJobPace();
    LongJobPace(const LongJobPace&) = delete;
    LongJobPace& operator=(const LongJobPace&) = delete;

    // Whether the window of a job that has run this long shows now.
    virtual bool ShowsNow(std::chrono::steady_clock::duration ran) const = 0;
    // Called at each ask of a job once its window shows, after the window
    // has taken its events; `takeEvents` lets the window take them again and
    // answers false once the job has been cancelled. The job goes on when
    // this returns.
    virtual void Asked(const LongJob& job, const std::function<bool()>& takeEvents) = 0;

    // The pace in place; null when none.
    static LongJobPace* InPlace();

private:
    LongJobPace* m_before;
};

} // namespace twtest
