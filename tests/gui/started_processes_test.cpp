// The processes the real program starts: none on a start of its own, watched
// by a process tracer from its first instruction to its end; those the
// toolkit starts for it get their signals as usual.
#include "program_process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <csignal>
#include <fstream>
#include <map>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

// Debian 12's glibc declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

using twtest::Program;
using twtest::PumpUntil;
using twtest::Shell;
using twtest::WindowName;

namespace {

// The lines of a trace by `strace -f` that start a process: an exec, a
// fork, or a clone that makes no thread. The first exec is the program's own.
std::vector<std::string> ProcessesStarted(const std::string& traceFile)
{
    std::ifstream trace(traceFile);
    std::vector<std::string> started;
    bool ownExec = true;
    for (std::string line; std::getline(trace, line);) {
        const auto calls = [&](const char* name) {
            return line.find(std::string(" ") + name + "(") != std::string::npos;
        };
        const bool exec = calls("execve");
        if (exec && ownExec) {
            ownExec = false;
            continue;
        }
        const bool clone =
            (calls("clone") || calls("clone3")) && line.find("CLONE_THREAD") == std::string::npos;
        if (exec || clone || calls("fork") || calls("vfork"))
            started.push_back(line);
    }
    return started;
}

} // namespace

TEST(StartedProcesses, AStartRunsNoOtherProgram)
{
    if (Shell("command -v xdotool").empty() || Shell("command -v strace").empty())
        GTEST_SKIP() << "xdotool or strace is not installed";
    twtest::TempDir dir;
    dir.Write("one.rb", "puts 'one'\n");
    dir.Write("tarnwick.ini", "");
    const std::string trace = dir.File("trace.log").utf8_string();
    Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "one.rb"}, {},
                    {"strace", "-f", "-qq", "-e", "trace=execve,fork,vfork,clone,clone3", "-e",
                     "signal=none", "-o", trace});
    const std::string window = program.FindWindow();
    ASSERT_FALSE(window.empty()) << "no main window appeared";
    ASSERT_TRUE(PumpUntil([&] { return WindowName(window).find("one.rb") != std::string::npos; }));
    // The end is watched too: it must not start anything either.
    ASSERT_EQ(kill(program.ProgramPid(), SIGTERM), 0);
    ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not end";
    std::string started;
    for (const std::string& line : ProcessesStarted(trace))
        started += line + "\n";
    EXPECT_TRUE(started.empty()) << "the program started processes:\n" << started;
    EXPECT_FALSE(twtest::ReadBytes(wxString::FromUTF8(trace)).empty()) << "nothing was traced";
}

namespace {

// A field of /proc/PID/status ("SigBlk", "Name"); empty when there is none.
std::string StatusField(long pid, const std::string& name)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name + ":", 0) == 0) {
            const size_t value = line.find_first_not_of(" \t", name.size() + 1);
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    return std::string();
}

// Whether the process's environment has the home folder.
bool HasHome(long pid, const std::string& home)
{
    const std::string wanted = "HOME=" + home;
    std::ifstream environment("/proc/" + std::to_string(pid) + "/environ");
    for (std::string variable; std::getline(environment, variable, '\0');)
        if (variable == wanted)
            return true;
    return false;
}

// The processes, other than the program itself, whose environment has the
// program's own home folder: whatever it started, however many hands it went
// through (a daemon leaves its parent, but keeps its environment).
std::vector<long> StartedFrom(const std::string& home, long program)
{
    std::vector<long> found;
    wxDir proc("/proc");
    wxString name;
    for (bool more = proc.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more;
         more = proc.GetNext(&name)) {
        long pid = 0;
        if (name.ToLong(&pid) && pid != program && HasHome(pid, home))
            found.push_back(pid);
    }
    return found;
}

// The signals the process holds back; none for one that has gone.
unsigned long long HeldBack(long pid)
{
    const std::string mask = StatusField(pid, "SigBlk");
    return mask.empty() ? 0 : std::stoull(mask, nullptr, 16);
}

} // namespace

// Started on a display with no session bus and the accessibility bridge on,
// the program has GLib start a session bus, which starts the accessibility
// bus and its registry: each begins with no signal held back, and each ends
// on SIGTERM once the program has ended.
TEST(StartedProcesses, ProgramsTheToolkitStartsGetTheirSignals)
{
    if (Shell("command -v xdotool").empty() || Shell("command -v dbus-launch").empty())
        GTEST_SKIP() << "xdotool or dbus-launch is not installed";
    twtest::TempDir dir;
    dir.Write("one.rb", "puts 'one'\n");
    dir.Write("tarnwick.ini", "");
    const std::string home = dir.Path().utf8_string();
    std::vector<long> started;
    {
        Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "one.rb"},
                        {"DBUS_SESSION_BUS_ADDRESS", "NO_AT_BRIDGE", "GTK_A11Y"});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        // GLib starts the session bus (dbus-launch); the bridge then has
        // the accessibility bus started through it. A process caught between
        // its fork and its exec holds every signal back for that while, and
        // one that daemonizes leaves a parent that ends: the processes are
        // judged once they have settled.
        const auto settled = [&] {
            started = StartedFrom(home, program.Pid());
            bool launcher = false, accessibility = false, blocked = false;
            for (long pid : started) {
                launcher = launcher || StatusField(pid, "Name") == "dbus-launch";
                accessibility = accessibility || StatusField(pid, "Name") == "at-spi-bus-laun";
                blocked = blocked || HeldBack(pid) != 0;
            }
            return launcher && accessibility && !blocked;
        };
        const bool startedSettled = PumpUntil(settled);
        for (long pid : started)
            EXPECT_EQ(HeldBack(pid), 0u) << StatusField(pid, "Name") << " holds signals back";
        ASSERT_TRUE(startedSettled) << "the session and accessibility buses were not started";
        ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
        ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not end";
    }
    // Each is ended, those that another one started meanwhile too. Each is
    // held by a descriptor of its own from when it is found: a number that
    // another process takes once it has gone is never signalled nor waited for.
    std::map<long, std::pair<int, std::string>> signalled; // pid -> descriptor, name
    const auto ended = [](int pidfd) {
        pollfd gone{pidfd, POLLIN, 0};
        return poll(&gone, 1, 0) != 0;
    };
    const auto allEnded = [&] {
        for (long pid : StartedFrom(home, 0)) {
            if (signalled.count(pid))
                continue;
            const int pidfd = pidfd_open(pid_t(pid), 0);
            if (pidfd < 0)
                continue; // gone already
            if (!HasHome(pid, home)) {
                close(pidfd); // gone, and another process has its number
                continue;
            }
            signalled[pid] = {pidfd, StatusField(pid, "Name")};
            pidfd_send_signal(pidfd, SIGTERM, nullptr, 0);
        }
        for (const auto& [pid, held] : signalled)
            if (!ended(held.first))
                return false;
        return true;
    };
    EXPECT_TRUE(PumpUntil(allEnded));
    for (const auto& [pid, held] : signalled) {
        if (!ended(held.first)) {
            ADD_FAILURE() << held.second << " outlived SIGTERM";
            pidfd_send_signal(held.first, SIGKILL, nullptr, 0);
        }
        close(held.first);
    }
}
