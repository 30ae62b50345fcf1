// The host's windows and the console messages Tarnwick sends to them.
#include "host_windows.h"

#include "host_log.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <utility>

namespace {

// Runs the X11 side of the host on one thread, in a loop that creates the windows, handles their
// events and draws the console. Requests to the console arrive as X events: one kind sets the
// input field's text, another confirms it and hands the line to the handler. ShowInConsole and
// Acknowledge leave the display alone: they queue their work in m_pending under m_lock and write a
// byte to a pipe that wakes the loop. Open must succeed before Run, since the loop uses the
// connection and the pipe it makes.
constexpr int CONSOLE_WIDTH = 520;
constexpr int CONSOLE_HEIGHT = 320;
constexpr int EDIT_HEIGHT = 24;
constexpr int LINE_HEIGHT = 14;
constexpr size_t MAX_OUTPUT_LINES = 200;

MenuKey MenuKeyOf(KeySym keysym)
{
    switch (keysym) {
    case XK_Escape:
        return MenuKey::Escape;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return MenuKey::Alt;
    case XK_w:
    case XK_W:
        return MenuKey::W;
    case XK_r:
    case XK_R:
        return MenuKey::R;
    default:
        return MenuKey::Other;
    }
}

} // namespace

HostWindows::HostWindows(const HostSwitches& switches, LineHandler onLine)
    : m_switches(switches), m_onLine(std::move(onLine))
{
}

HostWindows::~HostWindows()
{
    if (m_gc)
        XFreeGC(m_display, m_gc);
    if (m_display)
        XCloseDisplay(m_display);
    if (m_wakeRead >= 0)
        close(m_wakeRead);
    if (m_wakeWrite >= 0)
        close(m_wakeWrite);
}

bool HostWindows::Open()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        return false;
    int wake[2];
    if (pipe(wake) != 0)
        return false;
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    // Without O_NONBLOCK the draining read in Run would block once the pipe is empty, and the
    // windows would stop answering.
    fcntl(m_wakeRead, F_SETFL, O_NONBLOCK);
    fcntl(m_wakeRead, F_SETFD, FD_CLOEXEC);
    fcntl(m_wakeWrite, F_SETFD, FD_CLOEXEC);
    fcntl(ConnectionNumber(m_display), F_SETFD, FD_CLOEXEC);
    m_gc = XCreateGC(m_display, DefaultRootWindow(m_display), 0, nullptr);
    m_protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_deleteWindow = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    return true;
}

void HostWindows::Run()
{
    using Clock = std::chrono::steady_clock;
    const auto showMainAt =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(m_switches.mainWindowDelaySeconds));
    bool mainPending = !m_switches.noMainWindow;
    // Tests wait for this line to know that no main window will come.
    HostLog::Instance().Write("windows", mainPending ? "main window to come" : "no main window");
    for (;;) {
        if (mainPending && Clock::now() >= showMainAt) {
            mainPending = false;
            CreateMainWindow();
        }
        DoPending();
        // Every call that sends to the server also reads what has come in
        // (XFlush and XSync do, and so does XPending, which sends what is
        // buffered): an event read so waits in Xlib's queue, where poll
        // cannot see it. So the wait starts only with that queue empty, and
        // nothing touches the connection between that look and poll.
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            HandleEvent(event);
        }
        if (XEventsQueued(m_display, QueuedAlready) > 0)
            continue;
        int timeout = -1;
        if (mainPending) {
            // Whole milliseconds, rounded down: 1500.7 ms left waits 1500, and less than 1 ms
            // gives 0, so the loop goes round until the time has come. A negative timeout would
            // make poll wait for ever, hence the floor of 0.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(showMainAt - Clock::now());
            timeout = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        pollfd fds[2] = {{ConnectionNumber(m_display), POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        poll(fds, 2, timeout);
        if (fds[0].revents & (POLLERR | POLLHUP))
            _exit(1); // the display is gone, and with it every window
        char drain[64];
        // The bytes carry no data, so many wake-ups can be drained at once. DoPending runs after
        // this, at the top of the loop; work queued later leaves a fresh byte that ends the next
        // poll at once.
        while (read(m_wakeRead, drain, sizeof drain) > 0) {
        }
    }
}

void HostWindows::ShowInConsole(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Queued before the byte is written: the other way round, the loop could wake, find
        // nothing and go back to sleep with the text waiting.
        m_pending.shown.push_back(text);
    }
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = write(m_wakeWrite, &wake, 1);
}

