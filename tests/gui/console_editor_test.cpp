// The console editor and the console's own command words, on real windows.
#include "app/tarnwick_app.h"
#include "editor/tw_editor_shell.h"
#include "editor/tw_markers.h"
#include "gui/user_input.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

namespace {
// Drives the console shell in a real frame and checks its prompt, history, read-only output, line
// trimming and saved size, then the command words the application answers itself. Keys go in as
// synthetic key-down events and text is added straight to the control; submitted lines come back
// through the enter event and collect in m_entered. Nothing answers a submitted line here, so the
// tests append the output and call CheckPrompt themselves before the next input. The last test
// uses no fixture: it has the application create the console and sends it whole lines.
class ConsoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "console test");
        m_shell = new TwEditorShell(m_frame);
        m_shell->Bind(wxEVT_TWE_SHELL_ENTER,
                      [this](TwEditorEvent& event) { m_entered.push_back(event.GetString()); });
        m_frame->Show();
        m_shell->AppendText("output line\n");
        m_shell->CheckPrompt(true);
    }
    // The shell is a child of the frame and goes with it, so it is not destroyed separately.
    void TearDown() override { m_frame->Destroy(); }

    // A key as the keyboard would deliver it to the shell.
    void Press(int key, bool shift = false, bool control = false)
    {
        // Only a key-down is delivered, with no character event after it. Return, Backspace and
        // the arrows act, but a letter such as 'x' triggers the shell's key handling without
        // inserting text.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        event.m_shiftDown = shift;
        event.m_controlDown = control;
        event.SetEventObject(m_shell);
        m_shell->GetEventHandler()->ProcessEvent(event);
    }
    void Type(const wxString& text)
    {
        // The caret goes to the end first because AddText inserts at the caret. No key handler
        // runs, so typing this way does not reset the history position.
        m_shell->GotoPos(m_shell->GetLength());
        m_shell->AddText(text);
    }
    void Enter(const wxString& text)
    {
        Type(text);
        Press(WXK_RETURN);
        // Stands in for the reply to a command: the line is closed and a new prompt is set up,
        // without which the next Type would add to the text already submitted.
        m_shell->AppendText("\n");
        m_shell->CheckPrompt(true);
    }

    wxFrame* m_frame = nullptr;
    TwEditorShell* m_shell = nullptr;
    std::vector<wxString> m_entered;
};
} // namespace

TEST_F(ConsoleTest, EnterSendsThePromptTextAndKeepsHistory)
{
    Press(WXK_RETURN);
    ASSERT_EQ(m_entered.size(), 1u);
    EXPECT_EQ(m_entered[0], "");
    EXPECT_TRUE(m_shell->GetHistory().IsEmpty()); // empty lines are not remembered

    m_shell->AppendText("\n");
    m_shell->CheckPrompt(true);
    Enter("next");
    Enter("next"); // the same line twice in a row is stored once
    Enter("step");
    EXPECT_EQ(m_entered.back(), "step");
    // Three lines were entered but two are stored, "next" and "step"; the empty line from the
    // start is not among them.
    ASSERT_EQ(m_shell->GetHistory().GetCount(), 2u);
    EXPECT_EQ(m_shell->GetHistory()[0], "next");
}

TEST_F(ConsoleTest, UpAndDownBrowseTheHistory)
{
    Enter("one");
    Enter("two");
    Enter("three");
    Press(WXK_UP);
    EXPECT_EQ(m_shell->GetPromptText(), "three");
    Press(WXK_UP);
    EXPECT_EQ(m_shell->GetPromptText(), "two");
    Press(WXK_UP);
    Press(WXK_UP); // past the first entry: the prompt is cleared, position stays 0
    EXPECT_EQ(m_shell->GetPromptText(), "");
    EXPECT_EQ(m_shell->GetHistoryPosition(), 0);
    // The cleared prompt counts as a step before the first entry, so the first Down returns entry
    // 0, "one", and does not skip to "two".
    Press(WXK_DOWN);
    EXPECT_EQ(m_shell->GetPromptText(), "one");
    Press(WXK_DOWN);
    Press(WXK_DOWN);
    Press(WXK_DOWN); // past the last entry clears the prompt
    EXPECT_EQ(m_shell->GetPromptText(), "");

    // After typing, Up brings back the newest entry instead of stepping.
    Type("typed");
    Press('x'); // any other key resets the position to the newest entry
    Press(WXK_UP);
    EXPECT_EQ(m_shell->GetPromptText(), "three");
}

