// What the timing programs of long waits share: the program's main frame as
// start-up builds it, real keys sent as a user's come (from outside the
// program's main thread), and whether the program answers its windows
// meanwhile, asked as a window manager asks (_NET_WM_PING) from a thread on a
// display connection of its own, so that a frozen window shows as a ping
// answered late.
#pragma once

#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "support/event_pump.h"
#include "windows/tw_editor_frame.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <sys/select.h>
#include <thread>
#include <vector>

namespace bench {

using twtest::PumpEvents;
using twtest::PumpUntil;
using Clock = std::chrono::steady_clock;

inline double SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Pings a window of the program every few milliseconds while started and notes
// the longest time a ping went unanswered.
class PingWatch
{
public:
    explicit PingWatch(unsigned long window) : m_window(window)
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~PingWatch()
    {
        m_quit = true;
        m_thread.join();
    }
    PingWatch(const PingWatch&) = delete;
    PingWatch& operator=(const PingWatch&) = delete;

    void Start()
    {
        m_longestMicroseconds = 0;
        m_watching = true;
    }
    // The longest wait for an answer since Start, in seconds.
    double Stop()
    {
        m_watching = false;
        return double(m_longestMicroseconds.load()) / 1e6;
    }

private:
    void Run()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return;
        const Window root = DefaultRootWindow(display);
        XSelectInput(display, root, SubstructureNotifyMask);
        const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
        const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
        long serial = 0;
        while (!m_quit) {
            if (!m_watching) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = m_window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(ping);
            event.xclient.data.l[1] = ++serial;
            event.xclient.data.l[2] = long(m_window);
            const auto sent = Clock::now();
            XSendEvent(display, m_window, False, NoEventMask, &event);
            XFlush(display);
            // The answer comes back to the root window with the same serial.
            bool answered = false;
            while (!answered && !m_quit) {
                while (!answered && XPending(display)) {
                    XEvent reply;
                    XNextEvent(display, &reply);
                    answered =
                        reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                        reply.xclient.data.l[0] == long(ping) && reply.xclient.data.l[1] == serial;
                }
                if (answered)
                    break;
                fd_set fds;
                FD_ZERO(&fds);
                FD_SET(ConnectionNumber(display), &fds);
                timeval wait{0, 20000};
                select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
            }
            const long long waited =
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count();
            if (m_watching)
                m_longestMicroseconds = std::max<long long>(m_longestMicroseconds, waited);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        XCloseDisplay(display);
    }

    const unsigned long m_window;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_watching{false};
    std::atomic<long long> m_longestMicroseconds{0};
    std::thread m_thread;
};

// Sends keys and drags through the X server, as a keyboard and a mouse do:
// XTest on a display connection of its own, from a thread of its own. The
// toolkit's input simulator holds the program's main thread some 50 ms for
// each key or button it presses or releases, and for each move, before the
// program sees it, which a user's hand never does.
class InputSender
{
public:
    static InputSender& Get()
    {
        static InputSender sender;
        return sender;
    }
    InputSender(const InputSender&) = delete;
    InputSender& operator=(const InputSender&) = delete;

    // Presses and releases the key (a toolkit key code) with the modifiers
    // (wxMOD_CONTROL, wxMOD_SHIFT) held; returns once the X server has the
    // events. The time it sent them is SentAt().
    void Send(int key, int modifiers)
    {
        Run([key, modifiers](Display* display) {
            const std::vector<KeyCode> held = Modifiers(display, modifiers);
            const KeyCode code = XKeysymToKeycode(display, SymbolOf(key));
            for (KeyCode modifier : held)
                XTestFakeKeyEvent(display, modifier, True, CurrentTime);
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
                XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
        });
    }
    // Moves the pointer to the first point, presses the left button with the
    // modifiers held, drags it through the rest of the points (screen
    // coordinates) and lets go, as a hand on a mouse does.
    void Drag(const std::vector<wxPoint>& points, int modifiers)
    {
        Run([points, modifiers](Display* display) {
            const std::vector<KeyCode> held = Modifiers(display, modifiers);
            const int screen = DefaultScreen(display);
            XTestFakeMotionEvent(display, screen, points.front().x, points.front().y, CurrentTime);
            for (KeyCode modifier : held)
                XTestFakeKeyEvent(display, modifier, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            for (size_t step = 1; step < points.size(); ++step)
                XTestFakeMotionEvent(display, screen, points[step].x, points[step].y, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
                XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
        });
    }
    unsigned long Sent() const { return m_sent; }
    Clock::time_point SentAt() const { return m_sentAt; }

private:
    InputSender()
    {
        m_thread = std::thread([this] { Serve(); });
    }
    ~InputSender()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
            m_changed.notify_all();
        }
        m_thread.join();
    }

