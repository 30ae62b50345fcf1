// The keys the menu bar answers itself: its opening key and Alt with each
// top-level menu's mnemonic.
#include "keybinder/tw_menu_bar_keys.h"

#include "platform/toolkit/menu_bar_key.h"

#include <wx/intl.h>
#include <wx/menu.h>

TwMenuBarKeys::TwMenuBarKeys(const wxArrayString& titles, const TwKeyBind& openingKey)
{
    if (openingKey.GetKeyCode() > 0)
        m_uses.emplace_back(openingKey, _("Menu bar (opens the menus)"));
    for (const wxString& title : titles) {
        // "&&" is an ampersand; the mark is the first single "&".
        for (size_t i = 0; i + 1 < title.length(); ++i) {
            if (title[i] != '&')
                continue;
            if (title[i + 1] == '&') {
                ++i;
                continue;
            }
            // GTK matches a mnemonic whatever its case, with Alt alone.
            const TwKeyBind key(TW_KEY_ALT, int(wxToupper(title[i + 1])));
            m_uses.emplace_back(
                key, wxString::Format(_("Menu bar (opens %s)"), wxStripMenuCodes(title)));
            break;
        }
    }
}

TwMenuBarKeys TwMenuBarKeys::OfMenuBar(const wxMenuBar* menuBar)
{
    wxArrayString titles;
    for (size_t i = 0; menuBar && i < menuBar->GetMenuCount(); ++i)
        titles.Add(menuBar->GetMenuLabel(i));
    const platform::KeyCombination opening = platform::MenuBarOpeningKey();
    return TwMenuBarKeys(titles, TwKeyBind(opening.modifiers, opening.keyCode));
}

wxString TwMenuBarKeys::UseOf(const TwKeyBind& key) const
{
    for (const auto& [used, text] : m_uses)
        if (used == key)
            return text;
    return wxString();
}
