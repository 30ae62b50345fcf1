// The real program end to end: start `tarnwick` on two Ruby files, type into
// it with synthesised keys, save, exit, and start it again; check the files,
// the window title and the configuration file from the outside. And how the
// running program holds a large file, read from its memory map.
#include "program_process.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// After gtest's headers, whose names X11's macros would take.
#include "screen_capture.h"

using twtest::Keys;
using twtest::Program;
using twtest::PumpUntil;
using twtest::Shell;
using twtest::WindowName;

namespace {

wxString ConfigValue(const wxString& path, const wxString& group, const wxString& key)
{
    wxStringTokenizer lines(wxString::FromUTF8(twtest::ReadBytes(path)), "\n");
    wxString current;
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken().Trim();
        if (line.StartsWith("["))
            current = line.Mid(1).BeforeLast(']');
        else if (current == group && line.BeforeFirst('=') == key)
            return line.AfterFirst('=');
    }
    return wxString();
}

// The program's open menus, one a line: its visible windows of a menu's
// kind. Not every visible window: a tooltip may come or go on its own while
// the keys are pressed, as the pointer happens to rest over a tool.
std::string OpenMenus(const Program& program)
{
    wxStringTokenizer windows(wxString::FromUTF8(Shell("xdotool search --all --onlyvisible --pid " +
                                                       std::to_string(program.Pid()) + " | sort")));
    std::string menus;
    while (windows.HasMoreTokens()) {
        const std::string window = windows.GetNextToken().utf8_string();
        if (Shell("xprop -id " + window + " _NET_WM_WINDOW_TYPE").find("_MENU") !=
            std::string::npos)
            menus += window + "\n";
    }
    return menus;
}

// Presses keys in a menu of the program and waits until its menus change:
// a menu opened, another took its place, or the menus closed.
bool PressInMenu(const Program& program, const std::string& keys)
{
    const std::string before = OpenMenus(program);
    Shell("xdotool key " + keys);
    return PumpUntil([&] { return OpenMenus(program) != before; });
}

// Opens the Window menu by keyboard and waits until it shows. The pointer
// goes to the screen's far corner first: resting on the menu bar (where an
// earlier test may have left it), it would choose the menu under it as the
// keys move between menus, as GTK does for any user.
bool OpenWindowMenu(const Program& program, const std::string& window)
{
    Shell("xdotool mousemove $(xdotool getdisplaygeometry)");
    Keys(window, "key alt+w");
    return PumpUntil([&] { return !OpenMenus(program).empty(); });
}

// Debug > Options > the first or second item, by keyboard: Debug has no
// mnemonic, so it is reached from the Window menu beside it, and Options is
// its last item.
void ChooseDebugOption(const Program& program, const std::string& window, bool second)
{
    ASSERT_TRUE(OpenWindowMenu(program, window)) << "no Window menu";
    ASSERT_TRUE(PressInMenu(program, "Left")) << "no Debug menu";
    ASSERT_TRUE(PressInMenu(program, "Up Right")) << "no Options menu";
    ASSERT_TRUE(PressInMenu(program, second ? "Down Return" : "Return")) << "menus stayed open";
}

} // namespace

