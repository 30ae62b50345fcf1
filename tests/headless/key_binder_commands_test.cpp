// Commands of the key binder without a menu bar: shortcuts, the command
// entry text, the type registry, command arrays, binder lookups and key
// profile arrays.
#include "keybinder/tw_cmd.h"
#include "keybinder/tw_key_profile.h"

#include <gtest/gtest.h>

namespace {

// A command that records how often it was asked to show its shortcut.
class CountingCmd : public TwCmd
{
public:
    CountingCmd(int id, const wxString& name) : TwCmd(id, name, "help") {}
    // The caller owns the clone. CopyFrom comes from TwCmd, which knows nothing of the two
    // counters, so the counts of the original are not carried over.
    TwCmd* Clone() const override
    {
        auto* clone = new CountingCmd(m_id, m_name);
        clone->CopyFrom(*this);
        return clone;
    }
    // Must be the number under which the registry test registers MakeCounting.
    int GetType() const override { return 77; }
    void Update(wxMenuItem*) override { ++updates; }
    // Counts instead of acting, so the binder test can tell which of two commands bound to one key
    // was run.
    void Exec(wxObject*, wxEvtHandler*) override { ++runs; }
    int updates = 0;
    int runs = 0;
};

// A creator in the form RegisterType takes: the name comes first and the id second, the reverse of
// the constructor.
TwCmd* MakeCounting(const wxString& name, int id, const TwMenuItemIndex*)
{
    return new CountingCmd(id, name);
}
// Returns null, so the registry test fails at once if a second registration replaces the first.
TwCmd* MakeNothing(const wxString&, int, const TwMenuItemIndex*)
{
    return nullptr;
}

// Fills in by hand the fields a real key press would set. Shift is not passed on, so TW_KEY_SHIFT
// has no effect here.
wxKeyEvent KeyDown(int keyCode, int modifiers)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.m_controlDown = (modifiers & TW_KEY_CTRL) != 0;
    event.m_altDown = (modifiers & TW_KEY_ALT) != 0;
    return event;
}

} // namespace

TEST(KeyCommands, ShortcutsAreAddedUpToThreeAndRemovedInOrder)
{
    CountingCmd cmd(1, "Open");
    cmd.AddShortcut("Ctrl-O");
    // An empty text takes no slot and asks for no menu update. Ctrl-O, Alt-O and F5 fill the three
    // slots, so Ctrl-Q is dropped, also without an update.
    cmd.AddShortcut(wxString(), true);
    cmd.AddShortcut(TwKeyBind(TW_KEY_ALT, 'O'));
    cmd.AddShortcut(0, WXK_F5);
    cmd.AddShortcut("Ctrl-Q");
    EXPECT_EQ(cmd.GetShortcutCount(), 3);
    EXPECT_EQ(cmd.updates, 3);
    EXPECT_EQ(cmd.GetShortcutTexts(), wxSplit("Ctrl-O,Alt-O,F5", ','));

    // The later shortcuts move down one slot, which is why F5 is found at index 1 and no longer at
    // 2.
    cmd.RemoveShortcut(0);
    EXPECT_EQ(cmd.GetShortcutTexts(), wxSplit("Alt-O,F5", ','));
    int index = -1;
    EXPECT_TRUE(cmd.IsBoundTo(TwKeyBind(0, WXK_F5), &index));
    EXPECT_EQ(index, 1);
    cmd.RemoveAllShortcuts(false);
    EXPECT_EQ(cmd.GetShortcutCount(), 0);
    // Three additions and one removal make four updates. Passing false to RemoveAllShortcuts
    // clears the keys without asking for another.
    EXPECT_EQ(cmd.updates, 4);
}

