// The find and replace window driven as a user would: its layout, the
// options as search flags, the remembered texts, finding and replacing in one
// and in all documents, find-all with its results view, the insert menu,
// closing, a regular expression that cannot compile and a target that goes.
#include "app/tarnwick_app.h"
#include "desktop_session.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/find_replace_regex.h"
#include "editor/tw_markers.h"
#include "notebook_fixture.h"
#include "progress_window_driver.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_frame.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

// Drives the find and replace window with simulated clicks, keys and commands, and checks both the
// find events it sends and their effect on the documents. The fixture first resets the
// process-wide TWE_FindReplaceData and last-search variables, then hooks a recorder into the
// notebook that copies each find event to m_sent and passes it on, so the real search still runs.
// A typical test opens files, opens the window over an editor, fills in boxes and options, presses
// a button and compares selections, texts and recorded flags. The later tests make searches or
// replacements slow enough to show a progress window and cancel them midway.
extern int TWE_LastFindFlags;

namespace {
// MarkerGet returns a line's markers as a bit mask in which marker n is bit n, so the marker
// number has to become a bit before it can be tested with &.
constexpr int kBookmark = 1 << TWE_MARKER_BOOKMARK;

// Holds copies of the event's fields, because the event object itself is gone once its dispatch
// ends and the tests look at it later.
struct SentFind
{
    wxEventType type;
    int flags;
    // Taken from the event's extra long. When a line of the results view is chosen it is that
    // line's number counted from 0, so choosing the fourth result records 3.
    long index;
    wxString findText;
    wxString replaceText;
};

class FindDialogTest : public NotebookTest
{
protected:
    // The base SetUp comes first because the recorder is bound to m_notebook. The find data is
    // global and outlives a test, so texts, histories, results and flags left by an earlier test
    // would otherwise show up in the next window.
    void SetUp() override
    {
        NotebookTest::SetUp();
        TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
        TWE_FindReplaceData.SetFindString(wxString());
        TWE_FindReplaceData.SetReplaceString(wxString());
        TWE_FindReplaceData.m_findHistory.Clear();
        TWE_FindReplaceData.m_replaceHistory.Clear();
        TWE_FindReplaceData.m_findAllResults.Clear();
        // Back to the value of wxDefaultSize. Without this the large size remembered by the test
        // that stretches the window to 900 by 700 would carry over into tests that run after it.
        TWE_FindReplaceData.m_dialogSize = wxSize(-1, -1);
        TWE_LastFindText.clear();
        TWE_LastFindFlags = TWE_FIND_DOWN | TWE_FIND_WRAPAROUND;
        // Handlers added with Bind run before those in a class's event table, and one that does
        // not call Skip ends the processing. Skip therefore lets the notebook go on to do the
        // search; without it the events would be recorded but nothing would be found or replaced.
        auto record = [this](wxFindDialogEvent& event) {
            m_sent.push_back({event.GetEventType(), event.GetFlags(), event.GetExtraLong(),
                              event.GetFindString(), event.GetReplaceString()});
            event.Skip();
        };
        // The loop holds plain wxEventType values, which do not tell Bind the class of the event.
        // Wrapping them in wxEventTypeTag supplies wxFindDialogEvent, so one recorder can serve
        // all five types.
        for (const wxEventType type : {wxEVT_FIND, wxEVT_FIND_NEXT, wxEVT_FIND_REPLACE,
                                       wxEVT_FIND_REPLACE_ALL, wxEVT_FIND_CLOSE})
            m_notebook->Bind(wxEventTypeTag<wxFindDialogEvent>(type), record);
    }

    // Destroying a top-level window only queues it for deletion. Pumping events before the base
    // TearDown lets it go while the notebook it was opened over still exists.
    void TearDown() override
    {
        if (wxWindow* open = Dialog())
            open->Destroy();
        twtest::PumpEvents();
        NotebookTest::TearDown();
    }

    // Looks the window up by name on each call instead of keeping a pointer. A window that has
    // closed gives nullptr here, which several tests wait for, and a pointer kept from before the
    // close would dangle.
    static TwEditorFindReplaceDialog* Dialog()
    {
        return wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                             TwEditorFindReplaceDialog);
    }

    // Opens the window over the editor by its own command, as the menu does.
    TwEditorFindReplacePanel* Open(TwEditor* editor, bool replace)
    {
        wxCommandEvent command(wxEVT_MENU, replace ? static_cast<int>(ID_TWE_REPLACE)
                                                   : static_cast<int>(wxID_FIND));
        editor->HandleEvent(command);
        // Clicks need real screen positions, so this waits until the window is on the screen and
        // not merely created. If it never appears, the result is nullptr, which is why callers
        // assert the panel before using it. After opening again, callers must use the newly
        // returned panel and not the old one.
        twtest::PumpUntil([] { return Dialog() && Dialog()->IsShownOnScreen(); });
        TwEditorFindReplaceDialog* dialog = Dialog();
        return dialog ? dialog->GetPanel() : nullptr;
    }

    static void Pump() { twtest::PumpEvents(); }

    // One press of the key, and what it does done.
    static void Key(int keycode) { twtest::PressAndSettle(keycode); }

    // FindWindow searches the whole tree of children, and the cast gives nullptr if the id is
    // missing or belongs to another class of control. Most callers use the result directly, so the
    // id and T must match.
    template <class T> static T* Control(wxWindow* panel, int id)
    {
        return wxDynamicCast(panel->FindWindow(id), T);
    }

    // Puts the text into the find (or replace) box, as typing does.
    static void SetText(wxWindow* panel, const wxString& text, int id = ID_TWE_FINDDLG_FIND_COMBO)
    {
        // Setting a combo box's value sends its text event as typing would. The pump afterwards
        // gives the window a turn to react, since tests read button states such as Replace All's
        // directly after this call.
        Control<wxComboBox>(panel, id)->SetValue(text);
        Pump();
    }

    static void PressFind(wxWindow* panel)
    {
        twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FIND));
    }

    // Start and end are the control's positions, which count bytes and not characters, with the
    // end just past the last byte. "needle" at the top of a file is {0, 6}, and an accented letter
    // held in two UTF-8 bytes counts as 2.
    static std::pair<int, int> Selection(TwEditor* editor)
    {
        return {editor->GetSelectionStart(), editor->GetSelectionEnd()};
    }

    // Grows over the whole test, so a test that checks the count or emptiness clears it right
    // before the action it is interested in.
    std::vector<SentFind> m_sent;
};
} // namespace

// Calls the layout function twice, once with its last argument false and once true. In the first
// form the sizer is only returned and the panel has none; in the second it is attached to the
// panel. Neither form may change the parent's size.
TEST(FindReplaceLayout, BuildsEveryControlAndLeavesTheParentAlone)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("layout"));
    auto* panel = new wxPanel(frame);
    const wxSize before = panel->GetSize();
    wxSizer* top = CreateFindReplaceLayout(panel, false, false);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(panel->GetSizer(), nullptr);
    EXPECT_EQ(panel->GetSize(), before);

    // Walks the ids as a range, so the check box ids from the first to the last must stay
    // consecutive. An id of another kind of control put between them would fail the cast here. The
    // radio buttons further down rely on the same rule.
    for (int id = ID_TWE_FINDDLG_WHOLEWORD; id <= ID_TWE_FINDDLG_BOOKMARKALL; ++id)
        EXPECT_TRUE(wxDynamicCast(panel->FindWindow(id), wxCheckBox)) << id;
    EXPECT_TRUE(wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_DISMISS), wxCheckBox));
    for (int id : {ID_TWE_FINDDLG_FIND_COMBO, ID_TWE_FINDDLG_REPLACE_COMBO})
        EXPECT_TRUE(wxDynamicCast(panel->FindWindow(id), wxComboBox)) << id;
    for (int id : {ID_TWE_FINDDLG_FIND_INSERT, ID_TWE_FINDDLG_REPLACE_INSERT}) {
        auto* insert = wxDynamicCast(panel->FindWindow(id), wxBitmapButton);
        ASSERT_TRUE(insert) << id;
        EXPECT_EQ(insert->GetBitmapLabel().GetSize(), wxSize(5, 9));
    }
    for (int id = ID_TWE_FINDDLG_SCOPE_WHOLE; id <= ID_TWE_FINDDLG_SCOPE_ALLDOCS; ++id)
        EXPECT_TRUE(wxDynamicCast(panel->FindWindow(id), wxRadioButton)) << id;
    const int buttons[] = {ID_TWE_FINDDLG_FIND, ID_TWE_FINDDLG_REPLACE, ID_TWE_FINDDLG_REPLACE_FIND,
                           ID_TWE_FINDDLG_REPLACE_ALL, wxID_CANCEL};
    for (int id : buttons)
        EXPECT_TRUE(wxDynamicCast(panel->FindWindow(id), wxButton)) << id;

    // The nine options fill a grid of two columns; Replace & Find keeps its
    // own width while Replace and Replace All stretch.
    wxSizer* options = TwEditorFindReplacePanel::FindSizerWithWindow(
        panel->FindWindow(ID_TWE_FINDDLG_WHOLEWORD), top);
    auto* grid = wxDynamicCast(options, wxFlexGridSizer);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->GetCols(), 2);
    EXPECT_EQ(grid->GetItemCount(), 9u);
    wxSizer* replaceColumn = TwEditorFindReplacePanel::FindSizerWithWindow(
        panel->FindWindow(ID_TWE_FINDDLG_REPLACE), top);
    ASSERT_TRUE(replaceColumn);
    EXPECT_TRUE(replaceColumn->GetItem(panel->FindWindow(ID_TWE_FINDDLG_REPLACE))->GetFlag() &
                wxEXPAND);
    EXPECT_FALSE(replaceColumn->GetItem(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_FIND))->GetFlag() &
                 wxEXPAND);
    EXPECT_EQ(TwEditorFindReplacePanel::FindParentSizer(replaceColumn, top)->GetItemCount(), 4u);
    // The panel never took this sizer, so it must be deleted here. That frees the nested sizers as
    // well but not the controls, which belong to the panel and go with the frame.
    delete top;

    // 30 by 20 pixels is far too small for the controls, so a layout that fitted the parent to its
    // contents would change the size and be noticed.
    auto* other = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(30, 20));
    CreateFindReplaceLayout(other, false, true);
    EXPECT_NE(other->GetSizer(), nullptr);
    EXPECT_EQ(other->GetSize(), wxSize(30, 20));
    frame->Destroy();
    twtest::PumpEvents();
}