TEST_F(ConsoleTest, UpWithEmptyHistoryClearsThePrompt)
{
    Type("something");
    Press(WXK_UP);
    EXPECT_EQ(m_shell->GetPromptText(), "");
}

TEST_F(ConsoleTest, HistoryLimitDropsTheOldest)
{
    // The texts all differ because a line repeated in a row is stored once. With 101 lines and
    // room for 100, cmd0 is dropped and cmd1 becomes the first.
    for (int i = 0; i < 101; ++i)
        m_shell->AddHistoryLine(wxString::Format("cmd%d", i), true);
    ASSERT_EQ(m_shell->GetHistory().GetCount(), 100u);
    EXPECT_EQ(m_shell->GetHistory()[0], "cmd1");
    m_shell->SetMaxHistoryLines(10);
    EXPECT_EQ(m_shell->GetHistory().GetCount(), 10u);
    // Shrinking the list must also pull the position back inside it: with 10 entries the last
    // index is 9.
    EXPECT_EQ(m_shell->GetHistoryPosition(), 9);
}

TEST_F(ConsoleTest, ShiftEnterMakesMultiLineInput)
{
    Type("first");
    Press(WXK_RETURN, true);
    EXPECT_TRUE(m_entered.empty());
    Type("second"); // the control inserted the line break that Shift+Enter passed on
    Press(WXK_RETURN);
    ASSERT_EQ(m_entered.size(), 1u);
    EXPECT_EQ(m_entered[0], "first\nsecond");
}

TEST_F(ConsoleTest, OutputIsReadOnlyAndKeysBeforeThePromptJumpToIt)
{
    m_shell->GotoPos(0);
    // With the caret in the output the check returns true and also sets the control's read-only
    // flag, which the next line reads.
    EXPECT_TRUE(m_shell->CheckReadOnly(true));
    EXPECT_TRUE(m_shell->GetReadOnly());
    Press(WXK_BACK);
    EXPECT_EQ(m_shell->GetCurrentPos(), m_shell->GetLength());
    EXPECT_FALSE(m_shell->CheckReadOnly(true));

    // Backspace and Left at the start of the input line do nothing.
    const int start = m_shell->GetCurrentPos();
    // The prompt is still empty, so the end of the text, where Backspace has just put the caret,
    // is also the start of the input.
    Press(WXK_LEFT);
    Press(WXK_BACK);
    EXPECT_EQ(m_shell->GetCurrentPos(), start);
    EXPECT_EQ(m_shell->GetPromptText(), "");
}

TEST_F(ConsoleTest, EveryKeyTypedAfterAClickOnOutputReachesThePrompt)
{
    m_frame->SetSize(wxRect(50, 50, 500, 300));
    m_frame->Raise();
    m_shell->SetFocus();
    // The simulated keys below go to whichever window has the focus, so the test waits for it and
    // stops if the shell does not get it.
    twtest::PumpUntil([this] { return wxWindow::FindFocus() == m_shell; });
    ASSERT_EQ(wxWindow::FindFocus(), m_shell);

    // A real click on the output line puts the caret there.
    twtest::ClickAt(m_shell, m_shell->PointFromPosition(3) + wxPoint(2, 4));
    ASSERT_EQ(m_shell->GetCurrentLine(), 0);
    ASSERT_TRUE(m_shell->GetReadOnly());

    // Unlike Press, this produces real keystrokes that insert text. If the first key only moved
    // the caret to the prompt and was lost, the result would lack its leading "c".
    wxUIActionSimulator().Text("c.count + 100");
    ASSERT_TRUE(twtest::SettleKeyboard());
    EXPECT_EQ(m_shell->GetPromptText(), "c.count + 100");
    EXPECT_EQ(m_shell->GetLine(0), "output line\n");
}

