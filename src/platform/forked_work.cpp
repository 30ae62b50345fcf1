// Work in a forked copy of the process, its output through a pipe.
#include "platform/forked_work.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {
// Written after the work's own bytes: a copy that dies half-way leaves none,
// even when something else in the program reaps it first.
constexpr char TRAILER[] = "\x7f"
                           "done\x7f\x7f";
constexpr std::size_t TRAILER_SIZE = sizeof TRAILER - 1;
constexpr std::size_t BUFFER_SIZE = 32 * 1024;

bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies that had done their work but were still ending when last seen.
std::vector<pid_t> g_unreaped;

void CollectEndedCopies()
{
    std::vector<pid_t> left;
    for (const pid_t child : g_unreaped) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == 0)
            left.push_back(child);
    }
    g_unreaped.swap(left);
}

[[noreturn]] void RunChild(int fd, const ForkedWork::Work& work, ForkedWork::Output& out,
                           pid_t parent)
{
    // Nobody is left to read once the program is gone: end with it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(1);
    ::signal(SIGPIPE, SIG_DFL);
    try {
        work(out);
        out.Flush();
    } catch (...) {
        ::_exit(2);
    }
    const bool written = WriteAll(fd, TRAILER, TRAILER_SIZE);
    // The program hears the end now, not after this copy of it is torn down.
    ::close(fd);
    // No exit handlers, no destructors: they belong to the program.
    ::_exit(written ? 0 : 3);
}
} // namespace

void ForkedWork::Output::Put(const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (m_used == m_buffer.size())
            Flush();
        const std::size_t piece = std::min(size, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes, piece);
        m_used += piece;
        bytes += piece;
        size -= piece;
    }
}

void ForkedWork::Output::Flush()
{
    if (m_used > 0 && !WriteAll(m_fd, m_buffer.data(), m_used))
        ::_exit(3); // the parent stopped listening
    m_used = 0;
}

ForkedWork::ForkedWork() : m_buffer(BUFFER_SIZE) {}

ForkedWork::~ForkedWork()
{
    Stop();
}

bool ForkedWork::Start(Work work)
{
    if (m_child > 0)
        return false;
    CollectEndedCopies();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        Output out(fds[1], m_buffer);
        RunChild(fds[1], work, out, parent);
    }
    ::close(fds[1]);
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    m_child = child;
    m_fd = fds[0];
    m_ended = false;
    m_succeeded = false;
    m_bytes.clear();
    return true;
}

bool ForkedWork::Wait(int milliseconds)
{
    if (m_ended || m_fd < 0)
        return true;
    pollfd ready{m_fd, POLLIN, 0};
    if (::poll(&ready, 1, milliseconds) < 0 && errno != EINTR) {
        Stop();
        return true;
    }
    char piece[BUFFER_SIZE];
    for (;;) {
        const ssize_t got = ::read(m_fd, piece, sizeof piece);
        if (got > 0) {
            m_bytes.append(piece, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return false;
        // The end of the pipe: the copy has finished or died.
        Reap(false);
        return true;
    }
}

void ForkedWork::Stop()
{
    if (m_child > 0)
        Reap(true);
}

void ForkedWork::Reap(bool kill)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    bool exitedWell = !kill;
    if (m_child > 0) {
        if (kill)
            ::kill(m_child, SIGKILL);
        // A copy that wrote its trailer has finished its work; tearing down
        // its memory takes a while, so it is collected later unless it is gone.
        int status = 0;
        pid_t reaped = -1;
        do
            reaped = ::waitpid(m_child, &status, kill ? 0 : WNOHANG);
        while (reaped < 0 && errno == EINTR);
        if (reaped == m_child)
            exitedWell = exitedWell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        else if (reaped == 0)
            g_unreaped.push_back(m_child);
        // Reaped already by someone else (ECHILD): the trailer tells.
        m_child = -1;
    }
    const bool complete =
        m_bytes.size() >= TRAILER_SIZE &&
        m_bytes.compare(m_bytes.size() - TRAILER_SIZE, TRAILER_SIZE, TRAILER, TRAILER_SIZE) == 0;
    m_succeeded = exitedWell && complete;
    if (complete)
        m_bytes.resize(m_bytes.size() - TRAILER_SIZE);
    m_ended = true;
}

} // namespace platform