// Compares the flags at three places after one press of Find: in the event, in the global find
// data and in the editor that searched. A flag lost on the way between them shows up as a
// mismatch.
TEST_F(FindDialogTest, EveryOptionReachesTheSearchAsItsFlag)
{
    TwEditor* editor = OpenFile(wxT("a.txt"), "alpha beta\n");
    TwEditorFindReplacePanel* panel = Open(editor, true);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->FindWindow(ID_TWE_FINDDLG_DISMISS)->IsShown()) << "replace mode";
    SetText(panel, wxT("beta"));

    const struct
    {
        int id;
        int flag;
        // False for an option whose box is the opposite of its flag. With Backwards ticked, the
        // expected state is true == false, so TWE_FIND_DOWN must be missing; unticked, it is false
        // == false, so the flag must be set.
        bool setWhenChecked;
    } options[] = {
        {ID_TWE_FINDDLG_WHOLEWORD, TWE_FIND_WHOLEWORD, true},
        {ID_TWE_FINDDLG_MATCHCASE, TWE_FIND_MATCHCASE, true},
        {ID_TWE_FINDDLG_BACKWARDS, TWE_FIND_DOWN, false},
        {ID_TWE_FINDDLG_WRAPAROUND, TWE_FIND_WRAPAROUND, true},
        {ID_TWE_FINDDLG_WORDSTART, TWE_FIND_WORDSTART, true},
        {ID_TWE_FINDDLG_BOOKMARKALL, TWE_FIND_BOOKMARKALL, true},
        {ID_TWE_FINDDLG_REGEXP, TWE_FIND_REGEXP, true},
        {ID_TWE_FINDDLG_FINDALL, TWE_FIND_FINDALL, true},
    };
    for (const auto& option : options) {
        auto* box = Control<wxCheckBox>(panel, option.id);
        // Two clicks check the option both on and off, whichever way it began, and leave the box
        // as it was found. Each following option therefore starts from the same settings.
        for (int round = 0; round < 2; ++round) {
            twtest::ClickAt(box);
            m_sent.clear();
            PressFind(panel);
            ASSERT_FALSE(m_sent.empty()) << option.id;
            const bool set = (m_sent.back().flags & option.flag) != 0;
            EXPECT_EQ(set, box->GetValue() == option.setWhenChecked) << option.id;
            EXPECT_EQ(static_cast<int>(TWE_FindReplaceData.GetFlags()), m_sent.back().flags);
            EXPECT_EQ(editor->GetFindFlags(), m_sent.back().flags) << "the search took them";
        }
    }
    // The scope is compared under its mask and not as a single bit, so a scope flag left over from
    // the previous button would fail. Whole document comes last so that clicking it is a real
    // change from another scope.
    for (const auto& [id, flag] : {std::pair{ID_TWE_FINDDLG_SCOPE_CURSOR, TWE_FIND_FROMCURSOR},
                                   std::pair{ID_TWE_FINDDLG_SCOPE_ALLDOCS, TWE_FIND_ALLDOCS},
                                   std::pair{ID_TWE_FINDDLG_SCOPE_WHOLE, TWE_FIND_WHOLEDOC}}) {
        twtest::ClickAt(panel->FindWindow(id));
        m_sent.clear();
        PressFind(panel);
        ASSERT_FALSE(m_sent.empty());
        EXPECT_EQ(m_sent.back().flags & TWE_FIND_SCOPE_MASK, flag) << id;
    }
}

// Ticking the regular expression box clears and disables Backwards, so the flags sent must contain
// TWE_FIND_DOWN even though Backwards was ticked a moment earlier. In "alpha beta" the pattern
// b.ta matches from 6 to 10. Turning the option off enables Backwards again but does not bring its
// tick back.
TEST_F(FindDialogTest, RegularExpressionsSearchForwardOnly)
{
    TwEditor* editor = OpenFile(wxT("a.txt"), "alpha beta\n");
    TwEditorFindReplacePanel* panel = Open(editor, false);
    ASSERT_TRUE(panel);
    auto* backwards = Control<wxCheckBox>(panel, ID_TWE_FINDDLG_BACKWARDS);
    twtest::ClickAt(backwards);
    ASSERT_TRUE(backwards->GetValue());
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REGEXP));
    EXPECT_FALSE(backwards->GetValue());
    EXPECT_FALSE(backwards->IsEnabled());
    SetText(panel, wxT("b.ta"));
    PressFind(panel);
    ASSERT_FALSE(m_sent.empty());
    EXPECT_TRUE(m_sent.back().flags & TWE_FIND_DOWN);
    EXPECT_EQ(Selection(editor), std::make_pair(6, 10));
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REGEXP));
    EXPECT_TRUE(backwards->IsEnabled());
    EXPECT_FALSE(backwards->GetValue());
}

