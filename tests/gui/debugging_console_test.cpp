// Lines typed into the debugger console keep the editor and the debugger in
// step, end to end with the stand-in host under a window manager: a line the
// debugger would not answer leaves the stop alone, a run-control command with
// nothing stopped is refused as the menu refuses it, and a click on the
// console's title bar puts the keyboard into its input.
#include "debug_road_fixture.h"

#include "window_manager.h"

#include <memory>

namespace {

class DebuggingConsole : public DebugRoadFixture
{
protected:
    void SetUp() override
    {
        m_windowManager = std::make_unique<twtest::WindowManager>();
        DebugRoadFixture::SetUp();
        m_script = m_dir.Write("count.rb", "count = 1\n"
                                           "count += 1\n"
                                           "puts count\n");
        Editor()->LoadFile(m_script);
        Pump();
    }
    void TearDown() override
    {
        DebugRoadFixture::TearDown();
        m_windowManager.reset();
    }

    // The host's input lines from the index on, once it has read `count` of them.
    std::vector<std::string> StdinFrom(size_t from, size_t count)
    {
        twtest::PumpUntil([&] { return StdinLines().size() >= from + count; });
        const std::vector<std::string> lines = StdinLines();
        return std::vector<std::string>(lines.begin() + long(std::min(from, lines.size())),
                                        lines.end());
    }

    // Clicks the middle of the console's title bar, which the window manager
    // draws above its text, and waits until the console is active.
    bool ClickConsoleTitle()
    {
        wxTopLevelWindow* window = wxDynamicCast(m_console->GetConsoleWindow(), wxTopLevelWindow);
        if (!window)
            return false;
        twtest::ClickAt(window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, -8)),
                        wxMOUSE_BTN_LEFT, twtest::Release::Elsewhere);
        return twtest::PumpUntil([&] { return window->IsActive(); });
    }

    std::unique_ptr<twtest::WindowManager> m_windowManager;
    wxString m_script;
};

} // namespace

TEST_F(DebuggingConsole, TypedLinesKeepTheStopInStep)
{
    ASSERT_TRUE(twtest::WindowManager::IsManaged());
    const char* const noRun = "Continue: no script is being debugged. Run debugger starts a run.";
    const struct
    {
        const char* what;
        bool stopped; // typed while stopped at line 1; else after a run ended
        bool byKeys;  // typed on the keyboard after a click on the console's title
        const char* line;
        int then;                      // a Debug menu command chosen next, or 0
        int stopsAt;                   // the zero-based line of the stop that follows
        const char* note;              // what the console says about the line, or empty
        std::vector<std::string> read; // what the host reads from the typing on
    } cases[] = {
        {"empty Enter while stopped", true, false, "", ID_TWE_DEBUG_NEXT, 1, "", {"next"}},
        {"cont with no run, then Run",
         false,
         false,
         "cont",
         ID_TWE_DEBUG_RUN,
         0,
         noRun,
         {"Set AutoEval on"}},
        {"typing after a click on the console's title", true, true, "count", 0, 0, "", {"count"}},
    };

    twtest::ScriptedMessageBox boxes;
    for (size_t run = 0; run < 3; ++run)
        boxes.Answer(wxOK);
    Command(ID_TWE_DEBUG_CONSOLE);
    ASSERT_TRUE(m_console->GetConsoleWindow()->IsShown());
    size_t ended = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FocusOn(Editor());
        if (c.stopped) {
            Command(ID_TWE_DEBUG_RUN);
            ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
        }
        const size_t before = StdinLines().size();
        if (c.byKeys) {
            ASSERT_TRUE(ClickConsoleTitle());
            wxUIActionSimulator keys;
            keys.Text(c.line);
            keys.Char(WXK_RETURN);
            EXPECT_TRUE(twtest::PumpUntil([&] {
                return ConsoleText().Contains(wxString("'") + c.line + "'\n");
            })) << "the keys did not reach the console\n"
                << ConsoleText();
        } else {
            EnterAtPrompt(c.line);
        }
        if (*c.note) {
            EXPECT_TRUE(ConsoleText().Contains(c.note)) << ConsoleText();
        }
        if (c.then)
            Command(c.then);
        EXPECT_TRUE(StoppedAt(m_script, c.stopsAt)) << ConsoleText();
        EXPECT_EQ(StdinFrom(before, c.read.size()), c.read);

        Command(ID_TWE_DEBUG_CONTINUE);
        ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == ended + 1; }))
            << ConsoleText();
        ++ended;
    }
}