void HostWindows::Acknowledge(const HostRequest& request, long result)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_pending.acknowledgements.emplace_back(request, result);
    }
    const char wake = 1;
    [[maybe_unused]] const ssize_t written = write(m_wakeWrite, &wake, 1);
}

void HostWindows::DoPending()
{
    // The swap empties the queue under the lock and keeps the X calls outside it, so callers do
    // not wait for the server.
    Pending pending;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        std::swap(pending, m_pending);
    }
    // Text goes before answers, so output queued before an answer is in the console's lines when
    // that answer is sent.
    for (const std::string& text : pending.shown)
        AppendOutput(text);
    for (const auto& [request, result] : pending.acknowledgements)
        AcknowledgeHostRequest(m_display, request, result);
}

void HostWindows::SetProcessAndClass(Window window, const char* className)
{
    // Xlib takes 32-bit property items as an array of long, even where long has 64 bits; an int
    // here would be read past its end.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XClassHint hint;
    // XClassHint wants writable strings, so the constant name is copied; the copies need to last
    // only until XSetClassHint returns.
    std::string name = className;
    std::string cls = className;
    hint.res_name = name.data();
    hint.res_class = cls.data();
    XSetClassHint(m_display, window, &hint);
}

Window HostWindows::CreateTopLevel(const char* className, int width, int height)
{
    const int screen = DefaultScreen(m_display);
    const Window window =
        XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 40, 40, width, height, 1,
                            BlackPixel(m_display, screen), WhitePixel(m_display, screen));
    SetProcessAndClass(window, className);
    // With this protocol set, a window manager's close button sends a ClientMessage, handled in
    // HandleEvent, instead of cutting the connection.
    XSetWMProtocols(m_display, window, &m_deleteWindow, 1);
    XSelectInput(m_display, window, KeyPressMask | ExposureMask | StructureNotifyMask);
    return window;
}

void HostWindows::CreateMainWindow()
{
    m_main = CreateTopLevel("SketchUp", 800, 600);
    ShowWithTitle(m_main, "Untitled - SketchUp");
}

// Tarnwick finds windows by their titles, so a title comes last, when the
// window is shown and has its children.
void HostWindows::ShowWithTitle(Window window, const char* title)
{
    XMapRaised(m_display, window);
    XStoreName(m_display, window, title);
    XChangeProperty(m_display, window, XInternAtom(m_display, "_NET_WM_NAME", False),
                    XInternAtom(m_display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title),
                    static_cast<int>(std::strlen(title)));
}

void HostWindows::OpenConsole()
{
    if (m_switches.noConsole)
        return;
    if (m_console) {
        // The menu item brings an open console to the front; it never closes it.
        XMapRaised(m_display, m_console);
        return;
    }
    m_console = CreateTopLevel("Ruby Console", CONSOLE_WIDTH, CONSOLE_HEIGHT);
    XSetTransientForHint(m_display, m_console, m_main);
    if (!m_switches.consoleWithoutEdit) {
        const int screen = DefaultScreen(m_display);
        m_edit = XCreateSimpleWindow(m_display, m_console, 4, CONSOLE_HEIGHT - EDIT_HEIGHT - 4,
                                     CONSOLE_WIDTH - 8, EDIT_HEIGHT, 1,
                                     BlackPixel(m_display, screen), WhitePixel(m_display, screen));
        SetProcessAndClass(m_edit, "Edit");
        XSelectInput(m_display, m_edit, KeyPressMask | ExposureMask);
        PublishConsoleInputText(m_display, m_edit, m_editText);
        XMapWindow(m_display, m_edit);
    }
    ShowWithTitle(m_console, "Ruby Console");
}

void HostWindows::HandleEvent(XEvent& event)
{
    HostRequest request;
    if (ReadHostRequest(m_display, event, &request)) {
        HandleRequest(request);
        return;
    }
    switch (event.type) {
    case KeyPress:
        HandleKey(event.xkey);
        break;
    case Expose:
        // The count tells how many Expose events are still to follow; Draw repaints all the text,
        // so the last one is enough.
        if (event.xexpose.count == 0)
            Draw(event.xexpose.window);
        break;
    case ClientMessage:
        if (event.xclient.message_type != m_protocols ||
            static_cast<Atom>(event.xclient.data.l[0]) != m_deleteWindow)
            break;
        if (event.xclient.window == m_console)
            XUnmapWindow(m_display, m_console); // closing hides; the menu shows it again
        else if (event.xclient.window == m_main)
            _exit(0);
        break;
    default:
        break;
    }
}

