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
// patched: while a LongLayoutTicks lives, a font map of the same kind that
// ticks in that ask is the default, and the map that was the default before
// is put back when it goes. A toolkit patch (see toolkit_patches.h): off, or
// on other versions, nothing ticks and the call runs whole.
#pragma once

#include <functional>
#include <memory>

class wxTimer;

namespace platform {

// While alive, the tick is called between the pieces of text the toolkit
// measures, at the first and then every few dozen, never within itself (the
// progress window's own text is measured too); the tick decides itself how
// often to do more than return. One at a time; keep it around the one call
// that needs it.
//
// A tick that lets events through runs them inside the call, so meanwhile
// the program stays out of it: no view of the styled-text control paints
// (every one is frozen: one painting would lay out text within the layout,
// a view of the same document the same line), and no command, key, click or
// pointer motion reaches a window other than the progress window the tick
// keeps going. A paint asked for meanwhile comes once it goes; the input is
// refused, as the progress window of a long job refuses it. The program's
// own work waits too: what RunOutsideTextLayout is given, the events posted
// to the program (calls after), the ticks of its timers and, as the toolkit
// sends no idle time meanwhile, the idle handlers. A timer that ticked
// meanwhile ticks once from the event loop after the call: a repeating one
// if it still runs, a one-shot one unless it was started again. (A timer
// class of its own that does its work in Notify, not in a handler of its
// event, is not held.)
class LongLayoutTicks
{
public:
    explicit LongLayoutTicks(std::function<void()> tick);
    ~LongLayoutTicks();
    LongLayoutTicks(const LongLayoutTicks&) = delete;
    LongLayoutTicks& operator=(const LongLayoutTicks&) = delete;

private:
    class ProgramHeld;
    std::unique_ptr<ProgramHeld> m_held;
};

// While alive, the timer's ticks go on while a LongLayoutTicks holds the
// program: for a timer whose work reaches no document itself, as handing on
// keys that were held back, which the hold refuses to any window but the
// progress window as it refuses typing. Declared after the timer.
class TimerTicksThroughTextLayout
{
public:
    explicit TimerTicksThroughTextLayout(const wxTimer& timer);
    ~TimerTicksThroughTextLayout();
    TimerTicksThroughTextLayout(const TimerTicksThroughTextLayout&) = delete;
    TimerTicksThroughTextLayout& operator=(const TimerTicksThroughTextLayout&) = delete;

private:
    const wxTimer& m_timer;
};

// Runs the action now, or, while a LongLayoutTicks holds the program, from
// the event loop once it has gone. For work that GLib's own sources start
// (a child's end, a termination signal): none may reach a document while the
// toolkit lays text out.
void RunOutsideTextLayout(std::function<void()> action);

} // namespace platform
