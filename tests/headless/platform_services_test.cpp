// The platform layer's parts that need no display: registry values from the
// registry file, the user's identity, the virtual-key table and the scaled
// sleep.
#include "platform/host/input_services.h"
#include "platform/host/platform_base.h"
#include "platform/host/user_registry.h"
#include "platform/host/virtual_keys.h"
#include "platform/host/window_messages.h"
#include "platform/host/window_services.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// After the test framework: Xlib's macros (None, Bool) would break it.
#include "platform/host/host_messages.h"
#include <X11/Xlib.h>

using namespace platform;

namespace {

// Exercises the platform layer through its free functions, comparing results and, where a failure
// has a reason, the last error. The registry tests feed this one text either straight to the
// parser or through a file that an environment variable names. ScopedEnv brackets each change of
// the environment, so a test leaves it as it was found. Two tests at the end talk to a real X
// server and skip themselves when no display is named. The text mixes line ends, a comment, a
// blank line and a value holding an equals sign, and its two keys share a value name.
const char* const REGISTRY_TEXT =
    "; written by hand\n"
    "[HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp7\\Tarnwick]\n"
    "SketchUpDir=\"/opt/Google SketchUp 7\"\r\n"
    "Empty=\n"
    "\n"
    "[HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp8\\Tarnwick]\n"
    "SketchUpDir=/opt/su8=new\n";

// Sets an environment variable for the life of the object.
class ScopedEnv
{
public:
    // Copies the old value before setenv, because the pointer from getenv may stop being valid
    // once the environment changes. The name is kept as a bare pointer.
    ScopedEnv(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old, m_had = true;
        // The last argument asks for overwriting; with 0 a variable that is already set would keep
        // its old value.
        setenv(name, value.c_str(), 1);
    }
    // Puts back the old value, or removes the variable if there was none. Objects in one scope
    // unwind in reverse order, so nested changes of the same variable also end at the first value.
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not owned: the text must outlive the object, as a string literal does.
    const char* m_name;
    std::string m_old;
    // Tells a variable that was unset from one that was set to an empty text; m_old alone looks
    // the same for both.
    bool m_had = false;
};

} // namespace

// Calls the parser on the text directly, so neither a file nor the environment plays a part. For
// example, "SketchUpDir=/opt/su8=new" is cut at its first equals sign and yields "/opt/su8=new".
TEST(PlatformRegistry, ValuesAreFoundByKeyAndNameWhateverTheirCase)
{
    struct Case
    {
        const char* behaviour;
        const char* key;
        const char* name;
        bool found;
        // Compared only in rows where the value is found.
        const char* value;
    };
    const Case cases[] = {
        {"value kept as written, quotes included",
         "HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp7\\Tarnwick", "SketchUpDir", true,
         "\"/opt/Google SketchUp 7\""},
        {"key and name ignore case",
         "hkey_users\\s-1-22-1-1000\\SOFTWARE\\google\\sketchup7\\tarnwick", "sketchupdir", true,
         "\"/opt/Google SketchUp 7\""},
        {"other key, value after the first equals sign",
         "HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp8\\Tarnwick", "SketchUpDir", true,
         "/opt/su8=new"},
        {"empty value exists", "HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp7\\Tarnwick",
         "Empty", true, ""},
        {"missing key", "HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp6\\Tarnwick",
         "SketchUpDir", false, ""},
        {"missing value", "HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp7\\Tarnwick",
         "RubyDir", false, ""},
        {"a key's prefix is not the key", "HKEY_USERS\\S-1-22-1-1000\\Software\\Google",
         "SketchUpDir", false, ""},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so an ERROR_FILE_NOT_FOUND seen below comes from this call and not
        // from the row before.
        SetLastError(ERROR_SUCCESS);
        // No row expects this text, so a found row passes only if the call really writes its
        // result.
        std::string value = "untouched";
        EXPECT_EQ(ReadRegistryStringFromText(REGISTRY_TEXT, c.key, c.name, &value), c.found)
            << c.behaviour;
        if (c.found)
            EXPECT_EQ(value, c.value) << c.behaviour;
        else
            EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND) << c.behaviour;
    }
}

