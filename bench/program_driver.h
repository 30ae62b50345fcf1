// The program as the user runs it, timed from outside: started on a file with
// a configuration of the benchmark's, its windows found and watched through
// the X server (a paint of its main window by the DAMAGE extension, a window
// of it mapped, the pixels of a strip of the main window), keys sent as a
// keyboard's, and a command done once the program and every process it
// started have been idle for a while. Needs an X display without a window
// manager (xvfb-run): the driver gives the keyboard to the program's window
// itself, as a window manager would.
#pragma once

#include "process_timing.h"
#include "x_input.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <cstdint>
#include <deque>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// A window's title as the toolkit sets it (_NET_WM_NAME in UTF-8), else its
// WM_NAME.
inline std::string WindowTitle(Display* display, Window window)
{
    const Atom names[] = {XInternAtom(display, "_NET_WM_NAME", False), XA_WM_NAME};
    for (const Atom name : names) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, window, name, 0, 1024, False, AnyPropertyType, &type,
                               &format, &items, &left, &data) == Success &&
            data) {
            const std::string title(reinterpret_cast<const char*>(data), format == 8 ? items : 0);
            XFree(data);
            if (format == 8)
                return title;
        }
    }
    return std::string();
}

// The process that made the window, as the toolkit tells it (_NET_WM_PID);
// -1 when not told.
inline long WindowPid(Display* display, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &left, &data) == Success &&
        data) {
        if (format == 32 && items == 1)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The process's top-level windows on the screen now, its pop-ups (menus, tool
// tips) left out.
inline std::vector<Window> ViewableWindowsOf(Display* display, pid_t pid)
{
    std::vector<Window> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && !attributes.override_redirect &&
            WindowPid(display, children[i]) == pid)
            found.push_back(children[i]);
    }
    if (children)
        XFree(children);
    return found;
}

// The window's pixels in the rectangle (window coordinates), row by row;
// empty when they cannot be read.
inline std::vector<uint32_t> ReadPixels(Display* display, Window window, int x, int y,
                                        unsigned width, unsigned height)
{
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    pixels.reserve(size_t(width) * height);
    for (unsigned row = 0; row < height; ++row)
        for (unsigned column = 0; column < width; ++column)
            pixels.push_back(uint32_t(XGetPixel(image, int(column), int(row))));
    XDestroyImage(image);
    return pixels;
}

// The rightmost column in which the two images (of `width` columns) differ;
// -1 when they are alike.
inline int RightmostDifference(const std::vector<uint32_t>& image,
                               const std::vector<uint32_t>& reference, unsigned width)
{
    if (image.size() != reference.size() || width == 0)
        return -1;
    const size_t rows = image.size() / width;
    for (int column = int(width) - 1; column >= 0; --column)
        for (size_t row = 0; row < rows; ++row)
            if (image[row * width + size_t(column)] != reference[row * width + size_t(column)])
                return column;
    return -1;
}

// What the scheduler counts of every thread of every process below this one
// (the program and what it started), in nanoseconds: the time each ran on a
// processor and the time it waited for one. The ticks of /proc/<pid>/stat
// are too coarse to tell a tenth of a second idle from busy.
struct ThreadTimes
{
    long long ran = 0;
    long long waited = 0;
};
inline std::map<pid_t, ThreadTimes> TreeThreadTimes()
{
    std::map<pid_t, ThreadTimes> threads;
    for (const pid_t pid : process_timing::Descendants()) {
        const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
        DIR* folder = opendir(tasks.c_str());
        if (!folder)
            continue;
        while (const dirent* entry = readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            ThreadTimes times;
            if (stat >> times.ran >> times.waited)
                threads[pid_t(std::atoi(entry->d_name))] = times;
        }
        closedir(folder);
    }
    return threads;
}

// Whether the program was busy between two readings of its threads' times,
// `interval` apart: together they ran for more than an eighth of it, or a
// thread was running or waiting to run for most of it, which on a machine
// loaded many times over is all a thread with work gets. Idle, answering a
// ping every 20 ms and its own timers stay below both.
inline bool WasBusy(const std::map<pid_t, ThreadTimes>& before,
                    const std::map<pid_t, ThreadTimes>& after, long long interval)
{
    long long ran = 0;
    for (const auto& [thread, times] : after) {
        const auto earlier = before.find(thread);
        const ThreadTimes from = earlier == before.end() ? ThreadTimes() : earlier->second;
        ran += times.ran - from.ran;
        if ((times.ran + times.waited) - (from.ran + from.waited) > interval * 4 / 5)
            return true;
    }
    return ran > interval / 8;
}