TEST(TarnwickProgram, EditSaveExitAndRestart)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    twtest::TempDir dir;
    const wxString a = dir.Write("a.rb", "class A\n  def go\n    1\n  end\nend\n");
    const wxString b = dir.Write("b.rb", "puts 'b'\n");
    const wxString config = dir.Write("tarnwick.ini", "");

    {
        Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb", "b.rb"});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";

        // The title names the current document, which is one of the two.
        std::string title = WindowName(window);
        const std::string titleA = "Tarnwick - " + a.utf8_string();
        const std::string titleB = "Tarnwick - " + b.utf8_string();
        ASSERT_TRUE(title == titleA || title == titleB) << title;
        const wxString current = title == titleA ? a : b;
        const std::string before = twtest::ReadBytes(current);

        // Typing marks the document modified.
        Keys(window, "type --delay 20 '# edited'");
        EXPECT_TRUE(PumpUntil([&] {
            return WindowName(window) == "Tarnwick - *" + current.utf8_string();
        })) << WindowName(window);

        // Ctrl+S writes it and clears the mark.
        Keys(window, "key ctrl+s");
        EXPECT_TRUE(PumpUntil([&] { return twtest::ReadBytes(current) == "# edited" + before; }))
            << twtest::ReadBytes(current);
        EXPECT_TRUE(PumpUntil([&] {
            return WindowName(window) == "Tarnwick - " + current.utf8_string();
        })) << WindowName(window);

        // Exit closes the window the way its close box does: settings are written.
        Keys(window, "key ctrl+q");
        ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not exit";
        EXPECT_EQ(program.ExitCode(), 0);
    }

    const wxString frameSize = ConfigValue(config, "TwEditor/Frame", "FrameSize");
    EXPECT_TRUE(wxRegEx("^[0-9]+,[0-9]+,[0-9]+,[0-9]+$").Matches(frameSize)) << frameSize;
    EXPECT_EQ(ConfigValue(config, "TwEditor/Frame", "ShowSidebar"), "1");
    wxArrayString recent;
    for (const char* key : {"file1", "file2"})
        recent.Add(ConfigValue(config, "TwEditor/RecentFiles", key));
    recent.Sort();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0], a);
    EXPECT_EQ(recent[1], b);

    // The next start takes the stored size and the recent files.
    {
        std::string text = twtest::ReadBytes(config);
        const std::string stored = "FrameSize=" + frameSize.utf8_string();
        text.replace(text.find(stored), stored.size(), "FrameSize=40,30,600,500");
        dir.Write("tarnwick.ini", text);

        Program program(dir.Path(), {"-n", "-c", "tarnwick.ini"});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        EXPECT_TRUE(PumpUntil([&] {
            const std::string geometry = Shell("xdotool getwindowgeometry " + window);
            return geometry.find("Position: 40,30") != std::string::npos &&
                   geometry.find("Geometry: 600x500") != std::string::npos;
        })) << Shell("xdotool getwindowgeometry " + window);

        Keys(window, "key ctrl+q");
        ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not exit";
    }
    // Both files came back into the list, so both are written again.
    recent.clear();
    for (const char* key : {"file1", "file2"})
        recent.Add(ConfigValue(config, "TwEditor/RecentFiles", key));
    recent.Sort();
    EXPECT_EQ(recent[0], a);
    EXPECT_EQ(recent[1], b);
    EXPECT_EQ(ConfigValue(config, "TwEditor/Frame", "FrameSize"), "40,30,600,500");
}

// Two editors on one configuration file: what the first to exit changed is
// still there after the second exits, together with the second's own change.
TEST(TarnwickProgram, TwoEditorsOnOneConfigurationFileKeepBothChanges)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    twtest::TempDir dir;
    const wxString a = dir.Write("a.rb", "puts 'a'\n");
    const wxString config = dir.Write("tarnwick.ini", "[TwEditor/Frame]\n"
                                                      "ShowSidebar=1\n"
                                                      "[TwEditor/KeyMacros]\n"
                                                      "Greeting=hello\n");

    // B reads the file first and changes the sidebar through its Window menu.
    Program b(dir.Path(), {"-n", "-c", "tarnwick.ini"});
    const std::string windowB = b.FindWindow();
    ASSERT_FALSE(windowB.empty()) << "B showed no main window";
    ASSERT_TRUE(OpenWindowMenu(b, windowB)) << "no Window menu";
    ASSERT_TRUE(PressInMenu(b, "s")) << "the Window menu stayed open";

    // A opens a file, which goes into its recent files, and exits.
    {
        Program editorA(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"});
        const std::string windowA = editorA.FindWindow();
        ASSERT_FALSE(windowA.empty()) << "A showed no main window";
        Keys(windowA, "key ctrl+q");
        ASSERT_TRUE(PumpUntil([&] { return editorA.Exited(); })) << "A did not exit";
    }
    EXPECT_EQ(ConfigValue(config, "TwEditor/RecentFiles", "file1"), a);

    Keys(windowB, "key ctrl+q");
    ASSERT_TRUE(PumpUntil([&] { return b.Exited(); })) << "B did not exit";
    EXPECT_EQ(b.ExitCode(), 0);

    EXPECT_EQ(ConfigValue(config, "TwEditor/RecentFiles", "file1"), a);   // A's
    EXPECT_EQ(ConfigValue(config, "TwEditor/Frame", "ShowSidebar"), "0"); // B's
    EXPECT_EQ(ConfigValue(config, "TwEditor/KeyMacros", "Greeting"), "hello");
}

