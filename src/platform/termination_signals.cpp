// The termination signals held in every thread and read from a signalfd that
// the main context watches; see termination_signals.h.
#include "platform/termination_signals.h"

#include <glib-unix.h>
#include <glib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

sigset_t g_held;
sigset_t g_startingMask;
bool g_holding = false;
std::function<void(int)> g_received;
int g_first = 0;

// In a child just forked: only async-signal-safe calls. A program it starts
// must get the signals it was meant to get, and a copy of this one that runs
// on has no loop to read them.
void GiveTheStartingMask()
{
    pthread_sigmask(SIG_SETMASK, &g_startingMask, nullptr);
}

gboolean TakeSignals(gint fd, GIOCondition, gpointer)
{
    signalfd_siginfo info;
    for (;;) {
        const ssize_t got = read(fd, &info, sizeof info);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != sizeof info)
            break;
        const int signal = int(info.ssi_signo);
        if (g_first == 0)
            g_first = signal;
        if (g_received)
            g_received(signal);
    }
    return G_SOURCE_CONTINUE;
}

} // namespace

void HoldTerminationSignals()
{
    if (g_holding)
        return;
    g_holding = true;
    sigemptyset(&g_held);
    for (int signal : TERMINATION_SIGNALS) {
        struct sigaction current = {};
        // Held, an ignored signal would be queued all the same and read.
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        sigaddset(&g_held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &g_held, &g_startingMask);
    pthread_atfork(nullptr, nullptr, GiveTheStartingMask);
}

void ReceiveTerminationSignals(std::function<void(int signal)> received)
{
    if (!g_holding || g_received)
        return;
    g_received = std::move(received);
    const int fd = signalfd(-1, &g_held, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) {
        std::perror("tarnwick: termination signals cannot be received");
        return;
    }
    GSource* source = g_unix_fd_source_new(fd, G_IO_IN);
    g_source_set_callback(source, G_SOURCE_FUNC(TakeSignals), nullptr, nullptr);
    // A second signal must get through while the first one's work (the
    // close, which may ask about unsaved changes) runs a loop of its own.
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

int FirstTerminationSignal()
{
    return g_first;
}

bool AtOutermostDispatch()
{
    return g_main_depth() == 1;
}

void EndBySignal(int signal)
{
    std::fflush(nullptr);
    if (signal == SIGQUIT)
        _exit(128 + SIGQUIT);
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    raise(signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    _exit(128 + signal);
}

} // namespace platform
