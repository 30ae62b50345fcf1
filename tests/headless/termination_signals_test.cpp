// The termination signals caught for the whole process and handed to the
// main loop, also those that came before it ran; a program started from here
// begins as this one began, and a forked copy ends on them as usual.
#include "platform/host/termination_signals.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int TERMINATION[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// A mask line ("SigBlk", "SigCgt", "SigIgn") of the status of a program
// started from here, as that program reads it.
unsigned long long MaskOfAStartedProgram(const std::string& line)
{
    int out[2];
    if (pipe(out) != 0)
        return ~0ull;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        const std::string pattern = "^" + line + ":";
        execl("/bin/grep", "grep", pattern.c_str(), "/proc/self/status",
              static_cast<char*>(nullptr));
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

unsigned long long Bit(int signal)
{
    return 1ull << (signal - 1);
}

unsigned long long AsMask(const sigset_t& set)
{
    unsigned long long mask = 0;
    for (int signal = 1; signal <= 64; ++signal)
        if (sigismember(&set, signal) == 1)
            mask |= Bit(signal);
    return mask;
}

// How a forked copy of the program that starts nothing ends on SIGTERM.
int ForkedCopyEndsBy()
{
    const pid_t copy = fork();
    if (copy == 0) {
        alarm(20); // a copy the signal did not end ends by this one
        for (;;)
            pause();
    }
    kill(copy, SIGTERM);
    int status = 0;
    while (waitpid(copy, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

TEST(TerminationSignals, CaughtForTheLoopAndUndoneInEveryProgramStarted)
{
    const struct
    {
        const char* name;
        int ignored; // as nohup starts a program
    } cases[] = {
        {"started plainly", 0},
        {"started with hang-up ignored", SIGHUP},
    };
    // What the program found wrong, by the code it ends with.
    enum Fault
    {
        MASK_GIVEN_ON = 10,
        HANDLER_GIVEN_ON,
        IGNORED_NOT_GIVEN_ON,
        COPY_NOT_ENDED,
        WRONG_SIGNALS_RECEIVED,
        FIRST_NOT_NOTED,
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
            platform::CatchTerminationSignals();
            // Before the loop runs: the terminate is kept for it, the
            // ignored signal stays ignored.
            kill(getpid(), SIGTERM);
            if (c.ignored)
                kill(getpid(), c.ignored);

            if (MaskOfAStartedProgram("SigBlk") != AsMask(starting))
                _exit(MASK_GIVEN_ON);
            unsigned long long termination = 0;
            for (int signal : TERMINATION)
                termination |= Bit(signal);
            if (MaskOfAStartedProgram("SigCgt") & termination)
                _exit(HANDLER_GIVEN_ON);
            if (c.ignored && !(MaskOfAStartedProgram("SigIgn") & Bit(c.ignored)))
                _exit(IGNORED_NOT_GIVEN_ON);
            if (ForkedCopyEndsBy() != SIGTERM)
                _exit(COPY_NOT_ENDED);

            std::vector<int> received;
            platform::ReceiveTerminationSignals([&](int signal) { received.push_back(signal); });
            // A signal from another thread reaches the same loop.
            pthread_t other;
            pthread_create(
                &other, nullptr,
                [](void*) -> void* {
                    kill(getpid(), SIGINT);
                    return nullptr;
                },
                nullptr);
            pthread_join(other, nullptr);
            for (int turn = 0; turn < 1000 && received.size() < 2; ++turn)
                g_main_context_iteration(nullptr, TRUE);
            if (received != std::vector<int>{SIGTERM, SIGINT})
                _exit(WRONG_SIGNALS_RECEIVED);
            _exit(platform::FirstTerminationSignal() == SIGTERM ? 0 : FIRST_NOT_NOTED);
        }
        int status = 0;
        ASSERT_EQ(waitpid(program, &status, 0), program);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "10: a started program holds signals back; 11: it starts with the handler; 12: "
               "it does not ignore what this one ignores; 13: a forked copy outlives SIGTERM; "
               "14: the loop got the wrong signals; 15: the first was not noted";
    }
}
