// Finds the X11 window behind a toolkit window, readies windows for their
// first show, sets scroll bars' kind and the way tree expanders are drawn,
// through GTK's own interface.
#include "platform/toolkit_window.h"

#include <wx/app.h>
#include <wx/control.h>
#include <wx/dialog.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/Xlib.h>

#include "platform/x11_connection.h"

#include <algorithm>

namespace platform {

namespace {

GtkWidget* WidgetOf(const wxWindow* window)
{
    return window ? window->GetHandle() : nullptr;
}

// The window's own scrolled-window widget (the toolkit wraps a window that
// has scroll bars in one), or null.
GtkScrolledWindow* ScrolledWidgetOf(const wxWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    return widget && GTK_IS_SCROLLED_WINDOW(widget) ? GTK_SCROLLED_WINDOW(widget) : nullptr;
}

wxSize MinimumSizeOf(GtkWidget* widget)
{
    int width = 0, height = 0;
    if (widget) {
        gtk_widget_get_preferred_width(widget, &width, nullptr);
        gtk_widget_get_preferred_height(widget, &height, nullptr);
    }
    return wxSize(width, height);
}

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
    GtkWidget* widget = WidgetOf(top);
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

WindowHandle WindowHandleOf(const wxWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    if (!widget || wxGetDisplayInfo().type != wxDisplayX11)
        return 0;
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow))
        return 0;
    GdkWindow* toplevel = gdk_window_get_toplevel(gdkWindow);
    return toplevel ? gdk_x11_window_get_xid(toplevel) : 0;
}

