// The main window's first show under a window manager: the toolkit puts the
// show off until the manager has said how large its decorations are, and the
// window must be laid out at its own size all the same, never squeezed. With
// the toolkit patch off (PatchesOff.*) the window is the toolkit's
// placeholder meanwhile, and its contents wait, never laid out at it; GTK
// complains of nothing either way (a complaint fails the test).
#include <gtest/gtest.h>

#include "app/tarnwick_app.h"
#include "gui/own_display.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/toolkit_patches.h"
#include "support/test_support.h"
#include "ui/menu_manager.h"
#include "window_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"

#include <vector>

TEST(MainFrameFirstShow, IsLaidOutAtItsOwnSizeUnderAWindowManager)
{
    const bool ownSize = platform::ToolkitPatchOn(platform::ToolkitPatch::FirstShowAtOwnSize);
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
    // The notebook's sizes while it shows with its window.
    TwEditorNotebook* notebook = frame->GetEditorNotebook();
    ASSERT_NE(notebook, nullptr);
    std::vector<wxSize> notebookSizes;
    notebook->Bind(wxEVT_SIZE, [&](wxSizeEvent& event) {
        if (notebook->IsShownOnScreen())
            notebookSizes.push_back(event.GetSize());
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

    // The frame (off, but for the toolkit's placeholder) never had less than
    // half the size, nor the notebook inside it while it showed.
    if (ownSize) {
        for (const wxSize& size : sizes) {
            EXPECT_GE(size.x, asked.x / 2) << size.x << "x" << size.y;
            EXPECT_GE(size.y, asked.y / 2) << size.x << "x" << size.y;
        }
    }
    ASSERT_TRUE(twtest::PumpUntil([&] { return notebook->IsShownOnScreen(); }));
    notebookSizes.push_back(notebook->GetSize());
    for (const wxSize& size : notebookSizes) {
        EXPECT_GE(size.x, asked.x / 2) << size.x << "x" << size.y;
        EXPECT_GE(size.y, asked.y / 2) << size.x << "x" << size.y;
    }
    frame->Destroy();
    twtest::PumpEvents();
}
