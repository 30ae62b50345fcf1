// Resting the pointer on a word of a long document asks for its value only
// when it is code, before and after an edit far above it opens a literal that
// the editor's own colouring does not see.
#include "debug_editor_fixture.h"

namespace {

class DebugHoverScan : public DebugEditorFixture
{
protected:
    void RestOn(TwEditor* editor, int line0, int column)
    {
        editor->GotoLine(line0);
        Pump(20);
        const wxPoint client =
            editor->PointFromPosition(editor->PositionFromLine(line0) + column) + wxPoint(2, 2);
        wxStyledTextEvent dwell(wxEVT_STC_DWELLSTART, editor->GetId());
        dwell.SetEventObject(editor);
        dwell.SetX(client.x);
        dwell.SetY(client.y);
        dwell.SetPosition(editor->PositionFromPoint(client));
        editor->GetEventHandler()->ProcessEvent(dwell);
    }
};

} // namespace

TEST_F(DebugHoverScan, AnEditFarAboveChangesWhatIsCodeBelow)
{
    std::string text;
    for (int i = 1; i <= 1200; ++i)
        text += "value" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    TwEditor* editor = Open(m_dir.Write("long.rb", text));
    FocusOn(editor);
    m_app.m_runState = RunState::Stopped;

    Sent();
    RestOn(editor, 1100, 0);
    EXPECT_EQ(Sent(), std::vector<wxString>{"print \"\\032=value1101\\032\",value1101.inspect"});

    // A here-document that the lexer takes for code swallows the rest.
    m_app.m_runState = RunState::Stopped;
    editor->InsertText(editor->PositionFromLine(20), "text = <<~DOC.strip\n");
    RestOn(editor, 1101, 0);
    EXPECT_TRUE(Sent().empty()) << "inside the here-document";

    // Closed again, the words below are code once more.
    m_app.m_runState = RunState::Stopped;
    editor->InsertText(editor->PositionFromLine(22), "DOC\n");
    RestOn(editor, 1102, 0);
    EXPECT_EQ(Sent().size(), 1u);
}