TEST_F(FindDialogTest, FindAndReplaceTextsAreRememberedNewestFirstAtMostTen)
{
    TwEditor* editor = OpenFile(wxT("a.txt"), "t0 t1 t2 t3 t4 t5 t6 t7 t8 t9 t10 t11\n");
    TwEditorFindReplacePanel* panel = Open(editor, true);
    ASSERT_TRUE(panel);
    // Twelve texts against a limit of ten: after the loop the history runs from t11 down to t2,
    // and t0 and t1 have dropped out.
    for (int i = 0; i < 12; ++i) {
        SetText(panel, wxString::Format(wxT("t%d"), i));
        PressFind(panel);
    }
    // t5 is already in the list, so it must move to the front and not be added a second time. The
    // count stays at ten and t2 stays last; a duplicate would have pushed t2 out.
    SetText(panel, wxT("t5"));
    PressFind(panel);
    const wxString newestFirst[] = {wxT("t5"), wxT("t11"), wxT("t10"), wxT("t9"), wxT("t8"),
                                    wxT("t7"), wxT("t6"),  wxT("t4"),  wxT("t3"), wxT("t2")};
    auto* combo = Control<wxComboBox>(panel, ID_TWE_FINDDLG_FIND_COMBO);
    ASSERT_EQ(TWE_FindReplaceData.m_findHistory.size(), 10u);
    ASSERT_EQ(combo->GetCount(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(TWE_FindReplaceData.m_findHistory[i], newestFirst[i]) << i;
        EXPECT_EQ(combo->GetString(static_cast<unsigned>(i)), newestFirst[i]) << i;
    }

    // The first Find of a text starts a new search; repeating it goes on.
    m_sent.clear();
    // t5 was the text searched last, so this press continues that search with wxEVT_FIND_NEXT.
    // Changing the text to t6 makes the following press a plain wxEVT_FIND.
    PressFind(panel);
    SetText(panel, wxT("t6"));
    PressFind(panel);
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(m_sent[0].type, wxEVT_FIND_NEXT);
    EXPECT_EQ(m_sent[1].type, wxEVT_FIND);

    // Replace texts are kept the same way, and the next window shows both.
    editor->SetSelection(0, 0);
    SetText(panel, wxT("t1"));
    SetText(panel, wxT("x"), ID_TWE_FINDDLG_REPLACE_COMBO);
    // The report is a message box that opens during the click, so its answer has to be arranged
    // beforehand. The same order holds wherever a test expects a box.
    m_boxes.Answer(wxOK);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(TWE_FindReplaceData.m_replaceHistory, wxArrayString(1, wxT("x")));
    // Opening again gives a new panel to read from. The boxes must show the texts used last, t1
    // and x, which reach it through the shared find data.
    panel = Open(editor, true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Control<wxComboBox>(panel, ID_TWE_FINDDLG_FIND_COMBO)->GetValue(), wxT("t1"));
    EXPECT_EQ(Control<wxComboBox>(panel, ID_TWE_FINDDLG_REPLACE_COMBO)->GetValue(), wxT("x"));
}

TEST_F(FindDialogTest, FindsFromTheTopFromTheCursorAndThroughAllDocumentsWithWrapAround)
{
    TwEditor* first = OpenFile(wxT("a.txt"), "needle one\nneedle two\n");
    TwEditor* second = OpenFile(wxT("b.txt"), "hay\nneedle three\n");
    m_notebook->SetSelection(m_notebook->FindEditorPageByFileName(first->GetFileName()));
    Pump();
    // Puts the caret beyond the first match. A search from the caret would find the match at 11,
    // so finding 0 to 6 proves that a whole-document search starts at the top.
    first->GotoPos(8);
    TwEditorFindReplacePanel* panel = Open(first, false);
    ASSERT_TRUE(panel);
    SetText(panel, wxT("needle"));

    // Whole document: the first Find starts at the top.
    PressFind(panel);
    EXPECT_EQ(Selection(first), std::make_pair(0, 6));
    PressFind(panel);
    EXPECT_EQ(Selection(first), std::make_pair(11, 17));
    PressFind(panel);
    EXPECT_EQ(Selection(first), std::make_pair(0, 6)) << "wrapped around";

    // From the cursor.
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_CURSOR));
    first->GotoPos(3);
    // A different text makes this a new search, and the caret at 3 is already past the start of
    // the first match. The next "needl" is therefore the one at 11, ending at 16.
    SetText(panel, wxT("needl"));
    PressFind(panel);
    EXPECT_EQ(Selection(first), std::make_pair(11, 16));

    // All documents: on into the next page, then round to the first again.
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
    // The selection is on the last match of a.txt, so the search has to move on to b.txt, where
    // "needl" follows "hay" and its line break at 4. The next press finds nothing more there and
    // wraps round to position 0 of a.txt.
    PressFind(panel);
    EXPECT_EQ(m_notebook->GetEditor(-1), second);
    EXPECT_EQ(Selection(second), std::make_pair(4, 9));
    PressFind(panel);
    EXPECT_EQ(m_notebook->GetEditor(-1), first);
    EXPECT_EQ(Selection(first), std::make_pair(0, 5));

    // Without wrap-around the search stops at the end.
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_WRAPAROUND));
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_WHOLE));
    // Selects the last match again, with nothing behind it. As wrap-around is now off, the search
    // fails and must leave this selection alone.
    first->SetSelection(11, 16);
    PressFind(panel);
    EXPECT_EQ(Selection(first), std::make_pair(11, 16));
}

TEST_F(FindDialogTest, ReplacesTheSelectedMatchAndEverywhere)
{
    TwEditor* first = OpenFile(wxT("a.txt"), "cat cat\ndog cat\n");
    TwEditor* second = OpenFile(wxT("b.txt"), "cat\n");
    m_notebook->SetSelection(m_notebook->FindEditorPageByFileName(first->GetFileName()));
    Pump();
    TwEditorFindReplacePanel* panel = Open(first, true);
    ASSERT_TRUE(panel);
    SetText(panel, wxT("cat"));
    SetText(panel, wxT("cow"), ID_TWE_FINDDLG_REPLACE_COMBO);
    wxWindow* replace = panel->FindWindow(ID_TWE_FINDDLG_REPLACE);
    EXPECT_FALSE(replace->IsEnabled()) << "nothing selected";

    // Find, then Replace & Find: the selected match, then on to the next.
    PressFind(panel);
    EXPECT_EQ(Selection(first), std::make_pair(0, 3)) << "a new search starts at the top";
    // Moves on to the second match on purpose. The first "cat" then stays unreplaced until Replace
    // All, which is why that report counts exactly 1.
    PressFind(panel);
    ASSERT_EQ(Selection(first), std::make_pair(4, 7));
    ASSERT_TRUE(replace->IsEnabled());
    // Replaces the match at 4 to 7 and then searches on from there. "cow" is as long as "cat", so
    // the match on the second line is still at 12 to 15.
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_FIND));
    EXPECT_EQ(first->GetText(), wxT("cat cow\ndog cat\n"));
    EXPECT_EQ(Selection(first), std::make_pair(12, 15));
    twtest::ClickAt(replace);
    EXPECT_EQ(first->GetText(), wxT("cat cow\ndog cow\n"));

    // Replace All in this document, with its report.
    m_boxes.Answer(wxOK);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL));
    EXPECT_EQ(first->GetText(), wxT("cow cow\ndog cow\n"));
    EXPECT_EQ(second->GetText(), wxT("cat\n"));
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(m_boxes.Shown()[0].message, wxT("Replaced 1 occurances of\n'cat' with 'cow'."));

    // And in all documents.
    first->SetText(wxT("cat cat\n"));
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
    m_boxes.Answer(wxOK);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL));
    EXPECT_EQ(first->GetText(), wxT("cow cow\n"));
    EXPECT_EQ(second->GetText(), wxT("cow\n"));
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_EQ(m_boxes.Shown()[1].message,
              wxT("Replaced 3 occurances of\n'cat' with 'cow'\nin 2 documents."));
}

// Without Match case a replacement that differs from the find text only in
// case is a change all the same: Replace and Replace All are offered and
// write the new case into the document.
TEST_F(FindDialogTest, ReplaceChangesOnlyTheCaseWithoutMatchCase)
{
    // The last two columns build on each other: Replace changes the first match, and Replace All
    // then works on that result. In "one\nthree\n" Find selects the e of "one", Replace gives
    // "onE", and Replace All turns both letters of "three" as well.
    const struct
    {
        const char* find;
        const char* replacement;
        const char* text;
        const char* afterReplace;
        const char* afterReplaceAll;
    } cases[] = {
        {"e", "E", "one\nthree\n", "onE\nthree\n", "onE\nthrEE\n"},
        {"caf\u00e9", "CAF\u00c9", "caf\u00e9 caf\u00e9\n", "CAF\u00c9 caf\u00e9\n",
         "CAF\u00c9 CAF\u00c9\n"},
    };
    int round = 0;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.find);
        // A window left from the previous row still holds that row's texts and editor. It is
        // destroyed and pumped away so that Open returns a new one.
        if (Dialog())
            Dialog()->Destroy();
        Pump();
        TwEditor* editor = OpenFile(wxString::Format("case%d.txt", ++round), row.text);
        ASSERT_TRUE(editor);
        editor->GotoPos(0);
        TwEditorFindReplacePanel* panel = Open(editor, true);
        ASSERT_TRUE(panel);
        // The rows mean nothing with Match case on, so this stops the test if the setting is not
        // as assumed.
        ASSERT_FALSE(Control<wxCheckBox>(panel, ID_TWE_FINDDLG_MATCHCASE)->GetValue());
        SetText(panel, wxString::FromUTF8(row.find));
        SetText(panel, wxString::FromUTF8(row.replacement), ID_TWE_FINDDLG_REPLACE_COMBO);
        wxWindow* replace = panel->FindWindow(ID_TWE_FINDDLG_REPLACE);
        wxWindow* replaceAll = panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL);
        EXPECT_TRUE(replaceAll->IsEnabled());

        PressFind(panel);
        Pump();
        ASSERT_TRUE(replace->IsEnabled()) << "the selection is a match";
        twtest::ClickAt(replace);
        // Compares the bytes the document holds, so the accented row does not depend on a
        // conversion to wxString and back.
        EXPECT_EQ(std::string(editor->GetTextRaw().data()), row.afterReplace);
        m_boxes.Answer(wxOK);
        twtest::ClickAt(replaceAll);
        EXPECT_EQ(std::string(editor->GetTextRaw().data()), row.afterReplaceAll);
    }
}

