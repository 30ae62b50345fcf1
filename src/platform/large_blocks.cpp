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
// Every program of the build links these through the platform layer, so that
// the tests and benchmarks allocate as the editor does. The sanitizer build
// keeps the sanitizer's own allocation functions, which check new against
// delete.
#if !defined(__SANITIZE_ADDRESS__)

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kLargeBlock = std::size_t(4) << 20;

void* Allocate(std::size_t size) noexcept
{
    if (size < kLargeBlock)
        return std::malloc(size ? size : 1);
    // A whole number of huge pages from a huge-page boundary, so that the
    // pages can be huge ones; all but the last. The component's tables grow
    // with spare room at the end yet keep their last entry at the block's very
    // end, and a huge page there would hold two megabytes for a few bytes.
    const std::size_t rounded = (size + kHugePage - 1) & ~(kHugePage - 1);
    void* block = std::aligned_alloc(kHugePage, rounded);
    if (block)
        madvise(block, rounded - kHugePage, MADV_HUGEPAGE); // advice only: failure changes nothing
    return block;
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
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}

#endif
