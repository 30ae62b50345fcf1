// The configuration file's checks before and after the toolkit reads it.
#include "app/config_file.h"

#include "app/shared_file_config.h"
#include "editor/file_paths.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdio>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts what the configuration parser complains about instead of showing it.
class ParseErrorCounter : public wxLog
{
public:
    int Count() const { return m_count; }

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            ++m_count;
    }

private:
    int m_count = 0;
};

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

bool ReadsAsConfigText(const std::string& bytes)
{
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (unsigned char c : line)
            if (c < 0x20 && c != '\t')
                return false;
        const size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == ';' || line[first] == '#')
            continue;
        if (line[first] == '[') {
            const size_t close = line.find(']', first);
            if (close == std::string::npos)
                return false;
            const size_t after = line.find_first_not_of(" \t", close + 1);
            if (after != std::string::npos && line[after] != ';' && line[after] != '#')
                return false;
            continue;
        }
        const size_t equals = line.find('=', first);
        if (equals == std::string::npos)
            return false;
        const size_t keyEnd = line.find_last_not_of(" \t", equals == 0 ? 0 : equals - 1);
        if (equals == first || keyEnd == std::string::npos || keyEnd < first)
            return false;
    }
    return true;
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

    // Not even read when it is no configuration file: the toolkit's parser
    // asserts on some such lines, and nothing in it is a setting of ours.
    if (!ReadsAsConfigText(ReadConfigBytes(opened.path))) {
        wxMemoryInputStream nothing("", 0);
        opened.config = std::make_unique<wxFileConfig>(nothing);
        opened.problem = ConfigFileProblem::NotAConfigFile;
        return opened;
    }

    ParseErrorCounter counter;
    wxLog* previous = wxLog::SetActiveTarget(&counter);
    long style = wxCONFIG_USE_LOCAL_FILE;
    if (useGlobal)
        style |= wxCONFIG_USE_GLOBAL_FILE;
    auto shared = std::make_unique<SharedFileConfig>(opened.path, style);
    wxLog::SetActiveTarget(previous);

    if (IsReadOnlyFile(opened.path))
        opened.problem = ConfigFileProblem::ReadOnly;
    else if (counter.Count() > 0)
        opened.problem = ConfigFileProblem::NotAConfigFile;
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
