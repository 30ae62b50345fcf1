// The split view on real windows: splitting and unsplitting by command, by
// the sash and by dragging from a split button, its own scroll bars, its menu
// items and the editors it makes, keeps and destroys.
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "gui/user_input.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_splitter.h"

#include <gtest/gtest.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/weakref.h>

#include <set>
#include <vector>

namespace {

wxString Lines(int count)
{
    wxString text;
    for (int i = 0; i < count; ++i)
        text << wxString::Format(wxT("line %d of the document\n"), i);
    return text;
}

// The editors among a window's children (hidden ones awaiting destruction too).
std::vector<TwEditor*> EditorChildren(wxWindow* parent)
{
    std::vector<TwEditor*> editors;
    // The cast passes over the scroll bars, split buttons and tracker, which are children of the
    // split view too.
    for (wxWindow* child : parent->GetChildren())
        if (auto* editor = dynamic_cast<TwEditor*>(child))
            editors.push_back(editor);
    return editors;
}

// Hands the event straight to the window's handlers, which have run by the time this returns; the
// real pointer does not move. The position is in the window's own coordinates, so a drag that
// passes from a button to the splitter changes its coordinates with the window.
void SendMouse(wxWindow* window, wxEventType type, const wxPoint& at, bool leftDown)
{
    wxMouseEvent event(type);
    event.SetPosition(at);
    event.m_leftDown = leftDown;
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

// Asks HandleEvent directly, so the result is the splitter's own answer and not that of a parent
// the event might have climbed to.
bool SendCommand(TwEditorSplitter* splitter, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    return splitter->HandleEvent(event);
}

class SplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame =
            new wxFrame(nullptr, wxID_ANY, wxT("split view test"), wxPoint(0, 0), wxSize(640, 480));
        m_frame->Show();
    }
    void TearDown() override
    {
        // wxWidgets puts off deleting a top-level window until events are handled, so they are
        // pumped here. The windows are then gone before m_options, a member they were set up from,
        // is destroyed.
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // A split view filling the frame, made with the given splitter bits.
    template <class Splitter = TwEditorSplitter> Splitter* Make(const wxString& bits)
    {
        // The option has to be in place before CreateOptions below is given the options.
        m_options.SetOption(TWE_OPTION_SPLITTER, bits);
        auto* splitter = new Splitter();
        splitter->Create(m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D);
        splitter->CreateOptions(m_options);
        // A plain wxFrame stretches its child over the client area on a size event while that
        // child is the only one. This gives the new split view its real size before a test
        // measures anything.
        m_frame->SendSizeEvent();
        twtest::PumpEvents();
        return splitter;
    }

    TwEditor* First(TwEditorSplitter* splitter)
    {
        return dynamic_cast<TwEditor*>(splitter->GetWindow1());
    }
    // Null while the view is not split, as the toolkit then has no second window.
    TwEditor* Second(TwEditorSplitter* splitter)
    {
        return dynamic_cast<TwEditor*>(splitter->GetWindow2());
    }
    // A long document with the caret and the view somewhere in its middle.
    void Fill(TwEditor* editor, int caretLine, int firstLine)
    {
        editor->SetText(Lines(300));
        // Three characters into the line, so that a caret merely put at a line's start would be
        // noticed. The view is set after the caret, since moving the caret may itself scroll.
        editor->GotoPos(editor->PositionFromLine(caretLine) + 3);
        editor->SetFirstVisibleLine(firstLine);
    }
    // Tells whether the four windows exist, not whether they show: FindWindow also finds hidden
    // ones, and bars are hidden while the document fits.
    static bool HasOwnBars(TwEditorSplitter* splitter)
    {
        return splitter->FindWindow(ID_TWE_VSCROLLBAR) && splitter->FindWindow(ID_TWE_HSCROLLBAR) &&
               splitter->FindWindow(ID_TWE_VSPLIT_BUTTON) &&
               splitter->FindWindow(ID_TWE_HSPLIT_BUTTON);
    }
    // Not the opposite of HasOwnBars: with two of the four windows left, HasOwnBars is false and
    // this is true. A test that expects no bars must therefore ask this one.
    static bool HasAnyOwnBar(TwEditorSplitter* splitter)
    {
        return splitter->FindWindow(ID_TWE_VSCROLLBAR) || splitter->FindWindow(ID_TWE_HSCROLLBAR) ||
               splitter->FindWindow(ID_TWE_VSPLIT_BUTTON) ||
               splitter->FindWindow(ID_TWE_HSPLIT_BUTTON);
    }

    wxFrame* m_frame = nullptr;
    TwEditorOptions m_options;
};

} // namespace

