// What a window shows, read back from the X server: what the user sees once
// the toolkit has drawn, for tests of what a window looks like. The pixels are
// the window's own, kept by the display apart from the screen's, so that
// another window over it (another test's, a program's) does not change them.
#pragma once

#include "support/test_support.h"

#include <wx/image.h>
#include <wx/stopwatch.h>
#include <wx/window.h>

#include <algorithm>

namespace twtest {

// The pixels of the part (screen coordinates, in the toolkit's units) as the
// window's top-level window holds them, at the display's scale; an empty
// image when they cannot be read (the window is not shown, or the part is
// not all inside it).
wxImage CaptureShown(wxWindow* window, const wxRect& part);

// The whole of another program's top-level window (an X window of its own).
wxImage CaptureOtherProgramWindow(unsigned long xWindow);

// The window's client area as shown, after pending drawing is done.
inline wxImage CaptureWindow(wxWindow* window)
{
    window->Update();
    PumpEvents();
    return CaptureShown(window,
                        wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

// Whether two captures show the same pixels.
inline bool SameImage(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const size_t bytes = size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3;
    return std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

// Whether the drawn picture shows all of the expected one, a control drawn at
// the least size GTK draws it at: along the direction it begins with the
// expected picture's first lines and ends with its last ones, so that only
// the empty middle may be longer. Both are as wide (or as high) across it;
// `inset` pixels at both ends of each line are not compared.
inline bool ShowsAllOf(const wxImage& drawn, const wxImage& expected, wxOrientation along,
                       int inset = 0)
{
    if (!drawn.IsOk() || !expected.IsOk())
        return false;
    const bool columns = along == wxHORIZONTAL;
    const int across = columns ? drawn.GetHeight() : drawn.GetWidth();
    if (across != (columns ? expected.GetHeight() : expected.GetWidth()))
        return false;
    const int length = columns ? drawn.GetWidth() : drawn.GetHeight();
    const int least = columns ? expected.GetWidth() : expected.GetHeight();
    // Whether line `d` of the drawn picture is line `e` of the expected one.
    const auto same = [&](int d, int e) {
        for (int i = inset; i < across - inset; ++i) {
            const int dx = columns ? d : i, dy = columns ? i : d;
            const int ex = columns ? e : i, ey = columns ? i : e;
            if (drawn.GetRed(dx, dy) != expected.GetRed(ex, ey) ||
                drawn.GetGreen(dx, dy) != expected.GetGreen(ex, ey) ||
                drawn.GetBlue(dx, dy) != expected.GetBlue(ex, ey))
                return false;
        }
        return true;
    };
    int begins = 0;
    while (begins < least && begins < length && same(begins, begins))
        ++begins;
    int ends = 0;
    while (ends < least && ends < length && same(length - 1 - ends, least - 1 - ends))
        ++ends;
    return begins + ends >= least;
}

// The window as shown once it has settled: the theme fades some changes in
// (a button turning insensitive, for one), so it is read until two readings
// a little apart agree.
inline wxImage CaptureSettledWindow(wxWindow* window)
{
    wxImage last = CaptureWindow(window);
    wxStopWatch apart;
    PumpUntil([&] {
        if (apart.Time() < 50)
            return false;
        const wxImage now = CaptureWindow(window);
        const bool settled = SameImage(now, last);
        last = now;
        apart.Start();
        return settled;
    });
    return last;
}

} // namespace twtest
