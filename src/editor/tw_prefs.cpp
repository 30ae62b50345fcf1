// Preference table (interface sketch; filled in with the preference work).
#include "editor/tw_prefs.h"

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorPrefs, TwEditorPrefBase);

namespace {
class SketchPrefData : public TwEditorPrefBase_RefData
{
public:
    wxString m_values[TWE_PREF__MAX];
};
} // namespace

bool TwEditorPrefs::Create()
{
    UnRef();
    m_refData = new SketchPrefData;
    return true;
}

int TwEditorPrefs::GetPrefCount() const
{
    return IsOk() ? TWE_PREF__MAX : 0;
}

wxString TwEditorPrefs::GetPref(int index) const
{
    if (index < 0 || index >= GetPrefCount())
        return wxString();
    return static_cast<SketchPrefData*>(m_refData)->m_values[index];
}

bool TwEditorPrefs::SetPref(int index, const wxString& value, bool update)
{
    if (index < 0 || index >= GetPrefCount())
        return false;
    static_cast<SketchPrefData*>(m_refData)->m_values[index] = value;
    if (update)
        UpdateAllEditors();
    return true;
}

bool TwEditorPrefs::SetPrefInt(int index, int value, bool update)
{
    return SetPref(index, wxString::Format("%d", value), update);
}

bool TwEditorPrefs::Create(const TwEditorPrefs& other)
{
    Ref(other);
    return true;
}

int TwEditorPrefs::GetPrefInt(int index) const
{
    long value = 0;
    return GetPref(index).ToLong(&value) ? static_cast<int>(value) : 0;
}

void TwEditorPrefs::UpdateEditor(TwEditor*) {}

TwEditorPrefs& TwEditorPrefs::GetGlobalPrefs()
{
    static TwEditorPrefs prefs;
    if (!prefs.IsOk())
        prefs.Create();
    return prefs;
}

// (added for the option holder; owner may move)
void TwEditorPrefs::LoadConfig(wxConfigBase&, const wxString&) {}
void TwEditorPrefs::SaveConfig(wxConfigBase&, const wxString&, bool) {}