namespace {

const char kPlaceGiven[] = "tarnwick-place-given";
const char kPrepared[] = "tarnwick-first-show-prepared";

// The shown window a top-level window belongs to, or null.
GtkWindow* OwnerOf(wxTopLevelWindow& window)
{
    GtkWidget* widget = WidgetOf(&window);
    if (GtkWindow* above = gtk_window_get_transient_for(GTK_WINDOW(widget)))
        return above;
    wxWindow* owner = window.GetParent() ? wxGetTopLevelParent(window.GetParent()) : nullptr;
    if (!owner && wxTheApp)
        owner = wxTheApp->GetTopWindow();
    GtkWidget* ownerWidget = WidgetOf(owner);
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
    GtkWidget* widget = WidgetOf(&window);
    if (!widget || !GTK_IS_WINDOW(widget) || window.IsShown() || gtk_widget_get_realized(widget))
        return;
    g_object_set_data(G_OBJECT(widget), kPrepared, GINT_TO_POINTER(1));
    LayOutAtOwnSize(window, widget);
    if (g_object_get_data(G_OBJECT(widget), kPlaceGiven))
        return;
    if (GtkWindow* owner = OwnerOf(window))
        PlaceOverOwner(GTK_WINDOW(widget), owner);
}

bool ShowTopLevel(wxTopLevelWindow& window)
{
    PrepareFirstShow(window);
    return window.Show();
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

bool WasPreparedForFirstShow(const wxWindow* topLevel)
{
    GtkWidget* widget = WidgetOf(topLevel);
    return widget && g_object_get_data(G_OBJECT(widget), kPrepared);
}

void KeepPlaceGiven(wxWindow* topLevel)
{
    if (GtkWidget* widget = WidgetOf(topLevel))
        g_object_set_data(G_OBJECT(widget), kPlaceGiven, GINT_TO_POINTER(1));
}

namespace {

const char kLabelPairing[] = "tarnwick-label-pairing";

// The control a label labels, as the program paired them; none for a label
// that labels no control. Cleared when the control goes.
struct LabelPairing
{
    GtkWidget* control = nullptr;
};

void ForgetControl(LabelPairing* pairing)
{
    if (pairing->control)
        g_object_remove_weak_pointer(G_OBJECT(pairing->control),
                                     reinterpret_cast<gpointer*>(&pairing->control));
    pairing->control = nullptr;
}

// The toolkit pairs each label, and each static box's title, with the control
// that follows it in the window's tab order when the window is first shown,
// over the pairing made before; a label placed after its control, or one that
// labels no control, then labels its neighbour. The program's pairing is put
// back. A label that GTK unpairs because its control went stays unpaired.
void KeepPairing(GObject* label, GParamSpec*, gpointer data)
{
    auto* pairing = static_cast<LabelPairing*>(data);
    GtkWidget* now = gtk_label_get_mnemonic_widget(GTK_LABEL(label));
    if (now && now != pairing->control)
        gtk_label_set_mnemonic_widget(GTK_LABEL(label), pairing->control);
}

void PairLabel(GtkWidget* label, GtkWidget* control)
{
    auto* pairing = static_cast<LabelPairing*>(g_object_get_data(G_OBJECT(label), kLabelPairing));
    if (!pairing) {
        pairing = new LabelPairing;
        g_object_set_data_full(G_OBJECT(label), kLabelPairing, pairing, [](gpointer data) {
            auto* gone = static_cast<LabelPairing*>(data);
            ForgetControl(gone);
            delete gone;
        });
        g_signal_connect(label, "notify::mnemonic-widget", G_CALLBACK(KeepPairing), pairing);
    }
    ForgetControl(pairing);
    pairing->control = control;
    if (control)
        g_object_add_weak_pointer(G_OBJECT(control),
                                  reinterpret_cast<gpointer*>(&pairing->control));
    gtk_label_set_mnemonic_widget(GTK_LABEL(label), control);
}

// The label of a static text, or the title of a static box; null for other
// windows.
GtkWidget* LabelWidgetOf(const wxWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    if (widget && GTK_IS_FRAME(widget))
        widget = gtk_frame_get_label_widget(GTK_FRAME(widget));
    return widget && GTK_IS_LABEL(widget) ? widget : nullptr;
}

// The first widget inside that takes the keyboard, or null.
GtkWidget* FocusableInside(GtkWidget* widget)
{
    if (gtk_widget_get_can_focus(widget))
        return widget;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    GtkWidget* found = nullptr;
    for (GList* child = children; child && !found; child = child->next)
        found = FocusableInside(GTK_WIDGET(child->data));
    g_list_free(children);
    return found;
}

void NameFor(GtkWidget* widget, const wxString& name)
{
    if (AtkObject* accessible = gtk_widget_get_accessible(widget))
        atk_object_set_name(accessible, name.utf8_str());
}

} // namespace

void LabelControl(wxWindow* label, wxWindow* control)
{
    GtkWidget* labelWidget = LabelWidgetOf(label);
    // The part that takes the keyboard, which a reader announces (a list's
    // rows, not the frame round them).
    GtkWidget* controlWidget = control ? control->GetConnectWidget() : nullptr;
    // GTK labels no box (a slider with its value beside it is one): the part
    // inside that takes the keyboard is labelled instead.
    if (controlWidget && GTK_IS_BOX(controlWidget))
        if (GtkWidget* inside = FocusableInside(controlWidget))
            controlWidget = inside;
    if (!labelWidget || !controlWidget)
        return;
    PairLabel(labelWidget, controlWidget);
    // A label that shows a value is named by that value, and labels nothing.
    if (GTK_IS_LABEL(controlWidget)) {
        PairLabel(controlWidget, nullptr);
        return;
    }
    wxString name = wxControl::RemoveMnemonics(label->GetLabel());
    name.Trim(true).Trim(false);
    if (name.EndsWith(wxS(":")))
        name.RemoveLast().Trim(true);
    NameFor(controlWidget, name);
    if (WidgetOf(control) != controlWidget)
        NameFor(WidgetOf(control), name);
}

void LabelNoControl(wxWindow* label)
{
    if (GtkWidget* labelWidget = LabelWidgetOf(label))
        PairLabel(labelWidget, nullptr);
}

void SyncToolkitDisplay()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type == wxDisplayX11 && info.dpy)
        XSync(static_cast<Display*>(info.dpy), False);
}

void UsePlainScrollBars(wxWindow* window)
{
    if (GtkScrolledWindow* scrolled = ScrolledWidgetOf(window))
        gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
}