    static KeySym SymbolOf(int key)
    {
        switch (key) {
        case WXK_TAB:
            return XK_Tab;
        case WXK_DELETE:
            return XK_Delete;
        case WXK_BACK:
            return XK_BackSpace;
        case WXK_RETURN:
            return XK_Return;
        case WXK_LEFT:
            return XK_Left;
        case WXK_RIGHT:
            return XK_Right;
        case WXK_UP:
            return XK_Up;
        case WXK_DOWN:
            return XK_Down;
        case WXK_HOME:
            return XK_Home;
        case WXK_END:
            return XK_End;
        default:
            return KeySym(std::tolower(key));
        }
    }

    static std::vector<KeyCode> Modifiers(Display* display, int modifiers)
    {
        std::vector<KeyCode> held;
        if (modifiers & wxMOD_CONTROL)
            held.push_back(XKeysymToKeycode(display, XK_Control_L));
        if (modifiers & wxMOD_SHIFT)
            held.push_back(XKeysymToKeycode(display, XK_Shift_L));
        return held;
    }

    // Has the sender's thread send the input and waits until the X server
    // has it.
    void Run(std::function<void(Display*)> input)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_input = std::move(input);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_input; });
    }

    void Serve()
    {
        Display* display = XOpenDisplay(nullptr);
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_input || m_quit; });
            if (m_quit)
                break;
            if (display) {
                m_sentAt = Clock::now();
                m_input(display);
                XSync(display, False);
                ++m_sent;
            } else {
                std::fprintf(stderr, "no display for the input\n");
            }
            m_input = nullptr;
            m_changed.notify_all();
        }
        if (display)
            XCloseDisplay(display);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void(Display*)> m_input;
    bool m_quit = false;
    std::atomic<unsigned long> m_sent{0};
    Clock::time_point m_sentAt;
    std::thread m_thread;
};

// Notes when the program first saw a key pressed (a modifier aside) or the
// mouse's button pressed.
class InputSeen : public wxEventFilter
{
public:
    InputSeen() { wxEvtHandler::AddFilter(this); }
    ~InputSeen() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (m_seen)
            return Event_Skip;
        if (event.GetEventType() == wxEVT_LEFT_DOWN) {
            m_seen = true;
            m_pressed = true;
            m_seenAt = Clock::now();
        } else if (event.GetEventType() == wxEVT_KEY_DOWN) {
            const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
            if (key != WXK_CONTROL && key != WXK_SHIFT && key != WXK_ALT) {
                m_seen = true;
                m_seenAt = Clock::now();
            }
        }
        return Event_Skip;
    }
    bool Seen() const { return m_seen; }
    bool Pressed() const { return m_pressed; }
    Clock::time_point SeenAt() const { return m_seenAt; }

private:
    bool m_seen = false;
    bool m_pressed = false;
    Clock::time_point m_seenAt;
};

// Notes whether a progress window showed.
class ProgressWatch : public wxEventFilter
{
public:
    ProgressWatch() { wxEvtHandler::AddFilter(this); }
    ~ProgressWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW &&
            dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject()) &&
            static_cast<wxShowEvent&>(event).IsShown() && !m_shown) {
            m_shown = true;
            m_shownAt = Clock::now();
        }
        return Event_Skip;
    }
    void Reset() { m_shown = false; }
    bool Shown() const { return m_shown; }
    Clock::time_point ShownAt() const { return m_shownAt; }

private:
    bool m_shown = false;
    Clock::time_point m_shownAt;
};

// One wait as the user has it: from the key (or command) to the window
// answering again with the result painted.
struct Wait
{
    double seconds = 0;
    double longestUnanswered = 0;
    double progressAfter = -1; // when the progress window showed; -1: never
    // A key's or a drag's wait counts from when it was sent, and the
    // program's own share of it from when the program saw the key or the
    // press (inputSeen); any other action's from its start, and
    // actionReturned is when it returned.
    bool byInput = false;
    bool byPress = false;
    double inputSeen = 0;
    double actionReturned = 0;
};

