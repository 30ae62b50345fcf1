// Option holder: option values and names, sharing, ownership of held objects,
// configuration paths, and the recent files in the configuration.
#include "editor/find_replace_data.h"
#include "editor/tw_options.h"
#include "support/test_support.h"
#include "ui/menu_manager.h"

#include <gtest/gtest.h>
#include <wx/filehistory.h>

#include <functional>

namespace {

// Objects that count their own destruction, to see what the holder deletes.
struct CountingFindData : TwEditorFindReplaceData
{
    // The count lives in the test and is held by reference, so it must be declared before, and
    // outlive, the holder that may delete this object.
    explicit CountingFindData(int& deleted) : m_deleted(deleted) {}
    // "override" compiles only while the base destructor is virtual. That is what makes a delete
    // through the base pointer, which is all the holder knows, reach this count.
    ~CountingFindData() override { ++m_deleted; }
    int& m_deleted;
};

struct CountingMenuManager : TwEditorMenuManager
{
    explicit CountingMenuManager(int& deleted) : m_deleted(deleted) {}
    ~CountingMenuManager() override { ++m_deleted; }
    int& m_deleted;
};

struct CountingFileHistory : wxFileHistory
{
    explicit CountingFileHistory(int& deleted) : m_deleted(deleted) {}
    ~CountingFileHistory() override { ++m_deleted; }
    int& m_deleted;
};

// The default of 126 is 0x7E: seven bits with the lowest one clear. Tests of loading and saving
// pass bits of their own. The default folder is empty, so a test can tell when one has been
// loaded.
TwEditorOptions MakeAppOptions(long configBits = 126)
{
    return TwEditorOptions(3, 5, 7, 242, configBits, "untitled.txt", "", "All files (*)|*");
}

// Index 0 is the most recent file, so comparing two of these arrays checks the order as well as
// the contents.
wxArrayString HistoryFiles(const wxFileHistory& history)
{
    wxArrayString files;
    for (size_t i = 0; i < history.GetCount(); ++i)
        files.Add(history.GetHistoryFile(i));
    return files;
}

} // namespace

TEST(Options, FixConfigPathAddsOrDropsOneFinalSlash)
{
    const struct
    {
        const char* path;
        bool addSep;
        const char* expected;
    } cases[] = {
        {"", true, "/"},
        {"/TwEditor", true, "/TwEditor/"},
        {"/TwEditor/", true, "/TwEditor/"},
        {"/TwEditor/", false, "/TwEditor"},
        {"/TwEditor//", false, "/TwEditor/"}, // only one slash goes
        {"/", false, ""},
        {"/TwEditor", false, "/TwEditor"},
        {"", false, ""},
    };
    // At most one slash is added or removed per call. Adding is therefore stable when repeated,
    // while dropping is not: "/TwEditor//" gives "/TwEditor/", and a second call would give
    // "/TwEditor".
    for (const auto& c : cases)
        EXPECT_EQ(TwEditorOptions::FixConfigPath(c.path, c.addSep), c.expected)
            << "path '" << c.path << "' addSep " << c.addSep;
}

