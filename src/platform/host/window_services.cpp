// Windows of the display, read through the layer's own X11 connection.
#include "platform/host/window_services.h"

#include "platform/host/x11_connection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <set>

namespace platform {

namespace {

bool EqualsIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first, which also keeps std::equal from running past the end of the
    // shorter string.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

std::string Latin1ToUtf8(const std::string& text)
{
    std::string out;
    // The bytes are taken as unsigned, since a negative char would miss the test against 0x80.
    // Each byte from there on becomes two: 0xE9 gives 0xC3 (0xC0 with the top two bits) and 0xA9
    // (0x80 with the low six).
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Under a window manager a program's top-level window sits inside a frame of
// the manager; the program's window is the one carrying WM_STATE.
Window ClientInside(X11Connection& connection, Window frame, int depth = 3)
{
    const Atom wmState = connection.Intern("WM_STATE");
    if (connection.HasProperty(frame, wmState))
        return frame;
    // The bound keeps the search to the window and three levels below it, so a top-level window
    // without WM_STATE does not cost a walk through its whole tree.
    if (depth == 0)
        return 0;
    for (Window child : connection.Children(frame))
        if (Window client = ClientInside(connection, child, depth - 1))
            return client;
    return 0;
}

std::vector<Window> TopLevelWindows(X11Connection& connection)
{
    std::vector<Window> children = connection.Children(connection.Root());
    // The server lists children from bottom to top; the callers here expect the top window first.
    std::reverse(children.begin(), children.end());
    if (!connection.HasWindowManager())
        return children;
    // Each frame is replaced in place by its client, which keeps the stacking order. A window with
    // no client inside, such as a menu the manager leaves alone, stays in the list as it is.
    for (Window& child : children)
        if (Window client = ClientInside(connection, child))
            child = client;
    return children;
}

// The child of the root that holds the window: the manager's frame, or the
// window itself when nobody reparented it.
Window RootChildOf(X11Connection& connection, Window window)
{
    // Climbs until the parent is the root: for a client inside a frame, the frame is returned. A
    // parent of 0, where the climb cannot go on, gives 0.
    while (window) {
        const Window parent = connection.Parent(window);
        if (parent == connection.Root() || !parent)
            return parent ? window : 0;
        window = parent;
    }
    return 0;
}

// Visits each window before its own descendants. False means the visitor asked to stop, and it is
// passed up through every level so that the whole walk ends, not just the current branch.
bool VisitDescendants(X11Connection& connection, Window parent, const WindowVisitor& visit)
{
    for (Window child : connection.Children(parent)) {
        if (!visit(child))
            return false;
        if (!VisitDescendants(connection, child, visit))
            return false;
    }
    return true;
}

// Counts a lead byte and the continuation bytes after it (10xxxxxx) as one character, so a cut at
// the result does not split a sequence. For "aéb" and 2 characters it gives 3 bytes: one for the
// a, two for the é. A shorter text gives its full size.
size_t Utf8PrefixBytes(const std::string& text, size_t characters)
{
    size_t bytes = 0;
    while (bytes < text.size() && characters > 0) {
        ++bytes;
        while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
        --characters;
    }
    return bytes;
}

} // namespace

bool EnumWindows(const WindowVisitor& visit)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    // The list is complete before the first visit, so windows opened by a visitor are not seen,
    // and one closed meanwhile may still be handed out. A visitor that stops early is no failure:
    // the result is still true.
    for (Window window : TopLevelWindows(*connection))
        if (!visit(window))
            break;
    return true;
}

bool EnumChildWindows(WindowHandle parent, const WindowVisitor& visit)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    if (!connection->WindowExists(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    // The result is dropped on purpose: a walk the visitor ended counts as success, just as in
    // EnumWindows.
    VisitDescendants(*connection, parent, visit);
    return true;
}

unsigned long GetWindowThreadProcessId(WindowHandle window, unsigned long* processId)
{
    // Set before anything can fail, so that every early return leaves 0 there.
    if (processId)
        *processId = 0;
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return 0;
    if (!connection->WindowExists(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const Atom pidAtom = connection->Intern("_NET_WM_PID");
    unsigned long pid = 0;
    // Programs usually put _NET_WM_PID on their top-level window, so for an inner window the
    // search climbs through its parents. It ends at the first non-zero id and does not ask the
    // root. That id is also returned in place of a thread id.
    for (Window w = window; w && w != connection->Root() && !pid; w = connection->Parent(w)) {
        const std::vector<unsigned long> values =
            connection->ReadCardinalOrWindowProperty(w, pidAtom);
        if (!values.empty())
            pid = values[0];
    }
    if (processId)
        *processId = pid;
    // A window whose process is unknown still has an input thread.
    return pid ? pid : 1;
}

std::string GetWindowText(WindowHandle window)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection || !window)
        return std::string();
    const Atom utf8 = connection->Intern("UTF8_STRING");
    Atom type = None;
    std::string title =
        connection->ReadStringProperty(window, connection->Intern("_NET_WM_NAME"), &type);
    // This title is taken only when it is non-empty and really typed UTF8_STRING; otherwise the
    // older WM_NAME decides, converted according to its own type.
    if (!title.empty() && type == utf8)
        return title;
    title = connection->ReadStringProperty(window, XA_WM_NAME, &type);
    if (title.empty() || type == utf8)
        return title;
    if (type == XA_STRING)
        return Latin1ToUtf8(title);
    // Compound text: let Xlib convert it.
    XTextProperty property{};
    // The property borrows the title's bytes, so the string must stay alive and unchanged until
    // the conversion is done.
    property.value = reinterpret_cast<unsigned char*>(title.data());
    property.encoding = type;
    property.format = 8;
    property.nitems = title.size();
    char** list = nullptr;
    int count = 0;
    std::string converted;
    // A positive result counts characters that could not be converted and still comes with a
    // usable list; only negative ones are failures, which leave the title empty.
    if (Xutf8TextPropertyToTextList(connection->Dpy(), &property, &list, &count) >= Success &&
        list) {
        for (int i = 0; i < count; ++i)
            converted += list[i];
        XFreeStringList(list);
    }
    return converted;
}

// As in the Windows call, bufferChars includes the terminating NUL: 5 allows four characters, and
// 1 gives an empty name.
std::string GetClassName(WindowHandle window, int bufferChars)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection || bufferChars <= 0)
        return std::string();
    if (!connection->WindowExists(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return std::string();
    }
    // WM_CLASS holds the instance name and the class name, each ended by NUL.
    const std::string both = connection->ReadStringProperty(window, XA_WM_CLASS);
    // For "xterm", NUL, "XTerm", NUL the first NUL is at 5, the rest starts at 6, and the next
    // line cuts it at its own NUL, leaving "XTerm". A property without any NUL is taken whole as
    // the class name.
    const size_t end = both.find('\0');
    std::string className = end == std::string::npos ? both : both.substr(end + 1);
    className = className.substr(0, className.find('\0'));
    return className.substr(0, Utf8PrefixBytes(className, size_t(bufferChars - 1)));
}

WindowHandle FindWindowEx(WindowHandle parent, WindowHandle childAfter,
                          const std::string& className)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return 0;
    if (!connection->WindowExists(parent)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    // With childAfter the search starts behind that child, so passing in the last result finds the
    // next match. If it is not a child of this parent, the search never starts and the result is
    // 0.
    bool started = childAfter == 0;
    for (Window child : connection->Children(parent)) {
        if (!started) {
            started = child == childAfter;
            continue;
        }
        // The room asked for is one character more than the wanted name, so that a longer class is
        // not cut down to a false match: for "Edit" up to five characters are read, and "EditBox"
        // arrives as "EditB".
        if (EqualsIgnoringAsciiCase(GetClassName(child, int(className.size()) + 2), className))
            return child;
    }
    return 0;
}

WindowHandle GetForegroundWindow()
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(connection->Dpy(), &focus, &revert);
    // These two values mean no focus and focus following the pointer; neither is a window that
    // could be looked up.
    if (focus == None || focus == PointerRoot)
        return 0;
    const Atom wmState = connection->Intern("WM_STATE");
    // The focus is often on a window inside the program's top-level one, so the search goes
    // upwards to the nearest WM_STATE.
    for (Window w = focus; w && w != connection->Root(); w = connection->Parent(w))
        if (connection->HasProperty(w, wmState))
            return w;
    // Nothing on the way up carried WM_STATE. The focus may be on the manager's frame, so the
    // search now goes down from the root's child; failing that, or without a manager, that child
    // itself is the answer.
    const Window top = RootChildOf(*connection, focus);
    if (top && connection->HasWindowManager())
        if (Window client = ClientInside(*connection, top))
            return client;
    return top;
}