// Each block sets its own variables and has them restored at its closing brace, so the second
// block does not see the file named in the first.
TEST(PlatformRegistry, TheFileComesFromTheEnvironmentOrTheConfigurationFolder)
{
    twtest::TempDir dir;
    const std::string file = dir.Write("reg.txt", REGISTRY_TEXT).utf8_string();
    const std::string key = "HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp8\\Tarnwick";
    std::string value;
    {
        ScopedEnv registry("TARNWICK_REGISTRY_FILE", file);
        EXPECT_EQ(RegistryFilePath(), file);
        ASSERT_TRUE(ReadRegistryString(key, "SketchUpDir", &value));
        EXPECT_EQ(value, "/opt/su8=new");
    }
    {
        ScopedEnv registry("TARNWICK_REGISTRY_FILE", "");
        ScopedEnv config("XDG_CONFIG_HOME", dir.Path().utf8_string());
        // The configuration folder gets "/tarnwick/registry" appended. The temporary folder holds
        // only reg.txt, so the path is right but the read that follows finds nothing.
        EXPECT_EQ(RegistryFilePath(), dir.Path().utf8_string() + "/tarnwick/registry");
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(ReadRegistryString(key, "SketchUpDir", &value)) << "no file there";
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    }
}

// Tries a named pipe, a file over the limit, one exactly at the limit and a folder. The key is
// present in the text of both file cases, so only the size can decide between them.
TEST(PlatformRegistry, OnlyARegularFileOfSaneSizeIsRead)
{
    twtest::TempDir dir;
    const std::string key = "HKEY_USERS\\S-1-22-1-1000\\Software\\Google\\SketchUp8\\Tarnwick";
    std::string value;

    // A named pipe that nobody writes to would hold the reader in open() for good.
    const std::string fifo = dir.File("fifo").utf8_string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    {
        ScopedEnv registry("TARNWICK_REGISTRY_FILE", fifo);
        // Atomic because the reader sets it while this thread polls it. The plain bool "found"
        // needs no such care: it is read only after join(), which orders the two accesses.
        std::atomic<bool> done{false};
        // Starts as true, so the check for false below passes only if the read itself reported a
        // failure.
        bool found = true;
        std::thread reader([&] {
            std::string read;
            found = ReadRegistryString(key, "SketchUpDir", &read);
            done = true;
        });
        // Waits for the flag instead of joining at once: a join on a reader stuck in open() would
        // hang the whole test run.
        const bool returned = twtest::PumpUntil([&done] { return done.load(); });
        if (!returned) {
            // Lets the blocked reader go: a writer opens and closes the pipe.
            const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK the open fails instead of waiting when nobody is reading the pipe,
            // so there may be no descriptor to close.
            if (writer >= 0)
                close(writer);
        }
        // Must run on both paths: destroying a thread that is still joinable ends the program.
        reader.join();
        EXPECT_TRUE(returned) << "the read waited for a writer";
        EXPECT_FALSE(found);
    }

    // A file past the limit is not read whole: it counts as no registry.
    const wxString large = dir.Write("large.txt", REGISTRY_TEXT);
    // Growing a file with truncate keeps its start and fills the rest with zero bytes, so the
    // wanted key is still there. The cast comes before the multiplication so that the product is
    // computed as off_t.
    ASSERT_EQ(truncate(large.fn_str(), off_t(REGISTRY_FILE_LIMIT) * 8), 0);
    {
        ScopedEnv registry("TARNWICK_REGISTRY_FILE", large.utf8_string());
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(ReadRegistryString(key, "SketchUpDir", &value));
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    }
    // At the limit it is read.
    ASSERT_EQ(truncate(large.fn_str(), off_t(REGISTRY_FILE_LIMIT)), 0);
    {
        ScopedEnv registry("TARNWICK_REGISTRY_FILE", large.utf8_string());
        // The text is now followed by zero bytes up to the limit; they must disturb neither the
        // search nor the value.
        EXPECT_TRUE(ReadRegistryString(key, "SketchUpDir", &value));
        EXPECT_EQ(value, "/opt/su8=new");
    }
    // A folder is no registry either.
    {
        ScopedEnv registry("TARNWICK_REGISTRY_FILE", dir.Path().utf8_string());
        EXPECT_FALSE(ReadRegistryString(key, "SketchUpDir", &value));
    }
}

