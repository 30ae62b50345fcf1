// An editor's own events: every change of its state bits is reported once,
// silent editors report nothing, the pop-up menu can be taken over by a
// handler, and wheel events without a step size scroll three lines.
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "gui/user_input.h"
#include "support/test_support.h"
#include "ui/command_ids.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

namespace {

// One received TwEditorEvent, copied value by value inside the handler so that a test can check it
// after dispatch has ended. Braced lists fill the members by position, so a change of their order
// must be made in those lists too.
struct Reported
{
    // Mask of the bits that flipped, whichever way they went. It is 0 for a focus event and
    // TWE_STATE_FILENAME for a new name.
    int changed;
    // The whole state after the change: a bit that is set in changed but clear here was switched
    // off.
    long state;
    wxString fileName;
    wxObject* object;
    int id;
};

// Fixture with one editor to observe and a plain text control that is there to take the focus away
// from it. Events are recorded at the frame, so a test that counts them also shows that they
// travel up from the editor to its parent.
class EditorState : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "state", wxPoint(0, 0), wxSize(500, 400));
        m_editor = new TwEditor(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 300));
        m_other = new wxTextCtrl(m_frame, wxID_ANY, "", wxPoint(0, 320), wxSize(200, 30));
        m_frame->Bind(wxEVT_TWE_STATE_CHANGED, [this](TwEditorEvent& event) {
            m_events.push_back({event.GetInt(), event.GetExtraLong(), event.GetString(),
                                event.GetEventObject(), event.GetId()});
            // Skip leaves the event unhandled, so recording it does not keep it from other
            // handlers.
            event.Skip();
        });
        m_frame->Show();
        m_editor->SetFocus();
        ASSERT_TRUE(twtest::PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
        Drawn();
        // The find text is global and decides TWE_STATE_CAN_FIND. It is put aside and emptied so
        // that a test settles with that bit off whatever text was there before; TearDown puts it
        // back.
        m_savedFindText = TWE_FindReplaceData.GetFindString();
        TWE_FindReplaceData.SetFindString(wxEmptyString);
    }
    void TearDown() override
    {
        TWE_FindReplaceData.SetFindString(m_savedFindText);
        // The frame takes its child windows with it. A top-level window is deleted later, from the
        // event loop, so the pump lets that happen before the next test starts.
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // Waits until the editor has drawn itself again: the control reports
    // what a change did to it (update-UI) as it draws.
    void Drawn() { EXPECT_TRUE(twtest::Redrawn(m_editor)) << "not drawn"; }

    // Brings the state up to date and forgets what was reported so far.
    void Settle()
    {
        // The order matters: drawing brings out the control's pending reports, the update then
        // sends whatever still differs, and only after that is the list cleared. Clearing earlier
        // would let a late event be counted as the result of the test's next step.
        Drawn();
        m_editor->UpdateStateFlags(true);
        m_events.clear();
    }

    // Gives the window the focus and waits until its focus events are done.
    void FocusOn(wxWindow* window)
    {
        window->SetFocus();
        EXPECT_TRUE(twtest::PumpUntil([window] { return wxWindow::FindFocus() == window; }));
        // FindFocus can name the window while its focus events are still queued; without this they
        // could arrive during the caller's next step and be counted there.
        twtest::PumpEvents();
    }

    // Keystrokes through the X server to the focused editor, handled and
    // reported once this returns.
    void Type(const char* text)
    {
        // Simulated keys go to whatever has the keyboard, so the focus comes first. SettleKeyboard
        // then shows that the text has been handled, and the redraw brings the state report that
        // follows from it.
        FocusOn(m_editor);
        wxUIActionSimulator().Text(text);
        EXPECT_TRUE(twtest::SettleKeyboard());
        Drawn();
    }

    // The closing redraw is needed here as well: a key that only moves the selection is reported
    // when the control draws.
    void Key(int keycode, int modifiers = wxMOD_NONE)
    {
        FocusOn(m_editor);
        twtest::PressAndSettle(keycode, modifiers);
        Drawn();
    }

    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
    wxTextCtrl* m_other = nullptr;
    // In order of arrival. Settle is what empties it, so the indexes used in a test count from its
    // last Settle.
    std::vector<Reported> m_events;
    wxString m_savedFindText;
};

} // namespace