TEST_F(ConsoleTest, CopyingSelectedOutputKeepsTheSelection)
{
    m_shell->SetSelection(0, 6); // "output"
    // Ctrl+C must be exempt from the jump to the prompt, since moving the caret would drop the
    // selection being copied.
    Press('C', false, true);
    EXPECT_EQ(m_shell->GetSelectedText(), "output");
    Press('x'); // a plain key still jumps to the prompt
    EXPECT_EQ(m_shell->GetCurrentPos(), m_shell->GetLength());
}

TEST_F(ConsoleTest, LineLimitTrimsAndKeepsThePromptWhereItWas)
{
    wxString text;
    for (int i = 0; i < 12000; ++i)
        text += wxString::Format("line %d\n", i);
    m_shell->AppendText(text);
    m_shell->CheckPrompt(true);
    // The line from SetUp, the 12000 new ones and the empty last line make 12002. What stays is
    // 10000 lines of output plus the prompt line, whose zero-based number is therefore 10000.
    EXPECT_EQ(m_shell->GetLineCount(), 10001);
    EXPECT_EQ(m_shell->GetPromptLine(), 10000);
    // The mask has one bit for each marker number, so 2 tests marker 1.
    EXPECT_EQ(m_shell->MarkerGet(0) & 2, 0);

    m_shell->SetMaxLines(-1, 0); // trimming off
    m_shell->AppendText(text);
    // The 10001 lines left from before and 12000 more give 22001, well past the old limit.
    EXPECT_GT(m_shell->GetLineCount(), 20000);
}

TEST_F(ConsoleTest, TrimmingLeavesNoPromptMarkersOfDeletedLines)
{
    for (const int promptOnKeptLine : {0, 1}) {
        // ClearAll does nothing while the control is read-only, so the flag is taken off first.
        m_shell->SetReadOnly(false);
        m_shell->ClearAll();
        m_shell->SetMaxLines(-1, 0); // no trimming while the lines are made
        // Every line had a prompt once, as after many typed commands.
        for (int i = 0; i < 30; ++i) {
            m_shell->AppendText(wxString::Format("line %d\n", i));
            m_shell->MarkerAdd(i, TWE_MARKER_SHELL_PROMPT);
        }
        // The 30 lines and the empty last one make 31, so this is 31 - 1 - 10 = 20: the line that
        // becomes the first once the limit of 10 applies.
        const int keepFrom = m_shell->GetLineCount() - 1 - 10;
        // In this case the kept line has no marker of its own, so one found on it afterwards must
        // have come from a deleted line.
        if (!promptOnKeptLine)
            m_shell->MarkerDelete(keepFrom, TWE_MARKER_SHELL_PROMPT);
        m_shell->SetMaxLines(10, 0);
        EXPECT_EQ(m_shell->GetLineCount(), 11);
        int count = 0;
        // A line can hold the same marker several times while the mask shows it once. MarkerDelete
        // takes off one copy at a time, so the loop counts the copies.
        while (m_shell->MarkerGet(0) & (1 << TWE_MARKER_SHELL_PROMPT)) {
            m_shell->MarkerDelete(0, TWE_MARKER_SHELL_PROMPT);
            ++count;
        }
        EXPECT_EQ(count, promptOnKeptLine) << "markers left on the first line";
    }
    m_shell->SetMaxLines(10000, 2000);
}