// The identifier is a fixed prefix followed by the decimal user id: user 1000 gets
// "S-1-22-1-1000", the form used in the registry keys above.
TEST(PlatformUser, TheIdentifierIsMadeFromTheUserId)
{
    const std::string name = GetUserName();
    // Asserted, because the lookup below means nothing without a name.
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(LookupAccountSid(name), "S-1-22-1-" + std::to_string(getuid()));
    EXPECT_EQ(LookupAccountSid("no-such-user-of-tarnwick"), "");
    EXPECT_EQ(GetLastError(), ERROR_NONE_MAPPED);
}

// Checks a few fixed pairs in both directions, for example 'A' to 0x1E and back, and that a code
// or mapping type without an answer gives 0.
TEST(PlatformKeys, ScanCodesMapBothWays)
{
    EXPECT_EQ(MapVirtualKey(VK_SHIFT, MAPVK_VK_TO_VSC), 0x2Au);
    EXPECT_EQ(MapVirtualKey(VK_CONTROL, MAPVK_VK_TO_VSC), 0x1Du);
    EXPECT_EQ(MapVirtualKey(VK_MENU, MAPVK_VK_TO_VSC), 0x38u);
    EXPECT_EQ(MapVirtualKey('A', MAPVK_VK_TO_VSC), 0x1Eu);
    EXPECT_EQ(MapVirtualKey(0x1E, MAPVK_VSC_TO_VK), unsigned('A'));
    // Shared scan codes give the generic key, not its left or right twin.
    EXPECT_EQ(MapVirtualKey(0x2A, MAPVK_VSC_TO_VK), unsigned(VK_SHIFT));
    EXPECT_EQ(MapVirtualKey(0x47, MAPVK_VSC_TO_VK), unsigned(VK_HOME));
    EXPECT_EQ(MapVirtualKey(0xE8, MAPVK_VK_TO_VSC), 0u) << "unassigned code";
    EXPECT_EQ(MapVirtualKey(VK_SHIFT, 7), 0u) << "unknown mapping type";
}

TEST(PlatformKeys, TheTableIsSortedAndCoversEveryKeyAMacroCanName)
{
    // Compares neighbours and stops one entry before the end. The strict comparison also rejects
    // duplicate codes. The table must hold at least one entry, or key + 1 would step past the end.
    for (const VirtualKey* key = VirtualKeysBegin(); key + 1 != VirtualKeysEnd(); ++key)
        EXPECT_LT(key[0].code, key[1].code);
    // The codes of the key-name table of the macro player.
    const unsigned named[] = {0x08, 0x2E, 0x28, 0x23, 0x0D, 0x1B, 0x70, 0x7B, 0x24, 0x2D, 0x25,
                              0x22, 0x21, 0x27, 0x20, 0x09, 0x26, 0x2C, 0x5B, 0x5C, 0x91, 0x90,
                              0x03, 0x13, 0x14, 0x60, 0x69, 0x6A, 0x6B, 0x6D, 0x6E, 0x6F, 0x5D,
                              0xA2, 0xA3, 0xA4, 0xA5, 0xA0, 0xA1, 0x5F, 0x10, 0x11, 0x12};
    for (unsigned code : named)
        EXPECT_NE(FindVirtualKey(code), nullptr) << std::hex << code;
}

// Only the lower bound is checked, since a scheduler may always wake a thread late. If the scale
// still counted, 200 ms would shrink to 0.2 ms and fail.
TEST(PlatformSleep, SleepsTheWholeTimeAskedWhateverTheEnvironment)
{
    // The variable that once shortened every pause is read no more.
    ScopedEnv scale("TARNWICK_SLEEP_SCALE", "0.001");
    for (unsigned long milliseconds : {0ul, 1ul, 200ul}) {
        // The steady clock is not moved by changes to the system time, which could make a pause
        // look shorter than it was.
        const auto start = std::chrono::steady_clock::now();
        Sleep(milliseconds);
        EXPECT_GE(std::chrono::steady_clock::now() - start,
                  std::chrono::milliseconds(milliseconds));
    }
}

