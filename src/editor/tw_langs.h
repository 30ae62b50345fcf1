// Interface sketch of the langs table for the editor window; filled in with
// the table work.
#pragma once

#include "editor/tw_pref_base.h"

#include <wx/string.h>

struct TwEditorLangRecord;

class TwEditorLangs : public TwEditorPrefBase
{
public:
    TwEditorLangs() = default;

    bool Create();
    bool Create(const TwEditorLangs& other);
    void UpdateEditor(TwEditor* editor) override;

    static TwEditorLangs& GetGlobalLangs();

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorLangs);

public:
    // (added for find/markers; owner may move)
    const TwEditorLangRecord* GetLanguage(int id) const;
    int GetBraceStyle(int id) const;
    int GetKeyWordsCount(int id) const;
    wxString GetKeyWords(int id, int list, bool getDefault = false) const;
    wxString GetPreprocessorSymbol(int id) const;
    wxString GetPreprocessorStart(int id) const;
    wxString GetPreprocessorMid(int id) const;
    wxString GetPreprocessorEnd(int id) const;
};
