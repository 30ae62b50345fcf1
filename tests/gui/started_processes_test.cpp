// The processes the real program starts: none on a start of its own, watched
// by a process tracer from its first instruction to its end.
#include "program_process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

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
