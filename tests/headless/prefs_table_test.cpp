// The preference table without windows: built-in definitions, value text
// rules, sharing and copying, the editor registry and the configuration.
#include "editor/tw_prefs.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>

#include <climits>
#include <set>

namespace {
// Checks the preference table as plain data, with no real editor behind it. EXPECTED spells out
// the built-in definitions, and tests compare it with the static definitions, with fresh tables
// from MakeTable and with the keys written to a configuration. A table is a handle on
// reference-counted data, so creating one from another shares values and registered editors, while
// Copy duplicates the values alone. The registry tests use RecordingTable, which notes each update
// it is asked for, and FakeEditor, whose pointers serve only as identities. The configuration
// tests save and load through temporary files and check which stored texts are accepted, refused
// or clamped.
enum Kind
{
    INT,
    BOOL,
    STRING
};

// One row per built-in definition. Lookups go through the index in the row, so the order of rows
// does not matter, but their number must match the table's.
struct ExpectedPref
{
    int index;
    const char* name;
    // Text even for numbers and switches, because the table stores text and is compared as text.
    const char* value;
    // Compared with the two low bits of the definition's flags: 1 for INT, 2 for BOOL, 0 for
    // STRING.
    Kind kind;
    // True when the flag bit 8 is clear. It also decides which keys the saving test expects.
    bool saved;
};

// clang-format off
const ExpectedPref EXPECTED[] = {
    {TWE_PREF_HIGHLIGHT_SYNTAX, "Highlight Syntax", "1", BOOL, true},
    {TWE_PREF_HIGHLIGHT_PREPROCESSOR, "Highlight Preprocessor", "1", BOOL, true},
    {TWE_PREF_HIGHLIGHT_BRACES, "Highlight Braces", "1", BOOL, true},
    {TWE_PREF_LOAD_INIT_LANGUAGE, "Load Init Language", "1", BOOL, true},
    {TWE_PREF_LOAD_UNICODE, "Load Unicode", "0", INT, true},
    {TWE_PREF_WRAP_MODE, "Wrap Mode", "0", INT, true},
    {TWE_PREF_WRAP_VISUAL_FLAGS, "Wrap Visual Flags", "1", INT, true},
    {TWE_PREF_WRAP_VISUAL_FLAGS_LOCATION, "Wrap Visual Flags Location", "0", INT, true},
    {TWE_PREF_WRAP_START_INDENT, "Wrap Start Indent", "0", INT, true},
    {TWE_PREF_ZOOM, "Zoom", "0", INT, true},
    {TWE_PREF_VIEW_EOL, "View EOL", "0", BOOL, true},
    {TWE_PREF_VIEW_WHITESPACE, "View Whitespace", "0", INT, true},
    {TWE_PREF_INDENT_GUIDES, "Indent Guides", "1", BOOL, true},
    {TWE_PREF_EDGE_MODE, "Edge Mode", "1", INT, true},
    {TWE_PREF_EDGE_COLUMN, "Edge Column", "80", INT, true},
    {TWE_PREF_VIEW_LINE_MARGIN, "View Line Margin", "0", BOOL, true},
    {TWE_PREF_VIEW_MARKER_MARGIN, "View Marker Margin", "1", BOOL, true},
    {TWE_PREF_VIEW_FOLD_MARGIN, "View Fold Margin", "1", BOOL, true},
    {TWE_PREF_USE_TABS, "Use Tabs", "0", BOOL, true},
    {TWE_PREF_TAB_INDENTS, "Tab Indents", "1", BOOL, true},
    {TWE_PREF_TAB_WIDTH, "Tab Width", "4", INT, true},
    {TWE_PREF_INDENT_WIDTH, "Indent Width", "4", INT, true},
    {TWE_PREF_BACKSPACE_UNINDENTS, "BackSpace Unindents", "1", BOOL, true},
    {TWE_PREF_AUTO_INDENT, "Auto Indent", "1", BOOL, true},
    {TWE_PREF_CARET_LINE_VISIBLE, "Caret Line Visible", "1", BOOL, true},
    {TWE_PREF_CARET_WIDTH, "Caret Width", "1", INT, true},
    {TWE_PREF_CARET_PERIOD, "Caret Period", "500", INT, true},
    {TWE_PREF_CARET_POLICY_X, "Caret Policy X", "13", INT, true},
    {TWE_PREF_CARET_POLICY_Y, "Caret Policy Y", "13", INT, true},
    {TWE_PREF_CARET_SLOP_X, "Caret Slop X", "1", INT, true},
    {TWE_PREF_CARET_SLOP_Y, "Caret Slop Y", "1", INT, true},
    {TWE_PREF_VISIBLE_POLICY, "Visible Policy", "5", INT, true},
    {TWE_PREF_VISIBLE_SLOP, "Visible Slop", "1", INT, true},
    {TWE_PREF_EOL_MODE, "EOL Mode", "2", INT, true},
    {TWE_PREF_SELECTION_MODE, "Selection mode", "-1", INT, true},
    {TWE_PREF_PRINT_MAGNIFICATION, "Print Magnification", "-2", INT, true},
    {TWE_PREF_PRINT_COLOUR_MODE, "Print Colour Mode", "3", INT, true},
    {TWE_PREF_PRINT_WRAP_MODE, "Print Wrap Mode", "1", INT, true},
    {TWE_PREF_PRINT_LINENUMBERS, "Print Linenumbers", "0", INT, true},
    {TWE_PREF_FOLD_FLAGS, "Fold Flags", "20", INT, true},
    {TWE_PREF_FOLD_STYLES, "Fold Styles", "1023", INT, true},
    {TWE_PREF_FOLD_MARGIN_STYLE, "Fold Margin Style", "2", INT, true},
    {TWE_PREF_BUFFERED_DRAW, "Buffered Draw", "1", BOOL, true},
    {TWE_PREF_TWO_PHASE_DRAW, "Two Phase Draw", "1", BOOL, true},
    {TWE_PREF_LAYOUT_CACHE, "Layout Cache", "2", INT, true},
    {TWE_PREF_USE_ANTIALIASING, "Use Antialiasing", "1", BOOL, true},
    {TWE_PREF_SAVE_REMOVE_TRAILING_WHITESPACE, "Save Remove Trailing Whitespace", "0", BOOL, true},
    {TWE_PREF_SAVE_CONVERT_EOL, "Save Convert EOL", "0", BOOL, true},
    {TWE_PREF_HORIZONTAL_SCROLLBAR, "Horizontal Scrollbar", "1", BOOL, false},
    {TWE_PREF_VERTICAL_SCROLLBAR, "Vertical Scrollbar", "1", BOOL, false},
    {TWE_PREF_MARGIN0_TYPE, "Margin0 Type", "1", INT, false},
    {TWE_PREF_MARGIN1_TYPE, "Margin1 Type", "0", INT, false},
    {TWE_PREF_MARGIN2_TYPE, "Margin2 Type", "0", INT, false},
    {TWE_PREF_MARGIN0_WIDTH, "Margin0 Width", "-1", INT, false},
    {TWE_PREF_MARGIN1_WIDTH, "Margin1 Width", "16", INT, false},
    {TWE_PREF_MARGIN2_WIDTH, "Margin2 Width", "16", INT, false},
    {TWE_PREF_MARGIN0_MASK, "Margin0 Mask", "0", INT, false},
    {TWE_PREF_MARGIN1_MASK, "Margin1 Mask", "33554431", INT, false},
    {TWE_PREF_MARGIN2_MASK, "Margin2 Mask", "-33554432", INT, false},
    {TWE_PREF_MARGIN0_SENSITIVE, "Margin0 Sensitive", "0", BOOL, false},
    {TWE_PREF_MARGIN1_SENSITIVE, "Margin1 Sensitive", "1", BOOL, false},
    {TWE_PREF_MARGIN2_SENSITIVE, "Margin2 Sensitive", "1", BOOL, false},
    {TWE_PREF_BOOKMARK_MARGIN1_DCLICK, "Bookmark Margin1 DClick", "1", BOOL, false},
    {TWE_PREF_AUTO_COMPLETION_STOPS, "Auto Completion Stops", " ()[]{}<>:;.?", STRING, false},
    {TWE_PREF_AUTO_COMPLETION_SEPARATOR, "Auto Completion Separator", "32", INT, false},
    {TWE_PREF_AUTO_COMPLETION_FILLUPS, "Auto Completion FillUps", "", STRING, false},
    {TWE_PREF_AUTO_COMPLETION_CANCEL_AT_START, "Auto Completion Cancel at Start", "1", BOOL, false},
    {TWE_PREF_AUTO_COMPLETION_CHOOSE_SINGLE, "Auto Completion Choose Single", "1", BOOL, false},
    {TWE_PREF_AUTO_COMPLETION_IGNORE_CASE, "Auto Completion Ignore Case", "0", BOOL, false},
    {TWE_PREF_AUTO_COMPLETION_AUTO_HIDE, "Auto Completion Auto Hide", "1", BOOL, false},
    {TWE_PREF_AUTO_COMPLETION_DROP_REST_OF_WORD, "Auto Completion Drop Rest of Word", "1", BOOL, false},
    {TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR, "Auto Completion Type Separator", "63", INT, false},
};
// clang-format on

TwEditorPrefs MakeTable()
{
    // A default-constructed table has no data; Create gives it the built-in values.
    TwEditorPrefs prefs;
    prefs.Create();
    return prefs;
}

// Registry checks need editors only as identities: the table below records
// which ones it was asked to update and never touches them.
class RecordingTable : public TwEditorPrefBase
{
public:
    // Installs the base class's data directly, since the registry checks need no preference
    // values. Call it only on a table without data: the old pointer would be overwritten without
    // being released.
    void Create() { m_refData = new TwEditorPrefBase_RefData; }
    void UpdateEditor(TwEditor* editor) override
    {
        // Noted before the hook runs, so the record is complete even when the hook removes the
        // editor or drops the table's data.
        m_updated.push_back(editor);
        if (m_onUpdate)
            m_onUpdate(editor);
    }
    // Holds one entry per update, in order and with repeats.
    std::vector<TwEditor*> m_updated;
    // Optional; it lets a test change the registry in the middle of an update. Calling it while
    // empty would throw, hence the check in UpdateEditor.
    std::function<void(TwEditor*)> m_onUpdate;
};

// Returns a distinct address for each n from 0 to 7 and the same one each time for the same n. No
// TwEditor lives there, so the pointer may be compared and stored but not dereferenced.
TwEditor* FakeEditor(int n)
{
    // Static, so the addresses stay valid and equal between calls.
    static char slots[8];
    return reinterpret_cast<TwEditor*>(&slots[n]);
}
} // namespace

