// Select-and-paste with real middle clicks, and how the mouse modules follow
// editors through new pages, split views, closed pages and the frame's end.
#include "addon_frame_fixture.h"
#include "addons/drag_scroller.h"
#include "addons/mouse_paste.h"
#include "addons/window_tree.h"
#include "editor/tw_editor_shell.h"
#include "ui/command_ids.h"

#include <wx/clipbrd.h>

#include <memory>

namespace {

class MousePasteTest : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        m_module = std::make_unique<MousePaste>(m_frame);
    }
    void TearDown() override
    {
        m_module.reset();
        // A clipboard this process still owned would hold up a program started
        // later in the same run while it asks this process for the text.
        SetClipboardText(false, wxString());
        SetClipboardText(true, wxString());
        AddonFrameFixture::TearDown();
    }

    static wxString ClipboardText()
    {
        wxString text;
        if (wxTheClipboard->Open()) {
            wxTextDataObject data;
            if (wxTheClipboard->GetData(data))
                text = data.GetText();
            wxTheClipboard->Close();
        }
        return text;
    }

    // A middle click on the character at `pos` of the editor, done once the
    // editor has had its release. Consecutive clicks at one place would make
    // a double click.
    void MiddleClickAt(TwEditor* editor, int pos)
    {
        twtest::ClickAt(editor, editor->PointFromPosition(pos) + wxPoint(1, 4), wxMOUSE_BTN_MIDDLE);
    }

    std::unique_ptr<MousePaste> m_module;
};

} // namespace

