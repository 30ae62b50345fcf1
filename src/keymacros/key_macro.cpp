// The macro store: find, add, save and remove macros in the configuration,
// and the macros menu with its entries.
#include "keymacros/key_macro.h"

#include "editor/scope_guards.h"
#include "keybinder/tw_key_bind.h"
#include "keymacros/key_macro_module.h"
#include "keymacros/key_recorder.h"
#include "platform/host/input_services.h"

#include <wx/config.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>

// Keeps key macros in two configuration groups and in an in-memory list, and shows the menued ones
// as menu items. The manager is itself a KeyMacro outside the list; Find returns it to mean "no
// macro", so results are compared with it, not with null. BuildMacrosMenu turns the stored menued
// names into items and g_menuEntries; a menu choice or command key picks an entry, and PlayEntry
// looks up its text by name and hands it to the recorder. AppendPopupMenu leaves the pointer
// position in popupPoint, which the next play uses up.
wxPoint popupPoint(0, 0);

namespace {

KeyMacro* g_manager = nullptr;
wxFrame* g_macroFrame = nullptr;
// FindEntryForKey hands out pointers into this vector; they hold only until BuildMacrosMenu next
// clears it.
std::vector<MacroMenuEntry> g_menuEntries;

// A menu label shows "&" as a mnemonic mark; doubled, it is the character.
wxString EscapeMnemonics(const wxString& text)
{
    wxString escaped = text;
    escaped.Replace("&", "&&");
    return escaped;
}

} // namespace

namespace {

// Expects the configuration's path to be at the group already. Recursion extends the prefix, so
// entry "b" in subgroup "a" is added as "a/b", after the group's own entries.
void CollectEntryNames(wxConfigBase& config, const wxString& prefix, wxArrayString& names)
{
    wxString name;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(name, cookie); more;
         more = config.GetNextEntry(name, cookie))
        names.Add(prefix + name);
    // The subgroup names are gathered before any is entered, because the recursion changes the
    // path that the enumeration runs on.
    wxArrayString groups;
    for (bool more = config.GetFirstGroup(name, cookie); more;
         more = config.GetNextGroup(name, cookie))
        groups.Add(name);
    for (const wxString& group : groups) {
        config.SetPath(group);
        CollectEntryNames(config, prefix + group + "/", names);
        config.SetPath("..");
    }
}

} // namespace

wxArrayString StoredMacroNames(const wxString& group)
{
    wxArrayString names;
    wxConfigBase* config = wxConfigBase::Get(false);
    // Asked first: setting a path makes its group.
    if (!config || !config->HasGroup(group))
        return names;
    ConfigPathGuard guard(*config);
    config->SetPath(group);
    CollectEntryNames(*config, wxString(), names);
    return names;
}

const std::vector<MacroMenuEntry>& MacroMenuEntries()
{
    return g_menuEntries;
}

std::vector<std::unique_ptr<KeyMacro>>& MacroList()
{
    static std::vector<std::unique_ptr<KeyMacro>> list;
    return list;
}

// Pointers obtained from Find or Add dangle after this.
void ClearMacroList()
{
    MacroList().clear();
}

KeyMacro* GetKeyMacroManager()
{
    return g_manager;
}

void SetKeyMacroManager(KeyMacro* manager)
{
    g_manager = manager;
}

wxFrame* GetKeyMacroFrame()
{
    return g_macroFrame;
}

wxMenuBar* GetKeyMacroMenuBar()
{
    return g_macroFrame ? g_macroFrame->GetMenuBar() : nullptr;
}

void SetKeyMacroFrame(wxFrame* frame)
{
    g_macroFrame = frame;
}

KeyMacro::KeyMacro(const wxString& macroName, const wxString& macroText, bool onMenu,
                   const wxString& key)
    : name(macroName), text(macroText), menued(onMenu), commandKey(key)
{
}

// Ownership passes at once, so the macro must be non-null and not already listed. One without a
// name is listed but not written.
KeyMacro* KeyMacro::Add(KeyMacro* macro)
{
    MacroList().emplace_back(macro);
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || macro->name.empty())
        return macro;
    ConfigPathGuard guard(*config);
    config->SetPath(KEY_MACROS_GROUP);
    config->Write(macro->name, macro->text);
    if (macro->menued) {
        // The group constants begin with "/", so this replaces the path set above instead of
        // nesting under it.
        config->SetPath(MENUED_MACROS_GROUP);
        config->Write(macro->name, macro->commandKey);
    }
    return macro;
}

