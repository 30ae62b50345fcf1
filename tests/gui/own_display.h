// Every window test process runs on an X server of its own, started before
// the toolkit connects: the keyboard focus, the pointer, the X selections, a
// window manager and the windows a modal loop waits for are the display's,
// and with one display to each process ctest runs the window tests side by
// side. The toolkit and every program a test starts use that display. With
// the accessibility bridge on, the process has a session bus of its own too:
// a stand-in screen reader on a shared accessibility bus would listen to
// every test's program, and the bridge does more for a program that has a
// reader listening. Both servers end with the process (ended earlier, the
// toolkit's last words to the display at exit would end the process with an
// error).
#pragma once

namespace twtest {

// Before the toolkit starts: starts an X server (Xvfb) and points DISPLAY at
// it. Its screen is TW_TEST_SCREEN's ("1024x768x24", as Xvfb takes it), else
// the screen of the display in DISPLAY, else 1600x1200x24. False when it did
// not start.
bool TakeADisplayOfItsOwn();

// Before the toolkit starts, once the display is the process's own: when the
// accessibility bridge is on, starts a session bus (dbus-daemon) that knows
// that display and points DBUS_SESSION_BUS_ADDRESS at it. False when one was
// needed and did not start.
bool TakeASessionBusOfItsOwnIfTheBridgeIsOn();

} // namespace twtest
