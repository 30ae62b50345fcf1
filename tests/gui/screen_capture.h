// What the display shows, read back from the X server: what the user sees once
// the toolkit has drawn, for tests of what a window looks like.
#pragma once

#include "support/test_support.h"

#include <wx/image.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace twtest {

// The screen's pixels in the rectangle (screen coordinates); an empty image
// when they cannot be read.
inline wxImage CaptureScreen(const wxRect& rect)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display || rect.IsEmpty()) {
        if (display)
            XCloseDisplay(display);
        return wxImage();
    }
    XImage* shot = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y,
                             unsigned(rect.width), unsigned(rect.height), AllPlanes, ZPixmap);
    wxImage image;
    if (shot) {
        image.Create(rect.width, rect.height, false);
        for (int y = 0; y < rect.height; ++y) {
            for (int x = 0; x < rect.width; ++x) {
                const unsigned long pixel = XGetPixel(shot, x, y);
                image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
            }
        }
        XDestroyImage(shot);
    }
    XCloseDisplay(display);
    return image;
}

// The window's client area as shown, after pending drawing is done.
inline wxImage CaptureWindow(wxWindow* window)
{
    window->Update();
    PumpEvents();
    return CaptureScreen(wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize()));
}

// Whether two captures show the same pixels.
inline bool SameImage(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return false;
    const size_t bytes = size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3;
    return std::equal(a.GetData(), a.GetData() + bytes, b.GetData());
}

// The window as shown once it has settled: the theme fades some changes in
// (a button turning insensitive, for one), so it is read until two readings
// a little apart agree, for at most two seconds.
inline wxImage CaptureSettledWindow(wxWindow* window)
{
    wxImage last = CaptureWindow(window);
    for (int tries = 0; tries < 40; ++tries) {
        for (int n = 0; n < 5; ++n) {
            PumpEvents(1);
            wxMilliSleep(10);
        }
        wxImage now = CaptureWindow(window);
        if (SameImage(now, last))
            return now;
        last = now;
    }
    return last;
}

} // namespace twtest
