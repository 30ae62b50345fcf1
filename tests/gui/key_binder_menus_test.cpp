// The key binder on a real menu bar: menu paths, the walkers, importing and
// merging commands, menu labels, and profiles kept in a configuration file.
#include "gui/modal_dialog_script.h"
#include "keybinder/tw_key_config_panel.h"
#include "keybinder/tw_key_profile.h"
#include "keybinder/tw_menu_walkers.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "screen_capture.h"
#include "screen_pixels.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <map>
#include <memory>

#include <gtk/gtk.h>

namespace {

// The values run on from 7001, so ID_OPEN is 7002, and the configuration test reads an entry whose
// name contains that number; a new id placed before ID_OPEN breaks it. Ids made up inside the
// tests (75xx, 7600, 77xx) must stay clear of this range, and 4242 and 4243 must belong to no
// item.
enum
{
    ID_NEW = 7001,
    ID_OPEN,
    ID_RECENT,
    ID_CLEAR,
    ID_FILE1,
    ID_EXIT,
    ID_COPY,
    ID_PASTE,
};

// File: New, Open, a separator, Recent files (Clear list, a numbered file),
// Exit; Edit: Copy, Paste.
class KeyMenus : public testing::Test
{
protected:
    // Builds the bar afresh for each test, so a test may relabel, append or replace items without
    // affecting the next one.
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "menus", wxPoint(0, 0), wxSize(400, 300));
        auto* file = new wxMenu;
        file->Append(ID_NEW, "&New\tCtrl-N", "Start a file");
        file->Append(ID_OPEN, "&Open...\tCtrl-O", "Open a file");
        file->AppendSeparator();
        auto* recent = new wxMenu;
        recent->Append(ID_CLEAR, "Clear list");
        recent->Append(ID_FILE1, "&1 a.rb");
        file->AppendSubMenu(recent, "Recent files");
        // AppendSubMenu takes no id, so the item gets its known one afterwards. Positions count
        // the separator: New 0, Open 1, separator 2, Recent files 3.
        file->FindItemByPosition(3)->SetId(ID_RECENT);
        file->Append(ID_EXIT, "E&xit");
        auto* edit = new wxMenu;
        // The space before the tab is deliberate: the path "Edit\Copy" must still find this item,
        // and removing its key must leave "&Copy " with the space.
        edit->Append(ID_COPY, "&Copy \tCtrl-C", "Copy text");
        edit->Append(ID_PASTE, "&Paste", "Paste text");
        m_bar = new wxMenuBar;
        m_bar->Append(file, "&File");
        m_bar->Append(edit, "&Edit");
        m_frame->SetMenuBar(m_bar);
        m_frame->Show();
        // Commands find their items through this class-wide menu bar, so it has to be set before a
        // test imports a profile.
        TwMenuCmd::Register(m_bar);
        twtest::PumpEvents();
    }
    void TearDown() override
    {
        // The class-wide pointer is cleared while the bar still exists, since the bar goes with
        // its frame. Destroy only schedules the deletion of a top-level window; pumping events
        // afterwards lets it happen before the next test.
        TwMenuCmd::SetMenuBar(nullptr);
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // Gives the raw label, with the ampersand and the tabbed accelerator. It looks the item up by
    // id on every call because showing a new key can replace the item object, which would leave a
    // kept pointer stale.
    wxString Text(int id) const { return m_bar->FindItem(id)->GetItemLabel(); }

    // A profile as the first start builds it from this menu bar.
    TwKeyProfile Imported() const
    {
        // The profile is attached to no window, so later changes of whole profiles reach the menu
        // only when a test asks for it.
        TwKeyProfile profile("Primary", "Our primary keyprofile");
        profile.ImportMenuBar(m_bar);
        return profile;
    }

    // Appends a profile as imported from this menu bar for each name.
    void AddImported(TwKeyProfileArray& profiles, std::initializer_list<const char*> names) const
    {
        // Each name gets an import of its own, so the profiles start with equal commands and
        // differ only in name. The name is set on the element already in the array.
        for (const char* name : names) {
            profiles.Add(new TwKeyProfile(Imported()));
            profiles.Item(profiles.GetCount() - 1)->SetName(name);
        }
    }

    wxFrame* m_frame = nullptr;
    // Belongs to the frame once SetMenuBar has been called, so no test deletes it.
    wxMenuBar* m_bar = nullptr;
};

// Turns a binder into a map that can be compared whole, whatever the order of its commands. A
// command without keys appears with an empty string, which tells it apart from a command that is
// absent; one with two keys reads like "Ctrl-C,Ctrl-INSERT".
std::map<int, wxString> KeysById(const TwKeyBinder& binder)
{
    std::map<int, wxString> keys;
    const TwCmdArray* commands = binder.GetCmdArray();
    for (int i = 0; i < commands->GetCount(); ++i)
        keys[commands->Item(i)->GetId()] = wxJoin(commands->Item(i)->GetShortcutTexts(), ',');
    return keys;
}

} // namespace

