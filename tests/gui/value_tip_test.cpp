// The value tip on a real display: its text, its colours, its size, one tip
// at a time, the ways it closes (a key, a click, the pointer leaving its
// rectangle), and the focus it leaves where it was, with and without a
// window manager.
#include "debug_editor_fixture.h"

#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "screen_pixels.h"
#include "window_manager.h"

class ValueTip : public DebugEditorFixture
{
protected:
    // The tip's rectangle: a word-sized box around the pointer.
    void PointerAt(const wxPoint& screen)
    {
        twtest::MovePointer(screen);
        m_app.m_hoverRect = wxRect(screen.x - 20, screen.y - 8, 40, 16);
    }

    // Waits until the tip is gone from the owner and from memory.
    static bool Gone(const wxWeakRef<DBGTipWindow>& tip)
    {
        return twtest::PumpUntil([&tip] { return !tip; });
    }

    // Waits until the tip is on the screen.
    static bool Shown(const wxWeakRef<DBGTipWindow>& tip)
    {
        return twtest::PumpUntil([&tip] { return tip && tip->IsShownOnScreen(); });
    }
};

TEST_F(ValueTip, ShowsTheSymbolAndTheValueBrokenAtItsBraces)
{
    PointerAt(m_frame->GetScreenRect().GetPosition() + wxPoint(200, 200));
    m_app.ShowValueTip(wxT("@h"), wxT("{\"a\"=>1, \"b\"=>{\"c\"=>2}}"));
    DBGTipWindow* tip = m_app.m_tipWindow;
    ASSERT_TRUE(tip);
    EXPECT_TRUE(Shown(tip));
    EXPECT_EQ(m_app.m_tipRect, m_app.m_hoverRect);

    ASSERT_EQ(tip->GetHeaderLines().size(), 2u);
    EXPECT_EQ(tip->GetHeaderLines()[0], wxT("Symbol  : @h ()"));
    EXPECT_EQ(tip->GetHeaderLines()[1], wxT(" "));
    ASSERT_EQ(tip->GetValueLines().size(), 3u);
    EXPECT_EQ(tip->GetValueLines()[0], wxT("\"a\"=>1, \"b\"=>{"));
    EXPECT_EQ(tip->GetValueLines()[1], wxT("  \"c\"=>2"));
    EXPECT_EQ(tip->GetValueLines()[2], wxT("}"));

    // Eight pixels of frame around the text; the header band above the value.
    const int lineHeight = tip->GetLineHeight();
    ASSERT_GT(lineHeight, 0);
    const int header = tip->GetView()->GetHeaderHeight();
    EXPECT_EQ(header, 2 * lineHeight + 3);
    EXPECT_EQ(tip->GetClientSize().y, 3 * lineHeight + header + 8);
    EXPECT_EQ(tip->GetView()->GetSize(), tip->GetClientSize());
    // Just below the pointer.
    EXPECT_GE(tip->GetScreenRect().y, m_app.m_hoverRect.y);
}

TEST_F(ValueTip, ANewTipReplacesTheOldAndTheOwnerKeepsTheNewOne)
{
    PointerAt(m_frame->GetScreenRect().GetPosition() + wxPoint(200, 200));
    m_app.ShowValueTip(wxT("a"), wxT("1"));
    wxWeakRef<DBGTipWindow> first = m_app.m_tipWindow;
    m_app.ShowValueTip(wxT("b"), wxT("2"));
    wxWeakRef<DBGTipWindow> second = m_app.m_tipWindow;
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(Gone(first));
    // The old tip went after the new one was stored: the owner still has it.
    EXPECT_EQ(m_app.m_tipWindow, second.get());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsShown());
}

TEST_F(ValueTip, AKeyOrAClickClosesTheTip)
{
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "key" : "click");
        PointerAt(m_frame->GetScreenRect().GetPosition() + wxPoint(200, 200));
        m_app.m_hoverRect = wxRect();
        m_app.ShowValueTip(wxT("x"), wxT("42"));
        wxWeakRef<DBGTipWindow> tip = m_app.m_tipWindow;
        ASSERT_TRUE(Shown(tip));
        if (byKey)
            wxUIActionSimulator().Char('a');
        else
            twtest::ClickAt(tip->GetScreenRect().GetPosition() + wxPoint(5, 5));
        EXPECT_TRUE(Gone(tip));
        EXPECT_EQ(m_app.m_tipWindow, nullptr);
    }
}

TEST_F(ValueTip, ThePointerLeavingTheRectangleClosesTheTip)
{
    const wxPoint start = m_frame->GetScreenRect().GetPosition() + wxPoint(200, 200);
    PointerAt(start);
    m_app.ShowValueTip(wxT("x"), wxT("42"));
    wxWeakRef<DBGTipWindow> tip = m_app.m_tipWindow;
    ASSERT_TRUE(Shown(tip));
    // Where the pointer is as the tip is hidden.
    wxPoint closedAt(-1, -1);
    tip->Bind(wxEVT_SHOW, [&closedAt](wxShowEvent& event) {
        if (!event.IsShown() && closedAt == wxPoint(-1, -1))
            closedAt = wxGetMousePosition();
        event.Skip();
    });
    twtest::MovePointer(start + wxPoint(5, 2)); // still over the word
    EXPECT_TRUE(tip);
    twtest::MovePointer(start + wxPoint(120, 90));
    EXPECT_TRUE(Gone(tip));
    EXPECT_EQ(m_app.m_tipWindow, nullptr);
    EXPECT_EQ(closedAt, start + wxPoint(120, 90)) << "closed before the pointer left";

    // Without a rectangle, moves leave the tip alone.
    PointerAt(start);
    m_app.m_hoverRect = wxRect();
    m_app.ShowValueTip(wxT("x"), wxT("42"));
    tip = m_app.m_tipWindow;
    ASSERT_TRUE(Shown(tip));
    EXPECT_TRUE(twtest::MovePointerSeen(start + wxPoint(120, 90)));
    EXPECT_TRUE(tip);
}

