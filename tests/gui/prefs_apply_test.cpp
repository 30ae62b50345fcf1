// Applying preference tables to real editors: the control's settings, which
// editors a change reaches, and reading a table back from a control.
#include "addon_frame_fixture.h"
#include "editor/tw_editor.h"
#include "editor/tw_prefs.h"
#include "screen_capture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <functional>

namespace {
// Checks how a preference table and the editors registered with it work on each other.
// RegisterPrefs pushes a whole table into a control, SetPrefInt pushes a change to the table's
// editors unless its last argument is false, and UpdateAllEditors pushes whatever was held back.
// The tests read the outcome from the control's own getters, and one reads a table back with
// CreateFromEditor. Most use bare editors in a plain frame, while the NewDocumentTest cases take
// the editor that the program's own frame provides.
class PrefsApplyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "prefs");
        m_frame->Show();
    }
    // Destroy on a frame is deferred, so events are pumped to let it and its child editors go
    // before the next test. The tables are locals of the test body and are gone by then, so
    // registered editors outlive those handles.
    void TearDown() override
    {
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // The frame owns the editor, so tests never delete it. It belongs to no table until the test
    // registers it.
    TwEditor* NewEditor()
    {
        TwEditor* editor = new TwEditor(m_frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200));
        return editor;
    }

    // Create is what gives the handle a table, filled with the defaults. Two calls give
    // independent tables, which the tests with more than one table rely on.
    static TwEditorPrefs MakeTable()
    {
        TwEditorPrefs prefs;
        prefs.Create();
        return prefs;
    }

    wxFrame* m_frame = nullptr;
};

// Adds nothing to its base; it gives the tests on the program's own new document a suite name of
// their own.
class NewDocumentTest : public AddonFrameFixture
{
};

// Restores a preference's class-wide flags when the test ends.
class FlagsGuard
{
public:
    // The old flags are saved in the initialiser list, before the body overwrites them. The new
    // value replaces the flags and is not added to them, so a caller who wants to keep the old
    // ones must OR them in.
    FlagsGuard(int index, int flags)
        : m_index(index), m_saved(TwEditorPrefs::GetInitPrefFlags(index))
    {
        TwEditorPrefs::SetInitPrefFlags(index, flags);
    }
    // The flags belong to the class and not to a table, so a value left behind would change every
    // later test in the process.
    ~FlagsGuard() { TwEditorPrefs::SetInitPrefFlags(m_index, m_saved); }

private:
    int m_index;
    int m_saved;
};
} // namespace

