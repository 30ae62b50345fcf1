// Breakpoints and the debugger's markers in the real main frame: margin
// clicks, the lines the debugger is told, sending and clearing every
// breakpoint, and the marker of the line where the debugger stopped.
#include "debug_editor_fixture.h"

#include "ui/command_ids.h"

#include <wx/uiaction.h>

#include "screen_pixels.h"

namespace {
constexpr int kBreakpoint = DBG_MARKER_BREAKPOINT;
constexpr int kCurrentLine = DBG_MARKER_CURRENT_LINE;

using Lines = std::vector<wxString>;
} // namespace

using DebugBreakpoints = DebugEditorFixture;

TEST_F(DebugBreakpoints, MarkerMarginClicksSetAndRemoveBreakpoints)
{
    const wxString a = WriteLines("a.rb", 20);
    TwEditor* editor = Open(a);
    const wxString folder = m_dir.Path();

    // Outside a run the list and the marker change; the run's first stop
    // sends the whole list.
    ClickMargin(editor, 9, 1);
    EXPECT_EQ(MarkerLines(editor, kBreakpoint), std::vector<int>{9});
    ASSERT_EQ(m_app.FindBreakpoint(a, 10), 0);
    EXPECT_EQ(m_app.m_breakpointNumbers[0], 1);
    EXPECT_EQ(m_app.m_nextBreakpointNumber, 1) << "no debugger has numbered it yet";
    EXPECT_TRUE(Sent().empty());

    // A stopped debugger is told, the folder once, and numbers the breakpoint.
    m_app.m_runState.Stop();
    ClickMargin(editor, 3, 1);
    EXPECT_EQ(Sent(), (Lines{"Dir.chdir(\"" + folder + "\")", "break ./a.rb:4"}));
    EXPECT_EQ(m_app.m_nextBreakpointNumber, 2);
    m_app.m_runState.Stop();
    ClickMargin(editor, 5, 1);
    EXPECT_EQ(Sent(), (Lines{"break ./a.rb:6"}));

    // The debugger's number 0 is a number: the click removes breakpoint 0.
    ASSERT_TRUE(m_app.SetBreakpointNumber(a, 10, 0));
    m_app.m_runState.Stop();
    ClickMargin(editor, 9, 1);
    EXPECT_EQ(Sent(), (Lines{"delete 0"}));
    EXPECT_EQ(MarkerLines(editor, kBreakpoint), (std::vector<int>{3, 5}));
    EXPECT_EQ(m_app.FindBreakpoint(a, 10), wxNOT_FOUND);

    // While the script runs the line waits for the debugger's next stop.
    ClickMargin(editor, 3, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(MarkerLines(editor, kBreakpoint), std::vector<int>{5});
    m_app.OnDebuggerOutput("(rdb:1) \n");
    EXPECT_EQ(Sent(), (Lines{"delete 1"}));

    // Marker and list disagree: nothing is sent and nothing changes.
    m_app.m_runState.Stop();
    editor->MarkerAdd(15, kBreakpoint);
    ClickMargin(editor, 15, 1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(MarkerLines(editor, kBreakpoint), (std::vector<int>{5, 15}));
}

TEST_F(DebugBreakpoints, WithDefaultSettingsAClickInTheLeftMarginSetsABreakpointThatShows)
{
    // The fixture's configuration is fresh: every setting has its default.
    const wxString a = WriteLines("a.rb", 20);
    TwEditor* editor = Open(a);
    // The settings applied as at every later start, once they were saved.
    editor->GetPrefs().UpdateAllEditors();
    Pump();
    FocusOn(editor);
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(ID_TWE_PREF_VIEW_MARKER_MARGIN));
    const int width = editor->GetMarginWidth(1);
    ASSERT_GT(width, 0) << "the marker margin shows";
    EXPECT_NE(editor->GetMarginMask(1) & (1 << kBreakpoint), 0);
    EXPECT_NE(editor->GetMarginMask(1) & (1 << kCurrentLine), 0);
    // The margin's cell of a line, on the screen.
    const auto cell = [&](int line0) {
        const int y = editor->PointFromPosition(editor->PositionFromLine(line0)).y;
        return wxRect(editor->ClientToScreen(wxPoint(editor->GetMarginWidth(0), y)),
                      wxSize(width, editor->TextHeight(line0)));
    };

    // A click near the editor's left edge, on the fifth line.
    const int line4 = editor->PointFromPosition(editor->PositionFromLine(4)).y;
    twtest::ClickAt(editor, wxPoint(3, line4 + editor->TextHeight(4) / 2));
    twtest::PumpUntil([&] { return !MarkerLines(editor, kBreakpoint).empty(); });
    EXPECT_EQ(MarkerLines(editor, kBreakpoint), std::vector<int>{4});
    EXPECT_EQ(ListedLines(a), std::vector<int>{5});

    // The line where the debugger stopped is marked too.
    m_app.m_runState.Stop();
    m_app.m_runState.Resume(); // the script runs
    m_app.SetCurrentLine(7);
    twtest::MovePointer(m_frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20));
    editor->Refresh();
    // Drawn once the arrow shows beside the circle.
    const wxColour red(255, 0, 0);
    twtest::PumpUntil([&] {
        const twtest::ScreenPixels breakpoint(editor, cell(4));
        return breakpoint.IsRead() && breakpoint.Contains(red, breakpoint.Whole()) &&
               !(twtest::ScreenPixels(editor, cell(7)) == twtest::ScreenPixels(editor, cell(2)));
    });
    const twtest::ScreenPixels plain(editor, cell(2));
    const twtest::ScreenPixels breakpoint(editor, cell(4));
    const twtest::ScreenPixels current(editor, cell(7));
    ASSERT_TRUE(plain.IsRead());
    EXPECT_FALSE(plain.Contains(red, plain.Whole()));
    EXPECT_TRUE(breakpoint.Contains(red, breakpoint.Whole())) << "the red circle";
    EXPECT_FALSE(current == plain) << "the arrow of the current line";
}