TEST_F(MousePasteTest, MiddleClicksPasteCopyAndSelect)
{
    const struct
    {
        const char* behaviour;
        int selectionStart, selectionEnd; // -1: no selection
        int click;
        const wchar_t* text;
        const wchar_t* selected;
        const wchar_t* clipboard;
    } cases[] = {
        {"no selection: the primary selection at the pointer", -1, -1, 4, L"abc PASTEdef ghi",
         L"PASTE", L"old"},
        {"at the selection's last position: inside, copied to the clipboard", 4, 7, 7,
         L"abc def ghi", L"def", L"def"},
        {"at its first position: inside too", 4, 7, 4, L"abc def ghi", L"def", L"def"},
        {"after the selection: a copy there", 0, 3, 8, L"abc def abcghi", L"abc", L"old"},
        {"before the selection: a copy before it", 8, 11, 0, L"ghiabc def ghi", L"ghi", L"old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        TwEditor* editor = Editor();
        editor->SetText(wxT("abc def ghi"));
        FocusOn(editor);
        if (c.selectionStart >= 0)
            editor->SetSelection(c.selectionStart, c.selectionEnd);
        else
            editor->SetEmptySelection(0);
        SetClipboardText(false, wxT("old"));
        SetClipboardText(true, wxT("PASTE"));
        MiddleClickAt(editor, c.click);
        EXPECT_EQ(editor->GetText(), wxString(c.text));
        EXPECT_EQ(editor->GetSelectedText(), wxString(c.selected));
        EXPECT_EQ(ClipboardText(), wxString(c.clipboard));
    }
}

TEST_F(MousePasteTest, TheClickedPaneGetsThePaste)
{
    TwEditor* editor = Editor();
    editor->SetText(NumberedLines(200));
    Command(ID_TWE_SPLIT_HORIZONTAL);
    Pump();
    TwEditorSplitter* splitter = m_frame->GetEditorSplitter(-1);
    ASSERT_TRUE(splitter && splitter->IsSplit());
    auto* top = static_cast<TwEditor*>(splitter->GetWindow1());
    auto* bottom = static_cast<TwEditor*>(splitter->GetWindow2());
    ASSERT_TRUE(m_module->IsAttachedTo(top) && m_module->IsAttachedTo(bottom));
    bottom->SetFirstVisibleLine(150);
    top->SetFirstVisibleLine(0);
    FocusOn(top);
    SetClipboardText(true, wxT("é!"));
    MiddleClickAt(bottom, bottom->PositionFromLine(152));
    EXPECT_EQ(bottom->GetLine(152), wxT("é!line 152\n"));
    EXPECT_EQ(bottom->GetSelectedText(), wxT("é!"));
    EXPECT_EQ(wxWindow::FindFocus(), bottom);
}

TEST_F(MousePasteTest, AClickOutsideTheFramesEditorsPassesThrough)
{
    TwEditor* editor = Editor();
    editor->SetText(wxT("abc"));
    MMSapEvents handler;
    wxMouseEvent press(wxEVT_MIDDLE_DOWN);
    press.SetEventObject(editor);
    // The focus in another window of the frame: not ours to act on.
    auto* field = new wxTextCtrl(m_frame, wxID_ANY);
    FocusOn(field);
    handler.OnMouseEvent(press);
    EXPECT_TRUE(press.GetSkipped());
    // With the focus in the editor the press is ours, and so is the release.
    FocusOn(editor);
    wxMouseEvent release(wxEVT_MIDDLE_UP);
    release.SetEventObject(editor);
    handler.OnMouseEvent(release);
    EXPECT_FALSE(release.GetSkipped());
    field->Destroy();
}

TEST_F(MousePasteTest, ModulesFollowPagesSplitViewsAndTheFrame)
{
    auto drag = std::make_unique<DragScroller>(m_frame, m_frame->GetMenuBar());
    TarnwickApp& app = wxGetApp();
    app.m_dragScroll = drag.get();
    TwEditorShell* console = app.CreateConsole();
    ASSERT_TRUE(console);
    EXPECT_TRUE(drag->IsAttachedTo(console));
    EXPECT_FALSE(m_module->IsAttachedTo(console)); // select-and-paste serves editors only

    auto servedByBoth = [&](wxWindow* window) {
        return drag->IsAttachedTo(window) && m_module->IsAttachedTo(window);
    };
    auto allServedExist = [&] {
        for (wxWindow* window : m_module->AttachedWindows())
            if (!WindowExists(window) || !IsInside(window, m_frame))
                return false;
        return true;
    };
    TwEditor* first = Editor();
    EXPECT_TRUE(servedByBoth(first));

    Command(wxID_NEW);
    Pump();
    TwEditor* second = Editor();
    ASSERT_NE(second, first);
    EXPECT_TRUE(servedByBoth(second));

    Command(ID_TWE_SPLIT_VERTICAL);
    Pump();
    TwEditorSplitter* splitter = m_frame->GetEditorSplitter(-1);
    ASSERT_TRUE(splitter->IsSplit());
    wxWindow* view = splitter->GetWindow2();
    EXPECT_TRUE(servedByBoth(view));
    EXPECT_EQ(m_module->AttachedWindows().size(), 3u);

    Command(ID_TWE_SPLIT_UNSPLIT);
    Pump();
    EXPECT_EQ(m_module->AttachedWindows().size(), 2u);
    EXPECT_TRUE(allServedExist());

    Command(ID_TWE_SPLIT_HORIZONTAL);
    Pump();
    EXPECT_EQ(m_module->AttachedWindows().size(), 3u);
    Command(ID_TWE_CLOSE_PAGE); // closes the split page with both its views
    Pump();
    EXPECT_EQ(m_module->AttachedWindows().size(), 1u);
    EXPECT_TRUE(allServedExist());
    EXPECT_TRUE(servedByBoth(first));

    // The frame goes with both modules alive: they let go of everything and
    // the drag-scroll module leaves the frame's handler chain in time.
    m_frame->Destroy();
    Pump();
    EXPECT_EQ(app.m_frame, nullptr);
    EXPECT_TRUE(m_module->AttachedWindows().empty());
    EXPECT_FALSE(drag->IsAttachedTo(first));
    EXPECT_FALSE(drag->IsAttached());
    app.m_dragScroll = nullptr;
    drag.reset();
    m_module.reset();
}
