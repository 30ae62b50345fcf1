// The editor's command dispatcher on a real editor: what each command id does
// to the document, the preference ids, the commands that ask for a value,
// re-entry while a command's dialog is open, and the editor's own keys.
#include "editor/tw_markers.h"
#include "editor_window_fixture.h"
#include "modal_dialog_script.h"
#include "ui/command_ids.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/fdrepdlg.h>
#include <wx/listbox.h>

#include <functional>
#include <vector>

namespace {

// Commands reach the editor in two ways. Run() calls HandleEvent() directly and returns its
// answer, which tells whether the editor took the command; SendMenu() goes through the event
// handlers, so a command the editor leaves alone travels on to the frame. Start() gives a test
// known text, an empty undo history and a selection, after which the document, the control's state
// or the shared preference table m_prefs is compared. Commands that open a dialog need a
// ModalScript alive beforehand, with one entry for each dialog in the order the dialogs open.
class EditorCommandsTest : public EditorWindowTest
{
protected:
    bool Run(int id, int checked = 0) { return Run(m_editor, id, checked); }
    // The check state travels in the event's integer, as it does for a checkable menu item. True
    // means the command was taken, not that it has finished: one that arrives during another is
    // only queued.
    static bool Run(TwEditor* editor, int id, int checked = 0)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(editor);
        event.SetInt(checked);
        return editor->HandleEvent(event);
    }
    // Sends the command as a menu event to the editor window, as its pop-up menu does.
    void SendMenu(int id)
    {
        // A menu event propagates to parent windows when nobody handles it, which a direct
        // HandleEvent() call would not show.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_editor);
        m_editor->GetEventHandler()->ProcessEvent(event);
    }
    // A failed ASSERT in here leaves only this function; the calling test goes on with the failure
    // recorded.
    void PutOnClipboard(const wxString& text)
    {
        // The clipboard object is shared by the whole program and remembers this choice, so it is
        // set before opening rather than assumed.
        wxTheClipboard->UsePrimarySelection(false);
        ASSERT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object, so it is not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    // Text with plain line feeds, the caret or selection given as positions.
    void Start(const wxString& text, int anchor, int caret)
    {
        // Set before any command runs, so that line ends the editor inserts are a single "\n" like
        // those in the expected texts. It does not convert line ends the text already has.
        m_editor->SetEOLMode(wxSTC_EOL_LF);
        m_editor->SetText(text);
        // Without this the SetText() above would itself be an undo step, and an undo too many
        // would empty the document.
        m_editor->EmptyUndoBuffer();
        m_editor->SetSelection(anchor, caret);
    }
};

} // namespace

