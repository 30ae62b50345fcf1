// A whole debugging road with the stand-in host and a script of two files:
// runs, stops, breakpoints, stepping into another file, the console, the
// end-of-run notice, quitting, and exactly what reached the host's input.
#include "debug_road_fixture.h"

#include <wx/stc/stc.h>

#include <csignal>
#include <fstream>

namespace {

using twtest::ProcessRuns;

class DebuggingRoad : public DebugRoadFixture
{
protected:
    void SetUp() override
    {
        DebugRoadFixture::SetUp();
        m_folder = m_dir.Path() + "/debug road";
        wxFileName::Mkdir(m_folder);
        m_main = m_folder + "/main.rb";
        m_helper = m_folder + "/helper.rb";
        m_dir.Write("debug road/main.rb", "require_relative \"helper\"\n"
                                          "puts \"hello from main\"\n"
                                          "marker = :before_call\n"
                                          "total = Helper.twice(21)\n"
                                          "puts \"total #{total}\"\n"
                                          "puts \"done #{marker}\"\n");
        m_dir.Write("debug road/helper.rb", "module Helper\n"
                                            "  def self.twice(value)\n"
                                            "    doubled = value * 2\n"
                                            "    doubled\n"
                                            "  end\n"
                                            "end\n");
        Editor()->LoadFile(m_main);
        Pump();
    }

    wxString m_folder;
    wxString m_main;
    wxString m_helper;
};

} // namespace

TEST_F(DebuggingRoad, RunsStopsStepsAndEndsTwice)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxOK); // the two end-of-run notices

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(m_app.m_process) << ConsoleText();
    const long pid = m_app.m_process->m_pid;
    ASSERT_TRUE(StoppedAt(m_main, 0)) << "the run stops at the first line\n" << ConsoleText();
    EXPECT_TRUE(m_app.m_runState.IsUnderWay());

    // A breakpoint set with the mouse in the marker margin, shown by default,
    // is hit after Continue.
    ASSERT_GT(Editor()->GetMarginWidth(1), 0);
    ClickMarkerMargin(Editor(), 2);
    ASSERT_TRUE(
        twtest::PumpUntil([&] { return !MarkedLines(Editor(), DBG_MARKER_BREAKPOINT).empty(); }));
    ASSERT_EQ(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT), std::vector<int>{2});
    // The debugger takes commands again once it has answered the break line.
    ASSERT_TRUE(StoppedAt(m_main, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_main, 2)) << ConsoleText();
    EXPECT_NE(ConsoleText().Find("hello from main\n"), wxNOT_FOUND) << "the script's own output";

    Command(ID_TWE_DEBUG_NEXT);
    ASSERT_TRUE(StoppedAt(m_main, 3)) << ConsoleText();

    // Into the second file, which opens in a page of its own.
    const size_t pages = m_frame->GetEditorNotebook()->GetPageCount();
    Command(ID_TWE_DEBUG_STEP_INTO);
    ASSERT_TRUE(StoppedAt(m_helper, 2)) << ConsoleText();
    EXPECT_EQ(m_frame->GetEditorNotebook()->GetPageCount(), pages + 1);
    EXPECT_TRUE(MarkedLines(EditorOf(m_main), DBG_MARKER_CURRENT_LINE).empty());

    Command(ID_TWE_DEBUG_STEP_OUT);
    ASSERT_TRUE(StoppedAt(m_main, 4)) << ConsoleText();

    // A line typed at the console's prompt goes to the debugger.
    EnterAtPrompt("total + 1");
    EXPECT_NE(ConsoleText().Find("\nCmd Entered : 'total + 1'\n"), wxNOT_FOUND);
    EXPECT_TRUE(twtest::PumpUntil([&] { return ConsoleText().Find("\n43\n") != wxNOT_FOUND; }))
        << ConsoleText();
    ASSERT_TRUE(StoppedAt(m_main, 4)) << "the marker comes back at the prompt";

    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    EXPECT_EQ(boxes.Shown()[0].caption, "Info");
    // The box shows tabs as blanks.
    EXPECT_TRUE(boxes.Shown()[0].message.StartsWith("\nProgram ended."))
        << boxes.Shown()[0].message;
    EXPECT_TRUE(boxes.Shown()[0].message.Contains("(Run 1)\n"));
    EXPECT_EQ(ConsoleCount("Program ended.\t(Run 1)"), 1);
    EXPECT_NE(ConsoleText().Find("total 42\ndone before_call\n"), wxNOT_FOUND);
    EXPECT_FALSE(m_app.m_runState.IsUnderWay());
    EXPECT_FALSE(m_app.m_runState.IsStopped());
    for (const wxString& file : {m_main, m_helper})
        EXPECT_TRUE(MarkedLines(EditorOf(file), DBG_MARKER_CURRENT_LINE).empty());

    // The second run gets the breakpoint again at its first stop.
    m_frame->GetEditorNotebook()->SetSelection(
        size_t(m_frame->GetEditorNotebook()->FindEditorPageByFileName(m_main)));
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_main, 0)) << ConsoleText();
    EXPECT_EQ(m_app.m_process->m_pid, pid) << "the same SketchUp runs the second run";
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_main, 2)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 2; })) << ConsoleText();
    EXPECT_NE(ConsoleText().Find("Program ended.\t(Run 2)"), wxNOT_FOUND);

    Command(ID_TWE_DEBUG_QUIT);
    EXPECT_EQ(m_app.m_process, nullptr);
    EXPECT_TRUE(twtest::PumpUntil([&] { return !ProcessRuns(pid); })) << "the host was killed";
    EXPECT_EQ(m_app.m_runCount, 0);

    const std::string chdir = "Dir.chdir(\"" + std::string(m_folder.utf8_str()) + "\")";
    const std::vector<std::string> expected{
        // Run 1
        "Set AutoEval on", chdir, "break ./main.rb:3", "cont", "next", "step", "finish",
        "total + 1", "cont",
        // Run 2: the breakpoint goes straight to the debugger at the first stop
        "Set AutoEval on", chdir, "break ./main.rb:3", "cont", "cont"};
    EXPECT_EQ(StdinLines(), expected);
}

