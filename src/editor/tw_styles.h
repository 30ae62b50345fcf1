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

    // (added for the language table; owner may move)
    // Applies one style id to one style number of the editor's control.
    void SetEditorStyle(int stcStyle, int tweStyle, TwEditor* editor, bool force = false);

private:
    wxDECLARE_DYNAMIC_CLASS(TwEditorStyles);
};
