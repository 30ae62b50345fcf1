// The program's allocation functions: large blocks are asked to be backed by
// huge pages.
//
// A large document's text, its style bytes and its line table are blocks of
// tens of megabytes, and the editing component allocates them with new[].
// Each 4 KB page is faulted in on first touch, and on virtual machines a
// fault costs as much as the copying itself: opening a 40 MB file spent over
// half its time there. The kernel here gives huge pages only where asked
// (transparent huge pages in "madvise" mode), so blocks of 4 MB and more are
// aligned to 2 MB and advised; the rest is the C library's as before.
//
// Blocks prepared ahead (PrepareLargeBlocks) are mappings of our own, handed
// out to the allocation of their exact size and unmapped when deleted; every
// other block is the C library's.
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

// A prepared block: a mapping of its own, from a huge-page boundary.
struct PreparedBlock
{
    void* start = nullptr;
    std::size_t length = 0; // whole huge pages
    std::size_t size = 0;   // the allocation it waits for
    bool taken = false;
};

constexpr int kPreparedSlots = 8;

// Guards the slots; the allocation paths look at the flag first, so that an
// ordinary allocation never takes the lock.
std::mutex g_preparedMutex;
PreparedBlock g_prepared[kPreparedSlots];
std::atomic<bool> g_anyPrepared{false};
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

void RecountPrepared()
{
    bool any = false;
    for (const PreparedBlock& block : g_prepared)
        any = any || block.start;
    g_anyPrepared.store(any, std::memory_order_release);
}

// Faults the blocks' pages in by writing to each, as the allocation's owner
// will. Plain writes fault under the block's own lock; asking the kernel to
// populate the range would hold the whole address space's lock and stall the
// toolkit's own mappings meanwhile. No block is handed out until this stops.
void FaultIn(std::vector<PreparedBlock> blocks, std::size_t usedBytes)
{
    const std::size_t pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    for (const PreparedBlock& block : blocks) {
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

PreparedBlock* FindUntaken(std::size_t size)
{
    for (PreparedBlock& block : g_prepared)
        if (block.start && !block.taken && block.size == size)
            return &block;
    return nullptr;
}

void* TakePrepared(std::size_t size)
{
    if (!g_anyPrepared.load(std::memory_order_acquire))
        return nullptr;
    {
        std::lock_guard<std::mutex> lock(g_preparedMutex);
        if (!FindUntaken(size))
            return nullptr;
    }
    StopFaulting(); // what it has not reached faults in as the owner writes
    std::lock_guard<std::mutex> lock(g_preparedMutex);
    PreparedBlock* block = FindUntaken(size);
    if (!block)
        return nullptr;
    block->taken = true;
    return block->start;
}

bool FreePrepared(void* start)
{
    // Prepared blocks start on a huge-page boundary; most others do not.
    if ((reinterpret_cast<std::uintptr_t>(start) & (kHugePage - 1)) != 0 ||
        !g_anyPrepared.load(std::memory_order_acquire))
        return false;
    std::lock_guard<std::mutex> lock(g_preparedMutex);
    for (PreparedBlock& block : g_prepared)
        if (block.start == start && block.taken) {
            munmap(block.start, block.length);
            block = PreparedBlock();
            RecountPrepared();
            return true;
        }
    return false;
}

void* Allocate(std::size_t size) noexcept
{
    if (size < kLargeBlock)
        return std::malloc(size ? size : 1);
    if (void* prepared = TakePrepared(size))
        return prepared;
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
    if (!FreePrepared(block))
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
    std::vector<PreparedBlock> mapped;
    {
        std::lock_guard<std::mutex> lock(g_preparedMutex);
        for (std::size_t size : sizes) {
            if (size < kLargeBlock)
                continue;
            PreparedBlock* slot = nullptr;
            for (PreparedBlock& block : g_prepared)
                if (!block.start) {
                    slot = &block;
                    break;
                }
            if (!slot)
                break;
            const std::size_t length = RoundToHugePages(size);
            void* start = MapAligned(length);
            if (!start)
                break; // the allocations will map their own
            AdviseHugePages(start, length);
            *slot = PreparedBlock{start, length, size, false};
            mapped.push_back(*slot);
        }
        RecountPrepared();
    }
    if (!mapped.empty()) {
        std::lock_guard<std::mutex> lock(g_faulterMutex);
        Faulter() = std::thread(FaultIn, std::move(mapped), usedBytes);
    }
}

void ReleasePreparedLargeBlocks()
{
    StopFaulting();
    std::lock_guard<std::mutex> lock(g_preparedMutex);
    for (PreparedBlock& block : g_prepared)
        if (block.start && !block.taken) {
            munmap(block.start, block.length);
            block = PreparedBlock();
        }
    RecountPrepared();
}

std::size_t PreparedLargeBlockCount()
{
    std::lock_guard<std::mutex> lock(g_preparedMutex);
    std::size_t count = 0;
    for (const PreparedBlock& block : g_prepared)
        count += block.start && !block.taken ? 1 : 0;
    return count;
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

// The sanitizer's allocation functions stay in charge: nothing is prepared.
namespace platform {

void PrepareLargeBlocks(const std::vector<std::size_t>&, std::size_t) {}

void ReleasePreparedLargeBlocks() {}

std::size_t PreparedLargeBlockCount()
{
    return 0;
}

} // namespace platform

#endif