// Positions count characters from 0, line feeds included, and line commands take in each line the
// selection touches. In "a\nb\nc" the selection 0 to 3 ends behind the b, so the first two lines
// are indented and c is not. For trailing blanks, position 6 lies in the middle of the blanks
// after b, yet that whole line is cleaned while the third keeps its blanks.
TEST_F(EditorCommandsTest, EditingCommandsChangeTheDocument)
{
    // The widths differ so that the results tell them apart: indenting adds 2 spaces, a tab stands
    // for 4, and splitting at column 7 gives "aaaaaa " with its blank as the seventh character.
    // Converting to tabs replaces runs of 4 spaces wherever they begin: in "    a    b" the second
    // run starts at column 5, which is no tab stop, and still becomes one tab.
    m_prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 4, true);
    m_prefs.SetPrefInt(TWE_PREF_INDENT_WIDTH, 2, true);
    m_prefs.SetPrefInt(TWE_PREF_USE_TABS, 0, true);
    m_prefs.SetPrefInt(TWE_PREF_EDGE_COLUMN, 7, true);
    const struct
    {
        const char* name;
        const char* text;
        int anchor;
        int caret;
        // Run in this order on the same document, so a later command works on the selection and
        // clipboard the earlier one left. After the copy of "ab", the first paste replaces the
        // selection and the second adds to it, giving "abab".
        std::vector<int> ids;
        const char* expected;
        // Runs after Start() has emptied the undo history, so its edit is the single step that
        // undo and redo work on.
        std::function<void(TwEditor&)> before = nullptr;
    } cases[] = {
        {"undo takes back the last edit",
         "a",
         1,
         1,
         {wxID_UNDO},
         "a",
         [](TwEditor& e) { e.AddText("b"); }},
        {"redo restores it",
         "a",
         1,
         1,
         {wxID_UNDO, wxID_REDO},
         "ab",
         [](TwEditor& e) { e.AddText("b"); }},
        {"cut removes the selection", "hello world", 0, 6, {wxID_CUT}, "world"},
        {"copy, then paste twice", "ab", 0, 2, {wxID_COPY, wxID_PASTE, wxID_PASTE}, "abab"},
        {"line cut", "one\ntwo\nthree", 5, 5, {ID_TWE_LINE_CUT}, "one\nthree"},
        {"line copy then paste at the line start",
         "one\ntwo\nthree",
         4,
         4,
         {ID_TWE_LINE_COPY, wxID_PASTE},
         "one\ntwo\ntwo\nthree"},
        {"line delete", "one\ntwo\nthree", 5, 5, {ID_TWE_LINE_DELETE}, "one\nthree"},
        {"line transpose swaps with the line above",
         "one\ntwo\nthree",
         5,
         5,
         {ID_TWE_LINE_TRANSPOSE},
         "two\none\nthree"},
        {"duplicate the caret line", "one\ntwo", 5, 5, {ID_TWE_LINE_DUPLICATE}, "one\ntwo\ntwo"},
        {"duplicate the selection", "one\ntwo", 0, 2, {ID_TWE_LINE_DUPLICATE}, "onone\ntwo"},
        {"upper case", "Hello there", 0, 5, {ID_TWE_UPPERCASE}, "HELLO there"},
        {"lower case", "Hello THERE", 6, 11, {ID_TWE_LOWERCASE}, "Hello there"},
        {"indent by the indentation width",
         "a\nb\nc",
         0,
         3,
         {ID_TWE_INCREASE_INDENT},
         "  a\n  b\nc"},
        {"unindent", "    a\n  b", 0, 9, {ID_TWE_DECREASE_INDENT}, "  a\nb"},
        {"join the selected lines", "a\nb\nc\nd", 0, 5, {ID_TWE_LINES_JOIN}, "a b c\nd"},
        {"split at the long-line column",
         "aaaaaa bbbbbb cccccc",
         0,
         20,
         {ID_TWE_LINES_SPLIT},
         "aaaaaa \nbbbbbb \ncccccc"},
        {"tabs to spaces", "\ta\n\tb", 0, 5, {ID_TWE_TABS_TO_SPACES}, "    a\n    b"},
        {"spaces to tabs", "    a    b", 0, 10, {ID_TWE_SPACES_TO_TABS}, "\ta\tb"},
        {"trailing whitespace of the selected lines",
         "a \t\nb  \nc  ",
         0,
         6,
         {ID_TWE_REMOVE_TRAILING_WHITESPACE},
         "a\nb\nc  "},
        {"select all, then cut everything", "x\ny", 0, 0, {wxID_SELECTALL, wxID_CUT}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.text, c.anchor, c.caret);
        if (c.before)
            c.before(*m_editor);
        for (int id : c.ids)
            EXPECT_TRUE(Run(id)) << id;
        EXPECT_EQ(m_editor->GetText(), wxString(c.expected));
    }
}

