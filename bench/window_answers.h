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

// Sends keys through the X server, as a keyboard does: XTest on a display
// connection of its own, from a thread of its own. The toolkit's key simulator
// holds the program's main thread some 50 ms for each key it presses or
// releases before the program sees the key, which a user's key never does.
class KeySender
{
public:
    static KeySender& Get()
    {
        static KeySender sender;
        return sender;
    }
    KeySender(const KeySender&) = delete;
    KeySender& operator=(const KeySender&) = delete;

    // Presses and releases the key (a toolkit key code) with the modifiers
    // (wxMOD_CONTROL, wxMOD_SHIFT) held; returns once the X server has the
    // events. The time it sent them is SentAt().
    void Send(int key, int modifiers)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_key = key;
        m_modifiers = modifiers;
        m_asked = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_asked; });
    }
    unsigned long Sent() const { return m_sent; }
    Clock::time_point SentAt() const { return m_sentAt; }

private:
    KeySender()
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~KeySender()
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

    void Run()
    {
        Display* display = XOpenDisplay(nullptr);
        std::unique_lock<std::mutex> lock(m_mutex);
        while (true) {
            m_changed.wait(lock, [this] { return m_asked || m_quit; });
            if (m_quit)
                break;
            if (display) {
                std::vector<KeyCode> held;
                if (m_modifiers & wxMOD_CONTROL)
                    held.push_back(XKeysymToKeycode(display, XK_Control_L));
                if (m_modifiers & wxMOD_SHIFT)
                    held.push_back(XKeysymToKeycode(display, XK_Shift_L));
                const KeyCode code = XKeysymToKeycode(display, SymbolOf(m_key));
                m_sentAt = Clock::now();
                for (KeyCode modifier : held)
                    XTestFakeKeyEvent(display, modifier, True, CurrentTime);
                XTestFakeKeyEvent(display, code, True, CurrentTime);
                XTestFakeKeyEvent(display, code, False, CurrentTime);
                for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
                    XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
                XSync(display, False);
                ++m_sent;
            } else {
                std::fprintf(stderr, "no display for the keys\n");
            }
            m_asked = false;
            m_changed.notify_all();
        }
        if (display)
            XCloseDisplay(display);
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_asked = false;
    bool m_quit = false;
    int m_key = 0;
    int m_modifiers = 0;
    std::atomic<unsigned long> m_sent{0};
    Clock::time_point m_sentAt;
    std::thread m_thread;
};

// Notes when the program first saw a key pressed (a modifier aside).
class KeySeen : public wxEventFilter
{
public:
    KeySeen() { wxEvtHandler::AddFilter(this); }
    ~KeySeen() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_DOWN && !m_seen) {
            const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
            if (key != WXK_CONTROL && key != WXK_SHIFT && key != WXK_ALT) {
                m_seen = true;
                m_seenAt = Clock::now();
            }
        }
        return Event_Skip;
    }
    bool Seen() const { return m_seen; }
    Clock::time_point SeenAt() const { return m_seenAt; }

private:
    bool m_seen = false;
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
    // A key's wait counts from when the key was sent, and the program's own
    // share of it from when the program saw the key (keySeen); any other
    // action's from its start, and actionReturned is when it returned.
    bool byKey = false;
    double keySeen = 0;
    double actionReturned = 0;
};

// Times the action, which starts the work (a key sent with PressKey, or a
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
    KeySeen seen;
    pings.Start();
    const unsigned long keysBefore = KeySender::Get().Sent();
    auto start = Clock::now();
    action();
    wait.actionReturned = SecondsBetween(start, Clock::now());
    if (KeySender::Get().Sent() != keysBefore) {
        wait.byKey = true;
        start = KeySender::Get().SentAt();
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
    if (wait.byKey && seen.Seen())
        wait.keySeen = SecondsBetween(start, seen.SeenAt());
    return wait;
}

inline void PrintWait(const char* what, const Wait& wait)
{
    std::printf("  %-34s %7.3f s (%s at %5.3f s), longest unanswered %6.3f s, ", what, wait.seconds,
                wait.byKey ? "key seen" : "action returned",
                wait.byKey ? wait.keySeen : wait.actionReturned, wait.longestUnanswered);
    if (wait.progressAfter >= 0)
        std::printf("progress window after %.3f s\n", wait.progressAfter);
    else
        std::printf("no progress window\n");
}

// A key (a toolkit key code) with the modifiers held, as the user types it.
inline void PressKey(int key, int modifiers)
{
    KeySender::Get().Send(key, modifiers);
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