TEST_F(SplitterTest, SplitsShareTheDocumentAndKeepCaretAndView)
{
    const struct
    {
        const char* name;
        int command;
        int mode;
    } cases[] = {
        {"vertical", ID_TWE_SPLIT_VERTICAL, wxSPLIT_VERTICAL},
        {"horizontal", ID_TWE_SPLIT_HORIZONTAL, wxSPLIT_HORIZONTAL},
    };
    for (const auto& c : cases) {
        TwEditorSplitter* splitter = Make(wxT("4"));
        TwEditor* first = splitter->GetEditor();
        ASSERT_TRUE(first) << c.name;
        EXPECT_TRUE(HasOwnBars(splitter)) << c.name;
        Fill(first, 150, 140);
        const int caret = first->GetCurrentPos();

        EXPECT_TRUE(SendCommand(splitter, c.command)) << c.name;
        twtest::PumpEvents();
        ASSERT_TRUE(splitter->IsSplit()) << c.name;
        EXPECT_EQ(splitter->GetSplitMode(), c.mode) << c.name;
        EXPECT_EQ(First(splitter), first) << c.name;
        TwEditor* second = Second(splitter);
        ASSERT_TRUE(second) << c.name;
        // The same document pointer means one text seen twice, not a copy; the insertion below
        // checks the same from the user's side.
        EXPECT_EQ(second->GetDocPointer(), first->GetDocPointer()) << c.name;
        EXPECT_EQ(first->GetEditors().size(), 2u) << c.name;
        EXPECT_EQ(second->GetCurrentPos(), caret) << c.name;
        EXPECT_EQ(first->GetFirstVisibleLine(), 140) << c.name;
        EXPECT_EQ(second->GetFirstVisibleLine(), 140) << c.name;
        // A split view uses the editors' own scroll bars.
        EXPECT_FALSE(HasAnyOwnBar(splitter)) << c.name;

        second->InsertText(0, wxT("typed in the second view\n"));
        EXPECT_TRUE(first->GetLine(0).StartsWith(wxT("typed in the second view"))) << c.name;
        // Destroyed before the next case, so that the next split view is again the frame's only
        // child and gets its full size.
        splitter->Destroy();
        twtest::PumpEvents();
    }
}

TEST_F(SplitterTest, SplittingTheOtherWayReusesTheSecondView)
{
    TwEditorSplitter* splitter = Make(wxT("4"));
    TwEditor* first = splitter->GetEditor();
    Fill(first, 100, 90);
    ASSERT_TRUE(splitter->SplitVertically(0));
    TwEditor* second = Second(splitter);
    std::set<wxWindow*> destroyed;
    for (TwEditor* editor : {first, second})
        editor->Bind(wxEVT_DESTROY, [&destroyed](wxWindowDestroyEvent& event) {
            destroyed.insert(event.GetWindow());
            // Skipped so that the window's other handlers for its destruction still run.
            event.Skip();
        });
    second->GotoPos(0);
    first->GotoPos(first->PositionFromLine(120));

    ASSERT_TRUE(splitter->SplitHorizontally(0));
    twtest::PumpEvents();
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(First(splitter), first);
    EXPECT_EQ(Second(splitter), second);
    EXPECT_TRUE(second->IsShown());
    // Hidden editors count here too, so 2 also means that no replaced view is waiting for its
    // destruction.
    EXPECT_EQ(EditorChildren(splitter).size(), 2u);
    EXPECT_TRUE(destroyed.empty());
    EXPECT_EQ(second->GetCurrentPos(), first->PositionFromLine(120));
    splitter->Destroy(); // while the handlers' set still exists
}

