// A configuration file that several running editors share. Each editor keeps
// the settings as it read them; when it writes, it takes a lock beside the
// file, reads the file as it is on disk then, writes into it only the entries
// and groups it changed or deleted since it last read or wrote, and replaces
// the file through a temporary one. So one editor's exit never undoes what
// another saved, the file is always whole, and where two editors changed one
// entry the later writer's value stands. Lines it does not change stay byte
// for byte; values are never expanded.
#pragma once

#include "editor/config_settings.h"
#include "editor/config_text.h"

#include <wx/fileconf.h>
#include <wx/string.h>

#include <map>
#include <set>
#include <string>

// Every entry of a configuration by its full path, and every group; values
// as stored, without variables expanded.
struct ConfigContents
{
    std::map<wxString, wxString> entries;
    std::set<wxString> groups;
};
ConfigContents ReadConfigContents(wxConfigBase& config);

// What changed from `before` to `after`. An entry that `before` lacks is
// unchanged when `defaults` holds it with the same value: the program
// writing back what it fell back to is no setting of its own.
ConfigChanges ConfigChangesBetween(const ConfigContents& before,
                                   const std::map<wxString, wxString>& defaults,
                                   const ConfigContents& after);

class SharedFileConfig : public wxFileConfig, public ConfigDefaultsRecorder
{
public:
    // Holds what `localText` (the file at path, absolute and links resolved)
    // says, after the global file's settings when globalPath is not empty.
    SharedFileConfig(const wxString& path, const std::string& localText,
                     const wxString& globalPath = wxString());
    // Writes what is left unwritten, then never again.
    ~SharedFileConfig() override;

    // Merges this editor's changes into the file on disk. Nothing is read or
    // written when nothing changed.
    bool Flush(bool currentOnly = false) override;

    // The file stays as it is (read-only, or not ours to write).
    void KeepFileAsItIs();

protected:
    // While defaults are recorded (ReadSetting), what the toolkit writes is a
    // default the program fell back to: it is noted, so that writing it back
    // later is no change, and not stored.
    bool DoWriteString(const wxString& key, const wxString& value) override;

private:
    wxString FullPath(const wxString& key) const;

    wxString m_path;
    ConfigContents m_written; // as last read from or written to the file
    std::map<wxString, wxString> m_defaults;
    bool m_writes = true;
};

// The lock beside a configuration file that its writers take in turn: the
// file's path with ".lock" appended. Released when the holder ends, however
// it ends.
class ConfigFileLock
{
public:
    explicit ConfigFileLock(const wxString& configPath);
    ~ConfigFileLock();
    ConfigFileLock(const ConfigFileLock&) = delete;
    ConfigFileLock& operator=(const ConfigFileLock&) = delete;

    // False when the lock could not be had within a few seconds (the writer
    // then goes ahead: the file is replaced whole either way).
    bool Held() const { return m_held; }

private:
    int m_fd = -1;
    bool m_held = false;
};
