// The user's name and security identifier, and read-only string values of the
// registry under "HKEY_USERS", kept in a small text file.
#pragma once

#include <string>

namespace platform {

// The user's login name; empty (last error ERROR_NONE_MAPPED) when the user
// id has no name.
std::string GetUserName();

// The security identifier of a user, as a string made from the user id
// ("S-1-22-1-" and the id, the form used for Unix users); empty, with the
// last error ERROR_NONE_MAPPED, for an unknown name.
std::string LookupAccountSid(const std::string& userName);

// The registry file: the path in the environment variable
// TARNWICK_REGISTRY_FILE, else "tarnwick/registry" under the user's
// configuration folder ($XDG_CONFIG_HOME, else ~/.config).
std::string RegistryFilePath();

// The largest registry file read; a larger one is taken as no registry.
constexpr long REGISTRY_FILE_LIMIT = 1024 * 1024;

// Reads the string value of a key, such as "HKEY_USERS\S-1-22-1-1000\Software\X",
// from the registry file. Key paths and value names compare without regard to
// ASCII case, as the registry does. False, with the last error
// ERROR_FILE_NOT_FOUND, when the file, the key or the value is missing; a
// registry file that is not a regular file (a named pipe, a device, a
// folder) or is larger than REGISTRY_FILE_LIMIT counts as missing.
bool ReadRegistryString(const std::string& keyPath, const std::string& valueName,
                        std::string* value);

// The same, from the text of a registry file. The text holds key lines
// "[key path]" each followed by the key's value lines "name=value" (the value
// is the rest of the line, taken as it stands); blank lines and lines that
// begin with ';' or '#' are ignored.
bool ReadRegistryStringFromText(const std::string& text, const std::string& keyPath,
                                const std::string& valueName, std::string* value);

} // namespace platform