TEST_F(SplitterTest, UnsplitKeepsTheFocusedViewsCaretAndDestroysTheOther)
{
    TwEditorSplitter* splitter = Make(wxT("4"));
    TwEditor* first = splitter->GetEditor();
    Fill(first, 10, 0);
    ASSERT_TRUE(splitter->SplitVertically(0));
    TwEditor* second = Second(splitter);
    // The weak reference turns null when the window is destroyed, so the test can ask about the
    // view without touching a dangling pointer.
    wxWeakRef<TwEditor> secondRef(second);
    second->GotoPos(second->PositionFromLine(200));
    // The second view reports the focus: it becomes the one acted on.
    second->SendEvent(wxEVT_TWE_SET_FOCUS);
    EXPECT_EQ(splitter->GetEditor(), second);

    EXPECT_TRUE(SendCommand(splitter, ID_TWE_SPLIT_UNSPLIT));
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetEditor(), first);
    EXPECT_EQ(first->GetCurrentPos(), first->PositionFromLine(200));
    EXPECT_TRUE(HasOwnBars(splitter));
    // The dropped view is destroyed once events are handled, so the checks for its end come after
    // this.
    twtest::PumpEvents();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(EditorChildren(splitter).size(), 1u);
    EXPECT_EQ(first->GetEditors().size(), 1u);

    // Nothing to unsplit: handled, but the operation reports it did nothing.
    EXPECT_TRUE(SendCommand(splitter, ID_TWE_SPLIT_UNSPLIT));
    // The command's true above means only that the splitter took it; Unsplit's own result tells
    // that nothing was changed.
    EXPECT_FALSE(splitter->Unsplit());
}

TEST_F(SplitterTest, SashDraggedToTheEdgeRemovesTheFirstView)
{
    TwEditorSplitter* splitter = Make(wxT("4"));
    TwEditor* first = splitter->GetEditor();
    wxWeakRef<TwEditor> firstRef(first);
    Fill(first, 50, 40);
    ASSERT_TRUE(splitter->SplitVertically(300));
    twtest::PumpEvents();
    TwEditor* second = Second(splitter);
    second->GotoPos(second->PositionFromLine(77));
    second->SendEvent(wxEVT_TWE_SET_FOCUS);

    // Drag the sash to the left edge as the user would.
    const int sash = splitter->GetSashPosition() + splitter->GetSashSize() / 2;
    const int y = splitter->GetClientSize().y / 2;
    // The press must land on the sash itself, hence its position plus half its thickness; anywhere
    // else the toolkit would not begin a sash drag.
    SendMouse(splitter, wxEVT_LEFT_DOWN, wxPoint(sash, y), true);
    SendMouse(splitter, wxEVT_MOTION, wxPoint(sash / 2, y), true);
    SendMouse(splitter, wxEVT_MOTION, wxPoint(0, y), true);
    SendMouse(splitter, wxEVT_LEFT_UP, wxPoint(0, y), false);
    twtest::PumpEvents();

    ASSERT_FALSE(splitter->IsSplit());
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(splitter->GetEditor(), second);
    // Here the second view is the one that stays, unlike with Unsplit, and it moves up to be the
    // first window.
    EXPECT_EQ(First(splitter), second);
    EXPECT_EQ(second->GetCurrentPos(), second->PositionFromLine(77));
    EXPECT_TRUE(HasOwnBars(splitter));
    EXPECT_EQ(EditorChildren(splitter).size(), 1u);
}

