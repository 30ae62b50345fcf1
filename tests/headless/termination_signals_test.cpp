// The termination signals held for the whole process: in every thread made
// after, and in none of the programs it starts.
#include "platform/termination_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int TERMINATION[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The signal mask a program started from here begins with, as it reads it.
unsigned long long MaskOfAStartedProgram()
{
    int out[2];
    if (pipe(out) != 0)
        return ~0ull;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        execl("/bin/grep", "grep", "^SigBlk:", "/proc/self/status", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(out[0]);
    waitpid(child, nullptr, 0);
    return text.size() > 7 ? std::stoull(text.substr(7), nullptr, 16) : ~0ull;
}

unsigned long long AsMask(const sigset_t& set)
{
    unsigned long long mask = 0;
    for (int signal = 1; signal <= 64; ++signal)
        if (sigismember(&set, signal) == 1)
            mask |= 1ull << (signal - 1);
    return mask;
}

} // namespace

TEST(TerminationSignals, HeldInEveryThreadAndInNoProgramStarted)
{
    const struct
    {
        const char* name;
        int ignored; // as nohup starts a program
    } cases[] = {
        {"started plainly", 0},
        {"started with hang-up ignored", SIGHUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // In a child of its own: the policy is the whole process's, for good.
        const pid_t program = fork();
        if (program == 0) {
            if (c.ignored)
                std::signal(c.ignored, SIG_IGN);
            sigset_t starting;
            pthread_sigmask(SIG_BLOCK, nullptr, &starting);
            platform::HoldTerminationSignals();
            sigset_t inThread;
            std::thread([&inThread] { pthread_sigmask(SIG_BLOCK, nullptr, &inThread); }).join();
            for (int signal : TERMINATION)
                if ((sigismember(&inThread, signal) == 1) != (signal != c.ignored))
                    _exit(10 + signal);
            _exit(MaskOfAStartedProgram() == AsMask(starting) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(program, &status, 0), program);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "1: a started program holds them; 10 + a signal: a thread gets that one wrong";
    }
}
