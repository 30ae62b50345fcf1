// The user's identity from the password database, registry values from the
// registry file.
#include "platform/host/user_registry.h"

#include "platform/host/platform_base.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Changes nothing but the bytes A to Z, whatever the locale, so the bytes of a UTF-8 character
// pass through as they are: "HKEY_Users" becomes "hkey_users".
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text)
{
    // Text made up of nothing but blanks has no first position; substr from npos would throw,
    // hence the early return of an empty string.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole registry file, when it is a regular file of at most
// REGISTRY_FILE_LIMIT bytes. Opened without waiting, so that a named pipe or
// a device in its place cannot hold start-up up; only then is it looked at.
bool ReadRegistryFile(const std::string& path, std::string* text)
{
    // O_NOCTTY keeps a terminal at this path from becoming the process's controlling terminal, and
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat info = {};
    // Measured through the open descriptor rather than the path, so the check and the reads
    // concern the same file even if the path is replaced in between.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
              info.st_size <= REGISTRY_FILE_LIMIT;
    text->clear();
    char buffer[8192];
    while (ok) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            // A count of 0 is the end of the file and means success; a negative one is a read
            // error. On failure the text may hold a part of the file, so callers must go by the
            // result.
            ok = count == 0;
            break;
        }
        text->append(buffer, size_t(count));
        // The file may have grown since it was measured.
        ok = text->size() <= size_t(REGISTRY_FILE_LIMIT);
    }
    close(fd);
    return ok;
}

// getpwuid_r and getpwnam_r need a buffer whose size the system suggests.
std::vector<char> PasswordBuffer()
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size, and 16384 bytes are used then.
    return std::vector<char>(suggested > 0 ? size_t(suggested) : 16384);
}

} // namespace

std::string GetUserName()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer = PasswordBuffer();
    // An unknown id is no error to getpwuid_r: it returns 0 and leaves found null, so both are
    // tested. The name lies inside the buffer and is copied into the returned string before the
    // buffer is destroyed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name)
        return found->pw_name;
    SetLastError(ERROR_NONE_MAPPED);
    return std::string();
}

std::string LookupAccountSid(const std::string& userName)
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer = PasswordBuffer();
    if (userName.empty() ||
        getpwnam_r(userName.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        SetLastError(ERROR_NONE_MAPPED);
        return std::string();
    }
    // User id 1000 gives "S-1-22-1-1000".
    return "S-1-22-1-" + std::to_string(found->pw_uid);
}

std::string RegistryFilePath()
{
    if (const char* path = std::getenv("TARNWICK_REGISTRY_FILE"); path && *path)
        return path;
    // A variable that is set but empty counts as unset. With neither variable usable the path is
    // relative, and so depends on the current directory.
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::string(home) + "/.config";
    else
        folder = ".config";
    return folder + "/tarnwick/registry";
}

bool ReadRegistryStringFromText(const std::string& text, const std::string& keyPath,
                                const std::string& valueName, std::string* value)
{
    const std::string wantedKey = LowerAscii(keyPath);
    const std::string wantedName = LowerAscii(valueName);
    std::istringstream lines(text);
    std::string line;
    bool inKey = false;
    while (std::getline(lines, line)) {
        // The value is cut from this line and not from the trimmed one, so the CR of a CR LF
        // ending has to go here or it would end up in the value.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            // A lone "[" fails the test above, its last character not being ']', so the size is at
            // least 2 and the subtraction cannot wrap. Each key line decides inKey afresh: another
            // key ends the section, and a later repeat of the wanted key opens it again.
            inKey = LowerAscii(trimmed.substr(1, trimmed.size() - 2)) == wantedKey;
            continue;
        }
        const size_t equals = line.find('=');
        if (inKey && equals != std::string::npos &&
            LowerAscii(Trim(line.substr(0, equals))) == wantedName) {
            *value = line.substr(equals + 1);
            return true;
        }
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
}

bool ReadRegistryString(const std::string& keyPath, const std::string& valueName,
                        std::string* value)
{
    // The file is read anew on each call, so a change to it shows at the next call.
    std::string text;
    if (!ReadRegistryFile(RegistryFilePath(), &text)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    return ReadRegistryStringFromText(text, keyPath, valueName, value);
}

} // namespace platform