TEST_F(SplitterTest, ReleasingADragFromASplitButton)
{
    const struct
    {
        const char* name;
        int button;
        int offset; // from the editor's top or left edge
        bool splits;
    } cases[] = {
        {"horizontal, 30 pixels in", ID_TWE_HSPLIT_BUTTON, 30, true},
        {"horizontal, 5 pixels in", ID_TWE_HSPLIT_BUTTON, 5, false},
        {"vertical, 30 pixels in", ID_TWE_VSPLIT_BUTTON, 30, true},
        {"vertical, 5 pixels in", ID_TWE_VSPLIT_BUTTON, 5, false},
    };
    for (const auto& c : cases) {
        TwEditorSplitter* splitter = Make(wxT("4"));
        TwEditor* first = splitter->GetEditor();
        Fill(first, 150, 120); // long enough to show both bars
        twtest::PumpEvents();
        // A known period other than 0, so that the drag's switching it off and the release's
        // putting it back can both be seen.
        first->SetCaretPeriod(500);
        wxWindow* button = splitter->FindWindow(c.button);
        ASSERT_TRUE(button && button->IsShown()) << c.name;
        const bool vertical = c.button == ID_TWE_VSPLIT_BUTTON;

        SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
        // The press went to the button but the splitter holds the capture, so the rest of the drag
        // is sent to the splitter, in its coordinates.
        EXPECT_TRUE(splitter->HasCapture()) << c.name;
        EXPECT_EQ(first->GetCaretPeriod(), 0) << c.name; // no blinking while dragging

        const wxRect r = first->GetRect();
        const wxPoint middle(r.x + r.width / 2, r.y + r.height / 2);
        // Only one coordinate matters for each direction. A vertical split 30 pixels in is
        // released at x = r.x + 30 and half the editor's height, and the sash is expected at that
        // same x.
        const wxPoint at =
            vertical ? wxPoint(r.x + c.offset, middle.y) : wxPoint(middle.x, r.y + c.offset);
        // The drag passes the middle, where a release would split, before it reaches the tested
        // point. The cases 5 pixels in thus show that the place of the release decides, not the
        // way there.
        SendMouse(splitter, wxEVT_MOTION, middle, true);
        SendMouse(splitter, wxEVT_MOTION, at, true);
        wxWindow* tracker = wxWindow::FindWindowByName(wxT("splitTracker"), splitter);
        ASSERT_TRUE(tracker && tracker->IsShown()) << c.name;
        // The other coordinate is 0, the splitter's own edge, so the tracker has to reach that
        // edge and not merely cross the editor.
        EXPECT_TRUE(vertical ? tracker->GetRect().Contains(at.x, 0)
                             : tracker->GetRect().Contains(0, at.y))
            << c.name;

        SendMouse(splitter, wxEVT_LEFT_UP, at, false);
        EXPECT_FALSE(splitter->HasCapture()) << c.name;
        EXPECT_EQ(first->GetCaretPeriod(), 500) << c.name;
        // The lookup finds hidden windows as well, so the tracker must be gone and not just out of
        // sight.
        EXPECT_FALSE(wxWindow::FindWindowByName(wxT("splitTracker"), splitter)) << c.name;
        EXPECT_EQ(splitter->IsSplit(), c.splits) << c.name;
        if (c.splits) {
            EXPECT_EQ(splitter->GetSplitMode(), vertical ? wxSPLIT_VERTICAL : wxSPLIT_HORIZONTAL)
                << c.name;
            EXPECT_EQ(splitter->GetSashPosition(), vertical ? at.x : at.y) << c.name;
        }
        splitter->Destroy();
        twtest::PumpEvents();
    }
}

