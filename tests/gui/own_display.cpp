// A display of the test process's own, started before the toolkit connects.
#include "gui/own_display.h"

#include <gtest/gtest.h>

#include <fnmatch.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace twtest {
namespace {

std::vector<std::string>& Patterns()
{
    static std::vector<std::string> patterns;
    return patterns;
}

pid_t& ServerPid()
{
    static pid_t pid = 0;
    return pid;
}

std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t colon = std::min(text.find(':', from), text.size());
        if (colon > from)
            parts.push_back(text.substr(from, colon - from));
        from = colon + 1;
    }
    return parts;
}

bool MatchesAny(const std::vector<std::string>& patterns, const std::string& name)
{
    for (const std::string& pattern : patterns)
        if (fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            return true;
    return false;
}

// Whether the test framework's filter chooses the test: its positive
// patterns (all when none), less its negative ones.
bool Chosen(const std::string& filter, const std::string& name)
{
    const size_t dash = filter.find('-');
    std::vector<std::string> positive = Split(filter.substr(0, dash));
    const std::vector<std::string> negative =
        dash == std::string::npos ? std::vector<std::string>() : Split(filter.substr(dash + 1));
    if (positive.empty())
        positive.push_back("*");
    return MatchesAny(positive, name) && !MatchesAny(negative, name);
}

bool AChosenTestIsUnderAWindowManager()
{
    const std::string filter = GTEST_FLAG_GET(filter);
    const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
    for (int s = 0; s < tests.total_test_suite_count(); ++s) {
        const testing::TestSuite& suite = *tests.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(t)->name();
            if (Chosen(filter, name) && MatchesAny(Patterns(), name))
                return true;
        }
    }
    return false;
}

// The screen of the display given, so that a test meant for a small or a
// large screen keeps it.
std::string ScreenLikeTheGivenOne()
{
    std::string screen = "1600x1200x24";
    if (Display* display = XOpenDisplay(nullptr)) {
        const int number = DefaultScreen(display);
        screen = std::to_string(DisplayWidth(display, number)) + "x" +
                 std::to_string(DisplayHeight(display, number)) + "x" +
                 std::to_string(DefaultDepth(display, number));
        XCloseDisplay(display);
    }
    return screen;
}

} // namespace

bool RunUnderAWindowManager(const char* pattern)
{
    Patterns().emplace_back(pattern);
    return true;
}

bool OnADisplayOfItsOwn()
{
    return ServerPid() > 0;
}

bool TakeADisplayOfItsOwnIfNeeded()
{
    if (!AChosenTestIsUnderAWindowManager())
        return true;
    const std::string screen = ScreenLikeTheGivenOne();
    int told[2];
    if (pipe(told) != 0)
        return false;
    const pid_t pid = fork();
    if (pid < 0)
        return false;
    if (pid == 0) {
        // The server ends with the test process, even one that crashes.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        close(told[0]);
        const std::string fd = std::to_string(told[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(told[1]);
    // The server writes its display's number once it takes connections.
    std::string number;
    char c = 0;
    while (read(told[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(told[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::fprintf(stderr, "The display of the test's own (Xvfb) did not start\n");
        return false;
    }
    ServerPid() = pid;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

} // namespace twtest