TEST_F(EditorCommandsTest, EveryOnOffPreferenceIdSetsItsPreferenceForEveryEditorOfTheTable)
{
    // The frame is its parent and deletes it, so the test does not.
    auto* second = new TwEditor(m_frame, wxID_ANY);
    // Both editors now share one table. A command sent to the first has to show in the second as
    // well.
    second->RegisterPrefs(m_prefs);

    // Ids with a row of their own ask for a value instead.
    const std::vector<int> asking = {ID_TWE_PREF_ZOOM,      ID_TWE_PREF_EDGE_COLUMN,
                                     ID_TWE_PREF_TAB_WIDTH, ID_TWE_PREF_INDENT_WIDTH,
                                     ID_TWE_PREF_EOL_MODE,  ID_TWE_PREF_SELECTION_MODE};
    // Walks the whole id range instead of a list, so an id added between the two ends is tested
    // too, and has to join the exceptions if it does not simply store its check state.
    for (int id = ID_TWE_PREF_HIGHLIGHT_SYNTAX; id <= ID_TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR;
         ++id) {
        // A command that opened a dialog here would find no script to answer it.
        if (std::find(asking.begin(), asking.end(), id) != asking.end())
            continue;
        // Whatever value the preference starts with, one of the two steps has to change it.
        for (int checked : {1, 0}) {
            EXPECT_TRUE(Run(id, checked)) << id;
            // A menu id is its preference id plus 100. The two sets of ids must therefore stay in
            // the same order, or a command would set its neighbour's preference.
            EXPECT_EQ(m_prefs.GetPrefInt(id - 100), checked) << id;
        }
    }

    // And the editors show it.
    EXPECT_TRUE(Run(ID_TWE_PREF_VIEW_EOL, 1));
    EXPECT_TRUE(m_editor->GetViewEOL());
    EXPECT_TRUE(second->GetViewEOL());
    EXPECT_TRUE(Run(ID_TWE_PREF_VIEW_EOL, 0));
    EXPECT_FALSE(second->GetViewEOL());
    EXPECT_TRUE(Run(ID_TWE_PREF_WRAP_MODE, 1));
    // The preference holds 1 for on; the control has to show it as its own word-wrapping mode.
    EXPECT_EQ(second->GetWrapMode(), wxSTC_WRAP_WORD);

    // Without a table of its own the editor leaves them to the windows above.
    m_editor->RegisterPrefs(TwEditorPrefs());
    // False here means the event would travel on to the parent windows, and the view stays as the
    // last command left it, switched off.
    EXPECT_FALSE(Run(ID_TWE_PREF_VIEW_EOL, 1));
    EXPECT_FALSE(m_editor->GetViewEOL());
}

TEST_F(EditorCommandsTest, SelectionModeItemSwitchesRectangularSelection)
{
    Start("abc\ndef", 0, 0);
    EXPECT_TRUE(Run(ID_TWE_PREF_SELECTION_MODE, 1));
    EXPECT_EQ(m_editor->GetSelectionMode(), wxSTC_SEL_RECTANGLE);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_SELECTION_MODE), 1);
    EXPECT_TRUE(Run(ID_TWE_PREF_SELECTION_MODE, 0));
    EXPECT_EQ(m_editor->GetSelectionMode(), wxSTC_SEL_STREAM);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_SELECTION_MODE), 0);

    m_editor->RegisterPrefs(TwEditorPrefs());
    // Differs from the on/off ids of the test above, which an editor without a table refuses.
    EXPECT_TRUE(Run(ID_TWE_PREF_SELECTION_MODE, 1)) << "the control switches even without a table";
    EXPECT_EQ(m_editor->GetSelectionMode(), wxSTC_SEL_RECTANGLE);
}

TEST_F(EditorCommandsTest, ReadOnlyFollowsTheCheckState)
{
    // The editor starts out writable, so both calls change the state, and each has to end at the
    // value it was sent.
    EXPECT_TRUE(Run(ID_TWE_READONLY, 1));
    EXPECT_TRUE(m_editor->GetReadOnly());
    EXPECT_TRUE(Run(ID_TWE_READONLY, 0));
    EXPECT_FALSE(m_editor->GetReadOnly());
}

TEST_F(EditorCommandsTest, FoldAndBookmarkCommands)
{
    SetCppText("int f() {\n  if (x) {\n    y();\n  }\n}\nint g() {\n}\n");
    EXPECT_TRUE(Run(ID_TWE_FOLDS_COLLAPSE_ALL));
    EXPECT_FALSE(m_editor->GetFoldExpanded(0));
    EXPECT_FALSE(m_editor->GetFoldExpanded(5));
    EXPECT_TRUE(Run(ID_TWE_FOLDS_EXPAND_ALL));
    EXPECT_TRUE(m_editor->GetFoldExpanded(0));
    EXPECT_TRUE(m_editor->GetFoldExpanded(1));

    // The toggle works on the fold at the caret, so the caret is moved to g and f has to stay
    // open.
    m_editor->GotoLine(5);
    EXPECT_TRUE(Run(ID_TWE_FOLDS_TOGGLE_CURRENT));
    EXPECT_FALSE(m_editor->GetFoldExpanded(5));
    EXPECT_TRUE(m_editor->GetFoldExpanded(0)) << "only the caret's fold";

    // MarkerGet() and MarkerNext() work with a mask of one bit per marker number, not with the
    // number itself.
    const int bookmark = 1 << TWE_MARKER_BOOKMARK;
    m_editor->GotoLine(2);
    EXPECT_TRUE(Run(ID_TWE_BOOKMARK_TOGGLE));
    EXPECT_TRUE(m_editor->MarkerGet(2) & bookmark);
    m_editor->GotoLine(0);
    EXPECT_TRUE(Run(ID_TWE_BOOKMARK_NEXT));
    EXPECT_EQ(m_editor->GetCurrentLine(), 2);
    EXPECT_TRUE(Run(ID_TWE_BOOKMARK_CLEAR));
    // Searches from the first line on; -1 is the control's answer when no line carries the marker.
    EXPECT_EQ(m_editor->MarkerNext(0, bookmark), -1);
}

