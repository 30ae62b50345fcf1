// SketchUp (the stand-in host) started, driven and watched by the program: the
// launch from a folder with blanks, the main window and Ruby Console found, the
// probe read, lines placed in the console, output handed to the debugger
// console, every start failure's messages, and the host's end by any road.
#include "app/debugger_lines.h"
#include "app/exec_process.h"
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "host_switches.h"
#include "platform/host/virtual_keys.h"
#include "support/scaled_pauses.h"
#include "support/test_support.h"
#include "windows/tw_editor_frame.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const wxString SKETCHUP_DIR = wxString::FromUTF8(TW_SKETCHUP_DIR);

using twtest::ProcessRuns;

// Every running child of this process that is the host, by its program file.
std::vector<long> HostChildren()
{
    return twtest::RunningChildren(long(getpid()), "/SketchUp.exe");
}

// The application with SketchUp's folder set, a debugger console, a host log
// and short pauses; whatever host a test leaves behind is killed.
class BridgeFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        m_app.m_sketchUpDir = SKETCHUP_DIR;
        m_app.m_exiting = false;
        m_app.CreateConsole();
        m_console = m_app.m_console;
        Set(HOST_ENV_LOG_FILE, m_dir.File("host.log"));
        Set("TEMP", m_dir.Path());
    }
    void TearDown() override
    {
        if (m_app.m_process) {
            m_app.StopSketchUp();
            twtest::PumpEvents();
        }
        for (long pid : HostChildren())
            kill(pid_t(pid), SIGKILL);
        if (m_console && m_console->GetConsoleWindow())
            m_console->GetConsoleWindow()->Destroy();
        twtest::PumpEvents();
        m_app.m_console = nullptr;
        m_app.m_exiting = false;
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->had)
                wxSetEnv(it->name, it->value);
            else
                wxUnsetEnv(it->name);
        }
    }

    void Set(const wxString& name, const wxString& value)
    {
        Saved saved{name, false, wxString()};
        saved.had = wxGetEnv(name, &saved.value);
        m_saved.push_back(saved);
        wxSetEnv(name, value);
    }

    std::string Log() const { return twtest::ReadBytes(m_dir.File("host.log")); }
    size_t KeysLogged() const
    {
        std::istringstream lines(Log());
        size_t keys = 0;
        for (std::string line; std::getline(lines, line);)
            keys += line.rfind("key:", 0) == 0;
        return keys;
    }
    wxString ConsoleText() const { return m_console ? m_console->GetText() : wxString(); }

    struct Saved
    {
        wxString name;
        bool had;
        wxString value;
    };
    TarnwickApp& m_app = wxGetApp();
    TwEditorShell* m_console = nullptr;
    twtest::TempDir m_dir;
    twtest::ScaledPauses m_shortPauses{0.2};
    std::vector<Saved> m_saved;
};

} // namespace

TEST_F(BridgeFixture, StartsFromAFolderWithBlanksOpensTheConsoleAndReadsTheProbe)
{
    ASSERT_NE(SKETCHUP_DIR.Find(' '), wxNOT_FOUND);
    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app.StartSketchUp());
    ExecProcess* process = m_app.m_process;
    ASSERT_TRUE(process);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_NE(process->m_mainWindow, 0u);
    EXPECT_NE(process->m_consoleWindow, 0u);
    EXPECT_NE(process->m_consoleEdit, 0u);
    EXPECT_FALSE(process->m_rubyVersion.empty());
    EXPECT_EQ(wxFileName(process->m_probedSketchUpDir).GetFullPath(),
              wxFileName(SKETCHUP_DIR).GetFullPath());
    EXPECT_FALSE(process->m_rubyDir.empty());
    const size_t keys = KeysLogged();
    EXPECT_GE(keys, 4u) << Log(); // four keys a try until the console shows
    EXPECT_NE(
        Log().find("console: load \"" + std::string(m_dir.Path().utf8_str()) + "/MkConf.rb\""),
        std::string::npos)
        << Log();

    // Already open: found again without a key.
    EXPECT_TRUE(process->OpenRubyConsole());
    EXPECT_EQ(KeysLogged(), keys);

    // A line placed in the console runs; its output reaches the debugger console.
    EXPECT_TRUE(process->PostToConsole(wxString::FromUTF8("puts 'caf\xC3\xA9 from the console'")));
    EXPECT_TRUE(twtest::PumpUntil([&] {
        process->PollOutput();
        return ConsoleText().Find(wxString::FromUTF8("caf\xC3\xA9 from the console\n")) !=
               wxNOT_FOUND;
    })) << ConsoleText();
    EXPECT_TRUE(process->GetRubyConsoleInput().empty());
}

TEST_F(BridgeFixture, KeysGoNowhereWhenTheWindowCannotBeBroughtForward)
{
    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app.StartSketchUp());
    const size_t keys = KeysLogged();
    EXPECT_FALSE(m_app.m_process->SendKey(0x7ffffff0, platform::VK_ESCAPE));
    twtest::PumpEvents();
    EXPECT_EQ(KeysLogged(), keys);
}

