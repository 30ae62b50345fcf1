// The menu manager: one walker turns the menu tables into menus, chosen by
// the option words; static helpers update one id in menus and toolbar.
#include "ui/menu_manager.h"

#include "ui/art_ids.h"
#include "ui/command_ids.h"
#include "ui/menu_tables.h"

#include <wx/artprov.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/link.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <memory>

// Every program that builds menus needs the start-up module that serves the
// menu images; keep it from being dropped by the linker.
wxFORCE_LINK_MODULE(tw_editor_module)

    namespace
{

    // Looks the text up in the translation catalogue as it is called, so a menu already built
    // keeps its wording until it is built again. The table texts are UTF-8; a null or empty one
    // gives an empty string.
    wxString Tr(const char* text)
    {
        // An empty text would fetch a catalogue's header, not itself.
        if (!text || !*text)
            return wxString();
        return wxGetTranslation(wxString::FromUTF8(text));
    }

    // Only rows that become ordinary items get here, because AppendEntries handles separators,
    // submenus and split items itself. Whatever is neither a check nor a radio row is therefore a
    // normal item.
    wxItemKind ItemKind(TwMenuEntryKind kind)
    {
        switch (kind) {
        case TwMenuEntryKind::Check:
            return wxITEM_CHECK;
        case TwMenuEntryKind::Radio:
            return wxITEM_RADIO;
        default:
            return wxITEM_NORMAL;
        }
    }

    // A row without art gets the null bitmap, which NewItem tests for and leaves off the item.
    wxBitmap ArtBitmap(const char* art)
    {
        if (!art)
            return wxNullBitmap;
        return wxArtProvider::GetBitmap(wxString::FromUTF8(art), wxART_TWEDIT_C);
    }

    // Makes the item but does not add it: the caller appends it, and the menu owns it from then
    // on. The bitmap is set before that, as some ports of the toolkit do not show one set on an
    // item already in its menu.
    wxMenuItem* NewItem(wxMenu * menu, int id, const wxString& label, const wxString& help,
                        wxItemKind kind, const wxBitmap& bitmap)
    {
        auto* item = new wxMenuItem(menu, id, label, help, kind);
        if (bitmap.IsOk())
            item->SetBitmap(bitmap);
        return item;
    }

    // A row must pass every test. Group 0 means the row does not depend on the option word;
    // otherwise one shared bit is enough. With word 47 (32+8+4+2+1) a row of group 8 passes and
    // one of group 16 is dropped. The tests on `when` then compare the row with the manager's
    // state: frame and notebook rows need their flag set, writable rows need the read-only flag
    // clear.
    bool Wanted(const TwMenuEntry& entry, int word, int flags)
    {
        if (entry.group && !(word & entry.group))
            return false;
        if ((entry.when & TW_WHEN_FRAME) && !(flags & TWE_MENU_FRAME))
            return false;
        if ((entry.when & TW_WHEN_NOTEBOOK) && !(flags & TWE_MENU_NOTEBOOK))
            return false;
        if ((entry.when & TW_WHEN_WRITABLE) && (flags & TWE_MENU_READONLY))
            return false;
        return true;
    }

    // A section starts where the group differs from that of the row just before in the table,
    // whether or not that row was wanted. For groups 1, 1, 2, 2 these are rows 0 and 2.
    // TW_ENTRY_SAME_SECTION lets a row change group without a separator.
    bool StartsSection(const TwMenuTable& table, size_t index)
    {
        if (index == 0)
            return true;
        const TwMenuEntry& entry = table.entries[index];
        return entry.group != table.entries[index - 1].group &&
               !(entry.options & TW_ENTRY_SAME_SECTION);
    }

