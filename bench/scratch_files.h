// What the benchmarks' generated documents share: a scratch folder of their
// own that goes away with everything in it, the Ruby block the large
// documents repeat, and writing bytes exactly as given.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

// A small class as real scripts write it, ten lines with a comment and an
// interpolated string, so that styling and folding have work to do.
inline const std::string RUBY_BLOCK = "class Counter\n"
                                      "  def initialize(start)\n"
                                      "    @count = start # the running total\n"
                                      "  end\n\n"
                                      "  def step(by = 1)\n"
                                      "    @count += by\n"
                                      "    puts \"count: #{@count}\"\n"
                                      "  end\n"
                                      "end\n\n";

// Whole copies of the block, as many as fit in the given size.
inline std::string Repeated(const std::string& block, size_t bytes)
{
    std::string text;
    text.reserve(bytes + block.size());
    while (text.size() + block.size() <= bytes)
        text += block;
    return text;
}

// Writes the bytes as they are; returns the path for use in place.
inline std::string WriteBytes(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    return path;
}

// A fresh folder under /tmp, removed with its contents when the benchmark
// ends, also on an early return.
class ScratchFolder
{
public:
    explicit ScratchFolder(const char* name)
    {
        std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
        if (mkdtemp(pattern.data()))
            m_path = pattern;
        else
            std::perror("mkdtemp");
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Made() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace bench
