// Read-only work run in a copy of this process, so that it can be stopped at
// any moment: even inside a library call that never returns early, stopping
// only ends the copy. The copy sees the program's memory as it was when the
// work started and hands back bytes through a pipe.
//
// Why a copy of a threaded GTK program may do this: only the calling thread
// lives on in the copy, so any lock another thread held at that moment stays
// held there for ever. The C library resets its allocator's locks in the
// copy, so the work may allocate; it must take no other lock: no windows,
// no toolkit or X calls, no logging, no files, no character-set conversion.
// The copy closes every other open file of the program first (it holds no
// pipe or socket open behind the program's back), runs no exit handlers and
// flushes no buffers of the program's (it leaves through _exit), and dies with
// the program. Should it hang all the same, Stop ends it like any other.
// Code the work goes through that would otherwise reach the toolkit asks
// InForkedCopy and keeps off it (the editor's views, whose control answers a
// change of styles with repaints and scroll bars).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

class ForkedWork
{
public:
    // What the work writes; the parent receives it in order.
    class Output
    {
    public:
        void Put(const void* data, std::size_t size);
        void PutInt(int value) { Put(&value, sizeof value); }
        // Sends what is buffered now (the parent sees it before the work ends).
        void Flush();
        // How many bytes the work has put so far.
        std::uint64_t Total() const { return m_total; }

    private:
        friend class ForkedWork;
        Output(int fd, std::vector<char>& buffer) : m_fd(fd), m_buffer(buffer) {}
        int m_fd;
        std::vector<char>& m_buffer;
        std::size_t m_used = 0;
        std::uint64_t m_total = 0; // bytes handed to Put so far
    };
    // Runs in the copy. It must only read the program's state and compute
    // (see above).
    using Work = std::function<void(Output&)>;

    ForkedWork();
    // Stops a copy still running.
    ~ForkedWork();
    ForkedWork(const ForkedWork&) = delete;
    ForkedWork& operator=(const ForkedWork&) = delete;

    // Starts the work in a copy. False when no copy could be made. From a
    // thread that outlives the work (the main thread): the copy ends when
    // the thread that started it ends.
    bool Start(Work work);
    // Takes what the copy wrote meanwhile, waiting at most the given time for
    // something to arrive. True once the copy has ended.
    bool Wait(int milliseconds);
    // Ends the copy at once.
    void Stop();
    // Whether the work ran to its end; false when it failed, died or was stopped.
    bool Succeeded() const { return m_succeeded; }
    // What the work wrote, as far as it has arrived.
    const std::string& Bytes() const { return m_bytes; }

private:
    // Closes the pipe, has the copy collected and decides whether the work
    // ran to its end.
    void Finish(bool stopped);

    pid_t m_child = -1;
    int m_fd = -1;
    bool m_ended = false;
    bool m_succeeded = false;
    std::string m_bytes;
    std::vector<char> m_buffer;
};

// True in a copy made by ForkedWork, from before its work starts: code the
// work runs through may keep off the toolkit there.
bool InForkedCopy();

} // namespace platform
