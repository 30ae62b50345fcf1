// The Debug menu and the Tools and Help items: their places, the lines their
// commands hand to the debugger, the options they store, the help frames.
#include "debug_road_fixture.h"

#include <wx/html/htmlwin.h>

namespace {

// The fixture's SetUp has already added the Help, Debug and Tools items to the frame's own menu
// bar, so these tests read positions from that bar and drive the commands by their ids. The
// application object is shared with other tests: whatever a test changes in it must be put back,
// either here or by the fixture's reset.
class DebugMenus : public DebugRoadFixture
{
protected:
    // The visible frame of this program with that title, or null.
    static wxFrame* HelpFrame(const wxString& title)
    {
        // A frame given to Destroy() can stay in this list until idle time, hence the
        // IsBeingDeleted() test. Without it, a help page already closed by a test could still be
        // found.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* frame = wxDynamicCast(window, wxFrame);
                frame && frame->GetTitle() == title && frame->IsShown() && !frame->IsBeingDeleted())
                return frame;
        return nullptr;
    }

    static wxString PageText(wxFrame* frame)
    {
        // Looked up by window name. A frame without such a child gives an empty text, so the
        // caller's Contains checks fail instead of crashing on a null pointer.
        auto* html = wxDynamicCast(frame->FindWindow("htmlWindow"), wxHtmlWindow);
        return html ? html->ToText() : wxString();
    }
};

} // namespace

TEST_F(DebugMenus, DebugStandsBeforeWindowAndHelpAndToolsEndsWithRubyBeautify)
{
    wxMenuBar* bar = m_frame->GetMenuBar();
    const size_t count = bar->GetMenuCount();
    // The count is unsigned: with fewer than three menus, count - 3 would wrap round to a huge
    // index. The assertion ends the test before that.
    ASSERT_GE(count, 3u);
    EXPECT_EQ(bar->GetMenuLabelText(count - 3), "Debug");
    EXPECT_EQ(bar->GetMenuLabelText(count - 2), "Window");
    EXPECT_EQ(bar->GetMenuLabelText(count - 1), "Help");

    wxMenu* debug = bar->GetMenu(count - 3);
    std::vector<wxString> labels;
    // Separators become "-" so that one comparison checks the grouping as well as the order.
    // GetItemLabelText leaves out mnemonics and shortcut keys.
    for (wxMenuItem* item : debug->GetMenuItems())
        labels.push_back(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
    const std::vector<wxString> expected{
        "Run debugger",    "-", "Continue",      "Next Line", "Step Into",
        "Step Out",        "-", "Quit debugger", "-",         "Break toggle",
        "Break Clear All", "-", "Console",       "SketchUp",  "Options"};
    EXPECT_EQ(labels, expected);
    wxMenu* options = debug->FindItemByPosition(debug->GetMenuItemCount() - 1)->GetSubMenu();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->FindItemByPosition(0)->GetId(), ID_TWE_DEBUG_AUTO_OPEN_CONSOLE);
    EXPECT_EQ(options->FindItemByPosition(1)->GetId(), ID_TWE_DEBUG_INSPECT_SELECTED_ONLY);

    wxMenu* tools = bar->GetMenu(bar->FindMenu("Tools"));
    const size_t last = tools->GetMenuItemCount() - 1;
    EXPECT_EQ(tools->FindItemByPosition(last)->GetId(), ID_TWE_RUBY_BEAUTIFY);
    EXPECT_TRUE(tools->FindItemByPosition(last - 1)->IsSeparator());
}

