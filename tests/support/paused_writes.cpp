// Loaded into a program under test (LD_PRELOAD): its writes to one file stop
// at a chosen point, say so through one named pipe and wait for a word
// through another before they go on. The program holds nothing for tests;
// the killer in a test knows where the writer stands without a guess at its
// timing.
//
//   TW_PAUSE_FILE    the file whose writes stop (its inode: written in place)
//   TW_PAUSE_AT      the count of bytes written to it where they stop, or
//                    "truncate" for the moment it is cut to its length
//   TW_PAUSE_SAID    the named pipe that hears "p" once they stopped
//   TW_PAUSE_GO_ON   the named pipe whose first byte lets them go on
//
// It stops once. The variables, and the library itself, are taken out of the
// environment, so that the program's own children run without it.

// Both names of ftruncate are defined here, whichever one a program calls.
#undef _FILE_OFFSET_BITS
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

volatile bool g_armed = false;
bool g_atTruncate = false;
long long g_at = 0;
long long g_written = 0;
dev_t g_device = 0;
ino_t g_inode = 0;
char g_said[4096];
char g_goOn[4096];

bool CopyVariable(const char* name, char* into, size_t size)
{
    const char* value = getenv(name);
    if (!value || std::strlen(value) >= size)
        return false;
    std::strcpy(into, value);
    return true;
}

__attribute__((constructor)) void Arm()
{
    const char* file = std::getenv("TW_PAUSE_FILE");
    const char* at = std::getenv("TW_PAUSE_AT");
    struct stat info;
    if (file && at && stat(file, &info) == 0 &&
        CopyVariable("TW_PAUSE_SAID", g_said, sizeof g_said) &&
        CopyVariable("TW_PAUSE_GO_ON", g_goOn, sizeof g_goOn)) {
        g_device = info.st_dev;
        g_inode = info.st_ino;
        g_atTruncate = std::strcmp(at, "truncate") == 0;
        g_at = g_atTruncate ? 0 : std::atoll(at);
        g_armed = true;
    }
    unsetenv("TW_PAUSE_FILE");
    unsetenv("TW_PAUSE_AT");
    unsetenv("TW_PAUSE_SAID");
    unsetenv("TW_PAUSE_GO_ON");
    unsetenv("LD_PRELOAD");
}

bool IsTheFile(int fd)
{
    struct stat info;
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == g_device &&
           info.st_ino == g_inode;
}

void Pause()
{
    const int saved = errno;
    g_armed = false;
    const int said = open(g_said, O_WRONLY | O_CLOEXEC);
    if (said >= 0) {
        const char word = 'p';
        while (syscall(SYS_write, said, &word, 1) < 0 && errno == EINTR) {
        }
        close(said);
    }
    const int goOn = open(g_goOn, O_RDONLY | O_CLOEXEC);
    if (goOn >= 0) {
        char word;
        while (read(goOn, &word, 1) < 0 && errno == EINTR) {
        }
        close(goOn);
    }
    errno = saved;
}

int Truncate(int fd, off_t length)
{
    if (g_armed && g_atTruncate && IsTheFile(fd))
        Pause();
    return int(syscall(SYS_ftruncate, fd, length));
}

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    if (g_armed && !g_atTruncate && IsTheFile(fd)) {
        if (g_written + static_cast<long long>(size) >= g_at) {
            // Up to the point, then the stop: the caller writes the rest.
            const size_t before = size_t(g_at - g_written);
            if (before > 0) {
                const ssize_t done = syscall(SYS_write, fd, data, before);
                if (done < ssize_t(before)) {
                    if (done > 0)
                        g_written += done;
                    return done;
                }
            }
            Pause();
            if (before > 0)
                return ssize_t(before);
        } else {
            const ssize_t done = syscall(SYS_write, fd, data, size);
            if (done > 0)
                g_written += done;
            return done;
        }
    }
    return syscall(SYS_write, fd, data, size);
}

extern "C" int ftruncate(int fd, off_t length) noexcept
{
    return Truncate(fd, length);
}

extern "C" int ftruncate64(int fd, off64_t length) noexcept
{
    return Truncate(fd, length);
}