// The CPU time the program and everything it started have used so far, in
// seconds: every thread, ended ones included, and the processes it started,
// running or ended.
inline double TreeCpuSeconds(pid_t program)
{
    return process_timing::ReadTree(program).totalSeconds;
}

// Waits until the program and everything it started have been idle for
// `quiet` and returns the last busy moment, not before `since`; none when the
// deadline passes first. Read every 10 ms, each reading judged against the
// one 50 ms before it (WasBusy). A program waiting on the X server uses no
// processor without being done: while `answering` says no (a ping left
// waiting), it counts as busy.
inline std::optional<Clock::time_point> WaitIdle(Clock::time_point since,
                                                 Clock::time_point deadline,
                                                 std::chrono::milliseconds quiet,
                                                 const std::function<bool()>& answering = {})
{
    struct Reading
    {
        Clock::time_point at;
        std::map<pid_t, ThreadTimes> threads;
    };
    std::deque<Reading> readings{{Clock::now(), TreeThreadTimes()}};
    Clock::time_point busyAt = std::max(since, readings.front().at);
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        readings.push_back({Clock::now(), TreeThreadTimes()});
        const Reading& now = readings.back();
        while (now.at - readings.front().at > std::chrono::milliseconds(55))
            readings.pop_front();
        const Reading& before = readings.front();
        const long long interval =
            std::chrono::duration_cast<std::chrono::nanoseconds>(now.at - before.at).count();
        if ((interval > 0 && WasBusy(before.threads, now.threads, interval)) ||
            (answering && !answering()))
            busyAt = now.at;
        if (now.at - busyAt >= quiet)
            return busyAt;
    }
    return std::nullopt;
}

// What the user sees of the program, watched from a thread and a display
// connection of its own: when its main window is painted (DAMAGE tells of
// each paint), which of its windows map (a progress window, a dialog) and,
// while a strip is watched, how far right the strip's pixels differ from how
// it looked before (the caret and the characters typed).
class ScreenWatch
{
public:
    struct Shown
    {
        Clock::time_point at;
        Window window = 0;
        std::string title;
    };
    struct StripSample
    {
        Clock::time_point at;
        int rightmost = -1;
    };

    ScreenWatch(pid_t pid, Window main) : m_pid(pid), m_main(main)
    {
        m_thread = std::thread([this] { Run(); });
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_started; });
    }
    ~ScreenWatch()
    {
        m_quit = true;
        m_thread.join();
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // False when the display has no DAMAGE extension: no paint is seen.
    bool Working() const { return m_working; }

    std::optional<Clock::time_point> FirstPaintAfter(Clock::time_point moment) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const Clock::time_point at : m_paints)
            if (at >= moment)
                return at;
        return std::nullopt;
    }
    std::vector<Shown> ShownAfter(Clock::time_point moment) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Shown> shown;
        for (const Shown& window : m_shown)
            if (window.at >= moment)
                shown.push_back(window);
        return shown;
    }
    // From now on every paint samples the main window's rows [top, top +
    // height) and notes the rightmost column that differs from `reference`
    // (those rows' pixels, as ReadPixels reads them).
    void WatchStrip(int top, unsigned width, unsigned height, std::vector<uint32_t> reference)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stripTop = top;
        m_stripWidth = width;
        m_stripHeight = height;
        m_stripReference = std::move(reference);
        m_stripSamples.clear();
    }
    std::vector<StripSample> StopStrip()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stripReference.clear();
        return std::move(m_stripSamples);
    }