TEST_F(EditorCommandsTest, FindNextAndPreviousSetTheDirectionAndFind)
{
    Start("one two one two", 0, 0);
    m_editor->SetFindString("two", false);
    // Flags of 0 lack wxFR_DOWN, which means searching upwards. The first command therefore has to
    // set the direction itself before it can find anything below the caret.
    m_editor->SetFindFlags(0, false);
    EXPECT_TRUE(Run(ID_TWE_FIND_NEXT));
    EXPECT_TRUE(m_editor->GetFindFlags() & wxFR_DOWN);
    EXPECT_EQ(m_editor->GetSelectionStart(), 4);
    // The word stands at positions 4 and 12. A second search must start behind the match already
    // selected, or it would stay at 4.
    EXPECT_TRUE(Run(ID_TWE_FIND_NEXT));
    EXPECT_EQ(m_editor->GetSelectionStart(), 12);
    // Going back from the match at 12 has to clear the direction flag and skip the selected match
    // itself, which leads to the one from 4 to 7.
    EXPECT_TRUE(Run(ID_TWE_FIND_PREV));
    EXPECT_FALSE(m_editor->GetFindFlags() & wxFR_DOWN);
    EXPECT_EQ(m_editor->GetSelectionStart(), 4);
    EXPECT_EQ(m_editor->GetSelectionEnd(), 7);
}

TEST_F(EditorCommandsTest, ClipboardCommandsOfTheirOwn)
{
    // Copy to the primary selection leaves the ordinary clipboard alone.
    PutOnClipboard("ordinary");
    // Positions 5 to 9 cover "this".
    Start("pick this word", 5, 9);
    EXPECT_TRUE(Run(ID_TWE_COPY_PRIMARY));
    // The command has to switch the shared clipboard object back after its copy, or the next
    // ordinary copy or paste would use the primary selection.
    EXPECT_FALSE(wxTheClipboard->IsUsingPrimarySelection());
    wxTextDataObject data;
    wxTheClipboard->UsePrimarySelection(true);
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    // The toolkit frees only the ordinary clipboard's data at exit.
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
    // Restores the ordinary clipboard, both for the second read here and for whatever uses the
    // shared object later.
    wxTheClipboard->UsePrimarySelection(false);
    EXPECT_EQ(data.GetText(), "this");
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), "ordinary");

    // Rectangular paste puts the rows below each other at the caret's column.
    PutOnClipboard("X\nY");
    // The caret stands behind the a, so X goes to column 1 of the first line and Y to column 1 of
    // the second. A plain paste would give "aX\nYb\ncd" instead.
    Start("ab\ncd", 1, 1);
    EXPECT_TRUE(Run(ID_TWE_PASTE_RECT));
    EXPECT_EQ(m_editor->GetText(), "aXb\ncYd");
}

TEST_F(EditorCommandsTest, FileCommands)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("saved.txt", "saved text");
    ASSERT_TRUE(m_editor->LoadFile(path));
    // Goes in at the caret, which is at the start of a freshly loaded document, so the saved file
    // begins with the new word.
    m_editor->AddText("more ");
    EXPECT_TRUE(Run(wxID_SAVE));
    EXPECT_EQ(twtest::ReadBytes(path), "more saved text");
    EXPECT_FALSE(m_editor->GetModify());

    // New asks for the name of the new document.
    twtest::ModalScript script({twtest::EnterText("fresh.rb")});
    // The call returns only when the dialog has been answered, so the script has to exist already.
    EXPECT_TRUE(Run(wxID_NEW));
    EXPECT_EQ(m_editor->GetText(), "");
    EXPECT_EQ(m_editor->GetFileName(), "fresh.rb");
}