TEST_F(BridgeFixture, DebuggerLinesGoInAndItsMarkersComeOutWhole)
{
    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app.StartSketchUp());
    ExecProcess* process = m_app.m_process;
    process->SendToProcess("__ignored by the debugger");
    ASSERT_TRUE(process->PostToConsole(RubyLoadLine(SKETCHUP_DIR + DEBUGGER_SCRIPT_SUBPATH)));

    // Read straight from the child to see the markers the console does not show.
    std::vector<wxString> lines;
    ASSERT_TRUE(twtest::PumpUntil([&] {
        process->m_child->HasInput();
        while (process->m_lines->Count() > 0)
            lines.push_back(process->m_lines->PopFront());
        return !lines.empty();
    }));
    EXPECT_EQ(lines[0], wxString(DEBUGGER_MARKER) + "Debugger initialized\n");
    // The host logs its input on a thread of its own, whenever that one runs.
    EXPECT_TRUE(twtest::PumpUntil([&] {
        return Log().find("stdin: __ignored by the debugger") != std::string::npos;
    })) << Log();

    // A line that begins with "__" is handed over and written back.
    ASSERT_TRUE(process->PostToConsole("puts '__echo me'"));
    EXPECT_TRUE(twtest::PumpUntil([&] {
        process->PollOutput();
        return Log().find("stdin: __echo me") != std::string::npos;
    })) << Log();
    EXPECT_NE(ConsoleText().Find("__echo me\n"), wxNOT_FOUND);
}

TEST_F(BridgeFixture, AMainWindowShownLateIsWaitedFor)
{
    Set(HOST_ENV_MAIN_WINDOW_DELAY, "1");
    twtest::ScriptedMessageBox boxes;
    EXPECT_TRUE(m_app.StartSketchUp());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(BridgeFixture, WithoutTempTheProbeWorksInAPrivateFolderOfTheRun)
{
    wxUnsetEnv("TEMP");
    const wxString folder = ExecProcess::ProbeFolder();
    ASSERT_TRUE(wxDirExists(folder));
    EXPECT_NE(wxFileName::DirName(folder).GetFullPath(),
              wxFileName::DirName(wxFileName::GetTempDir()).GetFullPath());
    struct stat info = {};
    ASSERT_EQ(stat(folder.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u) << "no other user may plant files there";
    EXPECT_EQ(ExecProcess::ProbeFolder(), folder);

    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app.StartSketchUp());
    EXPECT_FALSE(m_app.m_process->m_rubyVersion.empty());
    EXPECT_FALSE(wxDirExists(folder)) << "the probe's folder stayed behind once it was read";
}

TEST_F(BridgeFixture, EveryStartFailureSaysWhatWentWrongAndLeavesNoBridge)
{
    const wxString command = SKETCHUP_DIR + "/SketchUp.exe";
    // The message keeps its words exactly; what to do next goes on the status line.
    const wxString startError =
        "Tarnwick encountered errors starting SketchUp\nwith command: " + command;
    const struct
    {
        const char* name;
        const char* switchName;
        wxString folder;
        std::vector<wxString> messages;
    } cases[] = {
        {"no host program",
         nullptr,
         "/nonexistent/Google SketchUp 7",
         {"wxExecute failed for command:\n/nonexistent/Google SketchUp 7/SketchUp.exe\nPid "
          "returned: 0",
          "Tarnwick encountered errors starting SketchUp\nwith command: /nonexistent/Google "
          "SketchUp 7/SketchUp.exe"}},
        {"no main window",
         HOST_ENV_NO_MAIN_WINDOW,
         SKETCHUP_DIR,
         {"\nTarnwick could not find SketchUp window\n", startError}},
        {"no console",
         HOST_ENV_NO_CONSOLE,
         SKETCHUP_DIR,
         {"Failed to Open Ruby Console.", startError}},
        {"console without input field",
         HOST_ENV_CONSOLE_WITHOUT_EDIT,
         SKETCHUP_DIR,
         {"Failed to Open Ruby Console.", "Failed to Open Ruby Console.",
          "Error (1) Sending to SketchUp Console [1400]",
          "\nDebugger could not open " + m_dir.File("SketchUpConf.txt") + "\ntmpDir[" +
              m_dir.Path() + "]\nsrc[" + SKETCHUP_DIR +
              "/plugins/Tarnwick/scripts/MkConf.rb]\ndst[" + m_dir.Path() + "/MkConf.rb]\n",
          startError}},
    };
    for (const auto& c : cases) {
        if (c.switchName)
            Set(c.switchName, "1");
        m_app.m_sketchUpDir = c.folder;
        twtest::ScriptedMessageBox boxes;
        for (size_t i = 0; i < c.messages.size(); ++i)
            boxes.Answer(wxOK);
        EXPECT_FALSE(m_app.StartSketchUp()) << c.name;
        EXPECT_EQ(m_app.m_process, nullptr) << c.name;
        std::vector<wxString> shown;
        for (const twtest::MessageBoxRequest& box : boxes.Shown())
            shown.push_back(box.message);
        EXPECT_EQ(shown, c.messages) << c.name;
        // A host that did not come up is ended, so that the next start is the only one.
        EXPECT_TRUE(twtest::PumpUntil([] { return HostChildren().empty(); })) << c.name;
        for (long pid : HostChildren())
            kill(pid_t(pid), SIGKILL);
        if (c.switchName)
            wxUnsetEnv(c.switchName);
    }
}

TEST_F(BridgeFixture,
       WaitingForAHostThatNeverShowsItsWindowKeepsTheProgramAnsweringAndCanBeCancelled)
{
    Set(HOST_ENV_NO_MAIN_WINDOW, "1");
    twtest::ScriptedMessageBox boxes;
    int ticks = 0;
    wxString waitingFor;
    bool clicked = false;
    twtest::ModalTicker ticker([&] {
        ++ticks;
        // The wait shows what it waits for, with a Cancel button the user clicks.
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = wxDynamicCast(window, wxGenericProgressDialog);
            wxWindow* cancel = dialog ? dialog->FindWindow(wxID_CANCEL) : nullptr;
            if (!cancel || !dialog->IsShown() || clicked || ticks < 20)
                continue;
            waitingFor = dialog->GetMessage();
            twtest::ClickAt(cancel);
            clicked = true;
            break; // the click ran events: the list of windows may have changed
        }
        return false;
    });
    EXPECT_FALSE(m_app.StartSketchUp());

    EXPECT_GE(ticks, 20) << "events were handled while the program waited";
    EXPECT_TRUE(clicked);
    EXPECT_EQ(waitingFor, "Waiting for SketchUp to start...");
    EXPECT_TRUE(boxes.Shown().empty()) << "a cancelled start is no error";
    EXPECT_EQ(m_app.m_process, nullptr);
    EXPECT_TRUE(twtest::PumpUntil([] { return HostChildren().empty(); })) << "the host was ended";
}