TEST_F(KeyMenus, PathsNameItemsAndFindThemAgain)
{
    // A path is made of the plain labels from the top menu down, without ampersand or accelerator,
    // joined by backslashes. An id that no item has gives an empty path.
    EXPECT_EQ(GetMenuItemPath(ID_CLEAR), "File\\Recent files\\Clear list");
    EXPECT_EQ(GetMenuItemPath(ID_OPEN), "File\\Open...");
    EXPECT_EQ(GetMenuItemPath(4242), "");
    // Spaces at the end of a part are ignored but leading ones count, and so does case. A
    // top-level menu has no id of its own, so "File" alone gives -1, as does a path that goes on
    // below a plain item such as Copy.
    const struct
    {
        const char* path;
        int id;
    } cases[] = {
        {"File\\Recent files\\Clear list", ID_CLEAR},
        {"File\\Recent files", ID_RECENT},
        {"File\\Recent files  \\Clear list  ", ID_CLEAR},
        {"File\\ Recent files", -1},
        {"File", -1},
        {"file\\Recent files", -1},
        {"Edit\\Copy", ID_COPY},
        {"Edit\\Copy\\More", -1},
        {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindMenuItemByPath(c.path), c.id) << c.path;
    EXPECT_EQ(FindMenuItemIdByLabel(m_bar, "Paste"), ID_PASTE);
    EXPECT_EQ(CountLabelInMenuBar(m_bar, "Clear list"), 1);
}

TEST_F(KeyMenus, NumberedItems)
{
    wxMenu* menu = m_bar->GetMenu(1);
    // A digit counts with or without a mnemonic mark before it, but only with text after it: "3
    // c.rb" is numbered and "7" is not. A leading plus or minus sign counts as well, while a digit
    // further in, as in "A1", does not.
    const struct
    {
        const char* text;
        bool numbered;
    } cases[] = {{"&1 a.rb", true}, {"_2 b.rb", true}, {"3 c.rb", true}, {"+x", true},
                 {"-y", true},      {"&Open", false},  {"7", false},     {"A1", false}};
    int id = 7500;
    for (const auto& c : cases) {
        wxMenuItem* item = menu->Append(id++, c.text);
        EXPECT_EQ(IsNumberedMenuItem(item), c.numbered) << c.text;
    }
}

TEST_F(KeyMenus, TreeAndCategoriesShowTheMenus)
{
    wxTreeCtrl* tree = new wxTreeCtrl(m_frame, wxID_ANY);
    TwMenuTreeWalker treeWalker;
    treeWalker.BuildTree(m_bar, tree, "Menu bar");
    const wxTreeItemId root = tree->GetRootItem();
    // The second argument false counts direct children only, here the two top-level menus.
    ASSERT_EQ(tree->GetChildrenCount(root, false), 2u);
    wxTreeItemIdValue cookie;
    const wxTreeItemId file = tree->GetFirstChild(root, cookie);
    EXPECT_EQ(tree->GetItemText(file), "File");
    // A top-level menu stands for no command, so its node carries no data. Code that reads the
    // command id of a selected node has to allow for null here.
    EXPECT_EQ(tree->GetItemData(file), nullptr);
    // New, Open, Recent files (with Clear list) and Exit; no separator, no numbered item.
    EXPECT_EQ(tree->GetChildrenCount(file, false), 4u);
    wxTreeItemIdValue inner;
    // The third child is reached by one first and two next calls, which must share a cookie; the
    // outer level keeps its own so that the two walks do not disturb each other.
    wxTreeItemId item = tree->GetFirstChild(file, inner);
    item = tree->GetNextChild(file, inner);
    item = tree->GetNextChild(file, inner);
    EXPECT_EQ(tree->GetItemText(item), "Recent files");
    EXPECT_EQ(static_cast<TwExTreeItemData*>(tree->GetItemData(item))->GetCommandId(), ID_RECENT);
    EXPECT_EQ(tree->GetChildrenCount(item, false), 1u);

    auto* combo = new wxComboBox(m_frame, wxID_ANY);
    TwMenuComboListWalker comboWalker;
    comboWalker.BuildCategories(m_bar, combo);
    // Every menu that holds commands is a category, and a submenu is listed under its full path
    // right after its parent, hence three entries for two top-level menus.
    ASSERT_EQ(combo->GetCount(), 3u);
    EXPECT_EQ(combo->GetString(0), "File");
    EXPECT_EQ(combo->GetString(1), "File | Recent files");
    EXPECT_EQ(combo->GetString(2), "Edit");
    auto* fileData = static_cast<TwExComboItemData*>(combo->GetClientObject(0));
    // Unlike the tree, the category list leaves out the item that opens a submenu: Recent files is
    // a category itself and not a command of File. Names and ids run in parallel, so index 2 is
    // Exit in both.
    EXPECT_EQ(wxJoin(fileData->GetCommandNames(), ','), "New,Open...,Exit");
    EXPECT_EQ(fileData->GetCommandId(2), ID_EXIT);
    auto* editData = static_cast<TwExComboItemData*>(combo->GetClientObject(2));
    EXPECT_EQ(wxJoin(editData->GetCommandNames(), ','), "Copy,Paste");
}

TEST_F(KeyMenus, ImportTakesEveryItemWithItsAccelerator)
{
    const TwKeyProfile profile = Imported();
    // The seven are New, Open, Recent files, Clear list, Exit, Copy and Paste; the item that opens
    // a submenu counts as a command too.
    EXPECT_EQ(profile.GetCmdCount(), 7); // no separator, no numbered file
    EXPECT_EQ(profile.GetCmd(ID_FILE1), nullptr);
    const TwCmd* open = profile.GetCmd(ID_OPEN);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetName(), "Open...");
    EXPECT_EQ(open->GetDescription(), "Open a file");
    EXPECT_EQ(wxJoin(open->GetShortcutTexts(), ','), "Ctrl-O");
    // Importing only reads the menu, so the label is the same as before.
    EXPECT_EQ(Text(ID_OPEN), "&Open...\tCtrl-O");
    // An item without an accelerator still becomes a command, just one with no shortcut; otherwise
    // the user could never give it a key.
    EXPECT_EQ(profile.GetCmd(ID_PASTE)->GetShortcutCount(), 0);
}

