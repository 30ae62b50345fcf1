// Bringing a binder's commands in line with the current menu bar: items whose
// label or accelerator changed get a fresh command, commands of vanished ids go.
#include "keybinder/tw_key_binder.h"

#include "keybinder/tw_menu_walkers.h"

#include <wx/menu.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// What one merge knows of the binder's commands, so that each item costs the
// same however many commands there are. A replaced command only retires: it
// stays in the array, passed over by every lookup, until the one sweep at the
// end takes the retired and the vanished ones out together.
class TwMergeState
{
public:
    TwMergeState(TwCmdArray& commands, wxMenuBar* bar) : m_commands(commands), m_items(bar)
    {
        const int count = commands.GetCount();
        m_retired.assign(size_t(count), false);
        m_nextWithId.assign(size_t(count), -1);
        for (int i = 0; i < count; ++i) {
            LinkId(i);
            NoteKeys(i);
        }
    }

    const TwMenuItemIndex& Items() const { return m_items; }
    void See(int id) { m_seen.Insert(id, true); }

    // The position of the first command with the id that is not retired, or -1.
    int FirstWithId(int id)
    {
        int* first = m_firstWithId.Find(id);
        if (!first)
            return -1;
        while (*first != -1 && m_retired[size_t(*first)])
            *first = m_nextWithId[size_t(*first)];
        return *first;
    }

    void Retire(int position) { m_retired[size_t(position)] = true; }

    void Append(TwCmd* cmd)
    {
        m_commands.Add(cmd);
        m_retired.push_back(false);
        m_nextWithId.push_back(-1);
        LinkId(m_commands.GetCount() - 1);
    }

    // Removes the key from every command that holds it, first to last. A
    // command that so gets another first key would show it on its item at
    // once; the items are left alone until the merge is done, and later items
    // are read as if they showed it.
    void TakeKey(const TwKeyBind& key)
    {
        const auto found = m_holders.find(Packed(key));
        if (found == m_holders.end())
            return;
        for (int position : found->second) {
            if (m_retired[size_t(position)])
                continue;
            TwCmd* cmd = m_commands.Item(position);
            int index = 0;
            bool lostFirst = false;
            while (cmd->IsBoundTo(key, &index)) {
                lostFirst = lostFirst || index == 0;
                cmd->RemoveShortcut(index, false);
            }
            if (lostFirst)
                NoteShownKey(*cmd);
        }
        found->second.clear();
    }

    // The key text the item shows: as the walk found it, or as a command that
    // lost its first key would have shown it.
    wxString ShownKeyText(const wxMenuItem* item) const
    {
        if (const wxString* shown = m_shownKeys.Find(item->GetId()))
            return *shown;
        wxString keyText;
        MenuItemKeyText(item, keyText);
        return keyText;
    }

    // Gives the key to the command, which takes it while it holds fewer than three.
    void GiveKey(int position, const wxString& keyText)
    {
        TwCmd* cmd = m_commands.Item(position);
        cmd->AddShortcut(keyText, false);
        const TwKeyBind key(keyText);
        if (cmd->IsBoundTo(key))
            m_holders[Packed(key)].push_back(position);
    }

    // Retires every command whose id no item of the bar has; answers how many.
    int RetireVanished()
    {
        int vanished = 0;
        for (int i = 0; i < m_commands.GetCount(); ++i) {
            if (!m_retired[size_t(i)] && !m_seen.Find(m_commands.Item(i)->GetId())) {
                m_retired[size_t(i)] = true;
                ++vanished;
            }
        }
        return vanished;
    }

    void Sweep() { m_commands.RemoveMarked(m_retired); }

private:
    static std::uint64_t Packed(const TwKeyBind& key)
    {
        return std::uint64_t(std::uint32_t(key.GetModifiers())) << 32 |
               std::uint32_t(key.GetKeyCode());
    }

    void LinkId(int position)
    {
        const int id = m_commands.Item(position)->GetId();
        int* last = m_lastWithId.Find(id);
        if (last) {
            m_nextWithId[size_t(*last)] = position;
            *last = position;
        } else {
            m_lastWithId.Insert(id, position);
        }
        int* first = m_firstWithId.Find(id);
        if (!first)
            m_firstWithId.Insert(id, position);
        else if (*first == -1)
            *first = position;
    }

