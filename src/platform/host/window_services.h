// Top-level and child windows of every program on the display: enumeration,
// owning process, title, class, and the foreground window.
#pragma once

#include "platform/host/platform_base.h"

#include <functional>
#include <string>

namespace platform {

// Called for each window; returns false to stop the enumeration.
using WindowVisitor = std::function<bool(WindowHandle)>;

// Visits the display's top-level windows in stacking order, top first. Under
// a window manager these are the programs' own windows, not the manager's
// frames. False when there is no display.
bool EnumWindows(const WindowVisitor& visit);

// Visits every descendant of the window, each child followed by its own
// descendants, children in creation order. False when the window does not
// exist or there is no display.
bool EnumChildWindows(WindowHandle parent, const WindowVisitor& visit);

// The owning process of the window (_NET_WM_PID of the window or of its
// nearest ancestor that has one; 0 when none does) goes to *processId when
// that is not null. Returns the id of the window's input thread: on X11 the
// keyboard is the display's, so this is the process id too (1 when no
// process is known), and 0 when the window does not exist.
unsigned long GetWindowThreadProcessId(WindowHandle window, unsigned long* processId);

// The window's title as UTF-8 (_NET_WM_NAME, else WM_NAME); empty when it has
// none or does not exist.
std::string GetWindowText(WindowHandle window);

// The window's class (the class half of WM_CLASS), cut like a copy into a
// buffer of bufferChars characters: at most bufferChars - 1 of them.
std::string GetClassName(WindowHandle window, int bufferChars);

// The first direct child of the parent after childAfter (0: from the first
// child), in creation order, whose class equals className (ignoring ASCII
// case). 0 when there is none.
WindowHandle FindWindowEx(WindowHandle parent, WindowHandle childAfter,
                          const std::string& className);

// The top-level window that holds the input focus; 0 when no window has it.
WindowHandle GetForegroundWindow();

// Raises the window and the windows it owns (WM_TRANSIENT_FOR) above it and
// gives it the input focus, asking the window manager when there is one.
// False, with the last error set, when the window does not exist or there is
// no display.
bool SetForegroundWindow(WindowHandle window);

} // namespace platform
