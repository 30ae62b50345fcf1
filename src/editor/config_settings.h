// Settings the program falls back to while the configuration lacks them. A
// configuration shared by several editors is told these values, so that one
// stored back unchanged is no change of this editor's and never replaces what
// another editor saved meanwhile. Every such default reaches the
// configuration through NoteConfigDefault.
#pragma once

#include <wx/confbase.h>

#include <map>

// A configuration that tells the values the program fell back to from the
// settings it changed.
class ConfigDefaults
{
public:
    // The entry at key (as Write takes it), while the configuration lacks it,
    // stands at `stored`, the text the configuration would store for it.
    virtual void NoteDefault(const wxString& key, const wxString& stored) = 0;
    // The group at `group` (as SetPath takes it), while the configuration
    // lacks its entries, stands at these entries (names and stored texts) as
    // a whole: a table the program falls back to only when none of it is
    // stored. Stored back exactly so, none of it is a change; differing in
    // any entry, all of it is.
    virtual void NoteDefaultGroup(const wxString& group,
                                  const std::map<wxString, wxString>& entries) = 0;
    // The entries `prefix`1, `prefix`2... of the group are a list of recent
    // items, most recent first, at most `length` long: where several
    // programs changed it, the lists are merged, not replaced.
    virtual void NoteRecentList(const wxString& group, const wxString& prefix, size_t length) = 0;

protected:
    ~ConfigDefaults() = default;
};

// Tell a configuration that keeps such notes what the program holds for an
// entry, or a whole group, that the configuration lacks.
inline void NoteConfigDefault(wxConfigBase& config, const wxString& key, const wxString& stored)
{
    if (auto* defaults = dynamic_cast<ConfigDefaults*>(&config))
        defaults->NoteDefault(key, stored);
}

inline void NoteConfigDefaultGroup(wxConfigBase& config, const wxString& group,
                                   const std::map<wxString, wxString>& entries)
{
    if (auto* defaults = dynamic_cast<ConfigDefaults*>(&config))
        defaults->NoteDefaultGroup(group, entries);
}

inline void NoteConfigRecentList(wxConfigBase& config, const wxString& group,
                                 const wxString& prefix, size_t length)
{
    if (auto* defaults = dynamic_cast<ConfigDefaults*>(&config))
        defaults->NoteRecentList(group, prefix, length);
}

// The text the toolkit's configuration stores for a value.
inline wxString StoredSettingText(const wxString& value)
{
    return value;
}
inline wxString StoredSettingText(long value)
{
    return wxString::Format(wxT("%ld"), value);
}
inline wxString StoredSettingText(bool value)
{
    return value ? wxT("1") : wxT("0");
}

// Reads the entry at key into value, or gives value the held one when the
// configuration lacks it or cannot read it as a T (as the toolkit's Read with
// a default does), and notes that default.
template <class T>
bool ReadSetting(wxConfigBase& config, const wxString& key, T* value, const T& held)
{
    if (config.Read(key, value))
        return true;
    *value = held;
    NoteConfigDefault(config, key, StoredSettingText(held));
    return false;
}
