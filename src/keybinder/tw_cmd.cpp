// Commands, the command array, the registry of command types and the text of
// a command entry in the configuration.
#include "keybinder/tw_cmd.h"

#include "keybinder/tw_menu_walkers.h"

#include <wx/arrstr.h>
#include <wx/config.h>
#include <wx/menu.h>

#include <memory>

namespace {

// RegisterType turns away a new type once sixteen are held, and FindType looks only at the first
// g_cmdTypeCount slots. No function here takes a type out again.
constexpr size_t MAX_CMD_TYPES = 16;
TwCmdType g_cmdTypes[MAX_CMD_TYPES];
size_t g_cmdTypeCount = 0;

// The description up to the first "|" that is not escaped; `at` moves past it.
wxString ReadEscapedField(const wxString& value, size_t& at)
{
    wxString field;
    while (at < value.length()) {
        const wxUniChar c = value[at];
        if (c == '|') {
            // Stepping past the bar leaves `at` on the first key text. For `a\|b|F5|` read from 0,
            // the result is "a|b" and `at` stands on the F. Without a closing bar, `at` ends at
            // the length.
            ++at;
            return field;
        }
        // Only an escaped bar or backslash loses its backslash. One before another character, or
        // at the very end, is kept as text.
        if (c == '\\' && at + 1 < value.length() &&
            (value[at + 1] == '|' || value[at + 1] == '\\')) {
            field += value[at + 1];
            at += 2;
            continue;
        }
        field += c;
        ++at;
    }
    return field;
}

} // namespace

