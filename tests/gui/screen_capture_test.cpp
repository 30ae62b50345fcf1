// The window tests read a window's own pixels: another window over it on the
// display (another test's, another program's) leaves what they read alone.
#include "gui/screen_capture.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

// After the test framework and the toolkit: Xlib's macros (None, Bool) would
// break them.
#include "gui/x11_test_windows.h"

namespace {

// Whether every pixel of the image has the colour.
bool AllOf(const wxImage& image, const wxColour& colour)
{
    if (!image.IsOk())
        return false;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) != colour)
                return false;
    return true;
}

} // namespace

TEST(ScreenCapture, AWindowUnderAnotherProgramsWindowIsReadAsItDrawsItself)
{
    const wxColour red(0xE0, 0x10, 0x10), blue(0x10, 0x10, 0xE0);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Covered", wxPoint(40, 40), wxSize(160, 120));
    frame->SetBackgroundColour(red);
    frame->Show();
    ASSERT_TRUE(twtest::PumpUntil([frame] { return frame->IsShownOnScreen(); }));
    twtest::PumpEvents();

    // Another program's window, black, over all of it before it is first read.
    twtest::X11TestWindows other;
    const Window cover = other.TopLevel("Cover", 0, "Cover");
    const wxRect shown(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    XMoveResizeWindow(other.Dpy(), cover, shown.x - 10, shown.y - 10, unsigned(shown.width + 20),
                      unsigned(shown.height + 20));
    XRaiseWindow(other.Dpy(), cover);
    XSync(other.Dpy(), False);
    twtest::PumpEvents();
    EXPECT_TRUE(AllOf(twtest::CaptureWindow(frame), red)) << "read while covered";

    // What it draws while covered is what is read.
    frame->SetBackgroundColour(blue);
    frame->Refresh();
    EXPECT_TRUE(twtest::PumpUntil([frame, blue] {
        return AllOf(twtest::CaptureWindow(frame), blue);
    })) << "drawn again while covered";

    // And the other program's window is read as it is, our window over it.
    frame->SetSize(wxRect(shown.x - 20, shown.y - 20, shown.width + 40, shown.height + 40));
    frame->Raise();
    twtest::PumpEvents();
    EXPECT_TRUE(twtest::PumpUntil([cover] {
        return AllOf(twtest::CaptureOtherProgramWindow(cover), *wxBLACK);
    })) << "another program's window under ours";
    frame->Destroy();
    twtest::PumpEvents();
}