TEST_F(EditorState, SelectionReportsCutAndCopyInOneEvent)
{
    struct
    {
        const char* name;
        bool readOnly;
        // Expected both as the mask of flipped bits and as their values while text is selected. A
        // read-only editor can copy but not cut, so its mask has one bit less.
        int bits;
    } cases[] = {
        {"editable", false, TWE_STATE_CAN_CUT | TWE_STATE_CAN_COPY},
        {"read-only", true, TWE_STATE_CAN_COPY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read-only is lifted before the text is set, because the control refuses text changes
        // while it is on; the case's own setting follows.
        m_editor->SetReadOnly(false);
        m_editor->SetText("hello world");
        m_editor->SetReadOnly(c.readOnly);
        m_editor->GotoPos(0);
        Settle();

        Key(WXK_RIGHT, wxMOD_SHIFT);
        // The first key selects "h" and flips the bits. The second extends the selection to "he"
        // and flips nothing, so the list must still hold one event.
        Key(WXK_RIGHT, wxMOD_SHIFT);
        ASSERT_EQ(m_editor->GetSelectedText(), "he");
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events[0].changed, c.bits);
        EXPECT_EQ(m_events[0].state & (TWE_STATE_CAN_CUT | TWE_STATE_CAN_COPY), c.bits);
        EXPECT_EQ(m_events[0].object, m_editor);
        EXPECT_EQ(m_events[0].id, m_editor->GetId());

        // Without Shift the key drops the selection. The same mask is reported a second time, now
        // with the bits clear in the state.
        Key(WXK_RIGHT);
        ASSERT_EQ(m_editor->GetSelectedText(), "");
        ASSERT_EQ(m_events.size(), 2u);
        EXPECT_EQ(m_events[1].changed, c.bits);
        EXPECT_EQ(m_events[1].state & (TWE_STATE_CAN_CUT | TWE_STATE_CAN_COPY), 0);
        EXPECT_EQ(m_editor->GetState(), m_events[1].state);
    }
}

TEST_F(EditorState, FirstKeystrokeReportsModifiedUndoAndSaveTogether)
{
    struct
    {
        const char* name;
        const char* fileName;
        // Without a file name TWE_STATE_CAN_SAVE stays off, so the unnamed case flips two bits
        // where the named one flips three.
        int firstChange;
    } cases[] = {
        {"named", "/tmp/named.rb", TWE_STATE_MODIFIED | TWE_STATE_CAN_SAVE | TWE_STATE_CAN_UNDO},
        {"unnamed", "", TWE_STATE_MODIFIED | TWE_STATE_CAN_UNDO},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_editor->SetText("text");
        // Emptying the undo buffer and setting the save point make the loaded text the unmodified
        // start. Otherwise undo and modified could already be on, and the first key would not flip
        // them.
        m_editor->EmptyUndoBuffer();
        m_editor->SetSavePoint();
        // The name is stored without an event and before Settle, so that the update in Settle
        // already takes it into account.
        m_editor->SetFileName(c.fileName, false);
        Settle();
        ASSERT_FALSE(m_editor->HasState(TWE_STATE_MODIFIED));

        // SetText leaves the caret at position 0, which is why the key lands in front and gives
        // "atext".
        Type("a");
        ASSERT_EQ(m_editor->GetText(), "atext");
        ASSERT_EQ(m_events.size(), 1u);
        EXPECT_EQ(m_events[0].changed, c.firstChange);
        EXPECT_EQ(m_events[0].state & c.firstChange, c.firstChange);
        EXPECT_EQ(m_events[0].fileName, c.fileName);

        // More typing changes no bit, so nothing more is reported.
        Type("b");
        ASSERT_EQ(m_editor->GetText(), "abtext");
        EXPECT_EQ(m_events.size(), 1u);
    }
}

TEST_F(EditorState, UndoToTheSavePointReportsEveryFlippedBitOnce)
{
    m_editor->SetText("text");
    m_editor->EmptyUndoBuffer();
    m_editor->SetSavePoint();
    m_editor->SetFileName("/tmp/undo.rb", false);
    m_editor->GotoPos(4);
    Settle();
    m_editor->AddText("!");
    // Swallows the report of the insertion, which turned modified, save and undo on. What is
    // counted below comes from the undo alone: those three go off and redo comes on, four flips in
    // one event.
    Settle();

    m_editor->Undo();
    Drawn();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].changed,
              TWE_STATE_MODIFIED | TWE_STATE_CAN_SAVE | TWE_STATE_CAN_UNDO | TWE_STATE_CAN_REDO);
    // Of the two bits masked here only redo may remain, which checks in one comparison that
    // modified went off.
    EXPECT_EQ(m_events[0].state & (TWE_STATE_MODIFIED | TWE_STATE_CAN_REDO), TWE_STATE_CAN_REDO);
}