TEST_F(KeyMenus, MenuLabelsShowTheFirstShortcut)
{
    TwKeyProfile profile = Imported();
    // Without a second argument the change is shown in the menu at once; passing false, as further
    // down, leaves the label alone until something else updates it.
    profile.GetCmd(ID_PASTE)->AddShortcut("Ctrl-Shift-V");
    EXPECT_EQ(Text(ID_PASTE), "&Paste\tCtrl-Shift-V");
    profile.GetCmd(ID_OPEN)->RemoveAllShortcuts();
    EXPECT_EQ(Text(ID_OPEN), "&Open...");
    // A numpad key shows under the toolkit's own name for it; a key the
    // toolkit has no name for shows none, rather than leave the old one live.
    profile.GetCmd(ID_NEW)->RemoveAllShortcuts(false);
    // The label shows the first shortcut only, so Ctrl-N had to go first. It was removed without
    // an update, which makes this call the one that rewrites the label.
    profile.GetCmd(ID_NEW)->AddShortcut("Ctrl-+ (numpad)");
    {
        // The item is looked up again, as it may have been replaced. GetAccel returns a new object
        // that the caller must delete, hence the unique_ptr.
        std::unique_ptr<wxAcceleratorEntry> shown(m_bar->FindItem(ID_NEW)->GetAccel());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->GetFlags(), wxACCEL_CTRL);
        EXPECT_EQ(shown->GetKeyCode(), WXK_NUMPAD_ADD);
    }
    profile.GetCmd(ID_COPY)->RemoveShortcut(0, false);
    // Shift as the key itself, not as a modifier, is a combination the menu cannot display. The
    // command takes it, but the label ends up without any accelerator.
    profile.GetCmd(ID_COPY)->AddShortcut(TwKeyBind(TW_KEY_CTRL, WXK_SHIFT));
    EXPECT_EQ(Text(ID_COPY), "&Copy ");
    EXPECT_FALSE(CanShowInMenu(TwKeyBind(TW_KEY_CTRL, WXK_SHIFT)));
    // An item is replaced to show a new key; it keeps its place, its help
    // text and its checked and enabled states.
    wxMenu* edit = m_bar->GetMenu(1);
    wxMenuItem* wrap = edit->AppendCheckItem(7700, "&Wrap", "Wrap lines");
    // With an item after Wrap, a replacement that was merely appended would land at position 3 and
    // not at 2, so the position check below can notice it.
    edit->Append(7701, "&Last");
    wrap->Check(true);
    wrap->Enable(false);
    TwMenuCmd wrapCmd(wrap, "Wrap", "");
    wrapCmd.AddShortcut("Ctrl-Shift-W");
    // The old pointer may no longer be valid after the shortcut was added, so the item is fetched
    // by id and the command is checked to point at the same new object.
    wxMenuItem* shown = m_bar->FindItem(7700);
    EXPECT_EQ(shown->GetItemLabel(), "&Wrap\tCtrl-Shift-W");
    EXPECT_EQ(wrapCmd.GetMenuItem(), shown);
    EXPECT_EQ(edit->FindItemByPosition(2), shown);
    EXPECT_EQ(shown->GetHelp(), "Wrap lines");
    EXPECT_TRUE(shown->IsChecked());
    EXPECT_FALSE(shown->IsEnabled());
    // Numbered items keep their text.
    auto* numbered = new TwMenuCmd(m_bar->FindItem(ID_FILE1), TwKeyBind(0, WXK_F9), "1", "");
    // Update is called directly because the key was given in the constructor. F9 stays with the
    // command while the label keeps its own text.
    numbered->Update();
    EXPECT_EQ(Text(ID_FILE1), "&1 a.rb");
    delete numbered;

    // Labels change only while the binder is attached somewhere, unless asked.
    TwKeyProfile detached = Imported();
    detached.GetCmd(ID_EXIT)->AddShortcut("Ctrl-Q", false);
    // The profile is attached to no window, so this call changes nothing; ShowInMenuBar below
    // writes the labels regardless of that.
    detached.UpdateMenuBar(m_bar);
    EXPECT_EQ(Text(ID_EXIT), "E&xit");
    detached.ShowInMenuBar(m_bar);
    EXPECT_EQ(Text(ID_EXIT), "E&xit\tCtrl-Q");
}

