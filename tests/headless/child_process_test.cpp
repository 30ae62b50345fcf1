// Whether a child program is stopped, as the program asks before it sends
// SketchUp a line: the process as a whole, whichever of its threads is held.
#include "platform/host/child_process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <pthread.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void* Idle(void*)
{
    for (;;)
        pause();
}

// A child with a second thread; its first thread ends when `firstEnds`.
pid_t ChildWithTwoThreads(bool firstEnds)
{
    const pid_t child = fork();
    if (child == 0) {
        pthread_t second;
        if (pthread_create(&second, nullptr, Idle, nullptr) != 0)
            _exit(1);
        // The thread alone, without unwinding the test's stack.
        if (firstEnds)
            syscall(SYS_exit, 0);
        Idle(nullptr);
    }
    return child;
}

// The state letter of one thread of the process.
char ThreadState(pid_t pid, pid_t thread)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread) +
                       "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

int ThreadCount(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return 0;
}

} // namespace

TEST(ChildProcess, AProcessIsStoppedWhenEveryThreadItRunsIsStopped)
{
    const struct
    {
        const char* name;
        bool firstEnds;
        // What holds it: SIGSTOP, or a tracer holding its first thread only.
        bool wholeStopped;
        bool stopped;
    } cases[] = {
        {"stopped whole", false, true, true},
        {"stopped whole after its first thread ended", true, true, true},
        {"its first thread held by a tracer, the other running", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t child = ChildWithTwoThreads(c.firstEnds);
        ASSERT_GT(child, 0);
        ASSERT_TRUE(twtest::PumpUntil([&] {
            return ThreadCount(child) == 2 && (!c.firstEnds || ThreadState(child, child) == 'Z');
        })) << "the child did not start its thread";
        EXPECT_FALSE(platform::IsProcessStopped(child));
        if (c.wholeStopped) {
            ASSERT_EQ(kill(child, SIGSTOP), 0);
            // Once every thread that runs has stopped, whatever the first one is.
            EXPECT_TRUE(twtest::PumpUntil([&] { return platform::IsProcessStopped(child); }));
        } else {
            ASSERT_EQ(ptrace(PTRACE_SEIZE, child, nullptr, nullptr), 0) << "no tracing here";
            ASSERT_EQ(ptrace(PTRACE_INTERRUPT, child, nullptr, nullptr), 0);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, __WALL), child);
            ASSERT_EQ(ThreadState(child, child), 't');
            EXPECT_EQ(platform::IsProcessStopped(child), c.stopped);
            ptrace(PTRACE_DETACH, child, nullptr, nullptr);
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}