TEST_F(EditorCommandsTest, SavePreferencesWritesTheOptionsToTheGlobalConfiguration)
{
    // The command writes into the configuration this object hands out, so it has to exist before
    // the command runs.
    twtest::TempConfig config;
    TwEditorOptions options(0, 0, 0, 0, TWE_CONFIG_PREFS, "untitled.txt", "", "");
    options.SetPrefs(m_prefs);
    m_editor->CreateOptions(options);
    // Changed after the options were given to the editor: the 6 in the configuration shows that
    // saving uses the current table and not values from that moment.
    m_prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 6, true);
    EXPECT_TRUE(Run(ID_TWE_SAVE_PREFERENCES));
    // Starts at a value no check expects, so a failed read cannot look like a stored 6.
    long tabWidth = 0;
    EXPECT_TRUE(config.Config().Read("/TwEditor/Preferences/Tab_Width", &tabWidth));
    EXPECT_EQ(tabWidth, 6);
}

TEST_F(EditorCommandsTest, CommandsOfOtherWindowsAreNotHandled)
{
    // With the whole text selected, an editing command run by mistake would show in the comparison
    // at the end.
    Start("text", 0, 4);
    // The ids come from different enumerations, so they are cast to give the list one element
    // type. The last number stands for an id nobody knows.
    for (int id : {int(ID_TWE_FULLSCREEN), int(ID_TWE_SAVE_ALL), int(wxID_EXIT),
                   int(ID_TWE_SPLIT_VERTICAL), int(ID_TWE_NEXT_PAGE), 9999}) {
        EXPECT_FALSE(Run(id)) << id;
    }
    EXPECT_EQ(m_editor->GetText(), "text");
}

// Both line-end choosers show all three choices: a list fitted by the
// toolkit's font shows two and a half of GTK's rows, beside a scroll bar too
// short to draw.
TEST_F(EditorCommandsTest, LineEndChoosersShowEveryChoice)
{
    Start("a\nb", 0, 0);
    std::vector<int> rowsShown;
    // The ASSERT only leaves this function. A dialog without a list then adds no entry, which the
    // size check after both commands catches.
    const auto countRows = [&](wxDialog& dialog) {
        auto* list = twtest::FindChild<wxListBox>(&dialog);
        ASSERT_NE(list, nullptr);
        // GTK knows its rows once it has laid the list out.
        twtest::PumpUntil([list] { return list->GetCountPerPage() > 0; });
        rowsShown.push_back(list->GetCountPerPage());
    };
    // Each entry first counts the rows and then cancels its dialog, so neither command changes the
    // document or the preferences.
    twtest::ModalScript script({twtest::Inspect(countRows, twtest::Cancel()),
                                twtest::Inspect(countRows, twtest::Cancel())});
    Run(ID_TWE_PREF_EOL_MODE);
    Run(ID_TWE_CONVERT_EOL);
    // Has to stop the test, since the checks below index the vector.
    ASSERT_EQ(rowsShown.size(), 2u);
    EXPECT_GE(rowsShown[0], 3) << "Select EOL mode";
    EXPECT_GE(rowsShown[1], 3) << "Convert End of Line chars";
}

