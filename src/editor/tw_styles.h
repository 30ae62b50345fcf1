// Interface sketch of the styles table for the editor window; filled in with
// the table work.
#pragma once

#include "editor/tw_pref_base.h"

class TwEditorStyles : public TwEditorPrefBase
{
public:
    TwEditorStyles() = default;

    bool Create();
    bool Create(const TwEditorStyles& other);
    void UpdateEditor(TwEditor* editor) override;

    static TwEditorStyles& GetGlobalStyles();

    // (added for preferences; owner may move)
    // Rewrites the seven fold-marker styles in look 0-3; false for any other look.
    bool SetFoldMarkerStyle(int look);

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorStyles);
};
