// The copy and the record that keep a file written in place whole; see
// in_place_journal.h.
#include "files/in_place_journal.h"

#include "files/file_paths.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr const char* COPY_SUFFIX = ".copy";
constexpr const char* NEW_SUFFIX = ".new";
constexpr const char* RECORD_SUFFIX = ".record";
constexpr const char* RECORD_BEING_WRITTEN = ".record-new";
constexpr const char* RECORD_FIRST_LINE = "Tarnwick write in place 1";
constexpr size_t PIECE = 1 << 16;
// The names under which a repair keeps what it did not put in the file.
constexpr const char* FOUND_MARK = ".found-after-cut-short-save";
constexpr const char* BEFORE_MARK = ".before-cut-short-save";

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string StemOf(const std::string& copy)
{
    return copy.substr(0, copy.size() - std::strlen(COPY_SUFFIX));
}

// A content's size and SHA-256 (hexadecimal).
struct Digest
{
    long long size = 0;
    std::string sha256;
    bool operator==(const Digest& other) const
    {
        return size == other.size && sha256 == other.sha256;
    }
};

class Hasher
{
public:
    Hasher() : m_checksum(g_checksum_new(G_CHECKSUM_SHA256)) {}
    ~Hasher() { g_checksum_free(m_checksum); }
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    void Add(const char* data, size_t size)
    {
        g_checksum_update(m_checksum, reinterpret_cast<const guchar*>(data), gssize(size));
        m_size += static_cast<long long>(size);
    }
    Digest Result() const { return {m_size, g_checksum_get_string(m_checksum)}; }

private:
    GChecksum* m_checksum;
    long long m_size = 0;
};

Digest DigestOf(std::string_view bytes)
{
    Hasher hasher;
    hasher.Add(bytes.data(), bytes.size());
    return hasher.Result();
}

// Reads the whole open file from its start, handing each piece on.
template <class Use> bool ReadWhole(int fd, Use use)
{
    char buffer[PIECE];
    for (off_t offset = 0;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (!use(buffer, size_t(got)))
            return false;
        offset += got;
    }
}

bool DigestOfFile(int fd, Digest& digest)
{
    Hasher hasher;
    if (!ReadWhole(fd, [&](const char* data, size_t size) {
            hasher.Add(data, size);
            return true;
        }))
        return false;
    digest = hasher.Result();
    return true;
}

bool WriteAt(int fd, const char* data, size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t written = pwrite(fd, data, size, offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= size_t(written);
        offset += written;
    }
    return true;
}

bool MakeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        // Private: the copies are of the user's files.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

void SyncFolderOf(const std::string& path)
{
    const int fd =
        open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

std::string RecordText(const std::string& target, const Digest& old, const Digest& fresh)
{
    return std::string(RECORD_FIRST_LINE) + "\nold " + std::to_string(old.size) + " " + old.sha256 +
           "\nnew " + std::to_string(fresh.size) + " " + fresh.sha256 +
           // The rest of the record is the path, whatever bytes it holds.
           "\ntarget " + target;
}

struct Record
{
    Digest old;
    Digest fresh;
    std::string target;
};

bool ParseDigest(const std::string& line, const char* name, Digest& digest)
{
    const std::string start = std::string(name) + " ";
    if (line.compare(0, start.size(), start) != 0)
        return false;
    const size_t space = line.find(' ', start.size());
    if (space == std::string::npos)
        return false;
    char* end = nullptr;
    digest.size = std::strtoll(line.c_str() + start.size(), &end, 10);
    digest.sha256 = line.substr(space + 1);
    return end == line.c_str() + space && digest.size >= 0 && !digest.sha256.empty();
}

bool ParseRecord(const std::string& text, Record& record)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (int i = 0; i < 3; ++i) {
        const size_t end = text.find('\n', from);
        if (end == std::string::npos)
            return false;
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    const std::string targetStart = "target ";
    if (lines[0] != RECORD_FIRST_LINE || !ParseDigest(lines[1], "old", record.old) ||
        !ParseDigest(lines[2], "new", record.fresh) ||
        text.compare(from, targetStart.size(), targetStart) != 0)
        return false;
    record.target = text.substr(from + targetStart.size());
    return !record.target.empty() && record.target[0] == '/';
}

bool ReadSmallFile(const std::string& path, std::string& text)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    text.clear();
    const bool read = ReadWhole(fd, [&](const char* data, size_t size) {
        text.append(data, size);
        return text.size() < (1u << 20);
    });
    close(fd);
    return read;
}

