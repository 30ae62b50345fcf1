// Writing a shared configuration file: this editor's changes merged into the
// file as it is on disk, under a lock, replaced whole.
#include "app/shared_file_config.h"

#include "app/config_file.h"
#include "editor/file_replacer.h"

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

wxString ChildPath(const wxString& group, const wxString& name)
{
    return group == wxT("/") ? group + name : group + wxT("/") + name;
}

void CollectGroup(wxConfigBase& config, const wxString& group, ConfigContents& contents)
{
    config.SetPath(group);
    wxString name;
    long index = 0;
    for (bool more = config.GetFirstEntry(name, index); more;
         more = config.GetNextEntry(name, index)) {
        wxString value;
        config.Read(name, &value);
        contents.entries[ChildPath(group, name)] = value;
    }
    wxArrayString children;
    for (bool more = config.GetFirstGroup(name, index); more;
         more = config.GetNextGroup(name, index))
        children.Add(name);
    for (const wxString& child : children) {
        const wxString path = ChildPath(group, child);
        contents.groups.insert(path);
        CollectGroup(config, path, contents);
    }
}

bool FileExists(const wxString& path)
{
    const wxScopedCharBuffer name = path.fn_str();
    return name && ::access(name, F_OK) == 0;
}

} // namespace

ConfigContents ReadConfigContents(wxConfigBase& config)
{
    ConfigContents contents;
    const wxString path = config.GetPath();
    const bool expanding = config.IsExpandingEnvVars();
    config.SetExpandEnvVars(false);
    CollectGroup(config, wxT("/"), contents);
    config.SetExpandEnvVars(expanding);
    config.SetPath(path);
    return contents;
}

ConfigChanges ConfigChangesBetween(const ConfigContents& before,
                                   const std::map<wxString, wxString>& defaults,
                                   const ConfigContents& after)
{
    ConfigChanges changes;
    for (const wxString& group : before.groups)
        if (!after.groups.count(group))
            changes.removedGroups.push_back(group);
    for (const auto& [path, value] : before.entries)
        if (!after.entries.count(path))
            changes.removedEntries.push_back(path);
    for (const auto& [path, value] : after.entries) {
        const auto old = before.entries.find(path);
        const auto fallback = defaults.find(path);
        const bool changed = old != before.entries.end()
                                 ? old->second != value
                                 : fallback == defaults.end() || fallback->second != value;
        if (changed)
            changes.writtenEntries.emplace_back(path, value);
    }
    return changes;
}

ConfigFileLock::ConfigFileLock(const wxString& configPath)
{
    // Named: the buffer points into the string, which must outlive it.
    const wxString lockPath = configPath + wxT(".lock");
    const wxScopedCharBuffer name = lockPath.fn_str();
    if (!name)
        return;
    m_fd = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_fd < 0)
        return;
    // Writers hold it for a moment; one that hangs must not hang this one.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(m_held = ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

ConfigFileLock::~ConfigFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

SharedFileConfig::SharedFileConfig(const wxString& path, const std::string& localText,
                                   const wxString& globalPath)
    // No file of the toolkit's own: this class reads and writes the text.
    : wxFileConfig(wxT("Tarnwick"), wxT("wxWidgets"), wxString(), wxString(), 0), m_path(path)
{
    SetExpandEnvVars(false);
    if (!globalPath.empty()) {
        const std::string global = ReadConfigBytes(globalPath);
        if (ReadsAsConfigText(global))
            LoadConfigText(*this, global);
    }
    LoadConfigText(*this, localText);
    m_written = ReadConfigContents(*this);
}

SharedFileConfig::~SharedFileConfig()
{
    Flush();
    // The toolkit's own writing would put back the whole file as this editor
    // sees it.
    DisableAutoSave();
}

void SharedFileConfig::KeepFileAsItIs()
{
    m_writes = false;
    DisableAutoSave();
}

wxString SharedFileConfig::FullPath(const wxString& key) const
{
    const wxString full = key.StartsWith(wxT("/")) ? key : GetPath() + wxT("/") + key;
    const size_t slash = full.rfind('/');
    const wxString group = NormalizeConfigGroup(full.Left(slash));
    return (group == wxT("/") ? group : group + wxT("/")) + full.Mid(slash + 1);
}

bool SharedFileConfig::DoWriteString(const wxString& key, const wxString& value)
{
    if (IsRecordingDefaults()) {
        m_defaults.emplace(FullPath(key), value);
        return true;
    }
    return wxFileConfig::DoWriteString(key, value);
}

bool SharedFileConfig::Flush(bool)
{
    if (!m_writes)
        return true;
    ConfigContents now = ReadConfigContents(*this);
    const ConfigChanges changes = ConfigChangesBetween(m_written, m_defaults, now);
    if (changes.Empty())
        return true;

    ConfigFileLock lock(m_path);
    std::string disk;
    const bool exists = FileExists(m_path);
    if (exists) {
        disk = ReadConfigBytes(m_path);
        // Something else replaced it meanwhile: not ours to rewrite.
        if (!ReadsAsConfigText(disk))
            return false;
    }
    // A file removed meanwhile is written again whole.
    const std::string merged = ApplyConfigChanges(
        disk, exists ? changes : ConfigChangesBetween(ConfigContents(), {}, now));
    FileReplacer replacer(m_path);
    if (!replacer.Open() || !replacer.Write(merged) || !replacer.Commit())
        return false;
    m_written = std::move(now);
    return true;
}
