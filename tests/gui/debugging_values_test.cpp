// Values under the mouse and breakpoints that follow edits, end to end with
// the stand-in host: the tip shows a value or an exception and closes again,
// and a breakpoint moved by an edit is where the next run stops.
#include "debug_road_fixture.h"

#include "app/dbg_tip_window.h"
#include "ui/command_ids.h"

#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include <algorithm>

namespace {

class DebuggingValues : public DebugRoadFixture
{
protected:
    void SetUp() override
    {
        DebugRoadFixture::SetUp();
        m_script = m_dir.Write("values.rb", "@count = 42\n"
                                            "total = @count + 1\n"
                                            "puts total\n"
                                            "puts missing_name if total > 100\n");
        Editor()->LoadFile(m_script);
        Pump();
    }

    bool StoppedAt(int line0)
    {
        return twtest::PumpUntil([&] {
            return m_app.m_runState.IsStopped() &&
                   MarkedLines(Editor(), DBG_MARKER_CURRENT_LINE) == std::vector<int>{line0};
        });
    }

    void ClickMargin(int line0)
    {
        wxStyledTextEvent click(wxEVT_STC_MARGINCLICK, Editor()->GetId());
        click.SetEventObject(Editor());
        click.SetPosition(Editor()->PositionFromLine(line0));
        click.SetMargin(1);
        Editor()->GetEventHandler()->ProcessEvent(click);
    }

    size_t PrintsSent() const
    {
        const std::vector<std::string> lines = StdinLines();
        return size_t(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.rfind("print ", 0) == 0;
        }));
    }

    wxString m_script;
};

} // namespace

TEST_F(DebuggingValues, TheTipShowsValuesAndExceptionsAndGoesAgain)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    ClickMargin(2);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(2)) << ConsoleText();

    RestOn(0, 3);
    ASSERT_TRUE(TipShows("42")) << ConsoleText();
    EXPECT_EQ(m_app.m_tipWindow->GetHeaderLines()[0], wxT("Symbol  : @count ()"));
    ASSERT_TRUE(StoppedAt(2));
    wxUIActionSimulator().Char('x');
    EXPECT_TRUE(twtest::PumpUntil([&] { return m_app.m_tipWindow == nullptr; }))
        << "a key closes it";
    EXPECT_TRUE(StoppedAt(2));
    EXPECT_TRUE(twtest::PumpUntil([&] { return Editor()->GetLine(2) == wxT("xputs total\n"); }))
        << "the key went to the tip, not to the editor";
    Editor()->Undo();

    RestOn(3, 8);
    ASSERT_TRUE(TipShows("undefined")) << ConsoleText();
    ASSERT_TRUE(StoppedAt(2));
    wxUIActionSimulator().MouseMove(m_frame->GetScreenRect().GetBottomRight() + wxPoint(30, 30));
    EXPECT_TRUE(twtest::PumpUntil([&] { return m_app.m_tipWindow == nullptr; }))
        << "leaving the word closes it";

    // Only a selection is inspected now, and there is none.
    m_app.m_inspectSelectedOnly = true;
    const size_t prints = PrintsSent();
    RestOn(0, 3);
    Pump();
    EXPECT_EQ(m_app.m_tipWindow, nullptr);

    // The host reads its input in order: a question asked at the rest would
    // come before the next command's line.
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    ASSERT_EQ(StdinLines().back(), "cont");
    EXPECT_EQ(PrintsSent(), prints);
}

TEST_F(DebuggingValues, TheNextRunStopsWhereAnEditMovedTheBreakpoint)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxOK);
    ClickMargin(2);
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(2)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();

    // A line typed above the breakpoint: it moves from line 3 to line 4,
    // where the old line 3 now holds the line before it.
    TwEditor* editor = Editor();
    editor->InsertText(editor->PositionFromLine(1), "extra = 0\n");
    EXPECT_EQ(MarkedLines(editor, DBG_MARKER_BREAKPOINT), std::vector<int>{3});
    ASSERT_EQ(m_app.m_breakpointLines.size(), 1u);
    EXPECT_EQ(m_app.m_breakpointLines[0], 4);

    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(0)) << ConsoleText();
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(StoppedAt(3)) << "the moved line, and not the old one\n" << ConsoleText();

    // The debugger forgot the old line before it was told the new one.
    const std::vector<std::string> lines = StdinLines();
    const auto cleared = std::find(lines.begin(), lines.end(), "Delete");
    ASSERT_NE(cleared, lines.end());
    EXPECT_NE(std::find(cleared, lines.end(), "break ./values.rb:4"), lines.end());
    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 2; })) << ConsoleText();
}
