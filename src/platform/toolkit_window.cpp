// Finds the X11 window behind a toolkit window, sets its scroll bars' kind
// and the way tree expanders are drawn. GTK's headers are not part of the
// build, so its functions are looked up in the running process, where the
// toolkit has loaded them.
#include "platform/toolkit_window.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace platform {

namespace {

// A function the toolkit has loaded, as the type the caller declares; null
// when the running toolkit lacks it.
template <typename Fn> Fn ToolkitFunction(const char* name)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

WindowHandle WindowHandleOf(const wxWindow* window)
{
    if (!window || wxGetDisplayInfo().type != wxDisplayX11)
        return 0;
    using GetWindowFn = void* (*)(void*);
    using GetXidFn = unsigned long (*)(void*);
    static const auto widgetWindow = ToolkitFunction<GetWindowFn>("gtk_widget_get_window");
    static const auto toplevelOf = ToolkitFunction<GetWindowFn>("gdk_window_get_toplevel");
    static const auto xidOf = ToolkitFunction<GetXidFn>("gdk_x11_window_get_xid");
    if (!widgetWindow || !toplevelOf || !xidOf || !window->GetHandle())
        return 0;
    void* gdkWindow = widgetWindow(window->GetHandle());
    if (!gdkWindow)
        return 0;
    void* toplevel = toplevelOf(gdkWindow);
    return toplevel ? xidOf(toplevel) : 0;
}

void SyncToolkitDisplay()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type == wxDisplayX11 && info.dpy)
        XSync(static_cast<Display*>(info.dpy), False);
}

namespace {

// The window's own scrolled-window widget (the toolkit wraps a window that
// has scroll bars in one), or null.
void* ScrolledWidgetOf(const wxWindow* window)
{
    using GetTypeFn = unsigned long (*)();
    using IsAFn = int (*)(void*, unsigned long);
    static const auto scrolledType = ToolkitFunction<GetTypeFn>("gtk_scrolled_window_get_type");
    static const auto isA = ToolkitFunction<IsAFn>("g_type_check_instance_is_a");
    if (!window || !scrolledType || !isA)
        return nullptr;
    void* widget = window->GetHandle();
    return widget && isA(widget, scrolledType()) ? widget : nullptr;
}

} // namespace

void UsePlainScrollBars(wxWindow* window)
{
    using SetOverlayFn = void (*)(void*, int);
    static const auto setOverlay =
        ToolkitFunction<SetOverlayFn>("gtk_scrolled_window_set_overlay_scrolling");
    if (void* scrolled = ScrolledWidgetOf(window); scrolled && setOverlay)
        setOverlay(scrolled, 0);
}

bool HasOverlayScrollBars(const wxWindow* window)
{
    using GetOverlayFn = int (*)(void*);
    static const auto getOverlay =
        ToolkitFunction<GetOverlayFn>("gtk_scrolled_window_get_overlay_scrolling");
    void* scrolled = ScrolledWidgetOf(window);
    return scrolled && getOverlay && getOverlay(scrolled) != 0;
}

int ShowAllNotebookTabs(wxWindow* notebook)
{
    using GetTypeFn = unsigned long (*)();
    using IsAFn = int (*)(void*, unsigned long);
    using SetScrollableFn = void (*)(void*, int);
    using PreferredWidthFn = void (*)(void*, int*, int*);
    static const auto notebookType = ToolkitFunction<GetTypeFn>("gtk_notebook_get_type");
    static const auto isA = ToolkitFunction<IsAFn>("g_type_check_instance_is_a");
    static const auto setScrollable =
        ToolkitFunction<SetScrollableFn>("gtk_notebook_set_scrollable");
    static const auto preferredWidth =
        ToolkitFunction<PreferredWidthFn>("gtk_widget_get_preferred_width");
    void* widget = notebook ? notebook->GetHandle() : nullptr;
    if (!widget || !notebookType || !isA || !setScrollable || !preferredWidth ||
        !isA(widget, notebookType()))
        return 0;
    setScrollable(widget, 0);
    int minimum = 0, natural = 0;
    preferredWidth(widget, &minimum, &natural);
    return minimum;
}

void ApplyPendingLayout(wxWindow* window)
{
    using WidgetFn = void* (*)(void*);
    using IsToplevelFn = int (*)(void*);
    using CheckResizeFn = void (*)(void*);
    static const auto toplevelOf = ToolkitFunction<WidgetFn>("gtk_widget_get_toplevel");
    static const auto isToplevel = ToolkitFunction<IsToplevelFn>("gtk_widget_is_toplevel");
    static const auto checkResize = ToolkitFunction<CheckResizeFn>("gtk_container_check_resize");
    void* widget = window ? window->GetHandle() : nullptr;
    if (!widget || !toplevelOf || !isToplevel || !checkResize)
        return;
    void* toplevel = toplevelOf(widget);
    if (toplevel && isToplevel(toplevel))
        checkResize(toplevel);
}

namespace {
bool g_drawnTreeExpanders = false;
}

void UseDrawnTreeExpanders()
{
    if (g_drawnTreeExpanders)
        return;
    using NewFn = void* (*)();
    using LoadFn = int (*)(void*, const char*, long, void**);
    using ScreenFn = void* (*)();
    using AddFn = void (*)(void*, void*, unsigned);
    using UnrefFn = void (*)(void*);
    static const auto newProvider = ToolkitFunction<NewFn>("gtk_css_provider_new");
    static const auto loadData = ToolkitFunction<LoadFn>("gtk_css_provider_load_from_data");
    static const auto defaultScreen = ToolkitFunction<ScreenFn>("gdk_screen_get_default");
    static const auto addProvider =
        ToolkitFunction<AddFn>("gtk_style_context_add_provider_for_screen");
    static const auto unref = ToolkitFunction<UnrefFn>("g_object_unref");
    void* screen = defaultScreen ? defaultScreen() : nullptr;
    if (!newProvider || !loadData || !addProvider || !unref || !screen)
        return;
    // The application's priority: above the theme, below the user's sheet.
    constexpr unsigned kApplicationPriority = 600;
    static const char kSheet[] = "treeview.view.expander { -gtk-icon-source: builtin; }";
    void* provider = newProvider();
    if (loadData(provider, kSheet, -1, nullptr)) {
        addProvider(screen, provider, kApplicationPriority);
        g_drawnTreeExpanders = true;
    }
    unref(provider); // the screen keeps its own reference
}

} // namespace platform
