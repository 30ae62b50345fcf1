// What the timing programs send and ask through the X server, as a keyboard,
// a mouse and a window manager do, each on a display connection and a thread
// of its own, so that nothing of it runs on the timed program's threads:
// keys and drags (XTest), and pings (_NET_WM_PING) whose answers tell how
// long a window went without answering.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <sys/select.h>
#include <thread>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double SecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The modifiers held with a key.
enum KeyModifier : unsigned
{
    NO_MODIFIER = 0,
    WITH_SHIFT = 1,
    WITH_CONTROL = 2,
    WITH_ALT = 4,
};

struct ScreenPoint
{
    int x = 0;
    int y = 0;
};

// Sends keys and drags through the X server: XTest on a display connection
// of its own, from a thread of its own. The toolkit's input simulator holds
// the program's main thread some 50 ms for each key or button it presses or
// releases, which a user's hand never does.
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

    // Presses and releases the key with the modifiers held; returns once the
    // X server has the events. The time it sent them is SentAt().
    void Send(KeySym key, unsigned modifiers)
    {
        Run([key, modifiers](Display* display) {
            const std::vector<KeyCode> held = Modifiers(display, modifiers);
            const KeyCode code = XKeysymToKeycode(display, key);
            for (KeyCode modifier : held)
                XTestFakeKeyEvent(display, modifier, True, CurrentTime);
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            for (auto modifier = held.rbegin(); modifier != held.rend(); ++modifier)
                XTestFakeKeyEvent(display, *modifier, False, CurrentTime);
        });
    }
    // Types a printable ASCII character, with Shift where the keyboard's
    // layout needs it; a line end types Return. One the layout has no key
    // for is left out.
    void Type(char character)
    {
        const auto symbol = character == '\n' || character == '\r'
                                ? KeySym(XK_Return)
                                : KeySym(static_cast<unsigned char>(character));
        Run([symbol](Display* display) {
            const KeyCode code = XKeysymToKeycode(display, symbol);
            if (code == 0)
                return;
            const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
            const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
            if (shifted)
                XTestFakeKeyEvent(display, shift, True, CurrentTime);
            XTestFakeKeyEvent(display, code, True, CurrentTime);
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            if (shifted)
                XTestFakeKeyEvent(display, shift, False, CurrentTime);
        });
    }
    // Moves the pointer to the first point, presses the left button with the
    // modifiers held, drags it through the rest of the points (screen
    // coordinates) and lets go, as a hand on a mouse does.
    void Drag(const std::vector<ScreenPoint>& points, unsigned modifiers)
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
    Clock::time_point SentAt() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sentAt;
    }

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

    static std::vector<KeyCode> Modifiers(Display* display, unsigned modifiers)
    {
        std::vector<KeyCode> held;
        if (modifiers & WITH_CONTROL)
            held.push_back(XKeysymToKeycode(display, XK_Control_L));
        if (modifiers & WITH_SHIFT)
            held.push_back(XKeysymToKeycode(display, XK_Shift_L));
        if (modifiers & WITH_ALT)
            held.push_back(XKeysymToKeycode(display, XK_Alt_L));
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

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void(Display*)> m_input;
    bool m_quit = false;
    std::atomic<unsigned long> m_sent{0};
    Clock::time_point m_sentAt;
    std::thread m_thread;
};

// Pings a window every few milliseconds while started and notes the longest
// time a ping went unanswered, as a window manager finds a frozen window.
class PingWatch
{
public:
    // Pings `period` after the last answer: each ping wakes the program,
    // which costs it a little.
    explicit PingWatch(unsigned long window,
                       std::chrono::milliseconds period = std::chrono::milliseconds(5))
        : m_window(window), m_period(period)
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
    // How long the ping now waiting has waited, in seconds; 0 when none
    // waits.
    double Waiting() const
    {
        const long long sent = m_sentMicroseconds.load();
        return sent > 0 ? double(NowMicroseconds() - sent) / 1e6 : 0.0;
    }
    // The longest wait for an answer since Start, in seconds, counting the
    // wait still open.
    double Stop()
    {
        m_watching = false;
        const long long open =
            m_sentMicroseconds.load() > 0 ? NowMicroseconds() - m_sentMicroseconds.load() : 0;
        return double(std::max(m_longestMicroseconds.load(), open)) / 1e6;
    }

private:
    static long long NowMicroseconds()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   Clock::now().time_since_epoch())
            .count();
    }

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
            const long long sent = NowMicroseconds();
            m_sentMicroseconds = sent;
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
            m_sentMicroseconds = 0;
            if (m_watching)
                m_longestMicroseconds =
                    std::max<long long>(m_longestMicroseconds, NowMicroseconds() - sent);
            std::this_thread::sleep_for(m_period);
        }
        XCloseDisplay(display);
    }

    const unsigned long m_window;
    const std::chrono::milliseconds m_period;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_watching{false};
    std::atomic<long long> m_longestMicroseconds{0};
    std::atomic<long long> m_sentMicroseconds{0};
    std::thread m_thread;
};

} // namespace bench