// Copies the whole of one open file to the start of another; `written`
// counts the bytes.
bool CopyWhole(int from, int to, off_t& written)
{
    written = 0;
    return ReadWhole(from, [&](const char* data, size_t size) {
        if (!WriteAt(to, data, size, written))
            return false;
        written += off_t(size);
        return true;
    });
}

// Writes the copy's bytes over the file; the system's error number on failure.
int PutBack(int copyFd, const std::string& target)
{
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return errno;
    struct stat info;
    off_t written = 0;
    const bool done = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                      CopyWhole(copyFd, fd, written) && ftruncate(fd, written) == 0 &&
                      fsync(fd) == 0;
    const int error = done ? 0 : (errno ? errno : EIO);
    close(fd);
    return error;
}

void RemoveJournal(const std::string& stem)
{
    unlink((stem + RECORD_SUFFIX).c_str());
    unlink((stem + RECORD_BEING_WRITTEN).c_str());
    unlink((stem + NEW_SUFFIX).c_str());
    unlink((stem + COPY_SUFFIX).c_str());
}

// Reads up to size bytes at offset; the count read, short only at the end.
size_t ReadAt(int fd, char* data, size_t size, off_t offset)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t piece = pread(fd, data + got, size - got, offset + off_t(got));
        if (piece < 0 && errno == EINTR)
            continue;
        if (piece <= 0)
            break;
        got += size_t(piece);
    }
    return got;
}

long long SizeOf(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

// Whether the file holds what a write in place that was cut short leaves:
// the first k bytes of the new content over the old content, for some k
// (the write goes from the start on; the old end is cut off only once all
// the new content is there). Anything else was put there by someone else.
bool HoldsWhatTheWriteLeft(int fileFd, int oldFd, int newFd)
{
    const long long fileSize = SizeOf(fileFd);
    const long long oldSize = SizeOf(oldFd);
    const long long newSize = SizeOf(newFd);
    if (fileSize < 0 || oldSize < 0 || newSize < 0 || fileSize < oldSize ||
        fileSize > std::max(oldSize, newSize))
        return false;
    // How far from its start the file agrees with the new content, and
    // from where on to its end with the old one.
    long long newUntil = -1;
    long long oldFrom = 0;
    std::vector<char> file(PIECE), old(PIECE), fresh(PIECE);
    for (long long offset = 0; offset < fileSize; offset += PIECE) {
        const size_t size = size_t(std::min<long long>(PIECE, fileSize - offset));
        if (ReadAt(fileFd, file.data(), size, off_t(offset)) != size)
            return false;
        const size_t oldHas = ReadAt(oldFd, old.data(), size, off_t(offset));
        const size_t newHas = ReadAt(newFd, fresh.data(), size, off_t(offset));
        for (size_t i = 0; i < size; ++i) {
            if (newUntil < 0 && (i >= newHas || file[i] != fresh[i]))
                newUntil = offset + static_cast<long long>(i);
            if (i >= oldHas || file[i] != old[i])
                oldFrom = offset + static_cast<long long>(i) + 1;
        }
    }
    if (newUntil < 0)
        newUntil = fileSize;
    return oldFrom <= newUntil;
}

// The file's name with the mark, not yet taken in the folder, made there
// and opened for writing; empty where the folder takes no new file.
std::string MakeKeptFile(const std::string& folder, const std::string& name, const char* mark,
                         mode_t mode, int& fd)
{
    for (int number = 1; number < 100; ++number) {
        const std::string path = folder + "/" + name + mark +
                                 (number > 1 ? "-" + std::to_string(number) : std::string());
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            // The mask took bits off at the open: the copy has the file's own.
            if (fchmod(fd, mode) == 0)
                return path;
            const int error = errno;
            close(fd);
            unlink(path.c_str());
            errno = error;
            break;
        }
        if (errno != EEXIST)
            break;
    }
    return std::string();
}