// Without Match case every search command takes each letter, in any script,
// for its other case: Find, Find next and prior, the Replace buttons' states,
// Replace, Replace All, Find All and Replace All through all documents, with
// pairs whose folding changes the length of the text (sharp s and SS, the
// Kelvin sign and k).
TEST_F(FindDialogTest, EverySearchCommandFindsLettersOfEveryScriptInEitherCase)
{
    const struct
    {
        const char* script;
        const char* small;
        const char* capital;
        bool windows1252 = false; // the files in Windows-1252, not the locale's UTF-8
    } pairs[] = {
        {"Latin with accents", "caf\u00e9", "CAF\u00c9"},
        {"Latin with accents in a Windows-1252 file", "caf\u00e9 na\u00efve",
         "CAF\u00c9 NA\u00cfVE", true},
        {"Latin with umlauts", "b\u00e4r", "B\u00c4R"},
        {"Greek with final sigma", "\u03bb\u03cc\u03b3\u03bf\u03c2",
         "\u039b\u038c\u0393\u039f\u03a3"},
        {"Cyrillic", "\u0434\u043e\u043c", "\u0414\u041e\u041c"},
        {"Armenian", "\u0562\u0561\u057c", "\u0532\u0531\u054c"},
        {"sharp s", "stra\u00dfe", "STRASSE"},
        {"Kelvin sign, three bytes for a k", "kelvin", "\u212aELVIN"},
    };
    int round = 0;
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.script);
        const std::string small = pair.small;
        const std::string capital = pair.capital;
        // Positions count UTF-8 bytes, also for the Windows-1252 file, as the editor's text is
        // UTF-8 whatever the file was. The 3 is the length of " x ". For the Kelvin row the
        // capital form takes 3 + 5 = 8 bytes, so the small one runs from 11 to 17.
        const int capitalLength = static_cast<int>(capital.size());
        const int second = capitalLength + 3;
        const int secondEnd = second + static_cast<int>(small.size());
        const std::string text = capital + " x " + small + "\n" + capital + "\n";
        const wxString findText = wxString::FromUTF8(pair.small);
        // Converts only the content written to the file. ISO-8859-1 and Windows-1252 have the same
        // codes for the accented letters in this row, so the one converter serves for the other.
        const auto bytes = [&pair](const std::string& utf8) {
            return pair.windows1252 ? std::string(wxString::FromUTF8(utf8).mb_str(wxConvISO8859_1))
                                    : utf8;
        };

        if (Dialog())
            Dialog()->Destroy();
        // The previous round left its documents modified. Marking them as saved first means that
        // no page is closed as a changed one.
        for (size_t page = 0; page < m_notebook->GetPageCount(); ++page)
            m_notebook->GetEditor(int(page))->SetSavePoint();
        m_notebook->CloseAllPages(false);
        Pump();
        ++round;
        TwEditor* other = OpenFile(wxString::Format("other%d.txt", round), bytes(capital + "\n"));
        TwEditor* editor = OpenFile(wxString::Format("pair%d.txt", round), bytes(text));
        ASSERT_TRUE(editor && other);
        editor->GotoPos(0);
        // The previous round ended with the scope on all documents. The window takes its options
        // from this data when it opens, so the flags must be set back before Open, or the first
        // Replace All would reach the other file too.
        TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND | TWE_FIND_WHOLEDOC);
        TwEditorFindReplacePanel* panel = Open(editor, true);
        ASSERT_TRUE(panel);
        SetText(panel, findText);
        // Three replacements are tried in turn: the other case of the find text, the find text
        // itself, and a plain R. Only the second would change nothing, and only then must Replace
        // All be disabled.
        SetText(panel, wxString::FromUTF8(capital), ID_TWE_FINDDLG_REPLACE_COMBO);
        wxWindow* replace = panel->FindWindow(ID_TWE_FINDDLG_REPLACE);
        wxWindow* replaceAll = panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL);
        EXPECT_TRUE(replaceAll->IsEnabled()) << "the replacement changes the case";
        SetText(panel, findText, ID_TWE_FINDDLG_REPLACE_COMBO);
        EXPECT_FALSE(replaceAll->IsEnabled()) << "the replacement is the find text";
        SetText(panel, wxT("R"), ID_TWE_FINDDLG_REPLACE_COMBO);
        EXPECT_TRUE(replaceAll->IsEnabled());

        PressFind(panel);
        EXPECT_EQ(Selection(editor), std::make_pair(0, capitalLength)) << "Find";
        Pump();
        EXPECT_TRUE(replace->IsEnabled()) << "the selection is a match";
        // Next goes from the capital form to the small one and prior goes back. That tests folding
        // in both directions and leaves the first match selected for the Replace that follows.
        Command(ID_TWE_FIND_NEXT, editor);
        EXPECT_EQ(Selection(editor), std::make_pair(second, secondEnd)) << "Find next";
        Command(ID_TWE_FIND_PREV, editor);
        EXPECT_EQ(Selection(editor), std::make_pair(0, capitalLength)) << "Find prior";

        twtest::ClickAt(replace);
        EXPECT_EQ(editor->GetText().utf8_string(), "R x " + small + "\n" + capital + "\n");
        m_boxes.Answer(wxOK);
        twtest::ClickAt(replaceAll);
        EXPECT_EQ(editor->GetText(), wxT("R x R\nR\n"));
        // Each round shows two boxes, one for the whole document and one for all documents. The
        // count is therefore odd here (1, 3, 5) and even after the second Replace All (2, 4, 6).
        ASSERT_EQ(m_boxes.Shown().size(), size_t(2 * round - 1));
        EXPECT_EQ(m_boxes.Shown().back().message.utf8_string(),
                  "Replaced 2 occurances of\n'" + small + "' with 'R'.");

        // Restores the three matches that were just replaced. Find All must list exactly 3, as the
        // scope is still this document, and Replace All through all documents must count 3 + 1 =
        // 4.
        editor->SetText(wxString::FromUTF8(text));
        TWE_FindReplaceData.m_findAllResults.Clear();
        twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FINDALL));
        PressFind(panel);
        EXPECT_EQ(TWE_FindReplaceData.m_findAllResults.size(), 3u) << "Find All";
        twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FINDALL));

        twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
        m_boxes.Answer(wxOK);
        twtest::ClickAt(replaceAll);
        EXPECT_EQ(editor->GetText(), wxT("R x R\nR\n"));
        EXPECT_EQ(other->GetText(), wxT("R\n"));
        ASSERT_EQ(m_boxes.Shown().size(), size_t(2 * round));
        EXPECT_EQ(m_boxes.Shown().back().message.utf8_string(),
                  "Replaced 4 occurances of\n'" + small + "' with 'R'\nin 2 documents.");
    }
}