// The names are the keys of the users' configuration files, the values what
// a user without settings gets, and the kinds decide how values are read.
TEST(PrefsTable, BuiltInDefinitionsMatchTheirIndexes)
{
    TwEditorPrefs prefs = MakeTable();
    ASSERT_EQ(TwEditorPrefs::GetInitPrefCount(), 72);
    ASSERT_EQ(prefs.GetPrefCount(), 72);
    // Catches a definition added to the program without a row here, which the loop below would
    // pass over silently.
    ASSERT_EQ(std::size(EXPECTED), 72u);
    for (const ExpectedPref& row : EXPECTED) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TwEditorPrefs::GetPrefName(row.index), wxString(row.name));
        EXPECT_EQ(TwEditorPrefs::GetInitPrefValue(row.index), wxString(row.value));
        EXPECT_EQ(prefs.GetPref(row.index), wxString(row.value));
        const int flags = TwEditorPrefs::GetInitPrefFlags(row.index);
        // Spells out the kind bits: INT is 1, BOOL is 2, and STRING has neither.
        const int kindBits = row.kind == INT ? 1 : row.kind == BOOL ? 2 : 0;
        EXPECT_EQ(flags & 3, kindBits);
        // Bit 8 marks a preference that is not saved, so it must be clear exactly where the row
        // says saved.
        EXPECT_EQ((flags & 8) == 0, row.saved);
        EXPECT_EQ(flags & 4, 0);
    }
}