    // Appends the rows that the option word and the menu flags select. A group
    // that follows one this call added gets a separator before its first item.
    // The manager (none for the static builders) adds the split-view items.
    void AppendEntries(wxMenu * menu, const TwMenuTable& table, int word, int flags,
                       TwEditorMenuManager* manager)
    {
        // `added` says whether this call has put anything in the menu; `separatorDue` remembers a
        // section start until a row is really added. With groups 1, 2, 4 and word 5, the rows of
        // group 2 are dropped, but the separator they made due stays due, so exactly one stands
        // between groups 1 and 4.
        bool added = false;
        bool separatorDue = false;
        for (size_t i = 0; i < table.count; ++i) {
            const TwMenuEntry& entry = table.entries[i];
            // This must come before the Wanted test: the first row of a section may be dropped
            // while a later one is kept, and that one still needs the separator.
            if (StartsSection(table, i))
                separatorDue = added;
            if (!Wanted(entry, word, flags))
                continue;

            if (entry.kind == TwMenuEntryKind::SplitItems) {
                if (!manager)
                    continue;
                // Whether the manager will add anything is not known beforehand, so the separator
                // goes in first and the count tells afterwards. With 4 items before, the separator
                // makes 5; if there are still 5 after the call, nothing followed it and it is
                // destroyed again.
                const size_t before = menu->GetMenuItemCount();
                wxMenuItem* separator = separatorDue ? menu->AppendSeparator() : nullptr;
                manager->CreateSplitterPopupMenu(menu);
                if (menu->GetMenuItemCount() == before + (separator ? 1 : 0)) {
                    if (separator)
                        menu->Destroy(separator);
                    // `separatorDue` is left as it was, so the next wanted row gets the separator
                    // that was taken back here.
                    continue;
                }
                added = true;
                separatorDue = false;
                continue;
            }

            // A row that is itself a separator takes the place of the one due; adding both would
            // show two lines in a row.
            if (separatorDue && entry.kind != TwMenuEntryKind::Separator)
                menu->AppendSeparator();
            separatorDue = false;
            added = true;

            switch (entry.kind) {
            case TwMenuEntryKind::Separator:
                menu->AppendSeparator();
                break;
            case TwMenuEntryKind::Submenu: {
                // The submenu is filled with option word 0, so only its rows of group 0 can
                // appear; the `when` conditions still apply, since the flags are passed on. It is
                // appended even when it stays empty.
                auto* submenu = new wxMenu;
                if (entry.submenu)
                    AppendEntries(submenu, *entry.submenu, 0, flags, manager);
                menu->Append(new wxMenuItem(menu, entry.id, Tr(entry.label), Tr(entry.help),
                                            wxITEM_NORMAL, submenu));
                break;
            }
            default: {
                wxMenuItem* item = NewItem(menu, entry.id, Tr(entry.label), Tr(entry.help),
                                           ItemKind(entry.kind), ArtBitmap(entry.art));
                menu->Append(item);
                if (entry.options & TW_ENTRY_DISABLED)
                    item->Enable(false);
                break;
            }
            }
        }
    }

    // Fills the given menu, or a new one that is dropped again when it stays empty.
    wxMenu* BuildMenu(wxMenu * menu, const TwMenuTable& table, int word, int flags,
                      TwEditorMenuManager* manager)
    {
        wxMenu* target = menu ? menu : new wxMenu;
        AppendEntries(target, table, word, flags, manager);
        if (!menu && target->GetMenuItemCount() == 0) {
            delete target;
            return nullptr;
        }
        return target;
    }

    // The eight menus in menu bar order, with their pop-up submenu ids.
    struct MenuKindInfo
    {
        // Serves as index into both `menuOptions` and the local `made` arrays, so it must stay
        // below TWE_MENU__MAX and differ from row to row.
        int kind;
        // Used only by the editor's pop-up menu, where each menu hangs on an item; the menus of a
        // menu bar have no such item.
        int popupId;
        const char* title;
        // Called with a null menu, so that a menu without any wanted rows comes back as null and
        // is left out.
        wxMenu* (TwEditorMenuManager::*build)(wxMenu*);
    };

