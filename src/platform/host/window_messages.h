// Messages to another program's windows: setting an edit field's text and the
// OK command, posted (no wait) or sent (wait for the receiver's answer, with
// a bound). The wire form is in host_messages.h, shared with the host.
#pragma once

#include "platform/host/platform_base.h"

#include <functional>
#include <string>

namespace platform {

// How long a sent message waits for the receiver's answer by default.
constexpr int SEND_MESSAGE_TIMEOUT_MS = 5000;

constexpr int IDOK = 1;

// Asked now and then while a sent message waits for its answer: true gives
// the wait up (the receiver was stopped, say, and will answer nothing soon).
using GiveUpWaiting = std::function<bool()>;

// Sets the text of the window (an edit field) and waits for the receiver.
// Returns the receiver's result (non-zero when it took the text); 0 on
// failure, with the last error ERROR_INVALID_WINDOW_HANDLE (no such window,
// or it went away), ERROR_TIMEOUT (no answer in time), ERROR_CANCELLED (given
// up; the message stays on its way) or ERROR_INVALID_HANDLE (no display).
long SendSetTextMessage(WindowHandle window, const std::string& utf8Text,
                        int timeoutMs = SEND_MESSAGE_TIMEOUT_MS, const GiveUpWaiting& giveUp = {});

// Posts a dialog command (IDOK) to the window without waiting. False, with
// the last error set as above, when it could not be delivered.
bool PostCommandMessage(WindowHandle window, int commandId);

// Sends a dialog command and waits for the receiver's answer: its result, or
// 0 with the last error set as for SendSetTextMessage.
long SendCommandMessage(WindowHandle window, int commandId, int timeoutMs = SEND_MESSAGE_TIMEOUT_MS,
                        const GiveUpWaiting& giveUp = {});

} // namespace platform

// The companion library's one function: the current text (UTF-8) of the host
// console's input field, as the host publishes it on the field's window;
// empty when no field publishes one. The text stays valid until the calling
// thread calls this again.
const char* DozoGetRubyConsoleInputText();