// Copies the open file's bytes to a new file named after the target with
// the mark: beside it with the given permission bits, else in the kept
// folder. Answers its path, or empty with the system's error number.
std::string KeepAside(int sourceFd, const std::string& target, const char* mark, mode_t mode,
                      int& error)
{
    const size_t slash = target.rfind('/');
    const std::string name = target.substr(slash + 1);
    int fd = -1;
    std::string kept = MakeKeptFile(target.substr(0, slash), name, mark, mode, fd);
    if (kept.empty()) {
        const std::string folder = InPlaceJournal::KeptFolder();
        // Private there: the copies are of the user's files.
        if (folder.empty() || !MakeFolders(folder)) {
            error = folder.empty() ? ENOENT : errno;
            return std::string();
        }
        kept = MakeKeptFile(folder, name, mark, 0600, fd);
        if (kept.empty()) {
            error = errno;
            return std::string();
        }
    }
    off_t written = 0;
    const bool copied = CopyWhole(sourceFd, fd, written) && fsync(fd) == 0;
    error = copied ? 0 : (errno ? errno : EIO);
    close(fd);
    if (!copied) {
        unlink(kept.c_str());
        return std::string();
    }
    return kept;
}

// Whose the file's present bytes are, as far as the repair can tell.
enum class Found
{
    LeftByTheWrite, // the first part of the new content over the old
    ChangedSince,   // anything else: someone changed it after the write
};

// What the repair says. Each message is whole in one string, for translators.

wxString UnreadableMessage(const std::string& target, int error, const std::string& copy)
{
    return wxString::Format(_("Saving the file '%s' was cut short: only part of the new content "
                              "had been written.\nIt cannot be read (%s); a copy of its previous "
                              "content is kept in '%s'."),
                            PathFromSystem(target), wxSysErrorMsgStr(error), PathFromSystem(copy));
}

wxString DamagedCopyMessage(const std::string& target, const std::string& copy)
{
    return wxString::Format(_("Saving the file '%s' was cut short: only part of the new content "
                              "had been written.\nThe copy of its previous content kept in '%s' "
                              "is damaged, so the file is left as it is."),
                            PathFromSystem(target), PathFromSystem(copy));
}

wxString QuestionMessage(const std::string& target)
{
    return wxString::Format(_("Saving the file '%s' was cut short, and the file has been changed "
                              "since then.\n\nBring back its content from before that save? The "
                              "file as it is now will be kept aside.\nNo leaves the file as it is "
                              "and keeps its previous content aside."),
                            PathFromSystem(target));
}

wxString LeftAsItIsMessage(const std::string& target, const std::string& before)
{
    return wxString::Format(_("Saving the file '%s' was cut short, and the file has been changed "
                              "since then.\nThe file is left as it is. Its previous content is "
                              "kept in '%s'."),
                            PathFromSystem(target), PathFromSystem(before));
}

wxString NotKeptAsideMessage(const std::string& target, int error, const std::string& copy)
{
    return wxString::Format(_("Saving the file '%s' was cut short, and the file has been changed "
                              "since then.\nThe file is left as it is. Its previous content could "
                              "not be kept aside (%s) and stays in '%s'."),
                            PathFromSystem(target), wxSysErrorMsgStr(error), PathFromSystem(copy));
}

wxString FoundNotKeptMessage(Found found, const std::string& target, int error,
                             const std::string& copy)
{
    const wxString format =
        found == Found::LeftByTheWrite
            ? _("Saving the file '%s' was cut short: only part of the new content had been "
                "written.\nThe file as it was found could not be kept aside (%s), so it is left "
                "as it is; a copy of its previous content is kept in '%s'.")
            : _("Saving the file '%s' was cut short, and the file has been changed since "
                "then.\nThe file as it was found could not be kept aside (%s), so it is left as "
                "it is; a copy of its previous content is kept in '%s'.");
    return wxString::Format(format, PathFromSystem(target), wxSysErrorMsgStr(error),
                            PathFromSystem(copy));
}

wxString NotBroughtBackMessage(Found found, const std::string& target, int error,
                               const std::string& copy, const std::string& kept)
{
    const wxString format =
        found == Found::LeftByTheWrite
            ? _("Saving the file '%s' was cut short: only part of the new content had been "
                "written.\nIts previous content could not be brought back (%s); a copy of it is "
                "kept in '%s'.\nThe file as it was found is kept in '%s'.")
            : _("Saving the file '%s' was cut short, and the file has been changed since "
                "then.\nIts previous content could not be brought back (%s); a copy of it is "
                "kept in '%s'.\nThe file as it was found is kept in '%s'.");
    return wxString::Format(format, PathFromSystem(target), wxSysErrorMsgStr(error),
                            PathFromSystem(copy), PathFromSystem(kept));
}

