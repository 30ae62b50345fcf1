// Readies top-level windows for their first show and runs actions once a
// window is on the screen, through GTK's own interface.
#include "platform/toolkit/first_show.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "platform/toolkit/gtk_widget_of.h"
#include "platform/toolkit/toolkit_patches.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

const char kPlaceGiven[] = "tarnwick-place-given";

// The window a top-level window belongs to, as its maker said: the one it is
// kept above, else its parent's top-level window; null for a window made
// without a parent, which belongs to no window.
GtkWindow* OwnerOf(wxTopLevelWindow& window)
{
    GtkWidget* widget = GtkWidgetOf(&window);
    if (GtkWindow* above = gtk_window_get_transient_for(GTK_WINDOW(widget)))
        return above;
    wxWindow* owner = window.GetParent() ? wxGetTopLevelParent(window.GetParent()) : nullptr;
    GtkWidget* ownerWidget = GtkWidgetOf(owner);
    if (!ownerWidget || ownerWidget == widget || !GTK_IS_WINDOW(ownerWidget))
        return nullptr;
    return GTK_WINDOW(ownerWidget);
}

// Gives the window, not yet realised, the allocation of its own size.
void LayOutAtOwnSize(wxTopLevelWindow& window, GtkWidget* widget)
{
    // The children take their places first, or GTK's allocation gives them
    // the sizes they had before any layout.
    window.SendSizeEvent();
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    GtkRequisition least;
    gtk_widget_get_preferred_size(widget, &least, nullptr);
    GtkAllocation allocation{0, 0, std::max(width, least.width), std::max(height, least.height)};
    gtk_widget_size_allocate(widget, &allocation);
}

// Moves the window, not yet shown, over the middle of its owner as the owner
// stands on the screen now.
void PlaceOverOwner(GtkWindow* window, GtkWindow* owner)
{
    GdkWindow* ownerWindow = gtk_widget_get_window(GTK_WIDGET(owner));
    if (!ownerWindow || !gdk_window_is_viewable(ownerWindow))
        return;
    // The owner with its window manager's frame, if any; the new window will
    // get a frame of the same size.
    GdkRectangle frame;
    gdk_window_get_frame_extents(ownerWindow, &frame);
    const int decorationWidth = std::max(0, frame.width - gdk_window_get_width(ownerWindow));
    const int decorationHeight = std::max(0, frame.height - gdk_window_get_height(ownerWindow));
    int width = 0, height = 0;
    gtk_window_get_size(window, &width, &height);
    width += decorationWidth;
    height += decorationHeight;
    int x = frame.x + (frame.width - width) / 2;
    int y = frame.y + (frame.height - height) / 2;
    GdkDisplay* display = gdk_window_get_display(ownerWindow);
    if (GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, ownerWindow)) {
        GdkRectangle area;
        gdk_monitor_get_workarea(monitor, &area);
        x = std::max(area.x, std::min(x, area.x + area.width - width));
        y = std::max(area.y, std::min(y, area.y + area.height - height));
    }
    gtk_window_move(window, x, y);
}

// The progress window of the toolkit, readied before it shows itself. Made
// in two steps, so that its own Show is the one that runs then.
class PreparedProgressWindow : public wxGenericProgressDialog
{
public:
    PreparedProgressWindow(const wxString& title, const wxString& message, int maximum,
                           wxWindow* parent, int style)
    {
        Create(title, message, maximum, parent, style);
    }

    bool Show(bool show = true) override
    {
        if (show)
            PrepareFirstShow(*this);
        return wxGenericProgressDialog::Show(show);
    }
};

} // namespace

void PrepareFirstShow(wxTopLevelWindow& window)
{
    GtkWidget* widget = GtkWidgetOf(&window);
    if (!widget || !GTK_IS_WINDOW(widget) || window.IsShown() || gtk_widget_get_realized(widget))
        return;
    if (ToolkitPatchOn(ToolkitPatch::FirstShowAtOwnSize))
        LayOutAtOwnSize(window, widget);
    if (g_object_get_data(G_OBJECT(widget), kPlaceGiven))
        return;
    if (GtkWindow* owner = OwnerOf(window))
        PlaceOverOwner(GTK_WINDOW(widget), owner);
}

namespace {

// GTK's placeholder allocation, which the toolkit widens by a pixel or two:
// a client area this small is no size of the window's own.
constexpr int PLACEHOLDER_MOST = 8;

// The contents of a window whose show the toolkit put off, kept out of
// GTK's layout until the window has a size of its own.
class ContentsHiddenUntilSized
{
public:
    static void Start(wxTopLevelWindow& window)
    {
        auto* hidden = new ContentsHiddenUntilSized(window);
        if (hidden->m_contents.empty()) {
            delete hidden;
            return;
        }
        window.Bind(wxEVT_SIZE, &ContentsHiddenUntilSized::OnSize, hidden);
        window.Bind(wxEVT_DESTROY, &ContentsHiddenUntilSized::OnDestroy, hidden);
    }

private:
    explicit ContentsHiddenUntilSized(wxTopLevelWindow& window) : m_window(window)
    {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(GtkWidgetOf(&window)));
        m_focus = focus ? GTK_WIDGET(g_object_ref(focus)) : nullptr;
        std::vector<wxWindow*> contents(window.GetChildren().begin(), window.GetChildren().end());
        // A frame's menu bar is no child of its window for wx.
        if (auto* frame = wxDynamicCast(&window, wxFrame))
            contents.push_back(frame->GetMenuBar());
        for (wxWindow* child : contents)
            if (child && !child->IsTopLevel() && child->IsShown()) {
                child->Hide();
                m_contents.emplace_back(child);
            }
    }

