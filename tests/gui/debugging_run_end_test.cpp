// Run debugger chosen while a run ends, as the end is read and from the end's
// notice, over and over with the stand-in host: every time the next run
// starts, loads the script once, and holds the program until it has stopped.
#include "debug_script_fixture.h"

#include "ui/command_ids.h"

#include <wx/evtloop.h>
#include <wx/timer.h>

#include <functional>
#include <memory>

namespace {

// Runs the function when it goes out of scope.
struct Finally
{
    std::function<void()> run;
    ~Finally() { run(); }
};

class DebuggingRunEnd : public DebugScriptFixture
{
protected:
    void SetUp() override
    {
        DebugScriptFixture::SetUp();
        OpenScript("s.rb", "v = 1\n"
                           "puts \"v=#{v}\"\n");
    }

    size_t LoadLinesTaken() const
    {
        const std::string wanted = "console: load \"" + std::string(m_script.utf8_str()) + "\"";
        std::istringstream log(twtest::ReadBytes(m_dir.File("host.log")));
        size_t count = 0;
        for (std::string line; std::getline(log, line);)
            count += line == wanted ? 1 : 0;
        return count;
    }

    // Chooses Run as soon as the console shows a run's end, when armed.
    struct EndWatch
    {
        DebuggingRunEnd& test;
        const size_t& notices;
        bool armed = false;
        size_t noticesBeforeRun = 0;

        void OnConsoleText(wxStyledTextEvent& event)
        {
            event.Skip();
            if (!armed || !(event.GetModificationType() & wxSTC_MOD_INSERTTEXT) ||
                !event.GetText().Contains("Program ended."))
                return;
            armed = false;
            test.m_app.CallAfter([this] {
                noticesBeforeRun = notices;
                test.Command(ID_TWE_DEBUG_RUN);
            });
        }
    };
};

} // namespace

TEST_F(DebuggingRunEnd, RunChosenAsARunEndsAlwaysStartsTheNextRun)
{
    // The end-of-run notice stays up a moment, its own loop handling events,
    // and may be where the user chooses Run (from a menu opened before it).
    bool runFromNotice = false;
    size_t notices = 0;
    auto answers =
        std::make_unique<twtest::AnsweredMessageBoxes>([&](const twtest::MessageBoxRequest& box) {
            EXPECT_EQ(box.caption, "Info") << box.message;
            ++notices;
            wxWindowDisabler modal;
            wxGUIEventLoop loop;
            wxTimer close;
            close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                if (runFromNotice) {
                    runFromNotice = false;
                    Command(ID_TWE_DEBUG_RUN);
                }
                if (wxEventLoopBase::GetActive() == &loop)
                    loop.Exit();
            });
            close.Start(30);
            loop.Run();
            return wxOK;
        });
    // Run chosen as soon as the end is read: queued when the console shows
    // the end, it comes before the notice, which is queued just after.
    EndWatch endWatch{*this, notices};
    m_console->Bind(wxEVT_STC_MODIFIED, &EndWatch::OnConsoleText, &endWatch);
    // Both go with the test's end, however it ends.
    const Finally restore{[&] {
        m_console->Unbind(wxEVT_STC_MODIFIED, &EndWatch::OnConsoleText, &endWatch);
        answers.reset();
    }};
    // While a run starts, the program takes no commands.
    int heldWhileStarting = 0;
    int freeWhileStarting = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (m_app.m_runState.IsStarting())
            ++(m_frame->IsEnabled() ? freeWhileStarting : heldWhileStarting);
    });
    watch.Start(5);

    constexpr size_t ROUNDS = 12;
    size_t runs = 1;
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    for (size_t round = 1; round <= ROUNDS; ++round) {
        SCOPED_TRACE(round);
        (round % 2 == 0 ? endWatch.armed : runFromNotice) = true;
        Command(ID_TWE_DEBUG_CONTINUE);
        ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
        if (round % 2 == 0) {
            EXPECT_EQ(endWatch.noticesBeforeRun, round - 1) << "Run came before the notice";
        }
        EXPECT_TRUE(twtest::PumpUntil([&] { return notices == round; })) << "the last run's notice";
        EXPECT_EQ(LoadLinesTaken(), ++runs) << "the script was loaded once a run";
        EXPECT_TRUE(m_frame->IsEnabled());
        if (round % 4 == 0) {
            // Quit and Run again: a fresh SketchUp.
            Command(ID_TWE_DEBUG_QUIT);
            Command(ID_TWE_DEBUG_RUN);
            ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
            ++runs;
        }
    }
    watch.Stop();
    EXPECT_GT(heldWhileStarting, 0);
    EXPECT_EQ(freeWhileStarting, 0) << "the frame took commands while a run started";
}