bool HasOverlayScrollBars(const wxWindow* window)
{
    GtkScrolledWindow* scrolled = ScrolledWidgetOf(window);
    return scrolled && gtk_scrolled_window_get_overlay_scrolling(scrolled);
}

wxSize ScrollBarsMinimumSize(const wxWindow* window)
{
    GtkScrolledWindow* scrolled = ScrolledWidgetOf(window);
    if (!scrolled)
        return wxSize(0, 0);
    // The horizontal bar runs beside the vertical one, and the other way round.
    const wxSize vertical = MinimumSizeOf(gtk_scrolled_window_get_vscrollbar(scrolled));
    const wxSize horizontal = MinimumSizeOf(gtk_scrolled_window_get_hscrollbar(scrolled));
    return wxSize(horizontal.x + vertical.x, vertical.y + horizontal.y);
}

int ShowAllNotebookTabs(wxWindow* notebook, int maxWidth)
{
    GtkWidget* widget = WidgetOf(notebook);
    if (!widget || !GTK_IS_NOTEBOOK(widget))
        return 0;
    GtkNotebook* book = GTK_NOTEBOOK(widget);
    gtk_notebook_set_scrollable(book, FALSE);
    const int width = MinimumSizeOf(widget).x;
    if (width <= maxWidth)
        return width;
    gtk_notebook_set_scrollable(book, TRUE);
    return 0;
}

wxRect NotebookTabRect(const wxWindow* notebook, int page)
{
    GtkWidget* widget = WidgetOf(notebook);
    if (!widget || !GTK_IS_NOTEBOOK(widget) || page < 0)
        return wxRect();
    GtkNotebook* book = GTK_NOTEBOOK(widget);
    GtkWidget* child = gtk_notebook_get_nth_page(book, page);
    GtkWidget* label = child ? gtk_notebook_get_tab_label(book, child) : nullptr;
    int x = 0, y = 0;
    if (!label || !gtk_widget_get_mapped(label) ||
        !gtk_widget_translate_coordinates(label, widget, 0, 0, &x, &y))
        return wxRect();
    return wxRect(x, y, gtk_widget_get_allocated_width(label),
                  gtk_widget_get_allocated_height(label));
}

void ApplyPendingLayout(wxWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    if (!widget)
        return;
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
    if (toplevel && gtk_widget_is_toplevel(toplevel) && GTK_IS_CONTAINER(toplevel))
        gtk_container_check_resize(GTK_CONTAINER(toplevel));
}

namespace {
bool g_drawnTreeExpanders = false;
}

void UseDrawnTreeExpanders()
{
    if (g_drawnTreeExpanders)
        return;
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen)
        return;
    static const char kSheet[] = "treeview.view.expander { -gtk-icon-source: builtin; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    if (gtk_css_provider_load_from_data(provider, kSheet, -1, nullptr)) {
        // The application's priority: above the theme, below the user's sheet.
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
        g_drawnTreeExpanders = true;
    }
    g_object_unref(provider); // the screen keeps its own reference
}

void DropStockMenuKeys()
{
    static bool dropped = false;
    if (dropped)
        return;
    dropped = true;
    // The stock interface is deprecated, but the toolkit still looks keys up
    // through it.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GSList* ids = gtk_stock_list_ids();
    for (GSList* id = ids; id; id = id->next) {
        GtkStockItem item;
        if (gtk_stock_lookup(static_cast<const gchar*>(id->data), &item) && item.keyval) {
            item.keyval = 0;
            item.modifier = GdkModifierType(0);
            gtk_stock_add(&item, 1); // copied before the old entry goes
        }
        g_free(id->data);
    }
    g_slist_free(ids);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

bool HasFocusInItsWindow(const wxWindow* window)
{
    GtkWidget* widget = WidgetOf(window);
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    GtkWidget* focus = top && GTK_IS_WINDOW(top) ? gtk_window_get_focus(GTK_WINDOW(top)) : nullptr;
    return focus && (focus == widget || gtk_widget_is_ancestor(focus, widget));
}

namespace {

// Whether the X window, or one it lies in, is one of this program's: the
// toolkit knows it (a window it has just destroyed too, until the server's
// notice of that has been read).
bool IsOurs(X11Connection& connection, Window window)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display))
        return false;
    for (; window && window != connection.Root(); window = connection.Parent(window))
        if (GdkWindow* known = gdk_x11_window_lookup_for_display(display, window))
            if (gdk_window_get_window_type(known) != GDK_WINDOW_FOREIGN)
                return true;
    return false;
}