TEST_F(EditorState, FileNameChangeIsReportedOnlyWhenTheNameDiffers)
{
    m_editor->SetFileName("/tmp/first.rb", false);
    Settle();
    // TWE_STATE_FILENAME marks the event but does not alter the state: the value kept here must be
    // found again in the event and in the editor after the rename.
    const int state = m_editor->GetState();

    m_editor->SetFileName("/tmp/first.rb");
    EXPECT_TRUE(m_events.empty());

    m_editor->SetFileName("/tmp/second.rb");
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].changed, TWE_STATE_FILENAME);
    EXPECT_EQ(m_events[0].state, state);
    EXPECT_EQ(m_events[0].fileName, "/tmp/second.rb");
    EXPECT_EQ(m_events[0].object, m_editor);
    EXPECT_EQ(m_editor->GetState(), state);

    // Compared exactly: a change of case is a new name; without sending it is only stored.
    m_editor->SetFileName("/tmp/Second.rb");
    EXPECT_EQ(m_events.size(), 2u);
    m_editor->SetFileName("/tmp/third.rb", false);
    EXPECT_EQ(m_events.size(), 2u);
    EXPECT_EQ(m_editor->GetFileName(), "/tmp/third.rb");
}

TEST_F(EditorState, FindTextDecidesCanFindAndUnchangedStateSendsNothing)
{
    Settle();
    EXPECT_FALSE(m_editor->HasState(TWE_STATE_CAN_FIND));
    EXPECT_TRUE(m_editor->HasState(TWE_STATE_CAN_PASTE));
    // The bits are already up to date, so asking for events again and again must not produce one.
    for (int i = 0; i < 3; ++i)
        m_editor->UpdateStateFlags(true);
    EXPECT_TRUE(m_events.empty());

    TWE_FindReplaceData.SetFindString("needle");
    m_editor->UpdateStateFlags(true);
    // The first call finds the new text and reports it; the second finds no difference, so one
    // event is expected for the two calls.
    m_editor->UpdateStateFlags(true);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].changed, TWE_STATE_CAN_FIND);
    EXPECT_TRUE(m_events[0].state & TWE_STATE_CAN_FIND);

    // Without sending, the state changes quietly.
    TWE_FindReplaceData.SetFindString(wxEmptyString);
    m_editor->UpdateStateFlags(false);
    EXPECT_FALSE(m_editor->HasState(TWE_STATE_CAN_FIND));
    EXPECT_EQ(m_events.size(), 1u);
}

TEST_F(EditorState, SilentEditorSendsNothingAndKeepsItsState)
{
    struct
    {
        const char* name;
        // Makes the editor silent in the way of the case. The start of the loop undoes both ways,
        // by switching events on and giving back an ordinary name.
        std::function<void(TwEditor*)> silence;
    } cases[] = {
        {"events switched off", [](TwEditor* editor) { editor->SetSendTWEEvents(false); }},
        {"dummy window name", [](TwEditor* editor) { editor->SetName("*~DuMmY_No-NaMe~*"); }},
    };
    int focusEvents = 0;
    int processed = 0;
    m_frame->Bind(wxEVT_TWE_SET_FOCUS, [&](TwEditorEvent& event) {
        ++focusEvents;
        event.Skip();
    });
    // There is no Skip here, so the event counts as processed and SendEvent can return true.
    m_frame->Bind(wxEVT_TWE_SPLIT_BEGIN, [&](wxCommandEvent&) { ++processed; });

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Settle: a silent editor does not update its state, so one left silent
        // by the previous case would carry old bits into this one.
        m_editor->SetSendTWEEvents(true);
        m_editor->SetName("TwEditor");
        m_editor->SetText("quiet");
        m_editor->EmptyUndoBuffer();
        m_editor->SetSavePoint();
        m_editor->SetFileName("/tmp/quiet.rb", false);
        Settle();
        // Shows that sending works before the editor is silenced; otherwise the false expected
        // below could have another cause.
        EXPECT_TRUE(m_editor->SendEvent(wxEVT_TWE_SPLIT_BEGIN, 1));
        const int state = m_editor->GetState();

        c.silence(m_editor);
        // The check above has already raised processed, so both counters restart once the editor
        // is silent.
        focusEvents = processed = 0;
        Type("x");
        ASSERT_EQ(m_editor->GetText(), "xquiet");
        // Typing, selecting, renaming and moving the focus would each be reported by an editor
        // that sends events.
        m_editor->SetSelection(0, 3);
        m_editor->UpdateStateFlags(true);
        m_editor->SetFileName("/tmp/renamed.rb");
        FocusOn(m_other);
        FocusOn(m_editor);
        Drawn();

        EXPECT_FALSE(m_editor->SendEvent(wxEVT_TWE_SPLIT_BEGIN, 1));
        EXPECT_TRUE(m_events.empty());
        EXPECT_EQ(focusEvents, 0);
        EXPECT_EQ(processed, 0);
        // Silence also freezes the stored bits, although the text is now modified and partly
        // selected. The file name is kept apart from them and does change.
        EXPECT_EQ(m_editor->GetState(), state);
        EXPECT_EQ(m_editor->GetFileName(), "/tmp/renamed.rb");
    }
}

