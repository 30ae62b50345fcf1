// Drag-scrolling in the program's frame: real drags under the X server, the
// settings dialog and the stored settings.
#include "addon_frame_fixture.h"
#include "addons/drag_scroller.h"
#include "addons/drag_scroller_cfg.h"
#include "editor/tw_editor_event.h"
#include "gui/modal_dialog_script.h"
#include "ui/command_ids.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/config.h>
#include <wx/radiobox.h>
#include <wx/slider.h>

#include <memory>

namespace {

// Each test puts its settings into the configuration before it calls Start(), because the checks
// right after it already expect the module to hold them. The module then works on the fixture's
// frame and menu bar, and the tests act on it from outside: pointer drags and moves, menu commands
// and the scripted settings dialog. What came of that is read from the editor's first visible
// line, the keyboard focus, the module's getters and the configuration file. The module has to go
// before the frame does, so TearDown() and the drag test release it explicitly.
class DragScrollerTest : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the handler below is bound to its frame. That handler
        // does not skip the event, so a counted menu request ends there.
        AddonFrameFixture::SetUp();
        // Pop-up menus are counted, not shown: a shown one would wait for a user.
        m_frame->Bind(wxEVT_TWE_POPUP_MENU, [this](wxCommandEvent&) { ++m_popups; });
    }
    void TearDown() override
    {
        // The module was given plain pointers to the frame and its menu bar, so it is destroyed
        // while both still exist.
        m_module.reset();
        AddonFrameFixture::TearDown();
    }

    // The assignment builds the new module before it destroys an old one. A test that starts
    // several therefore resets m_module in between, or two modules would share the frame for a
    // moment. The returned reference is valid only until that reset.
    DragScroller& Start()
    {
        m_module = std::make_unique<DragScroller>(m_frame, m_frame->GetMenuBar());
        return *m_module;
    }

    std::unique_ptr<DragScroller> m_module;
    int m_popups = 0;
};

} // namespace

