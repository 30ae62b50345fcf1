// The program's allocation functions: large blocks are asked to be backed by
// huge pages, and a load's large blocks can be made ready ahead and reuse the
// pages of those it frees.
//
// A large document's text, its style bytes and its line table are blocks of
// tens of megabytes, and the editing component allocates them with new[].
// Each 4 KB page is faulted in on first touch, and on virtual machines a
// fault costs as much as the copying itself: opening a 40 MB file spent over
// half its time there. The kernel here gives huge pages only where asked
// (transparent huge pages in "madvise" mode), so blocks of 4 MB and more are
// aligned to 2 MB and advised; the rest is the C library's as before.
//
// Two further kinds of large block are mappings of our own, kept in a small
// table and unmapped when deleted:
// - prepared blocks (PrepareLargeBlocks), handed out to the allocation of
//   their exact size;
// - blocks allocated while a LargeBlockReuse lives, from 64 KB up. The
//   component grows its line table by allocating a larger block, copying and
//   freeing the old one, some fifty times for a large file: freed blocks are
//   kept and grown into the next one, so that only the growth is fresh
//   memory to clear.
// When the table is full, blocks are the C library's as before.
//
// Every program of the build links these through the platform layer, so that
// the tests and benchmarks allocate as the editor does. The sanitizer build
// keeps the sanitizer's own allocation functions, which check new against
// delete.
#include "platform/large_blocks.h"

#if !defined(__SANITIZE_ADDRESS__)

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kLargeBlock = std::size_t(4) << 20;
// While reuse is on, smaller blocks take part too: a table growing towards
// the large size passes through some twenty steps under it, each one fresh
// memory from the C library, which outweighs a few system calls per step.
constexpr std::size_t kReusedBlock = std::size_t(64) << 10;

std::size_t RoundToHugePages(std::size_t size)
{
    return (size + kHugePage - 1) & ~(kHugePage - 1);
}

// Huge pages for all of a block but its last huge page. The component's
// tables grow with spare room at the end yet keep their last entry at the
// block's very end, and a huge page there would hold two megabytes for a few
// bytes.
void AdviseHugePages(void* block, std::size_t rounded)
{
    madvise(block, rounded - kHugePage, MADV_HUGEPAGE); // advice only: failure changes nothing
}

// A block that is a mapping of its own, from a huge-page boundary.
struct MappedBlock
{
    enum class State
    {
        Free,     // the slot is unused
        Prepared, // waits for an allocation of `size` bytes
        InUse,    // handed out
        Kept,     // freed while reuse is on; the next allocation grows it
    };
    State state = State::Free;
    void* start = nullptr;
    std::size_t length = 0; // whole huge pages
    std::size_t size = 0;   // the allocation a prepared block waits for
};

constexpr int kSlots = 64;

// Guards the table. The allocation paths look at the flags first, so that an
// ordinary allocation never takes the lock.
std::mutex g_tableMutex;
MappedBlock g_table[kSlots];
std::atomic<bool> g_anyPrepared{false};
std::atomic<bool> g_anyMapped{false};
std::atomic<int> g_reuseDepth{0};
std::atomic<bool> g_stopFaulting{false};

// Never destroyed: a program may end while the thread still runs.
std::thread& Faulter()
{
    static auto* thread = new std::thread;
    return *thread;
}

