// Preference table (interface sketch; filled in with the preference work).
#include "editor/tw_prefs.h"

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorPrefs, TwEditorPrefBase);

bool TwEditorPrefs::Create()
{
    UnRef();
    m_refData = new TwEditorPrefBase_RefData;
    return true;
}

bool TwEditorPrefs::Create(const TwEditorPrefs& other)
{
    Ref(other);
    return true;
}

int TwEditorPrefs::GetPrefInt(int) const
{
    return 0;
}

void TwEditorPrefs::UpdateEditor(TwEditor*) {}

TwEditorPrefs& TwEditorPrefs::GetGlobalPrefs()
{
    static TwEditorPrefs prefs;
    if (!prefs.IsOk())
        prefs.Create();
    return prefs;
}