wxString BroughtBackMessage(Found found, const std::string& target, const std::string& kept)
{
    const wxString format =
        found == Found::LeftByTheWrite
            ? _("Saving the file '%s' was cut short: only part of the new content had been "
                "written.\nIts previous content has been brought back.\nThe file as it was "
                "found is kept in '%s'.")
            : _("Saving the file '%s' was cut short, and the file has been changed since "
                "then.\nIts previous content has been brought back.\nThe file as it was found "
                "is kept in '%s'.");
    return wxString::Format(format, PathFromSystem(target), PathFromSystem(kept));
}

// The file a record names, open for reading, with its permission bits;
// closed when the object goes.
class RecordedFile
{
public:
    explicit RecordedFile(const std::string& path)
        : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW))
    {
        m_error = m_fd < 0 ? errno : 0;
        struct stat info;
        if (m_fd >= 0 && fstat(m_fd, &info) == 0 && S_ISREG(info.st_mode))
            m_mode = info.st_mode & 0777;
        else if (m_fd >= 0)
            m_elsewhere = true;
    }
    ~RecordedFile() { Close(); }
    RecordedFile(const RecordedFile&) = delete;
    RecordedFile& operator=(const RecordedFile&) = delete;

    // The file went, or something else than a file stands there now.
    bool Gone() const
    {
        return m_elsewhere || m_error == ENOENT || m_error == ENOTDIR || m_error == ELOOP;
    }
    // Its size and hash; the system's error number when it cannot be read.
    int Read(Digest& digest) const
    {
        if (m_fd < 0)
            return m_error;
        return DigestOfFile(m_fd, digest) ? 0 : (errno ? errno : EIO);
    }
    int Fd() const { return m_fd; }
    mode_t Mode() const { return m_mode; }
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    int m_error = 0;
    mode_t m_mode = 0;
    bool m_elsewhere = false;
};

// Whether the file holds what the recorded write left. Only the new content
// itself tells that from what someone put there since: the time cannot, as
// the cut-short write changed the file after the record was made.
Found WhoseBytes(const std::string& stem, const Record& record, int fileFd, int copyFd)
{
    const int newFd = open((stem + NEW_SUFFIX).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    Digest fresh;
    const bool leftByTheWrite = newFd >= 0 && DigestOfFile(newFd, fresh) && fresh == record.fresh &&
                                HoldsWhatTheWriteLeft(fileFd, copyFd, newFd);
    if (newFd >= 0)
        close(newFd);
    return leftByTheWrite ? Found::LeftByTheWrite : Found::ChangedSince;
}

// On the user's no: the file stays as it is, its previous content goes
// beside it (or to the kept folder), and the record goes with it.
wxString KeepTheFileAsItIs(int copyFd, const std::string& stem, const std::string& target,
                           mode_t mode)
{
    int error = 0;
    const std::string before = KeepAside(copyFd, target, BEFORE_MARK, mode, error);
    if (before.empty())
        // Left for the next start, which asks again.
        return NotKeptAsideMessage(target, error, stem + COPY_SUFFIX);
    RemoveJournal(stem);
    return LeftAsItIsMessage(target, before);
}

// The file as found goes aside first; only then do the old bytes go back
// over it. Nothing is put back over what could not be kept: the next start
// tries again.
wxString BringBackTheOldContent(int copyFd, const std::string& stem, const std::string& target,
                                RecordedFile& file, Found found)
{
    const std::string copy = stem + COPY_SUFFIX;
    int error = 0;
    const std::string kept = KeepAside(file.Fd(), target, FOUND_MARK, file.Mode(), error);
    file.Close();
    if (kept.empty())
        return FoundNotKeptMessage(found, target, error, copy);
    if (const int putBackError = PutBack(copyFd, target); putBackError != 0)
        return NotBroughtBackMessage(found, target, putBackError, copy, kept);
    RemoveJournal(stem);
    return BroughtBackMessage(found, target, kept);
}

// What one record left by a write that ended says; empty when the file is
// whole. The copy is open and locked. Whatever is taken out of the file is
// kept aside first, and a file changed since the write is overwritten only
// on the user's word: without `ask`, such a file is left untouched and
// `waits` set, for a later call that can ask.
wxString RepairOne(int copyFd, const std::string& stem, const InPlaceJournal::Question* ask,
                   bool& waits)
{
    waits = false;
    std::string text;
    Record record;
    if (!ReadSmallFile(stem + RECORD_SUFFIX, text) || !ParseRecord(text, record)) {
        // No record: the write never began to change the file.
        RemoveJournal(stem);
        return wxString();
    }
    unlink((stem + RECORD_BEING_WRITTEN).c_str());
    const std::string& target = record.target;

    RecordedFile file(target);
    if (file.Gone()) {
        // Nothing to mend.
        RemoveJournal(stem);
        return wxString();
    }
    Digest now;
    if (const int error = file.Read(now); error != 0)
        return UnreadableMessage(target, error, stem + COPY_SUFFIX);
    if (now == record.fresh || now == record.old) {
        RemoveJournal(stem);
        return wxString();
    }
    Digest kept;
    if (!DigestOfFile(copyFd, kept) || !(kept == record.old)) {
        unlink((stem + RECORD_SUFFIX).c_str());
        return DamagedCopyMessage(target, stem + COPY_SUFFIX);
    }

    const Found found = WhoseBytes(stem, record, file.Fd(), copyFd);
    if (found == Found::ChangedSince) {
        if (!ask) {
            waits = true;
            return wxString();
        }
        if (!(*ask && (*ask)(QuestionMessage(target)))) {
            file.Close();
            return KeepTheFileAsItIs(copyFd, stem, target, file.Mode());
        }
    }
    return BringBackTheOldContent(copyFd, stem, target, file, found);
}

} // namespace

