// The part the mouse add-ons share: a module that serves windows chosen by
// their names, connects its handlers to each one it serves, disconnects them
// where the window still exists, and lets go of a window that is destroyed.
#pragma once

#include <wx/arrstr.h>
#include <wx/event.h>

#include <memory>
#include <vector>

class wxWindow;

class WindowServingModule : public wxEvtHandler
{
public:
    WindowServingModule() = default;
    // A module detaches everything in its own destructor, while its
    // handlers can still be disconnected.
    ~WindowServingModule() override;
    WindowServingModule(const WindowServingModule&) = delete;
    WindowServingModule& operator=(const WindowServingModule&) = delete;

    // Serves the window if its name, in lower case, is a usable one; false
    // when it is not or when it is served already.
    virtual bool Attach(wxWindow* window);
    // True when the window was served; a window that no longer exists is
    // dropped without being touched.
    bool Detach(wxWindow* window);
    void DetachAll();
    // The window, then its children depth first, in the window's own order.
    void AttachRecursively(wxWindow* window);
    bool IsAttachedTo(const wxWindow* window) const;
    const std::vector<wxWindow*>& AttachedWindows() const { return m_windows; }
    // Whether the module has served the whole tree of its frame.
    bool IsAttached() const { return m_attached; }

protected:
    void SetUsableNames(std::initializer_list<const wchar_t*> names);
    // Serves the whole tree under the root and remembers that it did.
    void AttachTree(wxWindow* root);
    // Lets go of every served window that is the vanishing one or inside it.
    void DetachInside(const wxWindow* vanishing);
    // The handler object the module made for the window when it attached
    // it, or none.
    wxEvtHandler* OwnHandlerOf(const wxWindow* window) const;

    // Connects the module's handlers to a window it now serves; what it
    // returns is that window's own handler object, kept until the window is
    // let go of (none when one object serves every window).
    virtual std::unique_ptr<wxEvtHandler> ConnectTo(wxWindow& window) = 0;
    // Disconnects them again from a served window that still exists.
    virtual void DisconnectFrom(wxWindow& window, wxEvtHandler* own) = 0;

private:
    void OnServedWindowDestroyed(wxWindowDestroyEvent& event);

    wxArrayString m_usableNames;
    std::vector<wxWindow*> m_windows;
    // Parallel to m_windows.
    std::vector<std::unique_ptr<wxEvtHandler>> m_own;
    bool m_attached = false;
};
