// Child processes on Linux: non-blocking pipe writes with SIGPIPE held back,
// the process state from /proc, setpriv's parent-death signal, and the
// children killed when the program ends at once.
#include "platform/host/child_process.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <pthread.h>
#include <unistd.h>

namespace platform {

long WriteToPipe(int fd, const char* bytes, size_t count)
{
    if (fd < 0)
        return -1;
    if (count == 0)
        return 0;
    // A reader that has gone makes write() raise SIGPIPE, which would end
    // this program: the signal is held for the write and taken back after.
    sigset_t pipeSignal;
    sigset_t previous;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
    ssize_t written;
    do
        written = write(fd, bytes, count);
    while (written < 0 && errno == EINTR);
    const int error = errno;
    if (written < 0 && error == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (written >= 0)
        return long(written);
    return error == EAGAIN || error == EWOULDBLOCK ? 0 : -1;
}

bool MakeNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

namespace {

// The state letter of a /proc stat file's text; 0 when there is none.
char StateIn(const std::string& text)
{
    // The state follows the command name, which is in parentheses and may
    // itself hold blanks and parentheses.
    const size_t close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size())
        return 0;
    return text[close + 2];
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

bool IsProcessStopped(long pid)
{
    if (pid <= 0)
        return false;
    // Every thread, not the first one alone: a process whose main thread
    // is stopped by a tracer, or has ended, may run on in its others.
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* entries = opendir(tasks.c_str());
    if (!entries)
        return false;
    bool anyStopped = false;
    bool anyRunning = false;
    while (const dirent* entry = readdir(entries)) {
        if (entry->d_name[0] == '.')
            continue;
        const char state = StateIn(ReadText(tasks + "/" + entry->d_name + "/stat"));
        if (state == 'T' || state == 't')
            anyStopped = true;
        else if (state != 0 && state != 'Z' && state != 'X')
            anyRunning = true; // a thread that has ended runs nothing
    }
    closedir(entries);
    return anyStopped && !anyRunning;
}

std::vector<std::string> EndWithParentPrefix()
{
    // util-linux's setpriv sets the signal in the child and then runs the
    // program in the same process, which keeps its process id. The signal
    // comes when the thread that started the child ends: the program starts
    // its children from its main thread, which ends only with the program.
    for (const char* setpriv : {"/usr/bin/setpriv", "/bin/setpriv"})
        if (access(setpriv, X_OK) == 0)
            return {setpriv, "--pdeathsig", "KILL", "--"};
    return {};
}

namespace {

constexpr int GUARDED_CHILDREN = 8;

std::atomic<long> g_children[GUARDED_CHILDREN];

} // namespace

void GuardChild(long pid)
{
    if (pid <= 0)
        return;
    for (std::atomic<long>& child : g_children) {
        long empty = 0;
        if (child.compare_exchange_strong(empty, pid))
            return;
    }
}

void UnguardChild(long pid)
{
    for (std::atomic<long>& child : g_children) {
        long expected = pid;
        child.compare_exchange_strong(expected, 0);
    }
}

void KillGuardedChildren()
{
    for (std::atomic<long>& child : g_children) {
        const long pid = child.exchange(0);
        if (pid > 0)
            kill(pid_t(pid), SIGKILL);
    }
}

} // namespace platform