// The mask 0xfe000000 has its top bit set and reads as -33554432 in a signed 32-bit int, which is
// the text the table stores. The other mask, 0x1ffffff, is 33554431 and covers the remaining 25
// bits.
TEST(PrefsTable, MasksKeepTheirSigned32BitValues)
{
    TwEditorPrefs prefs = MakeTable();
    EXPECT_EQ(prefs.GetPrefInt(TWE_PREF_MARGIN2_MASK), static_cast<int>(0xfe000000u));
    EXPECT_EQ(prefs.GetPrefInt(TWE_PREF_MARGIN1_MASK), 0x1ffffff);
}

// Leading blanks and a sign are accepted, reading stops at the first character that is no digit,
// and text without a number gives 0. Numbers beyond 32 bits stop at the nearest limit: 99999999999
// becomes INT_MAX instead of wrapping.
TEST(PrefsTable, ValueTextReadsLikeTheCLibrary)
{
    const struct
    {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+3", 3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {" ()[]{}<>:;.?", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-2147483648", INT_MIN},
    };
    for (const auto& row : cases)
        EXPECT_EQ(TwParsePrefInt(row.text), row.value) << row.text;

    TwEditorPrefs prefs = MakeTable();
    // Asking for the number of a text preference is allowed and follows the same rules.
    EXPECT_EQ(prefs.GetPrefInt(TWE_PREF_AUTO_COMPLETION_STOPS), 0);
}