TEST_F(PrefsApplyTest, DefaultsReachTheControl)
{
    TwEditor* editor = NewEditor();
    // Start from settings unlike the defaults, so that each one is seen to be set.
    editor->SetTabWidth(8);
    editor->SetEdgeColumn(0);
    editor->SetEdgeMode(wxSTC_EDGE_NONE);
    editor->SetViewEOL(true);
    editor->SetEOLMode(wxSTC_EOL_CRLF);
    editor->SetTwoPhaseDraw(false);
    editor->SetMarginWidth(0, 40);
    editor->SetMarginWidth(2, 0);
    editor->SetUseTabs(true);
    editor->AutoCompSetSeparator('|');
    editor->RegisterPrefs(MakeTable());

    using Get = std::function<int(TwEditor&)>;
    // Each getter turns its setting into an int, so that booleans, numbers and enum values can
    // share one table. A new default needs just one more row.
    const struct
    {
        const char* what;
        Get get;
        int expected;
    } cases[] = {
        {"wrap mode", [](TwEditor& e) { return e.GetWrapMode(); }, 0},
        {"wrap visual flags", [](TwEditor& e) { return e.GetWrapVisualFlags(); }, 1},
        {"wrap flags location", [](TwEditor& e) { return e.GetWrapVisualFlagsLocation(); }, 0},
        {"wrap start indent", [](TwEditor& e) { return e.GetWrapStartIndent(); }, 0},
        {"zoom", [](TwEditor& e) { return e.GetZoom(); }, 0},
        {"view EOL", [](TwEditor& e) { return int(e.GetViewEOL()); }, 0},
        {"view whitespace", [](TwEditor& e) { return e.GetViewWhiteSpace(); }, 0},
        {"indent guides", [](TwEditor& e) { return e.GetIndentationGuides(); }, 1},
        {"edge mode", [](TwEditor& e) { return e.GetEdgeMode(); }, 1},
        {"edge column", [](TwEditor& e) { return e.GetEdgeColumn(); }, 80},
        {"use tabs", [](TwEditor& e) { return int(e.GetUseTabs()); }, 0},
        {"tab indents", [](TwEditor& e) { return int(e.GetTabIndents()); }, 1},
        {"tab width", [](TwEditor& e) { return e.GetTabWidth(); }, 4},
        {"indent", [](TwEditor& e) { return e.GetIndent(); }, 4},
        {"backspace unindents", [](TwEditor& e) { return int(e.GetBackSpaceUnIndents()); }, 1},
        {"caret line visible", [](TwEditor& e) { return int(e.GetCaretLineVisible()); }, 1},
        {"caret width", [](TwEditor& e) { return e.GetCaretWidth(); }, 1},
        {"caret period", [](TwEditor& e) { return e.GetCaretPeriod(); }, 500},
        {"EOL mode", [](TwEditor& e) { return e.GetEOLMode(); }, wxSTC_EOL_LF},
        {"print magnification", [](TwEditor& e) { return e.GetPrintMagnification(); }, -2},
        {"print colour mode", [](TwEditor& e) { return e.GetPrintColourMode(); }, 3},
        {"print wrap mode", [](TwEditor& e) { return e.GetPrintWrapMode(); }, 1},
        {"buffered draw", [](TwEditor& e) { return int(e.GetBufferedDraw()); }, 1},
        {"two phase draw", [](TwEditor& e) { return int(e.GetTwoPhaseDraw()); }, 1},
        {"layout cache", [](TwEditor& e) { return e.GetLayoutCache(); }, 2},
        {"antialiasing", [](TwEditor& e) { return int(e.GetUseAntiAliasing()); }, 1},
        {"horizontal bar", [](TwEditor& e) { return int(e.GetUseHorizontalScrollBar()); }, 1},
        {"vertical bar", [](TwEditor& e) { return int(e.GetUseVerticalScrollBar()); }, 1},
        {"margin 0 type", [](TwEditor& e) { return e.GetMarginType(0); }, wxSTC_MARGIN_NUMBER},
        {"margin 1 type", [](TwEditor& e) { return e.GetMarginType(1); }, wxSTC_MARGIN_SYMBOL},
        {"margin 2 type", [](TwEditor& e) { return e.GetMarginType(2); }, wxSTC_MARGIN_SYMBOL},
        {"margin 0 mask", [](TwEditor& e) { return e.GetMarginMask(0); }, 0},
        {"margin 1 mask", [](TwEditor& e) { return e.GetMarginMask(1); }, 0x1ffffff},
        {"margin 2 mask", [](TwEditor& e) { return e.GetMarginMask(2); },
         static_cast<int>(wxSTC_MASK_FOLDERS)},
        {"margin 0 sensitive", [](TwEditor& e) { return int(e.GetMarginSensitive(0)); }, 0},
        {"margin 1 sensitive", [](TwEditor& e) { return int(e.GetMarginSensitive(1)); }, 1},
        {"margin 2 sensitive", [](TwEditor& e) { return int(e.GetMarginSensitive(2)); }, 1},
        {"margin 0 width (hidden)", [](TwEditor& e) { return e.GetMarginWidth(0); }, 0},
        {"margin 1 width (markers shown)", [](TwEditor& e) { return e.GetMarginWidth(1); }, 16},
        {"margin 2 width", [](TwEditor& e) { return e.GetMarginWidth(2); }, 16},
        {"completion separator", [](TwEditor& e) { return e.AutoCompGetSeparator(); }, 32},
        {"completion cancel at start",
         [](TwEditor& e) { return int(e.AutoCompGetCancelAtStart()); }, 1},
        {"completion choose single", [](TwEditor& e) { return int(e.AutoCompGetChooseSingle()); },
         1},
        {"completion ignore case", [](TwEditor& e) { return int(e.AutoCompGetIgnoreCase()); }, 0},
        {"completion auto hide", [](TwEditor& e) { return int(e.AutoCompGetAutoHide()); }, 1},
        {"completion drop rest", [](TwEditor& e) { return int(e.AutoCompGetDropRestOfWord()); }, 1},
        {"completion type separator", [](TwEditor& e) { return e.AutoCompGetTypeSeparator(); }, 63},
    };
    // EXPECT lets the loop go on, so one run names every setting that is wrong.
    for (const auto& row : cases)
        EXPECT_EQ(row.get(*editor), row.expected) << row.what;

    // Lexer properties are strings, so an enabled one reads "1" and not a number.
    for (const char* property :
         {"styling.within.preprocessor", "fold.compact", "fold.comment", "fold.preprocessor",
          "fold.at.else", "fold.html", "fold.html.preprocessor", "fold.directive",
          "fold.comment.python", "fold.quotes.python", "tab.timmy.whinge.level"})
        EXPECT_EQ(editor->GetProperty(property), wxString("1")) << property;
}

