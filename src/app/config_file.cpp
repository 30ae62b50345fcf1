// Opening the configuration file: its checks before it is read, and where it is.
#include "app/config_file.h"

#include "editor/file_paths.h"
#include "editor/generic_message_box.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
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

wxString NotAFileReason(const wxString& path)
{
    const wxScopedCharBuffer name = path.fn_str();
    struct stat info;
    if (!name || ::lstat(name, &info) != 0)
        return wxString(); // nothing there: the file will be made
    if (::stat(name, &info) != 0)
        return errno == ENOENT ? wxString(_("It is a link to a file that does not exist."))
                               : wxSysErrorMsgStr(errno) + wxT(".");
    if (S_ISREG(info.st_mode))
        return wxString();
    if (S_ISDIR(info.st_mode))
        return _("It is a folder, not a file.");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return _("It is a device, not a file.");
    return _("It is not a regular file.");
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
    // it is a setting of ours. A folder or a device is not even read.
    const bool isFile = NotAFileReason(opened.path).empty();
    const std::string text = isFile ? ReadConfigBytes(opened.path) : std::string();
    const bool readable = ReadsAsConfigText(text);
    auto shared = std::make_unique<SharedFileConfig>(
        opened.path, readable ? text : std::string(),
        useGlobal ? wxFileConfig::GetGlobalFileName(wxT("Tarnwick")) : wxString());
    if (!isFile)
        opened.problem = ConfigFileProblem::NotAFile;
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
                                path, NotAFileReason(path));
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