TEST_F(KeyMenus, MergeReplacesChangedItemsAndDropsVanishedOnes)
{
    TwKeyProfile profile = Imported();
    // The baseline: merging the bar a profile was just imported from finds no difference, so the
    // counts below come from the edits alone.
    EXPECT_EQ(profile.Merge(m_bar), 0);
    EXPECT_EQ(profile.GetCmdCount(), 7);

    // A second key on Copy and two commands of vanished ids.
    profile.GetCmd(ID_COPY)->AddShortcut("Ctrl-INSERT", false);
    // Two vanished commands are added one after the other, so a removal loop that skips an element
    // after deleting one would leave the second behind. They have no menu item, which is why their
    // ids are set by hand.
    for (int id : {4242, 4243}) {
        auto* gone = new TwMenuCmd(nullptr, "Gone", "");
        gone->SetId(id);
        profile.AddCmd(gone);
    }
    // Open's accelerator moves to New; Paste gets one; Exit is renamed; a new
    // item appears in the submenu.
    m_bar->FindItem(ID_NEW)->SetItemLabel("&New\tCtrl-O");
    m_bar->FindItem(ID_OPEN)->SetItemLabel("&Open...");
    m_bar->FindItem(ID_PASTE)->SetItemLabel("&Paste\tCtrl-V");
    m_bar->FindItem(ID_EXIT)->SetItemLabel("&Quit");
    m_bar->FindItem(ID_RECENT)->GetSubMenu()->Append(7600, "Forget all");

    // New, Forget all, Exit and Paste changed (Open lost its key to New and so
    // matches its item again); two commands vanished.
    EXPECT_EQ(profile.Merge(m_bar), 4 + 2);
    const std::map<int, wxString> expected = {
        {ID_NEW, "Ctrl-O"},
        {ID_OPEN, ""},
        {ID_RECENT, ""},
        {ID_CLEAR, ""},
        {7600, ""},
        {ID_EXIT, ""},
        {ID_COPY, "Ctrl-C,Ctrl-INSERT"},
        {ID_PASTE, "Ctrl-V"},
    };
    // New holds Ctrl-O alone: a changed item replaces its command, so the earlier Ctrl-N is gone
    // and not kept as a second key.
    EXPECT_EQ(KeysById(profile), expected);
    EXPECT_EQ(profile.GetCmd(ID_EXIT)->GetName(), "Quit");
    // A second merge of the same bar must find nothing left to do.
    EXPECT_EQ(profile.Merge(m_bar), 0);
}

TEST_F(KeyMenus, AKeyTakenInTheMergeCountsAsGoneFromItsItemAtOnce)
{
    TwKeyProfile profile = Imported();
    // New now carries Open's key; Open's item still shows it, but once New
    // takes it Open's command holds no key, which is what its item would show.
    m_bar->FindItem(ID_NEW)->SetItemLabel("&New\tCtrl-O");
    // Only New counts. Comparing Open's item with the keys its command held before the merge, or
    // with the text still in the menu, would give a different view of Open than the one asked for
    // here.
    EXPECT_EQ(profile.Merge(m_bar), 1);
    EXPECT_EQ(wxJoin(profile.GetCmd(ID_NEW)->GetShortcutTexts(), ','), "Ctrl-O");
    EXPECT_EQ(profile.GetCmd(ID_OPEN)->GetShortcutCount(), 0);
    EXPECT_EQ(Text(ID_OPEN), "&Open...\tCtrl-O") << "a profile attached nowhere leaves the menu";
}

TEST_F(KeyMenus, MergeGoesOnPastItemsItCannotMakeACommandFor)
{
    TwKeyProfile profile = Imported();
    // The class-wide menu bar lacks New, so no command can be made for it;
    // Exit, after it in the same menu, can be made.
    wxMenuBar other;
    auto* menu = new wxMenu;
    menu->Append(ID_EXIT, "E&xit");
    other.Append(menu, "&File");
    m_bar->FindItem(ID_NEW)->SetItemLabel("&New\tCtrl-M");
    m_bar->FindItem(ID_EXIT)->SetItemLabel("E&xit\tCtrl-E");
    // The bar that is walked and the one in which commands look for their items differ during this
    // single merge. New is found in the first and not in the second, so its command keeps Ctrl-N,
    // while Exit is in both and takes Ctrl-E.
    TwMenuCmd::SetMenuBar(&other);
    profile.Merge(m_bar);
    // Put back before the local bar goes out of scope, so the class never points at a destroyed
    // one.
    TwMenuCmd::SetMenuBar(m_bar);
    EXPECT_EQ(wxJoin(profile.GetCmd(ID_NEW)->GetShortcutTexts(), ','), "Ctrl-N");
    EXPECT_EQ(wxJoin(profile.GetCmd(ID_EXIT)->GetShortcutTexts(), ','), "Ctrl-E");
}

