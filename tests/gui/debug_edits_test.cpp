// Breakpoints that follow edits in the real main frame: lines added, split,
// removed and joined move the list exactly as the editor moves the markers.
#include "debug_editor_fixture.h"

#include "windows/tw_editor_notebook.h"

#include <algorithm>
#include <functional>

namespace {
constexpr int kBreakpoint = DBG_MARKER_BREAKPOINT;
} // namespace

class DebugEdits : public DebugEditorFixture
{
protected:
    // The file's listed lines agree with the editor's markers and are these.
    void ExpectBreakpoints(TwEditor* editor, const wxString& file, std::vector<int> expected)
    {
        std::vector<int> markers;
        for (int line : MarkerLines(editor, kBreakpoint))
            markers.push_back(line + 1);
        std::vector<int> listed = ListedLines(file);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(markers, expected);
    }
};

TEST_F(DebugEdits, BreakpointsGoWhereTheirMarkersGo)
{
    const wxString a = WriteLines("a.rb", 20);
    TwEditor* editor = Open(a);
    const wxString original = editor->GetText();
    const auto at = [&](int line0, int column) { return editor->PositionFromLine(line0) + column; };

    const struct
    {
        const char* edit;
        std::function<void()> apply;
        std::vector<int> expected;
    } cases[] = {
        {"two lines typed above", [&] { editor->InsertText(at(1, 0), "x\ny\n"); }, {7, 12, 17}},
        {"line 10 split in its middle", [&] { editor->InsertText(at(9, 3), "\n"); }, {5, 10, 16}},
        {"a line break typed at the start of line 10",
         [&] { editor->InsertText(at(9, 0), "\n"); },
         {5, 11, 16}},
        {"lines 6 to 9 deleted",
         [&] { editor->DeleteRange(at(5, 0), at(9, 0) - at(5, 0)); },
         {5, 6, 11}},
        {"lines 10 to 15 joined",
         [&] { editor->DeleteRange(at(9, 2), at(14, 2) - at(9, 2)); },
         {5, 10}},
        {"lines 5 to 10 deleted whole, with two breakpoints",
         [&] { editor->DeleteRange(at(4, 0), at(10, 0) - at(4, 0)); },
         {9}},
        {"lines 10 and 11 deleted whole",
         [&] { editor->DeleteRange(at(9, 0), at(11, 0) - at(9, 0)); },
         {5, 13}},
        {"lines 9 and 10 deleted to the end of line 10's text",
         [&] { editor->DeleteRange(at(8, 0), editor->GetLineEndPosition(9) - at(8, 0)); },
         {5, 14}},
        {"line 10 joined to line 9", [&] { editor->DeleteRange(at(9, 0) - 1, 1); }, {5, 9, 14}},
        {"line 10 joined to an empty line 9",
         [&] {
             editor->DeleteRange(at(8, 0), editor->GetLineEndPosition(8) - at(8, 0));
             editor->DeleteRange(at(9, 0) - 1, 1);
         },
         {5, 9, 14}},
        {"text typed inside a line", [&] { editor->InsertText(at(9, 2), "abc"); }, {5, 10, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        m_app.ClearAllBreakpoints();
        editor->SetText(original);
        for (int line0 : {4, 9, 14})
            ClickMargin(editor, line0, 1);
        m_app.m_breakpointsMoved = false;
        c.apply();
        ExpectBreakpoints(editor, a, c.expected);
        EXPECT_EQ(m_app.m_breakpointsMoved, c.expected != std::vector<int>({5, 10, 15}));
    }
}

TEST_F(DebugEdits, DeletingLinesTakesTheirBreakpointsAlong)
{
    const wxString a = WriteLines("a.rb", 20);
    TwEditor* editor = Open(a);
    for (int line0 : {9, 10, 12})
        ClickMargin(editor, line0, 1);

    // Lines 10 and 11 selected whole and deleted with the Delete key: the
    // line after them (the old 12th) keeps no breakpoint it never had.
    FocusOn(editor);
    editor->SetSelection(editor->PositionFromLine(9), editor->PositionFromLine(11));
    twtest::PressAndSettle(WXK_DELETE);
    ASSERT_EQ(editor->GetLine(9), wxT("line 12\n"));
    ExpectBreakpoints(editor, a, {11});

    // Undo brings the text back, not the breakpoints the user deleted.
    editor->Undo();
    ExpectBreakpoints(editor, a, {13});
}

// A Cut of more lines than one stretch of its deletion holds: each stretch
// is told as it goes, and the breakpoints after the cut move up with their
// lines while those on the lines cut go.
TEST_F(DebugEdits, ACutOfManyStretchesTakesItsBreakpointsAlong)
{
    // "line N\n" 60,000 times: some 650 KB.
    const wxString a = WriteLines("a.rb", 60000);
    TwEditor* editor = Open(a);
    for (int line0 : {9, 30000, 50000, 59990})
        ClickMargin(editor, line0, 1);

    FocusOn(editor);
    editor->SetSelection(editor->PositionFromLine(10), editor->PositionFromLine(55000));
    twtest::PressAndSettle('x', wxMOD_CONTROL);
    ASSERT_EQ(editor->GetLine(10), wxT("line 55001\n"));
    ExpectBreakpoints(editor, a, {10, 59991 - 54990});
}

TEST_F(DebugEdits, JoinedBreakpointsBecomeOneThatOneClickRemoves)
{
    const wxString a = WriteLines("a.rb", 20);
    TwEditor* editor = Open(a);
    ClickMargin(editor, 4, 1);
    ClickMargin(editor, 6, 1);
    ASSERT_TRUE(m_app.SetBreakpointNumber(a, 5, 3));
    ASSERT_TRUE(m_app.SetBreakpointNumber(a, 7, 4));
    Sent();

    // Lines 6 and 7 go: the breakpoint of line 7 joins the one on line 5.
    const int from = editor->PositionFromLine(4) + 3;
    editor->DeleteRange(from, editor->PositionFromLine(6) + 3 - from);
    ExpectBreakpoints(editor, a, {5});
    EXPECT_EQ(m_app.m_breakpointNumbers[0], 3) << "the debugger's own number stays";

    m_app.m_runState.Stop();
    ClickMargin(editor, 4, 1);
    EXPECT_EQ(Sent(), (std::vector<wxString>{"delete 3"}));
    ExpectBreakpoints(editor, a, {});
}

TEST_F(DebugEdits, EditsInADocumentBehindAnotherPageAreFollowedToo)
{
    const wxString a = WriteLines("a.rb", 10);
    const wxString b = WriteLines("b.rb", 10);
    TwEditor* editorA = Open(a);
    ClickMargin(editorA, 2, 1);
    TwEditor* editorB = Open(b, true);
    ClickMargin(editorB, 5, 1);
    m_frame->GetEditorNotebook()->SetSelection(0);
    Pump();
    ASSERT_EQ(Editor(), editorA);

    // A replace in every document, say, adds lines to the one not in front.
    editorB->InsertText(0, "# one\n# two\n");
    ExpectBreakpoints(editorB, b, {8});
    ExpectBreakpoints(editorA, a, {3});
}