TEST(Options, ConfigPathJoinsRelativeOptionsToTheRoot)
{
    TwEditorOptions options = MakeAppOptions();
    const struct
    {
        int index;
        const char* expected;
    } standard[] = {
        {TWE_OPTION_CFGPATH_PREFS, "/TwEditor/Preferences"},
        {TWE_OPTION_CFGPATH_STYLES, "/TwEditor/Styles"},
        {TWE_OPTION_CFGPATH_LANGS, "/TwEditor/Languages"},
        {TWE_OPTION_CFGPATH_FRAME, "/TwEditor/Frame"},
        {TWE_OPTION_CFGPATH_FILEHISTORY, "/TwEditor/RecentFiles"},
        {TWE_OPTION_CFGPATH_FINDREPLACE, "/TwEditor/FindReplace"},
    };
    // The path options hold bare names such as "Preferences"; the full path appears only when
    // GetConfigPath puts the root in front.
    for (const auto& c : standard)
        EXPECT_EQ(options.GetConfigPath(c.index), c.expected);

    // An option that starts with "/" stands by itself and the root is not used.
    options.SetOption(TWE_OPTION_CFGPATH_PREFS, "/Elsewhere/Prefs");
    EXPECT_EQ(options.GetConfigPath(TWE_OPTION_CFGPATH_PREFS), "/Elsewhere/Prefs");
    // An empty option gives the root with its final slash, not the root alone.
    options.SetOption(TWE_OPTION_CFGPATH_STYLES, "");
    EXPECT_EQ(options.GetConfigPath(TWE_OPTION_CFGPATH_STYLES), "/TwEditor/");
    // The join leaves one slash between the parts, whether the root ends in a slash, as here, or
    // is empty, as below. The root is read at each call, so changing it moves every relative path
    // at once.
    options.SetOption(TWE_OPTION_CFGPATH_BASE, "/Root/");
    EXPECT_EQ(options.GetConfigPath(TWE_OPTION_CFGPATH_LANGS), "/Root/Languages");
    options.SetOption(TWE_OPTION_CFGPATH_BASE, "");
    EXPECT_EQ(options.GetConfigPath(TWE_OPTION_CFGPATH_LANGS), "/Languages");
}

TEST(Options, DefaultHolderHasNamedEmptyOptionsAndNothingHeld)
{
    TwEditorOptions options;
    ASSERT_TRUE(options.IsOk());
    ASSERT_EQ(options.GetOptionCount(), TWE_OPTION__MAX);
    for (int i = 0; i < TWE_OPTION__MAX; ++i) {
        EXPECT_EQ(options.GetOption(i), "") << i;
        EXPECT_EQ(options.GetOptionInt(i), 0) << i;
    }
    EXPECT_EQ(options.GetOptionName(TWE_OPTION_EDITOR), "TWE_OPTION_EDITOR");
    EXPECT_EQ(options.GetOptionName(TWE_OPTION_CFGPATH_FINDREPLACE),
              "TWE_OPTION_CFGPATH_FINDREPLACE");
    EXPECT_EQ(options.FindOption("TWE_OPTION_CONFIG"), TWE_OPTION_CONFIG);
    EXPECT_EQ(options.FindOption("twe_option_config"), -1); // names are case-sensitive

    // Find/replace data is the exception among the held objects: even a default holder answers
    // with the program-wide one, so callers get a pointer without setting anything.
    EXPECT_EQ(options.GetFindReplaceData(), &TWE_FindReplaceData);
    EXPECT_EQ(options.GetMenuManager(), nullptr);
    EXPECT_EQ(options.GetFileHistory(), nullptr);
    EXPECT_EQ(options.GetMenuBar(), nullptr);
    EXPECT_EQ(options.GetToolBar(), nullptr);
    EXPECT_EQ(options.GetStatusBar(), nullptr);
    EXPECT_EQ(options.GetEditorPopupMenu(), nullptr);
    EXPECT_EQ(options.GetSplitterPopupMenu(), nullptr);
    EXPECT_EQ(options.GetNotebookPopupMenu(), nullptr);
    // The three tables are handles, not pointers, so "nothing held" shows as IsOk() being false.
    EXPECT_FALSE(options.GetPrefs().IsOk());
    EXPECT_FALSE(options.GetStyles().IsOk());
    EXPECT_FALSE(options.GetLangs().IsOk());
}

