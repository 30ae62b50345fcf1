// SketchUp's answer that arrives while the editor lays out a long line, the
// file opened after a step and before the answer: neither the debugger's poll
// timer nor its reader brings it into the Console or the script's page while
// the line is laid out, and the user sees it once the load is over.
#include "debug_script_fixture.h"
#include "long_line_layout.h"
#include "windows/tw_editor_notebook.h"

#include <glib.h>

#include <chrono>

namespace {

class DebuggingLongLine : public DebugScriptFixture
{
};

} // namespace

TEST_F(DebuggingLongLine, AnAnswerDuringTheLayoutShowsOnceTheLoadIsOver)
{
    SKIP_UNLESS_THE_LAYOUT_TICKS();
    OpenScript("count.rb", "count = 41\n"
                           "count += 1\n"
                           "puts count\n");
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(m_script, 0)) << ConsoleText();
    TwEditor* script = EditorOf(m_script);
    wxArrayString names;
    names.Add(m_dir.Write("one_line.rb", twtest::OneLongLine()));

    // The step goes to SketchUp now; its answer is read from the loop.
    Command(ID_TWE_DEBUG_NEXT);
    const wxString consoleBefore = ConsoleText();
    const std::vector<int> markedBefore = MarkedLines(script, DBG_MARKER_CURRENT_LINE);
    ExecProcess* bridge = m_app.m_process;
    ASSERT_TRUE(bridge && bridge->m_child);

    bool started = false;
    bool answered = false;
    wxString consoleMeanwhile;
    std::vector<int> markedMeanwhile;
    int sentinels = 0;
    const GSourceFunc sentinel = [](gpointer seen) {
        ++*static_cast<int*>(seen);
        return G_SOURCE_REMOVE;
    };
    const auto giveUpAt = std::chrono::steady_clock::now() + twtest::WAIT_LIMIT;
    {
        twtest::ProgressWindowDriver user(m_frame,
                                          twtest::ProgressWindowDriver::Answer::CancelButton);
        // While the line is laid out, the poll timer ticks and wakes the
        // reader, and SketchUp's answer waits in the pipe; a source of the
        // test, idle at a lower rank, shows that the loop ran meanwhile.
        user.HoldWhile([&] {
            if (!twtest::LayingOutShown() || (answered && sentinels > 0))
                return false;
            if (!started) {
                started = true;
                bridge->m_timer.Notify();
                wxWakeUpIdle();
                g_idle_add_full(G_PRIORITY_LOW, sentinel, &sentinels, nullptr);
            }
            // The answer is in the pipe, or read already.
            consoleMeanwhile = ConsoleText();
            markedMeanwhile = MarkedLines(script, DBG_MARKER_CURRENT_LINE);
            answered = (bridge->m_child && bridge->m_child->IsInputAvailable()) ||
                       consoleMeanwhile != consoleBefore || markedMeanwhile != markedBefore;
            return !(answered && sentinels > 0) && std::chrono::steady_clock::now() < giveUpAt;
        });
        user.AnswerOnceTrue([] { return false; });
        EXPECT_TRUE(m_frame->GetEditorNotebook()->LoadFiles(&names));
    }
    ASSERT_TRUE(started) << "no layout with its window";
    ASSERT_TRUE(answered) << "SketchUp's answer did not arrive while the line was laid out";
    EXPECT_EQ(consoleMeanwhile, consoleBefore) << "the answer reached the Console meanwhile";
    EXPECT_EQ(markedMeanwhile, markedBefore) << "the answer reached the script's page meanwhile";
    EXPECT_TRUE(StoppedAt(m_script, 1)) << ConsoleText();
    EXPECT_NE(ConsoleText(), consoleBefore);
}
