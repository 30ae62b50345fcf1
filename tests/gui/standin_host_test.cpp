// The stand-in SketchUp driven through the platform layer the way the program
// drives it: find its main window by process and title, open the Ruby Console
// with the four menu keys, type a line into the console's field and confirm
// it, speak to the debugger on the standard streams, and kill it.
#include "host_switches.h"
#include "platform/host/input_services.h"
#include "platform/host/window_messages.h"
#include "platform/host/window_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace platform;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

const std::string SKETCHUP_DIR = TW_SKETCHUP_DIR;
const std::string SCRIPTS_DIR = SKETCHUP_DIR + "/plugins/Tarnwick/scripts";

constexpr uint16_t VK_ESCAPE = 0x1B;
constexpr uint16_t VK_MENU = 0x12;

// The host as a child process with its standard input and output on pipes.
class Host
{
public:
    explicit Host(std::vector<std::string> switches = {})
    {
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry)
            environment.emplace_back(*entry);
        environment.push_back(std::string(HOST_ENV_LOG_FILE) + "=" + LogPath());
        for (const std::string& entry : switches)
            environment.push_back(entry);
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        const std::string program = SKETCHUP_DIR + "/SketchUp.exe";
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

        int in[2];
        int out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            execve(argv[0], argv, envp.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_stdin = in[1];
        m_stdout = out[0];
    }

