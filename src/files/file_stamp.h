// What identifies one state of a file on disk: its modification time to the
// file system's resolution, its size and its identity (device and inode).
#pragma once

#include <wx/string.h>

#include <cstdint>

struct FileStamp
{
    bool valid = false;
    std::int64_t seconds = 0;
    long nanoseconds = 0;
    std::int64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // The stamp of a file now; not valid when it does not exist.
    static FileStamp Of(const wxString& path);

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