// Takes each command through three states: no run, running and stopped. The first two must leave
// the console without the command's echo and explain themselves in the status line; only the third
// hands the line over.
TEST_F(DebugMenus, RunControlGoesOnlyToAStoppedDebuggerAndTheStatusLineSaysWhy)
{
    const struct
    {
        int id;
        const char* line;
        const char* label;
    } cases[] = {
        {ID_TWE_DEBUG_CONTINUE, "cont", "Continue"},
        {ID_TWE_DEBUG_NEXT, "next", "Next Line"},
        {ID_TWE_DEBUG_STEP_INTO, "step", "Step Into"},
        {ID_TWE_DEBUG_STEP_OUT, "finish", "Step Out"},
    };
    const auto status = [&] { return m_frame->GetStatusBar()->GetStatusText(0); };
    for (const auto& c : cases) {
        // The four lines differ, and the echo includes the closing quote, so an echo left by an
        // earlier case can't satisfy or spoil the Contains checks of a later one.
        const wxString echo = wxString("Cmd Entered : '") + c.line + "'\n";
        m_app.m_runState.End();
        Command(c.id);
        EXPECT_FALSE(ConsoleText().Contains(echo)) << c.line << ": no run";
        EXPECT_EQ(status(),
                  wxString(c.label) + ": no script is being debugged. Run debugger starts a run.");

        m_app.m_runState.Stop();
        m_app.m_runState.Resume(); // the script runs
        Command(c.id);
        EXPECT_FALSE(ConsoleText().Contains(echo)) << c.line << ": the script runs";
        EXPECT_EQ(status(), wxString(c.label) + ": the script is running; the debugger takes "
                                                "commands when it stops.");

        m_app.m_runState.Stop();
        Command(c.id);
        EXPECT_TRUE(ConsoleText().EndsWith(echo)) << c.line << ": stopped";
        // Sending a command ends the stopped state by itself. Anything that needs a stopped
        // debugger afterwards has to call Stop() again.
        EXPECT_FALSE(m_app.m_runState.IsStopped()) << "until the debugger's next prompt";
    }

    // Run debugger while a run is under way continues it once it is stopped.
    Command(ID_TWE_DEBUG_RUN);
    // The last case, "finish", left the run under way but not stopped. The command is therefore
    // echoed, but no 'cont' may follow it.
    EXPECT_TRUE(ConsoleText().EndsWith("Cmd Entered : 'debugstart'\n")) << ConsoleText();
    EXPECT_TRUE(status().StartsWith("Run debugger: the script is running")) << status();
    m_app.m_runState.Stop();
    Command(ID_TWE_DEBUG_RUN);
    // Both lines are compared as one tail: the menu command's own echo comes first, then the
    // single 'cont' it turns into.
    EXPECT_TRUE(ConsoleText().EndsWith("Cmd Entered : 'debugstart'\nCmd Entered : 'cont'\n"))
        << ConsoleText();

    Command(ID_TWE_DEBUG_QUIT);
    EXPECT_TRUE(ConsoleText().EndsWith("Cmd Entered : 'debugquit'\n"));
}

TEST_F(DebugMenus, RunningAnUnsavedDocumentSaysItIsNotUsable)
{
    twtest::ScriptedMessageBox boxes;
    // The answer is queued before the command runs, because a real modal box would wait for a
    // user.
    boxes.Answer(wxOK);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].message.Contains("\" is not usable by debugger. \n"));
    EXPECT_EQ(m_app.m_process, nullptr);
    EXPECT_FALSE(m_app.m_runState.IsUnderWay());
    // A modal box disables its parent while it is open; a frame left disabled would take no more
    // input.
    EXPECT_TRUE(m_frame->IsEnabled());
}

TEST_F(DebugMenus, BreakToggleSendsTheEscapedPathAndClearAllSendsDeleteOnce)
{
    twtest::ScriptedMessageBox boxes;
    // A real host process is needed here, since the lines checked at the end come from the log it
    // writes of its standard input.
    ASSERT_TRUE(m_app.StartSketchUp());
    wxFileName::Mkdir(m_dir.File("my scripts"));
    const wxString file = m_dir.Write("my scripts/a b.rb", "x = 1\ny = 2\nz = 3\n");
    Editor()->LoadFile(file);
    Editor()->GotoLine(1);
    // As if the debugger were stopped and reading its input.
    const auto stopped = [&] { m_app.m_runState.Stop(); };

    stopped();
    Command(ID_TWE_DEBUG_BREAK_TOGGLE);
    wxString escaped = file;
    escaped.Replace(" ", "\\ ");
    const std::string breakLine = "break " + std::string(escaped.utf8_str()) + ":2";
    EXPECT_EQ(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT), std::vector<int>{1});
    // FindBreakpoint gives an index into the list, so 0 means the first entry and -1 means none.
    EXPECT_EQ(m_app.FindBreakpoint(file, 2), 0);

    // Toggled again: the debugger's number for it is deleted, even number 0.
    m_app.SetBreakpointNumber(file, 2, 0);
    stopped();
    Command(ID_TWE_DEBUG_BREAK_TOGGLE);
    EXPECT_TRUE(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT).empty());
    EXPECT_EQ(m_app.FindBreakpoint(file, 2), -1);

    // A marker without a list entry only goes away.
    Editor()->MarkerAdd(1, DBG_MARKER_BREAKPOINT);
    stopped();
    Command(ID_TWE_DEBUG_BREAK_TOGGLE);
    EXPECT_TRUE(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT).empty());

    stopped();
    Command(ID_TWE_DEBUG_BREAK_TOGGLE);
    stopped();
    Command(ID_TWE_DEBUG_BREAK_CLEAR_ALL);
    EXPECT_TRUE(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT).empty());
    EXPECT_FALSE(m_app.HasBreakpoints());

    // A line break in the name would end the line early and start another.
    Editor()->NewFile(m_dir.File("evil\nsystem('echo owned').rb"));
    Command(ID_TWE_DEBUG_BREAK_TOGGLE);
    EXPECT_TRUE(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT).empty());

    // The whole log is compared, so extra lines fail too. The toggle of the bare marker must leave
    // nothing between "delete 0" and the second break line, and the name with a line break nothing
    // after "Delete".
    const std::vector<std::string> expected{breakLine, "delete 0", breakLine, "Delete"};
    // The host is another process and logs in its own time, so the check polls. The text after <<
    // is built only on failure.
    EXPECT_TRUE(twtest::PumpUntil([&] { return StdinLines() == expected; })) << [&] {
        std::string all;
        for (const std::string& line : StdinLines())
            all += line + "\n";
        return all;
    }();
}

