// Styles table (interface sketch; filled in with the table work).
#include "editor/tw_styles.h"

wxIMPLEMENT_DYNAMIC_CLASS(TwEditorStyles, TwEditorPrefBase);

bool TwEditorStyles::Create()
{
    UnRef();
    m_refData = new TwEditorPrefBase_RefData;
    return true;
}

bool TwEditorStyles::Create(const TwEditorStyles& other)
{
    Ref(other);
    return true;
}

void TwEditorStyles::UpdateEditor(TwEditor*) {}

TwEditorStyles& TwEditorStyles::GetGlobalStyles()
{
    static TwEditorStyles table;
    if (!table.IsOk())
        table.Create();
    return table;
}

// (added for the option holder; owner may move)
wxString TwEditorStyles::LoadConfig(wxConfigBase&, const wxString&)
{
    return wxString();
}
void TwEditorStyles::SaveConfig(wxConfigBase&, const wxString&, int) {}