// Matches by address, not by name; a macro that is not listed is left alone and not deleted.
void KeyMacro::RemoveFromList(KeyMacro* macro)
{
    auto& list = MacroList();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [macro](const auto& listed) { return listed.get() == macro; });
    if (found != list.end())
        list.erase(found);
}

void KeyMacro::Remove(KeyMacro* macro)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    // The manager stands for "no macro" and is never removed.
    if (!config || !macro || macro == this)
        return;
    {
        ConfigPathGuard guard(*config);
        config->SetPath(KEY_MACROS_GROUP);
        config->DeleteEntry(macro->name, true);
        config->SetPath(MENUED_MACROS_GROUP);
        config->DeleteEntry(macro->name, true);
    }
    config->Flush();
    // Comes last because it deletes the macro, whose name both DeleteEntry calls read. The
    // caller's pointer is dead afterwards.
    RemoveFromList(macro);
}

KeyMacro* KeyMacro::Find(const wxString& macroName)
{
    wxString wanted = macroName;
    // Trims the right end only: "Copy " finds "Copy", but " Copy" does not.
    wanted.Trim(true);
    // The file holds names that differ in case only as one entry: a second
    // macro for it would write its own text back over the first one's.
    for (const auto& macro : MacroList())
        if (macro->name.CmpNoCase(wanted) == 0)
            return macro.get();
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || wanted.empty())
        return this;
    // Held by a unique_ptr so that the early return below frees it; release() later hands it to
    // the list through Add.
    auto loaded = std::make_unique<KeyMacro>();
    {
        ConfigPathGuard guard(*config);
        config->SetPath(KEY_MACROS_GROUP);
        if (!config->HasEntry(wanted) || !config->Read(wanted, &loaded->text))
            return this;
        loaded->name = wanted;
        config->SetPath(MENUED_MACROS_GROUP);
        // The entry's presence puts a macro on the menu, not its value, so one without a command
        // key still counts as menued.
        if (config->HasEntry(wanted)) {
            loaded->menued = true;
            loaded->commandKey = config->Read(wanted, wxString());
        }
    }
    return Add(loaded.release());
}

void KeyMacro::Save(const KeyMacro* macro)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!macro || macro->name.empty() || !config)
        return;
    {
        ConfigPathGuard guard(*config);
        config->SetPath(KEY_MACROS_GROUP);
        config->Write(macro->name, macro->text);
        config->SetPath(MENUED_MACROS_GROUP);
        if (macro->menued)
            config->Write(macro->name, macro->commandKey);
        else
            config->DeleteEntry(macro->name, true);
    }
    config->Flush();
    // Runs after the write, so a name not yet listed is loaded with the new values. If a different
    // object is listed under the name, it gets the edits copied in; otherwise later plays would
    // use its old text.
    KeyMacro* listed = Find(macro->name);
    if (listed != macro && listed != this) {
        listed->text = macro->text;
        listed->menued = macro->menued;
        listed->commandKey = macro->menued ? macro->commandKey : wxString();
    }
}

wxMenu* KeyMacro::FindMacrosMenu()
{
    wxMenuBar* bar = GetKeyMacroMenuBar();
    if (!bar)
        return nullptr;
    wxMenu* tools = nullptr;
    // FindItem also reports the menu that contains the item: the submenu's own item yields the
    // Tools menu, and the Play item inside it yields the submenu itself.
    if (!bar->FindItem(ID_KEYMACROS_MENU, &tools) || !tools)
        return nullptr;
    wxMenu* macros = nullptr;
    if (!tools->FindItem(ID_KEYMACROS_PLAY, &macros))
        return nullptr;
    return macros;
}

void KeyMacro::BuildMacrosMenu()
{
    wxMenu* menu = FindMacrosMenu();
    if (!menu)
        return;
    wxFrame* frame = GetKeyMacroFrame();
    // The fixed items end with a separator; what follows it came from the
    // previous build.
    while (menu->GetMenuItemCount() > 0) {
        wxMenuItem* last = menu->FindItemByPosition(menu->GetMenuItemCount() - 1);
        if (last->IsSeparator())
            break;
        // Must precede Destroy, since the id is read from the item.
        if (frame)
            frame->Unbind(wxEVT_MENU, &KeyMacro::OnMacroMenu, this, last->GetId());
        menu->Destroy(last);
    }
    // Cleared before the configuration check, so the entries never outlive the items just
    // destroyed.
    g_menuEntries.clear();
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return;
    const wxArrayString names = StoredMacroNames(MENUED_MACROS_GROUP);
    ConfigPathGuard guard(*config);
    config->SetPath(MENUED_MACROS_GROUP);
    for (const wxString& entry : names) {
        const wxString key = config->Read(entry, wxString());
        const int id = wxNewId() + 5999;
        // The text after the tab is the accelerator: "Cut & Paste" with key "Ctrl-1" becomes "Cut
        // && Paste\tCtrl-1", while g_menuEntries keeps the plain name for Find.
        menu->Append(id, EscapeMnemonics(entry) + "\t" + key, wxString(), wxITEM_NORMAL);
        g_menuEntries.push_back({id, entry, key});
        if (frame)
            frame->Bind(wxEVT_MENU, &KeyMacro::OnMacroMenu, this, id);
    }
}