TEST_F(EditorCommandsTest, ValueCommandsKeepWhatTheUserEnters)
{
    Start("a\r\nb", 0, 0);
    // Start() has just set the mode to a plain line feed, so CRLF has to be set after it, in the
    // control and in the table alike.
    m_editor->SetEOLMode(wxSTC_EOL_CRLF);
    m_prefs.SetPrefInt(TWE_PREF_EOL_MODE, wxSTC_EOL_CRLF, true);
    m_prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 4, true);
    // Declared outside the block because the script fills it while the dialog is open and the
    // check comes after the script has gone.
    wxString eolMessage;
    {
        // The entries are used up in the order of the commands below. A command added or moved
        // there needs its entry at the same place, or each later dialog gets the wrong answer.
        twtest::ModalScript script({
            twtest::EnterNumber(3),   // tab width
            twtest::Cancel(),         // tab width
            twtest::EnterNumber(5),   // indent width
            twtest::EnterNumber(100), // long-line column
            twtest::Inspect(
                [&](wxDialog& d) {
                    eolMessage = twtest::FindChild<wxStaticText>(&d)
                                     ? twtest::FindChild<wxStaticText>(&d)->GetLabel()
                                     : wxString();
                },
                twtest::Choose(wxSTC_EOL_LF)), // EOL mode
            twtest::EnterNumber(2),            // zoom
        });
        EXPECT_TRUE(Run(ID_TWE_PREF_TAB_WIDTH));
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_TAB_WIDTH), 3);
        EXPECT_EQ(m_editor->GetTabWidth(), 3);
        // The second entry cancels, so the 3 entered before has to survive.
        EXPECT_TRUE(Run(ID_TWE_PREF_TAB_WIDTH));
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_TAB_WIDTH), 3) << "cancelled";
        EXPECT_TRUE(Run(ID_TWE_PREF_INDENT_WIDTH));
        EXPECT_EQ(m_editor->GetIndent(), 5);
        EXPECT_TRUE(Run(ID_TWE_PREF_EDGE_COLUMN));
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_EDGE_COLUMN), 100);
        EXPECT_TRUE(Run(ID_TWE_PREF_EOL_MODE));
        // Only line ends typed from now on follow the new mode, which is why the text compared
        // next still has its "\r\n".
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_EOL_MODE), wxSTC_EOL_LF);
        EXPECT_EQ(m_editor->GetText(), "a\r\nb") << "existing line ends stay";
        EXPECT_TRUE(Run(ID_TWE_PREF_ZOOM));
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_ZOOM), 2);
    }
    EXPECT_TRUE(eolMessage.Contains("Current EOL : CRLF")) << eolMessage;

    // Without a preference table the control takes the value itself.
    m_editor->RegisterPrefs(TwEditorPrefs());
    // The 7 answers the tab width and the 2 answers the line to go to; the first script ended with
    // its block.
    twtest::ModalScript script({twtest::EnterNumber(7), twtest::EnterNumber(2)});
    EXPECT_TRUE(Run(ID_TWE_PREF_TAB_WIDTH));
    EXPECT_EQ(m_editor->GetTabWidth(), 7);
    Start("1\n2\n3\n", 0, 0);
    EXPECT_TRUE(Run(ID_TWE_GOTO_LINE));
    EXPECT_EQ(m_editor->GetCurrentLine(), 1);
}

TEST_F(EditorCommandsTest, FoldLevelCommandsAskForTheLevel)
{
    SetCppText("a {\n  b {\n    c {\n      d;\n    }\n  }\n}\n");
    m_editor->GotoLine(2);
    // Stays at -1 if the dialog has no spin control, and so fails the check instead of passing by
    // chance.
    long offered = -1;
    twtest::ModalScript script({
        twtest::Inspect(
            [&](wxDialog& d) {
                if (wxSpinCtrl* spin = twtest::FindChild<wxSpinCtrl>(&d))
                    offered = spin->GetValue();
            },
            twtest::EnterNumber(1)),
        twtest::EnterNumber(0),
    });
    // Level 1 is entered: the fold at level 0 stays open, and those at levels 1 and 2 close.
    EXPECT_TRUE(Run(ID_TWE_FOLDS_COLLAPSE_LEVEL));
    EXPECT_EQ(offered, 2) << "the caret line's own level";
    EXPECT_TRUE(m_editor->GetFoldExpanded(0));
    EXPECT_FALSE(m_editor->GetFoldExpanded(1));
    EXPECT_FALSE(m_editor->GetFoldExpanded(2));
    EXPECT_TRUE(Run(ID_TWE_FOLDS_EXPAND_LEVEL));
    EXPECT_TRUE(m_editor->GetFoldExpanded(0));
    EXPECT_FALSE(m_editor->GetFoldExpanded(1)) << "only level 0 expanded";
}