TEST_F(ValueTip, HeaderAndValueAreReadableOnTheirBackgrounds)
{
    PointerAt(m_frame->GetScreenRect().GetPosition() + wxPoint(200, 200));
    m_app.m_hoverRect = wxRect();
    m_app.ShowValueTip(wxT("@count"), wxT("{\"total\"=>42}"));
    DBGTipWindow* tip = m_app.m_tipWindow;
    ASSERT_TRUE(Shown(tip));
    // The pointer off the tip, so that nothing covers it.
    twtest::MovePointer(tip->GetScreenRect().GetBottomRight() + wxPoint(40, 40));

    // Read once the tip has drawn its text on both bands.
    const wxRect shown = tip->GetView()->GetScreenRect();
    const int header = tip->GetView()->GetHeaderHeight();
    const struct
    {
        const char* part;
        wxRect inside; // within the outlines
    } parts[] = {
        {"header", wxRect(1, 1, shown.width - 2, header - 2)},
        {"value", wxRect(1, header, shown.width - 2, shown.height - header - 1)},
    };
    const auto drawn = [&] {
        const twtest::ScreenPixels read(tip, shown);
        for (const auto& part : parts)
            if (!read.IsRead() || read.MostDistinctFrom(read.Commonest(part.inside), part.inside) ==
                                      read.Commonest(part.inside))
                return false;
        return true;
    };
    twtest::PumpUntil(drawn);
    const twtest::ScreenPixels pixels(tip, shown);
    ASSERT_TRUE(pixels.IsRead());
    for (const auto& part : parts) {
        SCOPED_TRACE(part.part);
        const wxColour background = pixels.Commonest(part.inside);
        const wxColour text = pixels.MostDistinctFrom(background, part.inside);
        EXPECT_GE(twtest::ContrastRatio(text, background), 4.5)
            << "text " << text.GetAsString(wxC2S_HTML_SYNTAX).utf8_string() << " on "
            << background.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
    }
}

// The pointer rests on two words in turn, as a user reads the code while the
// debugger is stopped; the debugger's answer to each request shows a tip.
class ValueTipRests : public ValueTip
{
protected:
    void RestAndAnswer(TwEditor* editor, int pos, const wxString& word)
    {
        SCOPED_TRACE(word.utf8_string());
        m_app.m_runState.Stop();
        Sent();
        const wxPoint onWord = editor->ClientToScreen(editor->PointFromPosition(pos)) +
                               wxPoint(3, editor->TextHeight(0) / 2);
        // A tip that held the pointer has seen the move away; the control sees
        // the pointer come to rest now.
        twtest::MovePointerSeen(onWord);
        wxUIActionSimulator().MouseMove(onWord + wxPoint(1, 0));
        std::vector<wxString> sent;
        twtest::PumpUntil([&] {
            sent = Sent();
            return !sent.empty();
        });
        ASSERT_EQ(sent.size(), 1u) << "the rest asks the debugger";
        EXPECT_TRUE(sent[0].Contains(word)) << sent[0].utf8_string();
        m_app.m_runState.Stop();
        m_app.ShowValueTip(word, wxT("1"));
        ASSERT_TRUE(m_app.m_tipWindow);
        EXPECT_TRUE(Shown(m_app.m_tipWindow));
        EXPECT_EQ(wxWindow::FindFocus(), editor) << "the tip took the focus";
    }

    void TwoRestsGiveTwoTips()
    {
        const wxString path = m_dir.Write("rest.rb", "alpha = 1\nbeta = alpha + 1\n");
        TwEditor* editor = Editor();
        editor->LoadFile(path);
        Pump();
        FocusOn(editor);
        ASSERT_EQ(wxWindow::FindFocus(), editor);
        RestAndAnswer(editor, 0, wxT("alpha"));
        RestAndAnswer(editor, editor->PositionFromLine(1), wxT("beta"));

        // A key closes the tip and goes on to the editor, which keeps the focus.
        editor->GotoPos(editor->GetLineEndPosition(1));
        twtest::PressAndSettle('x');
        EXPECT_TRUE(twtest::PumpUntil([this] { return m_app.m_tipWindow == nullptr; }));
        EXPECT_EQ(wxWindow::FindFocus(), editor);
        EXPECT_EQ(editor->GetLine(1), wxT("beta = alpha + 1x\n"));
    }
};

TEST_F(ValueTipRests, TwoRestsInARowGiveTwoTips)
{
    TwoRestsGiveTwoTips();
}

// Under a window manager the tip, a window of its own, could take the
// activation from the main frame.
class ValueTipRestsManaged : public ValueTipRests
{
protected:
    void SetUp() override
    {
        m_windowManager = std::make_unique<twtest::WindowManager>();
        ValueTipRests::SetUp();
        // The pointer rests on words where the frame stands once openbox has
        // put it in its place.
        ASSERT_TRUE(twtest::PumpUntil(twtest::WindowManager::TopLevelsPlaced))
            << "openbox did not place the frame";
    }
    void TearDown() override
    {
        ValueTipRests::TearDown();
        m_windowManager.reset();
    }

    std::unique_ptr<twtest::WindowManager> m_windowManager;
};

TEST_F(ValueTipRestsManaged, TwoRestsInARowGiveTwoTipsUnderAWindowManager)
{
    ASSERT_TRUE(twtest::WindowManager::IsManaged());
    TwoRestsGiveTwoTips();
}