TEST(KeyCommands, EntryValuesReadAsMenuLabelDescriptionAndKeys)
{
    // An entry is a menu path, a description and the keys, separated by bars. The last part of the
    // path is the label. In the description a backslash escapes a bar or another backslash and
    // otherwise stands for itself, as in C:\dir.
    const struct
    {
        const char* name;
        const char* value;
        bool loads;
        const char* label;
        const char* description;
        const char* keys;
    } cases[] = {
        {"two keys", "File\\Open|Open a file|Ctrl-O|Alt-O|", true, "Open", "Open a file",
         "Ctrl-O,Alt-O"},
        {"no key", "File\\Open|Open a file|", true, "Open", "Open a file", ""},
        {"empty fields skipped, three kept", "File\\Open|d|A||Ctrl-B|Ctrl-C|Ctrl-D|", true, "Open",
         "d", "A,Ctrl-B,Ctrl-C"},
        {"escaped bar and backslash", "Edit\\Pipe|a \\| b \\\\ c|Ctrl-P|", true, "Pipe",
         "a | b \\ c", "Ctrl-P"},
        {"lone backslash kept", "Edit\\Path|C:\\dir|", true, "Path", "C:\\dir", ""},
        {"empty menu path", "|desc|Ctrl-A|", false, "", "desc", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with another name to show that loading replaces it. The entry with an empty menu
        // path clears the name and still sets the description, but reports failure and binds no
        // key.
        CountingCmd cmd(1, "old");
        EXPECT_EQ(cmd.LoadFromEntryValue(c.value), c.loads);
        EXPECT_EQ(cmd.GetName(), c.label);
        EXPECT_EQ(cmd.GetDescription(), c.description);
        EXPECT_EQ(wxJoin(cmd.GetShortcutTexts(), ','), c.keys);
    }
}

TEST(KeyCommands, StoredKeyTextsThatNameNoKeyBindNothingAndAreReported)
{
    const wxString longText = "Ctrl-" + wxString('Q', 10000);
    CountingCmd cmd(1, "old");
    wxArrayString unreadable;
    // Texts that name no key take up none of the three slots: the first three are refused, and the
    // two good ones after them are still bound. Alt+F4 is accepted with a plus and given back with
    // a minus.
    ASSERT_TRUE(cmd.LoadFromEntryValue("Tools\\Close all|d|F99|Ctrl-Alt-Del|" + longText +
                                           "|Ctrl-+ (numpad)|Alt+F4|",
                                       &unreadable));
    EXPECT_EQ(wxJoin(cmd.GetShortcutTexts(), ','), "Ctrl-+ (numpad),Alt-F4");
    ASSERT_EQ(unreadable.size(), 3u);
    EXPECT_EQ(unreadable[0], "F99");
    EXPECT_EQ(unreadable[1], "Ctrl-Alt-Del");
    EXPECT_EQ(unreadable[2], longText);
    EXPECT_EQ(cmd.updates, 0) << "reading leaves the menu alone";
}

TEST(KeyCommands, ADescriptionWithBarsSurvivesItsEntry)
{
    CountingCmd cmd(1, "Pipe");
    cmd.SetDescription("Filter | through \\ sort|");
    cmd.AddShortcut("Ctrl-Shift-F");
    CountingCmd read(1, "x");
    // ToEntryValue starts at the bar after the menu path, so the path has to be put in front
    // before the entry can be read.
    ASSERT_TRUE(read.LoadFromEntryValue("Tools\\Pipe" + cmd.ToEntryValue()));
    EXPECT_EQ(read.GetDescription(), cmd.GetDescription());
    EXPECT_EQ(read.GetShortcutTexts(), cmd.GetShortcutTexts());
}

TEST(KeyCommands, EveryKeyTheBinderWritesReadsBackFromTheCommandsEntry)
{
    // The range covers the special key codes of wxWidgets as well as a wide stretch of characters.
    // Codes without a name are skipped because they cannot be written.
    for (int code = 1; code < 0x3000; ++code) {
        if (TwKeyBind::KeyCodeToString(code).empty())
            continue;
        // 0 to 7 are all combinations of the three modifier bits.
        for (int modifiers = 0; modifiers <= 7; ++modifiers) {
            CountingCmd cmd(1, "Run");
            cmd.AddShortcut(TwKeyBind(modifiers, code));
            // The bar key beside another, first and last.
            cmd.AddShortcut(TwKeyBind(TW_KEY_CTRL, '|'));
            // A key added twice is kept twice, so three shortcuts have to come back with the bar
            // key in the middle.
            cmd.AddShortcut(TwKeyBind(modifiers, code));
            const wxString value = "Tools\\Run" + cmd.ToEntryValue();
            CountingCmd read(1, "x");
            wxArrayString unreadable;
            ASSERT_TRUE(read.LoadFromEntryValue(value, &unreadable)) << value;
            ASSERT_EQ(read.GetShortcutCount(), 3) << value;
            EXPECT_TRUE(unreadable.empty()) << value;
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(*read.GetShortcut(i) == *cmd.GetShortcut(i)) << value << " key " << i;
        }
    }

    // A key without a name is not written, so it cannot pass for the bar.
    CountingCmd cmd(1, "Run");
    // WXK_PAUSE has no name. The command holds two shortcuts but its entry only one, and that one
    // must read back as the plain bar without the Ctrl of its neighbour.
    cmd.AddShortcut(TwKeyBind(TW_KEY_CTRL, WXK_PAUSE));
    cmd.AddShortcut(TwKeyBind(0, '|'));
    CountingCmd read(1, "x");
    ASSERT_TRUE(read.LoadFromEntryValue("Tools\\Run" + cmd.ToEntryValue()));
    EXPECT_EQ(wxJoin(read.GetShortcutTexts(), ','), "|");
}

TEST(KeyCommands, RegistryKeepsTheFirstCreatorOfAType)
{
    // A type that was not registered gives null, so callers have to check the result.
    EXPECT_EQ(TwCmd::CreateOfType("x", 4242, 1), nullptr);
    // The registry is static, so type 77 stays registered for tests that run later in the same
    // process.
    TwCmd::RegisterType(77, &MakeCounting);
    TwCmd::RegisterType(77, &MakeNothing);
    // The last argument asks for a menu update after creation, which is the single update counted
    // below. The caller owns the command and deletes it.
    TwCmd* made = TwCmd::CreateOfType("Made", 77, 9, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetId(), 9);
    EXPECT_EQ(static_cast<CountingCmd*>(made)->updates, 1);
    delete made;
}

TEST(KeyCommands, ArraysCopyDeeplyAndEmptyOnesNeverCompareEqual)
{
    TwCmdArray empty;
    // Two empty arrays are unequal, so == cannot be used to ask whether an array is empty.
    EXPECT_FALSE(empty == TwCmdArray());
    TwCmdArray one;
    one.Add(new CountingCmd(1, "A"));
    one.Item(0)->AddShortcut("Ctrl-A", false);
    TwCmdArray copy(one);
    EXPECT_TRUE(copy == one);
    // The copy holds commands of its own: they compare equal at first, and a shortcut added to one
    // does not reach the other.
    EXPECT_NE(copy.Item(0), one.Item(0));
    copy.Item(0)->AddShortcut("Ctrl-B", false);
    EXPECT_FALSE(copy == one);
    // An index past the end is ignored; only the next call removes the command.
    copy.Remove(5);
    copy.Remove(0);
    EXPECT_EQ(copy.GetCount(), 0);
}

TEST(KeyCommands, RemovingCommandsKeepsTheLookupByIdRight)
{
    TwCmdArray array;
    // FindById gives the position of the first command with an id, and each removal shifts the
    // positions behind it. The ids go from 1 2 3 2 4 to 1 3 2 4, then to 1 3 4, and with the new
    // command to 1 3 4 2. A lookup that kept old positions would fail at one of these steps.
    for (int id : {1, 2, 3, 2, 4})
        array.Add(new CountingCmd(id, "c"));
    EXPECT_EQ(array.FindById(2), 1);
    array.Remove(1);
    EXPECT_EQ(array.FindById(2), 2) << "the later command of the id comes first now";
    EXPECT_EQ(array.FindById(3), 1);
    EXPECT_EQ(array.FindById(4), 3);
    array.Remove(2);
    EXPECT_EQ(array.FindById(2), -1);
    array.Add(new CountingCmd(2, "again"));
    EXPECT_EQ(array.FindById(2), 3);
    // One mark for each position from the front. The fourth command has no mark and stays, so 1 3
    // 4 2 becomes 3 2.
    array.RemoveMarked({true, false, true});
    EXPECT_EQ(array.GetCount(), 2);
    EXPECT_EQ(array.FindById(1), -1);
    EXPECT_EQ(array.FindById(4), -1);
    EXPECT_EQ(array.FindById(3), 0);
    EXPECT_EQ(array.FindById(2), 1);
}

TEST(KeyCommands, BinderRunsTheFirstCommandBoundToAKey)
{
    TwKeyBinder binder;
    auto* first = new CountingCmd(1, "First");
    auto* second = new CountingCmd(2, "Second");
    auto* closing = new CountingCmd(3, "Close");
    // Both commands hold Ctrl-K. The one added to the binder first gets the key, and the second
    // does not run at all.
    first->AddShortcut("Ctrl-K", false);
    second->AddShortcut("Ctrl-K", false);
    closing->AddShortcut("Ctrl-Q", false);
    closing->AddShortcut("Alt+F4", false);
    binder.AddCmd(first);
    binder.AddCmd(second);
    binder.AddCmd(closing);
    wxEvtHandler next;

    wxKeyEvent bound = KeyDown('K', TW_KEY_CTRL);
    binder.OnChar(bound, &next);
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 0);
    EXPECT_FALSE(bound.GetSkipped());

    // Keys that run nothing go on to the window: unbound ones, those of a
    // command holding Alt+F4, and any key without a next handler.
    for (wxKeyEvent key :
         {KeyDown('K', 0), KeyDown('Q', TW_KEY_CTRL), KeyDown(WXK_F4, TW_KEY_ALT)}) {
        binder.OnChar(key, &next);
        EXPECT_TRUE(key.GetSkipped());
    }
    wxKeyEvent withoutNext = KeyDown('K', TW_KEY_CTRL);
    binder.OnChar(withoutNext, nullptr);
    EXPECT_TRUE(withoutNext.GetSkipped());
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(closing->runs, 0);

    int index = -1;
    // The lookup still finds the command for Alt-F4, although OnChar refuses to run it. The index
    // is the place among its shortcuts, where Ctrl-Q is 0.
    EXPECT_EQ(binder.GetCmdBoundTo("Alt-F4", &index), closing);
    EXPECT_EQ(index, 1);
    // GetShortcutText takes a command id and gives an empty text for an unknown one, while
    // FindCmdByName gives a position.
    EXPECT_EQ(binder.GetShortcutText(2, 0), "Ctrl-K");
    EXPECT_EQ(binder.GetShortcutText(9, 0), "");
    EXPECT_EQ(binder.FindCmdByName("Second"), 1);
    // RemoveCmd goes by the id and not by the object: this local command is not in the binder, yet
    // the listed command with id 2 is removed.
    CountingCmd sameId(2, "other");
    binder.RemoveCmd(&sameId);
    EXPECT_EQ(binder.FindCmd(2), -1);
    EXPECT_EQ(binder.GetCmdCount(), 2);
}