TEST_F(KeyMenus, ProfilesSurviveTheConfigurationFile)
{
    twtest::TempConfig config;
    TwKeyProfileArray saved;
    saved.Add(new TwKeyProfile(Imported()));
    auto* second = new TwKeyProfile(Imported());
    second->SetName("Second");
    // The vertical bar separates the fields of a stored command, so it is put into a profile
    // description and a command description to check that both come back whole.
    second->SetDesc("with | bars");
    second->GetCmd(ID_PASTE)->AddShortcut("Ctrl-+ (numpad)", false);
    second->GetCmd(ID_PASTE)->AddShortcut("F0 (numpad)", false);
    second->GetCmd(ID_PASTE)->SetDescription("Paste | more");
    saved.Add(second);
    saved.SetSelectedIndex(1);
    // Leftovers of a longer array, and a group that is not a profile.
    for (const char* group : {"/KeyBinder/keyprof2/name", "/KeyBinder/keyprof7/name",
                              "/KeyBinder/keyprofX/name", "/KeyBinder/other/name"})
        config.Config().Write(group, "old");
    ASSERT_TRUE(saved.Save(&config.Config(), "/KeyBinder", true));
    // The entry name holds the command id, 7002 for Open. The value holds the menu path, the
    // description and the shortcuts, each ended by a vertical bar.
    EXPECT_EQ(config.Config().Read("/KeyBinder/keyprof0/bind7002-type4660", ""),
              "File\\Open...|Open a file|Ctrl-O|");
    // The default of -5 is no valid index, so a missing entry cannot pass for a stored one.
    EXPECT_EQ(config.Config().Read("/KeyBinder/nSelProfile", -5L), 1);
    EXPECT_FALSE(config.Config().HasGroup("/KeyBinder/keyprof2"));
    EXPECT_FALSE(config.Config().HasGroup("/KeyBinder/keyprof7"));
    EXPECT_TRUE(config.Config().HasGroup("/KeyBinder/keyprofX"));

    // Removed so that the load meets only the two numbered groups. The group "other" stays, and
    // the empty skipped list shows that it is not taken for a damaged profile.
    config.Config().DeleteGroup("/KeyBinder/keyprofX");
    TwKeyProfileArray loaded;
    wxArrayString skipped;
    ASSERT_TRUE(loaded.Load(&config.Config(), "/KeyBinder", &skipped));
    EXPECT_TRUE(skipped.empty());
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetSelectedIndex(), 1);
    // Entries come back in the file's order; compare command by command.
    for (int p = 0; p < 2; ++p) {
        const TwKeyProfile* in = saved.Item(p);
        const TwKeyProfile* out = loaded.Item(p);
        EXPECT_EQ(out->GetName(), in->GetName());
        EXPECT_EQ(out->GetDesc(), in->GetDesc());
        ASSERT_EQ(out->GetCmdCount(), in->GetCmdCount());
        for (int i = 0; i < in->GetCmdCount(); ++i) {
            const TwCmd* cmd = in->GetCmdArray()->Item(i);
            // Looked up by id because the position in the loaded profile may differ from that in
            // the saved one.
            const TwCmd* back = out->GetCmd(cmd->GetId());
            ASSERT_NE(back, nullptr) << cmd->GetName().utf8_string();
            EXPECT_TRUE(*back == *cmd) << cmd->GetName().utf8_string();
        }
    }
}

// Whatever a user names a profile, the empty name included, it is stored and
// read back as it was, with its keys, and no group is reported as damaged.
TEST_F(KeyMenus, EveryProfileNameReadsBackAsItWasStored)
{
    // Each name holds something a text configuration could alter: outer spaces, variable
    // references, backslashes, line breaks, control characters, its own syntax signs, or letters
    // outside ASCII. "Mine" and "MINE" differ only in case and must remain two profiles.
    const wxString names[] = {"",
                              " ",
                              "  padded  ",
                              "$HOME and ${PATH}",
                              "back\\slash\\",
                              "CR\r\nLF\n",
                              wxString("tab\there\x01\x1f"),
                              "\"quoted\" = [group]; #",
                              "Mine",
                              "MINE",
                              wxString::FromUTF8("\xc3\xa9t\xc3\xa9 \xe2\x80\xa6")};
    twtest::TempConfig config;
    TwKeyProfileArray saved;
    for (const wxString& name : names) {
        saved.Add(new TwKeyProfile(Imported()));
        TwKeyProfile* profile = saved.Item(saved.GetCount() - 1);
        profile->SetName(name);
        profile->SetDesc(name);
        // Gives every profile a key of its own, Ctrl-F1 for the first up to Ctrl-F11 for the last,
        // by which it can be recognised after loading without relying on the name under test.
        profile->GetCmd(ID_PASTE)->AddShortcut(wxString::Format("Ctrl-F%d", saved.GetCount()),
                                               false);
    }
    saved.SetSelectedIndex(0);
    ASSERT_TRUE(saved.Save(&config.Config(), "/KeyBinder", true));

    TwKeyProfileArray loaded;
    wxArrayString skipped;
    ASSERT_TRUE(loaded.Load(&config.Config(), "/KeyBinder", &skipped));
    EXPECT_EQ(wxJoin(skipped, ',').utf8_string(), "");
    ASSERT_EQ(loaded.GetCount(), saved.GetCount());
    EXPECT_EQ(loaded.GetSelectedIndex(), 0);
    for (int p = 0; p < saved.GetCount(); ++p) {
        const TwKeyProfile* in = saved.Item(p);
        // The configuration may give the groups back in another order.
        const TwKeyProfile* out = nullptr;
        // The keys are unique, so at most one loaded profile matches. Order cannot be relied on:
        // sorted as text, for example, keyprof10 comes before keyprof2.
        for (int q = 0; q < loaded.GetCount(); ++q)
            if (loaded.Item(q)->GetCmd(ID_PASTE)->GetShortcutTexts() ==
                in->GetCmd(ID_PASTE)->GetShortcutTexts())
                out = loaded.Item(q);
        ASSERT_NE(out, nullptr) << p;
        EXPECT_EQ(out->GetName(), in->GetName()) << p;
        EXPECT_EQ(out->GetDesc(), in->GetDesc()) << p;
        EXPECT_EQ(out->GetCmdCount(), in->GetCmdCount()) << p;
    }
}