// Times the action, which starts the work (a key sent with PressKey, a drag
// with DragMouse, or a
// command run to its end), until `done` holds and the window that shows the
// result (asked once it holds) has painted.
inline Wait TimeWait(PingWatch& pings, const std::function<wxWindow*()>& shown,
                     const std::function<void()>& action, const std::function<bool()>& done)
{
    ProgressWatch progress;
    bool paintedSince = false;
    auto onPaint = [&paintedSince](wxPaintEvent& event) {
        paintedSince = true;
        event.Skip();
    };
    Wait wait;
    InputSeen seen;
    pings.Start();
    const unsigned long keysBefore = InputSender::Get().Sent();
    auto start = Clock::now();
    action();
    wait.actionReturned = SecondsBetween(start, Clock::now());
    if (InputSender::Get().Sent() != keysBefore) {
        wait.byInput = true;
        start = InputSender::Get().SentAt();
    }
    if (!PumpUntil(done, twtest::Between::NoNap))
        std::fprintf(stderr, "the work never ended\n");
    wxWindow* painted = shown();
    painted->Bind(wxEVT_PAINT, onPaint);
    painted->Refresh(false);
    PumpUntil(
        [&] {
            return paintedSince && !dynamic_cast<wxGenericProgressDialog*>(wxGetActiveWindow());
        },
        twtest::Between::NoNap);
    painted->Unbind(wxEVT_PAINT, onPaint);
    wait.seconds = SecondsBetween(start, Clock::now());
    wait.longestUnanswered = pings.Stop();
    if (progress.Shown())
        wait.progressAfter = SecondsBetween(start, progress.ShownAt());
    if (wait.byInput && seen.Seen()) {
        wait.inputSeen = SecondsBetween(start, seen.SeenAt());
        wait.byPress = seen.Pressed();
    }
    return wait;
}

inline void PrintWait(const char* what, const Wait& wait)
{
    std::printf("  %-34s %7.3f s (%s at %5.3f s), longest unanswered %6.3f s, ", what, wait.seconds,
                !wait.byInput  ? "action returned"
                : wait.byPress ? "press seen"
                               : "key seen",
                wait.byInput ? wait.inputSeen : wait.actionReturned, wait.longestUnanswered);
    if (wait.progressAfter >= 0)
        std::printf("progress window after %.3f s\n", wait.progressAfter);
    else
        std::printf("no progress window\n");
}

// A key (a toolkit key code) with the modifiers held, as the user types it.
inline void PressKey(int key, int modifiers)
{
    InputSender::Get().Send(key, modifiers);
}

// A drag of the left button through the points (screen coordinates) with the
// modifiers held, as the user's hand makes it.
inline void DragMouse(const std::vector<wxPoint>& points, int modifiers)
{
    InputSender::Get().Drag(points, modifiers);
}

// A key with Ctrl, as the user types it.
inline void PressCtrl(char key)
{
    PressKey(key, wxMOD_CONTROL);
}

// Gives the window the keyboard: the pointer over it, which on a bare display
// is where keys go.
inline void PointAt(wxWindow* window)
{
    window->SetFocus();
    wxUIActionSimulator().MouseMove(window->GetScreenRect().GetPosition() + wxPoint(40, 40));
    PumpEvents(20);
}

class BenchApp : public TarnwickApp
{
public:
    bool OnInit() override { return true; }
    int OnExit() override { return wxApp::OnExit(); }
};

// The program's main frame as start-up builds it (menus, add-on modules, the
// debugger's editor events), with a configuration of its own in `folder`.
inline TwEditorFrame* StartMainFrame(int argc, char** argv, const wxString& folder)
{
    wxApp::SetInstance(new BenchApp);
    int toolkitArgs = 1;
    if (argc < 1 || !wxEntryStart(toolkitArgs, argv)) {
        std::fprintf(stderr, "needs a display (run under xvfb-run)\n");
        return nullptr;
    }
    wxTheApp->CallOnInit();
    wxLog::EnableLogging(false);
    // The main loop never runs here: this loop lets the timings dispatch events.
    wxEventLoopBase::SetActive(new wxEventLoop);
    const wxString config = folder + "/bench.ini";
    wxFFile(config, "w").Close();
    std::vector<wxString> args{"tarnwick", "-n", "-c", config};
    TarnwickApp& app = wxGetApp();
    TwEditorOptions options = app.CreateStartupOptions();
    CommandLineSettings settings;
    if (!app.Configure(int(args.size()), args.data(), options, settings))
        return nullptr;
    TwEditorFrame* frame = app.CreateMainFrame(options);
    app.AddHelpMenuItems(app.m_menuBar);
    app.CreateDebugMenu(app.m_menuBar);
    app.AddToolsMenuItems(app.m_menuBar);
    frame->Show();
    app.CreateAddonModules();
    app.ConnectEditorEvents();
    PumpUntil([frame] { return frame->IsShownOnScreen(); }, twtest::Between::NoNap);
    PumpEvents(50);
    return frame;
}

inline void EndMainFrame(TwEditorFrame* frame)
{
    wxGetApp().DeleteAddonModules();
    frame->Destroy();
    PumpEvents(20);
    delete wxConfigBase::Set(nullptr);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    wxEventLoopBase::SetActive(nullptr);
    delete loop;
}

} // namespace bench
