// Window tests under a window manager run on a display of their own: openbox
// manages every window of the display it runs on, and a test of focus or
// activation must not share it with whatever else a run shows meanwhile.
// The tests name themselves (TW_UNDER_A_WINDOW_MANAGER); before the toolkit
// starts, a process that is to run one of them starts an X server of its own
// like the one it was given, and the toolkit and every program it starts use
// that one. The server ends with the process (ended earlier, the toolkit's
// last words to it at exit would end the process with an error).
#pragma once

namespace twtest {

// Names tests (a pattern of full test names, as the test framework's filter
// takes them) that start a window manager. For static initialisation.
bool RunUnderAWindowManager(const char* pattern);

// Before the toolkit starts: when a test this run is to run is named above,
// starts a display of the same screen size as the one in DISPLAY and points
// DISPLAY at it. False when one was needed and could not start.
bool TakeADisplayOfItsOwnIfNeeded();

// Whether this process runs on a display it started for itself.
bool OnADisplayOfItsOwn();

} // namespace twtest

#define TW_UNDER_A_WINDOW_MANAGER_JOIN2(a, b) a##b
#define TW_UNDER_A_WINDOW_MANAGER_JOIN(a, b) TW_UNDER_A_WINDOW_MANAGER_JOIN2(a, b)
// Names the tests of the pattern as ones that start a window manager.
#define TW_UNDER_A_WINDOW_MANAGER(pattern)                                                         \
    [[maybe_unused]] static const bool TW_UNDER_A_WINDOW_MANAGER_JOIN(                             \
        twUnderAWindowManager, __LINE__) = twtest::RunUnderAWindowManager(pattern)
