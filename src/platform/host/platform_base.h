// What every service of the platform layer shares: the window handle type,
// the calling thread's last error code, and sleeping.
#pragma once

namespace platform {

// An X11 window id; 0 is no window.
using WindowHandle = unsigned long;

// Last-error codes, numbered as the system the program was written for
// numbers them, so that messages showing them read the same.
constexpr unsigned long ERROR_SUCCESS = 0;
constexpr unsigned long ERROR_FILE_NOT_FOUND = 2;           // registry key or value missing
constexpr unsigned long ERROR_INVALID_HANDLE = 6;           // no X display to talk to
constexpr unsigned long ERROR_INVALID_PARAMETER = 87;       // a request the layer cannot carry out
constexpr unsigned long ERROR_INVALID_WINDOW_HANDLE = 1400; // the window does not exist
constexpr unsigned long ERROR_NONE_MAPPED = 1332;           // unknown user name
constexpr unsigned long ERROR_TIMEOUT = 1460;   // a sent message was not acknowledged in time
constexpr unsigned long ERROR_CANCELLED = 1223; // the caller stopped waiting for an answer

// The calling thread's last error, set by every call of the layer that fails.
unsigned long GetLastError();
void SetLastError(unsigned long code);

// Sleeps for the given milliseconds.
void Sleep(unsigned long milliseconds);

} // namespace platform
