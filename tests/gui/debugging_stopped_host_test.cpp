// A SketchUp stopped from outside (SIGSTOP) while Run debugger talks to it:
// the wait says that SketchUp is not answering and its Cancel is heard at
// once, at each step where a line is placed in SketchUp's Ruby Console.
#include "debug_script_fixture.h"

#include "platform/host/child_process.h"
#include "ui/command_ids.h"
#include "user_input.h"

#include <wx/progdlg.h>
#include <wx/timer.h>

#include <csignal>

namespace {

class DebuggingStoppedHost : public DebugScriptFixture
{
protected:
    void SetUp() override
    {
        DebugScriptFixture::SetUp();
        OpenScript("s.rb", "v = 1\n"
                           "puts v\n");
    }

    void TearDown() override
    {
        for (long pid : twtest::RunningChildren(long(getpid()), "/SketchUp.exe"))
            kill(pid_t(pid), SIGCONT);
        DebugScriptFixture::TearDown();
    }
};

} // namespace

TEST_F(DebuggingStoppedHost, CancelIsHeardWhileSketchUpIsStopped)
{
    const struct
    {
        const char* stopsOn; // SketchUp stops as this line is placed in its console
        const char* status;
        bool sketchUpEnded;
    } cases[] = {
        {"MkConf.rb", "Starting SketchUp was cancelled, and SketchUp was ended.", true},
        {"runrd2.rb", "Run debugger was cancelled.", false},
        {"s.rb", "Run debugger was cancelled.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stopsOn);
        SetEnv(HOST_ENV_STOP_ON_TEXT, c.stopsOn);
        twtest::ScriptedMessageBox boxes; // none expected

        // The user reads the wait's message and clicks its Cancel.
        wxString message;
        int seen = 0;
        wxTimer user;
        user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* wait = wxDynamicCast(window, wxGenericProgressDialog);
                wxWindow* cancel = wait ? wait->FindWindow(wxID_CANCEL) : nullptr;
                if (!cancel || !wait->IsShown() || !wait->GetMessage().Contains("not answering"))
                    continue;
                message = wait->GetMessage();
                if (++seen == 5) {
                    twtest::ClickAt(cancel);
                    break; // the click ran events: the list of windows may have changed
                }
            }
        });
        user.Start(20);
        Command(ID_TWE_DEBUG_RUN);
        user.Stop();

        ASSERT_GE(seen, 5) << "the wait never said SketchUp was stopped";
        EXPECT_TRUE(message.StartsWith("SketchUp is not answering: its process (")) << message;
        EXPECT_TRUE(message.EndsWith(") is stopped.\nWaiting for it to go on...")) << message;
        EXPECT_EQ(Status(), c.status);
        EXPECT_FALSE(m_app.m_runState.IsUnderWay());
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(m_app.m_process == nullptr, c.sketchUpEnded);

        // The next case starts a SketchUp of its own.
        if (m_app.m_process)
            kill(pid_t(m_app.m_process->m_pid), SIGCONT);
        Command(ID_TWE_DEBUG_QUIT);
        EXPECT_TRUE(twtest::PumpUntil([] {
            return twtest::RunningChildren(long(getpid()), "/SketchUp.exe").empty();
        })) << "SketchUp was ended";
    }
}