// Two editors started on an empty configuration file, each changing one
// debugger option through its menus: what the one that exits first changed
// is still there after the other, which never touched it, exits.
TEST(TarnwickProgram, TwoEditorsFromAnEmptyConfigurationKeepEachOnesOption)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    twtest::TempDir dir;
    const wxString config = dir.Write("tarnwick.ini", "");
    Program a(dir.Path(), {"-n", "-c", "tarnwick.ini"});
    Program b(dir.Path(), {"-n", "-c", "tarnwick.ini"});
    const std::string windowA = a.FindWindow();
    const std::string windowB = b.FindWindow();
    ASSERT_FALSE(windowA.empty()) << "A showed no main window";
    ASSERT_FALSE(windowB.empty()) << "B showed no main window";

    ChooseDebugOption(a, windowA, false); // Auto Open Console
    ChooseDebugOption(b, windowB, true);  // Inspect Selected Only

    Keys(windowA, "key ctrl+q");
    ASSERT_TRUE(PumpUntil([&] { return a.Exited(); })) << "A did not exit";
    EXPECT_EQ(ConfigValue(config, "TwEditor/ShellConfig", "DebugAutoConsole"), "1");
    Keys(windowB, "key ctrl+q");
    ASSERT_TRUE(PumpUntil([&] { return b.Exited(); })) << "B did not exit";
    EXPECT_EQ(b.ExitCode(), 0);

    EXPECT_EQ(ConfigValue(config, "TwEditor/ShellConfig", "DebugAutoConsole"), "1");     // A's
    EXPECT_EQ(ConfigValue(config, "TwEditor/Misc", "DebugInspectSelectedOnly"), "True"); // B's
}

// The console set to open with the program opens with its window at start;
// not set, it waits for first use: the Debug menu's Console opens it. Either
// way the setting is stored unchanged at exit.
TEST(TarnwickProgram, TheConsoleOpensAtStartOnlyWhenSetTo)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    for (const char* setting : {"1", "0"}) {
        SCOPED_TRACE(setting);
        twtest::TempDir dir;
        const wxString config =
            dir.Write("tarnwick.ini",
                      std::string("[TwEditor/ShellConfig]\nDebugAutoConsole=") + setting + "\n");
        Program program(dir.Path(), {"-n", "-c", "tarnwick.ini"});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        const auto consoleShown = [&] {
            return !Shell("xdotool search --onlyvisible --pid " + std::to_string(program.Pid()) +
                          " --name '^Console$'")
                        .empty();
        };
        if (std::string(setting) == "1") {
            EXPECT_TRUE(PumpUntil(consoleShown)) << "the console did not open with the program";
        } else {
            // Debug > Console by keyboard, as ChooseDebugOption reaches Debug:
            // Console is third from the menu's end.
            ASSERT_TRUE(OpenWindowMenu(program, window)) << "no Window menu";
            ASSERT_TRUE(PressInMenu(program, "Left")) << "no Debug menu";
            Shell("xdotool key Up Up Up Return");
            EXPECT_TRUE(PumpUntil(consoleShown)) << "Debug > Console did not open the console";
        }
        Keys(window, "key ctrl+q");
        ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not exit";
        EXPECT_EQ(ConfigValue(config, "TwEditor/ShellConfig", "DebugAutoConsole"), setting);
    }
}

