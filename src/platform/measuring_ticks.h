// Calls back from within the toolkit's text measuring: work on the main thread
// that waits on one long call of the toolkit (a styled-text control lays out
// a very long line whole, measuring its text a piece at a time) is called
// between the pieces, so that it can keep a progress window going.
#pragma once

#include <functional>

namespace platform {

// While alive, the tick is called between the pieces of text the toolkit
// measures, at most every few milliseconds and never within itself (the
// progress window's own text is measured too). One at a time.
class MeasuringTicks
{
public:
    explicit MeasuringTicks(std::function<void()> tick);
    ~MeasuringTicks();
    MeasuringTicks(const MeasuringTicks&) = delete;
    MeasuringTicks& operator=(const MeasuringTicks&) = delete;
};

} // namespace platform
