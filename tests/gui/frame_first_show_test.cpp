// The main window's first show under a window manager: the toolkit puts the
// show off until the manager has said how large its decorations are, and the
// window must be laid out at its own size all the same, never squeezed.
#include <gtest/gtest.h>

#include "app/tarnwick_app.h"
#include "platform/first_show.h"
#include "platform/toolkit_patches.h"
#include "support/test_support.h"
#include "ui/menu_manager.h"
#include "window_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <vector>

TEST(MainFrameFirstShow, IsLaidOutAtItsOwnSizeUnderAWindowManager)
{
    if (!platform::ToolkitPatchOn(platform::ToolkitPatch::FirstShowAtOwnSize))
        GTEST_SKIP() << "off, wx lays the window out at a placeholder of 2 by 1 pixels first, and "
                        "GTK complains of every bar and notebook squeezed into it";
    twtest::WindowManager openbox;
    ASSERT_TRUE(twtest::WindowManager::IsManaged());

    const wxSize asked(680, 850);
    auto* frame = new TwEditorFrame(nullptr, wxID_ANY, "P", wxPoint(0, 0), asked);
    TwEditorOptions options = wxGetApp().CreateStartupOptions();
    options.SetOption(
        TWE_OPTION_FRAME,
        wxString::Format("%ld", long(TWE_FRAME_NOTEBOOK | TWE_FRAME_SIDEBAR | TWE_FRAME_TOOLBAR |
                                     TWE_FRAME_MENUBAR | TWE_FRAME_STATUSBAR)));
    options.GetMenuManager()->InitForNotebook();
    frame->CreateOptions(options);
    std::vector<wxSize> sizes;
    frame->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
        sizes.push_back(event.GetSize());
        event.Skip();
    });

    platform::ShowTopLevel(*frame);
    bool onScreen = false;
    platform::WhenOnScreen(frame, [&] { onScreen = true; });
    ASSERT_TRUE(twtest::PumpUntil([&] { return onScreen; }));
    // Laid out again once the manager has framed it: the last size is final.
    ASSERT_TRUE(twtest::PumpUntil([&] {
        return !sizes.empty() && sizes.back().x >= asked.x / 2 && sizes.back().y >= asked.y / 2;
    }));

    // The frame, and the notebook inside it, never had less than half the size.
    for (const wxSize& size : sizes) {
        EXPECT_GE(size.x, asked.x / 2) << size.x << "x" << size.y;
        EXPECT_GE(size.y, asked.y / 2) << size.x << "x" << size.y;
    }
    const wxSize notebook = frame->GetEditorNotebook()->GetSize();
    EXPECT_GE(notebook.x, asked.x / 2);
    EXPECT_GE(notebook.y, asked.y / 2);
    frame->Destroy();
    twtest::PumpEvents();
}
