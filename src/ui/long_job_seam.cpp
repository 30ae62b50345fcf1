// The program's side of the long job's seam; kept out of long_job.cpp so that
// the tests' build can link its own in their place.
#include "ui/long_job_seam.h"

#include "ui/long_job.h"

namespace long_job_seam {

bool WindowDue(std::chrono::steady_clock::duration ran)
{
    return ran >= LongJob::SHOW_AFTER;
}

void Asked(const LongJob&, const std::function<bool()>&) {}

} // namespace long_job_seam
