// The load line of every run reaches SketchUp confirmed, run after run, and a
// first stop that does not come is reported with what the user can do.
#include "debug_road_fixture.h"

#include "windows/tw_editor_notebook.h"

namespace {

// Runs a small script of two files again and again and judges each run by the host's log. A line
// the console took is logged behind "console: ", one it did not take behind "ignored: ", and the
// tests count exact matches of both. The log grows over a whole test, so an expected count has to
// include what earlier runs left there. Each run goes the same way: queue an answer for the
// end-of-run notice, Run, wait for the stop at the first line, Continue, wait for the notice.
class DebuggingLoadLine : public DebugRoadFixture
{
protected:
    void SetUp() override
    {
        DebugRoadFixture::SetUp();
        m_main = m_dir.Write("main.rb", "require_relative \"lib/helper\"\n"
                                        "puts Helper.twice(2)\n");
        // The folder has to be there before the helper is written into it.
        ASSERT_TRUE(wxFileName::Mkdir(m_dir.File("lib")));
        m_helper = m_dir.Write("lib/helper.rb", "module Helper\n"
                                                "  def self.twice(v)\n"
                                                "    v * 2\n"
                                                "  end\n"
                                                "end\n");
        // Both open, the script's own page selected.
        Editor()->LoadFile(m_main);
        m_frame->GetEditorNotebook()->LoadFile(m_helper);
        Pump();
        TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
        // The helper was loaded last, so the script's page is selected again: the tests expect Run
        // to stop in main.rb.
        notebook->SetSelection(size_t(notebook->FindEditorPageByFileName(m_main)));
        Pump();
    }

    // How many lines of the host's log are exactly this one.
    size_t LogCount(const std::string& wanted) const
    {
        size_t count = 0;
        std::istringstream log(twtest::ReadBytes(m_dir.File("host.log")));
        // Whole lines are compared, so the same load line behind the other prefix, or with
        // anything after it, does not count.
        for (std::string line; std::getline(log, line);)
            count += line == wanted ? 1 : 0;
        return count;
    }

    std::string LoadLineOf(const wxString& file) const
    {
        // The path goes in as it is, with nothing escaped, so this fits only paths without quotes
        // or backslashes.
        return "load \"" + std::string(file.utf8_str()) + "\"";
    }

    wxString Status() const { return m_frame->GetStatusBar()->GetStatusText(0); }

    wxString m_main;
    wxString m_helper;
};

} // namespace

TEST_F(DebuggingLoadLine, EveryRunConfirmsItsLoadLineInSketchUp)
{
    constexpr size_t RUNS = 30;
    twtest::ScriptedMessageBox boxes;
    for (size_t run = 1; run <= RUNS; ++run) {
        SCOPED_TRACE(run);
        boxes.Answer(wxOK); // the end-of-run notice
        Command(ID_TWE_DEBUG_RUN);
        ASSERT_TRUE(StoppedAt(m_main, 0)) << twtest::ReadBytes(m_dir.File("host.log"));
        // The count has to equal the number of the run: at run 7 a lost load line would leave 6
        // and a doubled one would make 8.
        EXPECT_EQ(LogCount("console: " + LoadLineOf(m_main)), run);
        EXPECT_TRUE(m_app.m_process->GetRubyConsoleInput().empty());
        Command(ID_TWE_DEBUG_CONTINUE);
        // The boxes outlive the loop, so their number grows by one a run. Waiting for the notice
        // keeps the next Run from starting before this run is over.
        ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == run; }))
            << ConsoleText();
    }
    const std::string debugger = LoadLineOf(SKETCHUP_DIR + "/plugins/Tarnwick/scripts/runrd2.rb");
    // The debugger's own script is loaded anew for each run too, not just for the first.
    EXPECT_EQ(LogCount("console: " + debugger), RUNS);
    EXPECT_EQ(LogCount("console: " + LoadLineOf(m_main)), RUNS);
}

TEST_F(DebuggingLoadLine, ALoadLineSketchUpDidNotTakeIsConfirmedAgain)
{
    const std::string debugger = LoadLineOf(SKETCHUP_DIR + "/plugins/Tarnwick/scripts/runrd2.rb");
    const struct
    {
        const char* lost;
        std::string line;
    } cases[] = {{"runrd2.rb", debugger}, {"main.rb", LoadLineOf(m_main)}};
    // One confirmation is ignored, so the second one has to get through.
    SetEnv(HOST_ENV_IGNORE_CONFIRM_TIMES, "1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lost);
        SetEnv(HOST_ENV_IGNORE_CONFIRM_OF, c.lost);
        // Taken before the run, because the log keeps the earlier case: main.rb was loaded there
        // once, so its own case goes from 1 to 2. The ignored lines need no such base, as each
        // case loses a different line.
        const size_t taken = LogCount("console: " + c.line);
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        Command(ID_TWE_DEBUG_RUN);
        ASSERT_TRUE(StoppedAt(m_main, 0)) << twtest::ReadBytes(m_dir.File("host.log"));
        EXPECT_EQ(LogCount("ignored: " + c.line), 1u);
        EXPECT_EQ(LogCount("console: " + c.line), taken + 1);
        Command(ID_TWE_DEBUG_CONTINUE);
        ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
        // The next case starts a SketchUp of its own, with its own switch.
        Command(ID_TWE_DEBUG_QUIT);
    }
}

TEST_F(DebuggingLoadLine, AFirstStopThatDoesNotComeIsReportedWithWhatToDo)
{
    SetEnv(HOST_ENV_IGNORE_CONFIRM_OF, "main.rb");
    twtest::ScriptedMessageBox boxes;
    Command(ID_TWE_DEBUG_RUN);
    const wxString note = "SketchUp has not run the script: its Ruby Console still holds the "
                          "load line. Press Enter there, or choose Quit debugger and Run "
                          "debugger again.";
    // Nothing is pumped in between: the note has to stand by the time the Run command returns.
    EXPECT_EQ(Status(), note);
    EXPECT_NE(ConsoleText().Find(note + "\n"), wxNOT_FOUND) << ConsoleText();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(m_app.m_runState.IsUnderWay()) << "the run stays under way";
    EXPECT_GE(LogCount("ignored: " + LoadLineOf(m_main)), 2u) << "it was confirmed again";
    // Run control says what is so: the script has not started.
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_EQ(Status(), "Continue: the script has not started yet; the debugger takes commands "
                        "when it stops.");

    // The way out the note names.
    Command(ID_TWE_DEBUG_QUIT);
    EXPECT_EQ(m_app.m_process, nullptr);
    EXPECT_FALSE(m_app.m_runState.IsUnderWay());
    // A process gets its environment when it starts, so the switch has to go before the next Run
    // starts a new SketchUp.
    wxUnsetEnv(HOST_ENV_IGNORE_CONFIRM_OF);
    boxes.Answer(wxOK);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_main, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
}
