// Interface sketch of the langs table for the editor window; filled in with
// the table work.
#pragma once

#include "editor/tw_pref_base.h"

#include <wx/string.h>

class wxConfigBase;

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
    // (added for the option holder; owner may move)
    void LoadConfig(wxConfigBase& config, const wxString& path);
    void SaveConfig(wxConfigBase& config, const wxString& path, int flags);
};
