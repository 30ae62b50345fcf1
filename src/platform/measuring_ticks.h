// Calls back from within the toolkit's text measuring: work on the main thread
// that waits on one long call of the toolkit (a styled-text control lays out
// a very long line whole, measuring its text a piece at a time) is called
// between the pieces, so that it can keep a progress window going.
//
// A workaround that leans on how the toolkit measures text, as found in
// Debian 12's wxWidgets 3.2.2 (GTK 3.24.38, Pango 1.50.12, GLib 2.74): the
// control's measuring goes through a Cairo context that makes a Pango layout
// from the default Pango-Cairo font map for each piece, and Pango asks that
// map for its serial number as it lays the piece out. Only the one call is
// patched: while a MeasuringTicks lives, a font map of the same kind that
// ticks in that ask is the default, and the map that was the default before
// is put back when it goes.
#pragma once

#include <chrono>
#include <functional>

namespace platform {

// While alive, the tick is called between the pieces of text the toolkit
// measures, at most every few milliseconds and never within itself (the
// progress window's own text is measured too). One at a time; keep it around
// the one call that needs it, since everything measured meanwhile (other
// windows painting) goes through the ticking font map.
class MeasuringTicks
{
public:
    explicit MeasuringTicks(std::function<void()> tick);
    ~MeasuringTicks();
    MeasuringTicks(const MeasuringTicks&) = delete;
    MeasuringTicks& operator=(const MeasuringTicks&) = delete;

    // The least time between two ticks.
    static constexpr std::chrono::milliseconds TICK_EVERY{20};
    // For tests, which must not lean on a layout being slow: the least time
    // between two ticks from now on (zero: every piece measured ticks).
    static void SetTickEveryForTests(std::chrono::milliseconds every);

private:
    bool m_installed = false; // false for one made while another lives
};

} // namespace platform