TEST_F(KeyMenus, ADamagedProfileGroupIsSkippedAndTheOthersLoad)
{
    twtest::TempConfig config;
    TwKeyProfileArray saved;
    AddImported(saved, {"One", "Two", "Three"});
    saved.SetSelectedIndex(2);
    ASSERT_TRUE(saved.Save(&config.Config(), "/KeyBinder", true));
    // A group without a name entry cannot be told from a broken one, so it is skipped. An empty
    // name that was stored is something else and loads, as the test before this one shows.
    config.Config().DeleteEntry("/KeyBinder/keyprof0/name");
    // A group whose commands all lead nowhere counts as damaged too.
    config.Config().SetPath("/KeyBinder/keyprof1");
    wxString entry;
    long cookie = 0;
    wxArrayString entries;
    // The entry names are collected first and rewritten afterwards, since writing to a group while
    // it is being enumerated could upset the cookie.
    for (bool more = config.Config().GetFirstEntry(entry, cookie); more;
         more = config.Config().GetNextEntry(entry, cookie))
        if (entry.StartsWith("bind"))
            entries.Add(entry);
    // The names are relative, so the current path must still be keyprof1 here; it goes back to the
    // root afterwards because the load shares this configuration object.
    for (const wxString& name : entries)
        config.Config().Write(name, "Nowhere\\Nothing|x|");
    config.Config().SetPath("/");

    TwKeyProfileArray loaded;
    wxArrayString skipped;
    loaded.Load(&config.Config(), "/KeyBinder", &skipped);
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(loaded.Item(0)->GetName(), "Three");
    // Skipped groups are reported by group name, since a damaged one may have no profile name to
    // give.
    EXPECT_EQ(wxJoin(skipped, ','), "keyprof0,keyprof1");
    // The stored index named the third group, which is the first loaded.
    EXPECT_EQ(loaded.GetSelectedIndex(), 0);
}

TEST_F(KeyMenus, HidingTheProfileSectionTakesItOutAndLimitsTheHeight)
{
    auto* panel = new TwKeyConfigPanel(m_frame, TW_KCP_USE_TREECTRL | TW_KCP_SHOW_APPLY |
                                                    TW_KCP_SHOW_PROFILE_BUTTONS |
                                                    TW_KCP_EDITABLE_PROFILE_NAMES);
    // At its best size the panel is as high as its contents need with the profile section in it,
    // which makes this the height to return to.
    panel->SetSize(panel->GetBestSize());
    wxSizer* main = panel->GetSizer();
    const size_t items = main->GetItemCount();
    // The cast is needed because a plain 0 could also be read as a null window or sizer pointer,
    // making the overload ambiguous.
    wxSizer* section = main->GetItem(size_t(0))->GetSizer();
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->GetItem(panel->GetProfileCombo(), true), nullptr);
    const int fullHeight = panel->GetSize().y;

    panel->HideProfiles();
    EXPECT_EQ(main->GetItemCount(), items - 1);
    // The section is taken out of the sizer but not destroyed; the same object is back in first
    // place after ShowProfiles.
    EXPECT_EQ(main->GetItem(section), nullptr);
    EXPECT_FALSE(panel->GetProfileCombo()->IsShown());
    const int height = panel->GetSize().y;
    EXPECT_LT(height, fullHeight);
    EXPECT_EQ(panel->GetMaxSize().y, height);
    EXPECT_EQ(panel->GetMinSize().y, height);
    // The panel's border plus the least height of its contents must equal its height. With a
    // height of 300 and a client height of 296, for example, the sizer must need exactly 296.
    EXPECT_EQ(height - panel->GetClientSize().y + main->GetMinSize().y, height);

    panel->ShowProfiles(true);
    EXPECT_EQ(main->GetItemCount(), items);
    EXPECT_EQ(main->GetItem(size_t(0))->GetSizer(), section);
    EXPECT_TRUE(panel->GetProfileCombo()->IsShown());
    // -1 means no limit, so the fixed height set while hiding is lifted again.
    EXPECT_EQ(panel->GetMaxSize().y, -1);
    EXPECT_EQ(panel->GetSize().y, fullHeight);
    panel->Destroy();
}