// What a user meets in a new document of the program as start-up makes it,
// with no settings of their own: the margins shown, the long-line marker,
// and what the Tab and Enter keys type.
TEST_F(NewDocumentTest, ShowsTheDefaultMarginsAndTypesTheDefaultIndentAndLineEnd)
{
    TwEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetMarginWidth(0), 0) << "no line numbers";
    EXPECT_GT(editor->GetMarginWidth(1), 0) << "markers shown";
    EXPECT_GT(editor->GetMarginWidth(2), 0) << "folding shown";
    EXPECT_EQ(editor->GetEdgeMode(), wxSTC_EDGE_LINE);
    EXPECT_EQ(editor->GetEdgeColumn(), 80);

    editor->SetText(wxEmptyString);
    // The simulator sends keys to whichever window has the keyboard, so the editor must have the
    // focus first.
    FocusOn(editor);
    wxUIActionSimulator keys;
    keys.Char('a');
    keys.Char(WXK_RETURN);
    keys.Char(WXK_TAB);
    keys.Char('b');
    // Return adds a single LF, and Tab at the start of the new line fills up to column 4 with
    // spaces, as tabs are off and the width is 4.
    const wxString typed = wxT("a\n    b");
    // Simulated keys arrive through the event loop some time after Char returns, so the text is
    // awaited before it is compared.
    twtest::PumpUntil([&] { return editor->GetText() == typed; });
    EXPECT_EQ(editor->GetText(), typed) << "four spaces for a tab and the line end of the system";
    // Marks the text as unmodified, so that closing the frame finds no unsaved changes.
    editor->SetSavePoint();
}

