// Reads the stand-in host's switches from its environment.
#include "host_switches.h"

#include <cstdlib>

namespace {

// Turns environment variables into a HostSwitches value. On/off switches go through IsSet, which
// counts an empty variable as unset; the others are parsed or copied, and absent ones keep the
// struct's defaults.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

HostSwitches HostSwitches::FromEnvironment()
{
    HostSwitches switches;
    switches.noMainWindow = IsSet(HOST_ENV_NO_MAIN_WINDOW);
    switches.noConsole = IsSet(HOST_ENV_NO_CONSOLE);
    switches.consoleWithoutEdit = IsSet(HOST_ENV_CONSOLE_WITHOUT_EDIT);
    if (const char* delay = std::getenv(HOST_ENV_MAIN_WINDOW_DELAY)) {
        const double seconds = std::strtod(delay, nullptr);
        // Text that is no number gives 0, as a negative one does: "2.5" waits 2.5 seconds, "-1"
        // and "soon" do not wait.
        switches.mainWindowDelaySeconds = seconds > 0 ? seconds : 0;
    }
    if (const char* text = std::getenv(HOST_ENV_IGNORE_CONFIRM_OF))
        switches.ignoreConfirmOf = text;
    if (const char* times = std::getenv(HOST_ENV_IGNORE_CONFIRM_TIMES))
        switches.ignoreConfirmTimes = std::strtol(times, nullptr, 10);
    if (const char* text = std::getenv(HOST_ENV_STOP_ON_TEXT))
        switches.stopOnText = text;
    if (const char* log = std::getenv(HOST_ENV_LOG_FILE))
        switches.logFile = log;
    return switches;
}
