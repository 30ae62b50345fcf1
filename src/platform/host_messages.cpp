// The host's half of the console messages: reading a request, acknowledging
// it, publishing the input field's text. Plain Xlib, so the stand-in host can
// compile this file on its own.
#include "platform/host_messages.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <mutex>

namespace {

// The windows named in a request belong to another client that may be gone.
// While one of these calls runs, X errors on its display are swallowed instead
// of ending the process (Xlib's default); errors on other displays still go to
// the handler that was there before.
std::mutex g_trapMutex;
Display* g_trapDisplay = nullptr;
bool g_trapHit = false;
int (*g_previousHandler)(Display*, XErrorEvent*) = nullptr;

int TrapHandler(Display* display, XErrorEvent* error)
{
    if (display == g_trapDisplay) {
        g_trapHit = true;
        return 0;
    }
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display) : m_lock(g_trapMutex)
    {
        XSync(display, False);
        g_trapDisplay = display;
        g_trapHit = false;
        g_previousHandler = XSetErrorHandler(TrapHandler);
        m_display = display;
    }
    ~ErrorTrap()
    {
        XSync(m_display, False);
        XSetErrorHandler(g_previousHandler);
        g_trapDisplay = nullptr;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // True when an error arrived since the trap was set (syncs first).
    bool Failed()
    {
        XSync(m_display, False);
        return g_trapHit;
    }

private:
    std::lock_guard<std::mutex> m_lock;
    Display* m_display = nullptr;
};

std::string ReadUtf8Property(Display* display, Window window, Atom property)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    ErrorTrap trap(display);
    const int status =
        XGetWindowProperty(display, window, property, 0, 1 << 24, False, AnyPropertyType,
                           &actualType, &actualFormat, &count, &remaining, &data);
    if (status == Success && data && actualFormat == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

} // namespace

bool ReadHostRequest(Display* display, const XEvent& event, HostRequest* request)
{
    *request = HostRequest();
    if (!display || event.type != ClientMessage || event.xclient.format != 32)
        return false;
    const XClientMessageEvent& message = event.xclient;
    const Atom setText = XInternAtom(display, HOST_SET_TEXT_MESSAGE, False);
    const Atom command = XInternAtom(display, HOST_COMMAND_MESSAGE, False);
    if (message.message_type != setText && message.message_type != command)
        return false;
    request->target = message.window;
    request->serial = message.data.l[HOST_SLOT_SERIAL];
    request->replyWindow = static_cast<unsigned long>(message.data.l[HOST_SLOT_REPLY_WINDOW]);
    if (message.message_type == setText) {
        request->kind = HostRequestKind::SetText;
        if (request->replyWindow)
            request->text = ReadUtf8Property(display, request->replyWindow,
                                             XInternAtom(display, HOST_SET_TEXT_PROPERTY, False));
    } else {
        request->kind = HostRequestKind::Command;
        request->commandId = message.data.l[HOST_SLOT_COMMAND_ID];
    }
    return true;
}

void AcknowledgeHostRequest(Display* display, const HostRequest& request, long result)
{
    if (!display || request.kind == HostRequestKind::NoRequest || !request.replyWindow)
        return;
    XEvent ack{};
    ack.xclient.type = ClientMessage;
    ack.xclient.display = display;
    ack.xclient.window = request.replyWindow;
    ack.xclient.message_type = XInternAtom(display, HOST_ACK_MESSAGE, False);
    ack.xclient.format = 32;
    ack.xclient.data.l[HOST_SLOT_SERIAL] = request.serial;
    ack.xclient.data.l[HOST_SLOT_RESULT] = result;
    ack.xclient.data.l[HOST_SLOT_ACK_WINDOW] = static_cast<long>(request.target);
    ErrorTrap trap(display);
    XSendEvent(display, request.replyWindow, False, NoEventMask, &ack);
}

void PublishConsoleInputText(Display* display, unsigned long fieldWindow, const std::string& text)
{
    if (!display || !fieldWindow)
        return;
    ErrorTrap trap(display);
    XChangeProperty(display, fieldWindow, XInternAtom(display, HOST_CONSOLE_INPUT_PROPERTY, False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
}