    const MenuKindInfo MENU_KINDS[] = {
        {TWE_MENU_FILE_MENU, ID_TWE_MENU_FILE, "&File", &TwEditorMenuManager::CreateFileMenu},
        {TWE_MENU_EDIT_MENU, ID_TWE_MENU_EDIT, "&Edit", &TwEditorMenuManager::CreateEditMenu},
        {TWE_MENU_TOOLS_MENU, ID_TWE_MENU_TOOLS, "&Tools", &TwEditorMenuManager::CreateToolsMenu},
        {TWE_MENU_VIEW_MENU, ID_TWE_MENU_VIEW, "&View", &TwEditorMenuManager::CreateViewMenu},
        {TWE_MENU_BOOKMARK_MENU, ID_TWE_MENU_BOOKMARK, "&Bookmarks",
         &TwEditorMenuManager::CreateBookmarkMenu},
        {TWE_MENU_PREFS_MENU, ID_TWE_MENU_PREFS, "&Preferences",
         &TwEditorMenuManager::CreatePreferenceMenu},
        {TWE_MENU_WINDOW_MENU, ID_TWE_MENU_WINDOW, "&Window",
         &TwEditorMenuManager::CreateWindowMenu},
        {TWE_MENU_HELP_MENU, ID_TWE_MENU_HELP, "&Help", &TwEditorMenuManager::CreateHelpMenu},
    };

    // Walks the menu depth first. An item that opens a submenu only leads to that submenu's items;
    // a key of its own is not collected.
    void CollectFrom(wxMenu * menu, std::vector<wxAcceleratorEntry> & entries)
    {
        for (wxMenuItem* item : menu->GetMenuItems()) {
            if (wxMenu* submenu = item->GetSubMenu()) {
                CollectFrom(submenu, entries);
                continue;
            }
            // GetAccel makes a new object for the caller, null when the label names no key, so it
            // has to be freed here.
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            if (!accel)
                continue;
            const int flags = accel->GetFlags();
            const int keyCode = accel->GetKeyCode();
            const int command = item->GetId();
            // An entry is a repeat only if flags, key and command all agree, as when one command
            // stands in both the pop-up menu and the bar. Two commands on the same key are both
            // kept, in the order found.
            const bool known =
                std::any_of(entries.begin(), entries.end(), [&](const wxAcceleratorEntry& entry) {
                    return entry.GetFlags() == flags && entry.GetKeyCode() == keyCode &&
                           entry.GetCommand() == command;
                });
            if (!known)
                entries.emplace_back(flags, keyCode, command);
        }
    }

} // namespace

// With all option words at 0, CreateEditorPopupMenu and CreateMenuBar skip every menu, and a
// toolbar gets only tools of group 0, until the options are set.
void TwEditorMenuManager::Init()
{
    editorItemsEnabled = true;
    extraEditorIds.clear();
    menuFlags = 0;
    menuOptions.fill(0);
    toolbarOptions = 0;
}

// The words are given by position, and the builders read them by the TWE_MENU_*_MENU constants, so
// the order here must follow those values. The flags are replaced as a whole: a read-only or frame
// flag set earlier is lost, so such flags have to be set after this call.
void TwEditorMenuManager::InitForSingleEditor()
{
    menuFlags = 0;
    menuOptions = {127, 31, 255, 47, 1, 15, 1, 1};
    toolbarOptions = 6000;
}

// Differs from the single-editor set in two things: the notebook flag, which lets rows marked for
// notebooks through, and the seventh word, 15 instead of 1, which also admits rows of groups 2, 4
// and 8.
void TwEditorMenuManager::InitForNotebook()
{
    menuFlags = TWE_MENU_NOTEBOOK;
    menuOptions = {127, 31, 255, 47, 1, 15, 15, 1};
    toolbarOptions = 6000;
}

wxMenuItem* TwEditorMenuManager::MenuItem(wxMenu* menu, int id, const wxString& label,
                                          const wxString& help, wxItemKind kind,
                                          const wxBitmap& bitmap)
{
    return NewItem(menu, id, label, help, kind, bitmap);
}