TEST_F(KeyMenus, KeyFieldShowsOnlyUsableCombinations)
{
    TwKeyMonitorTextCtrl field(m_frame, wxID_ANY);
    // A plain letter or HOME needs a modifier, and Shift is enough; function keys stand alone. A
    // lone "Ctrl-" is shown although incomplete, so that the user sees the modifier while still
    // holding it.
    const struct
    {
        const char* keyText;
        const char* shown;
    } cases[] = {{"A", ""},
                 {"F5", "F5"},
                 {"F12", "F12"},
                 {"HOME", ""},
                 {"Shift-A", "Shift-A"},
                 {"Ctrl-", "Ctrl-"},
                 {"Ctrl-Alt-K", "Ctrl-Alt-K"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(field.JudgeKeyText(c.keyText), c.shown) << c.keyText;
    EXPECT_FALSE(TwKeyMonitorTextCtrl::IsCompleteKeyText("Ctrl-"));
    // The second dash is the key itself, so this is Ctrl with the minus key and complete.
    EXPECT_TRUE(TwKeyMonitorTextCtrl::IsCompleteKeyText("Ctrl--"));
}

TEST_F(KeyMenus, PanelKeepsProfileCopiesUntilApplied)
{
    TwKeyProfileArray profiles;
    AddImported(profiles, {"Primary", "Other"});
    profiles.SetSelectedIndex(0);
    auto* panel = new TwKeyConfigPanel(m_frame, TW_KCP_USE_TREECTRL | TW_KCP_SHOW_APPLY |
                                                    TW_KCP_SHOW_PROFILE_BUTTONS |
                                                    TW_KCP_EDITABLE_PROFILE_NAMES);
    panel->AppendProfiles(profiles);
    panel->FillFromMenuBar(m_bar, "Menu bar");
    EXPECT_EQ(panel->GetCurrentProfileIndex(), 0);

    // A key moves to the selected command from the one that held it.
    wxTreeCtrl* tree = panel->GetTree();
    wxTreeItemIdValue cookie;
    const wxTreeItemId file = tree->GetFirstChild(tree->GetRootItem(), cookie);
    wxTreeItemIdValue inner;
    const wxTreeItemId newItem = tree->GetFirstChild(file, inner);
    tree->SelectItem(newItem);
    ASSERT_EQ(panel->GetSelCmd()->GetId(), ID_NEW);
    // SetValue sends a text event, unlike ChangeValue, and the panel reacts to it by naming the
    // current holder of the key and enabling the add button.
    panel->GetKeyField()->SetValue("Ctrl-O");
    EXPECT_EQ(panel->GetAssignedLabel()->GetLabel(), "Open...");
    EXPECT_TRUE(panel->GetAddButton()->IsEnabled());
    wxCommandEvent add(wxEVT_BUTTON, ID_TW_KCP_ADD);
    // The handler is called directly, and the same event object serves for the second assignment
    // further down.
    panel->OnAssignKey(add);
    EXPECT_EQ(wxJoin(panel->GetEditedProfile().GetCmd(ID_NEW)->GetShortcutTexts(), ','),
              "Ctrl-N,Ctrl-O");
    EXPECT_EQ(panel->GetEditedProfile().GetCmd(ID_OPEN)->GetShortcutCount(), 0);
    EXPECT_EQ(panel->GetKeyField()->GetValue(), "");
    EXPECT_FALSE(panel->GetAddButton()->IsEnabled());

    // Edits not applied yet wait in their profile while another is edited.
    panel->SelectProfile(1);
    // Open still has its key in this profile, so taking it away in the first one touched that
    // profile's copy alone.
    EXPECT_EQ(panel->GetEditedProfile().GetCmd(ID_OPEN)->GetShortcutCount(), 1);
    const wxTreeItemId edit = tree->GetNextSibling(file);
    wxTreeItemIdValue inEdit;
    tree->GetFirstChild(edit, inEdit);
    // Paste is the second child of Edit; the call before this one only prepares the cookie.
    tree->SelectItem(tree->GetNextChild(edit, inEdit));
    ASSERT_EQ(panel->GetSelCmd()->GetId(), ID_PASTE);
    panel->GetKeyField()->SetValue("Ctrl-Shift-V");
    panel->OnAssignKey(add);
    panel->SelectProfile(0);
    EXPECT_EQ(wxJoin(panel->GetEditedProfile().GetCmd(ID_NEW)->GetShortcutTexts(), ','),
              "Ctrl-N,Ctrl-O");
    EXPECT_EQ(Text(ID_OPEN), "&Open...\tCtrl-O") << "edits stay out of the menu";
    // The edits are applied before the profiles are collected, and the collected array must carry
    // those of both profiles, not just of the one being edited.
    panel->ApplyChanges();
    {
        const TwKeyProfileArray collected = panel->CollectProfiles();
        ASSERT_EQ(collected.GetCount(), 2);
        EXPECT_EQ(collected.GetSelectedIndex(), 0);
        EXPECT_EQ(collected.Item(0)->GetCmd(ID_OPEN)->GetShortcutCount(), 0);
        EXPECT_EQ(collected.Item(1)->GetCmd(ID_OPEN)->GetShortcutCount(), 1);
        EXPECT_EQ(wxJoin(collected.Item(1)->GetCmd(ID_PASTE)->GetShortcutTexts(), ','),
                  "Ctrl-Shift-V");
    }

    // "Add new": a name in use is refused, one differing in case is taken.
    twtest::ScriptedMessageBox boxes;
    // One answer is for the refused name and one for the attempt to remove the last profile; the
    // successful steps between them must show no box.
    boxes.Answer(wxOK).Answer(wxOK);
    {
        // Both entries serve a single call: after the refusal the name is asked for again.
        twtest::ModalScript script({twtest::EnterText("Primary"), twtest::EnterText("primary")});
        wxCommandEvent addProfile(wxEVT_BUTTON, ID_TW_KCP_ADD_PROFILE);
        panel->OnNewProfile(addProfile);
    }
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Message");
    EXPECT_EQ(panel->GetCurrentProfileIndex(), 2);
    EXPECT_EQ(panel->GetProfileAt(2)->GetName(), "primary");
    // The new profile starts from the one being edited, in which Open had lost its key, and not
    // from the menu, where Open still shows Ctrl-O.
    EXPECT_EQ(panel->GetProfileAt(2)->GetCmd(ID_OPEN)->GetShortcutCount(), 0);

    // Removing profile k > 0 selects k - 1; the last profile stays.
    wxCommandEvent removeProfile(wxEVT_BUTTON, ID_TW_KCP_REMOVE_PROFILE);
    // Of three profiles the third is removed, then the second, which leaves index 0. The third
    // call meets the last profile and brings up the warning.
    panel->OnDeleteProfile(removeProfile);
    EXPECT_EQ(panel->GetCurrentProfileIndex(), 1);
    panel->OnDeleteProfile(removeProfile);
    panel->OnDeleteProfile(removeProfile);
    EXPECT_EQ(panel->GetProfileCombo()->GetCount(), 1u);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].caption, "Warning");
    panel->Destroy();
}

