// The host's event log.
#include "host_log.h"

// Appends events to one log file shared by the whole process, with opening and writing serialized
// by a single lock.
HostLog& HostLog::Instance()
{
    static HostLog log;
    return log;
}

void HostLog::Open(const std::string& path)
{
    if (path.empty())
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_file = std::fopen(path.c_str(), "a");
}

void HostLog::Write(const char* kind, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Also covers a failed fopen, which leaves m_file null.
    if (!m_file)
        return;
    std::string line = std::string(kind) + ": ";
    // Keeps each event on one line: CR LF in the text becomes just a backslash and an n.
    for (char c : text) {
        if (c == '\n')
            line += "\\n";
        else if (c != '\r')
            line += c;
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), m_file);
    // A killed host must not lose what it logged.
    std::fflush(m_file);
}
