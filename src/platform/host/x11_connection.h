// The platform layer's own X11 connection, one per thread that uses the layer
// (the toolkit's connection belongs to GTK and is never touched). Internal to
// src/platform: the only header of the layer that includes X11.
#pragma once

#include "platform/host/platform_base.h"

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace platform {

class X11Connection
{
public:
    // The calling thread's connection, opened on first use and closed when the
    // thread ends. Null, with the last error ERROR_INVALID_HANDLE, when no
    // display can be opened (the failure is remembered for the thread).
    static X11Connection* ForThisThread();

    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    Display* Dpy() const { return m_display; }
    Window Root() const { return m_root; }
    // An unmapped window of this connection that receives acknowledgements.
    Window Mailbox() const { return m_mailbox; }
    bool HasXTest() const { return m_hasXTest; }
    bool HasXkb() const { return m_hasXkb; }

    Atom Intern(const char* name);

    // Counts the X errors this connection has reported so far (after a sync),
    // so that a caller can tell whether its requests failed.
    unsigned long ErrorCount();

    // Properties; empty or false when the window or the property is missing.
    std::string ReadStringProperty(Window window, Atom property, Atom* type = nullptr);
    std::vector<unsigned long> ReadCardinalOrWindowProperty(Window window, Atom property);
    bool HasProperty(Window window, Atom property);

    bool WindowExists(Window window);
    // Direct children, in the server's stacking order (bottom first, which is
    // creation order for windows that were never restacked).
    std::vector<Window> Children(Window window);
    // The parent; 0 for the root or a window that does not exist.
    Window Parent(Window window);

    // A window manager that announces itself (_NET_SUPPORTING_WM_CHECK).
    bool HasWindowManager();

private:
    explicit X11Connection(Display* display);

    Display* m_display = nullptr;
    Window m_root = 0;
    Window m_mailbox = 0;
    bool m_hasXTest = false;
    bool m_hasXkb = false;
};

} // namespace platform