// On a dark theme and at a large font the panel's labels with backgrounds of
// their own stay readable, and the key field is as high as GTK draws it.
TEST_F(KeyMenus, LabelsReadAndTheKeyFieldFitsOnADarkThemeAtALargeFont)
{
    GtkSettings* settings = gtk_settings_get_default();
    gboolean wasDark = FALSE;
    int wasDpi = 0;
    // These settings belong to the whole process, so the old values are read first and written
    // back at the end; other tests would otherwise run dark and enlarged.
    g_object_get(settings, "gtk-application-prefer-dark-theme", &wasDark, "gtk-xft-dpi", &wasDpi,
                 nullptr);
    // The font resolution is given in 1024ths of a dot per inch, so this is 144 dpi, one and a
    // half times the usual 96. It is set before the panel is created so that its sizes are worked
    // out under it.
    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, "gtk-xft-dpi", 144 * 1024,
                 nullptr);
    auto* panel = new TwKeyConfigPanel(m_frame, TW_KCP_USE_TREECTRL | TW_KCP_SHOW_APPLY |
                                                    TW_KCP_SHOW_PROFILE_BUTTONS);
    panel->GetAssignedLabel()->SetLabel("Save As");
    panel->GetDescriptionLabel()->SetLabel("Saves the document under a new name");
    m_frame->SetClientSize(panel->GetBestSize());
    panel->SetSize(m_frame->GetClientSize());
    twtest::CaptureSettledWindow(panel); // drawn and settled
    for (wxStaticText* label : {panel->GetAssignedLabel(), panel->GetDescriptionLabel()}) {
        SCOPED_TRACE(label->GetLabel().utf8_string());
        const twtest::ScreenPixels pixels(label, label->GetScreenRect());
        ASSERT_TRUE(pixels.IsRead());
        // Text covers less of a label than its background does, so the commonest colour is taken
        // as the background and the one furthest from it as the text. Measuring the screen covers
        // whatever the theme really draws.
        const wxColour background = pixels.Commonest(pixels.Whole());
        EXPECT_GE(
            twtest::ContrastRatio(pixels.MostDistinctFrom(background, pixels.Whole()), background),
            4.5);
    }
    // The key field shows a key as a field of GTK's least height shows it.
    auto* field = wxDynamicCast(panel->FindWindow(ID_TW_KCP_KEY_FIELD), wxTextCtrl);
    ASSERT_NE(field, nullptr);
    // ChangeValue sends no event, so the panel does not react to the text while the field is being
    // compared.
    field->ChangeValue("Ctrl-Shift-F12");
    // A field of GTK's least height below the panel, in the same window so
    // that it has the same state.
    auto* reference =
        new wxTextCtrl(m_frame, wxID_ANY, field->GetValue(), wxPoint(0, panel->GetSize().y + 10));
    // Text, font and width match those of the key field, so that height is the one thing left to
    // differ.
    reference->SetFont(field->GetFont());
    const int least = platform::ToolkitLeastSize(reference).y;
    reference->SetSize(field->GetSize().x, least);
    // The reference starts 10 pixels below the panel and is as high as the least size, so adding
    // that height and 20 leaves 10 pixels free under it.
    m_frame->SetClientSize(panel->GetSize() + wxSize(0, least + 20));
    gtk_window_set_focus(GTK_WINDOW(m_frame->GetHandle()), nullptr); // no blinking cursor
    twtest::CaptureSettledWindow(m_frame);
    const wxImage drawn = twtest::CaptureShown(field, field->GetScreenRect());
    const wxImage expected = twtest::CaptureShown(reference, reference->GetScreenRect());
    // The key field may be higher than the reference, but must show everything the reference shows
    // from top to bottom; a field that is too low would cut off part of it.
    EXPECT_TRUE(twtest::ShowsAllOf(drawn, expected, wxVERTICAL))
        << "the key field is " << drawn.GetHeight() << " high, GTK's least is " << least;
    reference->Destroy();
    panel->Destroy();
    g_object_set(settings, "gtk-application-prefer-dark-theme", wasDark, "gtk-xft-dpi", wasDpi,
                 nullptr);
}