// However the capture is lost, the drag must put the caret's blinking back, remove the tracker and
// split nothing.
TEST_F(SplitterTest, ALostCaptureEndsTheDrag)
{
    const struct
    {
        const char* name;
        bool notified; // the toolkit says so, or the next mouse event finds out
    } cases[] = {{"notified", true}, {"found out", false}};
    for (const auto& c : cases) {
        TwEditorSplitter* splitter = Make(wxT("4"));
        TwEditor* first = splitter->GetEditor();
        Fill(first, 150, 120);
        twtest::PumpEvents();
        first->SetCaretPeriod(500);
        wxWindow* button = splitter->FindWindow(ID_TWE_HSPLIT_BUTTON);
        SendMouse(button, wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
        const wxRect r = first->GetRect();
        SendMouse(splitter, wxEVT_MOTION, wxPoint(r.x + 50, r.y + 50), true);
        ASSERT_TRUE(splitter->HasCapture()) << c.name;

        // Takes the capture away without sending a capture-lost event, so the splitter does not
        // yet know. The two branches are the two ways it can learn of it.
        splitter->ReleaseMouse();
        if (c.notified) {
            wxMouseCaptureLostEvent lost(splitter->GetId());
            lost.SetEventObject(splitter);
            splitter->GetEventHandler()->ProcessEvent(lost);
        } else {
            // The left button is still reported as down; what differs from an ordinary drag step
            // is that the splitter no longer has the capture.
            SendMouse(splitter, wxEVT_MOTION, wxPoint(r.x + 60, r.y + 60), true);
        }
        EXPECT_EQ(first->GetCaretPeriod(), 500) << c.name;
        EXPECT_FALSE(wxWindow::FindWindowByName(wxT("splitTracker"), splitter)) << c.name;
        // The release that follows is an ordinary one.
        SendMouse(splitter, wxEVT_LEFT_UP, wxPoint(r.x + 60, r.y + 60), false);
        // The release is 60 pixels in, far enough to split if the drag were still going on: the
        // test before this one splits at 30.
        EXPECT_FALSE(splitter->IsSplit()) << c.name;
        splitter->Destroy();
        twtest::PumpEvents();
    }
}

// The same drag as above but with simulated user input, so the toolkit itself must deliver the
// events to the window that holds the capture.
TEST_F(SplitterTest, DragFromTheSplitButtonWithTheMouse)
{
    TwEditorSplitter* splitter = Make(wxT("4"));
    TwEditor* first = splitter->GetEditor();
    Fill(first, 150, 120);
    m_frame->Raise();
    twtest::PumpEvents(10);
    wxWindow* button = splitter->FindWindow(ID_TWE_HSPLIT_BUTTON);
    ASSERT_TRUE(button && button->IsShown());

    const wxRect r = first->GetRect();
    const wxPoint target(r.x + r.width / 2, r.y + 60);
    // Both ends are turned into screen coordinates, each from its own window. The callback's
    // checks hold only during the drag, as the release removes both the capture and the tracker.
    twtest::Drag(button->ClientToScreen(wxPoint(2, 3)), splitter->ClientToScreen(target),
                 wxMOUSE_BTN_LEFT, 5, [splitter] {
                     EXPECT_TRUE(splitter->HasCapture());
                     EXPECT_TRUE(wxWindow::FindWindowByName(wxT("splitTracker"), splitter));
                 });

    ASSERT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(splitter->GetSashPosition(), target.y);
}

TEST_F(SplitterTest, OwnScrollBarsHideWhileTheDocumentFits)
{
    TwEditorSplitter* splitter = Make(wxT("4"));
    TwEditor* first = splitter->GetEditor();
    auto* vbar = dynamic_cast<wxScrollBar*>(splitter->FindWindow(ID_TWE_VSCROLLBAR));
    auto* hbar = dynamic_cast<wxScrollBar*>(splitter->FindWindow(ID_TWE_HSCROLLBAR));
    wxWindow* hbutton = splitter->FindWindow(ID_TWE_HSPLIT_BUTTON);
    wxWindow* vbutton = splitter->FindWindow(ID_TWE_VSPLIT_BUTTON);
    ASSERT_TRUE(vbar && hbar && hbutton && vbutton);
    const int border = splitter->GetBorderSize();
    const wxSize client = splitter->GetClientSize();

    // One short line needs no vertical scrolling. The bar and the split button above it go
    // together, and the editor takes over their width, leaving just the border on both sides.
    first->SetText(wxT("short\n"));
    twtest::PumpEvents();
    EXPECT_FALSE(vbar->IsShown());
    EXPECT_FALSE(hbutton->IsShown());
    EXPECT_EQ(first->GetSize().x, client.x - 2 * border);

    first->SetText(Lines(300));
    twtest::PumpEvents();
    EXPECT_TRUE(vbar->IsShown());
    EXPECT_TRUE(hbutton->IsShown());
    EXPECT_EQ(first->GetSize().x, client.x - 2 * border - vbar->GetSize().x);
    // The split button takes the 6 pixels above the bar. With a border of 2, for example, the
    // button covers rows 2 to 7 and the bar starts at 8.
    EXPECT_EQ(vbar->GetRect().GetTop(), border + 6);
    EXPECT_EQ(hbutton->GetRect(), wxRect(vbar->GetPosition().x, border, vbar->GetSize().x, 6));

    // Without the editor's horizontal scrolling the horizontal bar goes too.
    ASSERT_TRUE(hbar->IsShown());
    EXPECT_TRUE(vbutton->IsShown());
    // The text stays as long as before, so this setting alone is what removes the horizontal bar
    // and the button beside it.
    first->SetUseHorizontalScrollBar(false);
    twtest::PumpEvents();
    EXPECT_FALSE(hbar->IsShown());
    EXPECT_FALSE(vbutton->IsShown());
    EXPECT_EQ(first->GetSize().y, client.y - 2 * border);
}

TEST_F(SplitterTest, OwnScrollBarScrollsTheEditor)
{
    TwEditorSplitter* splitter = Make(wxT("4"));
    TwEditor* first = splitter->GetEditor();
    first->SetText(Lines(300));
    twtest::PumpEvents();
    auto* vbar = dynamic_cast<wxScrollBar*>(splitter->FindWindow(ID_TWE_VSCROLLBAR));
    ASSERT_TRUE(vbar);
    // A range larger than the thumb means there is something to scroll; without it the position
    // sent below could mean nothing.
    EXPECT_GT(vbar->GetRange(), vbar->GetThumbSize());

    // As the bar reports a drag of its thumb: up the window chain.
    wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, ID_TWE_VSCROLLBAR, 50, wxVERTICAL);
    event.SetEventObject(vbar);
    vbar->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(first->GetFirstVisibleLine(), 50);
}

