// Finding and replacing in a real editor window: single finds with each flag,
// Find next, the find dialog's events, find-all result lines, bookmark-all,
// replace and replace-all.
#include "editor/find_results.h"
#include "editor/tw_markers.h"
#include "editor_window_fixture.h"
#include "support/environment_locale.h"

#include <wx/fdrepdlg.h>
#include <wx/utils.h>

#include <cstdlib>

namespace {
constexpr int DOWN = TWE_FIND_DOWN;
constexpr int WRAP = TWE_FIND_WRAPAROUND;
constexpr int CASE = TWE_FIND_MATCHCASE;
constexpr int WORD = TWE_FIND_WHOLEWORD;
constexpr int START = TWE_FIND_WORDSTART;
constexpr int REGEX = TWE_FIND_REGEXP;
constexpr int kBookmark = 1 << TWE_MARKER_BOOKMARK;

class EditorFindTest : public EditorWindowTest
{
protected:
    // Sends one of the find dialog's events to the editor, as the dialog would.
    bool SendFind(TwEditor* editor, wxEventType type, const wxString& text, int flags,
                  long index = -1, const wxString& replacement = wxString())
    {
        wxFindDialogEvent event(type, editor->GetId());
        event.SetEventObject(editor);
        event.SetFindString(text);
        event.SetReplaceString(replacement);
        event.SetFlags(flags);
        event.SetExtraLong(index);
        return editor->GetEventHandler()->ProcessEvent(event);
    }
    bool SendFind(wxEventType type, const wxString& text, int flags, long index = -1,
                  const wxString& replacement = wxString())
    {
        return SendFind(m_editor, type, text, flags, index, replacement);
    }

    void Select(int start, int end) { m_editor->SetSelection(start, end); }
    std::pair<int, int> Selection()
    {
        return {m_editor->GetSelectionStart(), m_editor->GetSelectionEnd()};
    }
};
} // namespace

TEST_F(EditorFindTest, FindStringHonoursEachFlag)
{
    //                     0    5    10   15   20   25
    m_editor->SetText("Foo foo food xfoo foo_bar\nFOO");
    const struct
    {
        const char* name;
        const char* text;
        int start;
        int flags;
        int expectedStart;
        int expectedEnd;
    } cases[] = {
        {"any case by default", "foo", 1, DOWN, 4, 7},
        {"match case misses other cases", "Foo", 1, DOWN | CASE, -1, -1},
        {"match case with wrap finds the top", "Foo", 1, DOWN | CASE | WRAP, 0, 3},
        {"whole word skips food, xfoo and foo_bar", "foo", 5, DOWN | WORD, 26, 29},
        {"word start takes food", "foo", 5, DOWN | START, 8, 11},
        {"word start skips the middle of xfoo", "foo", 9, DOWN | START, 18, 21},
        {"regular expression", "f[a-z]*d", 0, DOWN | REGEX, 8, 12},
        {"upwards finds the match before the start", "foo", 12, 0, 8, 11},
        {"upwards from the top wraps to the last", "foo", 0, WRAP, 26, 29},
        {"downwards at the end without wrap", "foo", 27, DOWN, -1, -1},
        {"downwards at the end with wrap", "foo", 27, DOWN | WRAP, 0, 3},
    };
    for (const auto& c : cases) {
        Select(0, 0);
        int start = -2;
        int end = -2;
        const int found = m_editor->FindString(c.text, c.start, -1, c.flags, 3, &start, &end);
        EXPECT_EQ(found, c.expectedStart) << c.name;
        if (c.expectedStart >= 0) {
            EXPECT_EQ(start, c.expectedStart) << c.name;
            EXPECT_EQ(end, c.expectedEnd) << c.name;
            EXPECT_EQ(Selection(), std::make_pair(c.expectedStart, c.expectedEnd)) << c.name;
        }
    }
    EXPECT_EQ(m_editor->FindString(wxString(), 0), -1);

    // Without an action nothing moves.
    Select(1, 1);
    EXPECT_EQ(m_editor->FindString("foo", 0, -1, DOWN, 0), 0);
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
}

