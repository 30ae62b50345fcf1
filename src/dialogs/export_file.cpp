// Replacing a file through a temporary file in the same folder.
#include "dialogs/export_file.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaces a file by filling a temporary one beside it and renaming that over the target. The
// constructor creates it, Write appends until something fails, and Commit reports the outcome. An
// open descriptor means the temporary file still needs removing, which the destructor does if
// Commit never ran.
bool WriteAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // An interrupted call is repeated; a short write just moves the pointer on.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= size_t(written);
    }
    return true;
}

mode_t NewFileMode(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ExportFileWriter::ExportFileWriter(const std::string& path) : m_path(path)
{
    if (path.empty() || path.back() == '/')
        return;
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // For "out/a.html" this is "out/.a.html.XXXXXX"; staying in one folder keeps the rename within
    // one file system.
    m_temp = folder + "." + name + ".XXXXXX";

    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0)
        return;
    // mkstemp creates the file for its owner alone.
    m_good = ::fchmod(m_fd, NewFileMode(path)) == 0;
}

ExportFileWriter::~ExportFileWriter()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    ::unlink(m_temp.c_str());
}

void ExportFileWriter::Write(std::string_view bytes)
{
    if (IsGood())
        m_good = WriteAll(m_fd, bytes);
}

bool ExportFileWriter::Commit()
{
    if (m_fd < 0)
        return false;
    bool ok = m_good && ::fsync(m_fd) == 0;
    // The close comes first in the condition so that it runs even after a failure.
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    ok = ok && ::rename(m_temp.c_str(), m_path.c_str()) == 0;
    if (!ok)
        ::unlink(m_temp.c_str());
    return ok;
}

bool WriteFileReplacing(const std::string& path, const std::string& bytes)
{
    ExportFileWriter file(path);
    file.Write(bytes);
    return file.Commit();
}
