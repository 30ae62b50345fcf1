// Ruby Beautify, its Undo and Redo, and a cancelled Beautify keep breakpoints
// on their lines, and afterwards breakpoints follow the user's edits again:
// the lines the re-indent changes are written and replayed without telling
// anyone of each change, and the telling comes back at the step's end.
#include "addons/ruby_indenter.h"
#include "debug_editor_fixture.h"
#include "progress_window_driver.h"

namespace {

class BeautifyUndoTest : public DebugEditorFixture
{
protected:
    // The file's listed breakpoint lines (one-based) and the markers agree
    // and are these.
    void ExpectBreakpoints(TwEditor* editor, const wxString& file, const std::vector<int>& lines)
    {
        std::vector<int> markers;
        for (int line0 : MarkerLines(editor, DBG_MARKER_BREAKPOINT))
            markers.push_back(line0 + 1);
        EXPECT_EQ(markers, lines);
        EXPECT_EQ(ListedLines(file), lines);
    }

    // A line typed above every breakpoint moves them one down, as the
    // editor moves their markers.
    void ExpectBreakpointsFollowAnInsertedLine(TwEditor* editor, const wxString& file,
                                               std::vector<int> lines)
    {
        editor->InsertText(0, wxT("# moved\n"));
        for (int& line : lines)
            ++line;
        ExpectBreakpoints(editor, file, lines);
    }
};

wxString Unindented(int blocks)
{
    wxString text;
    for (int i = 0; i < blocks; ++i)
        text += wxT("def a\nif b\nc = [1,\n2]\nend\nend\n");
    return text;
}

} // namespace

TEST_F(BeautifyUndoTest, BreakpointsStayAndFollowEditsAfterwards)
{
    const wxString file = m_dir.Write("code.rb", Unindented(20).utf8_string());
    TwEditor* editor = Open(file);
    const wxString before = editor->GetText();
    for (int line0 : {1, 8, 15})
        ClickMargin(editor, line0, 1);
    const std::vector<int> breakpoints{2, 9, 16};

    ASSERT_TRUE(BeautifyCurrentEditor(m_frame));
    const wxString after = editor->GetText();
    EXPECT_TRUE(after.StartsWith(wxT("def a\n    if b\n        c = [1,\n")));
    ExpectBreakpoints(editor, file, breakpoints);

    // Ctrl+Z and Ctrl+Y, real keys.
    FocusOn(editor);
    wxUIActionSimulator().Char('z', wxMOD_CONTROL);
    ASSERT_TRUE(twtest::PumpUntil([&] { return editor->GetText() == before; }));
    EXPECT_FALSE(editor->GetModify());
    ExpectBreakpoints(editor, file, breakpoints);
    wxUIActionSimulator().Char('y', wxMOD_CONTROL);
    ASSERT_TRUE(twtest::PumpUntil([&] { return editor->GetText() == after; }));
    ExpectBreakpoints(editor, file, breakpoints);
    ExpectBreakpointsFollowAnInsertedLine(editor, file, breakpoints);

    // A Beautify cancelled while it writes lines leaves them too.
    editor->SetText(Unindented(300));
    editor->EmptyUndoBuffer();
    m_app.ClearAllBreakpoints();
    for (int line0 : {1, 8, 15})
        ClickMargin(editor, line0, 1);
    {
        twtest::ProgressWindowDriver user(editor, twtest::ProgressWindowDriver::Answer::EscapeKey);
        user.AnswerOnceTrue([editor] { return editor->GetModify(); });
        EXPECT_FALSE(BeautifyCurrentEditor(m_frame));
        EXPECT_TRUE(user.Answered());
    }
    EXPECT_FALSE(editor->GetModify());
    ExpectBreakpoints(editor, file, breakpoints);
    ExpectBreakpointsFollowAnInsertedLine(editor, file, breakpoints);
}

// Undo and Redo of an edit long enough to be undone and redone in pieces, as
// the user presses them: a progress window shows and the document repaints
// meanwhile; Cancel takes the step back whole, run to its end the step is
// whole; breakpoints stay on their lines throughout, and the line end the
// document types comes back with the text.
TEST_F(BeautifyUndoTest, ALongUndoOrRedoShowsProgressAndCancelTakesItBackWhole)
{
    using Driver = twtest::ProgressWindowDriver;
    wxString numbered;
    for (int n = 1; n <= 5000; ++n)
        numbered += wxString::Format(wxT("x = %d\n"), n);
    const struct
    {
        const char* edit;
        wxString document; // more changes than one piece of the history holds
        std::function<bool(TwEditorFrame*, TwEditor*)> run;
    } edits[] = {
        {"Ruby Beautify", Unindented(1200),
         [](TwEditorFrame* frame, TwEditor*) { return BeautifyCurrentEditor(frame); }},
        {"Convert EOL", numbered,
         [](TwEditorFrame*, TwEditor* editor) {
             editor->ConvertLineEndsAndPrefer(wxSTC_EOL_CRLF);
             return editor->GetEOLMode() == wxSTC_EOL_CRLF;
         }},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.edit);
        const wxString file = m_dir.Write("long.rb", edit.document.utf8_string());
        TwEditor* editor = Open(file);
        const int typedBefore = editor->GetEOLMode();
        m_app.ClearAllBreakpoints();
        for (int line0 : {1, 2000, 4000})
            ClickMargin(editor, line0, 1);
        const std::vector<int> breakpoints{2, 2001, 4001};
        ASSERT_TRUE(edit.run(m_frame, editor));
        const wxString before = edit.document;
        const wxString after = editor->GetText();
        const int typedAfter = editor->GetEOLMode();
        ASSERT_NE(after, before);
        ExpectBreakpoints(editor, file, breakpoints);

        FocusOn(editor);
        const struct
        {
            char key;
            const wxString& from;
            const wxString& to;
            int typedTo;
        } steps[] = {{'z', after, before, typedBefore}, {'y', before, after, typedAfter}};
        for (const auto& step : steps)
            for (const bool cancelled : {true, false}) {
                SCOPED_TRACE(step.key == 'z' ? "Undo" : "Redo");
                SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
                {
                    Driver user(editor, Driver::Answer::CancelButton);
                    if (!cancelled)
                        user.AnswerOnceTrue([] { return false; });
                    wxUIActionSimulator().Char(step.key, wxMOD_CONTROL);
                    EXPECT_TRUE(twtest::PumpUntil([&] {
                        return user.Appeared() && !twtest::ShownProgressWindow() &&
                               user.Answered() == cancelled &&
                               !editor->GetRefData()->m_undoWalk.InsideEdit();
                    })) << "a progress window showed and went";
                    EXPECT_GT(user.PaintsWhileShown(), 0) << "the document repaints meanwhile";
                }
                const wxString& now = cancelled ? step.from : step.to;
                EXPECT_TRUE(editor->GetText() == now) << "the step is whole, done or not done";
                EXPECT_EQ(editor->GetEOLMode(),
                          cancelled ? (step.key == 'z' ? typedAfter : typedBefore) : step.typedTo);
                EXPECT_EQ(editor->GetModify(), now != before);
                ExpectBreakpoints(editor, file, breakpoints);
            }
        ExpectBreakpointsFollowAnInsertedLine(editor, file, breakpoints);
        editor->SetSavePoint(); // the next document replaces it without a question
    }
}