TEST(PrefsTable, IndexesOutOfRangeChangeNothing)
{
    TwEditorPrefs prefs = MakeTable();
    // Filled by Copy, so it has values of its own. A table sharing data with prefs would change
    // along with it, and the comparison at the end could not fail.
    const TwEditorPrefs before = [&] {
        TwEditorPrefs copy;
        copy.Copy(prefs);
        return copy;
    }();
    // Just below the range, the first index past its end, and one far outside.
    for (int index : {-1, 72, 1000}) {
        EXPECT_FALSE(prefs.SetPref(index, "5", false));
        EXPECT_FALSE(prefs.SetPrefInt(index, 5, false));
        EXPECT_EQ(prefs.GetPref(index), wxString());
        EXPECT_EQ(prefs.GetPrefInt(index), 0);
        EXPECT_EQ(TwEditorPrefs::GetPrefName(index), wxString());
        EXPECT_EQ(TwEditorPrefs::GetInitPrefValue(index), wxString());
        EXPECT_EQ(TwEditorPrefs::GetInitPrefFlags(index), 0);
        // The definitions are static, so a write that got through here would outlive this test and
        // disturb others in the same process.
        TwEditorPrefs::SetInitPrefName(index, "x");
        TwEditorPrefs::SetInitPrefFlags(index, 4);
    }
    EXPECT_TRUE(prefs.IsEqualTo(before));
    EXPECT_EQ(TwEditorPrefs::GetInitPrefCount(), 72);
}

// Each call must cope with a table on which Create was never called: reads give empty or zero
// answers and changes are refused or ignored.
TEST(PrefsTable, TableWithoutDataAnswersNeutrally)
{
    TwEditorPrefs none;
    TwEditorPrefs made = MakeTable();
    EXPECT_FALSE(none.IsOk());
    EXPECT_EQ(none.GetPrefCount(), 0);
    EXPECT_EQ(none.GetPref(TWE_PREF_TAB_WIDTH), wxString());
    EXPECT_EQ(none.GetPrefInt(TWE_PREF_TAB_WIDTH), 0);
    EXPECT_FALSE(none.SetPrefInt(TWE_PREF_TAB_WIDTH, 3));
    EXPECT_EQ(none.GetEditorCount(), 0);
    EXPECT_EQ(none.FindEditor(FakeEditor(0)), -1);
    EXPECT_EQ(none.GetEditor(0), nullptr);
    // The registration is dropped without creating data to hold it.
    none.RegisterEditor(FakeEditor(0), false);
    EXPECT_EQ(none.GetEditorCount(), 0);
    // A reset does not bring data into being either, as the next check shows.
    none.ResetToDefaults();
    EXPECT_FALSE(none.IsOk());
    // Tested in both directions, because either side may be the one without data.
    EXPECT_FALSE(none.IsEqualTo(made));
    EXPECT_FALSE(made.IsEqualTo(none));
    EXPECT_FALSE(none.CreateFromEditor(nullptr));
    EXPECT_FALSE(none.IsOk());

    // Copying from a table without data leaves the target as it is.
    made.SetPrefInt(TWE_PREF_TAB_WIDTH, 9, false);
    made.Copy(none);
    EXPECT_EQ(made.GetPrefInt(TWE_PREF_TAB_WIDTH), 9);
}