TEST_F(SplitterTest, SplitCommandsAndTheirItems)
{
    // Items of the editor pop-up menu follow the split state by themselves.
    auto* menu = new wxMenu;
    // Neighbouring radio items form one group in wxWidgets, so the three must be added one after
    // another for checking one to uncheck the others.
    menu->AppendRadioItem(ID_TWE_SPLIT_UNSPLIT, wxT("Unsplit"));
    menu->AppendRadioItem(ID_TWE_SPLIT_HORIZONTAL, wxT("Horizontally"));
    menu->AppendRadioItem(ID_TWE_SPLIT_VERTICAL, wxT("Vertically"));
    m_options.SetEditorPopupMenu(menu, false);
    TwEditorSplitter* splitter = Make(wxT("0"));
    EXPECT_FALSE(HasAnyOwnBar(splitter)); // not asked for

    const struct
    {
        const char* name;
        int command;
        int checked;
    } steps[] = {
        {"split vertically", ID_TWE_SPLIT_VERTICAL, ID_TWE_SPLIT_VERTICAL},
        {"split horizontally", ID_TWE_SPLIT_HORIZONTAL, ID_TWE_SPLIT_HORIZONTAL},
        {"unsplit", ID_TWE_SPLIT_UNSPLIT, ID_TWE_SPLIT_UNSPLIT},
    };
    // The steps share one split view and build on each other: from one view to a vertical split,
    // from that straight to a horizontal one, then back to one view. Their order matters.
    for (const auto& step : steps) {
        // As a command of the splitter's own pop-up menu.
        wxCommandEvent event(wxEVT_MENU, step.command);
        event.SetEventObject(splitter);
        EXPECT_TRUE(splitter->GetEventHandler()->ProcessEvent(event)) << step.name;
        // The test makes no update call of its own before looking, so the command itself must have
        // brought the items up to date.
        for (int id : {ID_TWE_SPLIT_UNSPLIT, ID_TWE_SPLIT_HORIZONTAL, ID_TWE_SPLIT_VERTICAL}) {
            EXPECT_TRUE(menu->IsEnabled(id)) << step.name;
            EXPECT_EQ(menu->IsChecked(id), id == step.checked) << step.name << " " << id;
        }
    }
    wxCommandEvent other(wxEVT_MENU, wxID_COPY);
    // A command that is not the splitter's must come back as not handled, or copying would end
    // here instead of reaching whoever does it.
    EXPECT_FALSE(splitter->HandleEvent(other));
}

TEST_F(SplitterTest, SplitViewsOfOneOptionHolderShareOnePopupMenu)
{
    m_options.SetMenuManager(new TwEditorMenuManager, false);
    Make(wxT("0"));
    EXPECT_FALSE(m_options.GetSplitterPopupMenu()); // not asked for
    Make(wxT("1"));
    wxMenu* popup = m_options.GetSplitterPopupMenu();
    ASSERT_TRUE(popup);
    Make(wxT("1"));
    // The third split view must take the menu the second one had made; a new menu in its place
    // would leave the second with a stale one.
    EXPECT_EQ(m_options.GetSplitterPopupMenu(), popup);
}

TEST_F(SplitterTest, FindEventsGoToTheFocusedView)
{
    const struct
    {
        const char* name;
        int flags;
        int atFrame; // the editor passes events for all documents on, once
    } cases[] = {
        {"this document", TWE_FIND_DOWN | TWE_FIND_WRAPAROUND, 0},
        {"all documents", TWE_FIND_DOWN | TWE_FIND_ALLDOCS, 1},
    };
    for (const auto& c : cases) {
        twtest::ScriptedMessageBox boxes;
        TwEditorSplitter* splitter = Make(wxT("0"));
        TwEditor* first = splitter->GetEditor();
        first->SetText(Lines(20));
        ASSERT_TRUE(splitter->SplitVertically(0));
        TwEditor* second = Second(splitter);
        second->GotoPos(second->PositionFromLine(10));
        // Makes the second view the one acted on, which is where the splitter should send the find
        // event.
        second->SendEvent(wxEVT_TWE_SET_FOCUS);
        int atFirst = 0, atSecond = 0, atFrame = 0;
        first->Bind(wxEVT_FIND, [&atFirst](wxFindDialogEvent& event) {
            ++atFirst;
            // The counter must not swallow the event. Unless it is skipped, the editor's own
            // handling does not run and cannot pass the event on to the frame in the second case.
            event.Skip();
        });
        second->Bind(wxEVT_FIND, [&atSecond](wxFindDialogEvent& event) {
            ++atSecond;
            event.Skip();
        });
        auto frameHandler = [&atFrame](wxFindDialogEvent&) { ++atFrame; };
        m_frame->Bind(wxEVT_FIND, frameHandler);

        wxFindDialogEvent event(wxEVT_FIND, wxID_ANY);
        event.SetFindString(wxT("line"));
        event.SetFlags(c.flags);
        // The event goes to the splitter and to neither editor, so each count shows what the
        // splitter did with it.
        splitter->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(atSecond, 1) << c.name;
        EXPECT_EQ(atFirst, 0) << c.name;
        EXPECT_EQ(atFrame, c.atFrame) << c.name;
        // The frame outlives the loop's turn, and its handler refers to the local atFrame.
        // wxWidgets finds a functor by the address of the object given to Bind, hence the named
        // variable and not a second lambda.
        m_frame->Unbind(wxEVT_FIND, frameHandler);
        splitter->Destroy();
        twtest::PumpEvents();
    }
}

