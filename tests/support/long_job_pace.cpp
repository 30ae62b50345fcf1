// The wrappers the window tests' link puts in place of the long job's seam
// (the linker's --wrap, as for the pauses in scaled_pauses.cpp): they ask the
// pace in place, or the program's own answers when there is none.
#include "support/long_job_pace.h"

namespace {
twtest::LongJobPace* g_pace = nullptr;
} // namespace

// long_job_seam::WindowDue and long_job_seam::Asked, by their linker names.
extern "C" {
bool __real__ZN13long_job_seam9WindowDueENSt6chrono8durationIlSt5ratioILl1ELl1000000000EEEE(
    std::chrono::steady_clock::duration ran);
void __real__ZN13long_job_seam5AskedERK7LongJobRKSt8functionIFbvEE(
    const LongJob& job, const std::function<bool()>& takeEvents);

bool __wrap__ZN13long_job_seam9WindowDueENSt6chrono8durationIlSt5ratioILl1ELl1000000000EEEE(
    std::chrono::steady_clock::duration ran)
{
    return g_pace
               ? g_pace->ShowsNow(ran)
               : __real__ZN13long_job_seam9WindowDueENSt6chrono8durationIlSt5ratioILl1ELl1000000000EEEE(
                     ran);
}

void __wrap__ZN13long_job_seam5AskedERK7LongJobRKSt8functionIFbvEE(
    const LongJob& job, const std::function<bool()>& takeEvents)
{
    if (g_pace)
        g_pace->Asked(job, takeEvents);
    else
        __real__ZN13long_job_seam5AskedERK7LongJobRKSt8functionIFbvEE(job, takeEvents);
}
}

namespace twtest {

LongJobPace::LongJobPace() : m_before(g_pace)
{
    g_pace = this;
}

LongJobPace::~LongJobPace()
{
    g_pace = m_before;
}

LongJobPace* LongJobPace::InPlace()
{
    return g_pace;
}

} // namespace twtest