TEST(KeyCommands, ProfileArraysOwnCopiesAndCompareTheirFirstProfiles)
{
    TwKeyProfile a("A", "first");
    TwKeyProfile b("A", "first");
    EXPECT_FALSE(a == b) << "profiles without commands are never equal";
    a.AddCmd(new CountingCmd(1, "One"));
    TwKeyProfile copy(a);
    EXPECT_TRUE(copy == a);
    EXPECT_EQ(copy.GetName(), "A");

    TwKeyProfileArray array;
    EXPECT_EQ(array.GetSelectedIndex(), -1);
    array.Add(new TwKeyProfile(a));
    auto* outsider = new TwKeyProfile("B");
    // Position 5 is past the end of an array of one, so nothing is inserted and the profile still
    // belongs to the test, which can insert it again at 0.
    array.Insert(outsider, 5);
    EXPECT_EQ(array.GetCount(), 1);
    array.Insert(outsider, 0);
    EXPECT_EQ(array.Item(0), outsider);
    // Two profiles from position 1 would reach past the end, so the whole call is refused instead
    // of removing the one that exists.
    array.RemoveAt(1, 2);
    EXPECT_EQ(array.GetCount(), 2);
    // Remove takes the profile out without deleting it; it belongs to the caller again.
    array.Remove(outsider);
    delete outsider;
    // The index is stored without a check against the count, and a copy of the array takes it over
    // as it is.
    array.SetSelectedIndex(7);

    TwKeyProfileArray other(array);
    EXPECT_EQ(other.GetSelectedIndex(), 7);
    EXPECT_NE(other.Item(0), array.Item(0));
    EXPECT_TRUE(other == array);
    EXPECT_FALSE(TwKeyProfileArray() == array);
}
