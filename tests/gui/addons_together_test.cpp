// The add-on modules as the program sets them up, working together: the
// middle button shared by drag-scrolling and select-and-paste.
#include "addon_frame_fixture.h"
#include "addons/drag_scroller.h"
#include "addons/mouse_paste.h"

#include <wx/clipbrd.h>

namespace {

class AddonsTogetherTest : public AddonFrameFixture
{
protected:
    void TearDown() override
    {
        DeleteModules();
        SetPrimarySelection(wxString());
        wxGetApp().m_exiting = false;
        AddonFrameFixture::TearDown();
    }

    // The modules as start-up makes them, in its order.
    void StartModules()
    {
        wxGetApp().CreateAddonModules();
        m_started = true;
        Pump(150);
    }
    void DeleteModules()
    {
        if (!m_started)
            return;
        wxGetApp().DeleteAddonModules();
        m_started = false;
        Pump();
    }

    static void SetPrimarySelection(const wxString& text)
    {
        wxTheClipboard->UsePrimarySelection(true);
        if (wxTheClipboard->Open()) {
            if (text.empty())
                wxTheClipboard->Clear();
            else
                wxTheClipboard->SetData(new wxTextDataObject(text));
            wxTheClipboard->Close();
        }
        wxTheClipboard->UsePrimarySelection(false);
    }

    TwEditor* LongDocument()
    {
        TwEditor* editor = Editor();
        wxString text;
        for (int i = 0; i < 400; ++i)
            text += wxString::Format(wxT("line %03d\n"), i);
        editor->SetText(text);
        editor->SetFirstVisibleLine(200);
        FocusOn(editor);
        return editor;
    }

    // Presses the button at a point of the window, moves `dy` pixels down in
    // steps (none: a click) and releases.
    void Drag(wxWindow* window, wxPoint at, int button, int dy)
    {
        wxUIActionSimulator mouse;
        const wxPoint start = window->ClientToScreen(at);
        mouse.MouseMove(start);
        Pump(40);
        mouse.MouseDown(button);
        Pump(40);
        for (int moved = 8; moved <= dy; moved += 8) {
            mouse.MouseMove(start + wxPoint(0, moved));
            Pump(20);
        }
        mouse.MouseUp(button);
        Pump(120);
    }

    bool m_started = false;
};

} // namespace

TEST_F(AddonsTogetherTest, AMiddleDragScrollsAndAMiddleClickPastes)
{
    m_config.Config().Write(wxT("/DragScroll/MouseDragKey"), 1L);
    StartModules();
    TarnwickApp& app = wxGetApp();
    ASSERT_EQ(app.m_dragScroll->GetMouseDragKey(), 1);
    const struct
    {
        const char* order;
        bool dragScrollerFirst; // it connected to the editor last, so it hears first
    } orders[] = {{"as start-up connects them", false},
                  {"the drag-scroller connected again later", true}};
    for (const auto& o : orders) {
        SCOPED_TRACE(o.order);
        TwEditor* editor = LongDocument();
        if (o.dragScrollerFirst)
            app.m_dragScroll->Attach(editor);
        ASSERT_TRUE(app.m_dragScroll->IsAttachedTo(editor));
        ASSERT_TRUE(app.m_mousePaste->IsAttachedTo(editor));
        const wxString text = editor->GetText();
        const int word = editor->PositionFromLine(201);
        editor->SetSelection(word, word + 4); // "line"
        SetPrimarySelection(wxT("PRIMARY"));

        // A drag scrolls towards the start and pastes nothing.
        const int first = editor->GetFirstVisibleLine();
        Drag(editor, wxPoint(150, 150), wxMOUSE_BTN_MIDDLE, 80);
        EXPECT_LT(editor->GetFirstVisibleLine(), first);
        EXPECT_EQ(editor->GetText(), text);

        // A click outside the selection puts a copy of it there.
        const int line = editor->GetFirstVisibleLine() + 3;
        const int at = editor->PositionFromLine(line) + 2;
        Drag(editor, editor->PointFromPosition(at) + wxPoint(1, 4), wxMOUSE_BTN_MIDDLE, 0);
        EXPECT_EQ(editor->GetLine(line), wxString::Format(wxT("lilinene %03d\n"), line));
        EXPECT_EQ(editor->GetSelectedText(), wxT("line"));

        // Without a selection a click pastes the primary selection.
        editor->SetText(text);
        editor->SetFirstVisibleLine(200);
        editor->SetEmptySelection(0);
        SetPrimarySelection(wxT("PRIMARY"));
        const int target = editor->PositionFromLine(205);
        Drag(editor, editor->PointFromPosition(target) + wxPoint(1, 4), wxMOUSE_BTN_MIDDLE, 0);
        EXPECT_EQ(editor->GetLine(205), wxT("PRIMARYline 205\n"));

        // The next drag starts afresh: the click left no press behind.
        editor->SetText(text);
        editor->SetFirstVisibleLine(200);
        const int before = editor->GetFirstVisibleLine();
        Drag(editor, wxPoint(150, 160), wxMOUSE_BTN_MIDDLE, 80);
        EXPECT_LT(editor->GetFirstVisibleLine(), before);
        EXPECT_EQ(editor->GetText(), text);
    }
}
