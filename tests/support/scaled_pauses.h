// Shortens the program's fixed pauses for window tests that drive SketchUp,
// whose waits for it would otherwise take seconds each. The window tests'
// link hands every call of platform::Sleep and HostWait::Pause to wrappers
// here (see tests/CMakeLists.txt), so the program itself carries nothing
// for this.
#pragma once

namespace twtest {

// While one lives, each pause lasts the given share (0 to 1) of the time
// asked; before, and after it goes, the whole time.
class ScaledPauses
{
public:
    explicit ScaledPauses(double share);
    ~ScaledPauses();
    ScaledPauses(const ScaledPauses&) = delete;
    ScaledPauses& operator=(const ScaledPauses&) = delete;

private:
    double m_saved;
};

} // namespace twtest
