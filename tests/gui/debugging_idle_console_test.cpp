// What the user types into the debugger console between runs stays out of the
// next run: the line is refused aloud, and the next run's first stop gets
// exactly its own lines, so that values under the pointer show again.
#include "debug_script_fixture.h"

#include "windows/command_ids.h"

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
};

} // namespace

TEST_F(DebuggingIdleConsole, ARubyLineTypedBetweenRunsIsRefusedAndTheNextRunsTipsWork)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxOK); // the two end-of-run notices
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(WaitFor([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    const size_t readBefore = StdinLines().size();

    // Held in SketchUp's input, "gets" would swallow the next run's first line.
    EnterAtPrompt("gets");
    const wxString refusal =
        "'gets' was not sent: no script is being debugged. Run debugger starts a run.";
    EXPECT_TRUE(ConsoleText().EndsWith("Cmd Entered : 'gets'\n" + refusal + "\n")) << ConsoleText();
    EXPECT_EQ(Status(), refusal);

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_NEXT);
    ASSERT_TRUE(StoppedAt(m_script, 1)) << ConsoleText();
    RestOn(0, 2);
    EXPECT_TRUE(TipShows("41")) << ConsoleText();

    const std::vector<std::string> read = StdinLines();
    const std::vector<std::string> secondRun(read.begin() + long(readBefore), read.end());
    ASSERT_GE(secondRun.size(), 3u);
    EXPECT_EQ(secondRun[0], "Set AutoEval on") << "the first line of the run is its own";
    EXPECT_EQ(secondRun[1], "next");
    EXPECT_EQ(secondRun[2].rfind("print ", 0), 0u) << secondRun[2];
    EXPECT_EQ(std::count(read.begin(), read.end(), "gets"), 0);

    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(WaitFor([&] { return boxes.Shown().size() == 2; })) << ConsoleText();
}
