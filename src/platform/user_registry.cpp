// The user's identity from the password database, registry values from the
// registry file.
#include "platform/user_registry.h"

#include "platform/platform_base.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Changes only A to Z, whatever the locale, so the bytes of a UTF-8 name outside ASCII pass
// unchanged and must match exactly.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    // Blank text ends here, since substr would throw with npos as its start. Otherwise " a b " has
    // first 1 and last 3, so three characters, "a b", are kept.
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// getpwuid_r and getpwnam_r need a buffer whose size the system suggests.
std::vector<char> PasswordBuffer()
{
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no size to suggest, hence the fixed fallback.
    return std::vector<char>(suggested > 0 ? size_t(suggested) : 16384);
}

} // namespace

std::string GetUserName()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer = PasswordBuffer();
    // A return of 0 with found still null means that no entry matches the user. The name points
    // into buffer, so it is copied into the returned string before buffer goes.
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
    // A variable that is set but empty counts as unset, here and below. With only HOME=/home/u the
    // result is /home/u/.config/tarnwick/registry; without HOME it is relative to the working
    // directory.
    if (const char* path = std::getenv("TARNWICK_REGISTRY_FILE"); path && *path)
        return path;
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        folder = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        folder = std::string(home) + "/.config";
    else
        folder = ".config";
    return folder + "/tarnwick/registry";
}

// Scans line by line and stops at the first match, ignoring ASCII case in key and value names. On
// failure *value is left as it was.
bool ReadRegistryStringFromText(const std::string& text, const std::string& keyPath,
                                const std::string& valueName, std::string* value)
{
    const std::string wantedKey = LowerAscii(keyPath);
    const std::string wantedName = LowerAscii(valueName);
    std::istringstream lines(text);
    std::string line;
    bool inKey = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#')
            continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            // Each header decides anew, so a key's values may be spread over several sections, and
            // lines before the first header never match.
            inKey = LowerAscii(trimmed.substr(1, trimmed.size() - 2)) == wantedKey;
            continue;
        }
        // Splits the untrimmed line at its first '=', so "Path = a=b " has the name "Path" and the
        // value " a=b ", spaces included.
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
    std::ifstream file(RegistryFilePath(), std::ios::binary);
    if (!file) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // The file is read afresh on each call, so a change to it shows at the next one. An empty file
    // ends as a value not found.
    std::ostringstream text;
    text << file.rdbuf();
    return ReadRegistryStringFromText(text.str(), keyPath, valueName, value);
}

} // namespace platform