TEST_F(EditorFindTest, FindingUpwardsReachesTheAdjacentPreviousMatch)
{
    m_editor->SetText("abab");
    m_editor->SetFindString("ab", false);
    m_editor->SetFindFlags(0, false);
    m_editor->GotoPos(4);
    ASSERT_TRUE(m_editor->FindNextString());
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
    ASSERT_TRUE(m_editor->FindNextString());
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
    ASSERT_TRUE(m_editor->FindNextString());
    EXPECT_EQ(Selection(), std::make_pair(0, 2)) << "nothing above, no wrap";

    // The same through the dialog's find-next.
    Select(2, 4);
    SendFind(wxEVT_FIND_NEXT, "ab", 0);
    EXPECT_EQ(Selection(), std::make_pair(0, 2));
}

TEST_F(EditorFindTest, FindNextDownMovesOnAndLeavesTheSearchToAParentThatWantsIt)
{
    m_editor->SetText("x ab ab");
    EXPECT_TRUE(m_editor->FindNextString()) << "no find text: the dialog would open";
    Select(2, 4);
    m_editor->SetFindFlags(DOWN, false);
    EXPECT_TRUE(m_editor->FindNextString());
    EXPECT_EQ(m_editor->GetFindString(), "ab") << "the dialog takes up the selection";
    EXPECT_EQ(Selection(), std::make_pair(2, 4));
    EXPECT_TRUE(m_editor->FindNextString());
    EXPECT_EQ(Selection(), std::make_pair(5, 7));

    int offered = 0;
    m_frame->Bind(wxEVT_FIND_NEXT, [&](wxFindDialogEvent& event) {
        ++offered;
        EXPECT_EQ(event.GetFindString(), "ab");
    });
    Select(0, 0);
    EXPECT_TRUE(m_editor->FindNextString());
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(Selection(), std::make_pair(0, 0)) << "the parent searched instead";
}

