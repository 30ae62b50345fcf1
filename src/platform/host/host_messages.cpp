// The host's half of the console messages: reading a request, acknowledging
// it, publishing the input field's text. Plain Xlib, so the stand-in host can
// compile this file on its own.
#include "platform/host/host_messages.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

// The per-connection error hook (XESetError) is declared with the extension
// writer's interface, which also defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace {

// The windows named in a request belong to another client that may be gone.
// While one of these calls runs, X errors on the host's connection are
// swallowed instead of ending the host (Xlib's default). The hook belongs to
// the connection, so the process-wide error handler is never touched; the
// connection carries a mark once its hook is in place.
constexpr int HOOK_MARK = 0x54574B48;
thread_local int t_trapDepth = 0;

int SwallowWhileTrapped(Display*, xError*, XExtCodes*, int* returnCode)
{
    if (t_trapDepth == 0)
        return False; // not ours: the host's own error handler decides
    *returnCode = 0;
    return True;
}

void EnsureErrorHook(Display* display)
{
    XEDataObject object;
    object.display = display;
    XExtData** marks = XEHeadOfExtensionList(object);
    if (XFindOnExtensionList(marks, HOOK_MARK))
        return;
    XExtCodes* codes = XAddExtension(display);
    if (!codes)
        return;
    XESetError(display, codes->extension, SwallowWhileTrapped);
    // Freed by Xlib when the connection closes.
    auto* mark = static_cast<XExtData*>(std::calloc(1, sizeof(XExtData)));
    if (!mark)
        return;
    mark->number = HOOK_MARK;
    XAddToExtensionList(marks, mark);
}

class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display) : m_display(display)
    {
        EnsureErrorHook(display);
        // Errors of the host's own earlier requests are not ours to swallow.
        XSync(display, False);
        ++t_trapDepth;
    }
    ~ErrorTrap()
    {
        // Errors of the trapped requests arrive by this sync at the latest.
        XSync(m_display, False);
        --t_trapDepth;
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    Display* m_display;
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