TEST_F(BridgeFixture, AHostKilledFromOutsideIsNoticedAndReleased)
{
    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app.StartSketchUp());
    m_app.m_runState.Stop();
    const long pid = m_app.m_process->m_pid;
    ASSERT_EQ(kill(pid_t(pid), SIGKILL), 0);
    ASSERT_TRUE(twtest::PumpUntil([&] { return m_app.m_process == nullptr; }));
    EXPECT_FALSE(m_app.m_runState.IsUnderWay());
    EXPECT_FALSE(m_app.m_runState.IsStopped());
    EXPECT_NE(ConsoleText().Find("SketchUp has ended"), wxNOT_FOUND);
    twtest::PumpEvents();

    // The next start brings it back.
    ASSERT_TRUE(m_app.StartSketchUp());
    EXPECT_NE(m_app.m_process->m_pid, pid);
}

TEST_F(BridgeFixture, AHostTheProgramStopsIsNotReportedAsEnded)
{
    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app.StartSketchUp());
    const long pid = m_app.m_process->m_pid;
    m_app.StopSketchUp();
    EXPECT_EQ(m_app.m_process, nullptr);
    // Collected once the program has handled the end it would report.
    EXPECT_TRUE(twtest::PumpUntil([&] { return twtest::ProcessCollected(pid); }));
    twtest::PumpEvents();
    EXPECT_EQ(ConsoleText().Find("SketchUp has ended"), wxNOT_FOUND);
}

TEST_F(BridgeFixture, ClosingTheFrameKillsTheHostOnlyWhenTheCloseGoesAhead)
{
    twtest::TempConfig config;
    TwEditorOptions options = wxGetApp().CreateStartupOptions();
    // The main frame as start-up makes it, closing into the application.
    TwEditorFrame* frame = m_app.CreateMainFrame(options);
    frame->Show();
    twtest::PumpEvents();

    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(m_app.StartSketchUp());
    const long pid = m_app.m_process->m_pid;
    frame->GetEditor()->AddText("unsaved");

    boxes.Answer(wxCANCEL);
    EXPECT_FALSE(frame->Close());
    EXPECT_FALSE(m_app.m_exiting) << "a cancelled close goes on listening";
    ASSERT_TRUE(m_app.m_process);
    EXPECT_TRUE(ProcessRuns(pid));
    m_app.m_process->PostToConsole("puts 'still listening'");
    EXPECT_TRUE(
        twtest::PumpUntil([&] { return ConsoleText().Find("still listening") != wxNOT_FOUND; }));

    boxes.Answer(wxNO);
    EXPECT_TRUE(frame->Close());
    EXPECT_TRUE(m_app.m_exiting);
    EXPECT_EQ(m_app.m_process, nullptr);
    m_app.m_frame = nullptr;
    m_app.m_menuBar = nullptr;
    // Killed before anything wrote the configuration file.
    EXPECT_EQ(twtest::ReadBytes(config.FilePath()).find("FrameSize"), std::string::npos);
    EXPECT_TRUE(twtest::PumpUntil([&] { return !ProcessRuns(pid); }));
    EXPECT_NE(config.FlushAndRead().find("FrameSize"), std::string::npos);
}