TEST_F(DebuggingRoad, ABreakpointLineDeletedWhileStoppedIsDeletedInTheDebuggerToo)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK); // the end-of-run notice
    m_app.ToggleBreakpoint(2);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_main, 0)) << ConsoleText();
    ASSERT_TRUE(twtest::PumpUntil([&] { return StdinLines().size() == 3; })) << ConsoleText();

    // The breakpoint's line selected whole and deleted as the Delete key does.
    TwEditor* editor = Editor();
    editor->SetSelection(editor->PositionFromLine(2), editor->PositionFromLine(3));
    editor->Clear();
    ASSERT_EQ(editor->GetLine(2), "total = Helper.twice(21)\n");
    EXPECT_TRUE(MarkedLines(editor, DBG_MARKER_BREAKPOINT).empty());
    EXPECT_FALSE(m_app.HasBreakpoints());
    ASSERT_TRUE(StoppedAt(m_main, 0)) << "the debugger answered and is still stopped\n"
                                      << ConsoleText();

    // The run no longer stops where the line was.
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    const std::string chdir = "Dir.chdir(\"" + std::string(m_folder.utf8_str()) + "\")";
    const std::vector<std::string> expected{"Set AutoEval on", chdir, "break ./main.rb:3",
                                            "delete 1", "cont"};
    EXPECT_EQ(StdinLines(), expected);
    editor->Undo();
}

TEST_F(DebuggingRoad, TheBreakpointsOfAFileOpenedAgainShowAndItsMarginTakesThemAway)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxOK); // the two end-of-run notices
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    const auto select = [&](const wxString& file) {
        notebook->SetSelection(size_t(notebook->FindEditorPageByFileName(file)));
        Pump();
    };
    const auto breakpointMarks = [&] {
        TwEditor* editor = EditorOf(m_helper);
        return editor ? MarkedLines(editor, DBG_MARKER_BREAKPOINT) : std::vector<int>();
    };

    ASSERT_TRUE(notebook->LoadFile(m_helper));
    Pump();
    for (int line0 : {2, 3}) {
        ClickMarkerMargin(Editor(), line0);
        ASSERT_TRUE(
            twtest::PumpUntil([&] { return breakpointMarks().size() == 1u + (line0 - 2); }));
    }
    ASSERT_EQ(breakpointMarks(), (std::vector<int>{2, 3}));

    // One run through both breakpoints.
    select(m_main);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_main, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_helper, 2)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_helper, 3)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();

    // Closed and opened again, the file shows both breakpoints.
    ASSERT_TRUE(notebook->ClosePage(notebook->FindEditorPageByFileName(m_helper), false));
    Pump();
    ASSERT_EQ(EditorOf(m_helper), nullptr);
    ASSERT_TRUE(notebook->LoadFile(m_helper));
    Pump();
    ASSERT_EQ(Editor(), EditorOf(m_helper));
    EXPECT_EQ(breakpointMarks(), (std::vector<int>{2, 3}));

    // A click beside the first takes it away, mark and breakpoint.
    ClickMarkerMargin(Editor(), 2);
    ASSERT_TRUE(twtest::PumpUntil([&] { return breakpointMarks() == std::vector<int>{3}; }))
        << "marks on " << breakpointMarks().size() << " lines";
    EXPECT_EQ(m_app.FindBreakpoint(m_helper, 3), wxNOT_FOUND);

    // The next run stops on the breakpoint left, not on the one taken away.
    select(m_main);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_main, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_helper, 3)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 2; })) << ConsoleText();
}