namespace {
// Asks for a command again from inside one being handled.
class ReenteringSplitter : public TwEditorSplitter
{
public:
    // The nested command is sent before the base class splits, so the outer command is certainly
    // still under way at that moment.
    bool SplitVertically(int sashPosition) override
    {
        wxCommandEvent again(wxEVT_MENU, ID_TWE_SPLIT_HORIZONTAL);
        m_nestedResult = HandleEvent(again) ? 1 : 0;
        return TwEditorSplitter::SplitVertically(sashPosition);
    }
    // -1 until the override has run, then 1 if the nested command was taken and 0 if it was not.
    int m_nestedResult = -1;
};

// The toolkit refuses every split.
class RefusingSplitter : public TwEditorSplitter
{
public:
    using TwEditorSplitter::SplitHorizontally;
    using TwEditorSplitter::SplitVertically;
    // Overriding one overload hides the others of that name, which the using-declarations bring
    // back. The test calls the form with a sash position alone and counts on it ending in this
    // one.
    bool SplitVertically(wxWindow*, wxWindow*, int) override { return false; }
};
} // namespace

TEST_F(SplitterTest, ACommandNestedInAnotherWaitsForItsEnd)
{
    auto* splitter = Make<ReenteringSplitter>(wxT("0"));
    wxCommandEvent event(wxEVT_MENU, ID_TWE_SPLIT_VERTICAL);
    EXPECT_TRUE(splitter->HandleEvent(event));
    EXPECT_EQ(splitter->m_nestedResult, 1) << "taken for later";
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_VERTICAL); // the nested one did not run inside
    // The postponed command runs from the event loop, so it needs this pump before its effect can
    // be seen.
    twtest::PumpEvents();
    EXPECT_EQ(splitter->GetSplitMode(), wxSPLIT_HORIZONTAL) << "it ran afterwards";
    // Once the command is over, commands are taken again.
    wxCommandEvent next(wxEVT_MENU, ID_TWE_SPLIT_UNSPLIT);
    EXPECT_TRUE(splitter->HandleEvent(next));
    EXPECT_FALSE(splitter->IsSplit());
}

TEST_F(SplitterTest, AFailedSplitLeavesOneViewAndTheBars)
{
    auto* splitter = Make<RefusingSplitter>(wxT("4"));
    TwEditor* first = splitter->GetEditor();
    EXPECT_FALSE(splitter->SplitVertically(0));
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetEditor(), first);
    EXPECT_TRUE(HasOwnBars(splitter));
    twtest::PumpEvents();
    // The attempt must not leave a second editor behind: neither as a child of the split view,
    // hidden or not, nor in the document's list of editors below.
    EXPECT_EQ(EditorChildren(splitter).size(), 1u);
    EXPECT_EQ(first->GetEditors().size(), 1u);
}