void KeyMacro::OnMacroMenu(wxCommandEvent& event)
{
    // By the id rather than the label: the label shows the name with its
    // "&" doubled, and others may rewrite the key after its tab.
    for (const MacroMenuEntry& entry : g_menuEntries)
        if (entry.id == event.GetId()) {
            PlayEntry(entry);
            return;
        }
}

// The first match in menu order wins when two entries share a key.
const MacroMenuEntry* KeyMacro::FindEntryForKey(const wxKeyEvent& event) const
{
    for (const MacroMenuEntry& entry : g_menuEntries)
        if (!entry.commandKey.empty() && TwKeyBind(entry.commandKey).MatchesEvent(event))
            return &entry;
    return nullptr;
}

void KeyMacro::PlayEntry(const MacroMenuEntry& entry)
{
    // Without a focused window nothing plays, and popupPoint stays set for the next attempt.
    wxWindow* focus = wxWindow::FindFocus();
    if (!focus)
        return;
    if (popupPoint != wxPoint(0, 0))
        RestoreMousePosition(popupPoint.x, popupPoint.y);
    popupPoint = wxPoint(0, 0);
    // Looked up at play time, so text saved since the menu was built is what plays.
    KeyMacro* macro = Find(entry.name);
    KeyRecorder* recorder = GetKeyRecorder();
    if (macro == this || !recorder)
        return;
    // The key or menu choice that started it is not recorded; the keys it
    // plays are, like typed ones.
    recorder->ForgetPendingKey();
    recorder->PlayKeyMacro(macro->text, focus);
}

void KeyMacro::AppendPopupMenu(wxMenu* menu, int x, int y)
{
    // Remembered before the checks, so it is set even when no submenu gets appended.
    popupPoint = wxPoint(x, y);
    wxMenu* macros = FindMacrosMenu();
    if (!menu || !macros || macros->GetMenuItemCount() == 0)
        return;
    auto* copy = new wxMenu;
    for (const wxMenuItem* model : macros->GetMenuItems()) {
        if (model->IsSeparator()) {
            copy->AppendSeparator();
            continue;
        }
        // Keeping the model's id lets a choice here reach the same handlers as the menu bar's
        // item. Check items arrive as plain ones.
        wxMenuItem* item = copy->Append(model->GetId(), model->GetItemLabelText(), wxString());
        if (!model->IsEnabled())
            item->Enable(false);
    }
    menu->AppendSeparator();
    menu->Append(wxID_ANY, _("KeyMacros"), copy, wxString());
}

void KeyMacro::RestoreMousePosition(int x, int y)
{
    SendMouseMove(x, y);
}

void KeyMacro::SendMouseMove(int x, int y)
{
    const int width = platform::GetSystemMetrics(platform::SM_CXSCREEN);
    const int height = platform::GetSystemMetrics(platform::SM_CYSCREEN);
    // Also keeps the divisors below from being zero.
    if (width < 2 || height < 2)
        return;
    platform::Input input;
    input.type = platform::Input::Type::Mouse;
    // Scales pixels 0 to width - 1 onto 0 to 65535, dropping the fraction: at width 1920, x = 960
    // gives 32784.
    input.mouse.dx = long(65535.0 / (width - 1) * x);
    input.mouse.dy = long(65535.0 / (height - 1) * y);
    input.mouse.flags = platform::MOUSEEVENTF_MOVE | platform::MOUSEEVENTF_ABSOLUTE;
    platform::SendInput(&input, 1);
}

// Not for the macros submenu: BuildMacrosMenu stops deleting at the last separator and would take
// the fixed items too.
void KeyMacro::RemoveSeparators(wxMenu* menu)
{
    if (!menu)
        return;
    // Goes from the end so that destroying an item does not shift those still to be visited; i
    // stays one above the position because size_t cannot go below zero.
    for (size_t i = menu->GetMenuItemCount(); i > 0; --i) {
        wxMenuItem* item = menu->FindItemByPosition(i - 1);
        if (item->IsSeparator())
            menu->Destroy(item);
    }
}
