// What the program makes of the debugger's output, fed line by line as the
// bridge hands it over: the first-stop lines, the end of a run, stops, the
// current-line marker, breakpoint numbers and values for the tip.
#include "app/dbg_tip_window.h"
#include "app/debugger_lines.h"
#include "debug_road_fixture.h"

#include <wx/weakref.h>

namespace {

// Held as a wxString so that each + in the tests joins text.
const wxString MARK(DEBUGGER_MARKER);

// The tests call the program's output handler directly and set the run state by hand with Stop,
// Resume and BeginScriptLoad, so each begins from a known state.
class DebuggerOutput : public DebugRoadFixture
{
protected:
    // Nothing is pumped between the lines or after them: work the handler queues is still waiting
    // when this returns, and a test that needs it done must pump.
    void Feed(std::initializer_list<wxString> lines)
    {
        for (const wxString& line : lines)
            m_app.OnDebuggerOutput(line);
    }
    static wxString StopAt(const wxString& file, int line)
    {
        return MARK + MARK + file + wxString::Format(":%d\n", line);
    }
};

} // namespace

TEST_F(DebuggerOutput, FirstStopLinesGoOnceWhateverTheOrderOfPromptAndMarker)
{
    const wxString file = m_dir.Write("a.rb", "x = 1\ny = 2\n");
    const wxString prompt = "(rdb:1) \n";
    const wxString ready = MARK + "Debugger initialized\n";
    // Each row has at least two prompts, so first-stop lines sent again at a later prompt would
    // show up as a count above 1.
    const struct
    {
        const char* name;
        std::vector<wxString> lines;
    } cases[] = {
        {"prompt, then the replies' prompts", {prompt, prompt, prompt}},
        {"marker before the prompt", {ready, prompt, prompt}},
        {"marker between two prompts", {prompt, ready, prompt}},
    };
    for (const auto& c : cases) {
        // The rows share one console and one program state. Without the clearing, the second row
        // would also count the first row's lines and find 2.
        m_console->ClearAll();
        m_app.m_breakpointFiles.Clear();
        m_app.m_breakpointLines.Clear();
        m_app.m_breakpointNumbers.Clear();
        m_app.m_lastChdirDir.clear();
        // The breakpoint is what brings the Dir.chdir line: a first stop with no breakpoints sends
        // only the AutoEval line.
        m_app.AddBreakpoint(file, 2);
        m_app.m_runState.BeginScriptLoad(); // the document was just loaded
        for (const wxString& line : c.lines)
            m_app.OnDebuggerOutput(line);
        EXPECT_EQ(ConsoleCount("Cmd Entered : 'Set AutoEval on'"), 1) << c.name;
        EXPECT_EQ(ConsoleCount("Cmd Entered : 'Dir.chdir("), 1) << c.name;
        EXPECT_TRUE(m_app.m_runState.IsStopped()) << c.name;
    }
}

TEST_F(DebuggerOutput, TheEndOfARunIsNoticedOnceAfterTheReadingAndRunsAreCounted)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK).Answer(wxOK).Answer(wxOK);
    const wxString idle = MARK + "Debugger idle\n";
    const auto endRun = [&] {
        m_app.m_runState.Stop(); // a document was loaded
        Feed({idle});
        EXPECT_TRUE(boxes.Shown().size() < 3u);
        // Taken after the first marker was handled: a box shown inside the handler would already
        // be counted here, and the check for one more would fail.
        const size_t before = boxes.Shown().size();
        Feed({idle}); // a second marker in the same run
        // Both markers' work is queued by now: run it all.
        twtest::PumpUntil([&] { return boxes.Shown().size() > before; });
        // The wait above returns at the first new box; this gives a wrongly queued second one its
        // chance to appear before the count.
        Pump();
        EXPECT_EQ(boxes.Shown().size(), before + 1) << "shown after the reading, once";
        EXPECT_FALSE(m_app.m_runState.IsUnderWay());
        EXPECT_FALSE(m_app.m_runState.IsStopped());
    };
    endRun();
    EXPECT_EQ(ConsoleCount("Program ended.\t(Run 1)"), 1);
    endRun();
    EXPECT_EQ(ConsoleCount("Program ended.\t(Run 2)"), 1);
    EXPECT_EQ(boxes.Shown()[1].caption, "Info");
    m_app.HandToConsole("debugquit");
    endRun();
    // The console is not cleared between runs, so the line of the very first run is still there
    // and the restarted count makes it two.
    EXPECT_EQ(ConsoleCount("Program ended.\t(Run 1)"), 2) << "counted anew after debugquit";

    // Without its marker the text is the script's own output.
    m_app.m_runState.Stop();
    m_app.m_runState.Resume(); // the script runs
    Feed({"Debugger idle\n"});
    EXPECT_TRUE(m_app.m_runState.IsUnderWay());
    EXPECT_TRUE(ConsoleText().Contains("\nDebugger idle\n"));
}

