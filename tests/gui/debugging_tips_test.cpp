// Resting on words and the value tip, end to end with the stand-in host: no
// word inside a literal reaches SketchUp, and the tip lets the key or click
// that closes it through to where it was aimed, and goes when the run ends.
#include "debug_road_fixture.h"
#include "platform/toolkit/toolkit_sizes.h"

#include <wx/regex.h>

#include <algorithm>

namespace {

class DebuggingTips : public DebugRoadFixture
{
protected:
    // The zero-based line and column of every whole word of the names in the
    // current editor's text.
    std::vector<std::pair<int, int>> Places(const wxString& names)
    {
        std::vector<std::pair<int, int>> places;
        wxRegEx word(wxT("\\m(") + names + wxT(")\\M"), wxRE_ADVANCED);
        TwEditor* editor = Editor();
        for (int line = 0; line < editor->GetLineCount(); ++line) {
            const wxString text = editor->GetLine(line);
            for (size_t from = 0; word.Matches(text.substr(from));) {
                size_t at = 0;
                size_t length = 0;
                word.GetMatch(&at, &length);
                places.emplace_back(line, int(from + at));
                from += at + length;
            }
        }
        return places;
    }

    // The lines the host read that ask for a value.
    std::vector<std::string> Prints() const
    {
        std::vector<std::string> prints;
        for (const std::string& line : StdinLines())
            if (line.rfind("print ", 0) == 0)
                prints.push_back(line);
        return prints;
    }

    // The screen point in the middle of the page's tab, or (-1, -1).
    wxPoint TabOf(int page) const
    {
        wxNotebook* notebook = m_frame->GetEditorNotebook();
        const wxRect tab = platform::NotebookTabRect(notebook, page);
        if (tab.IsEmpty() || notebook->HitTest(tab.GetPosition() + tab.GetSize() / 2) != page)
            return wxPoint(-1, -1);
        return notebook->ClientToScreen(tab.GetPosition() + tab.GetSize() / 2);
    }
};

} // namespace

TEST_F(DebuggingTips, NoWordInsideALiteralIsEvaluated)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    const wxString script =
        m_dir.Write("literals.rb",
                    twtest::ReadBytes(wxString::FromUTF8(TW_TEST_DATA_DIR "/hover/literals.rb")));
    Editor()->LoadFile(script);
    Pump();
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(script, 0)) << ConsoleText();

    // Here-documents of every opener, strings, %-literals, symbols, a label,
    // regular expressions, a command, comments, a =begin block and data.
    const auto literals = Places(wxT("sleep|gets"));
    ASSERT_FALSE(literals.empty());
    for (const auto& [line, column] : literals) {
        SCOPED_TRACE(wxString::Format("line %d, column %d", line + 1, column).utf8_string());
        RestOn(line, column);
        // A line sent to the debugger would have ended the stop.
        ASSERT_TRUE(m_app.m_runState.IsStopped()) << ConsoleText();
    }

    // The name on the code line is asked for, and the debugger answers: it
    // read nothing before that request.
    RestOn(0, 1);
    ASSERT_TRUE(TipShows(wxT("nil"))) << ConsoleText();
    EXPECT_EQ(Prints(), std::vector<std::string>{"print \"\\032=slept\\032\",slept.inspect"});

    Command(ID_TWE_DEBUG_CONTINUE);
    EXPECT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
}

TEST_F(DebuggingTips, KeysAndClicksGoPastTheTipAndItGoesWithTheRun)
{
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    const wxString other = m_dir.Write("other.rb", "puts 1\n");
    const wxString script = m_dir.Write("raises.rb", "count = 42\n"
                                                     "total = count + 1\n"
                                                     "raise ArgumentError, \"too many\"\n");
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    Editor()->LoadFile(script);
    notebook->LoadFile(other);
    notebook->SetSelection(size_t(notebook->FindEditorPageByFileName(script)));
    Pump();
    TwEditor* editor = Editor();
    Command(ID_TWE_DEBUG_RUN);
    ASSERT_TRUE(StoppedAt(script, 0)) << ConsoleText();
    Command(ID_TWE_DEBUG_NEXT);
    ASSERT_TRUE(StoppedAt(script, 1)) << ConsoleText();

    // Typed with the tip up, every key reaches the editor at its caret.
    RestOn(0, 1);
    ASSERT_TRUE(TipShows(wxT("42"))) << ConsoleText();
    wxUIActionSimulator().Text("abc");
    EXPECT_TRUE(twtest::PumpUntil([&] { return editor->GetLine(1).StartsWith(wxT("abc")); }));
    EXPECT_EQ(editor->GetLine(1), wxT("abctotal = count + 1\n"));
    EXPECT_TRUE(twtest::PumpUntil([&] { return m_app.m_tipWindow == nullptr; }))
        << "a key closes the tip";
    editor->SetSavePoint();

    // A click on the other page's tab brings that page forward.
    ASSERT_TRUE(StoppedAt(script, 1)) << ConsoleText();
    RestOn(0, 1);
    ASSERT_TRUE(TipShows(wxT("42"))) << ConsoleText();
    const wxPoint tab = TabOf(notebook->FindEditorPageByFileName(other));
    ASSERT_NE(tab, wxPoint(-1, -1));
    twtest::ClickAt(tab);
    EXPECT_TRUE(twtest::PumpUntil([&] { return m_frame->GetEditor(-1) != editor; }))
        << "the click only closed the tip";
    EXPECT_TRUE(twtest::PumpUntil([&] { return m_app.m_tipWindow == nullptr; }))
        << "a click closes the tip";

    // The exception that ends the run shows in a tip that goes with the run.
    notebook->SetSelection(size_t(notebook->FindEditorPageByFileName(script)));
    FocusOn(editor);
    Command(ID_TWE_DEBUG_CONTINUE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return boxes.Shown().size() == 1; })) << ConsoleText();
    EXPECT_NE(ConsoleText().Find(wxT("ArgumentError Exception: too many")), wxNOT_FOUND);
    EXPECT_EQ(m_app.m_tipWindow, nullptr) << "the exception's tip stayed after the run";
}