TEST_F(FindDialogTest, FindAllListsEveryMatchAndGoesToItInItsDocument)
{
    TwEditor* first = OpenFile(wxT("main.rb"), "x = 1\nputs x\n");
    TwEditor* second = OpenFile(wxT("lib.rb"), "\n\n\n\n\n\n\n\n\n\n\ny = x + x\n");
    TwEditorFindReplacePanel* panel = Open(first, false);
    ASSERT_TRUE(panel);
    TwEditor* view = panel->GetResultsEditor();
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->IsShown());
    const wxSize small = Dialog()->GetSize();
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FINDALL));
    EXPECT_TRUE(view->IsShown());
    EXPECT_GT(Dialog()->GetSize().y, small.y) << "the window grows for the results";
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
    SetText(panel, wxT("x"));
    PressFind(panel);

    const wxArrayString& results = TWE_FindReplaceData.m_findAllResults;
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(view->GetLineCount(), 5) << "four results and the empty last line";
    EXPECT_EQ(view->GetLine(0), wxT("lib.rb (  12) y = x + x\n"));
    EXPECT_EQ(view->GetLine(3), wxT("main.rb (   2) puts x\n"));
    // Row 0 begins "lib.rb (  12) y = x + x". The name covers positions 0 to 5, the blank is 6,
    // and the number with its brackets covers 7 to 12. The first x of the source line is at 18,
    // where the indicator is checked.
    EXPECT_EQ(view->GetStyleAt(0), 3) << "the file name";
    EXPECT_NE(view->GetStyleAt(6), 3) << "not the blank after it";
    EXPECT_EQ(view->GetStyleAt(7), 4) << "the line number";
    EXPECT_EQ(view->GetStyleAt(12), 4);
    EXPECT_TRUE(view->IndicatorAllOnFor(18) & 1) << "the find text is marked";

    // Choosing a line by Enter goes to that match on its own page.
    m_notebook->SetSelection(m_notebook->FindEditorPageByFileName(second->GetFileName()));
    Pump();
    view->SetFocus();
    view->GotoLine(3);
    // Simulated keys go to whichever window has the focus, and the focus may arrive only after
    // some events. Without the wait, Enter could land in another control.
    ASSERT_TRUE(twtest::PumpUntil([view] { return wxWindow::FindFocus() == view; }));
    m_sent.clear();
    Key(WXK_RETURN);
    ASSERT_FALSE(m_sent.empty());
    EXPECT_EQ(m_sent.back().index, 3);
    EXPECT_EQ(m_notebook->GetEditor(-1), first);
    EXPECT_EQ(Selection(first), std::make_pair(11, 12));
    // The row chosen last carries a bookmark in the results view. After the double click below it
    // must have moved from row 3 to row 1.
    EXPECT_TRUE(view->MarkerGet(3) & kBookmark);

    // A double click on another result, in whichever scope.
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_WHOLE));
    view->GotoLine(1);
    Dialog()->Raise();
    Pump();
    // Aims at the fourth character of row 1. PointFromPosition gives the top edge of a character,
    // so the pointer goes three pixels further down to be inside the row.
    const wxPoint onLine =
        view->ClientToScreen(view->PointFromPosition(view->PositionFromLine(1) + 3));
    twtest::MovePointer(onLine + wxPoint(0, 3));
    wxUIActionSimulator().MouseDblClick();
    twtest::PumpUntil([&] { return m_notebook->GetEditor(-1) == second; });
    EXPECT_EQ(m_notebook->GetEditor(-1), second);
    // Row 1 is the second x of "y = x + x". Eleven line breaks come before that line, so it starts
    // at 11 and this x is at 11 + 8 = 19.
    EXPECT_EQ(Selection(second), std::make_pair(19, 20));
    EXPECT_FALSE(view->MarkerGet(3) & kBookmark);
    EXPECT_TRUE(view->MarkerGet(1) & kBookmark);

    // The empty line after the last result chooses nothing.
    m_sent.clear();
    view->GotoLine(4);
    view->SetFocus();
    ASSERT_TRUE(twtest::PumpUntil([view] { return wxWindow::FindFocus() == view; }));
    Key(WXK_RETURN);
    EXPECT_TRUE(m_sent.empty());

    // A search with Find all off leaves the list as it was.
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FINDALL));
    EXPECT_FALSE(view->IsShown());
    PressFind(panel);
    // results refers to the live global list and is not a copy, so this would notice if the search
    // had cleared or extended it.
    EXPECT_EQ(results.size(), 4u);
}

// A match on a document's last line, which has no line break, is a line of
// the list of its own, and choosing the line after it goes to the next match.
TEST_F(FindDialogTest, FindAllListsAMatchOnALastLineWithoutLineBreakOnItsOwnLine)
{
    TwEditor* alpha = OpenFile(wxT("alpha.rb"), "greet(\"you\")\nfarewell(\"world\")");
    TwEditor* beta = OpenFile(wxT("beta.rb"), "# one\nputs(2)\n");
    TwEditorFindReplacePanel* panel = Open(alpha, false);
    ASSERT_TRUE(panel);
    TwEditor* view = panel->GetResultsEditor();
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FINDALL));
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
    SetText(panel, wxT("("));
    PressFind(panel);

    const wxArrayString& results = TWE_FindReplaceData.m_findAllResults;
    ASSERT_EQ(results.size(), 3u);
    ASSERT_EQ(view->GetLineCount(), 4) << view->GetText();
    for (int line = 0; line < 3; ++line) {
        // A stored result has a part before the first '|' that the view does not show. Trailing
        // blanks and line breaks are stripped on both sides, because the match on the unterminated
        // last line has no line break of its own.
        const wxString shown = results[size_t(line)].AfterFirst('|');
        EXPECT_EQ(view->GetLine(line).Strip(wxString::trailing), shown.Strip(wxString::trailing))
            << line;
        EXPECT_EQ(view->GetStyleAt(view->PositionFromLine(line)), 3) << "the file name of " << line;
    }
    EXPECT_TRUE(view->GetLine(3).empty());

    // Each line goes to its own match, the last one included.
    for (int line = 0; line < 3; ++line) {
        m_sent.clear();
        view->SetFocus();
        view->GotoLine(line);
        ASSERT_TRUE(twtest::PumpUntil([view] { return wxWindow::FindFocus() == view; }));
        Key(WXK_RETURN);
        ASSERT_FALSE(m_sent.empty()) << line;
        EXPECT_EQ(m_sent.back().index, line);
        const wxString shown = results[size_t(line)].AfterFirst('|');
        TwEditor* editor = shown.StartsWith(wxT("alpha.rb")) ? alpha : beta;
        EXPECT_EQ(m_notebook->GetEditor(-1), editor) << line;
        EXPECT_EQ(editor->GetSelectedText(), wxT("(")) << line;
        // The control counts lines from 0 and the list from 1. The number is padded to four
        // places, so a match on the second line must appear as "(   2) ".
        const int matchLine = editor->LineFromPosition(editor->GetSelectionStart()) + 1;
        EXPECT_TRUE(shown.Contains(wxString::Format(wxT("(%4d) "), matchLine))) << line;
    }
}

TEST_F(FindDialogTest, FindAllRemembersTheWindowSizeAndBookmarkAllMarksLines)
{
    TwEditor* editor = OpenFile(wxT("a.txt"), "one\ntwo\none\n");
    // Set before the window opens, so that it comes up with Find all already ticked and its
    // results view showing, without a click.
    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL | TWE_FIND_BOOKMARKALL);
    TwEditorFindReplacePanel* panel = Open(editor, false);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetResultsEditor()->IsShown());
    SetText(panel, wxT("one"));
    PressFind(panel);
    EXPECT_EQ(TWE_FindReplaceData.m_findAllResults.size(), 2u);
    EXPECT_TRUE(editor->MarkerGet(0) & kBookmark);
    EXPECT_FALSE(editor->MarkerGet(1) & kBookmark);
    EXPECT_TRUE(editor->MarkerGet(2) & kBookmark);

    Dialog()->SetSize(wxSize(900, 700));
    // The new size reaches the find data through a size event. It is compared with 800 and not
    // with the requested 900, since a window manager may grant a different size.
    twtest::PumpUntil([] { return TWE_FindReplaceData.m_dialogSize.x >= 800; });
    const wxSize remembered = TWE_FindReplaceData.m_dialogSize;
    EXPECT_GE(remembered.x, 800);
    panel = Open(editor, false);
    ASSERT_TRUE(panel);
    EXPECT_GE(Dialog()->GetSize().x, remembered.x);
    EXPECT_GE(Dialog()->GetSize().y, remembered.y);
}

// Tries three ways out: Escape in the find box, Close on the window, and a click on the Cancel
// button. The second is done in replace mode. Each must remove the window and send exactly one
// wxEVT_FIND_CLOSE, so a path that both closes and reports by itself would be caught by the count.
TEST_F(FindDialogTest, ClosesOnEscapeAndItsCloseBoxWithOneFindClose)
{
    TwEditor* editor = OpenFile(wxT("a.txt"));
    for (int way = 0; way < 3; ++way) {
        TwEditorFindReplacePanel* panel = Open(editor, way == 1);
        ASSERT_TRUE(panel);
        Dialog()->Raise();
        Pump();
        m_sent.clear();
        if (way == 0) {
            ASSERT_TRUE(twtest::GiveKeyboard(panel->FindWindow(ID_TWE_FINDDLG_FIND_COMBO)));
            Key(WXK_ESCAPE);
        } else if (way == 1) {
            Dialog()->Close();
        } else {
            twtest::ClickAt(panel->FindWindow(wxID_CANCEL));
        }
        twtest::PumpUntil([] { return Dialog() == nullptr; });
        EXPECT_EQ(Dialog(), nullptr) << way;
        ASSERT_EQ(m_sent.size(), 1u) << way;
        EXPECT_EQ(m_sent[0].type, wxEVT_FIND_CLOSE);
    }
}

