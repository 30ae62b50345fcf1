// The pieces of stoppable work that need no window: building a tagged
// replacement as the control does, work in a copy of the process that hands
// back its bytes and can be stopped at any moment, and freeing a large vector
// with the job asked between.
#include "editor/tagged_replacement.h"
#include "platform/forked_work.h"
#include "support/test_support.h"
#include "ui/long_job_freeing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace {
// The processes whose parent is this one, zombies included.
std::set<pid_t> ChildProcesses()
{
    std::set<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return children;
    while (const dirent* entry = ::readdir(proc)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold anything but ends at the last ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 &&
            parent == ::getpid())
            children.insert(std::stoi(line));
    }
    ::closedir(proc);
    return children;
}

void WaitToEnd(platform::ForkedWork& work)
{
    EXPECT_TRUE(twtest::PumpUntil([&work] { return work.Wait(0); })) << "the work did not end";
}

void Forever(platform::ForkedWork::Output&)
{
    volatile bool forever = true;
    while (forever) {
    }
}
} // namespace

TEST(TaggedReplacement, FillsGroupsAndEscapesAsTheControlDoes)
{
    // The groups of a match of \(b\)\(c\) in "abcd": the match, b, c, none.
    const auto group = [](int n) -> std::string {
        switch (n) {
        case 0:
            return "bc";
        case 1:
            return "b";
        case 2:
            return "c";
        default:
            return "";
        }
    };
    const struct
    {
        const char* name;
        const char* replacement;
        const char* expected;
    } cases[] = {
        {"plain text stays", "x-y", "x-y"},
        {"the whole match", "[\\0]", "[bc]"},
        {"groups in any order", "\\2\\1", "cb"},
        {"a group that took no part is empty", "[\\3][\\9]", "[][]"},
        {"a doubled backslash is one", "a\\\\b", "a\\b"},
        {"control characters", "\\a\\b\\f\\n\\r\\t\\v", "\a\b\f\n\r\t\v"},
        {"any other escape stays whole", "\\x41\\e\\]", "\\x41\\e\\]"},
        {"a backslash at the end stays", "x\\", "x\\"},
        {"a backslash alone stays", "\\", "\\"},
        {"an ampersand is no group", "&$1", "&$1"},
        {"bytes beyond ASCII pass through", "\xc3\xa9\\1",
         "\xc3\xa9"
         "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandTaggedReplacement(c.replacement, group), c.expected) << c.name;
}

TEST(ForkedWork, HandsBackWhatTheCopyWroteInOrder)
{
    int seen = 41;
    platform::ForkedWork work;
    ASSERT_TRUE(work.Start([&seen](platform::ForkedWork::Output& out) {
        // The copy sees the program's memory as it was, and its changes stay its own.
        ++seen;
        out.PutInt(seen);
        // More than the pipe holds at once, so the program must read as it goes.
        const std::string big(300 * 1024, 'x');
        out.Put(big.data(), big.size());
        out.Put("end", 3);
    }));
    while (!work.Wait(50)) {
    }
    EXPECT_TRUE(work.Succeeded());
    EXPECT_EQ(seen, 41) << "the program's own memory is untouched";
    const std::string& bytes = work.Bytes();
    ASSERT_EQ(bytes.size(), sizeof(int) + 300 * 1024 + 3);
    int first = 0;
    std::memcpy(&first, bytes.data(), sizeof first);
    EXPECT_EQ(first, 42);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "end");
}

TEST(ForkedWork, StopsWorkThatWouldNeverEnd)
{
    platform::ForkedWork work;
    ASSERT_TRUE(work.Start([](platform::ForkedWork::Output& out) {
        out.PutInt(1);
        out.Flush();
        volatile bool forever = true;
        while (forever) {
        }
    }));
    // Its first bytes arrive while it runs.
    bool ended = false;
    twtest::PumpUntil([&] {
        ended = ended || work.Wait(0);
        return ended || work.Bytes().size() >= sizeof(int);
    });
    EXPECT_FALSE(ended) << "still running";
    EXPECT_EQ(work.Bytes().size(), sizeof(int));
    work.Stop();
    EXPECT_TRUE(work.Wait(0)) << "ended";
    EXPECT_FALSE(work.Succeeded());
}

TEST(ForkedWork, WorkThatFailsOrDiesIsNotTakenForDone)
{
    const struct
    {
        const char* name;
        platform::ForkedWork::Work work;
    } cases[] = {
        {"throws",
         [](platform::ForkedWork::Output& out) {
             out.PutInt(7);
             throw std::runtime_error("no");
         }},
        {"dies",
         [](platform::ForkedWork::Output& out) {
             out.PutInt(7);
             out.Flush();
             std::raise(SIGKILL);
         }},
    };
    for (const auto& c : cases) {
        platform::ForkedWork work;
        ASSERT_TRUE(work.Start(c.work)) << c.name;
        while (!work.Wait(50)) {
        }
        EXPECT_FALSE(work.Succeeded()) << c.name;
    }
}

TEST(ForkedWork, CopiesThatEndedOrWereStoppedLeaveNoProcessBehind)
{
    const std::set<pid_t> before = ChildProcesses();
    {
        platform::ForkedWork stopped;
        ASSERT_TRUE(stopped.Start(Forever));
        stopped.Stop();
        platform::ForkedWork dropped;
        ASSERT_TRUE(dropped.Start(Forever));
    }
    platform::ForkedWork done;
    ASSERT_TRUE(done.Start([](platform::ForkedWork::Output& out) {
        // Memory of its own takes the copy a while to give back as it ends.
        constexpr size_t size = size_t(64) << 20;
        char* block = new char[size];
        std::memset(block, 1, size);
        out.PutInt(block[size - 1]);
    }));
    WaitToEnd(done);
    EXPECT_TRUE(done.Succeeded());
    // Collected within moments, without another copy being started.
    std::set<pid_t> left;
    twtest::PumpUntil([&] {
        left.clear();
        for (pid_t child : ChildProcesses())
            if (!before.count(child))
                left.insert(child);
        return left.empty();
    });
    EXPECT_TRUE(left.empty()) << left.size() << " processes left";
}

TEST(ForkedWork, ACopyKeepsNoneOfTheProgramsPipesOpen)
{
    // A pipe of the program's to a peer: once the program closes its end,
    // the peer must see the end, even while a copy is at work.
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    platform::ForkedWork work;
    ASSERT_TRUE(work.Start(Forever));
    ::close(fds[1]);
    pollfd ended{fds[0], POLLIN, 0};
    ASSERT_EQ(::poll(&ended, 1, 5000), 1) << "the peer heard the end";
    char byte = 0;
    EXPECT_EQ(::read(fds[0], &byte, 1), 0);
    ::close(fds[0]);
    work.Stop();
}

TEST(LongJobFreeing, HandsOnEveryItemAsksWhileFreeingAndStopsWhenCancelled)
{
    const auto numbered = [](size_t count) {
        std::vector<std::string> items;
        for (size_t i = 0; i < count; ++i)
            items.push_back("line " + std::to_string(i));
        return items;
    };
    std::vector<std::string> items = numbered(3000);
    std::vector<std::string> kept(items.size());
    std::vector<double> asked;
    EXPECT_TRUE(FreeAsking(
        items, [&kept](size_t at, std::string& item) { kept[at] = std::move(item); },
        [&asked](double done) {
            asked.push_back(done);
            return true;
        }));
    EXPECT_EQ(kept, numbered(3000));
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(items.capacity(), 0u) << "the vector's own storage is freed too";
    // Before the 2048th and the 1024th from the end: 952 and 1976 freed.
    EXPECT_EQ(asked, (std::vector<double>{952.0 / 3000, 1976.0 / 3000}));

    // Cancelled at the second ask: what is left is still there, and nothing
    // more is asked.
    items = numbered(3000);
    int asks = 0;
    EXPECT_FALSE(FreeAsking(items, [&asks](double) { return ++asks < 2; }));
    EXPECT_EQ(asks, 2);
    EXPECT_EQ(items, numbered(1024));
}