TEST_F(EditorFindTest, EmptyMatchesDoNotStopFindingOrLoop)
{
    m_editor->SetText("a\nb\nc");
    m_editor->GotoPos(0);
    EXPECT_EQ(m_editor->FindString("^", -1, -1, DOWN | REGEX), 2) << "passes the caret's own";
    EXPECT_EQ(m_editor->FindString("^", -1, -1, DOWN | REGEX), 4);

    std::vector<int> starts;
    std::vector<int> ends;
    EXPECT_EQ(m_editor->FindAllStrings("^", DOWN | REGEX, &starts, &ends), 3);
    EXPECT_EQ(starts, (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(ends, (std::vector<int>{0, 2, 4}));

    SendFind(wxEVT_FIND, "x*", DOWN | REGEX | TWE_FIND_BOOKMARKALL);
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(m_editor->MarkerGet(line) & kBookmark) << line;
}

TEST_F(EditorFindTest, FirstFindOfTheDialogStartsWhereTheScopeSays)
{
    m_editor->SetText("foo\nfoo\nfoo\n");
    m_editor->GotoPos(5);
    SendFind(wxEVT_FIND, "foo", DOWN | TWE_FIND_WHOLEDOC);
    EXPECT_EQ(Selection(), std::make_pair(0, 3)) << "whole document: from the top";

    m_editor->GotoPos(5);
    SendFind(wxEVT_FIND, "foo", DOWN | TWE_FIND_FROMCURSOR);
    EXPECT_EQ(Selection(), std::make_pair(8, 11)) << "from the caret";

    // Find next from the last match wraps only when asked to.
    SendFind(wxEVT_FIND_NEXT, "foo", DOWN | WRAP);
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
    Select(8, 11);
    SendFind(wxEVT_FIND_NEXT, "foo", DOWN);
    EXPECT_EQ(Selection(), std::make_pair(8, 11));
    EXPECT_FALSE(m_editor->HasState(TWE_STATE_CAN_FIND)) << "not found";
}

TEST_F(EditorFindTest, AllDocumentsScopeIsLeftToTheNotebook)
{
    m_editor->SetText("foo foo");
    int passedOn = 0;
    m_frame->Bind(wxEVT_FIND, [&](wxFindDialogEvent&) { ++passedOn; });
    m_editor->GotoPos(0);
    SendFind(wxEVT_FIND, "foo", DOWN | TWE_FIND_ALLDOCS);
    EXPECT_EQ(passedOn, 1);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(EditorFindTest, FindAllListsResultLinesThatLeadBackToTheirEditor)
{
    m_editor->SetText("x foo\nno\n  foo foo\n");
    m_editor->SetFileName(wxT("/some/folder/a.rb"), false);
    TwEditor* other = new TwEditor(m_frame, wxID_ANY);
    other->SetText("foo foo foo foo foo foo foo foo foo foo foo foo");

    SendFind(wxEVT_FIND, "foo", DOWN | TWE_FIND_FINDALL);
    const wxArrayString& results = TWE_FindReplaceData.m_findAllResults;
    ASSERT_EQ(results.GetCount(), 3u);
    const long id = m_editor->GetFindResultId();
    EXPECT_EQ(results[0], wxString::Format("%ld@2,5|a.rb (   1) x foo\n", id));
    EXPECT_EQ(results[1], wxString::Format("%ld@11,14|a.rb (   3)   foo foo\n", id));
    EXPECT_EQ(results[2], wxString::Format("%ld@15,18|a.rb (   3)   foo foo\n", id));
    EXPECT_EQ(m_editor->MarkerNext(0, kBookmark), -1) << "find-all sets no bookmarks";

    // Picking a line selects its match in its own editor only.
    other->SetSelection(0, 0);
    SendFind(other, wxEVT_FIND_NEXT, "foo", DOWN | TWE_FIND_FINDALL, 1);
    EXPECT_EQ(other->GetSelectionStart(), other->GetSelectionEnd());
    SendFind(wxEVT_FIND_NEXT, "foo", DOWN | TWE_FIND_FINDALL, 1);
    EXPECT_EQ(Selection(), std::make_pair(11, 14));

    // An index past the list, or a line naming an editor that is gone, does nothing.
    Select(0, 0);
    SendFind(wxEVT_FIND_NEXT, "foo", DOWN | TWE_FIND_FINDALL, 3);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    TwEditor* closed = new TwEditor(m_frame, wxID_ANY);
    const long closedId = closed->GetFindResultId();
    closed->Destroy();
    TWE_FindReplaceData.m_findAllResults.Add(
        FormatFindResultLine(closedId, 2, 5, "gone.rb", 1, "x foo\n"));
    SendFind(wxEVT_FIND_NEXT, "foo", DOWN | TWE_FIND_FINDALL, 3);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    TwEditor* later = new TwEditor(m_frame, wxID_ANY);
    EXPECT_NE(later->GetFindResultId(), closedId) << "identifiers are not reused";
}

TEST_F(EditorFindTest, BookmarkAllMarksEachMatchedLineOnce)
{
    m_editor->SetText("foo foo\nbar\nxfoo\n");
    SendFind(wxEVT_FIND, "foo", DOWN | TWE_FIND_BOOKMARKALL);
    EXPECT_TRUE(m_editor->MarkerGet(0) & kBookmark);
    EXPECT_FALSE(m_editor->MarkerGet(1) & kBookmark);
    EXPECT_TRUE(m_editor->MarkerGet(2) & kBookmark);
    EXPECT_TRUE(TWE_FindReplaceData.m_findAllResults.IsEmpty());

    m_editor->ToggleBookmark(0);
    EXPECT_FALSE(m_editor->MarkerGet(0) & kBookmark) << "one toggle removes it";
}

TEST_F(EditorFindTest, ReplaceActsOnlyOnASelectedMatch)
{
    m_editor->SetText("one two one");
    Select(4, 7);
    SendFind(wxEVT_FIND_REPLACE, "one", DOWN, -1, "1");
    EXPECT_EQ(m_editor->GetText(), "one two one") << "the selection is not a match";

    Select(8, 11);
    SendFind(wxEVT_FIND_REPLACE, "one", DOWN, -1, "uno!");
    EXPECT_EQ(m_editor->GetText(), "one two uno!");
    EXPECT_EQ(Selection(), std::make_pair(8, 12));

    m_editor->SetText("key=value");
    Select(0, 9);
    SendFind(wxEVT_FIND_REPLACE, "\\([a-z]+\\)=\\([a-z]+\\)", DOWN | REGEX, -1, "\\2=\\1");
    EXPECT_EQ(m_editor->GetText(), "value=key") << "groups of the selected match";
}

TEST_F(EditorFindTest, ReplaceAllReportsWhatItReplaced)
{
    const struct
    {
        const char* name;
        const char* text;
        const char* find;
        const char* replacement;
        int flags;
        const char* expected;
        int count;
    } cases[] = {
        {"resumes after the inserted text", "a a a", "a", "aa", DOWN, "aa aa aa", 3},
        {"a change of case only", "foo x FOO", "foo", "Foo", DOWN, "Foo x Foo", 2},
        {"whole words", "foo food foo", "foo", "bar", DOWN | WORD, "bar food bar", 2},
        {"tagged regular expression", "a=1 b=2", "\\([a-z]+\\)=\\([0-9]+\\)", "\\2=\\1",
         DOWN | REGEX, "1=a 2=b", 2},
        {"a regular expression equal to its replacement", "foo", "o", "o", DOWN | REGEX, "foo", 2},
        {"line starts", "a\nb\nc", "^", "# ", DOWN | REGEX, "# a\n# b\n# c", 3},
        {"from anywhere, wrap or not", "x x", "x", "y", WRAP, "y y", 2},
    };
    for (const auto& c : cases) {
        m_editor->SetText(c.text);
        m_editor->EmptyUndoBuffer();
        m_editor->GotoPos(m_editor->GetLength());
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        SendFind(wxEVT_FIND_REPLACE_ALL, c.find, c.flags, -1, c.replacement);
        EXPECT_EQ(m_editor->GetText(), c.expected) << c.name;
        ASSERT_EQ(boxes.Shown().size(), 1u) << c.name;
        const twtest::MessageBoxRequest& box = boxes.Shown()[0];
        EXPECT_EQ(box.message, wxString::Format("Replaced %d occurances of\n'%s' with '%s'.",
                                                c.count, c.find, c.replacement))
            << c.name;
        EXPECT_EQ(box.caption, "Finished replacing");
        EXPECT_EQ(box.style & (wxOK | wxICON_INFORMATION), wxOK | wxICON_INFORMATION);
        EXPECT_EQ(box.parent, m_editor);
        EXPECT_FALSE(m_editor->HasState(TWE_STATE_CAN_FIND)) << c.name;

        m_editor->Undo();
        EXPECT_EQ(m_editor->GetText(), c.text) << c.name << ": one undo step";
    }
}

TEST_F(EditorFindTest, ReplaceAllWithTheSameLiteralTextDoesNothing)
{
    m_editor->SetText("same same");
    m_editor->EmptyUndoBuffer();
    twtest::ScriptedMessageBox boxes; // any box would fail the test
    SendFind(wxEVT_FIND_REPLACE_ALL, "same", DOWN | CASE, -1, "same");
    EXPECT_EQ(m_editor->GetText(), "same same");
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(m_editor->ReplaceAllStrings("same", "same", DOWN), 0);
    EXPECT_EQ(m_editor->ReplaceAllStrings(wxString(), "x", DOWN), 0);
    EXPECT_FALSE(m_editor->CanUndo());

    // Empty matches in the middle of lines are replaced without looping (the
    // control's expressions find none at the very end of the document).
    m_editor->SetText("ab");
    EXPECT_EQ(m_editor->ReplaceAllStrings("x*", "-", DOWN | REGEX), 2);
    EXPECT_EQ(m_editor->GetText(), "-a-b");
}

TEST_F(EditorFindTest, SelectionIsFindStringOnlyForAnExactMatch)
{
    m_editor->SetText("foo food Foo");
    const struct
    {
        const char* name;
        int start, end;
        const char* text;
        int flags;
        bool expected;
    } cases[] = {
        {"exact match", 0, 3, "foo", DOWN, true},
        {"searching up", 0, 3, "foo", 0, true},
        {"more than the match", 0, 4, "foo", DOWN, false},
        {"match inside the selection", 3, 8, "foo", DOWN, false},
        {"case differs, match case", 9, 12, "foo", DOWN | CASE, false},
        {"case differs, any case", 9, 12, "foo", DOWN, true},
        {"regular expression", 4, 8, "fo+d", DOWN | REGEX, true},
        {"empty selection", 2, 2, "foo", DOWN, false},
        {"empty text", 0, 3, "", DOWN, false},
    };
    for (const auto& c : cases) {
        Select(c.start, c.end);
        EXPECT_EQ(m_editor->SelectionIsFindString(c.text, c.flags), c.expected) << c.name;
        EXPECT_EQ(Selection(), std::make_pair(c.start, c.end)) << c.name;
    }
}

TEST_F(EditorFindTest, IndicateAllStringsMarksEveryMatch)
{
    m_editor->SetText("ab xx ab");
    m_editor->SetFindString("ab", false);
    EXPECT_TRUE(m_editor->IndicateAllStrings(wxString(), DOWN, TWE_INDICATOR_0));
    for (int pos : {0, 1, 6, 7})
        EXPECT_EQ(m_editor->IndicatorAllOnFor(pos), 1) << pos;
    for (int pos : {2, 3, 5})
        EXPECT_EQ(m_editor->IndicatorAllOnFor(pos), 0) << pos;
    EXPECT_FALSE(m_editor->IndicateAllStrings("zz", DOWN, TWE_INDICATOR_0));
}

TEST_F(EditorFindTest, FindTextAndFlagsAreAnnouncedWhenTheyChange)
{
    std::vector<std::pair<int, wxString>> events;
    m_frame->Bind(wxEVT_TWE_STATE_CHANGED, [&](TwEditorEvent& event) {
        events.emplace_back(event.GetInt(), event.GetString());
        EXPECT_EQ(event.GetExtraLong(), m_editor->GetState());
    });

    m_editor->SetFindString("abc", true);
    m_editor->SetFindString("abc", true);
    ASSERT_EQ(events.size(), 1u) << "the same text is announced once";
    EXPECT_EQ(events[0], std::make_pair(int(TWE_STATE_CAN_FIND), wxString("abc")));
    EXPECT_TRUE(m_editor->HasState(TWE_STATE_CAN_FIND));

    m_editor->SetFindString(wxString(), true);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(m_editor->HasState(TWE_STATE_CAN_FIND));

    m_editor->SetFindString("quiet", false);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(m_editor->GetFindString(), "quiet");
    EXPECT_EQ(TWE_FindReplaceData.m_findHistory[0], "quiet");
    EXPECT_EQ(TWE_FindReplaceData.m_findHistory[1], "abc");

    events.clear();
    m_editor->SetFileName(wxT("f.rb"), false);
    m_editor->SetFindFlags(DOWN | CASE, true);
    m_editor->SetFindFlags(DOWN | CASE, true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(int(TWE_STATE_CAN_FIND), wxString("f.rb")));
    EXPECT_EQ(m_editor->GetFindFlags(), DOWN | CASE);
}

TEST_F(EditorFindTest, OpeningTheDialogTakesUpAShortSelection)
{
    m_editor->SetFindString("old", false);
    m_editor->SetText(wxString('x', 120) + " short text");
    Select(0, 120);
    m_editor->ShowFindReplaceDialog(true, true);
    EXPECT_EQ(m_editor->GetFindString(), "old") << "120 characters are too many";
    EXPECT_TRUE(m_editor->HasState(TWE_STATE_CAN_FIND));

    Select(121, 131);
    m_editor->ShowFindReplaceDialog(true, false);
    EXPECT_EQ(m_editor->GetFindString(), "short text");

    Select(0, 3);
    m_editor->ShowFindReplaceDialog(false, true);
    EXPECT_EQ(m_editor->GetFindString(), "short text") << "only closing";
}

TEST_F(EditorFindTest, PositionsAreBytesOfTheDocumentsUtf8)
{
    m_editor->SetText(wxString::FromUTF8("caf\xc3\xa9 foo\n\xc3\xa9t\xc3\xa9 foo"));
    EXPECT_EQ(m_editor->FindString("foo", 0, -1, DOWN), 6);
    EXPECT_EQ(m_editor->GetSelectedText(), "foo");
    EXPECT_EQ(m_editor->FindString(wxString::FromUTF8("\xc3\xa9t"), 0, -1, DOWN), 10);

    SendFind(wxEVT_FIND, "foo", DOWN | TWE_FIND_FINDALL);
    const wxArrayString& results = TWE_FindReplaceData.m_findAllResults;
    ASSERT_EQ(results.GetCount(), 2u);
    EXPECT_EQ(results[1], wxString::Format("%ld@16,19| (   2) ", m_editor->GetFindResultId()) +
                              wxString::FromUTF8("\xc3\xa9t\xc3\xa9 foo"));
    SendFind(wxEVT_FIND_NEXT, "foo", DOWN | TWE_FIND_FINDALL, 1);
    EXPECT_EQ(m_editor->GetSelectedText(), "foo");
    EXPECT_EQ(m_editor->GetSelectionStart(), 16);

    // Texts beyond ASCII reach the searches of many matches in UTF-8 too.
    std::vector<int> starts;
    std::vector<int> ends;
    EXPECT_EQ(m_editor->FindAllStrings(wxString::FromUTF8("\xc3\xa9"), DOWN, &starts, &ends), 3);
    EXPECT_EQ(starts, (std::vector<int>{3, 10, 13}));
    EXPECT_EQ(ends, (std::vector<int>{5, 12, 15}));
    EXPECT_EQ(m_editor->ReplaceAllStrings(wxString::FromUTF8("\xc3\xa9"), "e", DOWN), 3);
    EXPECT_EQ(m_editor->GetText(), "cafe foo\nete foo");
}

// A document read in the user's Latin-1 encoding holds that encoding's
// letters: found in either case, and written back in Latin-1.
TEST_F(EditorFindTest, ALatin1DocumentFindsItsOwnLettersInEitherCase)
{
    // A Latin-1 locale of the test's own, where the C library looks while
    // the test runs: the machine need not have one.
    twtest::TempDir dir;
    const std::string definition = dir.File("de_DE.ISO-8859-1").utf8_string();
    const char* const define[] = {"localedef",        "-i",   "de_DE", "-f", "ISO-8859-1",
                                  definition.c_str(), nullptr};
    wxExecute(define, wxEXEC_SYNC);
    struct LocalePath
    {
        explicit LocalePath(const wxString& folder) { setenv("LOCPATH", folder.utf8_str(), 1); }
        ~LocalePath() { unsetenv("LOCPATH"); }
    } localePath(dir.Path());
    twtest::EnvironmentLocale latin1("de_DE.ISO-8859-1");
    ASSERT_TRUE(latin1.Ok()) << "localedef made no Latin-1 locale";

    const wxString path = dir.Write("latin1.txt", "caf\xe9 CAF\xc9 \xc4\xe4\n");
    ASSERT_TRUE(m_editor->LoadFile(path));
    std::vector<int> starts;
    EXPECT_EQ(m_editor->FindAllStrings(wxString::FromUTF8("\xc3\xa4"), DOWN, &starts, nullptr), 2);
    EXPECT_EQ(starts, (std::vector<int>{12, 14}));
    EXPECT_EQ(m_editor->ReplaceAllStrings(wxString::FromUTF8("CAF\xc3\x89"),
                                          wxString::FromUTF8("th\xc3\xa9"), DOWN),
              2);
    ASSERT_TRUE(m_editor->SaveFile(false));
    EXPECT_EQ(twtest::ReadBytes(path), "th\xe9 th\xe9 \xc4\xe4\n");
}
