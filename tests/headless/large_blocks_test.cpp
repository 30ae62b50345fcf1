// Blocks prepared ahead: handed to the allocation of their exact size, faulted
// in as far as asked, unmapped on delete, and let go of when released.
#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kMegabyte = std::size_t(1) << 20;

// Explicit calls, so that no allocation is optimised away.
char* NewBlock(std::size_t size)
{
    return static_cast<char*>(::operator new[](size));
}

// How many of the pages in [start, start + length) are resident.
std::size_t ResidentPages(const char* start, std::size_t length)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> flags((length + page - 1) / page);
    if (mincore(const_cast<char*>(start), length, flags.data()) != 0)
        return 0;
    std::size_t resident = 0;
    for (unsigned char flag : flags)
        resident += flag & 1;
    return resident;
}

class LargeBlocks : public testing::Test
{
protected:
    void SetUp() override
    {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "the sanitizer's allocation functions serve this build";
#endif
    }
    void TearDown() override
    {
        platform::ReleasePreparedLargeBlocks();
    }
};

} // namespace

TEST_F(LargeBlocks, GoToAllocationsOfTheirExactSizeOnly)
{
    const std::size_t size = 9 * kMegabyte + 123;
    platform::PrepareLargeBlocks({size, size, kMegabyte}, 2 * kMegabyte);
    EXPECT_EQ(platform::PreparedLargeBlockCount(), 2u) << "small sizes are not prepared";

    char* other = NewBlock(size + 1);
    EXPECT_EQ(platform::PreparedLargeBlockCount(), 2u);
    char* first = NewBlock(size);
    EXPECT_EQ(platform::PreparedLargeBlockCount(), 1u);
    char* second = NewBlock(size);
    EXPECT_EQ(platform::PreparedLargeBlockCount(), 0u);
    char* third = NewBlock(size);
    EXPECT_NE(first, second);

    for (char* block : {first, second})
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % (2 * kMegabyte), 0u);
    // Each block holds what is written to it, end to end.
    for (char* block : {other, first, second, third})
        std::memset(block, block == first ? 'f' : 's', size);
    EXPECT_EQ(first[0], 'f');
    EXPECT_EQ(first[size - 1], 'f');
    EXPECT_EQ(second[size - 1], 's');

    ::operator delete[](first);
    ::operator delete[](other);
    ::operator delete[](third);
    // The freed block's pages went back; the other is untouched.
    EXPECT_EQ(second[0], 's');
    ::operator delete[](second);
    EXPECT_EQ(platform::PreparedLargeBlockCount(), 0u);
}

TEST_F(LargeBlocks, AreFaultedInAsFarAsAskedAndReleasedWhenUntaken)
{
    const std::size_t size = 8 * kMegabyte;
    const std::size_t used = 4 * kMegabyte;
    const std::size_t usedPages = used / static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

    // Taking a block stops the fault-in thread where it is; so take it once
    // the thread has had time, and prepare afresh until it had enough.
    char* block = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!block && std::chrono::steady_clock::now() < deadline) {
        platform::PrepareLargeBlocks({size}, used);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        block = NewBlock(size);
        if (ResidentPages(block, used) != usedPages) {
            ::operator delete[](block);
            block = nullptr;
        }
    }
    ASSERT_NE(block, nullptr) << "the used part was never all resident";
    // The spare room beyond the used part stays unfaulted (the last two
    // megabytes are never huge pages, so no huge page spills into them).
    EXPECT_EQ(ResidentPages(block + size - 2 * kMegabyte, 2 * kMegabyte), 0u);
    ::operator delete[](block);

    platform::PrepareLargeBlocks({size, size}, used);
    platform::PrepareLargeBlocks({size}, used); // a second call replaces the first
    EXPECT_EQ(platform::PreparedLargeBlockCount(), 1u);
    platform::ReleasePreparedLargeBlocks();
    EXPECT_EQ(platform::PreparedLargeBlockCount(), 0u);
    char* ordinary = NewBlock(size);
    std::memset(ordinary, 1, size);
    ::operator delete[](ordinary);
}

// The kernel is asked about freed blocks' addresses on purpose.
#pragma GCC diagnostic ignored "-Wuse-after-free"

// A table that grows as the editing component's do: allocate a larger block,
// copy, free the old one. From the second step on, the block freed a step ago
// must lie at the front of the new one, its first `firstSize` bytes resident
// and unchanged before anything is written. Returns the last block freed.
namespace {
char* GrowTable(char*& table, std::size_t firstSize, const std::vector<std::size_t>& steps)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::size_t size = firstSize;
    table = NewBlock(size);
    std::memset(table, 'a', size);
    char* previous = nullptr;
    for (const std::size_t next : steps) {
        char* grown = NewBlock(next);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(grown) % (2 * kMegabyte), 0u);
        if (previous) {
            EXPECT_EQ(grown[0], 'a') << "growing to " << next;
            EXPECT_EQ(ResidentPages(grown, firstSize), firstSize / page) << "growing to " << next;
        }
        std::memcpy(grown, table, size);
        std::memset(grown + size, 'a', next - size);
        ::operator delete[](table);
        previous = table;
        table = grown;
        size = next;
    }
    EXPECT_EQ(table[size - 1], 'a');
    return previous;
}
} // namespace

// The freed block's pages move into the next block instead of fresh ones,
// and the last kept block goes with the reuse.
TEST_F(LargeBlocks, AGrowingTableReusesTheFreedBlocksPages)
{
    char* kept = nullptr;
    char* table = nullptr;
    {
        const platform::LargeBlockReuse reuse;
        kept = GrowTable(table, 4 * kMegabyte, {6 * kMegabyte, 9 * kMegabyte + 5, 13 * kMegabyte});
    }
    // The kept block is unmapped once the reuse ends; the table stays.
    unsigned char flag = 0;
    EXPECT_NE(mincore(kept, 4096, &flag), 0) << "the kept block is still mapped";
    EXPECT_EQ(table[0], 'a');
    ::operator delete[](table);
    EXPECT_NE(mincore(table, 4096, &flag), 0) << "a block freed after the reuse is unmapped";
}

// While reuse lives, a table growing towards the large size takes part too.
TEST_F(LargeBlocks, SmallerBlocksAreReusedWhileReuseLives)
{
    const platform::LargeBlockReuse reuse;
    char* table = nullptr;
    GrowTable(table, 96 * 1024, {150 * 1024, 230 * 1024, 700 * 1024, 3 * kMegabyte});
    ::operator delete[](table);
}