    ~Host()
    {
        Kill();
        if (m_stdin >= 0)
            close(m_stdin);
        if (m_stdout >= 0)
            close(m_stdout);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    pid_t Pid() const { return m_pid; }
    std::string LogPath() const { return m_dir.File("host.log").utf8_string(); }
    std::string Log() const { return twtest::ReadBytes(wxString::FromUTF8(LogPath())); }
    const twtest::TempDir& Dir() const { return m_dir; }

    void Send(const std::string& line)
    {
        const std::string text = line + "\n";
        ASSERT_EQ(write(m_stdin, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }

    // Everything the host wrote to its standard output until the text
    // appeared (or the host closed it, or a generous time ran out).
    std::string ReadUntil(const std::string& text)
    {
        bool closed = false;
        twtest::PumpUntil([&] {
            pollfd fd{m_stdout, POLLIN, 0};
            while (!closed && poll(&fd, 1, 0) > 0) {
                char buffer[4096];
                const ssize_t count = read(m_stdout, buffer, sizeof buffer);
                if (count <= 0)
                    closed = true;
                else
                    m_output.append(buffer, static_cast<size_t>(count));
            }
            return closed || m_output.find(text) != std::string::npos;
        });
        return m_output;
    }

    // What the host wrote to its standard output so far.
    const std::string& Output() const { return m_output; }

    // Kills with the terminate signal; how long the host took to end.
    Clock::duration Kill()
    {
        if (m_pid <= 0)
            return {};
        const auto start = Clock::now();
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
        return Clock::now() - start;
    }

private:
    twtest::TempDir m_dir;
    pid_t m_pid = 0;
    int m_stdin = -1;
    int m_stdout = -1;
    std::string m_output;
};

struct HostWindowSet
{
    WindowHandle main = 0;
    WindowHandle console = 0;
    int consoles = 0;
};

// The host's top-level windows by title, as the program's window search takes
// them.
HostWindowSet FindHostWindows(pid_t pid)
{
    HostWindowSet found;
    EnumWindows([&](WindowHandle window) {
        unsigned long owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != static_cast<unsigned long>(pid))
            return true;
        const std::string title = GetWindowText(window);
        if (title.find(" - SketchUp") != std::string::npos)
            found.main = window;
        if (title.find("Ruby Console") != std::string::npos) {
            found.console = window;
            ++found.consoles;
        }
        return true;
    });
    return found;
}

WindowHandle WaitForMainWindow(const Host& host)
{
    WindowHandle main = 0;
    twtest::PumpUntil([&] { return (main = FindHostWindows(host.Pid()).main) != 0; });
    return main;
}

// Waits until the host has handled every key and message sent to it before
// and its windows show what they did: it answers a message after the events
// before it, over the connection that made its windows. The main window takes
// no text, so the answer is a refusal, but an answer all the same.
bool HostHasCaughtUp(WindowHandle main)
{
    return SendSetTextMessage(main, "",
                              int(std::chrono::milliseconds(twtest::WAIT_LIMIT).count())) == 0 &&
           GetLastError() == ERROR_SUCCESS;
}

void SendKey(WindowHandle window, uint16_t virtualKey)
{
    SetForegroundWindow(window);
    Input inputs[2];
    inputs[0].keyboard.virtualKey = virtualKey;
    inputs[1].keyboard.virtualKey = virtualKey;
    inputs[1].keyboard.flags = KEYEVENTF_KEYUP;
    SendInput(inputs, 2);
}

void SendConsoleKeys(WindowHandle main)
{
    for (int16_t key : {int16_t(VK_ESCAPE), int16_t(VK_MENU), VkKeyScan('w'), VkKeyScan('r')})
        SendKey(main, static_cast<uint16_t>(key));
}

// Opens the console as the program does, sending the keys until it shows,
// and returns it with its input field.
std::pair<WindowHandle, WindowHandle> OpenConsole(const Host& host)
{
    const WindowHandle main = WaitForMainWindow(host);
    WindowHandle console = 0;
    for (int tries = 0; main && !console && tries < 3; ++tries) {
        SendConsoleKeys(main);
        twtest::PumpUntil([&] { return (console = FindHostWindows(host.Pid()).console) != 0; });
    }
    return {console, console ? FindWindowEx(console, 0, "Edit") : 0};
}

// Types a line into the console and confirms it, as the program does; on
// failure, says which message failed, why, and what the host was doing.
testing::AssertionResult TypeLine(const Host& host, std::pair<WindowHandle, WindowHandle> console,
                                  const std::string& line)
{
    const char* failed = nullptr;
    if (SendSetTextMessage(console.second, line) == 0)
        failed = "setting the text";
    else if (!PostCommandMessage(console.first, IDOK))
        failed = "confirming";
    if (!failed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << failed << " failed with error " << GetLastError() << "; host "
           << (kill(host.Pid(), 0) == 0 ? "running" : "gone") << "; its log:\n"
           << host.Log();
}

TEST(StandinHost, TheMenuKeysOpenOneConsoleOwnedByTheMainWindowAndRaiseIt)
{
    Host host;
    const WindowHandle main = WaitForMainWindow(host);
    ASSERT_NE(main, 0u);
    EXPECT_EQ(GetWindowText(main), "Untitled - SketchUp");
    EXPECT_EQ(FindHostWindows(host.Pid()).console, 0u);

    SendConsoleKeys(main);
    ASSERT_TRUE(twtest::PumpUntil([&] { return FindHostWindows(host.Pid()).console != 0; }));
    const WindowHandle console = FindHostWindows(host.Pid()).console;
    const WindowHandle field = FindWindowEx(console, 0, "Edit");
    EXPECT_NE(field, 0u);
    unsigned long owner = 0;
    GetWindowThreadProcessId(field, &owner);
    EXPECT_EQ(owner, static_cast<unsigned long>(host.Pid()));

    // The keys again: the same console, not a second one, and not closed.
    SendConsoleKeys(main);
    ASSERT_TRUE(HostHasCaughtUp(main));
    EXPECT_EQ(FindHostWindows(host.Pid()).consoles, 1);
    // Only a shown window takes the focus.
    SetForegroundWindow(console);
    EXPECT_TRUE(twtest::PumpUntil([&] { return GetForegroundWindow() == console; }));
    EXPECT_EQ(host.Log(), "windows: main window to come\n"
                          "key: Escape\nkey: Alt_L\nkey: w\nkey: r\n"
                          "key: Escape\nkey: Alt_L\nkey: w\nkey: r\n");
}

TEST(StandinHost, AConfirmedLineRunsAtTopLevelAndTheProbeAnswers)
{
    Host host;
    const auto console = OpenConsole(host);
    ASSERT_NE(console.second, 0u);
    const std::string probe = host.Dir().File("MkConf.rb").utf8_string();
    ASSERT_TRUE(
        wxCopyFile(wxString::FromUTF8(SCRIPTS_DIR + "/MkConf.rb"), wxString::FromUTF8(probe)));
    const std::string line = "load \"" + probe + "\"";

    ASSERT_NE(SendSetTextMessage(console.second, line), 0);
    EXPECT_EQ(std::string(DozoGetRubyConsoleInputText()), line);
    // Sent, the command returns once the line has run.
    EXPECT_NE(SendCommandMessage(console.first, IDOK), 0);
    EXPECT_EQ(std::string(DozoGetRubyConsoleInputText()), "");
    const std::string answer = twtest::ReadBytes(host.Dir().File("SketchUpConf.txt"));
    EXPECT_NE(answer.find("RUBY_VERSION=3."), std::string::npos) << answer;
    EXPECT_NE(answer.find("\nSketchUpDir=" + SKETCHUP_DIR + "\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("\nRubyDir=/"), std::string::npos) << answer;
    EXPECT_NE(host.Log().find("console: " + line + "\n"), std::string::npos);
}

TEST(StandinHost, ARubyErrorIsShownInTheConsoleNotOnStandardOutput)
{
    Host host;
    const auto console = OpenConsole(host);
    ASSERT_NE(console.second, 0u);
    ASSERT_TRUE(TypeLine(host, console, "raise 'boom'"));
    ASSERT_TRUE(TypeLine(host, console, "$stdout.puts 'after'"));
    EXPECT_EQ(host.ReadUntil("after\n"), "after\n");
    EXPECT_NE(host.Log().find("shown: Error: #<RuntimeError: boom>"), std::string::npos)
        << host.Log();
}

TEST(StandinHost, TheDebuggerSpeaksOnTheStandardStreamsAndAKillEndsItAtOnce)
{
    Host host;
    const auto console = OpenConsole(host);
    ASSERT_NE(console.second, 0u);
    const std::string script = host.Dir().Write("stop.rb", "a = 1\nb = a + 1\n").utf8_string();

    ASSERT_TRUE(TypeLine(host, console, "load \"" + SCRIPTS_DIR + "/runrd2.rb\""));
    EXPECT_NE(host.ReadUntil("\x1A"
                             "Debugger initialized\n")
                  .find("Debugger initialized"),
              std::string::npos);
    ASSERT_TRUE(TypeLine(host, console, "load \"" + script + "\""));
    const std::string stop = "\x1A\x1A" + script + ":1\n(rdb:1) \n";
    EXPECT_NE(host.ReadUntil(stop).find(stop), std::string::npos) << host.Output();
    host.Send("next");
    const std::string next = "\x1A\x1A" + script + ":2\n(rdb:1) \n";
    EXPECT_NE(host.ReadUntil(next).find(next), std::string::npos);
    // While the debugger waits, the windows still answer.
    EXPECT_NE(SendSetTextMessage(console.second, "typed"), 0);
    EXPECT_EQ(std::string(DozoGetRubyConsoleInputText()), "typed");

    EXPECT_LT(host.Kill(), 1s);
    EXPECT_NE(host.Log().find("stdin: next\n"), std::string::npos) << host.Log();
}

// What the program meets when the host's windows are missing or late.
TEST(StandinHost, SwitchesTakeAwayOrDelayTheWindows)
{
    {
        Host host({std::string(HOST_ENV_NO_MAIN_WINDOW) + "=1"});
        ASSERT_TRUE(twtest::PumpUntil([&] {
            return host.Log().find("windows: no main window\n") != std::string::npos;
        })) << host.Log();
        EXPECT_EQ(FindHostWindows(host.Pid()).main, 0u);
    }
    {
        // Shown, and no sooner than the delay after the host started.
        const auto started = Clock::now();
        Host host({std::string(HOST_ENV_MAIN_WINDOW_DELAY) + "=1.5"});
        EXPECT_NE(WaitForMainWindow(host), 0u);
        EXPECT_GE(Clock::now() - started, 1500ms);
    }
    {
        Host host({std::string(HOST_ENV_NO_CONSOLE) + "=1"});
        const WindowHandle main = WaitForMainWindow(host);
        ASSERT_NE(main, 0u);
        SendConsoleKeys(main);
        ASSERT_TRUE(HostHasCaughtUp(main));
        EXPECT_EQ(FindHostWindows(host.Pid()).console, 0u);
    }
    {
        Host host({std::string(HOST_ENV_CONSOLE_WITHOUT_EDIT) + "=1"});
        const auto console = OpenConsole(host);
        EXPECT_NE(console.first, 0u);
        EXPECT_EQ(console.second, 0u);
        EXPECT_EQ(SendSetTextMessage(console.first, "x", 1000), 0);
    }
}

} // namespace