TEST_F(DebuggerOutput, StopsOpenTheFileAndMarkTheLineFirstLineIncluded)
{
    const wxString a = m_dir.Write("a.rb", "a1\na2\na3\na4\n");
    const wxString b = m_dir.Write("b.rb", "b1\nb2\n");
    Editor()->LoadFile(a);
    m_app.m_runState.Stop();
    m_app.m_runState.Resume(); // the script runs

    Feed({StopAt(b, 1), "(rdb:1) \n"});
    TwEditor* editorB = EditorOf(b);
    ASSERT_TRUE(editorB) << "a file that is not open opens in a page";
    EXPECT_EQ(m_frame->GetEditor(-1), editorB);
    EXPECT_EQ(MarkedLines(editorB, DBG_MARKER_CURRENT_LINE), std::vector<int>{0});
    EXPECT_TRUE(m_app.m_runState.IsStopped());

    // There is one current-line marker for all documents: marking a.rb must also clear b.rb.
    Feed({StopAt(a, 3), "(rdb:1) \n"});
    EXPECT_EQ(MarkedLines(EditorOf(a), DBG_MARKER_CURRENT_LINE), std::vector<int>{2});
    EXPECT_TRUE(MarkedLines(editorB, DBG_MARKER_CURRENT_LINE).empty());

    // A line to the debugger takes the marker away; after the user switched
    // pages, the next prompt puts it back on the document where it stopped.
    m_app.HandToConsole("p 1");
    EXPECT_TRUE(MarkedLines(EditorOf(a), DBG_MARKER_CURRENT_LINE).empty());
    m_frame->GetEditorNotebook()->SetSelection(
        size_t(m_frame->GetEditorNotebook()->FindEditorPageByFileName(b)));
    // A reply and a bare prompt name no file or line, so the marker's place has to come from the
    // last stop, and the page the user chose stays in front.
    Feed({"1\n", "(rdb:1) \n"});
    EXPECT_EQ(MarkedLines(EditorOf(a), DBG_MARKER_CURRENT_LINE), std::vector<int>{2});
    EXPECT_TRUE(MarkedLines(editorB, DBG_MARKER_CURRENT_LINE).empty());
    EXPECT_EQ(m_frame->GetEditor(-1), editorB);

    // Stops that are not shown.
    const size_t pages = m_frame->GetEditorNotebook()->GetPageCount();
    Feed({StopAt(m_dir.File("missing.rb"), 2), StopAt(a, 0) + "x"});
    EXPECT_EQ(m_frame->GetEditorNotebook()->GetPageCount(), pages);
    const wxString script = SKETCHUP_DIR + "/plugins/Tarnwick/scripts/runrd2.rb";
    Feed({StopAt(script, 5)});
    EXPECT_EQ(m_frame->GetEditorNotebook()->GetPageCount(), pages);
    EXPECT_TRUE(ConsoleText().EndsWith("Cmd Entered : 'cont'\n")) << "answered with cont";
}

TEST_F(DebuggerOutput, TextBeforeAMarkerIsShownAndTheRestIsAStop)
{
    const wxString a = m_dir.Write("a.rb", "a1\na2\na3\na4\na5\n");
    Editor()->LoadFile(a);
    m_app.m_runState.Stop();
    m_app.m_runState.Resume(); // the script runs
    for (const wxString& piece : CutBeforeFirstMarker("some text" + StopAt(a, 5)))
        m_app.OnDebuggerOutput(piece);
    // The fed text has no line break before the marker, so the one expected here is added on the
    // way to the console.
    EXPECT_TRUE(ConsoleText().Contains("some text\n"));
    EXPECT_EQ(MarkedLines(Editor(), DBG_MARKER_CURRENT_LINE), std::vector<int>{4});
}

TEST_F(DebuggerOutput, BreakpointRepliesStoreTheDebuggersNumberZeroIncluded)
{
    const wxString a = m_dir.Write("a b.rb", "a1\na2\n");
    // Set to 7 so that a stored 0 can come only from the debugger's reply, not from the program's
    // own numbering.
    m_app.m_nextBreakpointNumber = 7;
    m_app.AddBreakpoint(a, 2);
    Feed({"Breakpoint  0 file " + a + ",  line 2\n"});
    ASSERT_EQ(m_app.m_breakpointNumbers.GetCount(), 1u);
    EXPECT_EQ(m_app.m_breakpointNumbers[0], 0);
}

TEST_F(DebuggerOutput, InspectionResultsReplaceTheTip)
{
    Feed({MARK + "=total" + MARK + "42nil\n"});
    ASSERT_TRUE(m_app.m_tipWindow);
    // A weak reference turns null when the window is destroyed, where a plain pointer would
    // dangle. Deletion may also still be pending, hence the two accepted outcomes below.
    wxWeakRef<wxWindow> first = m_app.m_tipWindow;
    Feed({MARK + "=total" + MARK + "43nil\n"});
    Pump();
    EXPECT_TRUE(!first || first->IsBeingDeleted());
    ASSERT_TRUE(m_app.m_tipWindow);
    EXPECT_NE(static_cast<wxWindow*>(m_app.m_tipWindow), first.get());
    m_app.m_tipWindow->Close();
    // Checked without pumping: closing the tip must clear the program's pointer at once.
    EXPECT_EQ(m_app.m_tipWindow, nullptr);
}
