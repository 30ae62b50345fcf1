// SketchUp's life as the user meets it on the debugging road: a start that
// fails, a SketchUp that ends or is stopped from outside, and what the
// program then says and does.
#include "debug_road_fixture.h"

#include "platform/host/child_process.h"

#include <csignal>

namespace {

class DebuggingHostLife : public DebugRoadFixture
{
protected:
    void SetUp() override
    {
        DebugRoadFixture::SetUp();
        m_script = m_dir.Write("s.rb", "v = 1\n"
                                       "puts \"v=#{v}\"\n");
        Editor()->LoadFile(m_script);
        Pump();
    }

    void TearDown() override
    {
        // A host left stopped still ends with the fixture's kill.
        if (m_app.m_process)
            kill(pid_t(m_app.m_process->m_pid), SIGCONT);
        DebugRoadFixture::TearDown();
    }

    wxString Status() const { return m_frame->GetStatusBar()->GetStatusText(0); }

    static std::vector<wxString> Messages(const twtest::ScriptedMessageBox& boxes)
    {
        std::vector<wxString> messages;
        for (const twtest::MessageBoxRequest& box : boxes.Shown())
            messages.push_back(box.message);
        return messages;
    }

    wxString m_script;
};

} // namespace

TEST_F(DebuggingHostLife, AFailedStartSaysHowToGoOnAndTheNextRunStartsAfresh)
{
    SetEnv(HOST_ENV_NO_CONSOLE, "1");
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK).Answer(wxOK);
        Command(ID_TWE_DEBUG_RUN);
        const std::vector<wxString> expected{
            "Failed to Open Ruby Console.",
            "Tarnwick encountered errors starting SketchUp\nwith command: " + SKETCHUP_DIR +
                "/SketchUp.exe"};
        EXPECT_EQ(Messages(boxes), expected);
        EXPECT_EQ(Status(),
                  "SketchUp did not start. Run debugger or Debug > SketchUp starts it again.");
        EXPECT_EQ(m_app.m_process, nullptr);
        EXPECT_FALSE(m_app.m_runState.IsUnderWay());
    }

    wxUnsetEnv(HOST_ENV_NO_CONSOLE);
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK); // the end-of-run notice
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
}

TEST_F(DebuggingHostLife, WhenSketchUpEndsTheUserIsToldThatOnlyRunOrTheSketchUpItemStartIt)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK); // the end-of-run notice
    Command(ID_TWE_DEBUG_SKETCHUP);
    ASSERT_TRUE(m_app.m_process);
    ASSERT_EQ(kill(pid_t(m_app.m_process->m_pid), SIGKILL), 0);
    ASSERT_TRUE(twtest::PumpUntil([&] { return m_app.m_process == nullptr; }));

    const wxString notice = "SketchUp has ended. Run debugger or Debug > SketchUp starts it again.";
    EXPECT_EQ(Status(), notice);
    EXPECT_NE(ConsoleText().Find(notice + "\n"), wxNOT_FOUND) << ConsoleText();

    // Other debugging commands leave it ended: a start would begin, and end,
    // inside the command.
    Command(ID_TWE_DEBUG_CONTINUE);
    Pump();
    EXPECT_EQ(m_app.m_process, nullptr);

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
}

TEST_F(DebuggingHostLife, WhenSketchUpDiesDuringAStopTheStatusLineSaysSoAndTheArrowGoes)
{
    twtest::ScriptedMessageBox boxes;
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    ASSERT_FALSE(m_console->GetConsoleWindow()->IsShown()) << "the console is hidden";
    // The stop put the caret's place on the status line.
    ASSERT_TRUE(twtest::PumpUntil([&] { return Status().Matches("Line* 1 of*"); })) << Status();

    ASSERT_EQ(kill(pid_t(m_app.m_process->m_pid), SIGKILL), 0);
    ASSERT_TRUE(twtest::PumpUntil([&] { return m_app.m_process == nullptr; }));
    TwEditor* editor = EditorOf(m_script);
    ASSERT_TRUE(
        twtest::PumpUntil([&] { return MarkedLines(editor, DBG_MARKER_CURRENT_LINE).empty(); }));
    // Whatever the editor repaints after the arrow went leaves the notice.
    EXPECT_TRUE(twtest::Redrawn(editor)) << "the editor was not repainted";
    EXPECT_EQ(Status(), "SketchUp has ended. Run debugger or Debug > SketchUp starts it again.");
    EXPECT_FALSE(m_app.m_runState.IsUnderWay());
    EXPECT_FALSE(m_app.m_runState.IsStopped());
    EXPECT_TRUE(boxes.Shown().empty()) << "no end-of-run notice for a run SketchUp took along";

    // Moving the caret puts its place back.
    editor->GotoLine(1);
    EXPECT_TRUE(twtest::PumpUntil([&] { return Status().Matches("Line* 2 of*"); })) << Status();
}

TEST_F(DebuggingHostLife, AStoppedSketchUpIsReportedAsNotAnsweringAndGetsNothing)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK); // the end-of-run notice
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    const long pid = m_app.m_process->m_pid;

    // At a breakpoint.
    ASSERT_EQ(kill(pid_t(pid), SIGSTOP), 0);
    ASSERT_TRUE(twtest::PumpUntil([&] { return platform::IsProcessStopped(pid); }));
    Command(ID_TWE_DEBUG_CONTINUE);
    const wxString notice = wxString::Format(
        "SketchUp is not answering (its process %ld is stopped): 'cont' was not sent.", pid);
    EXPECT_EQ(Status(), notice);
    EXPECT_NE(ConsoleText().Find(notice + "\n"), wxNOT_FOUND) << ConsoleText();
    EXPECT_TRUE(m_app.m_runState.IsStopped()) << "nothing was sent";
    ASSERT_EQ(kill(pid_t(pid), SIGCONT), 0);
    ASSERT_TRUE(twtest::PumpUntil([&] { return !platform::IsProcessStopped(pid); }));
    ASSERT_TRUE(StoppedAt(m_script, 0)) << "the run waits where it was";
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    // The host reads its input in order: a line sent while it was stopped
    // would come before the 'cont' it has read since.
    EXPECT_EQ(StdinLines(), (std::vector<std::string>{"Set AutoEval on", "cont"}));

    // Between runs: Run says so at once, and nothing else.
    ASSERT_EQ(kill(pid_t(pid), SIGSTOP), 0);
    ASSERT_TRUE(twtest::PumpUntil([&] { return platform::IsProcessStopped(pid); }));
    boxes.Answer(wxOK);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_EQ(boxes.Shown().size(), 2u) << ConsoleText();
    EXPECT_EQ(boxes.Shown()[1].message,
              wxString::Format("SketchUp is not answering: its process (%ld) is stopped.\n\nLet "
                               "it continue, or end it with Debug > SketchUp and run again.",
                               pid));
    EXPECT_FALSE(m_app.m_runState.IsUnderWay());
}
