// Writing a shared configuration file: this editor's changes merged into the
// file as it is on disk, under a lock, replaced whole.
#include "app/shared_file_config.h"

#include "app/config_file.h"
#include "files/file_replacer.h"
#include "ui/recent_files.h"

#include <wx/mstream.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Holds the settings in memory and writes back only what this editor changed. Flush compares the
// present contents with m_written, the snapshot of what was last loaded or saved, and leaves out
// values that merely equal a noted default. WriteChanges then takes the lock, reads the file
// again, merges the differences into that text and replaces the file. Only a successful write
// moves the snapshot on, so changes that failed to save are found again by the next Flush.
wxString ChildPath(const wxString& group, const wxString& name)
{
    return group == wxT("/") ? group + name : group + wxT("/") + name;
}

// Walks the tree depth first with absolute paths as keys: an entry "b" in group "/a" is stored as
// "/a/b". It leaves the config's current path at the last group visited, so the caller has to
// restore it.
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
    // The child names are gathered before descending, because each recursive call changes the
    // current path that the enumeration works on.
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

} // namespace

ConfigContents ReadConfigContents(wxConfigBase& config)
{
    ConfigContents contents;
    const wxString path = config.GetPath();
    const bool expanding = config.IsExpandingEnvVars();
    // With expansion on, a value such as "$HOME/x" would come back expanded and look like a
    // change. The raw text is compared instead, and the caller's flag and path are put back
    // afterwards.
    config.SetExpandEnvVars(false);
    CollectGroup(config, wxT("/"), contents);
    config.SetExpandEnvVars(expanding);
    config.SetPath(path);
    return contents;
}

namespace {
// What a configuration file's text holds.
ConfigContents ContentsOfText(const std::string& text)
{
    // Built from an empty stream, the config has no file behind it and holds nothing but the given
    // text.
    wxMemoryInputStream nothing("", 0);
    wxFileConfig config(nothing);
    config.SetExpandEnvVars(false);
    LoadConfigText(config, text);
    return ReadConfigContents(config);
}
} // namespace

// Works out what turns `before` into `after`, as removed groups, removed entries and written
// entries. Defaults matter only for entries that `before` lacks, and for the noted groups, which
// are judged as whole tables.
ConfigChanges ConfigChangesBetween(const ConfigContents& before,
                                   const ConfigDefaultValues& defaults, const ConfigContents& after)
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
        const auto fallback = defaults.entries.find(path);
        // With a default of 4 and no earlier entry, a present 4 is not written but an 8 is. Once 8
        // is in `before`, going back to 4 is written, since the earlier value is compared first
        // and the default is not consulted.
        const bool changed = old != before.entries.end()
                                 ? old->second != value
                                 : fallback == defaults.entries.end() || fallback->second != value;
        if (changed)
            changes.writtenEntries.emplace_back(path, value);
    }

    // A noted table goes out together or not at all. If F5 and F6 are both new and equal their
    // defaults, both are dropped; if F6 alone differs, F5 is written beside it.
    for (const auto& [group, table] : defaults.groups) {
        const auto inGroup = [&group = group](const wxString& path) {
            const size_t slash = path.rfind('/');
            // Only direct children match: "/Keys/F5" gives "/Keys", while "/F5" has its slash at 0
            // and keeps that one character as the root group.
            return path.Left(slash == 0 ? 1 : slash).CmpNoCase(group) == 0;
        };
        bool touched = false;
        for (const wxString& removed : changes.removedEntries)
            touched = touched || inGroup(removed);
        // Removing the group itself or a group above it counts as well. The added slash keeps a
        // removed "/Key" from matching "/Keys".
        for (const wxString& removed : changes.removedGroups)
            touched = touched || removed.CmpNoCase(group) == 0 ||
                      (group.Lower().StartsWith(removed.Lower() + wxT("/")));
        std::map<wxString, wxString> stored;
        for (const auto& [path, value] : changes.writtenEntries)
            if (inGroup(path))
                stored.emplace(path.AfterLast('/'), value);
        if (touched || stored != table)
            continue;
        auto& written = changes.writtenEntries;
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [&](const auto& entry) { return inGroup(entry.first); }),
                      written.end());
    }
    return changes;
}

