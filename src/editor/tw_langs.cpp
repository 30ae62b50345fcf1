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

// (added for find/markers; owner may move)
const TwEditorLangRecord* TwEditorLangs::GetLanguage(int) const
{
    return nullptr;
}
int TwEditorLangs::GetBraceStyle(int) const
{
    return 0;
}
int TwEditorLangs::GetKeyWordsCount(int) const
{
    return 0;
}
wxString TwEditorLangs::GetKeyWords(int, int, bool) const
{
    return wxString();
}
wxString TwEditorLangs::GetPreprocessorSymbol(int) const
{
    return wxString();
}
wxString TwEditorLangs::GetPreprocessorStart(int) const
{
    return wxString();
}
wxString TwEditorLangs::GetPreprocessorMid(int) const
{
    return wxString();
}
wxString TwEditorLangs::GetPreprocessorEnd(int) const
{
    return wxString();
}
