// A key typed or Backspace on a Ruby document's last line repaints that
// line, not the whole view: the typing of a large document costs what its
// line costs.
#include "gui/addon_frame_fixture.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class LastLineTyping : public AddonFrameFixture
{
protected:
    // The heights of the areas the view painted, from now on.
    void WatchPaints(TwEditor* editor)
    {
        m_watched = editor;
        editor->Bind(wxEVT_PAINT, &LastLineTyping::OnPaint, this);
    }

    void StopWatching()
    {
        if (m_watched)
            m_watched->Unbind(wxEVT_PAINT, &LastLineTyping::OnPaint, this);
        m_watched = nullptr;
        m_painted.clear();
    }

    void TearDown() override
    {
        StopWatching();
        AddonFrameFixture::TearDown();
    }

    void OnPaint(wxPaintEvent& event)
    {
        m_painted.push_back(m_watched->GetUpdateRegion().GetBox());
        event.Skip();
    }

    TwEditor* m_watched = nullptr;
    std::vector<wxRect> m_painted;
    twtest::TempDir m_dir;
};

} // namespace

TEST_F(LastLineTyping, AKeyOnTheLastLineRepaintsItsLineAlone)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "def m" + std::to_string(i) + "\n  @count += " + std::to_string(i) + "\nend\n";
    // The last line holds text: the line past it is no line of the document.
    const struct
    {
        const char* name;
        const char* file;
        std::string text;
    } cases[] = {{"ending in a line end", "line_end.rb", text},
                 {"ending in text", "text_end.rb", text + "puts 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
        ASSERT_TRUE(notebook->LoadFile(m_dir.Write(c.file, c.text)));
        TwEditor* editor = Editor();
        ASSERT_NE(editor, nullptr);
        editor->GotoPos(editor->GetLength());
        ASSERT_TRUE(twtest::GiveKeyboard(editor));
        // The first key changes the page's and the window's titles as well.
        twtest::PressAndSettle('w', wxMOD_NONE, editor);
        ASSERT_TRUE(editor->GetModify());
        ASSERT_TRUE(twtest::Redrawn(editor));
        // A letter typed, and taken back by Backspace.
        for (const auto& [key, grows] : {std::pair<int, int>{'x', 1}, {WXK_BACK, -1}}) {
            SCOPED_TRACE(key == WXK_BACK ? "Backspace" : "a letter");
            WatchPaints(editor);
            const int before = editor->GetLength();
            twtest::PressAndSettle(key, wxMOD_NONE, editor);
            ASSERT_EQ(editor->GetLength(), before + grows);
            ASSERT_TRUE(twtest::PumpUntil([&] { return !m_painted.empty(); }));
            // A paint asked for after the key, beside its line at the foot of
            // the view, comes after every repaint the key brought, or with it.
            const wxSize client = editor->GetClientSize();
            const wxRect sentinel(client.x - 4, client.y - 4, 4, 4);
            editor->RefreshRect(sentinel, false);
            ASSERT_TRUE(twtest::PumpUntil([&] {
                return std::any_of(m_painted.begin(), m_painted.end(),
                                   [&](const wxRect& box) { return box.Contains(sentinel); });
            }));
            for (const wxRect& box : m_painted)
                EXPECT_LT(box.height, client.y / 2)
                    << "a paint of " << box.width << " by " << box.height << " for one key";
            // Coloured as the lexer colours it: the typed word, and the line.
            EXPECT_EQ(editor->GetEndStyled(), editor->GetLength());
            StopWatching();
        }
        editor->SetSavePoint();
    }
}
