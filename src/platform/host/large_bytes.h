// A copy of megabytes of text in memory the kernel may back with huge pages.
// On a virtual machine each first touch of a fresh 4 KB page costs tens of
// microseconds: 30 MB copied into fresh memory took 0.1 to 0.17 s, where the
// copy itself takes 2 ms and the same copy into huge pages 5 ms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class LargeBytes
{
public:
    LargeBytes(const char* data, std::size_t size);
    ~LargeBytes();
    LargeBytes(const LargeBytes&) = delete;
    LargeBytes& operator=(const LargeBytes&) = delete;

    std::string_view View() const { return {m_data, m_size}; }

private:
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0; // bytes mapped for the copy; none when in m_small
    std::string m_small;      // a copy too small for huge pages, or refused them
};

} // namespace platform