namespace {

// The program's folder in the user's cache folder; empty when there is none.
std::string CacheFolder()
{
    std::string cache;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && xdg[0] == '/') {
        cache = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        cache = std::string(home) + "/.cache";
    } else {
        return std::string();
    }
    while (cache.size() > 1 && cache.back() == '/')
        cache.pop_back();
    return cache + "/tarnwick";
}

} // namespace

std::string InPlaceJournal::Folder()
{
    const std::string cache = CacheFolder();
    return cache.empty() ? cache : cache + "/unfinished-writes";
}

std::string InPlaceJournal::KeptFolder()
{
    const std::string cache = CacheFolder();
    return cache.empty() ? cache : cache + "/kept-files";
}

InPlaceJournal::~InPlaceJournal()
{
    if (m_copyFd < 0)
        return;
    // A file that may be torn keeps its copy and record for the next start;
    // closing releases the lock that told it this write was alive.
    if (!m_begun || m_whole)
        RemoveJournal(StemOf(m_copy));
    close(m_copyFd);
}

bool InPlaceJournal::Fail(const wxString& what, int error)
{
    m_problem = what + wxSysErrorMsgStr(error ? error : EIO) + wxT(".");
    return false;
}

wxString InPlaceJournal::NoCopy() const
{
    return wxString::Format(_("It can only be written in place (its folder takes no new file), "
                              "and no copy of it can be kept in '%s' meanwhile: "),
                            PathFromSystem(Folder()));
}

bool InPlaceJournal::Prepare(const std::string& target)
{
    m_target = target;
    const std::string folder = Folder();
    const wxString where = NoCopy();
    if (folder.empty())
        return Fail(where, ENOENT);
    if (!MakeFolders(folder))
        return Fail(where, errno);
    // Locked while this write lives: a start meanwhile leaves the copy alone.
    // A start that came upon the new file before the lock took it for a dead
    // write's and removes it: then another name.
    for (int attempt = 0; attempt < 8 && m_copyFd < 0; ++attempt) {
        std::string pattern = folder + "/write-XXXXXX" + COPY_SUFFIX;
        const int fd = mkostemps(pattern.data(), int(std::strlen(COPY_SUFFIX)), O_CLOEXEC);
        if (fd < 0)
            return Fail(where, errno);
        struct stat info;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &info) == 0 && info.st_nlink > 0) {
            m_copyFd = fd;
            m_copy = pattern;
        } else {
            close(fd);
        }
    }
    if (m_copyFd < 0)
        return Fail(where, EWOULDBLOCK);
    m_fresh = StemOf(m_copy) + NEW_SUFFIX;
    m_record = StemOf(m_copy) + RECORD_SUFFIX;
    // The room for the copy is taken now, so that a full cache refuses the
    // write before any work is done.
    struct stat info;
    if (stat(m_target.c_str(), &info) == 0 && info.st_size > 0 &&
        fallocate(m_copyFd, 0, 0, info.st_size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS)
        return Fail(where, errno);
    return true;
}