bool SetForegroundWindow(WindowHandle window)
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    if (!connection->WindowExists(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    Display* display = connection->Dpy();
    const unsigned long errorsBefore = connection->ErrorCount();

    // The windows the target owns, directly or through another owned window,
    // bottom first so that raising them one by one keeps their order.
    std::vector<Window> topLevels = TopLevelWindows(*connection);
    std::reverse(topLevels.begin(), topLevels.end());
    std::set<Window> owners{window};
    std::vector<Window> owned;
    // An owned window can be listed before its owner, so the passes repeat until one adds nothing.
    // With B owned by A, A owned by the target and B listed first, the first pass adds A, the
    // second B, and the third ends the loop. Windows already in the set are skipped, so owners
    // that form a circle cannot keep it running.
    for (bool grew = true; grew;) {
        grew = false;
        for (Window w : topLevels) {
            if (owners.count(w))
                continue;
            const std::vector<unsigned long> owner =
                connection->ReadCardinalOrWindowProperty(w, XA_WM_TRANSIENT_FOR);
            if (!owner.empty() && owners.count(owner[0])) {
                owners.insert(w);
                grew = true;
            }
        }
    }
    // Collected in a separate pass to get the stacking order; the passes above found the windows
    // in order of ownership.
    for (Window w : topLevels)
        if (w != window && owners.count(w))
            owned.push_back(w);

    if (connection->HasWindowManager()) {
        // Source 2: a request on the user's behalf, which managers obey.
        XEvent activate{};
        activate.xclient.type = ClientMessage;
        activate.xclient.window = window;
        activate.xclient.message_type = connection->Intern("_NET_ACTIVE_WINDOW");
        activate.xclient.format = 32;
        activate.xclient.data.l[0] = 2;
        activate.xclient.data.l[1] = CurrentTime;
        // Sent to the root, where the manager listens with these masks; the event's window field
        // names the window to activate.
        XSendEvent(display, connection->Root(), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &activate);
    }
    // Without a window manager nobody else stacks or focuses; with one, these
    // requests are passed to it.
    owned.insert(owned.begin(), window);
    // The root's child is raised because raising a window inside a frame would only reorder it
    // within that frame.
    for (Window w : owned)
        if (const Window top = RootChildOf(*connection, w))
            XRaiseWindow(display, top);
    XWindowAttributes attributes;
    // The server answers a focus request for a window that is not viewable with an error, which
    // would turn the result below into false.
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable)
        XSetInputFocus(display, window, RevertToParent, CurrentTime);
    // Covers everything since the count was taken, so false does not mean nothing happened: some
    // windows may have been raised already.
    if (connection->ErrorCount() != errorsBefore) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return false;
    }
    return true;
}

} // namespace platform
