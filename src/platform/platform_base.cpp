// The last error code and the scaled sleep of the platform layer.
#include "platform/platform_base.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {

namespace {
// Held per thread: a code set on one thread is never seen by GetLastError on another.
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

double SleepScale()
{
    const char* text = std::getenv("TARNWICK_SLEEP_SCALE");
    if (!text || !*text)
        return 1.0;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // Written as a negation so that NaN, which strtod accepts, is refused too; so are trailing
    // text ("0.5x") and values above 1.
    if (end == text || *end != '\0' || !(scale >= 0.0) || scale > 1.0)
        return 1.0;
    return scale;
}

void Sleep(unsigned long milliseconds)
{
    // Counted in microseconds so that short scaled sleeps keep their fraction: 5 ms at 0.1 gives
    // 500.
    const double micros = static_cast<double>(milliseconds) * 1000.0 * SleepScale();
    if (micros <= 0.0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(micros)));
}

} // namespace platform