bool InPlaceJournal::Begin(std::string_view newBytes)
{
    const wxString where = NoCopy();
    if (m_copyFd < 0)
        return Fail(where, EBADF);
    const int fd = open(m_target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Fail(where, errno);
    Hasher old;
    off_t copied = 0;
    const bool read = ReadWhole(fd, [&](const char* data, size_t size) {
        old.Add(data, size);
        if (!WriteAt(m_copyFd, data, size, copied))
            return false;
        copied += off_t(size);
        return true;
    });
    const int readError = errno;
    close(fd);
    if (!read)
        return Fail(where, readError);
    if (ftruncate(m_copyFd, copied) != 0 || fsync(m_copyFd) != 0)
        return Fail(where, errno);
    // The new bytes too: only they tell, at the next start, a file that the
    // write left half done from one changed since.
    const int freshFd =
        open(m_fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (freshFd < 0)
        return Fail(where, errno);
    const bool freshKept =
        WriteAt(freshFd, newBytes.data(), newBytes.size(), 0) && fsync(freshFd) == 0;
    const int freshError = errno;
    close(freshFd);
    if (!freshKept) {
        unlink(m_fresh.c_str());
        return Fail(where, freshError);
    }

    // The record appears whole or not at all: written aside, then renamed.
    const std::string text = RecordText(m_target, old.Result(), DigestOf(newBytes));
    const std::string pending = StemOf(m_copy) + RECORD_BEING_WRITTEN;
    const int recordFd = open(pending.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (recordFd < 0)
        return Fail(where, errno);
    const bool written = WriteAt(recordFd, text.data(), text.size(), 0) && fsync(recordFd) == 0;
    const int writeError = errno;
    close(recordFd);
    if (!written || rename(pending.c_str(), m_record.c_str()) != 0) {
        const int error = written ? errno : writeError;
        unlink(pending.c_str());
        return Fail(where, error);
    }
    SyncFolderOf(m_record);
    m_begun = true;
    m_whole = false;
    return true;
}

bool InPlaceJournal::Restore()
{
    if (m_copyFd < 0 || !m_begun)
        return true;
    if (const int error = PutBack(m_copyFd, m_target); error != 0)
        return Fail(wxString::Format(_("Its previous content could not be put back, and a copy "
                                       "of it is kept in '%s': "),
                                     PathFromSystem(m_copy)),
                    error);
    m_whole = true;
    return true;
}

void InPlaceJournal::Finish()
{
    if (m_copyFd < 0)
        return;
    m_whole = true;
    // The record first: without it, a copy left behind means nothing.
    unlink(m_record.c_str());
    SyncFolderOf(m_record);
    RemoveJournal(StemOf(m_copy));
    close(m_copyFd);
    m_copyFd = -1;
    m_begun = false;
}

UnfinishedWrites::~UnfinishedWrites()
{
    // Closing releases the lock: the next start finds these again.
    for (const Held& held : m_held)
        close(held.copyFd);
}

std::vector<wxString> UnfinishedWrites::RepairFound()
{
    std::vector<wxString> messages;
    const std::string folder = InPlaceJournal::Folder();
    DIR* entries = folder.empty() ? nullptr : opendir(folder.c_str());
    if (!entries)
        return messages;
    std::vector<std::string> copies;
    while (const dirent* entry = readdir(entries))
        if (EndsWith(entry->d_name, COPY_SUFFIX))
            copies.push_back(folder + "/" + entry->d_name);
    closedir(entries);

    for (const std::string& copy : copies) {
        const int fd = open(copy.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        struct stat info;
        // Locked: the write that made it is still going on. Unlinked: it
        // ended as this start looked.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &info) == 0 && info.st_nlink > 0 &&
            S_ISREG(info.st_mode)) {
            bool waits = false;
            const wxString message = RepairOne(fd, StemOf(copy), nullptr, waits);
            if (!message.empty())
                messages.push_back(message);
            if (waits) {
                // Still locked while it waits, so that no other start takes it.
                m_held.push_back(Held{fd, StemOf(copy)});
                continue;
            }
        }
        close(fd);
    }
    return messages;
}

std::vector<wxString> UnfinishedWrites::RepairAsked(const InPlaceJournal::Question& ask)
{
    std::vector<wxString> messages;
    std::vector<Held> held;
    held.swap(m_held);
    for (const Held& one : held) {
        // Looked at afresh: the file may have changed while the start went on.
        bool waits = false;
        const wxString message = RepairOne(one.copyFd, one.stem, &ask, waits);
        if (!message.empty())
            messages.push_back(message);
        close(one.copyFd);
    }
    return messages;
}