// This and the builders after it pair one table with its option word and pass `this`, without
// which split-item rows would be skipped. A null argument asks for a new menu, which the caller
// then owns.
wxMenu* TwEditorMenuManager::CreateFileMenu(wxMenu* menu)
{
    return BuildMenu(menu, TW_FILE_MENU_TABLE, menuOptions[TWE_MENU_FILE_MENU], menuFlags, this);
}

wxMenu* TwEditorMenuManager::CreateEditMenu(wxMenu* menu)
{
    return BuildMenu(menu, TW_EDIT_MENU_TABLE, menuOptions[TWE_MENU_EDIT_MENU], menuFlags, this);
}

// For a read-only editor the argument goes back untouched: null when none was passed, which the
// callers building a pop-up or a bar treat like any empty menu.
wxMenu* TwEditorMenuManager::CreateToolsMenu(wxMenu* menu)
{
    // Every tool changes text.
    if (menuFlags & TWE_MENU_READONLY)
        return menu;
    return BuildMenu(menu, TW_TOOLS_MENU_TABLE, menuOptions[TWE_MENU_TOOLS_MENU], menuFlags, this);
}

wxMenu* TwEditorMenuManager::CreateViewMenu(wxMenu* menu)
{
    return BuildMenu(menu, TW_VIEW_MENU_TABLE, menuOptions[TWE_MENU_VIEW_MENU], menuFlags, this);
}

wxMenu* TwEditorMenuManager::CreateBookmarkMenu(wxMenu* menu)
{
    return BuildMenu(menu, TW_BOOKMARK_MENU_TABLE, menuOptions[TWE_MENU_BOOKMARK_MENU], menuFlags,
                     this);
}

wxMenu* TwEditorMenuManager::CreatePreferenceMenu(wxMenu* menu)
{
    return BuildMenu(menu, TW_PREFS_MENU_TABLE, menuOptions[TWE_MENU_PREFS_MENU], menuFlags, this);
}

wxMenu* TwEditorMenuManager::CreateWindowMenu(wxMenu* menu)
{
    return BuildMenu(menu, TW_WINDOW_MENU_TABLE, menuOptions[TWE_MENU_WINDOW_MENU], menuFlags,
                     this);
}

wxMenu* TwEditorMenuManager::CreateHelpMenu(wxMenu* menu)
{
    return BuildMenu(menu, TW_HELP_MENU_TABLE, menuOptions[TWE_MENU_HELP_MENU], menuFlags, this);
}

// AppendEntries calls this for a split-item row and counts what it added. The table must therefore
// hold no split-item row itself, or the two would call each other without end. Unlike BuildMenu,
// it returns a new menu even when that is empty.
wxMenu* TwEditorMenuManager::CreateSplitterPopupMenu(wxMenu* menu)
{
    wxMenu* target = menu ? menu : new wxMenu;
    AppendEntries(target, TW_SPLITTER_POPUP_TABLE, 0, menuFlags, this);
    return target;
}

// The option word is 0, so rows of this table show only if their group is 0; the menu flags do the
// rest. A new menu is returned even when it is empty.
wxMenu* TwEditorMenuManager::CreateNotebookPopupMenu(wxMenu* menu)
{
    wxMenu* target = menu ? menu : new wxMenu;
    AppendEntries(target, TW_NOTEBOOK_POPUP_TABLE, 0, menuFlags, this);
    return target;
}

wxMenu* TwEditorMenuManager::CreateEditorPopupMenu(wxMenu* menu)
{
    // Slots left null, because the option word is 0 or the builder found nothing to show, are
    // passed over below and leave neither an item nor a separator.
    wxMenu* made[TWE_MENU__MAX] = {};
    for (const MenuKindInfo& info : MENU_KINDS)
        if (menuOptions[info.kind] != 0)
            made[info.kind] = (this->*info.build)(nullptr);

    wxMenu* target = menu ? menu : new wxMenu;
    bool appended = false;
    for (const MenuKindInfo& info : MENU_KINDS) {
        // The separator is added only once a further menu is known to follow, so none can trail.
        // It counts only menus added here: a menu passed in with items gets none between those and
        // the first new one.
        if (!made[info.kind])
            continue;
        if (appended)
            target->AppendSeparator();
        target->Append(new wxMenuItem(target, info.popupId, Tr(info.title), wxString(),
                                      wxITEM_NORMAL, made[info.kind]));
        appended = true;
    }
    if (!menu && target->GetMenuItemCount() == 0) {
        delete target;
        return nullptr;
    }
    return target;
}

