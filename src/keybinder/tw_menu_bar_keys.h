// The keys the menu bar answers itself, whatever the key binder binds: the
// key that opens it, and Alt with the mnemonic of each top-level menu. A
// command bound to one of them takes it from the menu bar in the editors,
// which the key configuration panel says where such a key is chosen.
#pragma once

#include "keybinder/tw_key_bind.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <utility>
#include <vector>

class wxMenuBar;

class TwMenuBarKeys
{
public:
    TwMenuBarKeys() = default;
    // From the titles of the top-level menus, mnemonic marks included
    // ("&File"), and the key that opens the bar (a key code of 0: none).
    TwMenuBarKeys(const wxArrayString& titles, const TwKeyBind& openingKey);
    // The menu bar's titles and the desktop's key that opens it.
    static TwMenuBarKeys OfMenuBar(const wxMenuBar* menuBar);

    // What the menu bar does with the key, as the panel names a holder:
    // "Menu bar (opens the menus)", "Menu bar (opens File)"; empty when
    // the menu bar does nothing with it.
    wxString UseOf(const TwKeyBind& key) const;

private:
    std::vector<std::pair<TwKeyBind, wxString>> m_uses;
};