TEST_F(FindDialogTest, DismissClosesTheFindWindowAfterTheFirstFind)
{
    TwEditor* editor = OpenFile(wxT("a.txt"), "abc abc\n");
    TwEditorFindReplacePanel* panel = Open(editor, false);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_COMBO)->IsShown());
    EXPECT_FALSE(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL)->IsShown());
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_DISMISS));
    SetText(panel, wxT("abc"));
    PressFind(panel);
    EXPECT_EQ(Dialog(), nullptr);
    // Dismissing gives a different sequence from the other ways of closing: the find first, then
    // two close events. Code that handles wxEVT_FIND_CLOSE must therefore cope with a second one
    // for the same window.
    ASSERT_EQ(m_sent.size(), 3u);
    EXPECT_EQ(m_sent[0].type, wxEVT_FIND);
    EXPECT_EQ(m_sent[1].type, wxEVT_FIND_CLOSE);
    EXPECT_EQ(m_sent[2].type, wxEVT_FIND_CLOSE);
    EXPECT_EQ(Selection(editor), std::make_pair(0, 3));
}

// Follows the flags all the way round: from the controls to the find data, into the configuration,
// back into the find data and into a new window. The expected value is the fixture's two default
// flags plus the two options clicked here.
TEST_F(FindDialogTest, FlagsChangedInTheWindowAreKeptInTheConfiguration)
{
    TwEditor* editor = OpenFile(wxT("a.txt"));
    TwEditorFindReplacePanel* panel = Open(editor, false);
    ASSERT_TRUE(panel);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_MATCHCASE));
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_CURSOR));
    SetText(panel, wxT("text"));
    PressFind(panel);
    const int flags =
        TWE_FIND_DOWN | TWE_FIND_WRAPAROUND | TWE_FIND_MATCHCASE | TWE_FIND_FROMCURSOR;
    EXPECT_EQ(static_cast<int>(TWE_FindReplaceData.GetFlags()), flags);

    twtest::TempConfig config;
    m_options.SetOption(TWE_OPTION_CFGPATH_BASE, wxT("/TwEditor"));
    m_options.SetOption(TWE_OPTION_CFGPATH_FINDREPLACE, wxT("FindReplace"));
    // Adds the find and replace bit to those already set, so the other parts of the configuration
    // are kept. Options are stored as text, hence the formatting.
    m_options.SetOption(TWE_OPTION_CONFIG,
                        wxString::Format(wxT("%ld"), m_options.GetOptionInt(TWE_OPTION_CONFIG) |
                                                         TWE_CONFIG_FINDREPLACE));
    m_options.SaveConfig(config.Config());
    long stored = 0;
    EXPECT_TRUE(config.Config().Read(wxT("/TwEditor/FindReplace/FindFlags"), &stored))
        << config.FlushAndRead();
    EXPECT_EQ(stored, flags);

    // The next window shows what was stored.
    TWE_FindReplaceData.SetFlags(0);
    TWE_FindReplaceData.LoadConfig(config.Config(), wxT("/TwEditor/FindReplace/"));
    panel = Open(editor, false);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Control<wxCheckBox>(panel, ID_TWE_FINDDLG_MATCHCASE)->GetValue());
    EXPECT_TRUE(Control<wxRadioButton>(panel, ID_TWE_FINDDLG_SCOPE_CURSOR)->GetValue());
}

TEST_F(FindDialogTest, InsertMenuPutsItsPieceAtTheRememberedCaret)
{
    TwEditor* editor = OpenFile(wxT("a.txt"));
    TwEditorFindReplacePanel* panel = Open(editor, true);
    ASSERT_TRUE(panel);
    auto* find = Control<wxComboBox>(panel, ID_TWE_FINDDLG_FIND_COMBO);
    wxMenu* menu = panel->GetInsertMenu();
    ASSERT_TRUE(menu);

    // Whether the regular expression entries are enabled is settled when the menu is prepared.
    // That is why it is prepared again after the option is ticked.
    panel->PrepareInsertMenu(Control<wxComboBox>(panel, ID_TWE_FINDDLG_REPLACE_COMBO));
    EXPECT_FALSE(menu->IsEnabled(ID_TWE_MENU_REGEXP)) << "no regular expression search";
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REGEXP));
    panel->PrepareInsertMenu(find);
    EXPECT_TRUE(menu->IsEnabled(ID_TWE_MENU_REGEXP));

    // The caret must end where typing goes on: between the brackets of a pair, or after a plain
    // character. For the tagged group, four characters go into "abcdef" at 3 and the caret lands
    // at 5, between \( and \).
    const struct
    {
        const char* before;
        long caret;
        int id;
        const char* after;
        long caretAfter;
    } cases[] = {
        {"", 0, ID_TWE_INSERT_REGEXP_NOTRANGE, "[^]", 2},
        {"abcdef", 3, ID_TWE_INSERT_REGEXP_TAGGED, "abc\\(\\)def", 5},
        {"ab", 2, ID_TWE_INSERT_CHAR_TAB, "ab\t", 3},
        {"ab", 1, ID_TWE_INSERT_REGEXP_RANGE, "a[]b", 2},
    };
    for (const auto& c : cases) {
        find->SetValue(c.before);
        // The order matters: taking the focus can select a box's text or move its caret, so the
        // caret is set after that, and the menu is prepared last, when the caret is where the
        // piece should go.
        find->SetFocus();
        find->SetInsertionPoint(c.caret);
        Pump();
        panel->PrepareInsertMenu(find);
        wxCommandEvent chosen(wxEVT_MENU, c.id);
        chosen.SetEventObject(menu);
        panel->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_EQ(find->GetValue(), c.after) << c.after;
        EXPECT_EQ(find->GetInsertionPoint(), c.caretAfter) << c.after;
    }
}

// Chosen from the real pop-up menu, an item leaves the caret where it puts
// it, whether or not a window manager hands the focus back to the window when
// the menu closes: the next key goes in there and replaces nothing.
TEST_F(FindDialogTest, InsertMenuChosenFromItsPopUpLeavesTheCaretAfterThePiece)
{
    TwEditor* editor = OpenFile(wxT("a.txt"));
    // The body runs once for each desktop. An ASSERT in it only leaves the lambda, and it destroys
    // its window at the end so that the next run opens its own.
    twtest::OnBothDesktops([&] {
        TwEditorFindReplacePanel* panel = Open(editor, false);
        ASSERT_TRUE(panel);
        auto* find = Control<wxComboBox>(panel, ID_TWE_FINDDLG_FIND_COMBO);
        find->SetValue(wxT("ab"));
        // Into the text (at its start), then the caret between its two letters.
        twtest::ClickAt(find, wxPoint(6, 6));
        Key(WXK_HOME);
        Key(WXK_RIGHT);
        ASSERT_EQ(find->GetInsertionPoint(), 1);

        // "Tab character" is the menu's first item.
        twtest::ChooseFromPopUp(panel->FindWindow(ID_TWE_FINDDLG_FIND_INSERT),
                                panel->GetInsertMenu(), 1);
        twtest::PumpUntil([find] { return find->GetValue() == wxT("a\tb"); });
        EXPECT_EQ(find->GetValue(), wxT("a\tb"));
        EXPECT_EQ(find->GetInsertionPoint(), 2);
        long from = -1, to = -1;
        // An equal start and end mean that nothing is selected. If the box came back from the menu
        // with its text selected, the z below would overwrite it.
        find->GetSelection(&from, &to);
        EXPECT_EQ(from, to) << "nothing is selected";

        Key('z');
        EXPECT_EQ(find->GetValue(), wxT("a\tzb")) << "the next key goes in at the caret";
        Dialog()->Destroy();
        twtest::PumpUntil([] { return Dialog() == nullptr; });
    });
}

