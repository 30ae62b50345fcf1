// Bringing a binder's commands in line with the current menu bar: items whose
// label or accelerator changed get a fresh command, commands of vanished ids go.
#include "keybinder/tw_key_binder.h"

#include "keybinder/tw_menu_walkers.h"

#include <wx/menu.h>

#include <memory>

int TwKeyBinder::Merge(wxMenuBar* menuBar)
{
    int changes = 0;
    if (!menuBar)
        return changes;
    // Only items that changed need a search of the bar by id; the index is
    // built for them when first asked.
    const TwMenuItemIndex index(menuBar);
    IdTable<bool> seen; // every id of the bar, from the walk itself
    const size_t menuCount = menuBar->GetMenuCount();
    for (size_t i = 0; i < menuCount; ++i)
        MergeMenu(menuBar->GetMenu(i), changes, seen);

    for (int i = 0; i < m_commands.GetCount();) {
        if (!seen.Find(m_commands.Item(i)->GetId())) {
            m_commands.Remove(i);
            ++changes;
        } else {
            ++i;
        }
    }
    return changes;
}

int TwKeyBinder::MergeMenu(wxMenu* menu, int& changes, IdTable<bool>& seen)
{
    const size_t count = menu->GetMenuItemCount();
    auto node = menu->GetMenuItems().GetFirst();
    for (size_t position = 0; node && position < count; ++position, node = node->GetNext()) {
        wxMenuItem* item = node->GetData();
        seen.Insert(item->GetId(), true);
        if (item->GetSubMenu())
            MergeMenu(item->GetSubMenu(), changes, seen);
        if (item->IsSeparator() || IsNumberedMenuItem(item))
            continue;

        const wxString label = MenuItemLabel(item);
        wxString keyText;
        MenuItemKeyText(item, keyText);

        const int id = item->GetId();
        TwCmd* old = GetCmd(id);
        bool changed = !old;
        if (old) {
            wxString oldName = old->GetName();
            oldName.Trim(true);
            const bool hasKeys = old->GetShortcutCount() > 0;
            changed = oldName != label || hasKeys == keyText.empty() ||
                      (hasKeys && old->GetShortcut(0)->ToString() != keyText);
        }
        if (!changed)
            continue;

        // Made first, so that an item no command can be made for keeps its
        // old command and the rest of the menu is still merged.
        std::unique_ptr<TwCmd> fresh(TwCmd::CreateOfType(label, TW_MENU_CMD_TYPE, id, false));
        if (!fresh)
            continue;

        const TwKeyBind key(keyText);
        int keyIndex = 0;
        for (int holder = FindCmdBoundTo(key, &keyIndex); holder != -1;
             holder = FindCmdBoundTo(key, &keyIndex))
            m_commands.Item(holder)->RemoveShortcut(keyIndex, true);

        if (old)
            m_commands.Remove(FindCmd(id));
        fresh->SetName(label);
        fresh->SetDescription(item->GetHelp());
        m_commands.Add(fresh.release());
        if (!keyText.empty())
            GetCmd(id)->AddShortcut(keyText, true);
        ++changes;
    }
    return changes;
}
