// Sending and posting the console messages over the calling thread's
// connection, and reading the console input text the host publishes.
#include "platform/host/window_messages.h"

#include "platform/host/host_messages.h"
#include "platform/host/x11_connection.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <poll.h>

namespace platform {

namespace {

// Numbers the requests of this thread from 1 on, posted ones included, so that an answer can be
// matched to its request.
thread_local long t_lastSerial = 0;

bool WaitForInput(Display* display, int milliseconds)
{
    // Xlib may already have read events off the socket into its own queue, where poll would not
    // see them. XPending looks there first, and it also flushes the output buffer, so a request
    // still held there goes out before the wait. A failed poll counts as no input.
    if (XPending(display) > 0)
        return true;
    pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
    return poll(&descriptor, 1, milliseconds) > 0;
}

// Waits for the acknowledgement of the serial on the connection's mailbox;
// acknowledgements of earlier requests that timed out are dropped.
long WaitForAck(X11Connection& connection, Window target, long serial, int timeoutMs,
                const GiveUpWaiting& giveUp)
{
    Display* display = connection.Dpy();
    const Atom ackType = connection.Intern(HOST_ACK_MESSAGE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    // While waiting, look now and then whether the receiver has gone away.
    constexpr int CHECK_EVERY_MS = 100;
    for (;;) {
        XEvent event;
        // This takes only client messages for the mailbox out of the queue; other events stay for
        // whoever reads them. The queue is emptied before the deadline is looked at, so an answer
        // already there counts even when the time is up.
        while (XCheckTypedWindowEvent(display, connection.Mailbox(), ClientMessage, &event)) {
            if (event.xclient.message_type == ackType &&
                event.xclient.data.l[HOST_SLOT_SERIAL] == serial)
                return event.xclient.data.l[HOST_SLOT_RESULT];
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            SetLastError(ERROR_TIMEOUT);
            return 0;
        }
        if (giveUp && giveUp()) {
            SetLastError(ERROR_CANCELLED);
            return 0;
        }
        // Waits in slices: a timeout of 250 ms is spent as about 100, 100 and 50. The target is
        // looked up only after a slice without input.
        if (!WaitForInput(display, int(std::min<long long>(left, CHECK_EVERY_MS))) &&
            !connection.WindowExists(target)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
    }
}

// The common path of the posted and the sent messages. Returns 1 for a delivered post, the
// receiver's own result for a send, and 0 on failure.
long Deliver(WindowHandle target, const char* messageType, long commandId, const std::string* text,
             bool wait, int timeoutMs, const GiveUpWaiting& giveUp = {})
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return 0;
    // Clears an error left by an earlier call, so that a receiver's result of 0 can be told from a
    // failure, which sets one.
    SetLastError(ERROR_SUCCESS);
    if (!connection->WindowExists(target)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    Display* display = connection->Dpy();
    // A client message carries just five 32-bit values, so the text travels as a property on the
    // mailbox. It must be set before the event is sent: the server handles one connection's
    // requests in order, so the receiver finds it in place.
    if (text)
        XChangeProperty(display, connection->Mailbox(), connection->Intern(HOST_SET_TEXT_PROPERTY),
                        connection->Intern("UTF8_STRING"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text->data()),
                        static_cast<int>(text->size()));
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = target;
    request.xclient.message_type = connection->Intern(messageType);
    request.xclient.format = 32;
    const long serial = ++t_lastSerial;
    request.xclient.data.l[HOST_SLOT_SERIAL] = serial;
    // A reply window of 0 marks a post: there is nowhere to answer to.
    request.xclient.data.l[HOST_SLOT_REPLY_WINDOW] = wait ? long(connection->Mailbox()) : 0;
    request.xclient.data.l[HOST_SLOT_COMMAND_ID] = commandId;
    // The target can vanish between the check above and the send; a change in the error count
    // across the send is taken as that.
    const unsigned long errorsBefore = connection->ErrorCount();
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events that client selected.
    XSendEvent(display, target, False, NoEventMask, &request);
    if (connection->ErrorCount() != errorsBefore) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    return wait ? WaitForAck(*connection, target, serial, timeoutMs, giveUp) : 1;
}

// The first window, top-level windows top first and each followed by its
// descendants, that carries the property.
Window FindWindowWithProperty(X11Connection& connection, Window parent, Atom property)
{
    for (Window child : connection.Children(parent)) {
        // A child is tested before its descendants. The parent passed in is not tested, so a
        // caller that cares about it must do so itself.
        if (connection.HasProperty(child, property))
            return child;
        if (Window found = FindWindowWithProperty(connection, child, property))
            return found;
    }
    return 0;
}

} // namespace

long SendSetTextMessage(WindowHandle window, const std::string& utf8Text, int timeoutMs,
                        const GiveUpWaiting& giveUp)
{
    return Deliver(window, HOST_SET_TEXT_MESSAGE, 0, &utf8Text, true, timeoutMs, giveUp);
}

bool PostCommandMessage(WindowHandle window, int commandId)
{
    return Deliver(window, HOST_COMMAND_MESSAGE, commandId, nullptr, false, 0) != 0;
}

long SendCommandMessage(WindowHandle window, int commandId, int timeoutMs,
                        const GiveUpWaiting& giveUp)
{
    return Deliver(window, HOST_COMMAND_MESSAGE, commandId, nullptr, true, timeoutMs, giveUp);
}

} // namespace platform

// Returns an empty string rather than null on failure. The buffer is cleared first, so a failed
// call does not repeat the previous text.
const char* DozoGetRubyConsoleInputText()
{
    thread_local std::string text;
    text.clear();
    platform::X11Connection* connection = platform::X11Connection::ForThisThread();
    if (!connection)
        return text.c_str();
    const Atom property = connection->Intern(HOST_CONSOLE_INPUT_PROPERTY);
    std::vector<Window> topLevels = connection->Children(connection->Root());
    // The list runs from the bottom window to the top one; walking it backwards lets the topmost
    // window with a field win.
    for (auto it = topLevels.rbegin(); it != topLevels.rend(); ++it) {
        const Window field = connection->HasProperty(*it, property)
                                 ? *it
                                 : platform::FindWindowWithProperty(*connection, *it, property);
        // The search ends at the first field found, even when its text is empty.
        if (field) {
            text = connection->ReadStringProperty(field, property);
            break;
        }
    }
    return text.c_str();
}
