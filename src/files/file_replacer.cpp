// Replacing a file's content through a temporary file; see file_replacer.h.
#include "files/file_replacer.h"

#include "files/file_paths.h"
#include "files/in_place_journal.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <mutex>
#include <set>
#include <vector>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path written for the given one: a symbolic link's target.
std::string ResolvedTarget(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = realpath(path.c_str(), nullptr)) {
            std::string target = resolved;
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// The temporary file's name: the target's, hidden, with a mark of this
// program and the six characters mkstemp puts in place of the X's. The mark
// keeps a user's own ".name.backup" from ever being taken for a leftover.
constexpr const char* TEMP_MARK = ".tarnwick-";
constexpr const char* TEMP_SUFFIX = ".tarnwick-XXXXXX";
constexpr size_t TEMP_RANDOM = 6;

std::string TempPattern(const std::string& target)
{
    return FolderOf(target) + "/." + NameOf(target) + TEMP_SUFFIX;
}

bool IsTempNameOf(const std::string& entry, const std::string& targetName)
{
    const std::string start = "." + targetName + TEMP_MARK;
    if (entry.size() != start.size() + TEMP_RANDOM || entry.compare(0, start.size(), start) != 0)
        return false;
    for (size_t i = start.size(); i < entry.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

// When this process started, as near as static initialisation comes to it.
const std::time_t g_processStart = std::time(nullptr);

// The temporaries of every replacer now open, for a program that ends at
// once: it must not leave hidden files beside the documents.
std::mutex g_openTempsLock;
std::set<std::string> g_openTemps;

void NoteOpenTemp(const std::string& path)
{
    const std::lock_guard<std::mutex> hold(g_openTempsLock);
    g_openTemps.insert(path);
}

void ForgetOpenTemp(const std::string& path)
{
    const std::lock_guard<std::mutex> hold(g_openTempsLock);
    g_openTemps.erase(path);
}

// The process's file mode creation mask, read without changing it: setting
// it, even for a moment, would hold for files every other thread makes
// meanwhile.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return mode_t(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    return 022; // no /proc: the usual mask
}

// WriteTargetProblem for a path as the system spells it.
wxString TargetProblem(const std::string& name)
{
    if (name.empty())
        return wxString(); // opening it says why
    struct stat info;
    if (lstat(name.c_str(), &info) != 0) {
        // Nothing there: the file will be made, where its folder is.
        const std::string folder = FolderOf(name);
        if (errno == ENOENT && stat(folder.c_str(), &info) != 0 && errno == ENOENT)
            return wxString::Format(_("Its folder '%s' does not exist."), PathFromSystem(folder));
        return wxString();
    }
    if (stat(name.c_str(), &info) != 0)
        return errno == ENOENT ? wxString(_("It is a link to a file that does not exist."))
                               : wxSysErrorMsgStr(errno) + wxT(".");
    if (S_ISREG(info.st_mode))
        return wxString();
    if (S_ISDIR(info.st_mode))
        return _("It is a folder, not a file.");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return _("It is a device, not a file.");
    if (S_ISFIFO(info.st_mode))
        return _("It is a named pipe (FIFO), not a file.");
    if (S_ISSOCK(info.st_mode))
        return _("It is a socket, not a file.");
    return _("It is not a regular file.");
}

} // namespace

bool FolderRefusesNewFiles(int error)
{
    return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC ||
           error == EDQUOT;
}

wxString WriteTargetProblem(const wxString& path)
{
    const wxScopedCharBuffer name = path.fn_str();
    return name ? TargetProblem(name.data()) : wxString();
}

FileReplacer::FileReplacer(const wxString& path)
{
    const wxCharBuffer name = path.fn_str();
    m_target = name.data() ? std::string(name.data()) : std::string();
}

FileReplacer::~FileReplacer()
{
    Discard();
}

bool FileReplacer::Fail()
{
    m_error = errno ? errno : EIO;
    Discard();
    return false;
}

bool FileReplacer::Refuse(const wxString& problem)
{
    m_error = 0;
    m_problem = problem;
    Discard();
    return false;
}

wxString FileReplacer::GetProblem() const
{
    if (!m_problem.empty() || m_error == 0)
        return m_problem;
    return wxSysErrorMsgStr(m_error);
}

bool FileReplacer::Open()
{
    Discard();
    m_error = 0;
    m_problem.clear();
    if (m_target.empty()) {
        m_error = ENOENT;
        return false;
    }
    // A device, a pipe or a folder in the file's place is never replaced by a file.
    if (const wxString problem = TargetProblem(m_target); !problem.empty())
        return Refuse(problem);

    // Write through a link to the file it names rather than replacing the link.
    m_target = ResolvedTarget(m_target);

    struct stat info;
    const bool exists = stat(m_target.c_str(), &info) == 0;
    // Renaming would replace a read-only file too; refuse as a plain open would.
    if (exists && access(m_target.c_str(), W_OK) != 0)
        return Fail();

    const std::string pattern = TempPattern(m_target);
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    m_fd = mkstemp(buffer.data());
    if (m_fd < 0) {
        // A writable file in a folder that takes no new file: write it in place.
        if (exists && FolderRefusesNewFiles(errno))
            return OpenInPlace();
        return Fail();
    }
    m_temp = buffer.data();
    NoteOpenTemp(m_temp);

    mode_t mode;
    if (exists) {
        mode = info.st_mode & 07777;
        // Only possible for the owner or a privileged user; a failure keeps ours.
        if (fchown(m_fd, info.st_uid, info.st_gid) != 0)
            errno = 0;
    } else {
        mode = 0666 & ~CurrentUmask();
    }
    if (fchmod(m_fd, mode) != 0)
        return Fail();
    return true;
}

bool FileReplacer::OpenInPlace()
{
    m_fd = open(m_target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (m_fd < 0)
        return Fail();
    // What was checked by name is what was opened.
    struct stat info;
    if (fstat(m_fd, &info) != 0)
        return Fail();
    if (!S_ISREG(info.st_mode))
        return Refuse(TargetProblem(m_target));
    // Whole or not at all in place too: no write begins without a copy of
    // the old bytes to bring back.
    m_journal = std::make_unique<InPlaceJournal>();
    if (!m_journal->Prepare(m_target))
        return Refuse(m_journal->Problem());
    m_inPlace = true;
    m_written = 0;
    return true;
}

bool FileReplacer::ReserveInPlace()
{
    if (m_pending.empty())
        return true;
    // Without changing the file's size; a file system that cannot reserve
    // room is written as before.
    if (fallocate(m_fd, FALLOC_FL_KEEP_SIZE, 0, off_t(m_pending.size())) == 0)
        return true;
    return errno == EOPNOTSUPP || errno == ENOSYS;
}

bool FileReplacer::Write(std::string_view bytes)
{
    if (m_fd < 0)
        return false;
    // In place, nothing touches the file before Commit: a write given up
    // half-way (cancelled, or failed while the bytes were made) leaves it whole.
    if (m_inPlace) {
        m_pending.append(bytes);
        return true;
    }
    return WriteAll(bytes);
}

bool FileReplacer::WriteAll(std::string_view bytes)
{
    return WriteBytes(bytes) || Fail();
}

bool FileReplacer::WriteBytes(std::string_view bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = write(m_fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
        m_written += written;
    }
    return true;
}

bool FileReplacer::CommitInPlace()
{
    // The room for the new text is taken first, so that a full disk refuses
    // it before a byte of the old text is overwritten.
    if (!ReserveInPlace())
        return Fail();
    if (!m_journal->Begin(m_pending))
        return Refuse(m_journal->Problem());
    // No termination signal ends the program before this ends: the program
    // holds them back in every thread and takes them on its main loop.
    const bool written = WriteBytes(m_pending);
    // The old text beyond the new end goes only once all is written.
    if (!written || ftruncate(m_fd, m_written) != 0 || fsync(m_fd) != 0) {
        const int error = errno ? errno : EIO;
        if (m_journal->Restore())
            m_journal->Finish();
        else
            m_problem = wxSysErrorMsgStr(error) + wxT(". ") + m_journal->Problem();
        errno = error;
        return Fail();
    }
    m_journal->Finish();
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0)
        return Fail();
    Discard();
    return true;
}

bool FileReplacer::Commit()
{
    if (m_fd < 0)
        return false;
    if (m_inPlace)
        return CommitInPlace();
    if (fsync(m_fd) != 0)
        return Fail();
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0)
        return Fail();
    // Looked at again: a long export gives time to put something else there.
    if (const wxString problem = TargetProblem(m_target); !problem.empty())
        return Refuse(problem);
    if (rename(m_temp.c_str(), m_target.c_str()) != 0)
        return Fail();
    ForgetOpenTemp(m_temp);
    m_temp.clear();
    return true;
}