TEST_F(PrefsApplyTest, ChangeReachesEveryEditorOfItsTableOnly)
{
    // Both tables start with the same values, so any difference between the editors below comes
    // from the changes made to a.
    TwEditorPrefs a = MakeTable();
    TwEditorPrefs b = MakeTable();
    TwEditor* first = NewEditor();
    TwEditor* second = NewEditor();
    TwEditor* other = NewEditor();
    first->RegisterPrefs(a);
    second->RegisterPrefs(a);
    other->RegisterPrefs(b);
    EXPECT_EQ(a.GetEditorCount(), 2);
    EXPECT_EQ(b.GetEditorCount(), 1);

    a.SetPrefInt(TWE_PREF_TAB_WIDTH, 7);
    a.SetPrefInt(TWE_PREF_EDGE_COLUMN, 100);
    a.SetPrefInt(TWE_PREF_VIEW_EOL, 1);
    for (TwEditor* editor : {first, second}) {
        EXPECT_EQ(editor->GetTabWidth(), 7);
        EXPECT_EQ(editor->GetEdgeColumn(), 100);
        EXPECT_TRUE(editor->GetViewEOL());
    }
    EXPECT_EQ(other->GetTabWidth(), 4);
    EXPECT_EQ(other->GetEdgeColumn(), 80);
    EXPECT_FALSE(other->GetViewEOL());

    // A handle sharing the table reaches the same editors; a copy reaches none,
    // and a change without update waits for the next one.
    TwEditorPrefs shared;
    // Create with a table as argument shares that table, so a change through this handle counts as
    // a change to a.
    shared.Create(a);
    shared.SetPrefInt(TWE_PREF_TAB_WIDTH, 5);
    EXPECT_EQ(first->GetTabWidth(), 5);
    EXPECT_EQ(second->GetTabWidth(), 5);
    TwEditorPrefs copy;
    // Copy takes the values but not the editors: the 3 set on the copy must leave the first editor
    // at 5.
    copy.Copy(a);
    copy.SetPrefInt(TWE_PREF_TAB_WIDTH, 3);
    a.SetPrefInt(TWE_PREF_INDENT_WIDTH, 2, false);
    EXPECT_EQ(first->GetTabWidth(), 5);
    // The table already holds 2, while the control still has 4 until the next update.
    EXPECT_EQ(first->GetIndent(), 4);
    a.UpdateAllEditors();
    EXPECT_EQ(first->GetIndent(), 2);

    // An editor moved to another table no longer follows the first.
    second->RegisterPrefs(b);
    // Registering applies the new table at once: the width goes from the 5 of table a to the
    // default 4 of table b.
    EXPECT_EQ(second->GetTabWidth(), 4);
    a.SetPrefInt(TWE_PREF_TAB_WIDTH, 9);
    EXPECT_EQ(first->GetTabWidth(), 9);
    EXPECT_EQ(second->GetTabWidth(), 4);

    // A destroyed editor leaves the registry.
    first->Destroy();
    // None are left: the second editor moved to b, and the first was a child window, which Destroy
    // deletes at once.
    EXPECT_EQ(a.GetEditorCount(), 0);
    // No expectation follows because the call itself is the check: it must not touch the deleted
    // editor.
    a.SetPrefInt(TWE_PREF_TAB_WIDTH, 6);
}

TEST_F(PrefsApplyTest, LoadingTheConfigurationUpdatesEditors)
{
    twtest::TempConfig config;
    config.Config().Write("/TwEditor/Preferences/Tab_Width", 3L);
    TwEditorPrefs prefs = MakeTable();
    TwEditor* editor = NewEditor();
    editor->RegisterPrefs(prefs);
    // The editor is registered before the load, so the stored 3 has to reach it without a separate
    // update.
    prefs.LoadConfig(config.Config(), "/TwEditor/Preferences");
    EXPECT_EQ(editor->GetTabWidth(), 3);

    // Even a group without entries pushes the table to its editors again.
    editor->SetEdgeColumn(12);
    // The 12 was set behind the table's back, so getting 80 again shows that the whole table was
    // pushed although nothing was read.
    prefs.LoadConfig(config.Config(), "/TwEditor/Empty");
    EXPECT_EQ(editor->GetEdgeColumn(), 80);
}

TEST_F(PrefsApplyTest, SelectionModeMinusOneLeavesTheControlAlone)
{
    TwEditor* editor = NewEditor();
    editor->SetText("abcdef");
    editor->GotoPos(0);
    TwEditorPrefs prefs = MakeTable();
    // The test means nothing unless the default is -1, so it stops here if that changes.
    ASSERT_EQ(prefs.GetPrefInt(TWE_PREF_SELECTION_MODE), -1);
    editor->RegisterPrefs(prefs);
    // Repeated because setting a selection mode also affects how later caret moves behave, so the
    // fault might show only on a second update. Three steps to the right stay within the six
    // characters.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        prefs.UpdateAllEditors();
        EXPECT_EQ(editor->GetSelectionMode(), wxSTC_SEL_STREAM);
        // Caret moves must not start extending a selection.
        editor->CharRight();
        // Equal ends mean an empty selection, so the caret moved without dragging one along.
        EXPECT_EQ(editor->GetSelectionStart(), editor->GetSelectionEnd());
    }

    // A real mode is set, once, and kept across updates.
    prefs.SetPrefInt(TWE_PREF_SELECTION_MODE, wxSTC_SEL_LINES);
    // SetPrefInt has already applied the mode, so this second push finds it in place and must not
    // undo it.
    prefs.UpdateAllEditors();
    EXPECT_EQ(editor->GetSelectionMode(), wxSTC_SEL_LINES);
}