namespace {

// Whether a file mapped into the process has a path containing `library`.
bool LibraryMapped(pid_t pid, const std::string& library)
{
    const std::string maps = twtest::ReadBytes("/proc/" + std::to_string(pid) + "/maps");
    return maps.find(library) != std::string::npos;
}

// The window as it shows itself, once it shows the same twice running and
// is more than one colour: drawn, and with nothing left to draw.
bool WaitUntilDrawn(const std::string& window)
{
    wxImage last;
    return PumpUntil([&] {
        const wxImage shown = twtest::CaptureOtherProgramWindow(std::stoul(window));
        if (!shown.IsOk())
            return false;
        const unsigned char* data = shown.GetData();
        const size_t bytes = size_t(shown.GetWidth()) * size_t(shown.GetHeight()) * 3;
        const bool oneColour = std::equal(data + 3, data + bytes, data);
        const bool settled = twtest::SameImage(shown, last);
        last = shown;
        return settled && !oneColour;
    });
}

} // namespace

// Started on a large file: painting the sidebar's tree loads no image library
// for its expanders, and opening the file leaves the desktop's shared
// recent-files store alone.
TEST(TarnwickProgram, StartUpOnLargeFile)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    twtest::TempDir dir;
    std::string text;
    while (text.size() < 8u * 1000 * 1000)
        text += "def step(by = 1)\n  @count += by\nend\n";
    dir.Write("large.rb", text);
    dir.Write("tarnwick.ini", "");

    Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "large.rb"});
    const std::string window = program.FindWindow();
    ASSERT_FALSE(window.empty()) << "no main window appeared";
    // The file is open, and the tree that lists it drawn.
    ASSERT_TRUE(PumpUntil([&] { return WindowName(window).find("large.rb") != std::string::npos; }))
        << WindowName(window);
    ASSERT_TRUE(WaitUntilDrawn(window)) << "the main window was not drawn";
    EXPECT_FALSE(LibraryMapped(program.Pid(), "librsvg"));
    EXPECT_FALSE(wxFileName::Exists(dir.File(".local/share/recently-used.xbel")));
}

// However the program ends, the SketchUp it started ends with it: on the
// terminate, hang-up, interrupt and quit signals it ends SketchUp itself, and
// when it is killed outright SketchUp's parent-death signal does.
TEST(TarnwickProgram, SketchUpEndsWithTheProgramHoweverTheProgramEnds)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGKILL}) {
        twtest::TempDir dir;
        dir.Write("tarnwick.ini", "");
        // The program's temporary files, its probe of SketchUp's set-up
        // among them, go in a folder of the test's own.
        const wxString temporaries = dir.File("tmp");
        ASSERT_TRUE(wxMkdir(temporaries));
        Program program(dir.Path(), {"-c", "tarnwick.ini"},
                        {"TEMP", "TMPDIR=" + temporaries.utf8_string()});
        ASSERT_FALSE(program.FindWindow().empty()) << "no main window appeared";
        long host = 0;
        ASSERT_TRUE(PumpUntil([&] {
            const std::vector<long> hosts =
                twtest::RunningChildren(long(program.Pid()), "/SketchUp.exe");
            host = hosts.empty() ? 0 : hosts.front();
            return host != 0;
        })) << "the program started no SketchUp";
        // The program has SketchUp in hand once it opened SketchUp's Ruby
        // Console, which it does after starting it.
        EXPECT_TRUE(PumpUntil([&] {
            return !Shell("xdotool search --onlyvisible --pid " + std::to_string(host) +
                          " --name '^Ruby Console$'")
                        .empty();
        })) << "SketchUp's Ruby Console was not opened";

        ASSERT_EQ(kill(program.Pid(), signal), 0);
        EXPECT_TRUE(PumpUntil([&] { return program.Exited(); })) << strsignal(signal);
        EXPECT_TRUE(PumpUntil([&] { return !twtest::ProcessRuns(host); })) << strsignal(signal);
        if (twtest::ProcessRuns(host))
            kill(pid_t(host), SIGKILL);
        // A kill outright leaves what it leaves; a signal the program takes
        // leaves nothing of its own behind.
        if (signal != SIGKILL) {
            wxString left;
            wxDir(temporaries).GetFirst(&left, wxEmptyString, wxDIR_DEFAULT);
            EXPECT_EQ(left.utf8_string(), "") << "left behind on " << strsignal(signal);
        }
    }
}
