// Finds the X11 window behind a toolkit window. GTK's headers are not part of
// the build, so its three functions are looked up in the running process,
// where the toolkit has loaded them.
#include "platform/toolkit_window.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <dlfcn.h>

namespace platform {

WindowHandle WindowHandleOf(const wxWindow* window)
{
    if (!window || wxGetDisplayInfo().type != wxDisplayX11)
        return 0;
    using GetWindowFn = void* (*)(void*);
    using GetXidFn = unsigned long (*)(void*);
    static const auto widgetWindow =
        reinterpret_cast<GetWindowFn>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto toplevelOf =
        reinterpret_cast<GetWindowFn>(dlsym(RTLD_DEFAULT, "gdk_window_get_toplevel"));
    static const auto xidOf =
        reinterpret_cast<GetXidFn>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!widgetWindow || !toplevelOf || !xidOf || !window->GetHandle())
        return 0;
    void* gdkWindow = widgetWindow(window->GetHandle());
    if (!gdkWindow)
        return 0;
    void* toplevel = toplevelOf(gdkWindow);
    return toplevel ? xidOf(toplevel) : 0;
}

} // namespace platform
