// Langs table (interface sketch; filled in with the table work).
#include "editor/tw_langs.h"

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorLangs, TwEditorPrefBase);

bool TwEditorLangs::Create()
{
    UnRef();
    m_refData = new TwEditorPrefBase_RefData;
    return true;
}

bool TwEditorLangs::Create(const TwEditorLangs& other)
{
    Ref(other);
    return true;
}

void TwEditorLangs::UpdateEditor(TwEditor*) {}

TwEditorLangs& TwEditorLangs::GetGlobalLangs()
{
    static TwEditorLangs table;
    if (!table.IsOk())
        table.Create();
    return table;
}

// (added for the option holder; owner may move)
void TwEditorLangs::LoadConfig(wxConfigBase&, const wxString&) {}
void TwEditorLangs::SaveConfig(wxConfigBase&, const wxString&, int) {}
