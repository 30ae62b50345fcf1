// Where the tests step into a long job: when its window shows, and what
// happens at each ask once it shows. The program has the plain answers of
// long_job_seam.cpp; the tests' build links its own in their place (the
// linker's --wrap, tests/support/long_job_pace.h), so that nothing in the
// program waits for a test's hand.
#pragma once

#include <chrono>
#include <functional>

class LongJob;

namespace long_job_seam {

// Whether the window of a job that has run this long shows now: once it has
// run LongJob::SHOW_AFTER.
bool WindowDue(std::chrono::steady_clock::duration ran);

// Called at each ask of a job once its window shows, after the window has
// taken its events; `takeEvents` lets the window take them again and answers
// false once the job has been cancelled. The job goes on when this returns:
// at once.
void Asked(const LongJob& job, const std::function<bool()>& takeEvents);

} // namespace long_job_seam