TEST_F(DragScrollerTest, DragsScrollTheEditor)
{
    const struct
    {
        const char* behaviour;
        long direction, key;
        int button;
        int dy;
        // Either -1, 0 or 1; how many lines a drag scrolls is left open.
        int expectedSign; // of the change of the first visible line
        int popups;
    } cases[] = {
        {"right drag down: the text follows towards the start", 0, 0, wxMOUSE_BTN_RIGHT, 80, -1, 0},
        {"right drag up: towards the end", 0, 0, wxMOUSE_BTN_RIGHT, -80, 1, 0},
        {"opposite direction", 1, 0, wxMOUSE_BTN_RIGHT, 80, 1, 0},
        {"a right click that stays in the dead zone opens the menu", 0, 0, wxMOUSE_BTN_RIGHT, 0, 0,
         1},
        {"middle key: the middle button drags", 0, 1, wxMOUSE_BTN_MIDDLE, 80, -1, 0},
        {"middle key: the right button is a plain click", 0, 1, wxMOUSE_BTN_RIGHT, 80, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // Written anew for each row, zeros included, so that no row inherits the settings of the
        // one before.
        m_config.Config().Write(wxT("/DragScroll/MouseDragDirection"), c.direction);
        m_config.Config().Write(wxT("/DragScroll/MouseDragKey"), c.key);
        DragScroller& module = Start();
        TwEditor* editor = LongDocument();
        ASSERT_TRUE(module.IsAttachedTo(editor));
        // Only requests made by the drag itself may count for this row.
        m_popups = 0;
        const int before = editor->GetFirstVisibleLine();
        Drag(editor, wxPoint(150, 150), c.button, c.dy);
        const int change = editor->GetFirstVisibleLine() - before;
        // Reduces the change to its sign: a change of -5 gives 0 - 1 = -1, no change gives 0 - 0 =
        // 0. The full number is printed on failure.
        EXPECT_EQ((change > 0) - (change < 0), c.expectedSign) << change;
        EXPECT_EQ(m_popups, c.popups);
        m_module.reset();
    }
}

TEST_F(DragScrollerTest, TheFocusFollowsThePointerIntoEditors)
{
    // This test writes no focus setting of its own before the start, so the check below is about
    // the value in force without one.
    DragScroller& module = Start();
    EXPECT_TRUE(module.GetMouseEditorFocusEnabled());
    Command(ID_TWE_SPLIT_VERTICAL);
    Pump();
    TwEditorSplitter* splitter = m_frame->GetEditorSplitter(-1);
    ASSERT_TRUE(splitter && splitter->IsSplit());
    wxWindow* left = splitter->GetWindow1();
    wxWindow* right = splitter->GetWindow2();
    ASSERT_TRUE(module.IsAttachedTo(left) && module.IsAttachedTo(right));
    // Starts with the focus on the other side, so that the final check cannot hold before the
    // pointer has moved.
    FocusOn(left);
    // Two different points ensure at least one real motion inside the right editor, even if the
    // pointer already stood on one of them.
    twtest::MovePointer(right->ClientToScreen(wxPoint(20, 20)));
    twtest::MovePointer(right->ClientToScreen(wxPoint(30, 30)));
    // The focus change arrives through the event loop. A wait that ends without it is reported by
    // the check below.
    twtest::PumpUntil([right] { return wxWindow::FindFocus() == right; });
    EXPECT_EQ(wxWindow::FindFocus(), right);
}

TEST_F(DragScrollerTest, TheSettingsDialogShowsAndStoresTheSettings)
{
    // Stored values out of the dialog's limits come back clamped.
    m_config.Config().Write(wxT("/DragScroll/MouseEditorFocusEnabled"), 0L);
    // 40 is above the upper limit of 10 and comes back as 10, while the ratio of 50 lies within
    // its limits and is kept.
    m_config.Config().Write(wxT("/DragScroll/MouseDragSensitivity"), 40L);
    m_config.Config().Write(wxT("/DragScroll/MouseToLineRatio"), 50L);
    DragScroller& module = Start();
    EXPECT_EQ(module.GetMouseDragSensitivity(), 10);
    const int position = ItemPosition(wxT("Preferences"), DragScroller::MenuId());
    wxMenuBar* bar = m_frame->GetMenuBar();
    // Counted from 0, the position count - 3 leaves two items below this one: in a menu of 10
    // items it is 7, followed by 8 and 9.
    EXPECT_EQ(position, int(bar->GetMenu(bar->FindMenu("Preferences"))->GetMenuItemCount()) - 3);

    // The cast is unchecked, so these scripts may only meet the dialog that the module's own
    // command opens.
    auto cfg = [](wxDialog& d) { return &static_cast<DragScrollerCfg&>(d); };
    {
        // The close box changes nothing.
        twtest::ModalScript script({[&](wxDialog& d) {
            // The control takes the 2, but the dialog ends as cancelled, so the module must still
            // report 10 afterwards.
            cfg(d)->m_sensitivity->SetValue(2);
            d.EndModal(wxID_CANCEL);
        }});
        Command(DragScroller::MenuId());
    }
    Pump();
    EXPECT_EQ(module.GetMouseDragSensitivity(), 10);

    {
        twtest::ModalScript script({[&](wxDialog& d) {
            EXPECT_EQ(d.GetTitle(), wxT("Mouse Drag Scrolling"));
            EXPECT_EQ(d.GetName(), wxT("dialog"));
            EXPECT_TRUE(cfg(d)->m_enabled->GetValue());
            EXPECT_FALSE(cfg(d)->m_focusFollows->GetValue());
            EXPECT_EQ(cfg(d)->m_direction->GetSelection(), 0);
            EXPECT_EQ(cfg(d)->m_dragKey->GetSelection(), 0);
            // The clamped value is shown, not the 40 still written in the configuration by this
            // test.
            EXPECT_EQ(cfg(d)->m_sensitivity->GetValue(), 10);
            EXPECT_EQ(cfg(d)->m_lineRatio->GetValue(), 50);
            EXPECT_EQ(cfg(d)->m_sensitivity->GetMin(), 1);
            EXPECT_EQ(cfg(d)->m_lineRatio->GetMax(), 100);
            cfg(d)->m_focusFollows->SetValue(true);
            cfg(d)->m_direction->SetSelection(1);
            cfg(d)->m_dragKey->SetSelection(1);
            cfg(d)->m_sensitivity->SetValue(3);
            cfg(d)->m_lineRatio->SetValue(70);
            twtest::PressButton(d, DragScrollerCfg::ID_DONE);
        }});
        Command(DragScroller::MenuId());
    }
    Pump();
    EXPECT_TRUE(module.GetMouseEditorFocusEnabled());
    EXPECT_EQ(module.GetMouseDragDirection(), 1);
    EXPECT_EQ(module.GetMouseDragKey(), 1);
    EXPECT_EQ(module.GetMouseDragSensitivity(), 3);
    EXPECT_EQ(module.GetMouseToLineRatio(), 70);
    // Each searched line includes its line feed, so that a value such as 10 cannot pass for 1.
    const std::string file = m_config.FlushAndRead();
    for (const char* line :
         {"MouseDragScrollEnabled=1\n", "MouseEditorFocusEnabled=1\n", "MouseDragDirection=1\n",
          "MouseDragKey=1\n", "MouseDragSensitivity=3\n", "MouseToLineRatio=70\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << file;

    // Disabling lets go of every window; enabling serves the whole tree again,
    // dialogs named "dialog" that exist at that moment too.
    auto enable = [&](bool on) {
        twtest::ModalScript script({[&](wxDialog& d) {
            cfg(d)->m_enabled->SetValue(on);
            twtest::PressButton(d, DragScrollerCfg::ID_DONE);
        }});
        Command(DragScroller::MenuId());
        Pump();
    };
    enable(false);
    EXPECT_FALSE(module.IsAttachedTo(Editor()));
    EXPECT_FALSE(module.IsAttached());
    // Created while the module is switched off, so its attachment below can only come from
    // switching it on.
    auto* dialog = new wxDialog(m_frame, wxID_ANY, wxT("other"), wxDefaultPosition, wxDefaultSize,
                                wxDEFAULT_DIALOG_STYLE, wxT("dialog"));
    enable(true);
    EXPECT_TRUE(module.IsAttachedTo(Editor()));
    EXPECT_TRUE(module.IsAttachedTo(dialog));
    // The toolkit delays the deletion of a top-level window, hence the Pump(). After that the
    // pointer only serves as a value to look up and must not be dereferenced.
    dialog->Destroy();
    Pump();
    EXPECT_FALSE(module.IsAttachedTo(dialog));
}