TEST(Options, ConstructorWithValuesSetsEveryOption)
{
    const TwEditorOptions options(3, 5, 7, 242, 126, "untitled.txt", "/home/me", "Ruby|*.rb");
    // The rows stand in the order of the option indexes. The sixth, "0", is no constructor
    // argument, and the paths after the file pattern are filled in by the constructor. The array
    // is sized by TWE_OPTION__MAX, so a new option without a row here would leave a null pointer
    // at the end.
    const char* const expected[TWE_OPTION__MAX] = {
        "3",
        "5",
        "7",
        "242",
        "126",
        "0",
        "untitled.txt",
        "/home/me",
        "Ruby|*.rb",
        "/TwEditor",
        "Preferences",
        "Styles",
        "Languages",
        "Frame",
        "RecentFiles",
        "FindReplace",
    };
    ASSERT_EQ(options.GetOptionCount(), TWE_OPTION__MAX);
    for (int i = 0; i < TWE_OPTION__MAX; ++i)
        EXPECT_EQ(options.GetOption(i), expected[i]) << options.GetOptionName(i);

    // Unlike the default constructor, this one attaches the program-wide tables and makes a menu
    // manager. A change made through these tables is therefore seen by every holder that uses the
    // global ones.
    EXPECT_TRUE(options.GetPrefs().IsSameAs(TwEditorPrefs::GetGlobalPrefs()));
    EXPECT_TRUE(options.GetStyles().IsSameAs(TwEditorStyles::GetGlobalStyles()));
    EXPECT_TRUE(options.GetLangs().IsSameAs(TwEditorLangs::GetGlobalLangs()));
    EXPECT_EQ(options.GetFindReplaceData(), &TWE_FindReplaceData);
    ASSERT_NE(options.GetMenuManager(), nullptr);
    EXPECT_EQ(options.GetMenuManager()->menuOptions[TWE_MENU_WINDOW_MENU], 1); // single editor
}

TEST(Options, BitSetsReadAsBaseTenNumbers)
{
    TwEditorOptions options;
    const struct
    {
        const char* value;
        long expected;
    } cases[] = {
        {"242", 242}, {"0", 0}, {"", 0}, {"abc", 0}, {"12abc", 0}, {"0x10", 0}, {"010", 10},
    };
    for (const auto& c : cases) {
        // The text must be a decimal number from end to end: "12abc" gives 0 rather than 12, and
        // "0x10" gives 0. A leading zero does not mean octal, so "010" is 10 and not 8.
        options.SetOption(TWE_OPTION_FRAME, c.value);
        EXPECT_EQ(options.GetOptionInt(TWE_OPTION_FRAME), c.expected) << c.value;
    }
}

TEST(Options, AddedOptionsAreFoundByName)
{
    TwEditorOptions options;
    // A new option goes after the built-in ones, so its index is the old count, TWE_OPTION__MAX
    // for the first. The fixed indexes keep their meaning.
    const int index = options.AddOption("MY_OPTION", "value");
    EXPECT_EQ(index, TWE_OPTION__MAX);
    EXPECT_EQ(options.GetOptionCount(), TWE_OPTION__MAX + 1);
    EXPECT_EQ(options.FindOption("MY_OPTION"), index);
    EXPECT_EQ(options.GetOption(index), "value");
    // Renaming keeps the index and the value's place; only the lookup by name changes, and the old
    // name is no longer found.
    options.SetOptionName(index, "RENAMED");
    EXPECT_EQ(options.FindOption("MY_OPTION"), -1);
    EXPECT_EQ(options.FindOption("RENAMED"), index);
}

TEST(Options, CopiesShareOneDataObject)
{
    TwEditorOptions first = MakeAppOptions();
    // Copy construction and assignment must both share. The third holder has data of its own
    // first, which the assignment lets go.
    TwEditorOptions second(first);
    TwEditorOptions third;
    third = first;
    ASSERT_TRUE(second.IsSameAs(first));
    ASSERT_TRUE(third.IsSameAs(first));

    // Written through one handle and read through the other two. Code that wants independent
    // options must therefore build a new holder instead of copying one.
    second.SetOption(TWE_OPTION_DEFAULT_FILENAME, "new.rb");
    EXPECT_EQ(first.GetOption(TWE_OPTION_DEFAULT_FILENAME), "new.rb");
    EXPECT_EQ(third.GetOption(TWE_OPTION_DEFAULT_FILENAME), "new.rb");
    const int added = third.AddOption("EXTRA", "1");
    EXPECT_EQ(first.FindOption("EXTRA"), added);

    // The data outlives the handle that made it.
    int deleted = 0;
    // The menu manager serves as a probe: it is owned by the shared data, so its count rises at
    // the moment that data is deleted.
    first.SetMenuManager(new CountingMenuManager(deleted), false);
    first = TwEditorOptions();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(second.GetOption(TWE_OPTION_DEFAULT_FILENAME), "new.rb");
    // After the first handle moved on, two still refer to the data. Dropping the second leaves
    // one, and only dropping the third deletes the data and the manager with it, once.
    second = TwEditorOptions();
    third = TwEditorOptions();
    EXPECT_EQ(deleted, 1);
}

