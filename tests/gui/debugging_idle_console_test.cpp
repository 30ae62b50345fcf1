// What the user types into the debugger console between runs, or while a run
// starts, stays out of the run: the line is refused aloud, and the run's first
// stop gets exactly its own lines, so that it takes commands and values under
// the pointer show.
#include "debug_script_fixture.h"

#include "ui/command_ids.h"
#include "windows/frame_settings.h"

#include <wx/file.h>

#include <algorithm>

namespace {

class DebuggingIdleConsole : public DebugScriptFixture
{
protected:
    void SetUp() override
    {
        DebugScriptFixture::SetUp();
        OpenScript("count.rb", "count = 41\n"
                               "count += 1\n"
                               "puts count\n");
    }

    // Types "gets" at the prompt, which, held in SketchUp's input, would be
    // read at the next stop and swallow the line after it: it is refused
    // aloud, in the console and on the status line.
    void TypeGetsAndSeeItRefused()
    {
        EnterAtPrompt("gets");
        const wxString refusal =
            "'gets' was not sent: no script is being debugged. Run debugger starts a run.";
        EXPECT_TRUE(ConsoleText().EndsWith("Cmd Entered : 'gets'\n" + refusal + "\n"))
            << ConsoleText();
        EXPECT_EQ(Status(), refusal);
    }

    // From the run's first stop on: the stop takes commands, values under the
    // pointer show, and the host read the run's own lines since `readBefore`,
    // "gets" never.
    void ExpectTheRunToGetItsOwnLines(size_t readBefore)
    {
        Command(ID_TWE_DEBUG_NEXT);
        ASSERT_TRUE(StoppedAt(m_script, 1)) << "the first stop takes commands\n" << ConsoleText();
        RestOn(0, 2);
        EXPECT_TRUE(TipShows("41")) << ConsoleText();

        const std::vector<std::string> read = StdinLines();
        const std::vector<std::string> run(read.begin() + long(readBefore), read.end());
        ASSERT_GE(run.size(), 3u);
        EXPECT_EQ(run[0], "Set AutoEval on") << "the first line of the run is its own";
        EXPECT_EQ(run[1], "next");
        EXPECT_EQ(run[2].rfind("print ", 0), 0u) << run[2];
        EXPECT_EQ(std::count(read.begin(), read.end(), "gets"), 0);
    }
};

} // namespace

TEST_F(DebuggingIdleConsole, ARubyLineTypedBetweenRunsIsRefusedAndTheNextRunsTipsWork)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxOK); // the two end-of-run notices
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    const size_t readBefore = StdinLines().size();

    TypeGetsAndSeeItRefused();

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    // The refusal was news of the time between runs: the stop shows its place.
    EXPECT_EQ(Status(), StatusLineText(0, Editor()->GetLineCount(), 0, Editor()->GetLength(),
                                       Editor()->GetOvertype()));
    ExpectTheRunToGetItsOwnLines(readBefore);

    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 2; })) << ConsoleText();
}

TEST_F(DebuggingIdleConsole, ARubyLineTypedWhileARunStartsIsRefusedAndNeverSent)
{
    // The script's first stop waits for this file: Run debugger gives up
    // waiting for it, and the run stays starting until the test lets it stop.
    const wxString release = m_dir.File("first stop may come");
    SetEnv(HOST_ENV_HOLD_FIRST_STOP, release);
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK); // the end-of-run notice
    Command(ID_TWE_DEBUG_CONSOLE);
    ASSERT_TRUE(m_console->GetConsoleWindow()->IsShown());
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(m_app.m_runState.AwaitsFirstStop()) << ConsoleText();
    const size_t readBefore = StdinLines().size();

    TypeGetsAndSeeItRefused();

    ASSERT_TRUE(wxFile().Create(release));
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    ExpectTheRunToGetItsOwnLines(readBefore);

    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
}
