// The platform layer on the test display: enumerating other programs'
// windows, their process, title and class, and the foreground window.
#include "platform/host/window_services.h"

#include <gtest/gtest.h>

#include <algorithm>

// After the test framework: Xlib's macros (None, Bool) would break it.
#include "gui/x11_test_windows.h"

using namespace platform;

namespace {

// Process ids no real process of the test run has.
constexpr unsigned long HOST_PID = 0x7FFF0001;
constexpr unsigned long OTHER_PID = 0x7FFF0002;

std::vector<WindowHandle> TopLevelsOf(unsigned long pid)
{
    std::vector<WindowHandle> found;
    EnumWindows([&](WindowHandle window) {
        unsigned long owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == pid)
            found.push_back(window);
        return true;
    });
    return found;
}

} // namespace

TEST(PlatformWindows, TopLevelsComeTopFirstAndCarryTheirProcess)
{
    twtest::X11TestWindows host;
    const Window first = host.TopLevel("First - SketchUp", HOST_PID, "Main");
    const Window other = host.TopLevel("Other", OTHER_PID, "Main");
    const Window second = host.TopLevel("Second", HOST_PID, "Main");
    const Window unowned = host.TopLevel("No pid", 0, "");

    EXPECT_EQ(TopLevelsOf(HOST_PID), (std::vector<WindowHandle>{second, first}));
    EXPECT_EQ(TopLevelsOf(OTHER_PID), (std::vector<WindowHandle>{other}));
    unsigned long pid = 1;
    EXPECT_NE(GetWindowThreadProcessId(unowned, &pid), 0u);
    EXPECT_EQ(pid, 0u);

    // Stacking changes are seen; a visitor that answers false stops the walk.
    XRaiseWindow(host.Dpy(), first);
    XSync(host.Dpy(), False);
    EXPECT_EQ(TopLevelsOf(HOST_PID), (std::vector<WindowHandle>{first, second}));
    int visited = 0;
    EnumWindows([&](WindowHandle) { return ++visited < 2; });
    EXPECT_EQ(visited, 2);

    EXPECT_EQ(GetWindowThreadProcessId(0x7FFFFFF0, &pid), 0u) << "no such window";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST(PlatformWindows, TitlesClassesAndChildren)
{
    twtest::X11TestWindows host;
    const Window console =
        host.TopLevel("Ruby Console \xE2\x9C\x93", HOST_PID, "Ruby Console Window Class");
    const Window panel = host.Child(console, "Panel");
    const Window inner = host.Child(panel, "Edit");
    const Window edit = host.Child(console, "Edit");
    const Window secondEdit = host.Child(console, "EDIT");

    EXPECT_EQ(GetWindowText(console), "Ruby Console \xE2\x9C\x93");
    EXPECT_EQ(GetWindowText(edit), "") << "a window without a title";
    // A title only in WM_NAME, in Latin-1.
    const Window old = host.TopLevel("", HOST_PID, "");
    XStoreName(host.Dpy(), old, "Caf\xE9");
    XSync(host.Dpy(), False);
    EXPECT_EQ(GetWindowText(old), "Caf\xC3\xA9");

    // The class is cut as a copy into the caller's buffer would be.
    EXPECT_EQ(GetClassName(console, 20), "Ruby Console Window");
    EXPECT_EQ(GetClassName(console, 100), "Ruby Console Window Class");
    EXPECT_EQ(GetClassName(console, 1), "");
    EXPECT_EQ(GetClassName(old, 20), "") << "no WM_CLASS";

    // Descendants, each child followed by its own, in creation order; they
    // belong to their top-level window's process.
    std::vector<WindowHandle> descendants;
    EXPECT_TRUE(EnumChildWindows(console, [&](WindowHandle w) {
        descendants.push_back(w);
        return true;
    }));
    EXPECT_EQ(descendants, (std::vector<WindowHandle>{panel, inner, edit, secondEdit}));
    unsigned long pid = 0;
    GetWindowThreadProcessId(inner, &pid);
    EXPECT_EQ(pid, HOST_PID);

    // Only direct children count, the class ignoring case.
    EXPECT_EQ(FindWindowEx(console, 0, "Edit"), edit);
    EXPECT_EQ(FindWindowEx(console, edit, "edit"), secondEdit);
    EXPECT_EQ(FindWindowEx(console, secondEdit, "Edit"), 0u);
    EXPECT_EQ(FindWindowEx(console, 0, "Edi"), 0u) << "no prefix match";
}

TEST(PlatformWindows, TheForegroundWindowComesUpWithTheWindowsItOwns)
{
    twtest::X11TestWindows host;
    const Window main = host.TopLevel("Main - SketchUp", HOST_PID, "Main");
    const Window console = host.TopLevel("Ruby Console", HOST_PID, "Console", main);
    const Window dialog = host.TopLevel("Dialog", HOST_PID, "Dialog", console);
    const Window other = host.TopLevel("Other", OTHER_PID, "Other");
    const Window field = host.Child(main, "Edit");
    XRaiseWindow(host.Dpy(), main);
    XSync(host.Dpy(), False);

    ASSERT_TRUE(SetForegroundWindow(main));
    const std::vector<Window> order = host.Stacking();
    auto place = [&](Window w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    EXPECT_LT(place(dialog), place(console));
    EXPECT_LT(place(console), place(main));
    EXPECT_LT(place(main), place(other));
    EXPECT_EQ(GetForegroundWindow(), main);

    // Focus inside a window makes that window the foreground.
    XSetInputFocus(host.Dpy(), field, RevertToParent, CurrentTime);
    XSync(host.Dpy(), False);
    EXPECT_EQ(GetForegroundWindow(), main);
    ASSERT_TRUE(SetForegroundWindow(other));
    EXPECT_EQ(GetForegroundWindow(), other);
    EXPECT_EQ(host.Stacking().front(), other);

    EXPECT_FALSE(SetForegroundWindow(0x7FFFFFF0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}