TEST_F(EditorState, FocusIsReportedWithStateAndFileName)
{
    std::vector<Reported> focus;
    m_frame->Bind(wxEVT_TWE_SET_FOCUS, [&](TwEditorEvent& event) {
        focus.push_back({event.GetInt(), event.GetExtraLong(), event.GetString(),
                         event.GetEventObject(), event.GetId()});
        event.Skip();
    });
    m_editor->SetFileName("/tmp/focus.rb", false);
    // Focus must first be elsewhere, since giving it to a window that already has it brings no
    // event. The list is cleared afterwards so that only the return to the editor counts.
    FocusOn(m_other);
    focus.clear();

    FocusOn(m_editor);
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].changed, 0);
    EXPECT_EQ(focus[0].state, m_editor->GetState());
    EXPECT_EQ(focus[0].fileName, "/tmp/focus.rb");
    EXPECT_EQ(focus[0].object, m_editor);
}

TEST_F(EditorState, StateEventsEnableTheMenuItems)
{
    auto* menu = new wxMenu;
    const int ids[] = {wxID_SAVE,         wxID_CUT,  wxID_COPY, ID_TWE_COPY_PRIMARY, wxID_PASTE,
                       ID_TWE_PASTE_RECT, wxID_UNDO, wxID_REDO, ID_TWE_FIND_NEXT};
    for (int id : ids) {
        menu->Append(id, wxString::Format("item %d", id));
        menu->Enable(id, false);
    }
    m_editor->GetOptions().SetEditorPopupMenu(menu, false);
    m_editor->SetText("some text");
    m_editor->EmptyUndoBuffer();
    m_editor->SetSavePoint();
    m_editor->SetFileName("/tmp/items.rb", false);
    TWE_FindReplaceData.SetFindString("text");
    Settle();
    // Overrides whatever Settle's events did to the items. Cut is enabled although its bit is off,
    // so that an item touched without a flip of its bit would show.
    for (int id : ids)
        menu->Enable(id, id == wxID_CUT);

    // Five bits flip at once: each of their items follows its bit, find-next
    // stays usable, and the items of unchanged bits are left alone (cut, and
    // undo and redo, which a read-only control never offers).
    m_editor->AddText("x");
    m_editor->SetSelection(0, 4);
    TWE_FindReplaceData.SetFindString(wxEmptyString);
    m_editor->SetReadOnly(true);
    m_editor->UpdateStateFlags(true);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_EQ(m_events[0].changed, TWE_STATE_MODIFIED | TWE_STATE_CAN_COPY | TWE_STATE_CAN_PASTE |
                                       TWE_STATE_CAN_SAVE | TWE_STATE_CAN_FIND);
    struct
    {
        int id;
        bool enabled;
    } expected[] = {
        {wxID_SAVE, true},           {wxID_CUT, true},    {wxID_COPY, true},
        {ID_TWE_COPY_PRIMARY, true}, {wxID_PASTE, false}, {ID_TWE_PASTE_RECT, false},
        {wxID_UNDO, false},          {wxID_REDO, false},  {ID_TWE_FIND_NEXT, true},
    };
    for (const auto& e : expected)
        EXPECT_EQ(menu->IsEnabled(e.id), e.enabled) << e.id;
}

