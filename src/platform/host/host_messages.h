// The window messages Tarnwick sends to the host's Ruby Console (set the input
// field's text, the OK command) and the host's answers, carried as X11 client
// messages and window properties. Both sides include this one header; the
// host-side half works on the host's own Xlib connection and needs no toolkit.
#pragma once

#include <string>

// Xlib's own names, declared here so that this header needs no X11 header.
struct _XDisplay;
typedef struct _XDisplay Display;
union _XEvent;
typedef union _XEvent XEvent;

// Atom names. A request is a client message (format 32) of type
// HOST_SET_TEXT_MESSAGE or HOST_COMMAND_MESSAGE sent to the target window;
// the receiver answers a sent (not posted) request with a HOST_ACK_MESSAGE to
// the request's reply window.
constexpr const char* HOST_SET_TEXT_MESSAGE = "_TARNWICK_SET_TEXT";
constexpr const char* HOST_COMMAND_MESSAGE = "_TARNWICK_COMMAND";
constexpr const char* HOST_ACK_MESSAGE = "_TARNWICK_ACK";

// The text of a set-text request: a UTF8_STRING property of this name on the
// request's reply window, written before the request is sent. A set-text
// request is therefore always sent, never posted.
constexpr const char* HOST_SET_TEXT_PROPERTY = "_TARNWICK_SET_TEXT_DATA";

// The current text of the console's input field: a UTF8_STRING property of
// this name on the field's own window, kept up to date by the host.
constexpr const char* HOST_CONSOLE_INPUT_PROPERTY = "_TARNWICK_CONSOLE_INPUT_TEXT";

// Slots of a request's data.l[]: HOST_SLOT_SERIAL numbers the request (the
// acknowledgement repeats it), HOST_SLOT_REPLY_WINDOW is the window to
// acknowledge to (0 for a posted request, which is never acknowledged),
// HOST_SLOT_COMMAND_ID the command of a command request.
// Slots of an acknowledgement: HOST_SLOT_SERIAL, HOST_SLOT_RESULT (the
// receiver's result; 0 means failure) and HOST_SLOT_ACK_WINDOW (the window
// the request was sent to).
constexpr int HOST_SLOT_SERIAL = 0;
constexpr int HOST_SLOT_REPLY_WINDOW = 1;
constexpr int HOST_SLOT_COMMAND_ID = 2;
constexpr int HOST_SLOT_RESULT = 1;
constexpr int HOST_SLOT_ACK_WINDOW = 2;

// The dialog command of the OK button.
constexpr long HOST_COMMAND_OK = 1;

enum class HostRequestKind
{
    NoRequest,
    SetText,
    Command,
};

// One request as the host received it.
struct HostRequest
{
    HostRequestKind kind = HostRequestKind::NoRequest;
    unsigned long target = 0;      // the window the request was sent to
    unsigned long replyWindow = 0; // 0 when the request was posted
    long serial = 0;
    std::string text; // set-text: the new text (UTF-8)
    long commandId = 0;
};

// Reads a request out of an event the host took from its queue. False, with
// the request left as NoRequest, for any other event. A set-text request whose
// text cannot be read (the sender is gone) still gives the request, with an
// empty text.
bool ReadHostRequest(Display* display, const XEvent& event, HostRequest* request);

// Answers a sent request with the result (non-zero for success); does nothing
// for a posted one. A reply window that no longer exists is ignored.
void AcknowledgeHostRequest(Display* display, const HostRequest& request, long result);

// Publishes the input field's current text (UTF-8) on the field's window, for
// the program to read.
void PublishConsoleInputText(Display* display, unsigned long fieldWindow, const std::string& text);
