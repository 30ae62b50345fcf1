// The value tip on a real display: its text, its size, one tip at a time, and
// the ways it closes (a key, a click, the pointer leaving its rectangle).
#include "debug_editor_fixture.h"

#include <wx/uiaction.h>
#include <wx/weakref.h>

class ValueTip : public DebugEditorFixture
{
protected:
    // The tip's rectangle: a word-sized box around the pointer.
    void PointerAt(const wxPoint& screen)
    {
        wxUIActionSimulator().MouseMove(screen);
        Pump(60);
        m_app.m_hoverRect = wxRect(screen.x - 20, screen.y - 8, 40, 16);
    }

    // Waits until the tip is gone from the owner and from memory.
    static bool Gone(const wxWeakRef<DBGTipWindow>& tip)
    {
        for (int i = 0; i < 50 && tip; ++i)
            Pump(10);
        return !tip;
    }
};

TEST_F(ValueTip, ShowsTheSymbolAndTheValueBrokenAtItsBraces)
{
    PointerAt(m_frame->GetScreenRect().GetPosition() + wxPoint(200, 200));
    m_app.ShowValueTip(wxT("@h"), wxT("{\"a\"=>1, \"b\"=>{\"c\"=>2}}"));
    DBGTipWindow* tip = m_app.m_tipWindow;
    ASSERT_TRUE(tip);
    Pump(60);
    EXPECT_TRUE(tip->IsShown());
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
        ASSERT_TRUE(tip);
        Pump(100);
        wxUIActionSimulator input;
        if (byKey) {
            input.Char('a');
        } else {
            input.MouseMove(tip->GetScreenRect().GetPosition() + wxPoint(5, 5));
            Pump(40);
            input.MouseClick();
        }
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
    ASSERT_TRUE(tip);
    Pump(100);
    wxUIActionSimulator input;
    input.MouseMove(start + wxPoint(5, 2)); // still over the word
    Pump(100);
    EXPECT_TRUE(tip);
    input.MouseMove(start + wxPoint(120, 90));
    EXPECT_TRUE(Gone(tip));
    EXPECT_EQ(m_app.m_tipWindow, nullptr);

    // Without a rectangle, moves leave the tip alone.
    PointerAt(start);
    m_app.m_hoverRect = wxRect();
    m_app.ShowValueTip(wxT("x"), wxT("42"));
    tip = m_app.m_tipWindow;
    Pump(100);
    input.MouseMove(start + wxPoint(120, 90));
    Pump(150);
    EXPECT_TRUE(tip);
}