void* MapAligned(std::size_t length)
{
    void* mapped = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (base + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (start > base)
        munmap(mapped, start - base);
    const std::uintptr_t end = start + length;
    const std::uintptr_t mappedEnd = base + length + kHugePage;
    if (mappedEnd > end)
        munmap(reinterpret_cast<void*>(end), mappedEnd - end);
    return reinterpret_cast<void*>(start);
}

// The kept block's pages moved to the front of a fresh aligned mapping of
// `length`: what they hold is not cleared again, only the growth is new.
// Older kernels move only a single mapping at a time, and the advice splits a
// block in two; there the move fails and the allocation maps afresh.
void* GrowKept(MappedBlock& kept, std::size_t length)
{
    void* target = MapAligned(length);
    if (!target)
        return nullptr;
    void* moved =
        mremap(kept.start, kept.length, kept.length, MREMAP_MAYMOVE | MREMAP_FIXED, target);
    if (moved == MAP_FAILED) {
        munmap(target, length);
        return nullptr;
    }
    return target;
}

void RecountFlags()
{
    bool prepared = false;
    bool mapped = false;
    for (const MappedBlock& block : g_table) {
        prepared = prepared || block.state == MappedBlock::State::Prepared;
        mapped = mapped || block.state != MappedBlock::State::Free;
    }
    g_anyPrepared.store(prepared, std::memory_order_release);
    g_anyMapped.store(mapped, std::memory_order_release);
}

void Unmap(MappedBlock& block)
{
    munmap(block.start, block.length);
    block = MappedBlock();
}

MappedBlock* FindSlot(MappedBlock::State state, std::size_t size = 0)
{
    for (MappedBlock& block : g_table)
        if (block.state == state && (state != MappedBlock::State::Prepared || block.size == size))
            return &block;
    return nullptr;
}

// A fresh block of `length` in a free slot, advised for huge pages; null when
// the table is full or mapping fails. The caller holds the table's lock.
MappedBlock* MapIntoFreeSlot(std::size_t length, MappedBlock::State state, std::size_t size)
{
    MappedBlock* slot = FindSlot(MappedBlock::State::Free);
    if (!slot)
        return nullptr;
    void* start = MapAligned(length);
    if (!start)
        return nullptr;
    AdviseHugePages(start, length);
    *slot = MappedBlock{state, start, length, size};
    RecountFlags();
    return slot;
}

// Faults the blocks' pages in by writing to each, as the allocation's owner
// will. Plain writes fault under the block's own lock; asking the kernel to
// populate the range would hold the whole address space's lock and stall the
// toolkit's own mappings meanwhile. No block is handed out until this stops.
void FaultIn(std::vector<MappedBlock> blocks, std::size_t usedBytes)
{
    const std::size_t pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const MappedBlock& block : blocks) {
        volatile char* start = static_cast<char*>(block.start);
        const std::size_t used = std::min(block.length, usedBytes);
        for (std::size_t offset = 0; offset < used; offset += pageSize) {
            if (offset % kHugePage == 0 && g_stopFaulting.load(std::memory_order_relaxed))
                return;
            start[offset] = 0; // fresh memory reads zero already
        }
    }
}

// Guards the faulting thread's start and end.
std::mutex g_faulterMutex;

void StopFaulting()
{
    std::lock_guard<std::mutex> lock(g_faulterMutex);
    if (!Faulter().joinable())
        return;
    g_stopFaulting = true;
    Faulter().join();
    g_stopFaulting = false;
}

void* TakePrepared(std::size_t size)
{
    if (!g_anyPrepared.load(std::memory_order_acquire))
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(g_tableMutex);
        if (!FindSlot(MappedBlock::State::Prepared, size))
            return nullptr;
    }
    StopFaulting(); // what it has not reached faults in as the owner writes
    std::lock_guard<std::mutex> lock(g_tableMutex);
    MappedBlock* block = FindSlot(MappedBlock::State::Prepared, size);
    if (!block)
        return nullptr;
    block->state = MappedBlock::State::InUse;
    RecountFlags();
    return block->start;
}

// A block of our own while reuse is on: the kept one, grown as needed, or a
// fresh mapping; null when the table is full or mapping fails.
void* AllocateReusing(std::size_t size)
{
    const std::size_t length = RoundToHugePages(size);
    std::lock_guard<std::mutex> lock(g_tableMutex);
    MappedBlock* kept = FindSlot(MappedBlock::State::Kept);
    if (kept && kept->length >= length) {
        if (kept->length > length) // the rest would be held for nothing
            munmap(static_cast<char*>(kept->start) + length, kept->length - length);
        kept->length = length;
        kept->state = MappedBlock::State::InUse;
        AdviseHugePages(kept->start, length);
        return kept->start;
    }
    if (kept) {
        if (void* grown = GrowKept(*kept, length)) {
            *kept = MappedBlock{MappedBlock::State::InUse, grown, length, 0};
            AdviseHugePages(grown, length);
            return grown;
        }
    }
    MappedBlock* block = MapIntoFreeSlot(length, MappedBlock::State::InUse, 0);
    return block ? block->start : nullptr;
}