TEST_F(PrefsApplyTest, MarginWidthsFollowTheViewSwitches)
{
    TwEditor* editor = NewEditor();
    TwEditorPrefs prefs = MakeTable();
    editor->RegisterPrefs(prefs);
    // The automatic width is that of this sample text in the line number style. It depends on the
    // font, so it is measured, and only after registration, when the table's settings are in
    // place.
    const int automatic = editor->TextWidth(wxSTC_STYLE_LINENUMBER, "_999999");
    ASSERT_GT(automatic, 0);

    // Each row pairs a margin's view switch with its width preference. The -5 expects the same
    // width as the -1, so a negative width means automatic for the fold margin as well.
    const struct
    {
        const char* what;
        int view, widthPref, width, margin, expected;
    } cases[] = {
        {"line margin shown, automatic width", TWE_PREF_VIEW_LINE_MARGIN, TWE_PREF_MARGIN0_WIDTH,
         -1, 0, automatic},
        {"marker margin shown", TWE_PREF_VIEW_MARKER_MARGIN, TWE_PREF_MARGIN1_WIDTH, 16, 1, 16},
        {"fold margin shown, negative width", TWE_PREF_VIEW_FOLD_MARGIN, TWE_PREF_MARGIN2_WIDTH, -5,
         2, automatic},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // The width is held back and goes out together with the view switch on the next line.
        prefs.SetPrefInt(row.widthPref, row.width, false);
        prefs.SetPrefInt(row.view, 1);
        EXPECT_EQ(editor->GetMarginWidth(row.margin), row.expected);
        prefs.SetPrefInt(row.view, 0);
        // Switching the view off gives width 0 whatever the width preference holds.
        EXPECT_EQ(editor->GetMarginWidth(row.margin), 0);
    }
}

TEST_F(PrefsApplyTest, FoldStylesSetOneLexerPropertyPerBit)
{
    TwEditor* editor = NewEditor();
    TwEditorPrefs prefs = MakeTable();
    // Sets bit 0 (1) and bit 9 (0x200), the first and last of the ten fold properties; the eight
    // between them must come out as "0".
    prefs.SetPrefInt(TWE_PREF_FOLD_STYLES, 1 | 0x200, false);
    // This property has a preference of its own and is on by default, so it is turned off here to
    // show that the fold bits do not set it.
    prefs.SetPrefInt(TWE_PREF_HIGHLIGHT_PREPROCESSOR, 0, false);
    editor->RegisterPrefs(prefs);
    EXPECT_EQ(editor->GetProperty("fold.compact"), wxString("1"));
    EXPECT_EQ(editor->GetProperty("tab.timmy.whinge.level"), wxString("1"));
    // An option that is off is written as "0"; a property that was never set would read as an
    // empty string and fail here.
    for (const char* property : {"fold.comment", "fold.preprocessor", "fold.at.else", "fold.html",
                                 "fold.html.preprocessor", "fold.directive", "fold.comment.python",
                                 "fold.quotes.python", "styling.within.preprocessor"})
        EXPECT_EQ(editor->GetProperty(property), wxString("0")) << property;
}

TEST_F(PrefsApplyTest, PreferencesFlaggedNotAppliedKeepTheControlsValue)
{
    TwEditor* editor = NewEditor();
    TwEditorPrefs prefs = MakeTable();
    editor->RegisterPrefs(prefs);
    {
        // The guards live in an inner block, so the old flags are back before the update that
        // follows it.
        FlagsGuard guard(TWE_PREF_TAB_WIDTH, TwEditorPrefs::GetInitPrefFlags(TWE_PREF_TAB_WIDTH) |
                                                 TWE_PREF_FLAG_NOT_APPLIED);
        FlagsGuard widths(TWE_PREF_MARGIN2_WIDTH,
                          TwEditorPrefs::GetInitPrefFlags(TWE_PREF_MARGIN2_WIDTH) |
                              TWE_PREF_FLAG_NOT_APPLIED);
        editor->SetTabWidth(9);
        editor->SetMarginWidth(2, 30);
        // The table takes the 3, but the flag keeps it from the control, which stays at the 9 set
        // by hand. The same push must leave the margin at 30.
        prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 3);
        EXPECT_EQ(editor->GetTabWidth(), 9);
        EXPECT_EQ(editor->GetMarginWidth(2), 30);
    }
    // With the flags restored, the stored 3 and the default margin width of 16 get through, so the
    // values were held back and not lost.
    prefs.UpdateAllEditors();
    EXPECT_EQ(editor->GetTabWidth(), 3);
    EXPECT_EQ(editor->GetMarginWidth(2), 16);
}

