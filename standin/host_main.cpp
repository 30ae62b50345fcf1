// The stand-in SketchUp: an X11 main window with a Ruby Console whose lines
// an embedded Ruby evaluates at top level. Ruby runs on the main thread; the
// windows run on a thread of their own and hand confirmed lines over here.
#include "host_log.h"
#include "host_switches.h"
#include "host_windows.h"
#include "ruby_host.h"
#include "stdin_relay.h"

#include <ruby.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct ConsoleLine
{
    std::string text;
    HostRequest request;
};

// Lines confirmed in the console, waiting for Ruby.
class ConsoleLines
{
public:
    void Push(ConsoleLine line)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_lines.push_back(std::move(line));
        }
        m_ready.notify_one();
    }

    // Waits for the next line; returns false when Ruby wants the thread back.
    bool Pop(ConsoleLine* line)
    {
        RubyHost::WaitOutsideRuby(&ConsoleLines::Wait, &ConsoleLines::Wake, this);
        std::lock_guard<std::mutex> lock(m_lock);
        m_woken = false;
        if (m_lines.empty())
            return false;
        *line = std::move(m_lines.front());
        m_lines.pop_front();
        return true;
    }

private:
    static void Wait(void* self)
    {
        auto* lines = static_cast<ConsoleLines*>(self);
        std::unique_lock<std::mutex> lock(lines->m_lock);
        lines->m_ready.wait(lock, [lines] { return !lines->m_lines.empty() || lines->m_woken; });
    }

    static void Wake(void* self)
    {
        auto* lines = static_cast<ConsoleLines*>(self);
        {
            std::lock_guard<std::mutex> lock(lines->m_lock);
            lines->m_woken = true;
        }
        lines->m_ready.notify_one();
    }

    std::mutex m_lock;
    std::condition_variable m_ready;
    std::deque<ConsoleLine> m_lines;
    bool m_woken = false;
};

} // namespace

int main(int argc, char** argv)
{
    RUBY_INIT_STACK;
    const HostSwitches switches = HostSwitches::FromEnvironment();
    HostLog::Instance().Open(switches.logFile);
    if (HostLog::Instance().IsOpen())
        StartStdinRelay();
    RubyHost::Start(argc, argv);

    ConsoleLines lines;
    HostWindows windows(switches, [&lines](const std::string& text, const HostRequest& request) {
        lines.Push({text, request});
    });
    if (!windows.Open()) {
        std::fprintf(stderr, "SketchUp.exe: cannot open the X display\n");
        return 1;
    }
    std::thread([&windows] { windows.Run(); }).detach();

    for (;;) {
        ConsoleLine line;
        if (!lines.Pop(&line)) {
            rb_thread_check_ints();
            continue;
        }
        if (line.text.find_first_not_of(" \t\r\n") != std::string::npos) {
            const RubyResult result = RubyHost::Evaluate(line.text);
            HostLog::Instance().Write("shown", result.shown);
            windows.ShowInConsole(result.shown);
        }
        windows.Acknowledge(line.request, 1);
    }
}