// The check must agree with the control's engine: every pattern it refuses
// finds nothing even in a text that holds it, and every one it accepts finds
// its match.
TEST_F(FindDialogTest, RegularExpressionsThatCannotCompileAreReportedNotSearched)
{
    // With posix false, \( and \) make groups and plain brackets are ordinary characters; with
    // posix true it is the reverse, so \(a just finds "(a". Braces do not count repeats, as x\{2\}
    // matches the text "x{2}". The last row has ten groups, one more than the nine the engine can
    // hold.
    const struct
    {
        const char* pattern;
        const char* text;
        bool posix;
        bool valid;
    } cases[] = {
        {"a\\(b\\)c\\1", "abcb", false, true},
        {"[]a]x", "]x", false, true},
        {"[a\\]b]", "]", false, true},
        {"a**", "aa", false, true},
        {"x\\{2\\}", "x{2}", false, true},
        {"(a)\\1", "aa", true, true},
        {"\\(a", "(a", true, true},
        {"a\\", "a\\", false, true},
        {"\\(", "(", false, false},
        {"a\\)", "a)", false, false},
        {"\\(\\)", "x", false, false},
        {"[a", "[a", false, false},
        {"[^]", "^]", false, false},
        {"\\1", "\\1", false, false},
        {"\\(a\\1\\)", "aa", false, false},
        {"*a", "*a", false, false},
        {"^+", "+", false, false},
        {"\\(a\\)*", "a", false, false},
        {"(*)", "*", true, false},
        {"\\(a\\)\\(b\\)\\(c\\)\\(d\\)\\(e\\)\\(f\\)\\(g\\)\\(h\\)\\(i\\)\\(j\\)", "abcdefghij",
         false, false},
    };
    TwEditor* editor = OpenFile(wxT("probe.txt"));
    for (const auto& c : cases) {
        EXPECT_EQ(CheckFindRegex(c.pattern, c.posix).empty(), c.valid) << c.pattern;
        editor->SetText(c.text);
        editor->SetSearchFlags(wxSTC_FIND_REGEXP | (c.posix ? wxSTC_FIND_POSIX : 0));
        editor->SetTargetRange(0, editor->GetLength());
        // SearchInTarget gives the position of the match, or a negative number both for no match
        // and for a bad pattern. Testing only the sign therefore covers both kinds of failure.
        EXPECT_EQ(editor->SearchInTarget(c.pattern) >= 0, c.valid) << "engine: " << c.pattern;
    }

    editor->SetText(wxT("(a)"));
    TwEditorFindReplacePanel* panel = Open(editor, false);
    ASSERT_TRUE(panel);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REGEXP));
    SetText(panel, wxT("\\(a"));
    m_sent.clear();
    m_boxes.Answer(wxOK);
    PressFind(panel);
    // The pattern is checked before an event is sent, so a refused one must leave the recorder
    // empty and show its reason in the box instead.
    EXPECT_TRUE(m_sent.empty()) << "nothing was searched";
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(m_boxes.Shown()[0].message.Contains(wxT("never closed")))
        << m_boxes.Shown()[0].message;
}

TEST_F(FindDialogTest, FollowsTheCurrentEditorAndStopsWhenItsTargetIsGone)
{
    TwEditor* first = OpenFile(wxT("a.txt"), "word\n");
    OpenFile(wxT("b.txt"), "word\n");
    TwEditorFindReplacePanel* panel = Open(first, false);
    ASSERT_TRUE(panel);
    SetText(panel, wxT("word"));
    PressFind(panel);
    EXPECT_EQ(panel->GetEditor(), m_notebook->GetEditor(-1));
    // With exactly two pages, 1 minus the selection switches from page 0 to 1 or from 1 to 0,
    // whichever is current.
    m_notebook->SetSelection(1 - m_notebook->GetSelection());
    Pump();
    EXPECT_EQ(panel->GetEditor(), m_notebook->GetEditor(-1)) << "follows the page";

    // A target that is destroyed under the window leaves it harmless.
    auto* other = new wxWindow(m_frame, wxID_ANY);
    panel->SetTargetWindow(other);
    other->Destroy();
    Pump();
    EXPECT_EQ(panel->GetTargetWindow(), nullptr);
    EXPECT_EQ(panel->GetEditor(), nullptr);
    EXPECT_FALSE(panel->FindWindow(ID_TWE_FINDDLG_FIND)->IsEnabled());
    m_sent.clear();
    panel->SendEvent(wxEVT_FIND_NEXT);
    EXPECT_TRUE(m_sent.empty());
}

TEST(FindDialogFromTheFrame, MenuCommandsOpenTheWindowOverTheirNotebookOrSplitView)
{
    twtest::TempConfig config;
    for (const bool withNotebook : {true, false}) {
        // The two rounds build a frame with tabs and one with a split view. The second has no
        // other documents to search, so the All documents scope must be hidden there.
        const long bits =
            TWE_FRAME_MENUBAR | (withNotebook ? TWE_FRAME_NOTEBOOK : TWE_FRAME_SPLITTER);
        TwEditorOptions options = wxGetApp().CreateStartupOptions();
        options.SetOption(TWE_OPTION_FRAME, wxString::Format(wxT("%ld"), bits));
        if (withNotebook)
            options.GetMenuManager()->InitForNotebook();
        auto* frame =
            new TwEditorFrame(nullptr, wxID_ANY, wxT("P"), wxPoint(0, 0), wxSize(680, 600));
        frame->CreateOptions(options);
        frame->Show();
        twtest::PumpEvents();
        TwEditor* editor = frame->GetEditor(-1);
        ASSERT_TRUE(editor);
        wxWindow* splitter = wxDynamicCast(editor->GetParent(), TwEditorSplitter);
        // The window's parent should be the notebook if there is one, otherwise the splitter
        // around the editor, and the editor itself only if its parent is no splitter.
        wxWindow* expected = withNotebook ? frame->GetEditorNotebook()
                                          : (splitter ? splitter : static_cast<wxWindow*>(editor));

        for (const int id : {static_cast<int>(wxID_FIND), static_cast<int>(ID_TWE_REPLACE)}) {
            wxCommandEvent command(wxEVT_MENU, id);
            command.SetEventObject(frame);
            EXPECT_TRUE(frame->HandleEvent(command));
            twtest::PumpEvents();
            auto* dialog = wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                                         TwEditorFindReplaceDialog);
            ASSERT_TRUE(dialog) << id;
            EXPECT_TRUE(dialog->IsShown());
            EXPECT_EQ(dialog->GetParent(), expected) << id;
            EXPECT_EQ(dialog->GetTitle(),
                      id == wxID_FIND ? wxT("Find dialog") : wxT("Replace dialog"));
            wxWindow* panel = dialog->GetPanel();
            EXPECT_EQ(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS)->IsShown(), withNotebook);
            EXPECT_EQ(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL)->IsShown(),
                      id == ID_TWE_REPLACE);
        }
        frame->Destroy();
        twtest::PumpEvents();
        EXPECT_EQ(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr), nullptr)
            << "the window goes with the window it was opened over";
    }
    // This test runs without the fixture, so nothing else undoes changes to the global flags. It
    // puts back the same defaults that the fixture's SetUp uses.
    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
}

// ------------------------------------------------------------ searches that take long

namespace {
// A line on which the control's engine backtracks for a very long time
// before it finds nothing.
std::string LongLineOfA()
{
    // With a*b, the star can take the rest of the line from each starting point and then give it
    // back letter by letter, looking for a b that is not there. That is about 50000 * 50000 / 2,
    // or 1.25 billion, steps.
    return std::string(50000, 'a') + "\n";
}
} // namespace

// Each of these patterns keeps the control's engine busy for many seconds
// (the last one practically for ever) on the line.
TEST_F(FindDialogTest, ARegularExpressionFindThatTakesLongShowsProgressAndEscapeStopsIt)
{
    TwEditor* editor = OpenFile(wxT("long.txt"), LongLineOfA());
    TwEditorFindReplacePanel* panel = Open(editor, false);
    ASSERT_TRUE(panel);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REGEXP));
    for (const char* pattern : {".*b", "a*b", "a*a*a*a*a*a*b"}) {
        SCOPED_TRACE(pattern);
        // A caret away from the start makes a change visible: a stopped search that jumped to the
        // top or selected something would not leave 3, 3.
        editor->SetSelection(3, 3);
        SetText(panel, pattern);
        {
            // Must exist before the click, because PressFind returns only when the search has
            // ended, and the progress window has to be answered in the meantime. The braces end
            // the driver before the results are checked.
            twtest::ProgressWindowDriver user(editor,
                                              twtest::ProgressWindowDriver::Answer::EscapeKey);
            PressFind(panel);
            EXPECT_TRUE(user.Appeared()) << "progress shows while the search runs";
            EXPECT_GT(user.PaintsWhileShown(), 0) << "the window repaints meanwhile";
            EXPECT_TRUE(user.Answered());
        }
        Pump();
        EXPECT_EQ(twtest::ShownProgressWindow(), nullptr) << "Escape ended the search";
        EXPECT_EQ(Selection(editor), std::make_pair(3, 3)) << "a stopped search selects nothing";
        EXPECT_TRUE(m_boxes.Shown().empty());
        EXPECT_TRUE(panel->FindWindow(ID_TWE_FINDDLG_FIND)->IsEnabled())
            << "the same text can be searched again";
    }
}