// Replays the changes on a snapshot in memory. The set of groups is not derived from the changes
// but taken as the caller gives it.
ConfigContents ContentsWithChanges(ConfigContents contents, const ConfigChanges& changes,
                                   const std::set<wxString>& groups)
{
    for (const wxString& group : changes.removedGroups) {
        auto& entries = contents.entries;
        for (auto entry = entries.begin(); entry != entries.end();)
            entry =
                entry->first.StartsWith(group + wxT("/")) ? entries.erase(entry) : std::next(entry);
    }
    // Removals come before writes because a merged recent list names the same path in both, and
    // the written value has to be the one that stays.
    for (const wxString& removed : changes.removedEntries)
        contents.entries.erase(removed);
    for (const auto& [path, value] : changes.writtenEntries)
        contents.entries[path] = value;
    contents.groups = groups;
    return contents;
}

// Opens the file to be locked but does not lock it yet; TryTake and Take do that. A failure is
// kept in m_openError for Problem to tell.
ConfigFileLock::ConfigFileLock(const wxString& configPath)
    : m_configPath(configPath), m_lockPath(configPath + wxT(".lock"))
{
    // Named: the buffers point into the strings, which must outlive them.
    const wxScopedCharBuffer name = m_lockPath.fn_str();
    // The buffer is null when the path cannot be expressed in the file system's encoding.
    if (!name) {
        m_openError = EINVAL;
        return;
    }
    // Never blocking on the open: nothing here waits but for the lock.
    m_fd = ::open(name, O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    // Saved at once, since the later attempts overwrite errno and the message should give the
    // reason the lock file could not be made.
    const int error = errno;
    // A lock file this user may not write locks all the same.
    if (m_fd < 0)
        m_fd = ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // Where the folder takes no new file, the file itself is written in
    // place, and every writer there locks the file itself.
    if (m_fd < 0 && FolderRefusesNewFiles(error))
        if (const wxScopedCharBuffer config = m_configPath.fn_str())
            m_fd = ::open(config, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (m_fd < 0)
        m_openError = error;
}

// The lock file stays on disk. If it were deleted, one program could hold a lock on the deleted
// file while another locked a new file of the same name.
ConfigFileLock::~ConfigFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // releases the lock
}

// Never blocks and may be called repeatedly; once held, it answers true without locking again. A
// lock held elsewhere or an interrupting signal just means not yet, while another error is kept in
// m_lockError and ends the waiting.
bool ConfigFileLock::TryTake()
{
    if (m_fd < 0)
        return false;
    if (!m_held && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        m_held = true;
    else if (!m_held && errno != EWOULDBLOCK && errno != EINTR)
        m_lockError = errno;
    return m_held;
}

// Tries once, then waits in one of two ways. A given `wait` receives a poll function that turns
// true on success and also on a lasting error, so m_held decides the result, not the answer of
// `wait`. Without one, the call blocks until the lock is free.
bool ConfigFileLock::Take(const ConfigLockWait& wait)
{
    if (TryTake() || m_fd < 0 || m_lockError != 0)
        return m_held;
    if (wait) {
        m_gaveUp = !wait(m_configPath, [this] { return TryTake() || m_lockError != 0; });
        return m_held;
    }
    // Its holder, however long it takes, ends by releasing it or by ending.
    while (::flock(m_fd, LOCK_EX) != 0)
        if (errno != EINTR) {
            m_lockError = errno;
            return false;
        }
    m_held = true;
    return m_held;
}

// Tells why Take failed, and is empty while the lock is held.
wxString ConfigFileLock::Problem() const
{
    if (m_held)
        return wxString();
    if (m_openError != 0)
        return wxString::Format(_("Its lock file '%s' cannot be made: %s."), m_lockPath,
                                wxSysErrorMsgStr(m_openError));
    if (m_lockError != 0)
        return wxString::Format(_("Its lock file '%s' cannot be locked: %s."), m_lockPath,
                                wxSysErrorMsgStr(m_lockError));
    if (m_gaveUp)
        return _("Another program was writing it, and waiting for it was cancelled.");
    return wxString();
}

wxString ConfigWriteFailedMessage(const wxString& path, const wxString& problem)
{
    return wxString::Format(_("Settings could not be saved to the configuration file '%s':\n%s\n"
                              "Your changes are kept and written with the next save."),
                            path, problem);
}

SharedFileConfig::SharedFileConfig(const wxString& path, const std::string& localText,
                                   const wxString& globalPath)
    // No file of the toolkit's own: this class reads and writes the text.
    : wxFileConfig(wxT("Tarnwick"), wxT("wxWidgets"), wxString(), wxString(), 0), m_path(path)
{
    SetExpandEnvVars(false);
    // The global text goes in first so that the local text, loaded after it, can override it. The
    // snapshot follows both, so a value that came from the global file is not taken for a change
    // by this editor.
    if (!globalPath.empty()) {
        const std::string global = ReadConfigBytes(globalPath);
        if (ReadsAsConfigText(global))
            LoadConfigText(*this, global);
    }
    LoadConfigText(*this, localText);
    m_written = ReadConfigContents(*this);
}

// Flush has to run here, while the snapshot and the noted defaults still exist. It may call the
// report and the lock wait, so whatever those refer to must outlive this object.
SharedFileConfig::~SharedFileConfig()
{
    Flush();
    // The toolkit's own writing would put back the whole file as this editor
    // sees it.
    DisableAutoSave();
}

// Afterwards Flush succeeds without comparing anything, and changes live in memory only.
void SharedFileConfig::KeepFileAsItIs()
{
    m_writes = false;
    DisableAutoSave();
}

// Hands back the former report, so that a caller can set one for a while and then restore it.
SharedFileConfig::WriteReport SharedFileConfig::SetWriteReport(WriteReport report)
{
    std::swap(m_report, report);
    return report;
}

void SharedFileConfig::SetLockWait(ConfigLockWait wait)
{
    // An empty wait makes a save block for as long as another program holds the lock.
    m_lockWait = std::move(wait);
}

void SharedFileConfig::Report(const wxString& message) const
{
    if (m_report)
        m_report(message);
}

// Makes a key absolute so that it matches the paths ReadConfigContents yields. With the current
// path "/Editor", "Font" becomes "/Editor/Font"; only the group part is normalized, the entry name
// stays as given.
wxString SharedFileConfig::FullPath(const wxString& key) const
{
    const wxString full = key.StartsWith(wxT("/")) ? key : GetPath() + wxT("/") + key;
    const size_t slash = full.rfind('/');
    const wxString group = NormalizeConfigGroup(full.Left(slash));
    return (group == wxT("/") ? group : group + wxT("/")) + full.Mid(slash + 1);
}

void SharedFileConfig::NoteDefault(const wxString& key, const wxString& stored)
{
    // The first note stands: one made after the user changed the setting
    // would take the change for the default.
    m_defaults.entries.emplace(FullPath(key), stored);
}

void SharedFileConfig::NoteDefaultGroup(const wxString& group,
                                        const std::map<wxString, wxString>& entries)
{
    // The table's keys are bare entry names, without the group, because they are compared with the
    // last part of each path. As with single entries, the first note stands.
    m_defaults.groups.emplace(
        NormalizeConfigGroup(group.StartsWith(wxT("/")) ? group : GetPath() + wxT("/") + group),
        entries);
}

void SharedFileConfig::NoteRecentList(const wxString& group, const wxString& prefix, size_t length)
{
    const wxString full =
        NormalizeConfigGroup(group.StartsWith(wxT("/")) ? group : GetPath() + wxT("/") + group);
    // Noting the same list twice has no effect, so the first length stays in force.
    for (const RecentList& list : m_recentLists)
        if (list.group == full && list.prefix == prefix)
            return;
    m_recentLists.push_back({full, prefix, length});
}

namespace {
// Items are numbered from 1 on disk: index 0 with prefix "File" in "/Recent" is "/Recent/File1".
wxString ListEntryPath(const wxString& group, const wxString& prefix, size_t index)
{
    return ChildPath(group, prefix + wxString::Format(wxT("%zu"), index + 1));
}

// The list as it is read back: up to its first missing or empty item.
std::vector<wxString> ListIn(const ConfigContents& contents, const wxString& group,
                             const wxString& prefix)
{
    std::vector<wxString> list;
    for (size_t i = 0;; ++i) {
        const auto found = contents.entries.find(ListEntryPath(group, prefix, i));
        if (found == contents.entries.end() || found->second.empty())
            return list;
        list.push_back(found->second);
    }
}

// Also matches numbered items beyond a gap, which ListIn does not reach. "/Recent/File12" belongs
// to the list, but "/Recent/File" and "/Recent/FileName" do not.
bool IsListEntry(const wxString& path, const wxString& group, const wxString& prefix)
{
    const wxString head = ChildPath(group, prefix);
    wxString number;
    return path.StartsWith(head, &number) && !number.empty() && number.IsNumber();
}
} // namespace

// Merges three versions of each noted list: the present one, the one in the snapshot and the one
// on disk. The result replaces the plain entry changes for that list, both in `changes` and in
// this object's own entries.
ConfigChanges SharedFileConfig::WithRecentListsMerged(const ConfigContents& now,
                                                      const ConfigContents& disk,
                                                      ConfigChanges changes)
{
    for (const RecentList& list : m_recentLists) {
        const std::vector<wxString> mine = ListIn(now, list.group, list.prefix);
        const std::vector<wxString> read = ListIn(m_written, list.group, list.prefix);
        // A list this editor left as it was is no change of its own: the
        // one on disk stands.
        if (mine == read)
            continue;
        const std::vector<wxString> merged =
            MergeRecentFiles(mine, read, ListIn(disk, list.group, list.prefix), list.length);
        const auto ofList = [&list](const wxString& path) {
            return IsListEntry(path, list.group, list.prefix);
        };
        auto& written = changes.writtenEntries;
        written.erase(std::remove_if(written.begin(), written.end(),
                                     [&](const auto& entry) { return ofList(entry.first); }),
                      written.end());
        auto& removed = changes.removedEntries;
        removed.erase(std::remove_if(removed.begin(), removed.end(), ofList), removed.end());
        // Every numbered item on disk is marked for removal, so a shorter list leaves no tail:
        // with five on disk and three merged, all five are removed and items 1 to 3 written.
        for (const auto& [path, value] : disk.entries)
            if (ofList(path))
                removed.push_back(path);
        for (size_t i = 0; i < merged.size(); ++i)
            written.emplace_back(ListEntryPath(list.group, list.prefix, i), merged[i]);
        // This editor holds what it wrote, so that the next write sees no
        // change of its own in the list.
        const wxString path = GetPath();
        if (HasGroup(list.group)) {
            SetPath(list.group);
            // Names are collected first because deleting would disturb the enumeration. The
            // `false` keeps the group even when its last entry goes, as it is still the current
            // path.
            wxArrayString names;
            wxString name;
            long index = 0;
            for (bool more = GetFirstEntry(name, index); more; more = GetNextEntry(name, index))
                if (ofList(ChildPath(list.group, name)))
                    names.Add(name);
            for (const wxString& entry : names)
                DeleteEntry(entry, false);
        }
        SetPath(path);
        for (size_t i = 0; i < merged.size(); ++i)
            Write(ListEntryPath(list.group, list.prefix, i), merged[i]);
    }
    return changes;
}

// Returns true when there is nothing to write, and also when the file was saved without some names
// it cannot hold. On false the snapshot is untouched, so the same changes are tried again.
bool SharedFileConfig::Flush(bool)
{
    if (!m_writes)
        return true;
    const ConfigContents now = ReadConfigContents(*this);
    const ConfigChanges changes = ConfigChangesBetween(m_written, m_defaults, now);
    if (changes.Empty()) {
        m_problem.clear();
        return true;
    }
    std::vector<wxString> unwritten;
    ConfigContents written;
    if (!WriteChanges(now, changes, unwritten, written)) {
        Report(ConfigWriteFailedMessage(m_path, m_problem));
        return false;
    }
    m_problem.clear();
    m_written = std::move(written);
    if (!unwritten.empty()) {
        wxString names;
        for (const wxString& path : unwritten)
            names += wxT("\n'") + path + wxT("'");
        Report(wxString::Format(_("These settings could not be saved to the configuration file "
                                  "'%s', which cannot hold their names:%s"),
                                m_path, names));
    }
    return true;
}

// Reading, merging and replacing all happen under one lock, held until the return; otherwise a
// save by another program between the read and the replacement would be lost. Every failure leaves
// its reason in m_problem.
bool SharedFileConfig::WriteChanges(const ConfigContents& now, const ConfigChanges& changes,
                                    std::vector<wxString>& unwritten, ConfigContents& written)
{
    // Said before the lock, whose own file could not be made in a folder
    // that is not there; the replacer looks again under the lock.
    m_problem = WriteTargetProblem(m_path);
    if (!m_problem.empty())
        return false;
    ConfigFileLock lock(m_path);
    if (!lock.Take(m_lockWait)) {
        m_problem = lock.Problem();
        return false;
    }
    int readError = 0;
    const std::string disk = ReadConfigBytes(m_path, &readError);
    // A missing file is no error but a case of its own: everything is written, not just the
    // changes.
    const bool exists = readError != ENOENT;
    if (exists && readError != 0) {
        // Merging into nothing would write the changes alone over the file.
        m_problem = wxString::Format(_("It cannot be read: %s."), wxSysErrorMsgStr(readError));
        return false;
    }
    // Something else replaced it meanwhile: not ours to rewrite.
    if (exists && !ReadsAsConfigText(disk)) {
        m_problem = _("It no longer reads as a configuration file and is left as it is.");
        return false;
    }
    // A file removed meanwhile is written again whole.
    const ConfigChanges whole = exists ? ConfigChanges() : ConfigChangesBetween({}, {}, now);
    const ConfigChanges toWrite = exists && !m_recentLists.empty()
                                      ? WithRecentListsMerged(now, ContentsOfText(disk), changes)
                                      : (exists ? changes : whole);
    const std::string merged = ApplyConfigChanges(disk, toWrite, &unwritten);
    FileReplacer replacer(m_path);
    // The steps stop at the first failure, so Commit is reached only after the whole text was
    // written.
    if (!replacer.Open() || !replacer.Write(merged) || !replacer.Commit()) {
        m_problem = replacer.GetProblem();
        if (!m_problem.EndsWith(wxT(".")))
            m_problem += wxT(".");
        return false;
    }
    // Under the lock no other writer's temporary file is in the making.
    FileReplacer::RemoveStaleTemporaries(m_path);
    // The snapshot takes only what was written, not the whole of `now`: a default that was left
    // out stays absent, so a noted table can still be written whole later. Names the file cannot
    // hold are included, which keeps the next Flush from reporting them again.
    written =
        exists ? ContentsWithChanges(m_written, toWrite, ReadConfigContents(*this).groups) : now;
    return true;
}