// Answers true only if at least one menu was added to the bar; the bar may already hold others,
// which stay in front.
bool TwEditorMenuManager::CreateMenuBar(wxMenuBar* menuBar, bool forFrame)
{
    if (!menuBar)
        return false;
    const size_t before = menuBar->GetMenuCount();
    // The frame-only items exist only while a frame's bar is built.
    const bool frameWasClear = !(menuFlags & TWE_MENU_FRAME);
    if (forFrame)
        menuFlags |= TWE_MENU_FRAME;

    // The builders read `menuFlags` as they run, so they all have to finish before the frame flag
    // is taken off again below.
    wxMenu* made[TWE_MENU__MAX] = {};
    for (const MenuKindInfo& info : MENU_KINDS)
        if (menuOptions[info.kind] != 0)
            made[info.kind] = (this->*info.build)(nullptr);
    for (const MenuKindInfo& info : MENU_KINDS)
        if (made[info.kind])
            menuBar->Append(made[info.kind], Tr(info.title));

    // The flag is cleared only if it was clear on entry; a manager that had it set already keeps
    // it.
    if (frameWasClear)
        menuFlags &= ~TWE_MENU_FRAME;
    return menuBar->GetMenuCount() > before;
}

// Group and notebook tests come first, so a dropped tool takes its separator with it. The result
// says whether the bar gained anything.
bool TwEditorMenuManager::CreateToolBar(wxToolBar* toolBar)
{
    if (!toolBar)
        return false;
    const size_t before = toolBar->GetToolsCount();
    for (size_t i = 0; i < TW_TOOLBAR_TABLE_COUNT; ++i) {
        const TwToolEntry& tool = TW_TOOLBAR_TABLE[i];
        if (tool.group && !(toolbarOptions & tool.group))
            continue;
        if (tool.notebook && !(menuFlags & TWE_MENU_NOTEBOOK))
            continue;
        // The count includes tools that were in the bar before this call, so new tools are set off
        // from those, while an empty bar does not begin with a separator.
        if (tool.separator && toolBar->GetToolsCount() > 0)
            toolBar->AddSeparator();
        if (tool.kind == TwToolKind::FindCombo) {
            // The combo box must be a child of the toolbar for AddControl to accept it. It has no
            // label, art or disabled state from the table, hence the early `continue`.
            auto* combo =
                new wxComboBox(toolBar, tool.id, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               nullptr, 0, wxDefaultValidator, "comboBox");
            toolBar->AddControl(combo);
            continue;
        }
        toolBar->AddTool(tool.id, Tr(tool.label), ArtBitmap(tool.art), wxNullBitmap, wxITEM_NORMAL,
                         Tr(tool.shortHelp), Tr(tool.longHelp), nullptr);
        if (tool.startDisabled)
            toolBar->EnableTool(tool.id, false);
    }
    // The toolkit lays the tools out only here, so this has to follow the last one added.
    toolBar->Realize();
    return toolBar->GetToolsCount() > before;
}

// Switches three sets of ids: a fixed range, the ids kept in `extraEditorIds`, and a table. Menu,
// bar and toolbar may each be null. The state is also remembered in `editorItemsEnabled`.
void TwEditorMenuManager::EnableEditorItems(bool enable, wxMenu* menu, wxMenuBar* menuBar,
                                            wxToolBar* toolBar)
{
    editorItemsEnabled = enable;
    // Takes in every number between the two constants, both ends included, so an id placed between
    // them is switched along with the editor items.
    for (int id = ID_TWE_PREF_HIGHLIGHT_SYNTAX; id <= ID_TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR;
         ++id)
        EnableItem(menu, menuBar, toolBar, id, enable);
    for (int id : extraEditorIds)
        EnableItem(menu, menuBar, toolBar, id, enable);
    for (size_t i = 0; i < TW_EDITOR_ITEM_IDS_COUNT; ++i)
        EnableItem(menu, menuBar, toolBar, TW_EDITOR_ITEM_IDS[i], enable);
}

