// What start-up has to say, said where the user sees it: the real program
// started under openbox with a configuration or command line that makes it
// speak; the box must belong to the main window, lie above it and have the
// keyboard, and once answered with Return the keyboard is the editor's.
#include "program_process.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "window_manager.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using twtest::Program;
using twtest::PumpUntil;
using twtest::Shell;

namespace {

// A connection of the test's own to the display, for what the window manager
// says about the program's windows.
class XDisplay
{
public:
    XDisplay() : m_display(XOpenDisplay(nullptr)) {}
    ~XDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool IsOpen() const { return m_display != nullptr; }

    // The windows of a property of the root window that lists windows.
    std::vector<Window> RootWindows(const char* property) const
    {
        std::vector<Window> windows;
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display),
                               XInternAtom(m_display, property, False), 0, 4096, False, XA_WINDOW,
                               &type, &format, &count, &after, &data) == Success &&
            data && format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            windows.assign(items, items + count);
        }
        if (data)
            XFree(data);
        return windows;
    }

    // The window the manager calls active, bottom-to-top stacking of the
    // managed windows, the window a window is transient for, and the focus.
    Window Active() const
    {
        const std::vector<Window> active = RootWindows("_NET_ACTIVE_WINDOW");
        return active.empty() ? None : active[0];
    }
    std::vector<Window> Stacking() const { return RootWindows("_NET_CLIENT_LIST_STACKING"); }
    Window TransientFor(Window window) const
    {
        Window parent = None;
        XSync(m_display, False);
        return XGetTransientForHint(m_display, window, &parent) ? parent : None;
    }
    // The top-level window that has the keyboard: the toolkit gives it to a
    // small window inside its top-level window.
    Window Focus() const
    {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(m_display, &focus, &revert);
        const std::vector<Window> managed = RootWindows("_NET_CLIENT_LIST");
        while (focus != None && focus != PointerRoot &&
               std::find(managed.begin(), managed.end(), focus) == managed.end()) {
            Window root = None, parent = None;
            Window* children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(m_display, focus, &root, &parent, &children, &count))
                return None;
            if (children)
                XFree(children);
            focus = parent == root ? None : parent;
        }
        return focus;
    }

private:
    Display* m_display;
};

Window WindowId(const std::string& text)
{
    return Window(std::strtoul(text.c_str(), nullptr, 10));
}

// The visible window of the program titled exactly so, or None.
Window TitledWindow(const Program& program, const std::string& title)
{
    wxStringTokenizer windows(wxString::FromUTF8(Shell("xdotool search --all --onlyvisible --pid " +
                                                       std::to_string(program.Pid()) + " ''")));
    while (windows.HasMoreTokens()) {
        const std::string window = windows.GetNextToken().utf8_string();
        if (Shell("xdotool getwindowname " + window) == title)
            return WindowId(window);
    }
    return None;
}

struct StartupMessage
{
    const char* what;
    std::string configuration; // the configuration file's bytes
    std::vector<std::string> documents;
    const char* caption; // the box's title
};

} // namespace

TEST(StartupMessages, OpenOverTheMainWindowWithTheKeyboard)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    const std::string duplicate =
        "bind" + std::to_string(int(ID_TWE_LINE_DUPLICATE)) +
        "-type4660=Edit\\\\Line Editing\\\\Line Duplicate|Duplicate current line|F99|Ctrl-D|\n";
    const StartupMessage cases[] = {
        {"a stored key names no key",
         "[KeyBinder]\nnSelProfile=0\n[KeyBinder/keyprof0]\ndesc=Ours\nname=Primary\n" + duplicate,
         {"a.rb"},
         "KeyBinder"},
        {"a file name pattern matches nothing", "", {"a.rb", "*.zz"}, "Unable to load file(s)"},
        {"the configuration file is none",
         std::string("[Frame\0\n", 8),
         {"a.rb"},
         "Settings will not be saved"},
        {"a named file is too large to open", "", {"large.rb", "a.rb"}, "Error loading file"},
    };

    twtest::WindowManager openbox;
    ASSERT_TRUE(twtest::WindowManager::IsManaged());
    XDisplay display;
    ASSERT_TRUE(display.IsOpen());

    for (const StartupMessage& row : cases) {
        SCOPED_TRACE(row.what);
        twtest::TempDir dir;
        const wxString document = dir.Write("a.rb", "puts 1\n");
        // Beyond the editor's limit without a byte written: its size is all it checks.
        std::filesystem::resize_file(dir.Write("large.rb", "").utf8_string(), 40000001);
        dir.Write("tarnwick.ini", row.configuration);
        std::vector<std::string> args{"-n", "-c", "tarnwick.ini"};
        args.insert(args.end(), row.documents.begin(), row.documents.end());
        Program program(dir.Path(), args);

        Window box = None;
        ASSERT_TRUE(PumpUntil([&] { return (box = TitledWindow(program, row.caption)) != None; }))
            << "no box titled " << row.caption;
        const std::string main = program.FindWindow();
        ASSERT_FALSE(main.empty()) << "no main window";
        const Window frame = WindowId(main);

        // The box belongs to the main window and the manager stacks it above.
        EXPECT_EQ(display.TransientFor(box), frame);
        EXPECT_TRUE(PumpUntil([&] {
            const std::vector<Window> stacking = display.Stacking();
            const auto boxAt = std::find(stacking.begin(), stacking.end(), box);
            const auto frameAt = std::find(stacking.begin(), stacking.end(), frame);
            return boxAt != stacking.end() && frameAt != stacking.end() && boxAt > frameAt;
        })) << "the box is not above the main window";
        // It has the keyboard.
        EXPECT_TRUE(PumpUntil([&] { return display.Active() == box && display.Focus() == box; }))
            << "active " << display.Active() << ", focus " << display.Focus() << ", box " << box;

        // Return answers it, and what is typed next goes into the document.
        Shell("xdotool key Return");
        ASSERT_TRUE(PumpUntil([&] { return TitledWindow(program, row.caption) == None; }))
            << "Return did not close the box";
        EXPECT_TRUE(PumpUntil([&] {
            return display.Active() == frame && display.Focus() == frame;
        })) << "the main window did not get the keyboard back";
        Shell("xdotool type --delay 20 'zq'");
        Shell("xdotool key ctrl+s");
        EXPECT_TRUE(PumpUntil([&] { return twtest::ReadBytes(document) == "zqputs 1\n"; }))
            << twtest::ReadBytes(document);
    }
}