// The reverse of ReadEscapedField: `a|b\c` becomes `a\|b\\c`. The backslash must be escaped too,
// or a description ending in one would swallow the bar that closes the field.
wxString EscapeCommandDescription(const wxString& description)
{
    wxString escaped;
    for (const wxUniChar c : description) {
        if (c == '|' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// ---- TwCmd ----

TwCmd::TwCmd(const TwKeyBind& first, int id, const wxString& name, const wxString& description)
    : m_count(1), m_name(name), m_description(description), m_id(id)
{
    m_keys[0] = first;
}

TwCmd::TwCmd(int id, const wxString& name, const wxString& description)
    : m_name(name), m_description(description), m_id(id)
{
}

// Copies only the slots in use. Slots from m_count on keep their old keys, which the loops of this
// class do not reach.
void TwCmd::CopyFrom(const TwCmd& other)
{
    m_name = other.m_name;
    m_description = other.m_description;
    m_id = other.m_id;
    m_count = other.m_count;
    for (int i = 0; i < m_count; ++i)
        m_keys[i] = other.m_keys[i];
}

void TwCmd::AddShortcut(const wxString& keyText, bool update)
{
    if (keyText.empty())
        return;
    AddShortcut(TwKeyBind(keyText), update);
}

void TwCmd::AddShortcut(const TwKeyBind& key, bool update)
{
    if (m_count >= TW_CMD_MAX_SHORTCUTS)
        return;
    // Duplicates are not looked for: the same key added twice takes two of the three slots.
    m_keys[m_count++] = key;
    if (update)
        Update();
}

void TwCmd::AddShortcut(int modifiers, int keyCode, bool update)
{
    AddShortcut(TwKeyBind(modifiers, keyCode), update);
}

void TwCmd::RemoveShortcut(int index, bool update)
{
    if (index < 0 || index >= m_count)
        return;
    // Closes the gap and keeps the order, because slot 0 is the key a menu item shows. Removing
    // index 0 of A, B, C leaves B, C, and the update then shows B.
    for (int i = index; i < m_count - 1; ++i)
        m_keys[i] = m_keys[i + 1];
    --m_count;
    if (update)
        Update();
}

void TwCmd::RemoveAllShortcuts(bool update)
{
    m_count = 0;
    if (update)
        Update();
}

wxArrayString TwCmd::GetShortcutTexts() const
{
    wxArrayString texts;
    for (int i = 0; i < m_count; ++i)
        texts.Add(m_keys[i].ToString());
    return texts;
}

bool TwCmd::IsBoundTo(const TwKeyBind& key, int* index) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_keys[i] == key) {
            // Written on a match only, so a caller must not read the index after a false result.
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool TwCmd::MatchesEvent(const wxKeyEvent& event) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_keys[i].MatchesEvent(event))
            return true;
    return false;
}

bool TwCmd::operator==(const TwCmd& other) const
{
    if (m_name != other.m_name || m_description != other.m_description || m_id != other.m_id ||
        m_count != other.m_count)
        return false;
    // The order of the keys counts: the same two keys swapped make the commands unequal, as a
    // different one comes first in the menu.
    for (int i = 0; i < m_count; ++i)
        if (m_keys[i] != other.m_keys[i])
            return false;
    return true;
}

wxString TwCmd::ToEntryValue(const TwMenuItemIndex* items) const
{
    wxString shortcuts;
    for (int i = 0; i < m_count; ++i) {
        // A key without a name reads back as no key, or beside the bar key
        // as another one: it is not written.
        const wxString text = m_keys[i].ToString();
        if (!TwKeyBind::KeyNameOfText(text).empty())
            shortcuts += text + "|";
    }
    // With path P, description "a|b" and the keys Ctrl-S and F5, the value is `P|a\|b|Ctrl-S|F5|`.
    // Each key text ends in its own bar, which LoadFromEntryValue needs to recognise the bar key.
    return GetMenuItemPath(m_id, items) + "|" + EscapeCommandDescription(m_description) + "|" +
           shortcuts;
}

bool TwCmd::Save(wxConfigBase* config, const wxString& key, bool cleanOld,
                 const TwMenuItemIndex* items) const
{
    if (!config)
        return false;
    const wxString value = ToEntryValue(items);
    if (cleanOld && (config->HasGroup(key) || config->HasEntry(key)))
        config->DeleteEntry(key, true);
    return config->Write(key, value);
}

bool TwCmd::Load(wxConfigBase* config, const wxString& key, wxArrayString* unreadable)
{
    wxString value;
    // For a missing entry, Read hands out the default but returns false, so the command stays as
    // it was.
    if (!config || !config->Read(key, &value, "|"))
        return false;
    return LoadFromEntryValue(value, unreadable);
}

// Takes apart what ToEntryValue wrote. Name and description are replaced, even when the result is
// false, but keys are added behind those the command already holds; start with an empty command to
// get just the stored ones.
bool TwCmd::LoadFromEntryValue(const wxString& value, wxArrayString* unreadable)
{
    size_t at = 0;
    // The path is written without escapes, so the first bar ends it whatever stands before it.
    const int firstBar = value.Find('|');
    const wxString path = firstBar == wxNOT_FOUND ? value : value.Left(size_t(firstBar));
    at = firstBar == wxNOT_FOUND ? value.length() : size_t(firstBar) + 1;
    m_name = path;
    m_description = ReadEscapedField(value, at);
    if (m_name.empty())
        return false;
    // Only the last part of the path stays as the name: `File\Save` gives "Save". A path without a
    // backslash is kept whole.
    m_name = m_name.AfterLast('\\');

    // The zero escape character turns off the backslash handling of wxSplit. With it on, a key
    // text ending in a backslash would join up with the field after it.
    const wxArrayString fields = wxSplit(value.Mid(at), '|', '\0');
    for (size_t i = 0; i < fields.size(); ++i) {
        wxString keyText = fields[i];
        // The bar key is written as it is named, before the bar that ends its
        // text ("Ctrl-||"): modifiers alone followed by an empty field that a
        // bar closes are that key.
        if (TwKeyBind::KeyNameOfText(keyText).empty() && i + 2 < fields.size() &&
            fields[i + 1].empty()) {
            // "Ctrl-||" splits into "Ctrl-", "" and "". At i = 0 the name is empty, 2 < 3 holds
            // and the next field is empty, so the text becomes "Ctrl-|" and the used-up field is
            // skipped.
            keyText += '|';
            ++i;
        }
        // Once three keys are held, further texts are passed over before they are checked, so they
        // do not reach `unreadable`.
        if (keyText.empty() || m_count >= TW_CMD_MAX_SHORTCUTS)
            continue;
        // Read as it stands, "F99" would bind the F key and "Ctrl-Alt-Del"
        // Ctrl+Alt+D.
        if (!TwKeyBind::IsKeyText(keyText)) {
            if (unreadable)
                unreadable->Add(keyText);
            continue;
        }
        m_keys[m_count++] = TwKeyBind(keyText);
    }
    return true;
}

void TwCmd::RegisterType(int type, TwCmdCreator creator)
{
    // The first creator registered for a type stays. This lets TwMenuCmd::Register run again for
    // another bar: the type is left alone and only the bar changes.
    if (FindType(type) || g_cmdTypeCount >= MAX_CMD_TYPES)
        return;
    g_cmdTypes[g_cmdTypeCount].type = type;
    g_cmdTypes[g_cmdTypeCount].creator = creator;
    ++g_cmdTypeCount;
}

const TwCmdType* TwCmd::FindType(int type)
{
    for (size_t i = 0; i < g_cmdTypeCount; ++i)
        if (g_cmdTypes[i].type == type)
            return &g_cmdTypes[i];
    return nullptr;
}

TwCmd* TwCmd::CreateOfType(const wxString& name, int type, int id, bool update,
                           const TwMenuItemIndex* items)
{
    const TwCmdType* entry = FindType(type);
    if (!entry || !entry->creator)
        return nullptr;
    TwCmd* cmd = entry->creator(wxString(name), id, items);
    // A menu command fresh from CreateNew holds no keys, so updating it here takes the accelerator
    // off its item. Pass `update` as false to leave the menu untouched until keys are loaded.
    if (cmd && update)
        cmd->Update();
    return cmd;
}

// ---- TwMenuCmd ----

wxMenuBar* TwMenuCmd::s_menuBar = nullptr;

TwMenuCmd::TwMenuCmd(wxMenuItem* item, const wxString& name, const wxString& description)
    : TwCmd(item ? item->GetId() : -1, name, description), m_item(item)
{
}

TwMenuCmd::TwMenuCmd(wxMenuItem* item, const TwKeyBind& first, const wxString& name,
                     const wxString& description)
    : TwCmd(first, item ? item->GetId() : -1, name, description), m_item(item)
{
}

void TwMenuCmd::CopyFrom(const TwCmd& other)
{
    TwCmd::CopyFrom(other);
    // A command of another kind has no item to give, so the present one stays. The item is only
    // pointed at: a clone shares it with its source.
    if (const auto* menuCmd = dynamic_cast<const TwMenuCmd*>(&other))
        m_item = menuCmd->m_item;
}

TwCmd* TwMenuCmd::Clone() const
{
    auto* clone = new TwMenuCmd(nullptr, wxString(), wxString());
    clone->CopyFrom(*this);
    return clone;
}

void TwMenuCmd::Register(wxMenuBar* menuBar)
{
    RegisterType(TW_MENU_CMD_TYPE, &CreateNew);
    SetMenuBar(menuBar);
}

namespace {

// The accelerator the toolkit reads out of the text, when it is the key.
bool ReadsBackAs(const wxString& text, const TwKeyBind& key)
{
    // Create returns a new entry that the caller must delete, or null when the text holds no key
    // it can read.
    std::unique_ptr<wxAcceleratorEntry> read(wxAcceleratorEntry::Create(text));
    return read &&
           (read->GetFlags() & (TW_KEY_ALT | TW_KEY_CTRL | TW_KEY_SHIFT)) == key.GetModifiers() &&
           read->GetKeyCode() == key.GetKeyCode();
}

} // namespace

wxString MenuTextWithKey(const wxString& label, const TwKeyBind& key)
{
    // The toolkit does not read our names of the numpad keys, but has its own.
    const bool numpad =
        key.GetModifiers() >= 0 && !TwKeyBind::NumpadKeyName(key.GetKeyCode()).empty();
    const wxString keyText =
        numpad ? wxAcceleratorEntry(key.GetModifiers(), key.GetKeyCode()).ToString()
               : key.ToString();
    const wxString text = label + "\t" + keyText;
    return ReadsBackAs(text, key) ? text : label;
}

bool CanShowInMenu(const TwKeyBind& key)
{
    // With an empty label, a key that can be shown gives a tab and its text, and one that cannot
    // gives the empty label back.
    return MenuTextWithKey(wxString(), key) != wxString();
}

// Brings the item's accelerator in line with the first shortcut. It leaves early without a
// registered bar, when the item is no longer in it, for numbered items, and when the right key is
// shown already.
void TwMenuCmd::Update(wxMenuItem* item)
{
    if (!s_menuBar)
        return;
    // An item of the registered bar shows that its id is there; walks of the
    // whole bar pass their items, and a search per item would cost them a
    // second pass over the bar.
    const bool inBar = item && item->GetMenu() && item->GetMenu()->GetMenuBar() == s_menuBar;
    if (!inBar) {
        wxMenuItem* current = FindMenuBarItem(s_menuBar, m_id);
        if (!current)
            return;
        if (!item) {
            // The command may have outlived its item.
            if (m_item != current)
                return;
            item = m_item;
        }
    }
    if (IsNumberedMenuItem(item))
        return;

    // Cuts off the old key text, so "Save\tCtrl-S" gives "Save" and the new key does not land
    // behind the old one.
    const wxString label = item->GetItemLabel().BeforeFirst('\t');
    const wxString text = m_count == 0 ? label : MenuTextWithKey(label, m_keys[0]);
    std::unique_ptr<wxAcceleratorEntry> shown(item->GetAccel());
    std::unique_ptr<wxAcceleratorEntry> wanted(wxAcceleratorEntry::Create(text));
    if (!shown && !wanted)
        return;
    // Compares the keys as parsed, not the texts, so another spelling of the same key does not
    // cause a rebuild.
    if (shown && wanted && shown->GetFlags() == wanted->GetFlags() &&
        shown->GetKeyCode() == wanted->GetKeyCode())
        return;
    // A key the label cannot show leaves no other key live there either: the
    // binder still runs it in the editors.
    RebuildMenuItem(this, item, text);
}

void TwMenuCmd::Exec(wxObject* origin, wxEvtHandler* receiver)
{
    if (!receiver)
        return;
    wxCommandEvent event(wxEVT_MENU, m_id);
    event.SetEventObject(origin);
    // Runs the handlers before returning, as if the menu item had been chosen, with `origin` as
    // the event's source.
    receiver->ProcessEvent(event);
}

TwCmd* CreateNew(const wxString& name, int id, const TwMenuItemIndex* items)
{
    wxMenuBar* bar = TwMenuCmd::GetMenuBar();
    if (!bar)
        return nullptr;
    wxString sought = name.AfterLast('\\');
    sought.Trim(true);

    wxMenuItem* item = FindMenuBarItem(bar, id, items);
    // A stored id may now belong to another item, so the label must match the last part of the
    // path. If `File\Save` comes with the id of "Open", the path search decides instead.
    if (!item || MenuItemLabel(item) != sought) {
        const int found = FindMenuItemByPath(name);
        if (found == -1)
            return nullptr;
        item = FindMenuBarItem(bar, found, items);
        if (!item)
            return nullptr;
    }
    // The command takes its id from the item found, which after a path search can differ from the
    // `id` passed in. Name and description stay empty for the caller to fill, as
    // LoadFromEntryValue does.
    return new TwMenuCmd(item, wxString(), wxString());
}

// ---- TwCmdArray ----

void TwCmdArray::Add(TwCmd* cmd)
{
    if (m_indexed) {
        int* first = m_firstById.Find(cmd->GetId());
        if (!first)
            m_firstById.Insert(cmd->GetId(), GetCount());
        else if (*first == -1)
            *first = GetCount();
    }
    m_items.push_back(cmd);
}

int TwCmdArray::FindById(int id) const
{
    // The index is built at the first lookup and again after Clear, CopyFrom or RemoveMarked has
    // dropped it.
    if (!m_indexed) {
        m_firstById.Clear();
        for (size_t i = 0; i < m_items.size(); ++i)
            m_firstById.Insert(m_items[i]->GetId(), int(i));
        m_indexed = true;
    }
    const int* found = m_firstById.Find(id);
    return found ? *found : -1;
}

void TwCmdArray::Remove(int index)
{
    if (index < 0 || index >= GetCount())
        return;
    // Read before the delete, since the index is put right by id afterwards.
    const int id = m_items[size_t(index)]->GetId();
    delete m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    if (!m_indexed)
        return;
    // Later commands move down by one. With ids 7, 8, 7, removing index 0 turns the entry of 8
    // from 1 into 0; the entry of 7 is still 0, so the search below moves it to 1.
    m_firstById.ForEachValue([index](int& first) {
        if (first > index)
            --first;
    });
    int* first = m_firstById.Find(id);
    if (first && *first == index) {
        // The next command with the id, if any, is now its first.
        *first = -1;
        for (size_t i = size_t(index); i < m_items.size(); ++i) {
            if (m_items[i]->GetId() == id) {
                *first = int(i);
                break;
            }
        }
    }
}

// Positions beyond the end of `marked` are kept. Survivors slide down in order: marks true, false,
// true over A, B, C leave B. `kept` never passes `i`, so no unread command is overwritten.
void TwCmdArray::RemoveMarked(const std::vector<bool>& marked)
{
    size_t kept = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (i < marked.size() && marked[i])
            delete m_items[i];
        else
            m_items[kept++] = m_items[i];
    }
    if (kept == m_items.size())
        return;
    m_items.resize(kept);
    m_indexed = false;
}

void TwCmdArray::Clear()
{
    m_indexed = false;
    for (TwCmd* cmd : m_items)
        delete cmd;
    m_items.clear();
}

void TwCmdArray::CopyFrom(const TwCmdArray& other)
{
    // Without this test, copying an array onto itself would delete its commands before they could
    // be cloned.
    if (this == &other)
        return;
    Clear();
    m_indexed = false;
    // Cloning gives each array its own commands, so both can delete theirs.
    for (const TwCmd* cmd : other.m_items)
        m_items.push_back(cmd->Clone());
}

bool TwCmdArray::operator==(const TwCmdArray& other) const
{
    if (m_items.empty() || other.m_items.empty() || m_items.size() != other.m_items.size())
        return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (*m_items[i] != *other.m_items[i])
            return false;
    return true;
}
