// The host's record of what it received, for tests that check what Tarnwick
// sent: one "kind: text" line per event, line breaks in the text written as
// "\n". Safe to call from every thread; does nothing without a file.
#pragma once

#include <cstdio>
#include <mutex>
#include <string>

class HostLog
{
public:
    static HostLog& Instance();

    // Opens (appends to) the file; an empty name keeps the log off.
    void Open(const std::string& path);
    void Write(const char* kind, const std::string& text);
    bool IsOpen() const { return m_file != nullptr; }

private:
    HostLog() = default;
    std::mutex m_lock;
    std::FILE* m_file = nullptr;
};