TEST_F(ConsoleTest, ShellSizeIsSavedAndRestoredWithinTheScreen)
{
    twtest::TempConfig config;
    auto* window = new wxDialog(m_frame, wxID_ANY, "Console", wxPoint(10, 20), wxSize(300, 200));
    m_shell->SetConsoleWindow(window);
    m_shell->SetOwner(&wxGetApp());
    wxGetApp().m_autoOpenConsole = true;
    m_shell->SaveShellConfig();
    const wxString saved = config.Config().Read("/TwEditor/ShellConfig/ShellSize", "");
    // The value is x, y, width and height; only the size is compared, not the position.
    EXPECT_TRUE(saved.EndsWith(",300,200")) << saved;
    EXPECT_TRUE(config.Config().ReadBool("/TwEditor/ShellConfig/DebugAutoConsole", false));

    // Too small, or at a negative position: not saved.
    config.Config().Write("/TwEditor/ShellConfig/ShellSize", "1,1,1,1");
    window->SetSize(-5, 20, 300, 200);
    m_shell->SaveShellConfig();
    // A save would have replaced this placeholder with a value ending in the window's size, so
    // finding it unchanged shows that nothing was written.
    EXPECT_EQ(config.Config().Read("/TwEditor/ShellConfig/ShellSize", ""), "1,1,1,1");

    struct Case
    {
        const char* text;
        bool used;
    } cases[] = {{"10,20,300,200", true},
                 {"10,20,300", false},
                 {"10,20,50,50", false},
                 {"-250,20,300,200", false}};
    for (const Case& c : cases) {
        // A new shell for each case, so that a rectangle accepted in one case cannot pass for the
        // result of the next.
        TwEditorShell* shell = new TwEditorShell(m_frame);
        shell->SetOwner(&wxGetApp());
        config.Config().Write("/TwEditor/ShellConfig/ShellSize", c.text);
        config.Config().Write("/TwEditor/ShellConfig/DebugAutoConsole", false);
        shell->LoadShellConfig();
        EXPECT_EQ(!shell->GetSavedRect().IsEmpty(), c.used) << c.text;
        // The flag was set to true above, so in the first case this shows that loading overwrites
        // it with the stored false.
        EXPECT_FALSE(wxGetApp().m_autoOpenConsole);
        shell->Destroy();
    }
    // The shell lets go of the window before it is destroyed, so it keeps no pointer to it.
    m_shell->SetConsoleWindow(nullptr);
    window->Destroy();
}

TEST(ConsoleCommands, LocalWordsAndReplies)
{
    twtest::TempConfig config;
    auto* frame = new TwEditorFrame(nullptr, wxID_ANY, "frame");
    TarnwickApp& app = wxGetApp();
    app.m_frame = frame;
    TwEditorShell* console = app.CreateConsole();
    ASSERT_TRUE(console);

    auto send = [&](const wxString& line) {
        // The event is handled before SendEvent returns, so the text already holds the reply. It
        // is the whole console text, which is why the error replies are checked at its end.
        console->SendEvent(wxEVT_TWE_SHELL_ENTER, 0, 0, line);
        return console->GetText();
    };
    EXPECT_TRUE(send("SetMaxLines 50").Contains("set to\n  50 with an overflow of 2000"));
    EXPECT_EQ(console->GetMaxLines(), 50);
    EXPECT_TRUE(
        send("SetMaxLines 60 abc").EndsWith("ERR: Expected number, eg. SetMaxLines 10 [2000]\n"));
    EXPECT_TRUE(
        send("setmaxlines -5").EndsWith("ERR: Expected number, eg. SetMaxLines 10 [2000]\n"));
    // A bad argument rejects the whole command: the 60 in "60 abc" is not taken either.
    EXPECT_EQ(console->GetMaxLines(), 50);
    EXPECT_TRUE(send("SetMaxHistoryLines 10").Contains("history lines is set to 10."));
    EXPECT_EQ(console->GetMaxHistoryLines(), 10);

    app.m_runState.Stop();
    app.m_nextBreakpointNumber = 5;
    // Surrounding spaces and letter case do not matter for this word. It ends the run and sets
    // breakpoint numbering back from 5 to 1.
    send("  QUIT ");
    EXPECT_FALSE(app.m_runState.IsUnderWay());
    EXPECT_EQ(app.m_nextBreakpointNumber, 1);

    console->GetConsoleWindow()->Show();
    send("close"); // only "Close" hides the console
    EXPECT_TRUE(console->GetConsoleWindow()->IsShown());
    send("Close");
    EXPECT_FALSE(console->GetConsoleWindow()->IsShown());

    // Closing for good forgets the console.
    console->GetConsoleWindow()->Close(true);
    EXPECT_EQ(app.m_console, nullptr);
    // The application object outlives this test, so its frame pointer is cleared before the frame
    // goes.
    app.m_frame = nullptr;
    frame->Destroy();
    // Destroy only schedules a top-level window for deletion; handling the pending events lets it
    // happen before the next test.
    twtest::PumpEvents();
}
