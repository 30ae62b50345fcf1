// A configuration file that several running editors share. Each editor keeps
// the settings as it read them; when it writes, it takes a lock beside the
// file, reads the file as it is on disk then, writes into it only the entries
// and groups it changed or deleted since it last read or wrote, and replaces
// the file through a temporary one. So one editor's exit never undoes what
// another saved, the file is always whole, and where two editors changed one
// entry the later writer's value stands. Lines it does not change stay byte
// for byte; values are never expanded. A write that fails says why and keeps
// the changes for the next one.
#pragma once

#include "editor/config_settings.h"
#include "editor/config_text.h"

#include <wx/fileconf.h>
#include <wx/string.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// Every entry of a configuration by its full path, and every group; values
// as stored, without variables expanded.
struct ConfigContents
{
    std::map<wxString, wxString> entries;
    std::set<wxString> groups;
};
ConfigContents ReadConfigContents(wxConfigBase& config);

// What the program fell back to where the configuration lacked a setting:
// entries by their full paths, and tables that stand or go as a whole by
// their groups' full paths (entry names and stored texts).
struct ConfigDefaultValues
{
    std::map<wxString, wxString> entries;
    std::map<wxString, std::map<wxString, wxString>> groups;
};

// What changed from `before` to `after`. This is the one place that decides
// which defaults are written back: the program storing what it fell back to
// is no setting of its own. An entry that `before` lacks is unchanged when
// `defaults` holds it with the same value; the entries of a default table
// that `before` lacks are unchanged when they are stored exactly as the
// table, with nothing else of that group changed or gone.
ConfigChanges ConfigChangesBetween(const ConfigContents& before,
                                   const ConfigDefaultValues& defaults,
                                   const ConfigContents& after);

// The contents with the changes made: what a file holding `contents` holds
// once they are written; its groups are `groups`.
ConfigContents ContentsWithChanges(ConfigContents contents, const ConfigChanges& changes,
                                   const std::set<wxString>& groups);

// How a writer waits while another one holds the lock: it calls tryLock as
// often as it likes until that answers true (the lock is held then), or
// answers false to give up.
using ConfigLockWait =
    std::function<bool(const wxString& configPath, const std::function<bool()>& tryLock)>;

class SharedFileConfig : public wxFileConfig, public ConfigDefaults
{
public:
    // Holds what `localText` (the file at path, absolute and links resolved)
    // says, after the global file's settings when globalPath is not empty.
    SharedFileConfig(const wxString& path, const std::string& localText,
                     const wxString& globalPath = wxString());
    // Writes what is left unwritten, then never again.
    ~SharedFileConfig() override;

    // Merges this editor's changes into the file on disk. Nothing is read or
    // written when nothing changed. On failure the changes stay for the next
    // write and the failure report hears why.
    bool Flush(bool currentOnly = false) override;

    // The file stays as it is (read-only, not ours to write, or the user
    // chose to quit without saving): nothing is written any more.
    void KeepFileAsItIs();

    const wxString& GetFilePath() const { return m_path; }
    // Why the last write failed, as a sentence; empty after one that succeeded.
    const wxString& WriteProblem() const { return m_problem; }
    // Told once for each write that fails or leaves a setting out, with a
    // message that names the file and the reason. Answers the report it
    // replaces.
    using WriteReport = std::function<void(const wxString& message)>;
    WriteReport SetWriteReport(WriteReport report);
    // How a write waits for the lock; without one, as long as another
    // writer holds it (a lock goes with the process that held it).
    void SetLockWait(ConfigLockWait wait);

    void NoteDefault(const wxString& key, const wxString& stored) override;
    void NoteDefaultGroup(const wxString& group,
                          const std::map<wxString, wxString>& entries) override;
    void NoteRecentList(const wxString& group, const wxString& prefix, size_t length) override;

private:
    struct RecentList
    {
        wxString group; // full path
        wxString prefix;
        size_t length;
    };
    // The changes with each recent list this editor changed merged with the
    // list on disk; the merged lists go into this configuration too.
    ConfigChanges WithRecentListsMerged(const ConfigContents& now, const ConfigContents& disk,
                                        ConfigChanges changes);

    wxString FullPath(const wxString& key) const;
    // Merges the changes into the file under its lock and answers what it
    // holds of ours then; false with m_problem set.
    bool WriteChanges(const ConfigContents& now, const ConfigChanges& changes,
                      std::vector<wxString>& unwritten, ConfigContents& written);
    void Report(const wxString& message) const;

    wxString m_path;
    // As last read from or written to the file: defaults that were not
    // written are not in it.
    ConfigContents m_written;
    ConfigDefaultValues m_defaults;
    std::vector<RecentList> m_recentLists;
    bool m_writes = true;
    wxString m_problem;
    WriteReport m_report;
    ConfigLockWait m_lockWait;
};

// The message of a write that failed: the file, the reason, and that the
// changes are kept.
wxString ConfigWriteFailedMessage(const wxString& path, const wxString& problem);

// The lock beside a configuration file that its writers take in turn: the
// file's path with ".lock" appended. Released when the holder ends, however
// it ends.
class ConfigFileLock
{
public:
    // Opens the lock file; takes nothing yet.
    explicit ConfigFileLock(const wxString& configPath);
    ~ConfigFileLock();
    ConfigFileLock(const ConfigFileLock&) = delete;
    ConfigFileLock& operator=(const ConfigFileLock&) = delete;

    // One try, without waiting.
    bool TryTake();
    // Waits as `wait` does while another writer holds the lock; without a
    // wait, until it is released.
    bool Take(const ConfigLockWait& wait);
    bool Held() const { return m_held; }
    // Why it was not had, as a sentence; empty while held.
    wxString Problem() const;

private:
    wxString m_configPath;
    wxString m_lockPath;
    int m_fd = -1;
    int m_openError = 0;
    int m_lockError = 0;
    bool m_held = false;
    bool m_gaveUp = false;
};
