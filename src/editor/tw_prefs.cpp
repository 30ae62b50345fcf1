// Preference table: values, the class-wide table of names, defaults and flags,
// menu check marks and the configuration.
#include "editor/tw_prefs.h"

#include "editor/config_settings.h"
#include "editor/tw_options.h"
#include "ui/menu_manager.h"

#include <wx/config.h>

#include <algorithm>
#include <climits>

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorPrefs, TwEditorPrefBase);

namespace {
// The class-wide table: three parallel arrays, filled once and kept for the run.
struct InitTable
{
    std::vector<wxString> names;
    std::vector<wxString> values;
    std::vector<int> flags;
};

InitTable& Table()
{
    static InitTable table;
    return table;
}

bool InRange(int index, size_t count)
{
    return index >= 0 && static_cast<size_t>(index) < count;
}

bool IsNumeric(int flags)
{
    return (flags & (TWE_PREF_FLAG_INT | TWE_PREF_FLAG_BOOL)) != 0;
}

// The menu items that mirror an on/off preference, in the order they are checked.
const int MENU_CHECKED_PREFS[] = {
    TWE_PREF_VIEW_EOL,           TWE_PREF_EDGE_MODE,
    TWE_PREF_VIEW_LINE_MARGIN,   TWE_PREF_VIEW_FOLD_MARGIN,
    TWE_PREF_VIEW_MARKER_MARGIN, TWE_PREF_VIEW_WHITESPACE,
    TWE_PREF_WRAP_MODE,          TWE_PREF_USE_TABS,
    TWE_PREF_TAB_INDENTS,        TWE_PREF_BACKSPACE_UNINDENTS,
    TWE_PREF_AUTO_INDENT,        TWE_PREF_INDENT_GUIDES,
};

// Command id of preference n.
constexpr int PREF_COMMAND_BASE = 100;
} // namespace

void TwEditorPrefs::Init()
{
    InitTable& table = Table();
    if (!table.names.empty())
        return;
    table.names.reserve(TWE_PREF__MAX);
    table.values.reserve(TWE_PREF__MAX);
    table.flags.reserve(TWE_PREF__MAX);
    for (const TwPrefDefinition& definition : TWE_PrefDefinitions)
        AddInitPref(wxString::FromUTF8(definition.name), TwPrefDefaultText(definition),
                    definition.flags);
}

bool TwEditorPrefs::Create()
{
    UnRef();
    TwEditorPref_RefData* data = new TwEditorPref_RefData;
    data->m_values = Table().values;
    m_refData = data;
    return true;
}

bool TwEditorPrefs::Create(const TwEditorPrefs& other)
{
    Ref(other);
    return true;
}

void TwEditorPrefs::Copy(const TwEditorPrefs& other)
{
    if (!other.IsOk())
        return;
    if (!IsOk())
        Create();
    if (m_refData != other.m_refData)
        Data()->m_values = other.Data()->m_values;
}

void TwEditorPrefs::ResetToDefaults()
{
    if (IsOk())
        Create();
}

bool TwEditorPrefs::IsEqualTo(const TwEditorPrefs& other) const
{
    return IsOk() && other.IsOk() && Data()->m_values == other.Data()->m_values;
}

int TwEditorPrefs::GetPrefCount() const
{
    return IsOk() ? static_cast<int>(Data()->m_values.size()) : 0;
}

wxString TwEditorPrefs::GetPref(int index) const
{
    if (!InRange(index, GetPrefCount()))
        return wxString();
    return Data()->m_values[index];
}

int TwEditorPrefs::GetPrefInt(int index) const
{
    return TwParsePrefInt(GetPref(index));
}

bool TwEditorPrefs::SetPref(int index, const wxString& value, bool update)
{
    if (!InRange(index, GetPrefCount()))
        return false;
    // A built-in number outside what the control can draw is clamped, however
    // it arrives (configuration, dialog, menu).
    TwPrefRange range{0, 0};
    long number = 0;
    const int parsed = TwParsePrefInt(value);
    if (TwPrefValueRange(index, range) && value.ToLong(&number) &&
        TwClampPrefInt(index, parsed) != parsed) {
        Data()->m_values[index] = wxString::Format("%d", TwClampPrefInt(index, parsed));
    } else {
        Data()->m_values[index] = value;
    }
    if (update)
        UpdateAllEditors();
    return true;
}