// The menu comes before the bar, so its entries stand first, and an entry found in both is listed
// once. Either may be null; with both null the list is empty.
std::vector<wxAcceleratorEntry> TwEditorMenuManager::CollectAccelerators(wxMenu* menu,
                                                                         wxMenuBar* menuBar)
{
    std::vector<wxAcceleratorEntry> entries;
    if (menu)
        CollectFrom(menu, entries);
    if (menuBar)
        for (size_t i = 0; i < menuBar->GetMenuCount(); ++i)
            CollectFrom(menuBar->GetMenu(i), entries);
    return entries;
}

wxAcceleratorTable TwEditorMenuManager::CreateAcceleratorTable(wxMenu* menu, wxMenuBar* menuBar)
{
    const std::vector<wxAcceleratorEntry> entries = CollectAccelerators(menu, menuBar);
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

void TwEditorMenuManager::RemoveMenuItem(wxMenu* menu, int id, bool cleanSeparators)
{
    if (!menu)
        return;
    // FindItem also searches submenus and reports the menu that really holds the item; the item
    // has to be destroyed through that one, not through the menu passed in.
    wxMenu* owner = nullptr;
    if (wxMenuItem* item = menu->FindItem(id, &owner))
        owner->Destroy(item);
    if (!cleanSeparators)
        return;

    // Runs of separators shrink to one, then none may lead or trail.
    wxMenuItemList& items = menu->GetMenuItems();
    for (auto node = items.GetFirst(); node && node->GetNext();) {
        // Read before the destroy, which also removes the node. The earlier of two neighbours
        // goes: for item, separator, separator, separator, item, the first two separators are
        // removed in turn and the last one stays.
        auto next = node->GetNext();
        if (node->GetData()->IsSeparator() && next->GetData()->IsSeparator())
            menu->Destroy(node->GetData());
        node = next;
    }
    // After the pass above no two separators are adjacent, so one removal at each end is enough.
    // Emptiness is tested again for the far end, because a menu of one separator is empty by then.
    if (!items.IsEmpty() && items.GetFirst()->GetData()->IsSeparator())
        menu->Destroy(items.GetFirst()->GetData());
    if (!items.IsEmpty() && items.GetLast()->GetData()->IsSeparator())
        menu->Destroy(items.GetLast()->GetData());
}

// Needs no manager: `types` is the option word that picks the groups, no flags are set, and null
// comes back when no menu was passed and no row matched.
wxMenu* TwEditorMenuManager::CreateInsertCharsMenu(wxMenu* menu, int types)
{
    return BuildMenu(menu, TW_INSERT_CHARS_TABLE, types, 0, nullptr);
}

bool TwEditorMenuManager::EnableItem(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar, int id,
                                     bool enable)
{
    bool found = false;
    if (wxMenuItem* item = menu ? menu->FindItem(id) : nullptr) {
        item->Enable(enable);
        found = true;
    }
    if (wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr) {
        item->Enable(enable);
        found = true;
    }
    if (toolBar) {
        if (toolBar->FindById(id))
            toolBar->EnableTool(id, enable);
        found = true;
    }
    return found;
}

bool TwEditorMenuManager::CheckItem(wxMenu* menu, wxMenuBar* menuBar, wxToolBar* toolBar, int id,
                                    bool check)
{
    // The toolkit asserts when a plain item is checked; such an item still
    // counts as found.
    bool found = false;
    if (wxMenuItem* item = menu ? menu->FindItem(id) : nullptr) {
        if (item->IsCheckable())
            item->Check(check);
        found = true;
    }
    if (wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr) {
        if (item->IsCheckable())
            item->Check(check);
        found = true;
    }
    if (toolBar) {
        if (wxToolBarToolBase* tool = toolBar->FindById(id))
            if (tool->CanBeToggled())
                toolBar->ToggleTool(id, check);
        found = true;
    }
    return found;
}

// The text replaces the whole label, including any key after a tab, so a caller that wants to keep
// the key has to pass it along.
bool TwEditorMenuManager::SetItemText(wxMenu* menu, wxMenuBar* menuBar, int id,
                                      const wxString& text)
{
    bool found = false;
    if (wxMenuItem* item = menu ? menu->FindItem(id) : nullptr) {
        item->SetItemLabel(text);
        found = true;
    }
    if (wxMenuItem* item = menuBar ? menuBar->FindItem(id) : nullptr) {
        item->SetItemLabel(text);
        found = true;
    }
    return found;
}

// Makes each item show the key that the same id has in the menu bar, going down into submenus. An
// item whose id is not in the bar, or has no key there, loses the key it showed; with a null bar
// every item does.
void TwEditorMenuManager::ShowMenuBarKeys(wxMenu* menu, const wxMenuBar* menuBar)
{
    if (!menu)
        return;
    for (auto node = menu->GetMenuItems().GetFirst(); node;) {
        wxMenuItem* item = node->GetData();
        // Taken first: a new key replaces the item, and its link.
        node = node->GetNext();
        if (wxMenu* submenu = item->GetSubMenu()) {
            ShowMenuBarKeys(submenu, menuBar);
            continue;
        }
        if (item->IsSeparator())
            continue;
        const wxMenuItem* inBar = menuBar ? menuBar->FindItem(item->GetId()) : nullptr;
        // The key is what follows the tab in a label. If the bar has "Copy\tCtrl+C" and this item
        // reads "Copy\tCtrl+Ins", the key is "Ctrl+C", the text "Copy", and the item becomes
        // "Copy\tCtrl+C". Without a tab, AfterFirst gives an empty string and BeforeFirst the
        // whole label.
        const wxString key = inBar ? inBar->GetItemLabel().AfterFirst('\t') : wxString();
        const wxString text = item->GetItemLabel().BeforeFirst('\t');
        const wxString wanted = key.empty() ? text : text + wxT('\t') + key;
        if (item->GetItemLabel() != wanted)
            RebuildItem(item, wanted);
    }
}

// Replaces the item by a new one with the given text at the same place, keeping id, help, kind,
// submenu, bitmap and states. The old item is deleted, so callers must go on with the returned
// pointer. An item that is null or in no menu is returned unchanged.
wxMenuItem* TwEditorMenuManager::RebuildItem(wxMenuItem* item, const wxString& text)
{
    wxMenu* menu = item ? item->GetMenu() : nullptr;
    if (!menu)
        return item;
    // By the item itself: two items of one menu may share an id.
    const int position = menu->GetMenuItems().IndexOf(item);
    if (position == wxNOT_FOUND)
        return item;

    wxMenu* subMenu = item->GetSubMenu();
    auto* rebuilt =
        new wxMenuItem(menu, item->GetId(), text, item->GetHelp(), item->GetKind(), subMenu);
    if (item->GetBitmap().IsOk())
        rebuilt->SetBitmap(item->GetBitmap());
    // Both states are read now, while the old item still exists, and are applied once the new one
    // is in the menu.
    const bool checked = item->IsCheckable() && item->IsChecked();
    const bool enabled = item->IsEnabled();
    menu->Remove(item);
    // An item deletes its submenu along with itself. The new item already points to the same
    // submenu, so the old one must let go of it before the delete.
    item->SetSubMenu(nullptr);
    delete item;
    // The position was taken with the old item still in place; with that item removed, the same
    // index is the gap it left.
    menu->Insert(size_t(position), rebuilt);
    // Only an item that is in a menu takes these states.
    if (checked)
        rebuilt->Check(true);
    if (!enabled)
        rebuilt->Enable(false);
    return rebuilt;
}