TEST_F(DebugBreakpoints, OtherMarginsKeepTheirClicks)
{
    const wxString path = m_dir.Write("f.rb", "def f\n  x = 1\n  x\nend\n");
    TwEditor* editor = Open(path);
    twtest::PumpUntil([editor] { return editor->GetFoldLevel(0) & wxSTC_FOLDLEVELHEADERFLAG; });
    ASSERT_TRUE(editor->GetFoldLevel(0) & wxSTC_FOLDLEVELHEADERFLAG);

    ClickMargin(editor, 0, 2);
    EXPECT_FALSE(editor->GetFoldExpanded(0)) << "the fold margin folds";
    ClickMargin(editor, 2, 0);
    EXPECT_FALSE(m_app.HasBreakpoints());
    EXPECT_TRUE(MarkerLines(editor, kBreakpoint).empty());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DebugBreakpoints, EveryBreakpointIsSentAgainAndClearedEverywhere)
{
    wxMkdir(m_dir.File("sub"));
    const wxString a = WriteLines("a.rb", 20);
    const wxString b = WriteLines("sub/b.rb", 20);
    TwEditor* editorA = Open(a);
    ClickMargin(editorA, 1, 1);
    ClickMargin(editorA, 4, 1);
    TwEditor* editorB = Open(b, true);
    ClickMargin(editorB, 7, 1);
    Sent();

    m_app.m_lastChdirDir.clear(); // a new run
    m_app.m_nextBreakpointNumber = 5;
    EXPECT_TRUE(m_app.SendAllBreakpoints());
    // Without SketchUp nothing goes out directly; the folders pass the console.
    EXPECT_EQ(Sent(), (Lines{"Dir.chdir(\"" + m_dir.Path() + "\")",
                             "Dir.chdir(\"" + m_dir.File("sub") + "\")"}));
    EXPECT_EQ(std::vector<int>(m_app.m_breakpointNumbers.begin(), m_app.m_breakpointNumbers.end()),
              (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(m_app.m_nextBreakpointNumber, 8);

    m_app.ClearAllBreakpoints();
    EXPECT_FALSE(m_app.HasBreakpoints());
    EXPECT_TRUE(MarkerLines(editorA, kBreakpoint).empty());
    EXPECT_TRUE(MarkerLines(editorB, kBreakpoint).empty());
    EXPECT_EQ(m_app.m_nextBreakpointNumber, 8);
    EXPECT_FALSE(m_app.SendAllBreakpoints());
}

TEST_F(DebugBreakpoints, TheCurrentLineStaysWithTheDocumentWhereTheDebuggerStopped)
{
    const wxString a = WriteLines("a.rb", 10);
    const wxString b = WriteLines("b.rb", 10);
    TwEditor* editorA = Open(a);
    m_app.m_runState.Stop();
    m_app.m_runState.Resume(); // the script runs

    // The first line is a line like any other.
    m_app.SetCurrentLine(0);
    EXPECT_EQ(MarkerLines(editorA, kCurrentLine), std::vector<int>{0});
    EXPECT_EQ(m_app.m_currentFile, a);
    EXPECT_EQ(m_app.m_currentLine, 0);

    // The user looks at another document; the prompt puts the marker back
    // where the debugger stopped, not on the page in front.
    m_app.ClearCurrentLine();
    EXPECT_TRUE(MarkerLines(editorA, kCurrentLine).empty());
    TwEditor* editorB = Open(b, true);
    ASSERT_NE(editorA, editorB);
    m_app.SetCurrentLine(m_app.m_currentFile, m_app.m_currentLine);
    EXPECT_EQ(MarkerLines(editorA, kCurrentLine), std::vector<int>{0});
    EXPECT_TRUE(MarkerLines(editorB, kCurrentLine).empty());

    // A stop in the other document takes the marker away from the first.
    m_app.SetCurrentLine(4);
    EXPECT_TRUE(MarkerLines(editorA, kCurrentLine).empty());
    EXPECT_EQ(MarkerLines(editorB, kCurrentLine), std::vector<int>{4});

    // After the run, clearing forgets the line; during it the line is kept.
    m_app.ClearCurrentLine();
    EXPECT_EQ(m_app.m_currentFile, b);
    m_app.m_runState.End();
    m_app.SetCurrentLine(4);
    m_app.ClearCurrentLine();
    EXPECT_TRUE(MarkerLines(editorB, kCurrentLine).empty());
    EXPECT_TRUE(m_app.m_currentFile.empty());
}
