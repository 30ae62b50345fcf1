// Opening the configuration file: its checks before it is read, and where it is.
#include "app/config_file.h"

#include "app/shared_file_config.h"
#include "editor/file_paths.h"

#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsReadOnlyFile(const wxString& path)
{
    struct stat info;
    const wxScopedCharBuffer name = path.fn_str();
    if (!name || ::stat(name, &info) != 0)
        return false; // does not exist yet: it will be created
    // The write bits say what the user meant even where root could write anyway.
    return ::access(name, W_OK) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

std::string ReadConfigBytes(const wxString& path)
{
    std::string bytes;
    const wxScopedCharBuffer name = path.fn_str();
    FILE* file = name ? std::fopen(name, "rb") : nullptr;
    if (!file)
        return bytes;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

wxString ResolveConfigPath(const wxString& path)
{
    return CanonicalFilePath(path);
}

OpenedConfigFile OpenConfigFile(const wxString& localPath, bool useGlobal)
{
    OpenedConfigFile opened;
    opened.path = ResolveConfigPath(
        localPath.empty() ? wxFileConfig::GetLocalFileName(wxT("Tarnwick")) : localPath);

    // Nothing is taken from a file that is no configuration file: none of
    // it is a setting of ours.
    const std::string text = ReadConfigBytes(opened.path);
    const bool readable = ReadsAsConfigText(text);
    auto shared = std::make_unique<SharedFileConfig>(
        opened.path, readable ? text : std::string(),
        useGlobal ? wxFileConfig::GetGlobalFileName(wxT("Tarnwick")) : wxString());
    if (!readable)
        opened.problem = ConfigFileProblem::NotAConfigFile;
    else if (IsReadOnlyFile(opened.path))
        opened.problem = ConfigFileProblem::ReadOnly;
    if (opened.problem != ConfigFileProblem::None)
        shared->KeepFileAsItIs();
    opened.config = std::move(shared);
    return opened;
}

wxString ConfigProblemMessage(ConfigFileProblem problem, const wxString& path)
{
    switch (problem) {
    case ConfigFileProblem::ReadOnly:
        return wxString::Format(_("The configuration file '%s' is read-only.\n"
                                  "Settings will not be saved."),
                                path);
    case ConfigFileProblem::NotAConfigFile:
        return wxString::Format(_("The file '%s' does not read as a configuration file.\n"
                                  "It is left as it is; settings will not be saved."),
                                path);
    case ConfigFileProblem::None:
        break;
    }
    return wxString();
}
