// The add-on modules as the program sets them up, working together: the
// middle button shared by drag-scrolling and select-and-paste, and all five
// modules following pages, split views and the frame to its end, in every
// order of closing.
#include "addon_frame_fixture.h"
#include "addons/drag_scroller.h"
#include "addons/mouse_paste.h"
#include "addons/window_tree.h"
#include "keybinder/key_binder_module.h"
#include "keymacros/key_macro_module.h"
#include "ui/command_ids.h"

#include <wx/html/htmlwin.h>

#include <functional>
#include <vector>

namespace {

class AddonsTogetherTest : public AddonFrameFixture
{
protected:
    void TearDown() override
    {
        DeleteModules();
        SetClipboardText(true, wxString());
        wxGetApp().m_exiting = false;
        AddonFrameFixture::TearDown();
    }

    // The modules as start-up makes them, in its order.
    void StartModules()
    {
        wxGetApp().CreateAddonModules();
        m_started = true;
        Pump();
    }
    void DeleteModules()
    {
        if (!m_started)
            return;
        wxGetApp().DeleteAddonModules();
        m_started = false;
        Pump();
    }

    // Every editor inside the frame.
    std::vector<wxWindow*> FrameEditors() const
    {
        std::vector<wxWindow*> editors;
        std::function<void(wxWindow*)> walk = [&](wxWindow* window) {
            if (window->GetName() == wxT("TwEditor"))
                editors.push_back(window);
            for (wxWindow* child : window->GetChildren())
                walk(child);
        };
        walk(m_frame);
        return editors;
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
        SetClipboardText(true, wxT("PRIMARY"));

        // A drag scrolls towards the start and pastes nothing.
        const int first = editor->GetFirstVisibleLine();
        Drag(editor, wxPoint(150, 150), wxMOUSE_BTN_MIDDLE, 80);
        EXPECT_LT(editor->GetFirstVisibleLine(), first);
        EXPECT_EQ(editor->GetText(), text);

        // A click outside the selection puts a copy of it there.
        const int line = editor->GetFirstVisibleLine() + 3;
        const int at = editor->PositionFromLine(line) + 2;
        twtest::ClickAt(editor, editor->PointFromPosition(at) + wxPoint(1, 4), wxMOUSE_BTN_MIDDLE);
        const wxString copied = wxString::Format(wxT("lilinene %03d\n"), line);
        twtest::PumpUntil([&] { return editor->GetLine(line) == copied; });
        EXPECT_EQ(editor->GetLine(line), copied);
        EXPECT_EQ(editor->GetSelectedText(), wxT("line"));

        // Without a selection a click pastes the primary selection.
        editor->SetText(text);
        editor->SetFirstVisibleLine(200);
        editor->SetEmptySelection(0);
        SetClipboardText(true, wxT("PRIMARY"));
        const int target = editor->PositionFromLine(205);
        twtest::ClickAt(editor, editor->PointFromPosition(target) + wxPoint(1, 4),
                        wxMOUSE_BTN_MIDDLE);
        twtest::PumpUntil([&] { return editor->GetLine(205) == wxT("PRIMARYline 205\n"); });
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

// A help page opened while the modules run scrolls with a right drag, as the
// editors do.
TEST_F(AddonsTogetherTest, AHelpPageOpenedLaterScrollsWithADrag)
{
    StartModules();
    TarnwickApp& app = wxGetApp();
    app.AddHelpMenuItems(m_frame->GetMenuBar());
    Command(ID_TWE_HELP_EDITOR);
    auto* html =
        wxDynamicCast(wxWindow::FindWindowByName(wxT("htmlWindow"), m_frame), wxHtmlWindow);
    ASSERT_NE(html, nullptr);
    wxWindow* help = wxGetTopLevelParent(html);
    ASSERT_NE(help, m_frame);
    ASSERT_TRUE(twtest::PumpUntil([help] { return help->IsShownOnScreen(); }));
    help->Raise();
    html->SetFocus();
    ASSERT_TRUE(twtest::PumpUntil([help] { return ActiveTopLevelWindow() == help; }));
    const int before = html->GetViewStart().y;
    Drag(html, wxPoint(150, 150), wxMOUSE_BTN_RIGHT, -80);
    EXPECT_GT(html->GetViewStart().y, before) << "the page moved towards its end";
    help->Destroy();
}

// An editor made while the modules run is served where the frame holds it,
// also in a window of its own over the frame; one in a dialog is not, but for
// the key binder's keys.
TEST_F(AddonsTogetherTest, AnEditorMadeLaterIsServedInTheFrameNotInItsDialogs)
{
    StartModules();
    TarnwickApp& app = wxGetApp();
    const struct
    {
        const char* where;
        bool dialog;
    } cases[] = {{"a window of its own over the frame", false}, {"a dialog of the frame", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        wxTopLevelWindow* holder = nullptr;
        if (c.dialog)
            holder = new wxDialog(m_frame, wxID_ANY, wxT("holder"));
        else
            holder = new wxFrame(m_frame, wxID_ANY, wxT("holder"));
        auto* editor = new TwEditor(holder, wxID_ANY);
        holder->Show();
        ASSERT_TRUE(twtest::PumpUntil([editor] { return editor->IsShownOnScreen(); }));
        Pump();
        const bool served = !c.dialog;
        EXPECT_EQ(app.m_dragScroll->IsAttachedTo(editor), served);
        EXPECT_EQ(app.m_mousePaste->IsAttachedTo(editor), served);
        EXPECT_EQ(app.m_keyMacros->IsAttached(editor), served);
        EXPECT_TRUE(app.m_keyBinder->IsAttached(editor));
        holder->Destroy();
        Pump();
    }
}

// Whatever pages and views come and go, the view the user then works in has
// every module: a typed key arrives once, Ctrl-J expands through the key
// binder, a middle click pastes and a right drag scrolls. When the frame
// ends, no module holds on to its editors.
TEST_F(AddonsTogetherTest, FiveModulesFollowPagesViewsAndTheFrameToItsEnd)
{
    enum Step
    {
        NEW_PAGE,
        SPLIT_VERTICAL,
        SPLIT_HORIZONTAL,
        UNSPLIT,
        CLOSE_PAGE,
        DELETE_MODULES,
        CLOSE_FRAME,
        DESTROY_FRAME,
    };
    const struct
    {
        const char* order;
        std::vector<Step> steps;
    } scenarios[] = {
        {"the frame closes with a split view among two pages",
         {NEW_PAGE, SPLIT_VERTICAL, CLOSE_FRAME, DELETE_MODULES}},
        {"every page closed before the frame",
         {NEW_PAGE, SPLIT_HORIZONTAL, CLOSE_PAGE, CLOSE_PAGE, CLOSE_FRAME, DELETE_MODULES}},
        {"the modules go while the frame lives on",
         {NEW_PAGE, SPLIT_VERTICAL, DELETE_MODULES, UNSPLIT, CLOSE_PAGE, CLOSE_FRAME}},
        {"a split page closed, then the frame destroyed outright",
         {SPLIT_VERTICAL, NEW_PAGE, SPLIT_HORIZONTAL, CLOSE_PAGE, UNSPLIT, DESTROY_FRAME,
          DELETE_MODULES}},
        {"split and unsplit again and again",
         {SPLIT_VERTICAL, UNSPLIT, SPLIT_HORIZONTAL, UNSPLIT, SPLIT_VERTICAL, DESTROY_FRAME,
          DELETE_MODULES}},
    };
    // The user's work in the current view.
    const auto useTheView = [this] {
        TwEditor* editor = Editor();
        ASSERT_NE(editor, nullptr);
        editor->SetText(wxEmptyString);
        FocusOn(editor);
        wxUIActionSimulator().Text("x cmt");
        EXPECT_TRUE(twtest::PumpUntil([editor] { return editor->GetText() == wxT("x cmt"); }))
            << "each key arrives once";
        twtest::PressAndSettle('J', wxMOD_CONTROL);
        EXPECT_EQ(editor->GetText(), wxT("x # "));
        editor->SetText(NumberedLines(300));
        editor->SetFirstVisibleLine(100);
        editor->SetEmptySelection(0);
        SetClipboardText(true, wxT("P"));
        const int line = editor->GetFirstVisibleLine() + 1;
        Drag(editor, editor->PointFromPosition(editor->PositionFromLine(line)) + wxPoint(1, 4),
             wxMOUSE_BTN_MIDDLE, 0);
        const wxString pasted = wxString::Format(wxT("Pline %03d\n"), line);
        twtest::PumpUntil([&] { return editor->GetLine(line) == pasted; });
        EXPECT_EQ(editor->GetLine(line), pasted);
        const int first = editor->GetFirstVisibleLine();
        Drag(editor, wxPoint(60, 60), wxMOUSE_BTN_RIGHT, 64);
        EXPECT_LT(editor->GetFirstVisibleLine(), first);
        editor->SetText(wxEmptyString);
        editor->SetSavePoint();
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.order);
        if (!m_frame) {
            AddonFrameFixture::SetUp();
        }
        StartModules();
        TarnwickApp& app = wxGetApp();
        ASSERT_TRUE(app.m_dragScroll && app.m_abbreviations && app.m_keyMacros && app.m_keyBinder &&
                    app.m_mousePaste);
        useTheView();

        for (const Step step : scenario.steps) {
            SCOPED_TRACE(int(step));
            switch (step) {
            case NEW_PAGE:
                Command(wxID_NEW);
                break;
            case SPLIT_VERTICAL:
                Command(ID_TWE_SPLIT_VERTICAL);
                break;
            case SPLIT_HORIZONTAL:
                Command(ID_TWE_SPLIT_HORIZONTAL);
                break;
            case UNSPLIT:
                Command(ID_TWE_SPLIT_UNSPLIT);
                break;
            case CLOSE_PAGE:
                Command(ID_TWE_CLOSE_PAGE);
                break;
            case DELETE_MODULES:
                DeleteModules();
                EXPECT_EQ(app.m_dragScroll, nullptr);
                EXPECT_EQ(app.m_mousePaste, nullptr);
                break;
            case CLOSE_FRAME:
                for (wxWindow* editor : FrameEditors())
                    static_cast<TwEditor*>(editor)->SetSavePoint();
                m_frame->Close(true);
                break;
            case DESTROY_FRAME:
                m_frame->Destroy();
                break;
            }
            Pump();
            if (step == CLOSE_FRAME || step == DESTROY_FRAME) {
                EXPECT_EQ(app.m_frame, nullptr);
                m_frame = nullptr;
                if (m_started) {
                    // Nothing is served any more, and nothing is touched later.
                    EXPECT_TRUE(app.m_dragScroll->AttachedWindows().empty());
                    EXPECT_TRUE(app.m_mousePaste->AttachedWindows().empty());
                    EXPECT_TRUE(app.m_keyMacros->AttachedWindows().empty());
                    EXPECT_EQ(app.m_keyBinder->GetProfiles()->GetSelected()->GetAttachedCount(), 0);
                }
            } else if (m_started && m_frame) {
                useTheView();
            }
        }
        EXPECT_FALSE(m_started);
        EXPECT_EQ(m_frame, nullptr);
        wxGetApp().m_exiting = false;
    }
}