TEST_F(FindDialogTest, AfterACancelledSearchTheButtonsFollowTheTextAsBefore)
{
    // Pages in name order: a.txt holds no match; b.txt holds the line that
    // keeps the engine busy.
    TwEditor* first = OpenFile(wxT("a.txt"), "no match here\n");
    OpenFile(wxT("b.txt"), LongLineOfA());
    m_notebook->SetSelection(0);
    Pump();
    TwEditorFindReplacePanel* panel = Open(first, false);
    ASSERT_TRUE(panel);
    wxWindow* find = panel->FindWindow(ID_TWE_FINDDLG_FIND);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REGEXP));
    SetText(panel, wxT("a*b"));
    // Not found in this document: Find waits for another text or option.
    PressFind(panel);
    // A completed search without a match disables Find, while a cancelled one must not, as it has
    // not shown that the text is missing. Changing the scope enables the button again, which the
    // second half of the test needs.
    EXPECT_FALSE(find->IsEnabled());
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
    ASSERT_TRUE(find->IsEnabled());
    {
        twtest::ProgressWindowDriver user(first,
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        PressFind(panel);
        EXPECT_TRUE(user.Appeared());
        EXPECT_TRUE(user.Answered());
    }
    Pump();
    EXPECT_TRUE(find->IsEnabled()) << "a cancelled search can be run again";
}

TEST_F(FindDialogTest, ACancelledReplaceAllLeavesEachDocumentWholeOrUntouched)
{
    // Pages in name order: a.txt, b.txt, c.txt. The long line holds up the
    // search in b.txt, whose own match comes after it.
    TwEditor* first = OpenFile(wxT("a.txt"), "ab ab\n");
    // This document also has a match ahead of the long line. Staying untouched means that not even
    // that one may have been replaced when the cancel comes.
    TwEditor* slow = OpenFile(wxT("b.txt"), "ab\n" + LongLineOfA() + "ab\n");
    TwEditor* last = OpenFile(wxT("c.txt"), "ab\n");
    // Starts the documents with nothing to undo, so CanUndo being false later proves that no edit
    // was made and not merely that the text looks the same.
    for (TwEditor* editor : {first, slow, last})
        editor->EmptyUndoBuffer();
    const wxString slowText = slow->GetText();

    TwEditorFindReplacePanel* panel = Open(first, true);
    ASSERT_TRUE(panel);
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REGEXP));
    twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
    SetText(panel, wxT("a*b"));
    SetText(panel, wxT("X"), ID_TWE_FINDDLG_REPLACE_COMBO);
    m_boxes.Answer(wxOK);
    {
        twtest::ProgressWindowDriver user(slow, twtest::ProgressWindowDriver::Answer::CancelButton);
        // Cancelled once the first document is done, while b.txt is searched.
        user.AnswerOnceTrue([first] { return first->GetText() == wxT("X X\n"); });
        twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL));
        EXPECT_TRUE(user.Appeared());
        EXPECT_TRUE(user.Answered());
    }
    Pump();
    EXPECT_EQ(first->GetText(), wxT("X X\n")) << "replaced before the cancel";
    EXPECT_EQ(slow->GetText(), slowText) << "cancelled while searched: untouched";
    EXPECT_FALSE(slow->CanUndo());
    EXPECT_EQ(last->GetText(), wxT("ab\n")) << "never reached";
    // One undo step puts the replaced document back whole.
    first->Undo();
    EXPECT_EQ(first->GetText(), wxT("ab ab\n"));
    EXPECT_FALSE(first->CanUndo());
    // What was done is reported.
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    // The count covers only documents that were finished: a.txt was replaced, b.txt was given up
    // and c.txt was not reached.
    EXPECT_TRUE(m_boxes.Shown()[0].message.Contains(wxT("in 1 documents")))
        << m_boxes.Shown()[0].message;
}

namespace {
// Many short lines with three matches of "the" each: replacing them takes
// far longer than finding them.
std::string LinesOfThe()
{
    std::string text;
    // Three matches on each of 150000 lines make 450000 per document, the number the report is
    // checked against further down. Changing either figure means changing that one too.
    for (int n = 1; n <= 150000; ++n)
        text += "line " + std::to_string(n) + ": the cat sat on the mat near the door\n";
    return text;
}

std::string ReplacedLinesOfThe(std::string text)
{
    // Goes on three characters after each replacement, past the text just written. "teh" is as
    // long as "the", so the string keeps its length and nothing is shifted. The parameter is a
    // copy, and the caller's text stays as it was.
    for (size_t at = text.find("the"); at != std::string::npos; at = text.find("the", at + 3))
        text.replace(at, 3, "teh");
    return text;
}

std::string Raw(TwEditor* editor)
{
    // Takes the bytes with their length, so the comparison with the generated text needs no
    // conversion of several megabytes to wxString.
    const wxCharBuffer text = editor->GetTextRaw();
    return std::string(text.data(), text.length());
}
} // namespace

// Cancel at the moment the progress shows, which is while the first
// document's matches are being replaced.
TEST_F(FindDialogTest, ReplaceAllCancelledWhileReplacingLeavesEachDocumentWholeOrUntouched)
{
    const std::string text = LinesOfThe();
    const std::string replaced = ReplacedLinesOfThe(text);
    for (const bool allDocuments : {false, true}) {
        SCOPED_TRACE(allDocuments ? "all documents" : "whole document");
        std::vector<TwEditor*> documents;
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            documents.push_back(OpenFile(name, text));
            if (!allDocuments)
                break;
        }
        TwEditor* shown = m_notebook->GetEditor(-1);
        TwEditorFindReplacePanel* panel = Open(documents[0], true);
        ASSERT_TRUE(panel);
        if (allDocuments)
            twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_SCOPE_ALLDOCS));
        SetText(panel, wxT("the"));
        SetText(panel, wxT("teh"), ID_TWE_FINDDLG_REPLACE_COMBO);
        const size_t boxesBefore = m_boxes.Shown().size();
        m_boxes.Answer(wxOK);
        {
            twtest::ProgressWindowDriver user(shown,
                                              twtest::ProgressWindowDriver::Answer::CancelButton);
            twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL));
            EXPECT_TRUE(user.Appeared());
            EXPECT_GT(user.PaintsWhileShown(), 0) << "the windows are painted meanwhile";
            EXPECT_TRUE(user.Answered());
        }
        Pump();
        EXPECT_EQ(twtest::ShownProgressWindow(), nullptr);

        // How far the replacing gets before the cancel depends on the machine's speed, so no fixed
        // number of finished documents is expected. Instead, each must equal either the original
        // or the fully replaced text, and whole counts the latter.
        int whole = 0;
        for (TwEditor* document : documents) {
            const std::string now = Raw(document);
            if (now == replaced) {
                ++whole;
                document->Undo();
                // Compares inside EXPECT_TRUE because EXPECT_EQ would print both texts, several
                // megabytes each, if it failed.
                EXPECT_TRUE(Raw(document) == text) << "one undo step puts it back";
            } else {
                EXPECT_TRUE(now == text) << "a document is replaced whole or not at all";
                EXPECT_FALSE(document->GetModify());
            }
            // Holds in both cases: an untouched document has no edit to take back, and a replaced
            // one has nothing left after the single Undo above. Replacements recorded as separate
            // steps would fail here.
            EXPECT_FALSE(document->CanUndo());
        }
        EXPECT_LT(whole, static_cast<int>(documents.size())) << "cancelled before the end";
        ASSERT_EQ(m_boxes.Shown().size(), boxesBefore + 1);
        const wxString message = m_boxes.Shown().back().message;
        EXPECT_TRUE(message.StartsWith(wxT("Replace All was cancelled"))) << message;
        // With one document, whole must be 0 here, so the report says that nothing was replaced.
        // With three it may be up to 2, and two finished documents must be reported as 900000
        // replacements.
        if (whole > 0)
            EXPECT_TRUE(
                message.Contains(wxString::Format(wxT("Replaced %d occurances"), whole * 450000)) &&
                message.Contains(wxString::Format(wxT("in %d documents"), whole)))
                << message;
        else
            EXPECT_TRUE(message.Contains(wxT("nothing was replaced"))) << message;

        // Closes the window before its notebook is replaced, then starts the next round with a new
        // notebook so that it does not meet the documents and undo history of this one.
        if (wxWindow* open = Dialog())
            open->Destroy();
        MakeNotebook(TWE_NOTEBOOK_SORT_PAGES | TWE_NOTEBOOK_PAGE_TITLES);
    }
}