void FileReplacer::Discard()
{
    const int saved = errno;
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        unlink(m_temp.c_str());
        ForgetOpenTemp(m_temp);
        m_temp.clear();
    }
    m_inPlace = false;
    m_pending.clear();
    m_pending.shrink_to_fit();
    // A copy of a file that may be torn stays for the next start.
    m_journal.reset();
    errno = saved;
}

void FileReplacer::RemoveStaleTemporaries(const wxString& path)
{
    const wxCharBuffer name = path.fn_str();
    if (!name.data())
        return;
    const std::string target = ResolvedTarget(name.data());
    const std::string folder = FolderOf(target);
    const std::string targetName = NameOf(target);
    DIR* entries = opendir(folder.c_str());
    if (!entries)
        return;
    while (const dirent* entry = readdir(entries)) {
        if (!IsTempNameOf(entry->d_name, targetName))
            continue;
        const std::string temp = folder + "/" + entry->d_name;
        struct stat info;
        if (lstat(temp.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_mtime < g_processStart)
            unlink(temp.c_str());
    }
    closedir(entries);
}

void FileReplacer::RemoveOpenTemporaries()
{
    const std::lock_guard<std::mutex> hold(g_openTempsLock);
    for (const std::string& temp : g_openTemps)
        unlink(temp.c_str());
    g_openTemps.clear();
}
