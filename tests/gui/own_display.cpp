// The X server and the session bus of a window test process's own, started
// before the toolkit connects.
#include "gui/own_display.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace twtest {
namespace {

// Starts a server whose arguments name, in place of `fdMark`, the file
// descriptor it announces itself on once it takes connections (its
// display's number, its bus's address), and returns that line; empty when
// it did not start.
std::string StartAnnouncingServer(std::vector<std::string> args, const std::string& fdMark)
{
    int told[2];
    if (pipe(told) != 0)
        return std::string();
    for (std::string& arg : args)
        if (const size_t at = arg.find(fdMark); at != std::string::npos)
            arg.replace(at, fdMark.size(), std::to_string(told[1]));
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(told[0]);
        close(told[1]);
        return std::string();
    }
    if (pid == 0) {
        // The server ends with the test process, even one that crashes or
        // that a time limit kills.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(1);
        close(told[0]);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(told[1]);
    std::string line;
    char c = 0;
    while (read(told[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(told[0]);
    if (line.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::fprintf(stderr, "%s of the test's own did not start\n", args[0].c_str());
    }
    return line;
}

// The screen asked for, else that of the display given, so that a test run
// under a small or a large screen keeps it.
std::string ScreenOfTheRun()
{
    if (const char* asked = std::getenv("TW_TEST_SCREEN"); asked && *asked)
        return asked;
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

bool AccessibilityBridgeOn()
{
    const char* accessibility = std::getenv("GTK_A11Y");
    return !std::getenv("NO_AT_BRIDGE") &&
           !(accessibility && std::strcmp(accessibility, "none") == 0);
}

} // namespace

bool TakeADisplayOfItsOwn()
{
    // With GLX, as a user's display has it: whether the toolkit reads
    // OpenGL as it starts is the program's to choose.
    const std::string number =
        StartAnnouncingServer({"Xvfb", "-displayfd", "{fd}", "-screen", "0", ScreenOfTheRun(),
                               "-nolisten", "tcp", "-noreset"},
                              "{fd}");
    if (number.empty())
        return false;
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

bool TakeASessionBusOfItsOwnIfTheBridgeIsOn()
{
    if (!AccessibilityBridgeOn())
        return true;
    // The bus starts the accessibility bus's launcher with its own
    // environment: DISPLAY is the process's own by now, on which the
    // launcher announces the accessibility bus.
    const std::string address = StartAnnouncingServer(
        {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address={fd}"}, "{fd}");
    if (address.empty())
        return false;
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return true;
}

} // namespace twtest
