// The console messages between the program and a host: set-text and the OK
// command, posted and sent, acknowledged or not, and the console input text
// the host publishes.
#include "platform/host/host_messages.h"
#include "platform/host/window_messages.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <poll.h>
#include <thread>

// After the test framework: Xlib's macros (None, Bool) would break it.
#include "gui/x11_test_windows.h"

using namespace platform;

namespace {

// A console like the host's, answering on a thread and a connection of its
// own: set-text fills its field, OK takes the field's text and clears it.
class FakeConsoleHost
{
public:
    FakeConsoleHost()
    {
        m_console = m_windows.TopLevel("Ruby Console", 0x7FFF0001, "Console");
        m_field = m_windows.Child(m_console, "Edit");
        PublishConsoleInputText(m_windows.Dpy(), m_field, "");
        XSync(m_windows.Dpy(), False);
        m_thread = std::thread([this] { Run(); });
    }
    ~FakeConsoleHost()
    {
        m_stop = true;
        m_thread.join();
    }
    FakeConsoleHost(const FakeConsoleHost&) = delete;
    FakeConsoleHost& operator=(const FakeConsoleHost&) = delete;

    WindowHandle Console() const { return m_console; }
    WindowHandle Field() const { return m_field; }

    std::vector<std::string> Taken()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_taken;
    }

    // Waits for posted work to arrive.
    bool WaitForTaken(size_t count)
    {
        return twtest::PumpUntil([this, count] { return Taken().size() >= count; });
    }

private:
    void Run()
    {
        Display* display = m_windows.Dpy();
        while (!m_stop) {
            if (!XPending(display)) {
                pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
                poll(&descriptor, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            HostRequest request;
            if (!ReadHostRequest(display, event, &request))
                continue;
            long result = 0;
            if (request.kind == HostRequestKind::SetText && request.target == m_field) {
                m_text = request.text;
                result = 1;
            } else if (request.kind == HostRequestKind::Command &&
                       request.commandId == HOST_COMMAND_OK && request.target == m_console) {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_taken.push_back(m_text);
                m_text.clear();
                result = 1;
            }
            PublishConsoleInputText(display, m_field, m_text);
            AcknowledgeHostRequest(display, request, result);
            XFlush(display);
        }
    }

    twtest::X11TestWindows m_windows;
    Window m_console = 0;
    Window m_field = 0;
    std::string m_text;
    std::mutex m_mutex;
    std::vector<std::string> m_taken;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

TEST(PlatformMessages, SetTextAndOkAreDeliveredAndAcknowledged)
{
    FakeConsoleHost host;
    const std::string line = "load \"/tmp/caf\xC3\xA9.rb\"";

    EXPECT_STREQ(DozoGetRubyConsoleInputText(), "");
    EXPECT_EQ(SendSetTextMessage(host.Field(), line), 1);
    EXPECT_EQ(DozoGetRubyConsoleInputText(), line) << "the field's text, as the host publishes it";
    EXPECT_TRUE(PostCommandMessage(host.Console(), IDOK));
    ASSERT_TRUE(host.WaitForTaken(1));
    EXPECT_EQ(host.Taken()[0], line);

    // A sent command waits for its answer; the posted one before it is never
    // acknowledged, so nothing stale is taken for this answer.
    EXPECT_EQ(SendSetTextMessage(host.Field(), "second"), 1);
    EXPECT_EQ(SendCommandMessage(host.Console(), IDOK), 1);
    EXPECT_EQ(host.Taken(), (std::vector<std::string>{line, "second"}));
    EXPECT_STREQ(DozoGetRubyConsoleInputText(), "") << "OK cleared the field";

    // The receiver's own failure comes back as 0: the field takes no command.
    EXPECT_EQ(SendCommandMessage(host.Field(), IDOK), 0);
}

TEST(PlatformMessages, ASentMessageWithoutAReceiverFailsWithinItsBound)
{
    twtest::X11TestWindows silent; // its windows exist, but nobody reads their events
    const Window deaf = silent.TopLevel("Ruby Console", 0x7FFF0001, "Console");

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SendCommandMessage(deaf, IDOK, 300), 0);
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    EXPECT_EQ(SendSetTextMessage(deaf, "text", 300), 0);
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_TRUE(PostCommandMessage(deaf, IDOK)) << "posting does not wait";

    // A window that does not exist fails at once.
    const Window gone = silent.TopLevel("Gone", 0, "");
    XDestroyWindow(silent.Dpy(), gone);
    XSync(silent.Dpy(), False);
    EXPECT_FALSE(PostCommandMessage(gone, IDOK));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SendSetTextMessage(gone, "text"), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}