// Starts with a and b equal but separate, then ties a second handle to a. A change through that
// handle shows in a and not in b.
TEST(PrefsTable, SharedTablesSeeOneValueSetCopiesDoNot)
{
    TwEditorPrefs a = MakeTable();
    TwEditorPrefs b = MakeTable();
    EXPECT_TRUE(a.IsEqualTo(b));

    TwEditorPrefs shared;
    EXPECT_TRUE(shared.Create(a));
    shared.SetPrefInt(TWE_PREF_TAB_WIDTH, 8, false);
    EXPECT_EQ(a.GetPref(TWE_PREF_TAB_WIDTH), wxString("8"));
    EXPECT_FALSE(a.IsEqualTo(b));

    TwEditorPrefs copy; // without data: Copy makes its own first
    copy.Copy(a);
    EXPECT_TRUE(copy.IsEqualTo(a));
    // Made on the copy, so a must keep its 8.
    copy.SetPrefInt(TWE_PREF_TAB_WIDTH, 2, false);
    EXPECT_EQ(a.GetPrefInt(TWE_PREF_TAB_WIDTH), 8);

    // Exact text comparison: "08" is not "8".
    b.SetPref(TWE_PREF_TAB_WIDTH, "08", false);
    EXPECT_FALSE(b.IsEqualTo(a));

    // The reset gives a new data of its own instead of rewriting the shared one: a returns to 4
    // while the other handle keeps 8. From here on the two no longer share.
    a.ResetToDefaults();
    EXPECT_EQ(a.GetPrefInt(TWE_PREF_TAB_WIDTH), 4);
    EXPECT_EQ(shared.GetPrefInt(TWE_PREF_TAB_WIDTH), 8); // still holds the old data
}

TEST(PrefsTable, SharingCopyingAndResetAffectRegistries)
{
    TwEditorPrefs a = MakeTable();
    TwEditorPrefs shared;
    shared.Create(a);
    a.RegisterEditor(FakeEditor(0), false);
    shared.RegisterEditor(FakeEditor(1), false);
    EXPECT_EQ(a.GetEditorCount(), 2);
    // Registered through a, yet found at position 0 through the other handle, because the list of
    // editors belongs to the shared data.
    EXPECT_EQ(shared.FindEditor(FakeEditor(0)), 0);

    TwEditorPrefs copy;
    copy.Copy(a);
    // Copy takes over the values but not the editors.
    EXPECT_EQ(copy.GetEditorCount(), 0);

    a.ResetToDefaults();
    EXPECT_EQ(a.GetEditorCount(), 0);
    // Both editors stay with the old data, which the second handle still holds; only a has let go
    // of it.
    EXPECT_EQ(shared.GetEditorCount(), 2);
}