TEST_F(PrefsApplyTest, TableReadBackFromAControl)
{
    TwEditor* editor = NewEditor();
    TwEditorPrefs applied = MakeTable();
    // No editor is registered yet, so the changes are only collected; RegisterPrefs then applies
    // them all in one go.
    applied.SetPrefInt(TWE_PREF_TAB_WIDTH, 7, false);
    applied.SetPrefInt(TWE_PREF_VIEW_EOL, 1, false);
    applied.SetPrefInt(TWE_PREF_VIEW_LINE_MARGIN, 1, false);
    applied.SetPrefInt(TWE_PREF_WRAP_MODE, 1, false);
    editor->RegisterPrefs(applied);

    TwEditorPrefs read;
    ASSERT_TRUE(read.CreateFromEditor(editor));
    // Reading from an editor does not register it, so later changes to this table would not reach
    // it.
    EXPECT_EQ(read.GetEditorCount(), 0);
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_TAB_WIDTH), 7);
    EXPECT_EQ(read.GetPref(TWE_PREF_VIEW_EOL), wxString("1"));
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_WRAP_MODE), 1);
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_VIEW_LINE_MARGIN), 1);
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_VIEW_MARKER_MARGIN), 1);
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_VIEW_FOLD_MARGIN), 1);
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_MARGIN2_MASK), static_cast<int>(wxSTC_MASK_FOLDERS));
    // The applied table held -1, which leaves the mode alone; the table read back holds the mode
    // the control is really in.
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_SELECTION_MODE), wxSTC_SEL_STREAM);
    // Settings the control cannot report keep their defaults.
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_CARET_POLICY_X), 13);
    EXPECT_EQ(read.GetPref(TWE_PREF_AUTO_COMPLETION_STOPS), wxString(" ()[]{}<>:;.?"));

    // A symbol margin 2 that shows other markers is not the fold margin.
    editor->SetMarginMask(2, 0x10);
    // The margin's width has not changed, so the 0 below comes from the mask alone. The same
    // handle is filled a second time, and its earlier values must not remain.
    ASSERT_TRUE(read.CreateFromEditor(editor));
    EXPECT_EQ(read.GetPrefInt(TWE_PREF_VIEW_FOLD_MARGIN), 0);
}

TEST_F(PrefsApplyTest, MenuItemsShowTheOnOffPreferences)
{
    wxMenu menu;
    // An item's id is the preference's number plus 100, and UpdateMenuItems must find the items by
    // that same rule.
    menu.AppendCheckItem(100 + TWE_PREF_WRAP_MODE, "Wrap");
    menu.AppendCheckItem(100 + TWE_PREF_EDGE_MODE, "Edge");
    menu.AppendCheckItem(100 + TWE_PREF_VIEW_EOL, "EOL");
    menu.AppendCheckItem(100 + TWE_PREF_AUTO_INDENT, "Auto indent");

    TwEditorPrefs prefs = MakeTable();
    // A value of 2 must check the item just as 1 does. Wrap and edge mode are switched on first
    // and then off, so the cleared check mark is a real change.
    const struct
    {
        int pref, value;
        bool checked;
    } cases[] = {
        {TWE_PREF_WRAP_MODE, 2, true}, {TWE_PREF_WRAP_MODE, 0, false},
        {TWE_PREF_EDGE_MODE, 2, true}, {TWE_PREF_EDGE_MODE, 0, false},
        {TWE_PREF_VIEW_EOL, 1, true},  {TWE_PREF_AUTO_INDENT, 0, false},
    };
    for (const auto& row : cases) {
        prefs.SetPrefInt(row.pref, row.value, false);
        prefs.UpdateMenuItems(&menu);
        EXPECT_EQ(menu.IsChecked(100 + row.pref), row.checked) << row.pref << "=" << row.value;
    }
}

