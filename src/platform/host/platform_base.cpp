// The last error code and the sleep of the platform layer.
#include "platform/host/platform_base.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
thread_local unsigned long t_lastError = ERROR_SUCCESS;
}

unsigned long GetLastError()
{
    return t_lastError;
}

void SetLastError(unsigned long code)
{
    t_lastError = code;
}

void Sleep(unsigned long milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace platform
