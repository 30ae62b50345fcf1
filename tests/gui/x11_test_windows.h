// Windows of another program for the platform layer's tests: a connection of
// its own on which the tests create top-level windows with a title, a process
// id and a class, owned windows and children, as another program would.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace twtest {

class X11TestWindows
{
public:
    X11TestWindows() : m_display(XOpenDisplay(nullptr)) {}
    ~X11TestWindows()
    {
        if (!m_display)
            return;
        for (auto it = m_created.rbegin(); it != m_created.rend(); ++it)
            XDestroyWindow(m_display, *it);
        XCloseDisplay(m_display);
    }
    X11TestWindows(const X11TestWindows&) = delete;
    X11TestWindows& operator=(const X11TestWindows&) = delete;

    Display* Dpy() const { return m_display; }

    // A mapped top-level window. A pid of 0 leaves _NET_WM_PID unset; an
    // empty class leaves WM_CLASS unset.
    Window TopLevel(const std::string& utf8Title, unsigned long pid, const std::string& className,
                    Window owner = 0)
    {
        const Window window = Create(DefaultRootWindow(m_display), 200, 150);
        if (!utf8Title.empty())
            XChangeProperty(m_display, window, Intern("_NET_WM_NAME"), Intern("UTF8_STRING"), 8,
                            PropModeReplace,
                            reinterpret_cast<const unsigned char*>(utf8Title.data()),
                            int(utf8Title.size()));
        if (pid) {
            const long value = long(pid);
            XChangeProperty(m_display, window, Intern("_NET_WM_PID"), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
        }
        SetClass(window, className);
        if (owner)
            XSetTransientForHint(m_display, window, owner);
        XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

    // A mapped child window with a class.
    Window Child(Window parent, const std::string& className)
    {
        const Window window = Create(parent, 50, 20);
        SetClass(window, className);
        XMapWindow(m_display, window);
        XSync(m_display, False);
        return window;
    }

    void SetClass(Window window, const std::string& className)
    {
        if (className.empty())
            return;
        const std::string both = "instance" + std::string(1, '\0') + className + '\0';
        XChangeProperty(m_display, window, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(both.data()), int(both.size()));
        XSync(m_display, False);
    }

    // Top-level windows of the display, top first, as the server stacks them.
    std::vector<Window> Stacking() const
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> order;
        XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count);
        for (unsigned int i = count; i > 0; --i)
            order.push_back(children[i - 1]);
        if (children)
            XFree(children);
        return order;
    }

    Atom Intern(const char* name) const { return XInternAtom(m_display, name, False); }

private:
    Window Create(Window parent, unsigned width, unsigned height)
    {
        const Window window =
            XCreateSimpleWindow(m_display, parent, 10, 10, width, height, 0, 0, 0);
        m_created.push_back(window);
        return window;
    }

    Display* m_display;
    std::vector<Window> m_created;
};

} // namespace twtest