TEST(PrefsRegistry, RegistersOnceAndUpdatesEachTimeAsked)
{
    RecordingTable table;
    table.Create();
    table.RegisterEditor(FakeEditor(0), true);
    // Not added a second time, but the update it asks for is still carried out.
    table.RegisterEditor(FakeEditor(0), true);
    table.RegisterEditor(FakeEditor(1), false);
    table.RegisterEditor(nullptr, true);
    EXPECT_EQ(table.GetEditorCount(), 2);
    // Editor 0 appears once per request. Editor 1 was registered without an update, and the null
    // editor is neither stored nor updated.
    EXPECT_EQ(table.m_updated, (std::vector<TwEditor*>{FakeEditor(0), FakeEditor(0)}));
    EXPECT_EQ(table.GetEditor(1), FakeEditor(1));
    EXPECT_EQ(table.GetEditor(2), nullptr);
    EXPECT_EQ(table.GetEditor(-1), nullptr);

    table.RemoveEditor(FakeEditor(0));
    table.RemoveEditor(FakeEditor(5)); // not registered: nothing happens
    EXPECT_EQ(table.GetEditorCount(), 1);
    // Removing editor 0 moves editor 1 from position 1 to 0, so a position is not a lasting handle
    // on an editor.
    EXPECT_EQ(table.FindEditor(FakeEditor(1)), 0);
    EXPECT_EQ(table.FindEditor(FakeEditor(0)), -1);
}

