// Reading a setting with the value the program holds as its default, so that
// a configuration shared by several editors can tell a setting this editor
// changed from one it merely fell back to and stores back unchanged.
#pragma once

#include <wx/confbase.h>

// A configuration that records the defaults read through ReadSetting instead
// of storing them: the toolkit hands each one to it as a write while it
// records defaults.
class ConfigDefaultsRecorder
{
protected:
    ~ConfigDefaultsRecorder() = default;
};

// Reads the entry at key into value, or gives value the held one when the
// configuration lacks it (as the toolkit's Read with a default does); a
// recording configuration notes that default.
template <class T>
bool ReadSetting(wxConfigBase& config, const wxString& key, T* value, const T& held)
{
    // Only a recorder is asked to record: another would store the default.
    const bool record = dynamic_cast<ConfigDefaultsRecorder*>(&config) != nullptr;
    config.SetRecordDefaults(record);
    const bool found = config.Read(key, value, held);
    config.SetRecordDefaults(false);
    return found;
}
