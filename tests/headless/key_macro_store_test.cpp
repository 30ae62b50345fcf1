// The macro store in a configuration file, the key names of the macro
// dialog's command-key field, and the key name picked from its help text.
#include "app/config_file.h"
#include "key_macro_manager_fixture.h"
#include "keymacros/cmd_key_text_ctrl.h"
#include "keymacros/edit_macro_dialog.h"
#include "keymacros/key_macro.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/wfstream.h>

namespace {

// Gives the tests the configuration that the manager reads and writes, so they can prepare entries
// by hand and look at what was stored.
class MacroStoreTest : public KeyMacroManagerTest
{
protected:
    wxFileConfig& Config() { return config.Config(); }
};

TEST_F(MacroStoreTest, FindLoadsAStoredMacroOnceAndKeepsThePath)
{
    // A macro is spread over two groups: its text is in KeyMacros and its command key in
    // MenuedMacros. The mere presence of the second entry puts it in the menu, so Bare is menued
    // with an empty key and Plain is not menued.
    Config().Write("/TwEditor/KeyMacros/Tidy", "{HOME}+{END}");
    Config().Write("/TwEditor/MenuedMacros/Tidy", "Ctrl-Alt-T");
    Config().Write("/TwEditor/KeyMacros/Plain", "abc");
    Config().Write("/TwEditor/MenuedMacros/Bare", "");
    Config().Write("/TwEditor/KeyMacros/Bare", "x");
    // Find has to leave the current path as it was, since other users of the same configuration
    // may read relative to it.
    Config().SetPath("/Somewhere");

    // The blank at the end of the name is ignored.
    KeyMacro* tidy = manager.Find("Tidy ");
    // Find gives the manager itself when there is no such macro, so callers compare with it
    // instead of testing for null.
    ASSERT_NE(tidy, &manager);
    EXPECT_EQ(tidy->name, "Tidy");
    EXPECT_EQ(tidy->text, "{HOME}+{END}");
    EXPECT_TRUE(tidy->menued);
    EXPECT_EQ(tidy->commandKey, "Ctrl-Alt-T");
    // The second search is answered from the list: the same object comes back and the list does
    // not grow.
    EXPECT_EQ(manager.Find("Tidy"), tidy);
    EXPECT_EQ(MacroList().size(), 1u);

    KeyMacro* plain = manager.Find("Plain");
    EXPECT_FALSE(plain->menued);
    KeyMacro* bare = manager.Find("Bare");
    EXPECT_TRUE(bare->menued);
    EXPECT_EQ(bare->commandKey, "");

    EXPECT_EQ(manager.Find("Missing"), &manager);
    EXPECT_EQ(Config().GetPath(), "/Somewhere");
}

TEST_F(MacroStoreTest, TheListIsSearchedRegardlessOfCaseAsTheFileIs)
{
    manager.Add(new KeyMacro("Tidy", "a", false, ""));
    // One entry of the file: a second macro for it would write over the first.
    EXPECT_EQ(manager.Find("tidy"), MacroList().front().get());
    EXPECT_EQ(MacroList().size(), 1u);
}

TEST_F(MacroStoreTest, SavingAWorkingCopyUpdatesTheListedMacroAndTheMenuGroup)
{
    KeyMacro* listed = manager.Add(new KeyMacro("Tidy", "old", true, "Ctrl-Alt-T"));
    // A separate object with the same name, as a dialog would edit it. Save finds the listed macro
    // by name and copies the fields into it, so pointers to the listed one stay valid.
    KeyMacro copy("Tidy", "new", false, "Ctrl-Alt-T");
    manager.Save(&copy);
    EXPECT_EQ(listed->text, "new");
    EXPECT_FALSE(listed->menued);
    // A macro outside the menu keeps no command key: the one still set in the copy is dropped, and
    // its entry in the menu group is deleted.
    EXPECT_EQ(listed->commandKey, "");
    EXPECT_FALSE(Config().HasEntry("/TwEditor/MenuedMacros/Tidy"));
    EXPECT_EQ(Config().Read("/TwEditor/KeyMacros/Tidy", wxString()), "new");
}

TEST_F(MacroStoreTest, AddWritesWithoutFlushingAndRemoveFlushesAtOnce)
{
    manager.Add(new KeyMacro("Keep", "k", true, "Alt-K"));
    KeyMacro* gone = manager.Add(new KeyMacro("Gone", "g", true, "Alt-G"));
    // Reads the file itself, because the configuration object would already show the entries that
    // are only held in memory.
    EXPECT_EQ(twtest::ReadBytes(config.FilePath()).find("Keep"), std::string::npos);

    // The flush writes everything pending, so Keep reaches the file here too. The list owns its
    // macros, so gone must not be used after this call.
    manager.Remove(gone);
    const std::string file = twtest::ReadBytes(config.FilePath());
    EXPECT_NE(file.find("Keep=k"), std::string::npos);
    EXPECT_NE(file.find("Keep=Alt-K"), std::string::npos);
    EXPECT_EQ(file.find("Gone"), std::string::npos);
    EXPECT_EQ(MacroList().size(), 1u);
}

TEST_F(MacroStoreTest, TheManagerIsNeverRemoved)
{
    manager.Add(new KeyMacro("A", "a", false, ""));
    KeyMacro* notFound = manager.Find("Missing");
    // What Find returns for a missing name can be passed to Remove as it is: the manager is
    // recognised and nothing is removed.
    manager.Remove(notFound);
    EXPECT_EQ(MacroList().size(), 1u);
    EXPECT_EQ(manager.Find("A")->text, "a");
}

TEST_F(MacroStoreTest, TheStoreRoundTripsThroughTheConfigurationFile)
{
    manager.Add(
        new KeyMacro("Tidy", wxString::FromUTF8("{HOME}\xC3\xA9{ENTER 2}"), true, "Ctrl-Alt-T"));
    manager.Add(new KeyMacro("Plain", "^{END}!+{F5}", false, ""));
    // Add leaves its entries in memory, and the file is read directly below.
    Config().Flush();

    // With the list emptied, Find has to load both macros from the configuration instead of
    // returning the objects just added.
    ClearMacroList();
    wxFileInputStream stream(config.FilePath());
    wxFileConfig reread(stream);
    // The manager uses the current global configuration, so the reread one takes its place for the
    // two searches. The old one is put back before the assertions, because a failing ASSERT leaves
    // the test and would otherwise leave the global pointer at a destroyed local object.
    wxConfigBase* current = wxConfigBase::Set(&reread);
    KeyMacro* tidy = manager.Find("Tidy");
    KeyMacro* plain = manager.Find("Plain");
    wxConfigBase::Set(current);
    ASSERT_NE(tidy, &manager);
    ASSERT_NE(plain, &manager);
    EXPECT_EQ(tidy->text, wxString::FromUTF8("{HOME}\xC3\xA9{ENTER 2}"));
    EXPECT_TRUE(tidy->menued);
    EXPECT_EQ(tidy->commandKey, "Ctrl-Alt-T");
    EXPECT_EQ(plain->text, "^{END}!+{F5}");
    EXPECT_FALSE(plain->menued);
}

TEST_F(MacroStoreTest, AnEntryInASubgroupIsListedFoundAndRemoved)
{
    // As a name with "/" was stored before names were checked.
    Config().Write("/TwEditor/KeyMacros/a/b", "x");
    // The configuration takes "/" as a path separator, so this is entry b in a subgroup a, not an
    // entry named a/b.
    Config().Write("/TwEditor/MenuedMacros/a/b", "Alt-B");
    Config().Write("/TwEditor/KeyMacros/c", "y");
    // The listing goes into subgroups and gives names relative to the group, in the form Find and
    // Remove accept.
    const wxArrayString names = StoredMacroNames(KEY_MACROS_GROUP);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_NE(names.Index("a/b"), wxNOT_FOUND);
    EXPECT_NE(names.Index("c"), wxNOT_FOUND);
    EXPECT_EQ(StoredMacroNames(MENUED_MACROS_GROUP), wxArrayString(1, "a/b"));
    EXPECT_TRUE(StoredMacroNames("/TwEditor/Nothing").empty());
    // Asking for the names of a missing group must not create that group.
    EXPECT_FALSE(Config().HasGroup("/TwEditor/Nothing"));

    KeyMacro* damaged = manager.Find("a/b");
    ASSERT_NE(damaged, &manager);
    EXPECT_EQ(damaged->text, "x");
    EXPECT_EQ(damaged->commandKey, "Alt-B");
    manager.Remove(damaged);
    // Removing the only entry of a subgroup also removes the emptied subgroup, in both groups of
    // the store, while the neighbouring entry c is kept.
    EXPECT_FALSE(Config().HasGroup("/TwEditor/KeyMacros/a"));
    EXPECT_FALSE(Config().HasGroup("/TwEditor/MenuedMacros/a"));
    EXPECT_EQ(Config().Read("/TwEditor/KeyMacros/c", wxString()), "y");
}

TEST(CmdKeyField, KeyNamesDifferFromTheBindersWhereTheFieldSaysSo)
{
    // The field writes PageUp where the key binder writes PAGEUP, so the two sets of names are not
    // interchangeable as text. A modifier key alone has no name here either.
    const struct
    {
        int code;
        const char* name;
    } cases[] = {
        {WXK_BACK, "Back"},
        {WXK_PAGEUP, "PageUp"},
        {WXK_NUMPAD_PAGEDOWN, "PageDown (numpad)"},
        {WXK_NUMPAD_BEGIN, "Begin (numpad)"},
        {WXK_F13, "F13"},
        {'T', "T"},
        {WXK_CONTROL, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CmdKeyTextCtrl::KeyCodeToString(c.code), c.name) << c.code;
}

TEST(CmdKeyField, OnlyCombinationsWithCtrlOrAltAreShown)
{
    // A prefix alone is shown, but keys with only Shift or with no modifier give an empty text.
    // The numpad minus is shown although it carries neither Ctrl nor Alt.
    const struct
    {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Ctrl-", "Ctrl-"},
        {"Ctrl-Alt-", "Ctrl-Alt-"},
        {"Ctrl-Alt-T", "Ctrl-Alt-T"},
        {"Alt-PageUp", "Alt-PageUp"},
        {"Shift-A", ""},
        {"F5", ""},
        {"Home", ""},
        {"A", ""},
        {"- (numpad)", "- (numpad)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CmdKeyTextCtrl::JudgeKeyText(c.text), c.shown) << c.text;
}

TEST(EditMacroHelp, ADoubleClickPicksTheKeyNameAroundTheCaret)
{
    // {ALT} takes columns 0 to 4, {BACKSPACE} 6 to 16 and {BS} 18 to 21. Columns 4 and 6 lie on
    // braces and still pick their name, while 0 and 23, the two ends of the line, pick nothing.
    const wxString line = "{ALT} {BACKSPACE} {BS} ";
    const struct
    {
        long column;
        const char* name;
    } cases[] = {
        {2, "{ALT}"}, {4, "{ALT}"}, {6, "{BACKSPACE}"}, {10, "{BACKSPACE}"},
        {0, ""},      {23, ""},     {19, "{BS}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EditMacDlg::KeyNameAt(line, c.column), c.name) << c.column;
    EXPECT_EQ(EditMacDlg::KeyNameAt("no braces here", 4), "");
    // A brace that is not closed gives no name.
    EXPECT_EQ(EditMacDlg::KeyNameAt("{OPEN without end", 4), "");
}

// Macros whose names were written into the file by hand in a form the
// program would not write: edited and saved, as Edit Macros does, each one's
// new text is in its own line of the file, which keeps its name as written.
TEST_F(MacroStoreTest, AHandMadeNameTheFileCannotWriteTakesItsEditedText)
{
    twtest::TempDir dir;
    // The backslashes are escapes of the file format: the names read as " x" with a leading blank
    // and as "a=b".
    const wxString path =
        dir.Write("tarnwick.ini", "[TwEditor/KeyMacros]\n\\ x=abc\na\\=b=def\n[Other]\nkeep=1\n");
    OpenedConfigFile opened = OpenConfigFile(path, false);
    // Makes the hand-made file the current configuration and keeps the fixture's one to put back
    // later.
    wxConfigBase* fixtures = wxConfigBase::Set(opened.config.get());
    for (const char* name : {" x", "a=b"}) {
        KeyMacro* listed = manager.Find(name);
        ASSERT_NE(listed, &manager) << name;
        // The edit is made on a copy, and Save carries it over to the listed macro and to the
        // file's existing line.
        KeyMacro edited(listed->name, wxString("edited ") + name, false, wxString());
        manager.Save(&edited);
    }
    // The fixture's configuration must be current again before the other is destroyed, or the
    // global pointer would be left dangling.
    wxConfigBase::Set(fixtures);
    // Destroying the configuration writes its pending changes, so this has to come before the file
    // is read.
    opened.config.reset();
    // The two blanks in the first value are the one after "edited" and the one the name begins
    // with. Both names keep their escapes, and the other group is unchanged.
    EXPECT_EQ(twtest::ReadBytes(path), "[TwEditor/KeyMacros]\n\\ x=edited  x\na\\=b=edited a=b\n"
                                       "[Other]\nkeep=1\n");
}

} // namespace