    void NoteShownKey(const TwCmd& cmd)
    {
        wxString shown;
        if (cmd.GetShortcutCount() > 0 && CanShowInMenu(*cmd.GetShortcut(0)))
            shown = cmd.GetShortcut(0)->ToString();
        if (wxString* noted = m_shownKeys.Find(cmd.GetId()))
            *noted = shown;
        else
            m_shownKeys.Insert(cmd.GetId(), shown);
    }

    void NoteKeys(int position)
    {
        const TwCmd* cmd = m_commands.Item(position);
        for (int i = 0; i < cmd->GetShortcutCount(); ++i)
            m_holders[Packed(*cmd->GetShortcut(i))].push_back(position);
    }

    TwCmdArray& m_commands;
    TwMenuItemIndex m_items;
    IdTable<bool> m_seen; // every id of the bar, from the walk itself
    std::vector<bool> m_retired;
    IdTable<int> m_firstWithId;
    IdTable<int> m_lastWithId;
    std::vector<int> m_nextWithId;
    // The positions of the commands that hold each key, in array order; a
    // position may stay listed after its command lost the key.
    std::unordered_map<std::uint64_t, std::vector<int>> m_holders;
    IdTable<wxString> m_shownKeys;
};

int TwKeyBinder::Merge(wxMenuBar* menuBar)
{
    int changes = 0;
    if (!menuBar)
        return changes;
    {
        TwMergeState state(m_commands, menuBar);
        const size_t menuCount = menuBar->GetMenuCount();
        for (size_t i = 0; i < menuCount; ++i)
            MergeMenu(menuBar->GetMenu(i), changes, state);
        changes += state.RetireVanished();
        state.Sweep();
    }
    // Once, when all is merged: showing keys may replace items, which the
    // merge's index of the bar does not follow.
    if (changes > 0)
        UpdateMenuBar(menuBar);
    return changes;
}

int TwKeyBinder::MergeMenu(wxMenu* menu, int& changes, TwMergeState& state)
{
    const size_t count = menu->GetMenuItemCount();
    auto node = menu->GetMenuItems().GetFirst();
    for (size_t position = 0; node && position < count; ++position, node = node->GetNext()) {
        wxMenuItem* item = node->GetData();
        state.See(item->GetId());
        if (item->GetSubMenu())
            MergeMenu(item->GetSubMenu(), changes, state);
        if (item->IsSeparator() || IsNumberedMenuItem(item))
            continue;

        const wxString label = MenuItemLabel(item);
        const wxString keyText = state.ShownKeyText(item);

        const int id = item->GetId();
        const int oldAt = state.FirstWithId(id);
        bool changed = oldAt == -1;
        if (!changed) {
            const TwCmd* old = m_commands.Item(oldAt);
            wxString oldName = old->GetName();
            oldName.Trim(true);
            const bool hasKeys = old->GetShortcutCount() > 0;
            // A first key that no label can show leaves the item's text as
            // it was: the label tells nothing about it, and the user's key stays.
            const bool keysDiffer = hasKeys ? CanShowInMenu(*old->GetShortcut(0)) &&
                                                  old->GetShortcut(0)->ToString() != keyText
                                            : !keyText.empty();
            changed = oldName != label || keysDiffer;
        }
        if (!changed)
            continue;

        // Made first, so that an item no command can be made for keeps its
        // old command and the rest of the menu is still merged.
        std::unique_ptr<TwCmd> fresh(
            TwCmd::CreateOfType(label, TW_MENU_CMD_TYPE, id, false, &state.Items()));
        if (!fresh)
            continue;

        state.TakeKey(TwKeyBind(keyText));
        if (oldAt != -1)
            state.Retire(oldAt);
        fresh->SetName(label);
        fresh->SetDescription(item->GetHelp());
        state.Append(fresh.release());
        if (!keyText.empty())
            state.GiveKey(state.FirstWithId(id), keyText);
        ++changes;
    }
    return changes;
}
