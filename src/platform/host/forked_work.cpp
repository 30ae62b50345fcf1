// Work in a forked copy of the process, its output through a pipe.
#include "platform/host/forked_work.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {
// Written after the work's own bytes, with their count: a copy that dies
// half-way leaves no such ending, so its bytes are never taken for a result.
constexpr char MARK[] = "\x7f"
                        "done";
constexpr std::size_t MARK_SIZE = sizeof MARK - 1;
constexpr std::size_t TRAILER_SIZE = MARK_SIZE + sizeof(std::uint64_t);
constexpr std::size_t BUFFER_SIZE = 32 * 1024;

bool g_inCopy = false;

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

// Whether the bytes end in the trailer naming how many came before it: the
// work ran to its end. The trailer is taken off.
bool TakeTrailer(std::string& bytes)
{
    const std::size_t size = bytes.size();
    if (size < TRAILER_SIZE || bytes.compare(size - TRAILER_SIZE, MARK_SIZE, MARK, MARK_SIZE) != 0)
        return false;
    std::uint64_t total = 0;
    std::memcpy(&total, bytes.data() + size - sizeof total, sizeof total);
    if (total != size - TRAILER_SIZE)
        return false;
    bytes.resize(total);
    return true;
}

// Collects an ended or killed copy. Tearing down its memory can take a
// while, so a copy not gone yet is waited for on a thread of its own rather
// than by the windows; either way no zombie is left.
void Collect(pid_t child)
{
    int status = 0;
    pid_t reaped = -1;
    do
        reaped = ::waitpid(child, &status, WNOHANG);
    while (reaped < 0 && errno == EINTR);
    // Collected now, or by someone else already (ECHILD).
    if (reaped != 0)
        return;
    const auto waitFor = [child] {
        int ended = 0;
        while (::waitpid(child, &ended, 0) < 0 && errno == EINTR) {
        }
    };
    try {
        std::thread(waitFor).detach();
    } catch (const std::system_error&) {
        waitFor(); // no thread to be had: wait here
    }
}

// Every open file but the standard ones and the pipe: the copy must not keep
// the program's pipes and sockets open (a peer would wait for their end).
void CloseOtherFiles(int keep)
{
    if (keep > 3)
        ::close_range(3, static_cast<unsigned>(keep) - 1, 0);
    ::close_range(static_cast<unsigned>(keep) + 1, ~0U, 0);
}

[[noreturn]] void RunChild(int fd, const ForkedWork::Work& work, ForkedWork::Output& out,
                           pid_t parent)
{
    // Nobody is left to read once the program is gone: end with it. (The
    // signal comes when the thread that forked ends; see Start.) A
    // termination signal ends the copy as it would a program without a
    // handler (termination_signals.h).
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(1);
    CloseOtherFiles(fd);
    ::signal(SIGPIPE, SIG_DFL);
    g_inCopy = true;
    try {
        work(out);
        out.Flush();
    } catch (...) {
        ::_exit(2);
    }
    char trailer[TRAILER_SIZE];
    const std::uint64_t total = out.Total();
    std::memcpy(trailer, MARK, MARK_SIZE);
    std::memcpy(trailer + MARK_SIZE, &total, sizeof total);
    const bool written = WriteAll(fd, trailer, TRAILER_SIZE);
    // The program hears the end now, not after this copy of it is torn down.
    ::close(fd);
    // No exit handlers, no destructors, no buffers flushed: they belong to
    // the program.
    ::_exit(written ? 0 : 3);
}
} // namespace

bool InForkedCopy()
{
    return g_inCopy;
}

void ForkedWork::Output::Put(const void* data, std::size_t size)
{
    m_total += size;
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
        Finish(false);
        return true;
    }
}

void ForkedWork::Stop()
{
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        Finish(true);
    }
}

void ForkedWork::Finish(bool stopped)
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_child > 0) {
        Collect(m_child);
        m_child = -1;
    }
    const bool complete = TakeTrailer(m_bytes);
    m_succeeded = complete && !stopped;
    m_ended = true;
}

} // namespace platform
