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

// (added for document files; owner may move)
int TwEditorLangs::FindLanguageByFilename(const wxString&) const
{
    return 1; // TWE_LANG_TEXT until the table lands
}