TEST_F(EditorState, RightClickShowsTheOwnPopUpUnlessAHandlerTakesIt)
{
    struct
    {
        const char* name;
        bool ownMenu;
        bool handlerTakesIt;
        // Expected counts. With an own menu the editor first offers TWE_POPUP_MENU and opens the
        // menu only if the handler skips the event; without one no such event is sent and the
        // control's menu opens.
        int popupEvents;
        int ownMenuOpened;
        int otherMenuOpened;
    } cases[] = {
        {"handler takes the pop-up", true, true, 1, 0, 0},
        {"handler lets it continue", true, false, 1, 1, 0},
        {"no own menu: the control's menu", false, false, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxMenu* own = nullptr;
        if (c.ownMenu) {
            own = new wxMenu;
            own->Append(wxID_COPY, "Copy");
        }
        m_editor->GetOptions().SetEditorPopupMenu(own, false);

        int popupEvents = 0, ownOpened = 0, otherOpened = 0, closed = 0;
        auto onPopup = [&](wxCommandEvent& event) {
            ++popupEvents;
            EXPECT_EQ(event.GetEventObject(), m_editor);
            if (!c.handlerTakesIt)
                event.Skip();
        };
        // Tells the two menus apart by pointer. Escape is queued instead of sent at once, because
        // this handler runs while the menu is still opening.
        auto onMenuOpen = [&](wxMenuEvent& event) {
            ++(event.GetMenu() == own ? ownOpened : otherOpened);
            // Close the menu again, as the user would.
            wxTheApp->CallAfter([] { wxUIActionSimulator().Char(WXK_ESCAPE); });
            event.Skip();
        };
        auto onMenuClose = [&closed](wxMenuEvent& event) {
            ++closed;
            event.Skip();
        };
        m_frame->Bind(wxEVT_TWE_POPUP_MENU, onPopup);
        m_frame->Bind(wxEVT_MENU_OPEN, onMenuOpen);
        m_frame->Bind(wxEVT_MENU_CLOSE, onMenuClose);

        // A menu's own loop may take the button's release, so the click must not wait for it; the
        // pump below waits for the outcome instead.
        twtest::ClickAt(m_editor->GetScreenRect().GetPosition() + wxPoint(60, 40),
                        wxMOUSE_BTN_RIGHT, twtest::Release::Elsewhere);
        // The click is handled whole, a menu's own loop included, before the
        // control's report of it or the menu's opening is seen here.
        const bool seen = twtest::PumpUntil([&] {
            // Something must have been reported, and each menu that opened must have closed again.
            // A handler that takes the pop-up gives 1 event with 0 opened and 0 closed, which also
            // ends the wait.
            return popupEvents + ownOpened + otherOpened > 0 && closed == ownOpened + otherOpened;
        });
        if (!seen)
            wxUIActionSimulator().Char(WXK_ESCAPE); // a menu nobody saw open keeps its grab
        twtest::PumpEvents();

        // The handlers refer to locals of this round, so they must go before it ends. Unbind finds
        // them by the same function objects, which is why the lambdas have names.
        m_frame->Unbind(wxEVT_TWE_POPUP_MENU, onPopup);
        m_frame->Unbind(wxEVT_MENU_OPEN, onMenuOpen);
        m_frame->Unbind(wxEVT_MENU_CLOSE, onMenuClose);
        EXPECT_EQ(popupEvents, c.popupEvents);
        EXPECT_EQ(ownOpened, c.ownMenuOpened);
        EXPECT_EQ(otherOpened, c.otherMenuOpened);
    }
}

TEST_F(EditorState, WheelWithoutLinesPerStepScrollsThree)
{
    wxString text;
    // Far more lines than fit in the window, so the end of the text cannot cut the scrolling
    // short.
    for (int i = 0; i < 200; ++i)
        text << "line " << i << "\n";
    m_editor->SetText(text);
    struct
    {
        int linesPerAction;
        int scrolled;
    } cases[] = {{0, 3}, {5, 5}};
    for (const auto& c : cases) {
        m_editor->SetFirstVisibleLine(0);
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.SetEventObject(m_editor);
        wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
        // Rotation divided by delta gives the notches: -120 / 120 is one notch, and the minus sign
        // means towards the end of the text.
        wheel.m_wheelRotation = -120;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = c.linesPerAction;
        m_editor->GetEventHandler()->ProcessEvent(wheel);
        EXPECT_EQ(m_editor->GetFirstVisibleLine(), c.scrolled) << c.linesPerAction;
    }
}