// The first command opens a dialog whose own event loop lets further commands arrive before it has
// ended. The script sends four of them: two to select everything, a save and one that belongs to
// the frame. None may act until the dialog has closed, and none may be lost.
TEST_F(EditorCommandsTest, ACommandArrivingWhileOneRunsWaitsForItsEnd)
{
    twtest::TempDir dir;
    const wxString path = dir.Write("kept.txt", "abc");
    ASSERT_TRUE(m_editor->LoadFile(path));
    m_editor->SetSelection(0, 0);
    // Appending marks the document as modified and leaves the caret at 0, so a later selection end
    // of 4 and a clean modified flag can only come from the waiting commands.
    m_editor->AppendText("d");
    int reachedFrame = 0;
    // Counts menu events the editor passes on to its parent. The handler does not skip them, so
    // each one ends here.
    m_frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++reachedFrame; });
    bool nestedAnswer = true;
    twtest::ModalScript script({[&](wxDialog& dialog) {
        wxCommandEvent nested(wxEVT_MENU, wxID_SELECTALL);
        // Called directly for its answer: the command counts as taken although it only waits.
        nestedAnswer = m_editor->HandleEvent(nested);
        SendMenu(wxID_SELECTALL); // waits for the running command
        SendMenu(wxID_SAVE);      // a save the user asked for is never dropped
        SendMenu(ID_TWE_FULLSCREEN);
        EXPECT_EQ(m_editor->GetSelectionEnd(), 0) << "nothing ran half-way through";
        EXPECT_EQ(reachedFrame, 0) << "nothing passed on while the first command ran";
        dialog.EndModal(wxID_CANCEL);
    }});
    // Returns after the script has closed the dialog; at this point the waiting commands have not
    // been checked yet.
    SendMenu(ID_TWE_PREF_TAB_WIDTH);
    EXPECT_TRUE(nestedAnswer) << "taken, to run once the first has ended";

    // Once it is over, the waiting commands run in order and unknown ones travel on.
    twtest::PumpEvents();
    // "abcd" is four characters long, so selecting everything ends at 4.
    EXPECT_EQ(m_editor->GetSelectionEnd(), 4);
    EXPECT_FALSE(m_editor->GetModify());
    EXPECT_EQ(twtest::ReadBytes(path), "abcd");
    // Just the full-screen command arrives; the others were the editor's own.
    EXPECT_EQ(reachedFrame, 1);
}

TEST_F(EditorCommandsTest, TheEditorsOwnKeys)
{
    const struct
    {
        const char* name;
        int key;
        int modifiers;
        const char* text;
        int anchor;
        int caret;
        const char* expected;
        bool selectionEmpty;
        // When null, the row leaves the clipboard as it is.
        const char* clipboard = nullptr;
        // Tells whether a completion list has to be open right after the key.
        bool completing = false;
    } cases[] = {
        {"Enter breaks the line", WXK_RETURN, wxMOD_NONE, "ab", 1, 1, "a\nb", true},
        {"Ctrl+Enter offers completions instead", WXK_RETURN, wxMOD_CONTROL, "alpha al", 8, 8,
         "alpha al", true, nullptr, true},
        {"Escape collapses the selection", WXK_ESCAPE, wxMOD_NONE, "abc", 0, 2, "abc", true},
        {"Alt+Y removes the blanks around the caret", 'Y', wxMOD_ALT, "a \t  b", 2, 2, "ab", true},
        {"Alt+y as well", 'y', wxMOD_ALT, "a  b", 2, 2, "ab", true},
        {"Alt+Shift+Insert pastes a rectangle", WXK_INSERT, wxMOD_ALT | wxMOD_SHIFT, "ab\ncd", 1, 1,
         "aXb\ncYd", true, "X\nY"},
        {"Shift+Insert alone pastes plainly", WXK_INSERT, wxMOD_SHIFT, "ab\ncd", 1, 1, "aX\nYb\ncd",
         true, "X\nY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clipboard)
            PutOnClipboard(c.clipboard);
        Start(c.text, c.anchor, c.caret);
        // A key event built by hand goes straight to the editor's handlers, so neither the
        // keyboard focus nor the toolkit's translation of keys plays a part.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        // Set through the public member, as wxKeyEvent takes no key code in its constructor.
        key.m_keyCode = c.key;
        key.SetControlDown(c.modifiers & wxMOD_CONTROL);
        key.SetAltDown(c.modifiers & wxMOD_ALT);
        key.SetShiftDown(c.modifiers & wxMOD_SHIFT);
        key.SetEventObject(m_editor);
        // "alpha al" has a single candidate. With the choice of single words switched on, the
        // control would type it in at once and no list would be left to see.
        m_editor->AutoCompSetChooseSingle(false);
        m_editor->GetEventHandler()->ProcessEvent(key);
        EXPECT_EQ(m_editor->AutoCompActive(), c.completing);
        // Closes the list only after its state was checked, so that the next row does not send its
        // key into an open list.
        m_editor->AutoCompCancel();
        EXPECT_EQ(m_editor->GetText(), wxString(c.expected));
        // Compares whether the selection is empty with what the row expects; Escape has to
        // collapse the one from 0 to 2.
        EXPECT_EQ(m_editor->GetSelectionStart() == m_editor->GetSelectionEnd(), c.selectionEmpty);
    }
}
