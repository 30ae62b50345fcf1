// File stamps from stat(): a rewrite within the same second, a rewrite that
// keeps the time, or a file replaced by another all give a different stamp.
#include "files/file_stamp.h"

#include <sys/stat.h>

FileStamp FileStamp::Of(const wxString& path)
{
    FileStamp stamp;
    struct stat info;
    const wxScopedCharBuffer name = path.fn_str();
    if (!name || ::stat(name, &info) != 0)
        return stamp;
    stamp.valid = true;
    stamp.seconds = info.st_mtim.tv_sec;
    stamp.nanoseconds = info.st_mtim.tv_nsec;
    stamp.size = info.st_size;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    return stamp;
}

bool FileStamp::operator==(const FileStamp& other) const
{
    return valid == other.valid && seconds == other.seconds && nanoseconds == other.nanoseconds &&
           size == other.size && device == other.device && inode == other.inode;
}
