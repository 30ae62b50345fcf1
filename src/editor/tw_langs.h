// Interface sketch of the langs table for the editor window; filled in with
// the table work.
#pragma once

#include "editor/tw_pref_base.h"

class TwEditorLangs : public TwEditorPrefBase
{
public:
    TwEditorLangs() = default;

    bool Create();
    bool Create(const TwEditorLangs& other);
    void UpdateEditor(TwEditor* editor) override;

    static TwEditorLangs& GetGlobalLangs();

    // (added for document files; owner may move)
    // The id of the language whose file patterns match the name.
    int FindLanguageByFilename(const wxString& fileName) const;

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorLangs);
};