    ~ContentsHiddenUntilSized()
    {
        if (m_focus)
            g_object_unref(m_focus);
    }

    void OnSize(wxSizeEvent& event)
    {
        event.Skip();
        const wxSize client = m_window.GetClientSize();
        if (!gtk_widget_get_mapped(GtkWidgetOf(&m_window)) || client.x <= PLACEHOLDER_MOST ||
            client.y <= PLACEHOLDER_MOST)
            return;
        Stop();
        // Once GTK's allocation of the window is over, not within it.
        m_window.CallAfter([this] { ShowContents(); });
    }

    void ShowContents()
    {
        for (const wxWeakRef<wxWindow>& child : m_contents)
            if (child)
                child->Show();
        // Laid out as any size of the window lays it out.
        m_window.SendSizeEvent();
        // Hiding them took the keyboard from the one that had it.
        GtkWidget* widget = GtkWidgetOf(&m_window);
        if (m_focus && gtk_widget_get_toplevel(m_focus) == widget &&
            gtk_window_is_active(GTK_WINDOW(widget)) && !gtk_window_get_focus(GTK_WINDOW(widget)))
            gtk_widget_grab_focus(m_focus);
        delete this;
    }

    void OnDestroy(wxWindowDestroyEvent& event)
    {
        event.Skip();
        if (event.GetEventObject() != &m_window)
            return;
        Stop();
        delete this;
    }

    void Stop()
    {
        m_window.Unbind(wxEVT_SIZE, &ContentsHiddenUntilSized::OnSize, this);
        m_window.Unbind(wxEVT_DESTROY, &ContentsHiddenUntilSized::OnDestroy, this);
    }

    wxTopLevelWindow& m_window;
    std::vector<wxWeakRef<wxWindow>> m_contents;
    GtkWidget* m_focus = nullptr;
};

} // namespace

bool ShowTopLevel(wxTopLevelWindow& window)
{
    PrepareFirstShow(window);
    const bool shown = window.Show();
    // Without the layout at its own size, a window whose show the toolkit
    // puts off (under a window manager, until it has said how large its
    // frame is) would be laid out at GTK's placeholder meanwhile, every bar
    // and notebook in it complaining of the size; its contents wait instead.
    GtkWidget* widget = GtkWidgetOf(&window);
    if (shown && widget && !ToolkitPatchOn(ToolkitPatch::FirstShowAtOwnSize) &&
        !gtk_widget_get_visible(widget))
        ContentsHiddenUntilSized::Start(window);
    return shown;
}

int ShowModalDialog(wxDialog& dialog)
{
    PrepareFirstShow(dialog);
    return dialog.ShowModal();
}

std::unique_ptr<wxGenericProgressDialog> NewProgressWindow(const wxString& title,
                                                           const wxString& message, int maximum,
                                                           wxWindow* parent, int style)
{
    return std::make_unique<PreparedProgressWindow>(title, message, maximum, parent, style);
}

void KeepPlaceGiven(wxWindow* topLevel)
{
    if (GtkWidget* widget = GtkWidgetOf(topLevel))
        g_object_set_data(G_OBJECT(widget), kPlaceGiven, GINT_TO_POINTER(1));
}

namespace {

// An action waiting for its window's map notification.
struct PendingOnScreen
{
    std::function<void()> action;
    gulong handler = 0;
};

gboolean OnMapped(GtkWidget* widget, GdkEvent*, gpointer data)
{
    auto* pending = static_cast<PendingOnScreen*>(data);
    std::function<void()> action = std::move(pending->action);
    // Frees `pending`; the action is ours now.
    g_signal_handler_disconnect(widget, pending->handler);
    action();
    return FALSE;
}

} // namespace

void WhenOnScreen(wxWindow* window, std::function<void()> action)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    GtkWidget* widget = GtkWidgetOf(top);
    if (!widget) {
        action();
        return;
    }
    // Mapped as the server sees it: GDK marks a window withdrawn until its map
    // notification comes, whatever the toolkit asked for.
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (gtk_widget_get_mapped(widget) && gdkWindow &&
        !(gdk_window_get_state(gdkWindow) & GDK_WINDOW_STATE_WITHDRAWN)) {
        action();
        return;
    }
    auto* pending = new PendingOnScreen{std::move(action)};
    pending->handler = g_signal_connect_data(
        widget, "map-event", G_CALLBACK(OnMapped), pending,
        [](gpointer data, GClosure*) { delete static_cast<PendingOnScreen*>(data); },
        GConnectFlags(0));
}

void ApplyPendingLayout(wxWindow* window)
{
    GtkWidget* widget = GtkWidgetOf(window);
    if (!widget)
        return;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (toplevel && gtk_widget_is_toplevel(toplevel) && GTK_IS_CONTAINER(toplevel))
        gtk_container_check_resize(GTK_CONTAINER(toplevel));
}

} // namespace platform
