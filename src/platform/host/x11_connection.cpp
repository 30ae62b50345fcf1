// Opening, error handling and property reading for the layer's connections.
#include "platform/host/x11_connection.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>

#include <memory>

// The per-connection error hook (XESetError) is declared with the extension
// writer's interface, which also defines min and max as macros.
#include <X11/Xlibint.h>
#undef min
#undef max

namespace platform {

namespace {

// Errors on the layer's connections are counted, never fatal (Xlib's
// default handler would end the program). The hook belongs to the connection
// alone, so the process-wide error handler (GTK's) is left as it is; it runs
// on the thread that reads the error, which is the thread owning the
// connection.
thread_local unsigned long t_errorCount = 0;

int CountError(Display*, xError*, XExtCodes*, int* returnCode)
{
    ++t_errorCount;
    *returnCode = 0;
    return True; // handled: not passed on to the error handler
}

struct ThreadConnection
{
    std::unique_ptr<X11Connection> connection;
    bool failed = false;
};
thread_local ThreadConnection t_connection;

} // namespace

X11Connection* X11Connection::ForThisThread()
{
    if (t_connection.connection)
        return t_connection.connection.get();
    if (!t_connection.failed) {
        if (Display* display = XOpenDisplay(nullptr))
            t_connection.connection.reset(new X11Connection(display));
        else
            t_connection.failed = true;
    }
    if (!t_connection.connection)
        SetLastError(ERROR_INVALID_HANDLE);
    return t_connection.connection.get();
}

X11Connection::X11Connection(Display* display) : m_display(display)
{
    if (XExtCodes* codes = XAddExtension(display))
        XESetError(display, codes->extension, CountError);
    m_root = DefaultRootWindow(display);
    XSetWindowAttributes attributes{};
    m_mailbox = XCreateWindow(display, m_root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, 0,
                              &attributes);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    m_hasXTest = XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
    int opcode = 0;
    major = XkbMajorVersion;
    minor = XkbMinorVersion;
    m_hasXkb = XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor);
    XFlush(display);
}

X11Connection::~X11Connection()
{
    if (m_mailbox)
        XDestroyWindow(m_display, m_mailbox);
    XCloseDisplay(m_display);
}

Atom X11Connection::Intern(const char* name)
{
    return XInternAtom(m_display, name, False);
}

unsigned long X11Connection::ErrorCount()
{
    XSync(m_display, False);
    return t_errorCount;
}

std::string X11Connection::ReadStringProperty(Window window, Atom property, Atom* type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string text;
    if (XGetWindowProperty(m_display, window, property, 0, 1 << 24, False, AnyPropertyType,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data && format == 8)
        text.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    if (type)
        *type = actualType;
    return text;
}

std::vector<unsigned long> X11Connection::ReadCardinalOrWindowProperty(Window window, Atom property)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    // Format 32 data arrives as an array of long, whatever the size of long.
    if (XGetWindowProperty(m_display, window, property, 0, 1 << 20, False, AnyPropertyType,
                           &actualType, &format, &count, &remaining, &data) == Success &&
        data && format == 32) {
        const unsigned long* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

bool X11Connection::HasProperty(Window window, Atom property)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(m_display, window, property, 0, 0, False, AnyPropertyType, &actualType,
                           &format, &count, &remaining, &data) == Success &&
        actualType != None;
    if (data)
        XFree(data);
    return found;
}

bool X11Connection::WindowExists(Window window)
{
    if (!window)
        return false;
    XWindowAttributes attributes;
    return XGetWindowAttributes(m_display, window, &attributes) != 0;
}

std::vector<Window> X11Connection::Children(Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (window && XQueryTree(m_display, window, &root, &parent, &children, &count))
        result.assign(children, children + count);
    if (children)
        XFree(children);
    return result;
}

Window X11Connection::Parent(Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!window || !XQueryTree(m_display, window, &root, &parent, &children, &count))
        parent = 0;
    if (children)
        XFree(children);
    return parent;
}

bool X11Connection::HasWindowManager()
{
    const Atom check = Intern("_NET_SUPPORTING_WM_CHECK");
    const std::vector<unsigned long> onRoot = ReadCardinalOrWindowProperty(m_root, check);
    if (onRoot.empty() || !onRoot[0])
        return false;
    // A stale announcement of a window manager that is gone points to a
    // window that no longer exists or no longer points to itself.
    const std::vector<unsigned long> onChild = ReadCardinalOrWindowProperty(onRoot[0], check);
    return !onChild.empty() && onChild[0] == onRoot[0];
}

} // namespace platform