// These stored values made the control's painting fail (assertions, then a
// null read) on the first paint after start-up.
TEST_F(PrefsApplyTest, ExtremeStoredNumbersStillPaint)
{
    twtest::TempConfig config;
    wxConfigBase& cfg = config.Config();
    // 2147483647 is the largest 32-bit signed integer, so adding anything to it or multiplying it
    // would overflow.
    cfg.Write("/TwEditor/Preferences/Edge_Column", 2147483647L);
    cfg.Write("/TwEditor/Preferences/Tab_Width", 300000000L);
    cfg.Write("/TwEditor/Preferences/Wrap_Start_Indent", 2147483647L);
    cfg.Write("/TwEditor/Preferences/Margin1_Width", 2147483647L);
    // The marker margin must be shown, or its width would be 0 and the extreme value would never
    // be used.
    cfg.Write("/TwEditor/Preferences/View_Marker_Margin", 1L);
    TwEditorPrefs prefs = MakeTable();
    TwEditor* editor = NewEditor();
    editor->RegisterPrefs(prefs);
    prefs.LoadConfig(cfg, "/TwEditor/Preferences");
    // The leading tabs make the painting use the tab width, and not just store it.
    editor->SetText("\tdef a\n\t\tb = 1\n\tend\n");
    editor->Refresh();
    // Refresh only marks the window as needing a repaint; Update paints it now, while the extreme
    // values are in force.
    editor->Update();
    twtest::PumpEvents();
    // The stored numbers are cut to a limit on their way to the control: 255 for the edge column,
    // 32 for the tab width and 1000 for the margin.
    EXPECT_EQ(editor->GetEdgeColumn(), 255);
    EXPECT_EQ(editor->GetTabWidth(), 32);
    EXPECT_EQ(editor->GetMarginWidth(1), 1000);
}

// With the preferences a new document starts with (a line at column 80), the
// long-line guide shows beside each line of text, as it does in the empty
// space below the last one.
TEST_F(NewDocumentTest, TheLongLineGuideShowsBesideEveryLine)
{
    // Wide enough for column 80 to be in view, and high enough to leave empty space below the
    // text.
    m_frame->SetSize(wxRect(0, 0, 1000, 500));
    TwEditor* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->SetText("class A\n  def go\n    1\n  end\nend\n");
    editor->SetSavePoint();
    // Puts the caret on the empty line after the last line end, so that the caret line's
    // background is not on one of the lines checked.
    editor->GotoPos(editor->GetLength());
    const wxImage shown = twtest::CaptureSettledWindow(editor);
    ASSERT_TRUE(shown.IsOk());
    const wxColour guide = editor->GetEdgeColour();
    // Compares the exact colour, so a pixel blended with its neighbours does not count as part of
    // the guide.
    const auto isGuide = [&](int x, int y) {
        return wxColour(shown.GetRed(x, y), shown.GetGreen(x, y), shown.GetBlue(x, y)) == guide;
    };

    // Where the guide is below the text.
    const int lines = editor->GetLineCount() - 1;
    // The text has five line ends and so six lines, the last one empty. One and a half line
    // heights below the top of that line is the middle of the row under it: with a height of 20,
    // 30 pixels down.
    const int below =
        editor->PointFromPosition(editor->GetLength()).y + editor->TextHeight(lines) * 3 / 2;
    ASSERT_LT(below, shown.GetHeight());
    int column = -1;
    // Starts at the left edge of the text, so that nothing in the margins can be taken for the
    // guide, and stops at the first match.
    for (int x = editor->PointFromPosition(0).x; x < shown.GetWidth() && column < 0; ++x)
        if (isGuide(x, below))
            column = x;
    ASSERT_GE(column, 0) << "no guide below the text";

    for (int line = 0; line < lines; ++line) {
        const int top = editor->PointFromPosition(editor->PositionFromLine(line)).y;
        // Counts the pixel rows of this line in which the guide is drawn. With a height of 20 all
        // 20 must match, so a gap of one pixel fails too.
        int drawn = 0;
        for (int y = top; y < top + editor->TextHeight(line); ++y)
            drawn += isGuide(column, y);
        EXPECT_EQ(drawn, editor->TextHeight(line)) << "beside line " << line + 1;
    }
}