TEST_F(SplitterTest, WithoutAnEditorNothingSplits)
{
    TwEditorSplitter* splitter = Make(wxT("6")); // no editor, split buttons
    EXPECT_FALSE(splitter->GetEditor());
    // Split buttons were asked for, but with no editor to scroll or split none of the four windows
    // is made.
    EXPECT_FALSE(HasAnyOwnBar(splitter));
    EXPECT_FALSE(splitter->SplitVertically(0));
    EXPECT_FALSE(splitter->SplitHorizontally(0));
    EXPECT_TRUE(EditorChildren(splitter).empty());
    wxMenu menu;
    menu.AppendRadioItem(ID_TWE_SPLIT_UNSPLIT, wxT("Unsplit"));
    menu.AppendRadioItem(ID_TWE_SPLIT_HORIZONTAL, wxT("Horizontally"));
    menu.AppendRadioItem(ID_TWE_SPLIT_VERTICAL, wxT("Vertically"));
    // This menu was never given to the options, so its items do not follow the split view by
    // themselves and are updated by hand.
    splitter->UpdateItems(&menu);
    for (int id : {ID_TWE_SPLIT_UNSPLIT, ID_TWE_SPLIT_HORIZONTAL, ID_TWE_SPLIT_VERTICAL})
        EXPECT_FALSE(menu.IsEnabled(id)) << id;

    // An editor given later makes it an ordinary split view.
    auto* editor = new TwEditor(splitter);
    splitter->SetEditor(editor);
    EXPECT_EQ(splitter->GetEditor(), editor);
    // The bars missing above appear as soon as there is an editor.
    EXPECT_TRUE(HasOwnBars(splitter));
    ASSERT_TRUE(splitter->SplitVertically(0));
    // Its second view given as the editor: it stays, alone, and the first goes.
    TwEditor* second = Second(splitter);
    wxWeakRef<TwEditor> firstRef(editor);
    splitter->SetEditor(second);
    twtest::PumpEvents();
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(splitter->GetEditor(), second);
    // One of another parent is refused.
    auto* stranger = new TwEditor(m_frame);
    splitter->SetEditor(stranger);
    // The refused editor changes nothing, and it still belongs to the test, which destroys it
    // below.
    EXPECT_EQ(splitter->GetWindow1(), second);
    stranger->Destroy();
}

TEST_F(SplitterTest, AnEditorSuppliedByTheParent)
{
    wxWindow* stranger = nullptr;
    TwEditor* supplied = nullptr;
    // The event object is used both ways: it comes in as the split view that asks and goes back as
    // the editor to use. One handler plays both parts, a proper child of the splitter while
    // stranger is null and the foreign editor afterwards.
    m_frame->Bind(wxEVT_TWE_CREATE_EDITOR, [&](wxCommandEvent& event) {
        auto* splitter = dynamic_cast<TwEditorSplitter*>(event.GetEventObject());
        if (stranger) {
            event.SetEventObject(stranger);
        } else if (splitter) {
            supplied = new TwEditor(splitter, event.GetInt());
            event.SetEventObject(supplied);
        }
    });
    TwEditorSplitter* splitter = Make(wxT("0"));
    ASSERT_TRUE(supplied);
    EXPECT_EQ(splitter->GetEditor(), supplied);

    // A supplied editor of another parent is neither used nor destroyed.
    auto* other = new TwEditor(m_frame);
    wxWeakRef<TwEditor> otherRef(other);
    // From here on the handler answers with the frame's editor, so the next request, made by the
    // split below, gets one it cannot use.
    stranger = other;
    EXPECT_FALSE(splitter->SplitVertically(0));
    twtest::PumpEvents();
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_TRUE(otherRef);
    // Still one editor: the split view makes none of its own in place of the one it refused.
    EXPECT_EQ(EditorChildren(splitter).size(), 1u);
    other->Destroy();
}

TEST_F(SplitterTest, DestroyingSplitViewsWhateverTheirState)
{
    // Each ends with the split view destroyed in a different state; the
    // sanitizer build checks that nothing is freed twice or leaked.
    TwEditorSplitter* split = Make(wxT("4"));
    Fill(split->GetEditor(), 10, 0);
    split->SplitVertically(0);
    split->Destroy();

    TwEditorSplitter* justUnsplit = Make(wxT("4"));
    justUnsplit->SplitHorizontally(0);
    justUnsplit->Unsplit(); // the dropped view still awaits destruction
    justUnsplit->Destroy();

    TwEditorSplitter* dragging = Make(wxT("4"));
    Fill(dragging->GetEditor(), 150, 120);
    twtest::PumpEvents();
    SendMouse(dragging->FindWindow(ID_TWE_HSPLIT_BUTTON), wxEVT_LEFT_DOWN, wxPoint(2, 2), true);
    SendMouse(dragging, wxEVT_MOTION, wxPoint(40, 40), true);
    // Destroyed in mid-drag, with no release sent: the capture, the tracker and the caret period
    // that the drag changed are all still outstanding.
    dragging->Destroy();

    Make(wxT("4")); // left to the frame
    twtest::PumpEvents();
    EXPECT_TRUE(m_frame->GetChildren().GetCount() >= 1);
}