TEST(Options, TablesAreSharedNotCopied)
{
    TwEditorOptions options;
    TwEditorPrefs prefs;
    // Create gives the handle a table of its own, distinct from the global one, so IsSameAs can
    // show which of the two the holder refers to.
    prefs.Create();
    options.SetPrefs(prefs);
    EXPECT_TRUE(options.GetPrefs().IsSameAs(prefs));
    // Switches all three tables together and replaces the one set just above.
    options.SetUseGlobalPrefsStylesLangs();
    EXPECT_TRUE(options.GetPrefs().IsSameAs(TwEditorPrefs::GetGlobalPrefs()));
    EXPECT_TRUE(options.GetStyles().IsSameAs(TwEditorStyles::GetGlobalStyles()));
    EXPECT_TRUE(options.GetLangs().IsSameAs(TwEditorLangs::GetGlobalLangs()));
}

// One row per owning setter, driven through the same checks.
TEST(Options, OwningSettersDeleteReplacedObjectsUnlessStatic)
{
    // The pointers pass through void* so that three unrelated classes fit one table. Each setter
    // casts back to the base class, so a counting type must start at the same address as its base,
    // as it does with the single base used here.
    struct Kind
    {
        const char* name;
        std::function<void*(int&)> make;
        std::function<void(TwEditorOptions&, void*, bool)> set;
        std::function<void*(const TwEditorOptions&)> get;
    };
    const Kind kinds[] = {
        {"find/replace data", [](int& n) -> void* { return new CountingFindData(n); },
         [](TwEditorOptions& o, void* p, bool s) {
             o.SetFindReplaceData(static_cast<TwEditorFindReplaceData*>(p), s);
         },
         [](const TwEditorOptions& o) -> void* { return o.GetFindReplaceData(); }},
        {"menu manager", [](int& n) -> void* { return new CountingMenuManager(n); },
         [](TwEditorOptions& o, void* p, bool s) {
             o.SetMenuManager(static_cast<TwEditorMenuManager*>(p), s);
         },
         [](const TwEditorOptions& o) -> void* { return o.GetMenuManager(); }},
        {"recent files", [](int& n) -> void* { return new CountingFileHistory(n); },
         [](TwEditorOptions& o, void* p, bool s) {
             o.SetFileHistory(static_cast<wxFileHistory*>(p), s);
         },
         [](const TwEditorOptions& o) -> void* { return o.GetFileHistory(); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Declared outside the holder's block because the last deletion happens as the holder goes
        // out of scope, and the counts are read after that.
        int ownedDeleted = 0, staticDeleted = 0, lastDeleted = 0;
        void* owned = kind.make(ownedDeleted);
        void* statik = kind.make(staticDeleted);
        {
            TwEditorOptions options;
            kind.set(options, owned, false);
            // Setting the held pointer again must not delete it first, or the holder would be left
            // with a dangling pointer.
            kind.set(options, owned, false); // set again: kept
            EXPECT_EQ(ownedDeleted, 0);
            kind.set(options, statik, true); // the owned one is replaced
            EXPECT_EQ(ownedDeleted, 1);
            // The flag belongs to the object being replaced, not to the new one: "statik" came in
            // as static, so it survives although its successor is owned.
            kind.set(options, kind.make(lastDeleted), false); // the static one is not deleted
            EXPECT_EQ(staticDeleted, 0);
            EXPECT_NE(kind.get(options), statik);
        }
        EXPECT_EQ(lastDeleted, 1) << "the data deletes what it owns";
        EXPECT_EQ(staticDeleted, 0);
        {
            TwEditorOptions last; // now owned: goes with the data
            // Ownership follows the flag of the latest call and not the object. The same pointer,
            // static before, is now deleted with the data, which also spares the test a delete of
            // its own.
            kind.set(last, statik, false);
        }
        EXPECT_EQ(staticDeleted, 1);
    }
}

TEST(Options, ReplacingTheProgramWideFindDataKeepsIt)
{
    TwEditorOptions options = MakeAppOptions();
    int deleted = 0;
    auto* own = new CountingFindData(deleted);
    // The setter returns the pointer now held, which lets a caller create, hand over and keep
    // using an object in one statement. The holder starts with the program-wide data, which must
    // not be deleted when it is replaced here.
    EXPECT_EQ(options.SetFindReplaceData(own, false), own);
    EXPECT_EQ(options.GetFindReplaceData(), own);
    // The program-wide object has to go in as static, since no holder may delete it. The owned
    // object it replaces is deleted at once, so "own" must not be used after this line.
    options.SetFindReplaceData(&TWE_FindReplaceData, true);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(options.GetFindReplaceData(), &TWE_FindReplaceData);
}

TEST(Options, HandleWithoutDataAnswersFallbacks)
{
    TwEditorOptions options;
    // Drops the data but leaves the handle usable. From here setters do nothing and getters give
    // an empty text, 0, -1 or null, so callers need not test IsOk first.
    options.UnRef();
    ASSERT_FALSE(options.IsOk());
    options.SetOption(TWE_OPTION_EDITOR, "3");
    EXPECT_EQ(options.GetOption(TWE_OPTION_EDITOR), "");
    EXPECT_EQ(options.GetOptionCount(), 0);
    EXPECT_EQ(options.FindOption("TWE_OPTION_EDITOR"), -1);
    EXPECT_EQ(options.AddOption("X", "1"), -1);
    EXPECT_EQ(options.GetFindReplaceData(), nullptr);
    EXPECT_FALSE(options.GetPrefs().IsOk());
    int deleted = 0;
    auto* manager = new CountingMenuManager(deleted);
    // Without data there is nothing to own the manager, even though the flag says owned. It stays
    // with the caller, which is why the test deletes it below.
    options.SetMenuManager(manager, false);
    EXPECT_EQ(options.GetMenuManager(), nullptr);
    delete manager;
    options.SetClientData(&deleted);
    EXPECT_EQ(options.GetClientData(), nullptr);
}

TEST(Options, ClientObjectBelongsToTheData)
{
    struct CountingClientData : wxClientData
    {
        explicit CountingClientData(int& deleted) : m_deleted(deleted) {}
        ~CountingClientData() override { ++m_deleted; }
        int& m_deleted;
    };
    int deleted = 0;
    {
        TwEditorOptions options;
        auto* client = new CountingClientData(deleted);
        options.SetClientObject(client);
        // The temporary copy shares the data, so it returns the same object. Its end at the close
        // of this statement must not delete the client, because "options" still refers to the
        // data.
        EXPECT_EQ(TwEditorOptions(options).GetClientObject(), client);
    }
    EXPECT_EQ(deleted, 1);
}

TEST(Options, ConfigurationBitsChooseWhatLoadsAndSaves)
{
    twtest::TempConfig temp;
    wxConfigBase& config = temp.Config();
    // The two places hold different flags, so the value loaded also tells which path was read.
    config.Write("/TwEditor/FindReplace/FindFlags", 0x45L);
    config.Write("/Mine/FindFlags", 0x7L);

    const struct
    {
        const char* name;
        // The second row, 0x77, is 0x7F without 0x08, so it shows that no other bit switches
        // find/replace on.
        long configBits;
        const char* findPath; // null: keep the standard path
        bool loads;
        // 33 is what a new find/replace object holds, so a row that expects it expects the load to
        // have left the object alone.
        int flagsAfterLoad;
    } cases[] = {
        {"default holder bits", 0, nullptr, false, 33},
        {"every bit but find/replace", 0x77, nullptr, false, 33},
        {"find/replace", TWE_CONFIG_FINDREPLACE, nullptr, true, 0x45},
        {"find/replace at an absolute path", TWE_CONFIG_FINDREPLACE, "/Mine/", true, 0x7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwEditorFindReplaceData data;
        TwEditorOptions options = MakeAppOptions(c.configBits);
        // Passed as static because the object is on the stack. It is declared before the holder,
        // so it also outlives it.
        options.SetFindReplaceData(&data, true);
        if (c.findPath)
            options.SetOption(TWE_OPTION_CFGPATH_FINDREPLACE, c.findPath);
        options.LoadConfig(config);
        EXPECT_EQ(data.m_configLoaded, c.loads);
        EXPECT_EQ(static_cast<int>(data.GetFlags()), c.flagsAfterLoad);

        // A value that is stored nowhere yet: if it is found in the configuration afterwards,
        // SaveConfig must have written it. Where the bit is clear, the seeded value has to be
        // still there.
        data.SetFlags(0x1021);
        options.SaveConfig(config);
        const long stored = config.ReadLong(
            c.findPath ? wxString("/Mine/FindFlags") : wxString("/TwEditor/FindReplace/FindFlags"),
            -1);
        EXPECT_EQ(stored == 0x1021, c.loads);
        // Put the shared fixture back for the next row.
        config.Write("/TwEditor/FindReplace/FindFlags", 0x45L);
        config.Write("/Mine/FindFlags", 0x7L);
    }

    // A default holder has no bits at all: nothing is loaded into the
    // program-wide data either.
    const wxUint32 globalFlags = TWE_FindReplaceData.GetFlags();
    const bool globalLoaded = TWE_FindReplaceData.m_configLoaded;
    TwEditorOptions().LoadConfig(config);
    EXPECT_EQ(TWE_FindReplaceData.GetFlags(), globalFlags);
    EXPECT_EQ(TWE_FindReplaceData.m_configLoaded, globalLoaded);
}

// Recent files: the frame's list keeps its order and contents across runs.
class OptionsRecentFiles : public ::testing::Test
{
protected:
    // Creates a real file and returns its path. Loading skips files that do not exist, so entries
    // expected to come back need one on disk.
    wxString MakeFile(const wxString& name) { return m_dir.Write(name, "x"); }

    twtest::TempDir m_dir;
    twtest::TempConfig m_temp;
    // Refers into m_temp, so m_temp must stay declared above it: members are set up in the order
    // of declaration.
    wxConfigBase& m_config = m_temp.Config();
    TwEditorOptions m_options = MakeAppOptions();
};

TEST_F(OptionsRecentFiles, WithoutAListNothingIsReadOrWritten)
{
    // No list is set in this test. The folder belongs to the recent files, so without a list it is
    // neither loaded nor saved, although it has an option of its own.
    m_config.Write("/TwEditor/RecentFiles/LastDir", m_dir.Path());
    m_options.LoadFileConfig(m_config);
    EXPECT_EQ(m_options.GetOption(TWE_OPTION_DEFAULT_FILEPATH), "");
    // Differs from the stored folder, so a write would show.
    m_options.SetOption(TWE_OPTION_DEFAULT_FILEPATH, "/elsewhere");
    m_options.SaveFileConfig(m_config);
    EXPECT_EQ(m_config.Read("/TwEditor/RecentFiles/LastDir"), m_dir.Path());
}

TEST_F(OptionsRecentFiles, OrderSurvivesSaveAndLoad)
{
    const wxString a = MakeFile("a.rb"), b = MakeFile("b.rb"), c = MakeFile("c.rb");
    wxFileHistory* saved = m_options.SetFileHistory(new wxFileHistory(9), false);
    // Each file added goes to the front, so they are added in reverse to end up as a, b, c.
    saved->AddFileToHistory(c);
    saved->AddFileToHistory(b);
    saved->AddFileToHistory(a); // most recent first: a, b, c
    m_options.SetOption(TWE_OPTION_DEFAULT_FILEPATH, m_dir.Path());
    m_options.SaveFileConfig(m_config);
    // Entries are numbered from 1 with the most recent first, so file1 is the list's index 0.
    // Loading has to undo the way adding puts files in front, or the list would come back
    // reversed.
    EXPECT_EQ(m_config.Read("/TwEditor/RecentFiles/file1"), a);
    EXPECT_EQ(m_config.Read("/TwEditor/RecentFiles/file3"), c);
    EXPECT_EQ(m_config.Read("/TwEditor/RecentFiles/LastDir"), m_dir.Path());

    // Two load/save rounds: a reversing load would show on either.
    for (int round = 0; round < 2; ++round) {
        TwEditorOptions next = MakeAppOptions();
        wxFileHistory* loaded = next.SetFileHistory(new wxFileHistory(9), false);
        next.LoadFileConfig(m_config);
        EXPECT_EQ(HistoryFiles(*loaded), HistoryFiles(*saved)) << "round " << round;
        EXPECT_EQ(next.GetOption(TWE_OPTION_DEFAULT_FILEPATH), m_dir.Path());
        // Writes the loaded list back, so that the second round reads what the first one saved.
        next.SaveFileConfig(m_config);
    }
}

TEST_F(OptionsRecentFiles, FilesDroppedFromTheListDoNotComeBack)
{
    wxFileHistory* history = m_options.SetFileHistory(new wxFileHistory(9), false);
    for (const char* name : {"1.rb", "2.rb", "3.rb", "4.rb", "5.rb"})
        history->AddFileToHistory(MakeFile(name));
    // An entry that is no recent file, to show that saving clears only the numbered entries and
    // not the whole group.
    m_config.Write("/TwEditor/RecentFiles/Other", "kept");
    m_options.SaveFileConfig(m_config);
    ASSERT_TRUE(m_config.HasEntry("/TwEditor/RecentFiles/file5"));

    // The list is 5, 4, 3, 2, 1 by now. Removing from the highest index down keeps the lower ones
    // valid, and leaves 5.rb and 4.rb as file1 and file2.
    history->RemoveFileFromHistory(4);
    history->RemoveFileFromHistory(3);
    history->RemoveFileFromHistory(2);
    m_options.SaveFileConfig(m_config);
    for (const char* gone : {"file3", "file4", "file5"})
        EXPECT_FALSE(m_config.HasEntry(wxString("/TwEditor/RecentFiles/") + gone)) << gone;
    EXPECT_EQ(m_config.Read("/TwEditor/RecentFiles/Other"), "kept");
    EXPECT_TRUE(m_config.HasEntry("/TwEditor/RecentFiles/LastDir"));

    TwEditorOptions next = MakeAppOptions();
    wxFileHistory* loaded = next.SetFileHistory(new wxFileHistory(9), false);
    next.LoadFileConfig(m_config);
    EXPECT_EQ(HistoryFiles(*loaded), HistoryFiles(*history));
}

TEST_F(OptionsRecentFiles, LoadingStopsAtAGapOrTheMaximumAndSkipsMissingFiles)
{
    // Only a path: nothing is written there, which is what the rows with a missing file rely on.
    const wxString missing = m_dir.File("deleted.rb");
    const wxString f[] = {MakeFile("f1.rb"), MakeFile("f2.rb"), MakeFile("f3.rb"),
                          MakeFile("f4.rb")};
    const struct
    {
        const char* name;
        std::vector<wxString> entries; // file1, file2, ...; empty text: no entry
        size_t maxFiles;
        std::vector<wxString> expected;
    } cases[] = {
        {"a gap ends the list", {f[0], "", f[2]}, 9, {f[0]}},
        {"a missing file is skipped", {missing, f[1]}, 9, {f[1]}},
        {"the list's maximum", {f[0], f[1], f[2], f[3]}, 3, {f[0], f[1], f[2]}},
        {"a missing file still counts toward the maximum", {missing, f[1], f[2]}, 2, {f[1]}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one configuration, so entries of the row before must go, or they could
        // fill the gap this row needs.
        m_config.DeleteGroup("/TwEditor/RecentFiles");
        for (size_t n = 0; n < c.entries.size(); ++n)
            if (!c.entries[n].empty())
                m_config.Write(wxString::Format("/TwEditor/RecentFiles/file%d", int(n + 1)),
                               c.entries[n]);
        TwEditorOptions options = MakeAppOptions();
        // The maximum counts entries read, not files accepted. In the last row it is 2: the
        // missing file1 uses up one, file2 is loaded, and file3 is never reached although the list
        // has room.
        wxFileHistory* history = options.SetFileHistory(new wxFileHistory(c.maxFiles), false);
        options.LoadFileConfig(m_config);
        wxArrayString expected;
        for (const wxString& file : c.expected)
            expected.Add(file);
        EXPECT_EQ(HistoryFiles(*history), expected);
    }
}

TEST_F(OptionsRecentFiles, LastFolderIsTakenOnlyWhenItExists)
{
    // Needed even though only the folder is tested, because without a list the folder is not
    // loaded at all.
    m_options.SetFileHistory(new wxFileHistory(9), false);
    m_options.SetOption(TWE_OPTION_DEFAULT_FILEPATH, "/before");
    m_config.Write("/TwEditor/RecentFiles/LastDir", m_dir.File("no-such-folder"));
    m_options.LoadFileConfig(m_config);
    // A stored folder that is gone leaves the option as it was instead of clearing it.
    EXPECT_EQ(m_options.GetOption(TWE_OPTION_DEFAULT_FILEPATH), "/before");

    m_config.Write("/TwEditor/RecentFiles/LastDir", m_dir.Path());
    m_options.LoadFileConfig(m_config);
    EXPECT_EQ(m_options.GetOption(TWE_OPTION_DEFAULT_FILEPATH), m_dir.Path());
}

// Each table goes to its own group and comes back, only when its bit is set.
TEST(Options, TablesRoundTripThroughTheConfigurationOnlyWithTheirBit)
{
    const struct
    {
        const char* name;
        long configBits;
        bool prefs;
        bool styles;
        bool langs;
    } cases[] = {
        {"preferences only", TWE_CONFIG_PREFS, true, false, false},
        {"styles only", TWE_CONFIG_STYLES, false, true, false},
        {"languages only", TWE_CONFIG_LANGS, false, false, true},
        {"all three", TWE_CONFIG_PREFS | TWE_CONFIG_STYLES | TWE_CONFIG_LANGS, true, true, true},
        {"none of them", 0x7F & ~(TWE_CONFIG_PREFS | TWE_CONFIG_STYLES | TWE_CONFIG_LANGS), false,
         false, false},
    };
    // Each holder gets tables of its own so that the program-wide ones stay untouched.
    const auto makeOptions = [](long configBits, TwEditorFindReplaceData& findData) {
        TwEditorOptions options = MakeAppOptions(configBits);
        // Static, as the object belongs to the caller and serves both the saving and the loading
        // holder. It must outlive the holder returned here.
        options.SetFindReplaceData(&findData, true);
        TwEditorPrefs prefs;
        prefs.Create();
        options.SetPrefs(prefs);
        options.SetStyles(TwEditorStyles(true));
        TwEditorLangs langs;
        langs.Create();
        options.SetLangs(langs);
        return options;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempConfig temp;
        // Takes the place of real message boxes, which would hold up the run, and records any that
        // are asked for; the row ends by checking that there were none.
        twtest::ScriptedMessageBox noBoxes;
        TwEditorFindReplaceData findData;
        TwEditorOptions saving = makeOptions(c.configBits, findData);
        // The three values must differ from those of a fresh table. Otherwise the checks after
        // loading would hold without anything having been stored.
        saving.GetPrefs().SetPrefInt(TWE_PREF_TAB_WIDTH, 7, false);
        saving.GetStyles().SetForeground(0, 0x123456);
        saving.GetLangs().SetUserFilePattern(TWE_LANG_TEXT, "*.notes");
        saving.SaveConfig(temp.Config());
        // A group exists only once something has been written to it, so this checks the saving
        // side by itself, before any loading.
        EXPECT_EQ(temp.Config().HasGroup("/TwEditor/Preferences"), c.prefs);
        EXPECT_EQ(temp.Config().HasGroup("/TwEditor/Styles"), c.styles);
        EXPECT_EQ(temp.Config().HasGroup("/TwEditor/Languages"), c.langs);

        // Built with new tables, so the changed values can reach it only through the configuration
        // and not through data shared with "saving".
        TwEditorOptions loading = makeOptions(c.configBits, findData);
        loading.LoadConfig(temp.Config());
        EXPECT_EQ(loading.GetPrefs().GetPrefInt(TWE_PREF_TAB_WIDTH) == 7, c.prefs);
        EXPECT_EQ(loading.GetStyles().GetForeground(0, false) == 0x123456, c.styles);
        EXPECT_EQ(loading.GetLangs().GetUserFilePattern(TWE_LANG_TEXT) == "*.notes", c.langs);
        EXPECT_TRUE(noBoxes.Shown().empty());
    }
}
