#include "platform/host/large_bytes.h"

#include <sys/mman.h>

#include <cstring>

namespace platform {

namespace {

// Below this a copy goes where the allocator puts it.
constexpr std::size_t HUGE_PAGE = std::size_t(2) << 20;

} // namespace

LargeBytes::LargeBytes(const char* data, std::size_t size) : m_size(size)
{
    if (size >= HUGE_PAGE) {
        const std::size_t mapped = (size + HUGE_PAGE - 1) / HUGE_PAGE * HUGE_PAGE;
        void* memory =
            mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory != MAP_FAILED) {
            // Only a hint: without huge pages the copy costs what it would.
            madvise(memory, mapped, MADV_HUGEPAGE);
            std::memcpy(memory, data, size);
            m_data = static_cast<const char*>(memory);
            m_mapped = mapped;
            return;
        }
    }
    m_small.assign(data, size);
    m_data = m_small.data();
}

LargeBytes::~LargeBytes()
{
    if (m_mapped != 0)
        munmap(const_cast<char*>(m_data), m_mapped);
}

} // namespace platform