bool TwEditorPrefs::SetPrefInt(int index, int value, bool update)
{
    return SetPref(index, wxString::Format("%d", value), update);
}

int TwEditorPrefs::GetInitPrefCount()
{
    return static_cast<int>(Table().names.size());
}

wxString TwEditorPrefs::GetPrefName(int index)
{
    return InRange(index, Table().names.size()) ? Table().names[index] : wxString();
}

wxString TwEditorPrefs::GetInitPrefValue(int index)
{
    return InRange(index, Table().values.size()) ? Table().values[index] : wxString();
}

int TwEditorPrefs::GetInitPrefFlags(int index)
{
    return InRange(index, Table().flags.size()) ? Table().flags[index] : 0;
}

void TwEditorPrefs::SetInitPrefName(int index, const wxString& name)
{
    if (InRange(index, Table().names.size()))
        Table().names[index] = name;
}

void TwEditorPrefs::SetInitPrefValue(int index, const wxString& value)
{
    if (InRange(index, Table().values.size()))
        Table().values[index] = value;
}

void TwEditorPrefs::SetInitPrefFlags(int index, int flags)
{
    if (InRange(index, Table().flags.size()))
        Table().flags[index] = flags;
}

int TwEditorPrefs::AddInitPref(const wxString& name, const wxString& value, int flags)
{
    InitTable& table = Table();
    table.names.push_back(name);
    table.values.push_back(value);
    table.flags.push_back(flags);
    return static_cast<int>(table.names.size()) - 1;
}

int TwEditorPrefs::AddInitPref(const wxString& name, int value, int flags)
{
    return AddInitPref(name, wxString::Format("%d", value), flags);
}

TwEditorPrefs& TwEditorPrefs::GetGlobalPrefs()
{
    static TwEditorPrefs prefs;
    if (!prefs.IsOk())
        prefs.Create();
    return prefs;
}

void TwEditorPrefs::UpdateMenuItems(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar) const
{
    if (!IsOk() || (!menu && !menuBar && !toolBar))
        return;
    for (int pref : MENU_CHECKED_PREFS)
        TwEditorMenuManager::CheckItem(menu, menuBar, toolBar, PREF_COMMAND_BASE + pref,
                                       GetPrefInt(pref) != 0);
}

void TwEditorPrefs::LoadConfig(wxConfigBase& config, const wxString& path)
{
    if (!IsOk())
        return;
    const wxString base = TwEditorOptions::FixConfigPath(path, true);
    // An entry without a name in the class-wide table has no key.
    const int count = std::min(GetPrefCount(), GetInitPrefCount());
    // Each is read with the value it has as its default, so that saving a
    // preference nobody changed is no change (another editor's stays).
    for (int index = 0; index < count; ++index) {
        const wxString key = base + TwConfigKeyFromName(GetPrefName(index));
        if (IsNumeric(GetInitPrefFlags(index))) {
            // The stored value must be a whole number that fits the control's
            // 32-bit int; anything else leaves the preference as it is.
            long value = 0;
            if (ReadSetting(config, key, &value, long(GetPrefInt(index))) && value >= INT_MIN &&
                value <= INT_MAX)
                SetPrefInt(index, static_cast<int>(value), false);
        } else {
            wxString text;
            if (ReadSetting(config, key, &text, GetPref(index)))
                SetPref(index, text, false);
        }
    }
    UpdateAllEditors();
}

void TwEditorPrefs::SaveConfig(wxConfigBase& config, const wxString& path, bool onlyChanged) const
{
    if (!IsOk())
        return;
    const wxString base = TwEditorOptions::FixConfigPath(path, true);
    // An entry without a name in the class-wide table has no key.
    const int count = std::min(GetPrefCount(), GetInitPrefCount());
    for (int index = 0; index < count; ++index) {
        const int flags = GetInitPrefFlags(index);
        if (flags & TWE_PREF_FLAG_NOT_SAVED)
            continue;
        if (onlyChanged && GetPref(index) == GetInitPrefValue(index))
            continue;
        const wxString key = base + TwConfigKeyFromName(GetPrefName(index));
        if (IsNumeric(flags))
            config.Write(key, static_cast<long>(GetPrefInt(index)));
        else
            config.Write(key, GetPref(index));
    }
}
