// The wrappers the window tests' link puts in place of the program's pauses
// (the linker's --wrap: calls of a symbol reach __wrap_symbol, and
// __real_symbol reaches the symbol itself).
#include "support/scaled_pauses.h"

#include <atomic>

class HostWait;

namespace {
// The macro player pauses on a thread of its own.
std::atomic<double> g_share{1.0};

unsigned long Scaled(unsigned long milliseconds)
{
    return static_cast<unsigned long>(static_cast<double>(milliseconds) * g_share.load());
}
} // namespace

// platform::Sleep(unsigned long) and HostWait::Pause(unsigned long), by their
// linker names; a member function takes its object as the first argument.
extern "C" {
void __real__ZN8platform5SleepEm(unsigned long milliseconds);
bool __real__ZN8HostWait5PauseEm(HostWait* wait, unsigned long milliseconds);

void __wrap__ZN8platform5SleepEm(unsigned long milliseconds)
{
    __real__ZN8platform5SleepEm(Scaled(milliseconds));
}

bool __wrap__ZN8HostWait5PauseEm(HostWait* wait, unsigned long milliseconds)
{
    return __real__ZN8HostWait5PauseEm(wait, Scaled(milliseconds));
}
}

namespace twtest {

ScaledPauses::ScaledPauses(double share) : m_saved(g_share.exchange(share)) {}

ScaledPauses::~ScaledPauses()
{
    g_share = m_saved;
}

} // namespace twtest
