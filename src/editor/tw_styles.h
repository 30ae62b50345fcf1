// Interface sketch of the styles table for the editor window; filled in with
// the table work.
#pragma once

#include "editor/tw_pref_base.h"

#include <wx/string.h>

class wxConfigBase;

class TwEditorStyles : public TwEditorPrefBase
{
public:
    TwEditorStyles() = default;

    bool Create();
    bool Create(const TwEditorStyles& other);
    void UpdateEditor(TwEditor* editor) override;

    static TwEditorStyles& GetGlobalStyles();

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorStyles);

public:
    // (added for the option holder; owner may move)
    wxString LoadConfig(wxConfigBase& config, const wxString& path);
    void SaveConfig(wxConfigBase& config, const wxString& path, int flags);
};
