// Value inspection in the real main frame: what resting the pointer on the
// text asks the debugger, and the pointer helpers of a run's start.
#include "debug_editor_fixture.h"

#include <wx/utils.h>

namespace {
const char* const kScript = "x = @count + $g  # note @count\n"
                            "puts \"#{@count}\"\n"
                            "h[\"a'#\"] = 1\n"
                            "puts \"time to sleep now\"\n"
                            "=begin\n"
                            "sleep\n"
                            "=end\n"
                            "s = <<EOS\n"
                            "a sleep\n"
                            "EOS\n"
                            "t = :sleep + 'sleep'\n"
                            "r = /sleep/ =~ %w[sleep]\n"
                            "sleep\n";

wxString Request(const wxString& expression)
{
    return "print \"\\032=" + expression + "\\032\"," + expression + ".inspect";
}
} // namespace

class DebugInspection : public DebugEditorFixture
{
protected:
    void SetUp() override
    {
        DebugEditorFixture::SetUp();
        m_editor = Open(m_dir.Write("s.rb", kScript));
        FocusOn(m_editor);
    }

    // The pointer rests on the position (inside its character cell), or on
    // the client point.
    void RestAt(const wxPoint& client)
    {
        wxStyledTextEvent dwell(wxEVT_STC_DWELLSTART, m_editor->GetId());
        dwell.SetEventObject(m_editor);
        dwell.SetX(client.x);
        dwell.SetY(client.y);
        dwell.SetPosition(m_editor->PositionFromPoint(client));
        m_editor->GetEventHandler()->ProcessEvent(dwell);
    }
    void RestOn(int line0, int column)
    {
        RestAt(m_editor->PointFromPosition(m_editor->PositionFromLine(line0) + column) +
               wxPoint(2, 2));
    }

    TwEditor* m_editor = nullptr;
};

TEST_F(DebugInspection, RestingOnAWordAsksForItsValue)
{
    const struct
    {
        const char* where;
        int line0;
        int column;
        int selectFrom; // -1: no selection; else (line0, column) pairs below
        int selectTo;
        bool selectedOnly;
        wxString expected; // empty: nothing sent
    } cases[] = {
        {"an instance variable", 0, 6, -1, -1, false, Request("@count")},
        {"a global", 0, 14, -1, -1, false, Request("$g")},
        {"after a comment sign", 0, 19, -1, -1, false, ""},
        {"a name in an interpolation", 1, 10, -1, -1, false, Request("@count")},
        {"only the selection, none made", 0, 6, -1, -1, true, ""},
        {"a selection around the word", 0, 6, 4, 15, true, Request("@count + $g")},
        {"a selection elsewhere", 0, 6, 0, 1, false, Request("@count")},
        {"only the selection, elsewhere", 0, 6, 0, 1, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        m_app.m_runState.Stop();
        m_app.m_inspectSelectedOnly = c.selectedOnly;
        if (c.selectFrom >= 0)
            m_editor->SetSelection(c.selectFrom, c.selectTo);
        else
            m_editor->SetEmptySelection(0);
        Sent();
        RestOn(c.line0, c.column);
        EXPECT_EQ(Sent(),
                  c.expected.empty() ? std::vector<wxString>() : std::vector<wxString>{c.expected});
    }
}

TEST_F(DebugInspection, OnlyWordsThatAreCodeAreAsked)
{
    // Evaluating "sleep" would stop the host for good: text that is not code
    // is never sent, unless the user selected it.
    const struct
    {
        const char* where;
        int line0;
        int column;
        bool sent;
    } cases[] = {
        {"a double-quoted string", 3, 14, false},
        {"a block comment", 5, 2, false},
        {"a here-document", 8, 4, false},
        {"a symbol", 10, 6, false},
        {"a single-quoted string", 10, 16, false},
        {"a regular expression", 11, 6, false},
        {"a word list", 11, 20, false},
        {"a method call", 12, 2, true},
    };
    m_app.m_runState.Stop();
    m_app.m_runState.Resume(); // the script runs
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        m_app.m_runState.Stop();
        Sent();
        RestOn(c.line0, c.column);
        EXPECT_EQ(Sent(),
                  c.sent ? std::vector<wxString>{Request("sleep")} : std::vector<wxString>());
    }

    // A selection goes as the user chose it, even inside a string.
    m_app.m_runState.Stop();
    const int line3 = m_editor->PositionFromLine(3);
    m_editor->SetSelection(line3 + 14, line3 + 19);
    Sent();
    RestOn(3, 15);
    EXPECT_EQ(Sent(), std::vector<wxString>{Request("sleep")});
}