private:
    void Run()
    {
        Display* display = XOpenDisplay(nullptr);
        int eventBase = 0;
        int errorBase = 0;
        Damage damage = 0;
        if (display && XDamageQueryExtension(display, &eventBase, &errorBase)) {
            damage = XDamageCreate(display, m_main, XDamageReportNonEmpty);
            XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
            XSync(display, False);
            m_working = true;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_started = true;
            m_changed.notify_all();
        }
        if (!m_working) {
            if (display)
                XCloseDisplay(display);
            return;
        }
        while (!m_quit) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display), &fds);
            timeval wait{0, 5000};
            select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &wait);
            std::optional<Clock::time_point> paintedAt;
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                const Clock::time_point now = Clock::now();
                if (event.type == eventBase + XDamageNotify) {
                    if (!paintedAt)
                        paintedAt = now;
                    // Seen: the next paint reports again.
                    XDamageSubtract(display, damage, None, None);
                } else if (event.type == MapNotify && !event.xmap.override_redirect &&
                           event.xmap.window != m_main &&
                           WindowPid(display, event.xmap.window) == m_pid) {
                    const Shown shown{now, event.xmap.window,
                                      WindowTitle(display, event.xmap.window)};
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_shown.push_back(shown);
                }
            }
            if (!paintedAt)
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_paints.push_back(*paintedAt);
            if (!m_stripReference.empty())
                m_stripSamples.push_back(
                    {*paintedAt, RightmostDifference(ReadPixels(display, m_main, 0, m_stripTop,
                                                                m_stripWidth, m_stripHeight),
                                                     m_stripReference, m_stripWidth)});
        }
        XDamageDestroy(display, damage);
        XCloseDisplay(display);
    }

    const pid_t m_pid;
    const Window m_main;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_started = false;
    std::atomic<bool> m_working{false};
    std::atomic<bool> m_quit{false};
    std::vector<Clock::time_point> m_paints;
    std::vector<Shown> m_shown;
    int m_stripTop = 0;
    unsigned m_stripWidth = 0;
    unsigned m_stripHeight = 0;
    std::vector<uint32_t> m_stripReference;
    std::vector<StripSample> m_stripSamples;
    std::thread m_thread;
};

// The program started on a file, `program -n -c config file`, as the user
// starts it; ended, with everything it started, when this goes.
class ProgramRun
{
public:
    ProgramRun(Display* display, const std::string& program, const std::string& file,
               const std::string& config)
        : m_display(display), m_name(file.substr(file.rfind('/') + 1))
    {
        m_pid = fork();
        if (m_pid < 0) {
            std::perror("fork");
        } else if (m_pid == 0) {
            execl(program.c_str(), program.c_str(), "-n", "-c", config.c_str(), file.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    // Killed: a program asked to end with a changed document would ask
    // whether to save it.
    ~ProgramRun()
    {
        if (m_pid > 0 && !Ended()) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        process_timing::End(0);
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Waits for the program's window titled with the file's name and for the
    // program to be idle; false (said on stderr) when it ends first or the
    // time runs out.
    bool WaitShown(int seconds)
    {
        const auto deadline = Clock::now() + std::chrono::seconds(seconds);
        while (m_pid > 0 && !Ended() && Clock::now() < deadline) {
            for (const Window window : ViewableWindowsOf(m_display, m_pid))
                if (WindowTitle(m_display, window).find(m_name) != std::string::npos)
                    m_main = window;
            if (m_main)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!m_main) {
            std::fprintf(stderr, "no window of the program named %s\n", m_name.c_str());
            return false;
        }
        GiveKeyboard(m_main);
        if (!WaitIdle(Clock::now(), deadline, std::chrono::milliseconds(300))) {
            std::fprintf(stderr, "the program was never idle with %s shown\n", m_name.c_str());
            return false;
        }
        return true;
    }

    // Whether the program has ended (collected then).
    bool Ended()
    {
        if (m_ended)
            return true;
        int status = 0;
        if (m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_ended = true;
            std::fprintf(stderr, "the program ended (%s %d)\n",
                         WIFSIGNALED(status) ? "signal" : "status",
                         WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
        }
        return m_ended;
    }

    pid_t Pid() const { return m_pid; }
    Window Main() const { return m_main; }
    std::string Title() const { return WindowTitle(m_display, m_main); }

    // Gives the window the keyboard, as a window manager does for the window
    // the user clicks.
    void GiveKeyboard(Window window)
    {
        XSetInputFocus(m_display, window, RevertToPointerRoot, CurrentTime);
        XSync(m_display, False);
    }

private:
    Display* m_display;
    std::string m_name;
    pid_t m_pid = -1;
    Window m_main = 0;
    bool m_ended = false;
};

} // namespace bench
