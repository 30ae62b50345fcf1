// The termination signals caught by a handler that writes each one's number
// into a pipe the main context watches; see termination_signals.h.
#include "platform/host/termination_signals.h"

#include <glib-unix.h>
#include <glib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int TERMINATION_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// Written by the handler, read on the main loop; both ends close on exec.
int g_caughtRead = -1;
int g_caughtWrite = -1;
// The process that installed the handler; a forked copy has another id.
pid_t g_owner = 0;
std::function<void(int)> g_received;
int g_first = 0;

// Any thread, any moment: only async-signal-safe calls.
void Caught(int signal)
{
    if (getpid() != g_owner) {
        // A forked copy that has not started another program: it has no
        // loop to hear the signal, and the program's pipe is not its own.
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(signal, &fallback, nullptr);
        raise(signal); // taken as the handler returns
        return;
    }
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe already holds signals enough for the program to end.
    [[maybe_unused]] const ssize_t written = write(g_caughtWrite, &number, 1);
    errno = saved;
}

// Reads one signal noted by the handler; 0 when none is waiting.
int NextCaught()
{
    unsigned char number = 0;
    for (;;) {
        const ssize_t got = read(g_caughtRead, &number, 1);
        if (got < 0 && errno == EINTR)
            continue;
        return got == 1 ? int(number) : 0;
    }
}

gboolean TakeSignals(gint, GIOCondition, gpointer)
{
    while (const int signal = NextCaught()) {
        if (g_first == 0)
            g_first = signal;
        if (g_received)
            g_received(signal);
    }
    return G_SOURCE_CONTINUE;
}

} // namespace

void CatchTerminationSignals()
{
    if (g_owner != 0)
        return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("tarnwick: termination signals cannot be caught");
        return;
    }
    g_caughtRead = ends[0];
    g_caughtWrite = ends[1];
    g_owner = getpid();
    for (int signal : TERMINATION_SIGNALS) {
        struct sigaction current = {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            continue;
        struct sigaction handler = {};
        handler.sa_handler = Caught;
        sigemptyset(&handler.sa_mask);
        // Calls the signal interrupts go on where the kernel can restart
        // them; the rest (poll, sleeps) look for EINTR themselves.
        handler.sa_flags = SA_RESTART;
        sigaction(signal, &handler, nullptr);
    }
}

void ReceiveTerminationSignals(std::function<void(int signal)> received)
{
    if (g_caughtRead < 0 || g_received)
        return;
    g_received = std::move(received);
    // Signals caught before this are in the pipe already: the source sees
    // them as soon as the loop runs.
    GSource* source = g_unix_fd_source_new(g_caughtRead, G_IO_IN);
    g_source_set_callback(source, G_SOURCE_FUNC(TakeSignals), nullptr, nullptr);
    // A second signal must get through while the first one's work (the
    // close, which may ask about unsaved changes) runs a loop of its own.
    g_source_set_can_recurse(source, TRUE);
    g_source_attach(source, nullptr);
    g_source_unref(source);
}

int FirstTerminationSignal()
{
    // One caught after the loop's last look still counts.
    if (g_first == 0 && g_caughtRead >= 0)
        g_first = NextCaught();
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
    // Started with the signal blocked, the program would outlive the raise.
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

} // namespace platform