void HostWindows::HandleKey(XKeyEvent& key)
{
    // Index 0 gives the key without modifiers, so holding Shift does not change what is logged or
    // matched.
    const KeySym keysym = XLookupKeysym(&key, 0);
    const char* name = XKeysymToString(keysym);
    HostLog::Instance().Write("key", name ? name : "?");
    // Keys pressed in the console are logged but do not reach m_menuKeys, so they cannot change
    // its state.
    if (key.window == m_main && m_menuKeys.Press(MenuKeyOf(keysym)))
        OpenConsole();
}

void HostWindows::HandleRequest(const HostRequest& request)
{
    if (request.kind == HostRequestKind::SetText) {
        // The test for zero matters: a request for window 0 would otherwise match a field that
        // does not exist.
        if (!m_edit || request.target != m_edit) {
            AcknowledgeHostRequest(m_display, request, 0);
            return;
        }
        if (!m_switches.stopOnText.empty() &&
            request.text.find(m_switches.stopOnText) != std::string::npos) {
            // Cleared first so that it happens once. The signal stops the whole process; after
            // SIGCONT the text is set and answered as usual.
            m_switches.stopOnText.clear();
            HostLog::Instance().Write("stopped", request.text);
            raise(SIGSTOP);
        }
        SetEditText(request.text);
        AcknowledgeHostRequest(m_display, request, 1);
        return;
    }
    if (!m_console || request.target != m_console || request.commandId != HOST_COMMAND_OK) {
        AcknowledgeHostRequest(m_display, request, 0);
        return;
    }
    if (!m_switches.ignoreConfirmOf.empty() && m_switches.ignoreConfirmTimes != 0 &&
        m_editText.find(m_switches.ignoreConfirmOf) != std::string::npos) {
        // A count of 2 loses two confirmations and, at 0, lets the third run; -1 is never counted
        // down. The sender gets no answer and the text stays in the field.
        if (m_switches.ignoreConfirmTimes > 0)
            --m_switches.ignoreConfirmTimes;
        HostLog::Instance().Write("ignored", m_editText);
        return;
    }
    // OK takes the field's text and clears the field before the line runs,
    // so that a debugger stopped by the line sees an empty field.
    const std::string line = m_editText;
    SetEditText("");
    HostLog::Instance().Write("console", line);
    AppendOutput(line);
    // The answer is left to the handler, through Acknowledge. The call is made on the window
    // thread, so a slow handler would hold up the windows.
    m_onLine(line, request);
}

void HostWindows::SetEditText(const std::string& text)
{
    m_editText = text;
    if (!m_edit)
        return;
    PublishConsoleInputText(m_display, m_edit, m_editText);
    // Zero width and height mean the whole window, and True asks for an Expose event, which brings
    // Draw to paint the new text.
    XClearArea(m_display, m_edit, 0, 0, 0, 0, True);
}

void HostWindows::AppendOutput(const std::string& text)
{
    size_t start = 0;
    // A line break at the end adds an empty line: "a\n" gives "a" and "", and an empty text gives
    // one empty line.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        m_output.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    while (m_output.size() > MAX_OUTPUT_LINES)
        m_output.pop_front();
    if (m_console)
        XClearArea(m_display, m_console, 0, 0, 0, 0, True);
}

void HostWindows::Draw(Window window)
{
    if (window == m_edit) {
        XDrawString(m_display, m_edit, m_gc, 4, EDIT_HEIGHT - 7, m_editText.data(),
                    static_cast<int>(m_editText.size()));
        return;
    }
    if (window != m_console)
        return;
    // Paints upwards from the newest line: the baselines are 284, 270 and so on down to 4, which
    // makes room for 21 lines.
    int y = CONSOLE_HEIGHT - EDIT_HEIGHT - 12;
    for (auto line = m_output.rbegin(); line != m_output.rend() && y > 0; ++line) {
        XDrawString(m_display, m_console, m_gc, 6, y, line->data(), static_cast<int>(line->size()));
        y -= LINE_HEIGHT;
    }
}