TEST(PlatformWithoutDisplay, EveryServiceFailsCleanly)
{
    // A display nobody serves; the layer opens a connection per thread, so a
    // fresh thread tries it.
    ScopedEnv display("DISPLAY", ":4711");
    // Started after DISPLAY is set and joined before the variable is restored, so the thread sees
    // the unserved display throughout.
    std::thread([] {
        EXPECT_FALSE(EnumWindows([](WindowHandle) { return true; }));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_EQ(GetForegroundWindow(), 0u);
        EXPECT_FALSE(SetForegroundWindow(0x400001));
        EXPECT_EQ(GetWindowText(0x400001), "");
        EXPECT_FALSE(KeybdEvent(VK_RETURN, 0, 0));
        // Here the failure value is -1, not 0 as in most neighbouring calls.
        EXPECT_EQ(VkKeyScan('a'), -1);
        // Left uninitialized: the call is expected to fail and nothing reads the buffer.
        uint8_t state[256];
        EXPECT_FALSE(GetKeyboardState(state));
        Input move;
        move.type = Input::Type::Mouse;
        move.mouse.flags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        // The result counts the events sent, so 0 out of 1 means failure.
        EXPECT_EQ(SendInput(&move, 1), 0u);
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);
        EXPECT_EQ(SendSetTextMessage(0x400001, "text"), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
        EXPECT_FALSE(PostCommandMessage(0x400001, IDOK));
        EXPECT_STREQ(DozoGetRubyConsoleInputText(), "");
    }).join();
}

TEST(PlatformWithDisplay, AWindowThatIsGoneIsAnErrorNotTheEndOfTheProgram)
{
    // No toolkit here: an X error the layer let through would reach Xlib's
    // default handler, which ends the process.
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty variable both mean that there is no display to test against.
    if (!display || !*display)
        GTEST_SKIP() << "needs an X display";
    // A number that no live window is expected to have, so each call below names a missing window.
    const WindowHandle gone = 0x7FFFFFF0;
    EXPECT_FALSE(SetForegroundWindow(gone));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetWindowText(gone), "");
    EXPECT_EQ(GetClassName(gone, 20), "");
    EXPECT_EQ(FindWindowEx(gone, 0, "Edit"), 0u);
    EXPECT_EQ(SendCommandMessage(gone, IDOK), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // Asked last on purpose: a positive width shows that the errors before it did not break the
    // connection.
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0) << "the connection still works";
}

// Builds a request event by hand and passes it to the host's functions directly, so no event loop
// or second program is needed.
TEST(PlatformWithDisplay, TheHostSurvivesASenderThatIsGone)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        GTEST_SKIP() << "needs an X display";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // Never mapped, so nothing appears on the screen; it only gives the event a real window to
    // name.
    const Window field =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    const unsigned long gone = 0x7FFFFFF0;

    // A set-text request whose sender (and its text) has gone away.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = field;
    event.xclient.message_type = XInternAtom(display, HOST_SET_TEXT_MESSAGE, False);
    // Format 32 means the data is an array of longs, which is why the slots below are written
    // through data.l.
    event.xclient.format = 32;
    // An arbitrary mark that must come back in request.serial.
    event.xclient.data.l[HOST_SLOT_SERIAL] = 7;
    event.xclient.data.l[HOST_SLOT_REPLY_WINDOW] = long(gone);
    HostRequest request;
    // The request still counts as read although its text cannot be fetched; the text is then
    // empty.
    ASSERT_TRUE(ReadHostRequest(display, event, &request));
    EXPECT_EQ(request.kind, HostRequestKind::SetText);
    EXPECT_EQ(request.serial, 7);
    EXPECT_EQ(request.text, "");
    // This call and the next address the missing window; reaching the lines after them is the
    // actual check.
    AcknowledgeHostRequest(display, request, 1);
    PublishConsoleInputText(display, gone, "text");

    // Other events are no requests.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    EXPECT_FALSE(ReadHostRequest(display, event, &request));
    // The request still held SetText from the first read, so this shows that a refused event
    // resets the kind.
    EXPECT_EQ(request.kind, HostRequestKind::NoRequest);

    XDestroyWindow(display, field);
    // Closing first syncs with the server, so an X error still on its way from the calls above
    // would surface here.
    XCloseDisplay(display);
}