bool FreeMapped(void* start)
{
    // Our blocks start on a huge-page boundary; most others do not.
    if ((reinterpret_cast<std::uintptr_t>(start) & (kHugePage - 1)) != 0 ||
        !g_anyMapped.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> lock(g_tableMutex);
    for (MappedBlock& block : g_table)
        if (block.state == MappedBlock::State::InUse && block.start == start) {
            if (g_reuseDepth.load(std::memory_order_relaxed) > 0) {
                // One block is kept: the larger, which the next growth
                // needs least added to.
                MappedBlock* kept = FindSlot(MappedBlock::State::Kept);
                if (kept && kept->length > block.length) {
                    Unmap(block);
                } else {
                    if (kept)
                        Unmap(*kept);
                    block.state = MappedBlock::State::Kept;
                }
            } else {
                Unmap(block);
            }
            RecountFlags();
            return true;
        }
    return false;
}

void* Allocate(std::size_t size) noexcept
{
    const bool reusing = g_reuseDepth.load(std::memory_order_relaxed) > 0;
    if (size < (reusing ? kReusedBlock : kLargeBlock))
        return std::malloc(size ? size : 1);
    if (void* prepared = TakePrepared(size))
        return prepared;
    if (reusing)
        if (void* block = AllocateReusing(size))
            return block;
    if (size < kLargeBlock)
        return std::malloc(size);
    // A whole number of huge pages from a huge-page boundary, so that the
    // pages can be huge ones.
    const std::size_t rounded = RoundToHugePages(size);
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block)
        AdviseHugePages(block, rounded);
    return block;
}

void Free(void* block) noexcept
{
    if (!FreeMapped(block))
        std::free(block);
}

void* AllocateOrThrow(std::size_t size)
{
    void* block = Allocate(size);
    while (!block) {
        // As the library's own: the program's new-handler may free memory.
        const std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
        block = Allocate(size);
    }
    return block;
}

} // namespace

namespace platform {

void PrepareLargeBlocks(const std::vector<std::size_t>& sizes, std::size_t usedBytes)
{
    ReleasePreparedLargeBlocks();
    std::vector<MappedBlock> mapped;
    {
        std::lock_guard<std::mutex> lock(g_tableMutex);
        for (std::size_t size : sizes) {
            if (size < kLargeBlock)
                continue;
            const MappedBlock* block =
                MapIntoFreeSlot(RoundToHugePages(size), MappedBlock::State::Prepared, size);
            if (!block)
                break; // the allocations will map their own
            mapped.push_back(*block);
        }
    }
    if (!mapped.empty()) {
        std::lock_guard<std::mutex> lock(g_faulterMutex);
        Faulter() = std::thread(FaultIn, std::move(mapped), usedBytes);
    }
}

void ReleasePreparedLargeBlocks()
{
    StopFaulting();
    std::lock_guard<std::mutex> lock(g_tableMutex);
    for (MappedBlock& block : g_table)
        if (block.state == MappedBlock::State::Prepared)
            Unmap(block);
    RecountFlags();
}

std::size_t PreparedLargeBlockCount()
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    std::size_t count = 0;
    for (const MappedBlock& block : g_table)
        count += block.state == MappedBlock::State::Prepared ? 1 : 0;
    return count;
}

LargeBlockReuse::LargeBlockReuse()
{
    g_reuseDepth.fetch_add(1, std::memory_order_relaxed);
}

LargeBlockReuse::~LargeBlockReuse()
{
    if (g_reuseDepth.fetch_sub(1, std::memory_order_relaxed) != 1)
        return;
    std::lock_guard<std::mutex> lock(g_tableMutex);
    for (MappedBlock& block : g_table)
        if (block.state == MappedBlock::State::Kept)
            Unmap(block);
    RecountFlags();
}

} // namespace platform

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new[](std::size_t size)
{
    return AllocateOrThrow(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void operator delete(void* block) noexcept
{
    Free(block);
}

void operator delete[](void* block) noexcept
{
    Free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    Free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    Free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    Free(block);
}

#else

// The sanitizer's allocation functions stay in charge: nothing is prepared or
// kept.
namespace platform {

void PrepareLargeBlocks(const std::vector<std::size_t>&, std::size_t) {}

void ReleasePreparedLargeBlocks() {}

std::size_t PreparedLargeBlockCount()
{
    return 0;
}

LargeBlockReuse::LargeBlockReuse() = default;

LargeBlockReuse::~LargeBlockReuse() = default;

} // namespace platform

#endif
