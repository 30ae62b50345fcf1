// What the user does while no debugger is stopped never reaches a later stop:
// run control then sends nothing, breakpoint changes wait for the next stop
// of the run or, between runs, for the next run's first stop, which sends the
// whole list. Checked against what the stand-in host read.
#include "debug_road_fixture.h"

namespace {

class DebuggingBetweenRuns : public DebugRoadFixture
{
protected:
    void SetUp() override
    {
        DebugRoadFixture::SetUp();
        m_script = m_dir.Write("s.rb", "v = 1\n"
                                       "w = v + 1\n"
                                       "x = w + 1\n"
                                       "puts \"x=#{x}\"\n");
        Editor()->LoadFile(m_script);
        Pump();
    }

    wxString Status() const { return m_frame->GetStatusBar()->GetStatusText(0); }

    wxString m_script;
};

} // namespace

TEST_F(DebuggingBetweenRuns, RunControlAndBreakpointsOutsideAStopReachNoLaterRun)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxOK); // the end-of-run notices
    const std::string chdir = "Dir.chdir(\"" + std::string(m_dir.Path().utf8_str()) + "\")";

    // Before the first run: a breakpoint and a Continue.
    m_app.ToggleBreakpoint(1);
    EXPECT_EQ(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT), std::vector<int>{1});
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(Status().StartsWith("Continue: no script is being debugged")) << Status();

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << "the first line, not past it\n" << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_script, 1)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();

    // Between runs: the breakpoint moves to the next line, and Next Line is chosen.
    m_app.ToggleBreakpoint(1);
    m_app.ToggleBreakpoint(2);
    EXPECT_EQ(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT), std::vector<int>{2});
    Command(ID_TWE_DEBUG_NEXT);
    EXPECT_TRUE(Status().StartsWith("Next Line: no script is being debugged")) << Status();

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_script, 2)) << "the removed breakpoint is gone\n" << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 2; })) << ConsoleText();

    EXPECT_EQ(ConsoleText().Find("Unknown command"), wxNOT_FOUND) << ConsoleText();
    const std::vector<std::string> expected{
        // Run 1
        "Set AutoEval on", chdir, "break ./s.rb:2", "cont", "cont",
        // Run 2: the debugger's list is cleared before the list is sent
        "Set AutoEval on", "Delete", chdir, "break ./s.rb:3", "cont", "cont"};
    EXPECT_EQ(StdinLines(), expected);
}

TEST_F(DebuggingBetweenRuns, ABreakpointSetWhileTheDebuggerIsBusyIsSentAtItsNextStop)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();

    // The debugger has a line to answer: it is not stopped until its prompt.
    EnterAtPrompt("v");
    ASSERT_FALSE(m_app.m_runState.IsStopped());
    m_app.ToggleBreakpoint(2);
    EXPECT_EQ(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT), std::vector<int>{2});
    ASSERT_TRUE(twtest::PumpUntil([&] {
        return ConsoleText().Find("Breakpoint 1 file " + m_script + ", line 3\n") != wxNOT_FOUND;
    })) << ConsoleText();
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(m_script, 2)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
}