// Whether the user works in another program now: the window manager's
// active window, or without a manager the window with the input focus (under
// the pointer, when the keyboard follows it), is not one of this program's.
// Asked of the X server, not of what the toolkit has read of it so far.
bool AnotherProgramIsActive()
{
    X11Connection* connection = X11Connection::ForThisThread();
    if (!connection)
        return false;
    Window active = 0;
    const std::vector<unsigned long> named =
        connection->HasWindowManager()
            ? connection->ReadCardinalOrWindowProperty(connection->Root(),
                                                       connection->Intern("_NET_ACTIVE_WINDOW"))
            : std::vector<unsigned long>();
    if (!named.empty()) {
        active = Window(named[0]);
    } else {
        int revert = 0;
        XGetInputFocus(connection->Dpy(), &active, &revert);
        if (active == PointerRoot) {
            // The keyboard follows the pointer: the window under it.
            Window root = 0;
            int x = 0, y = 0, rootX = 0, rootY = 0;
            unsigned mask = 0;
            active = 0;
            XQueryPointer(connection->Dpy(), connection->Root(), &root, &active, &rootX, &rootY, &x,
                          &y, &mask);
        }
    }
    // No window is active (the user is on the desktop, or the manager is
    // between two windows): no other program is in the way either.
    return active != None && connection->WindowExists(active) && !IsOurs(*connection, active);
}

} // namespace

// A window and its focused control, each forgotten (null) once it is gone.
struct KeptKeyboardFocus::Kept
{
    GtkWindow* window = nullptr;
    GtkWidget* focus = nullptr;
    bool active = false;

    Kept(GtkWindow* topLevel, GtkWidget* focused, bool wasActive)
        : window(topLevel), focus(focused), active(wasActive)
    {
        g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
        if (focus)
            g_object_add_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&focus));
    }
    ~Kept()
    {
        if (window)
            g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&window));
        if (focus)
            g_object_remove_weak_pointer(G_OBJECT(focus), reinterpret_cast<gpointer*>(&focus));
    }
    Kept(const Kept&) = delete;
    Kept& operator=(const Kept&) = delete;

    // Gives the window its control back, unless the program focused
    // another one meanwhile or the control moved away or takes no keys now.
    void GiveBack() const
    {
        if (!window || !focus || gtk_window_get_focus(window) ||
            gtk_widget_get_toplevel(focus) != GTK_WIDGET(window) ||
            !gtk_widget_is_sensitive(focus) || !gtk_widget_is_visible(focus))
            return;
        gtk_window_set_focus(window, focus);
    }
};

KeptKeyboardFocus::KeptKeyboardFocus()
{
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        GtkWindow* window = GTK_WINDOW(item->data);
        GtkWidget* focus = gtk_window_get_focus(window);
        const bool active = gtk_window_is_active(window);
        if (focus || active)
            m_kept.push_back(std::make_unique<Kept>(window, focus, active));
    }
    g_list_free(windows);
}

KeptKeyboardFocus::~KeptKeyboardFocus()
{
    // Asked before anything is given back: the user may have turned to
    // another program while the others were disabled, and coming forward
    // then would pull the editor over it.
    const bool inUse = !AnotherProgramIsActive();
    for (const auto& kept : m_kept) {
        kept->GiveBack();
        // A window manager activates some window when the one that disabled
        // the others goes, not always the one the user was in (a print
        // preview's frame, say, over the main window).
        if (inUse && kept->active && kept->window &&
            gtk_widget_get_visible(GTK_WIDGET(kept->window)) && !gtk_window_is_active(kept->window))
            gtk_window_present(kept->window);
    }
}

} // namespace platform