TEST_F(DebugMenus, InspectSelectedOnlyIsStoredAsTrueOrFalse)
{
    for (const bool checked : {true, false}) {
        // A check item's event carries its new state in the integer, which SetInt supplies here in
        // place of a click.
        wxCommandEvent event(wxEVT_MENU, ID_TWE_DEBUG_INSPECT_SELECTED_ONLY);
        event.SetInt(checked ? 1 : 0);
        m_frame->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(m_app.m_inspectSelectedOnly, checked);
        EXPECT_EQ(m_app.ReadConfigString("Misc", "DebugInspectSelectedOnly"),
                  checked ? "True" : "False");
    }
    wxCommandEvent autoOpen(wxEVT_MENU, ID_TWE_DEBUG_AUTO_OPEN_CONSOLE);
    autoOpen.SetInt(1);
    m_frame->GetEventHandler()->ProcessEvent(autoOpen);
    EXPECT_TRUE(m_app.m_autoOpenConsole);
    // The fixture's reset doesn't cover this option, so it is cleared by hand to keep it from
    // reaching later tests.
    m_app.m_autoOpenConsole = false;
}

TEST_F(DebugMenus, ConsoleItemShowsAndHidesTheConsole)
{
    wxWindow* window = m_console->GetConsoleWindow();
    ASSERT_FALSE(window->IsShown());
    Command(ID_TWE_DEBUG_CONSOLE);
    EXPECT_TRUE(window->IsShown());
    Command(ID_TWE_DEBUG_CONSOLE);
    EXPECT_FALSE(window->IsShown());
}

TEST_F(DebugMenus, SketchUpItemStartsSketchUpAndEndsIt)
{
    twtest::ScriptedMessageBox boxes;
    Command(ID_TWE_DEBUG_SKETCHUP);
    ASSERT_TRUE(m_app.m_process);
    // Copied now because the next command ends the process and clears m_process. The third command
    // must then show a different id, proof of a fresh start.
    const long pid = m_app.m_process->m_pid;
    Command(ID_TWE_DEBUG_SKETCHUP);
    EXPECT_EQ(m_app.m_process, nullptr);
    EXPECT_TRUE(ConsoleText().Contains("Cmd Entered : 'debugquit'"));
    Command(ID_TWE_DEBUG_SKETCHUP);
    ASSERT_TRUE(m_app.m_process);
    EXPECT_NE(m_app.m_process->m_pid, pid);
}

TEST_F(DebugMenus, HelpItemsOpenTheGuideAndTheProgramPage)
{
    Command(ID_TWE_HELP_EDITOR);
    wxFrame* guide = HelpFrame("Help for Tarnwick");
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->GetSize(), wxSize(600, 400));
    const wxString guideText = PageText(guide);
    for (const char* heading :
         {"Overview", "References", "Features (at a glance)", "Running the Editor",
          "Key and Mouse Mapping", "Splitting Editors", "Notebook", "Menu Items", "Bookmarks",
          "Preferences Dialog", "Tabs and EOL", "Folding and Wrapping", "Loading and Saving",
          "Styles and Languages"})
        EXPECT_TRUE(guideText.Contains(heading)) << heading;
    guide->Destroy();

    Command(ID_TWE_HELP_PROGRAM);
    wxFrame* program = HelpFrame("Programming help Tarnwick");
    ASSERT_TRUE(program) << "the page of the host folder's Plugins/Tarnwick/doc";
    // Rendered as HTML, whatever the desktop's MIME data calls ".htm": the
    // reader sees the text, and no markup.
    const wxString programText = PageText(program);
    EXPECT_TRUE(programText.Contains("Debugging Ruby scripts with Tarnwick"));
    // "&gt;" in the text would mean that entities were shown raw; the menu path checked below must
    // have a plain ">" instead.
    for (const char* markup : {"<html>", "<h2>", "<b>", "&gt;", "charset"})
        EXPECT_FALSE(programText.Contains(markup)) << markup;
    EXPECT_TRUE(programText.Contains("Debug > Run debugger"));
    // Closed before the last part, which looks for the same title and must find nothing.
    program->Destroy();

    // Without the page nothing opens and nothing is said.
    m_app.m_sketchUpDir = m_dir.Path();
    twtest::ScriptedMessageBox boxes;
    // The command opens its page before it returns, as above.
    Command(ID_TWE_HELP_PROGRAM);
    // Gives a frame or message that came late the chance to appear before both are ruled out.
    Pump();
    EXPECT_EQ(HelpFrame("Programming help Tarnwick"), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
}