TEST_F(DebugInspection, TheRequestNamesTheWordsRectangleAndStaysOneLine)
{
    m_app.m_runState.Stop();
    RestOn(2, 3);
    EXPECT_TRUE(Sent().empty()) << "the word a is text of a string";

    // Inside the Ruby string the quote, apostrophe and '#' are escaped.
    m_editor->SetSelection(m_editor->PositionFromLine(2), m_editor->PositionFromLine(2) + 8);
    RestOn(2, 3);
    EXPECT_EQ(Sent(),
              std::vector<wxString>{"print \"\\032=h[\\\"a\\'\\#\\\"]\\032\",h[\"a'#\"].inspect"});
    // The rectangle is the word's under the pointer, "a".
    const wxPoint start =
        m_editor->ClientToScreen(m_editor->PointFromPosition(m_editor->PositionFromLine(2) + 3));
    EXPECT_EQ(m_app.m_hoverRect.GetPosition(), start);
    EXPECT_EQ(m_app.m_hoverRect.height, m_editor->TextHeight(2));
    EXPECT_GT(m_app.m_hoverRect.width, 0);

    // A selection over two lines would reach the debugger as two commands.
    m_app.m_runState.Stop();
    m_editor->SetSelection(0, m_editor->PositionFromLine(1) + 3);
    RestOn(0, 6);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DebugInspection, NothingIsAskedUnlessStoppedOrOverTheText)
{
    m_app.m_runState.Stop();
    m_app.m_runState.Resume(); // the script runs
    RestOn(0, 6);
    EXPECT_TRUE(Sent().empty()) << "running, not stopped";

    m_app.m_runState.Stop();
    const int lineY = m_editor->PointFromPosition(0).y + 2;
    RestAt(wxPoint(2, lineY)); // the line-number margin
    EXPECT_TRUE(Sent().empty());
}

TEST_F(DebugInspection, ThePointerIsMovedAndFoundOverTheText)
{
    const wxRect text = m_editor->GetScreenRect();
    const wxPoint middle = text.GetPosition() + wxPoint(text.width / 2, text.height / 2);
    m_app.MoveMouseTo(middle.x, middle.y);
    twtest::PumpUntil([&] { return wxGetMousePosition() == middle; });
    EXPECT_EQ(wxGetMousePosition(), middle);
    EXPECT_TRUE(m_app.IsMouseOverEditorText());

    const wxPoint outside = m_frame->GetScreenRect().GetBottomRight() + wxPoint(40, 40);
    m_app.MoveMouseTo(outside.x, outside.y);
    twtest::PumpUntil([&] { return wxGetMousePosition() == outside; });
    EXPECT_EQ(wxGetMousePosition(), outside);
    EXPECT_FALSE(m_app.IsMouseOverEditorText());
}

// An edit far above the pointer opens a literal that the editor's own
// colouring does not see: the words below are no longer asked for, and are
// again once it is closed.
TEST_F(DebugInspection, AnEditFarAboveChangesWhatIsCodeBelow)
{
    std::string text;
    for (int i = 1; i <= 1200; ++i)
        text += "value" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    m_editor->LoadFile(m_dir.Write("long.rb", text));
    const auto restOnLine = [&](int line0) {
        m_app.m_runState.Stop();
        m_editor->GotoLine(line0);
        Pump();
        Sent();
        RestOn(line0, 0);
        return Sent();
    };
    EXPECT_EQ(restOnLine(1100), std::vector<wxString>{Request("value1101")});

    m_editor->InsertText(m_editor->PositionFromLine(20), "text = <<~DOC.strip\n");
    EXPECT_TRUE(restOnLine(1101).empty()) << "inside the here-document";

    m_editor->InsertText(m_editor->PositionFromLine(22), "DOC\n");
    EXPECT_EQ(restOnLine(1102), std::vector<wxString>{Request("value1101")});
}
