// Lines edited above a stop while the debugger is stopped: the debugger keeps
// counting the lines of the file as it loaded it, and the arrow stands beside
// the code that runs, as the breakpoint markers do; a stop on a line deleted
// since is said on the status line. End to end with the stand-in host.
#include "debug_script_fixture.h"

#include "ui/command_ids.h"

#include <wx/stc/stc.h>

namespace {

class DebuggingEditedLines : public DebugScriptFixture
{
protected:
    void SetUp() override
    {
        DebugScriptFixture::SetUp();
        m_script = m_dir.Write("lines.rb", "puts \"L1\"\n"
                                           "puts \"L2\"\n"
                                           "puts \"L3\"\n"
                                           "puts \"L4\"\n"
                                           "puts \"L5\"\n"
                                           "puts \"L6\"\n");
        Editor()->LoadFile(m_script);
        Pump();
    }

    // The editor's key command at the start of the zero-based line.
    void KeyAtLineStart(int line0, int command)
    {
        Editor()->GotoPos(Editor()->PositionFromLine(line0));
        Editor()->CmdKeyExecute(command);
    }
};

} // namespace

TEST_F(DebuggingEditedLines, TheArrowStandsBesideTheCodeThatRunsAfterEditsAboveABreakpoint)
{
    const struct
    {
        const char* what;
        int line0;   // the key is pressed at the start of this zero-based line
        int command; // the editor's command of the key
        int marker;  // the zero-based line of the breakpoint marker after it
    } cases[] = {
        {"Enter at the start of line 3", 2, wxSTC_CMD_NEWLINE, 5},
        {"Backspace joining line 5 to line 4", 4, wxSTC_CMD_DELETEBACK, 3},
    };
    twtest::ScriptedMessageBox boxes;
    size_t ended = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Answer(wxOK);
        m_app.ToggleBreakpoint(4);
        Command(ID_TWE_DEBUG_RUN);
        ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
        KeyAtLineStart(c.line0, c.command);
        ASSERT_EQ(MarkedLines(Editor(), DBG_MARKER_BREAKPOINT), std::vector<int>{c.marker});

        // SketchUp stops at line 5 of the file as loaded, on puts "L5".
        Command(ID_TWE_DEBUG_CONTINUE);
        EXPECT_TRUE(StoppedAt(m_script, c.marker)) << ConsoleText();
        EXPECT_TRUE(Editor()->GetLine(c.marker).Contains("puts \"L5\"")) << Editor()->GetText();

        Command(ID_TWE_DEBUG_CONTINUE);
        ++ended;
        ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == ended; }))
            << ConsoleText();
        Editor()->Undo(); // as on the disk again
        m_app.ClearAllBreakpoints();
    }
}

TEST_F(DebuggingEditedLines, AStopOnALineDeletedSinceTheRunBeganIsSaidOnTheStatusLine)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();

    // Line 2 selected whole and deleted.
    TwEditor* editor = Editor();
    editor->SetSelection(editor->PositionFromLine(1), editor->PositionFromLine(2));
    editor->Clear();
    ASSERT_EQ(editor->GetLine(1), "puts \"L3\"\n");

    Command(ID_TWE_DEBUG_NEXT);
    const wxString note =
        "The debugger stopped at line 2 of lines.rb, a line deleted since the run began.";
    ASSERT_TRUE(twtest::PumpUntil([&] { return Status() == note; })) << Status() << "\n"
                                                                     << ConsoleText();
    EXPECT_TRUE(MarkedLines(editor, DBG_MARKER_CURRENT_LINE).empty()) << "no arrow";
    editor->Refresh();
    editor->Update();
    twtest::PumpEvents();
    EXPECT_EQ(Status(), note) << "the note stays until the caret moves";

    // The next stop, on line 3 as loaded, is the editor's line 2.
    Command(ID_TWE_DEBUG_NEXT);
    EXPECT_TRUE(StoppedAt(m_script, 1)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
}