// Each row registers editors 0, 1 and 2, changes the registry from inside an update and lists
// which editors must be reached, in order.
TEST(PrefsRegistry, UpdateAllSurvivesEditorsLeavingAndJoining)
{
    const struct
    {
        const char* what;
        std::function<void(RecordingTable&, TwEditor*)> onUpdate;
        std::vector<int> updated;
    } cases[] = {
        {"in order", nullptr, {0, 1, 2}},
        {"first removes the second",
         [](RecordingTable& t, TwEditor* e) {
             // Editor 1 leaves before its turn and must be skipped, since a removed editor may no
             // longer exist. Editor 2 must still be reached although its position has moved.
             if (e == FakeEditor(0))
                 t.RemoveEditor(FakeEditor(1));
         },
         {0, 2}},
        {"each removes itself",
         [](RecordingTable& t, TwEditor* e) { t.RemoveEditor(e); },
         {0, 1, 2}},
        {"first registers a newcomer",
         [](RecordingTable& t, TwEditor* e) {
             // The newcomer joins the registry but gets no update in the round already running.
             if (e == FakeEditor(0))
                 t.RegisterEditor(FakeEditor(3), false);
         },
         {0, 1, 2}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        RecordingTable table;
        table.Create();
        for (int n = 0; n < 3; ++n)
            table.RegisterEditor(FakeEditor(n), false);
        // An empty function must not be wrapped: the lambda around it would make the hook look
        // set, and calling it would throw.
        if (row.onUpdate)
            table.m_onUpdate = [&](TwEditor* e) { row.onUpdate(table, e); };
        table.UpdateAllEditors();
        std::vector<TwEditor*> expected;
        for (int n : row.updated)
            expected.push_back(FakeEditor(n));
        EXPECT_EQ(table.m_updated, expected);
    }
}

TEST(PrefsRegistry, UpdateAllKeepsDataAliveWhenTheTableLetsGo)
{
    RecordingTable table;
    table.Create();
    table.RegisterEditor(FakeEditor(0), false);
    table.RegisterEditor(FakeEditor(1), false);
    // The first update drops the reference held by the table, so the data survives only if
    // UpdateAllEditors holds one of its own until it is done. The second UnRef finds nothing left
    // to release.
    table.m_onUpdate = [&](TwEditor*) { table.UnRef(); };
    table.UpdateAllEditors(); // must not touch freed data
    // Letting go of the data is not the same as removing an editor, so both are still updated.
    EXPECT_EQ(table.m_updated.size(), 2u);
    EXPECT_FALSE(table.IsOk());
}

TEST(PrefsConfig, SaveWritesTheSavedPreferencesUnderTheirKeys)
{
    twtest::TempConfig config;
    TwEditorPrefs prefs = MakeTable();
    prefs.SaveConfig(config.Config(), "/TwEditor/Preferences");

    // The enumeration below lists the entries of the current path, so the path has to be set
    // first.
    config.Config().SetPath("/TwEditor/Preferences");
    std::set<wxString> keys;
    wxString key;
    long cookie = 0;
    for (bool more = config.Config().GetFirstEntry(key, cookie); more;
         more = config.Config().GetNextEntry(key, cookie))
        keys.insert(key);
    std::set<wxString> expected;
    for (const ExpectedPref& row : EXPECTED)
        if (row.saved)
            expected.insert(TwConfigKeyFromName(row.name));
    // Comparing whole sets finds a key that is missing as well as one that should not have been
    // written.
    EXPECT_EQ(keys, expected);
    // Of the 72 definitions, 24 are marked as not saved, which leaves 48.
    EXPECT_EQ(keys.size(), 48u);
    // Spaces in a name become underscores and the case is kept, so "BackSpace Unindents" is stored
    // as "BackSpace_Unindents".
    EXPECT_EQ(keys.count("BackSpace_Unindents"), 1u);
    // The fallback 0 differs from the stored value, so a missing key cannot pass.
    EXPECT_EQ(config.Config().ReadLong("/TwEditor/Preferences/Tab_Width", 0), 4);
    EXPECT_EQ(config.Config().ReadLong("/TwEditor/Preferences/Selection_mode", 0), -1);
}

TEST(PrefsConfig, RoundTripThroughTheFile)
{
    twtest::TempConfig config;
    TwEditorPrefs saved = MakeTable();
    // The three values differ from their defaults of 4, 0 and -2; otherwise a load that read
    // nothing would pass.
    saved.SetPrefInt(TWE_PREF_TAB_WIDTH, 7, false);
    saved.SetPrefInt(TWE_PREF_VIEW_EOL, 1, false);
    saved.SetPrefInt(TWE_PREF_PRINT_MAGNIFICATION, -5, false);
    saved.SaveConfig(config.Config(), "/TwEditor/Preferences/"); // a final "/" is fine
    // Has to come before the second configuration object is built, which reads the file when it is
    // constructed.
    config.FlushAndRead();

    // A separate object on the same file, so the values come from the disk and not from the first
    // object's memory.
    wxFileConfig reread("Tarnwick", "wxWidgets", config.FilePath(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    TwEditorPrefs loaded = MakeTable();
    loaded.LoadConfig(reread, "/TwEditor/Preferences");
    // Compares the whole table. Preferences that are never saved match too, because both tables
    // have them at their defaults.
    EXPECT_TRUE(loaded.IsEqualTo(saved));
}

TEST(PrefsConfig, LoadReadsWhatItCanAndKeepsTheRest)
{
    twtest::TempConfig config;
    wxConfigBase& cfg = config.Config();
    cfg.Write("/P/Tab_Width", "abc");
    // This is 2 to the power of 32; cut down to 32 bits it would become 0. The entry is refused
    // instead and the column stays at 80.
    cfg.Write("/P/Edge_Column", "4294967296"); // beyond 32 bits
    cfg.Write("/P/Indent_Width", "3");
    cfg.Write("/P/Margin0_Width", "25"); // never saved, still read
    cfg.Write("/P/Auto_Completion_FillUps", "(.");
    // Loading is stricter than TwParsePrefInt, which would take 250 from this text: the entry is
    // refused as a whole and 500 stays.
    cfg.Write("/P/Caret_Period", "250x");

    TwEditorPrefs prefs = MakeTable();
    // Set to something other than the default 4, so the check shows that a refused entry keeps the
    // current value and does not reset it.
    prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 6, false);
    prefs.LoadConfig(cfg, "/P");
    EXPECT_EQ(prefs.GetPref(TWE_PREF_TAB_WIDTH), wxString("6"));
    EXPECT_EQ(prefs.GetPrefInt(TWE_PREF_EDGE_COLUMN), 80);
    EXPECT_EQ(prefs.GetPrefInt(TWE_PREF_INDENT_WIDTH), 3);
    EXPECT_EQ(prefs.GetPrefInt(TWE_PREF_MARGIN0_WIDTH), 25);
    EXPECT_EQ(prefs.GetPref(TWE_PREF_AUTO_COMPLETION_FILLUPS), wxString("(."));
    EXPECT_EQ(prefs.GetPrefInt(TWE_PREF_CARET_PERIOD), 500);

    // A group without entries changes nothing.
    TwEditorPrefs fresh = MakeTable();
    fresh.LoadConfig(cfg, "/Nothing/Here");
    EXPECT_TRUE(fresh.IsEqualTo(MakeTable()));
}

// With the last argument true, only values that differ from their defaults are written. The column
// of 100 is stored, while the tab width at its default of 4 neither replaces nor deletes the 9
// already there.
TEST(PrefsConfig, SaveOnlyChangedLeavesEarlierEntries)
{
    twtest::TempConfig config;
    wxConfigBase& cfg = config.Config();
    cfg.Write("/P/Tab_Width", 9L); // earlier saved value, now back at the default
    TwEditorPrefs prefs = MakeTable();
    prefs.SetPrefInt(TWE_PREF_EDGE_COLUMN, 100, false);
    prefs.SaveConfig(cfg, "/P", true);
    EXPECT_EQ(cfg.ReadLong("/P/Tab_Width", 0), 9);
    EXPECT_EQ(cfg.ReadLong("/P/Edge_Column", 0), 100);
    EXPECT_FALSE(cfg.HasEntry("/P/Indent_Width"));

    TwEditorPrefs none;
    // A table without data writes nothing, so not even the group comes into being.
    none.SaveConfig(cfg, "/Q");
    none.LoadConfig(cfg, "/P");
    EXPECT_FALSE(cfg.Exists("/Q"));
    EXPECT_FALSE(none.IsOk());
}

// Plain numbers go to the nearest end of their range, so a zoom of -99 becomes -10. Sets of bits
// lose the unknown ones: 1029 is 1024 + 5 and leaves 5. A choice that does not exist falls back to
// its default and not to a neighbour, so edge mode 7 becomes 1.
TEST(PrefsConfig, NumbersTheControlCannotDrawAreClampedWhenReadAndWhenSet)
{
    const struct
    {
        const char* key;
        // Kept as text because that is what a configuration file holds; the setter for numbers
        // gets it through TwParsePrefInt.
        const char* stored;
        int index;
        int expected;
    } cases[] = {
        {"Edge_Column", "2147483647", TWE_PREF_EDGE_COLUMN, 255},
        {"Edge_Column", "-2147483647", TWE_PREF_EDGE_COLUMN, 0},
        {"Tab_Width", "300000000", TWE_PREF_TAB_WIDTH, 32},
        {"Margin1_Width", "2147483647", TWE_PREF_MARGIN1_WIDTH, 1000},
        {"Wrap_Start_Indent", "2147483647", TWE_PREF_WRAP_START_INDENT, 100},
        {"Zoom", "-99", TWE_PREF_ZOOM, -10},
        {"View_EOL", "7", TWE_PREF_VIEW_EOL, 1},
        {"Indent_Width", "3", TWE_PREF_INDENT_WIDTH, 3},
        {"Margin2_Mask", "-33554432", TWE_PREF_MARGIN2_MASK, -33554432}, // any bit set is fine
        {"Fold_Styles", "1029", TWE_PREF_FOLD_STYLES, 5},                // unknown bits dropped
        {"Edge_Mode", "7", TWE_PREF_EDGE_MODE, 1},                       // no such choice: default
    };
    for (const auto& c : cases) {
        // New for each row, so an entry stored by an earlier row is not loaded again.
        twtest::TempConfig config;
        config.Config().Write(wxString("/P/") + c.key, wxString(c.stored));
        TwEditorPrefs prefs = MakeTable();
        prefs.LoadConfig(config.Config(), "/P");
        EXPECT_EQ(prefs.GetPrefInt(c.index), c.expected) << c.key << "=" << c.stored;

        // A second table, so the value set here does not lean on what the load left behind.
        TwEditorPrefs set = MakeTable();
        set.SetPrefInt(c.index, TwParsePrefInt(c.stored), false);
        EXPECT_EQ(set.GetPrefInt(c.index), c.expected) << "set " << c.key;
        set.SetPref(c.index, c.stored, false);
        EXPECT_EQ(set.GetPrefInt(c.index), c.expected) << "set text " << c.key;
    }
}
