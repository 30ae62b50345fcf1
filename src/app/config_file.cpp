// Opening the configuration file: its checks before it is read, and where it is.
#include "app/config_file.h"

#include "files/file_paths.h"
#include "files/file_replacer.h"
#include "ui/generic_message_box.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Exists(const wxString& path)
{
    struct stat info;
    const wxScopedCharBuffer name = path.fn_str();
    return name && ::lstat(name, &info) == 0;
}

// Why the file cannot be opened for reading; EIO when it can after all.
int ReadingError(const wxString& path)
{
    const wxScopedCharBuffer name = path.fn_str();
    const int fd = name ? ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (fd < 0)
        return name ? errno : EINVAL;
    ::close(fd);
    return EIO;
}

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

std::string ReadConfigBytes(const wxString& path, int* error)
{
    int failure = 0;
    std::string bytes;
    const wxScopedCharBuffer name = path.fn_str();
    // Not blocking: a pipe put where the file was must not hang the program.
    const int fd = name ? ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (fd < 0) {
        failure = name ? errno : EINVAL;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                bytes.append(buffer, size_t(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                failure = errno;
                bytes.clear();
                break;
            }
        }
        ::close(fd);
    }
    if (error)
        *error = failure;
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
    // it is a setting of ours. A folder or a device is not even read. A
    // missing folder is no such thing: it may be there by the first write.
    const bool isFile = !Exists(opened.path) || WriteTargetProblem(opened.path).empty();
    int readError = 0;
    const std::string text = isFile ? ReadConfigBytes(opened.path, &readError) : std::string();
    const bool readable = ReadsAsConfigText(text);
    auto shared = std::make_unique<SharedFileConfig>(
        opened.path, readable ? text : std::string(),
        useGlobal ? wxFileConfig::GetGlobalFileName(wxT("Tarnwick")) : wxString());
    if (!isFile)
        opened.problem = ConfigFileProblem::NotAFile;
    else if (readError != 0 && readError != ENOENT)
        opened.problem = ConfigFileProblem::Unreadable;
    else if (!readable)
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
    case ConfigFileProblem::NotAFile:
        return wxString::Format(_("The configuration file '%s' cannot be written:\n%s\n"
                                  "Settings will not be saved."),
                                path, WriteTargetProblem(path));
    case ConfigFileProblem::Unreadable:
        return wxString::Format(_("The configuration file '%s' cannot be read: %s.\n"
                                  "Its settings are not used, and it is left as it is."),
                                path, wxSysErrorMsgStr(ReadingError(path)));
    case ConfigFileProblem::None:
        break;
    }
    return wxString();
}

void SaveConfigBeforeExit(SharedFileConfig& config, wxWindow* parent)
{
    const SharedFileConfig::WriteReport report = config.SetWriteReport({});
    while (!config.Flush()) {
        const int answer = GenericMessageBox(
            wxString::Format(_("Settings could not be saved to the configuration file '%s':\n"
                               "%s\n\nTry again? No quits without saving them."),
                             config.GetFilePath(), config.WriteProblem()),
            _("Settings not saved"), wxYES_NO | wxICON_WARNING, parent);
        if (answer != wxYES) {
            config.KeepFileAsItIs();
            break;
        }
    }
    config.SetWriteReport(report);
}
