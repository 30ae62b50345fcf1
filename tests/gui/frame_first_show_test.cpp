// The main window's first show under a window manager: the toolkit puts the
// show off until the manager has said how large its decorations are, and the
// window must be laid out at its own size all the same, never squeezed. With
// the toolkit patch off (PatchesOff.*) the window is the toolkit's
// placeholder meanwhile, and its contents wait, never laid out at it; GTK
// complains of nothing either way (a complaint fails the test).
#include <gtest/gtest.h>

#include "app/tarnwick_app.h"
#include "first_shown_frame.h"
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
    twtest::FirstShownFrame shown("P", asked);
    ASSERT_NE(shown.notebook, nullptr);
    const std::vector<wxSize>& sizes = shown.sizes;
    ASSERT_TRUE(shown.Show());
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
    ASSERT_TRUE(twtest::PumpUntil([&] { return shown.notebook->IsShownOnScreen(); }));
    shown.notebookSizes.push_back(shown.notebook->GetSize());
    for (const wxSize& size : shown.notebookSizes) {
        EXPECT_GE(size.x, asked.x / 2) << size.x << "x" << size.y;
        EXPECT_GE(size.y, asked.y / 2) << size.x << "x" << size.y;
    }
}
