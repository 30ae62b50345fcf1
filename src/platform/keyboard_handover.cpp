// Keys held while the keyboard changes windows, and handed on through GTK's
// own dispatch of key events.
#include "platform/keyboard_handover.h"

#include "platform/gtk_widget_of.h"
#include "platform/toolkit_patches.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>

namespace platform {

namespace {

KeyboardHandover* g_installed = nullptr;

// How often held keys are looked at while any wait.
constexpr int HAND_ON_TICK_MS = 20;

// Whether GTK is dispatching a key press now: what happens meanwhile, the
// key did.
bool DispatchingKeyPress()
{
    GdkEvent* current = gtk_get_current_event();
    const bool key = current && current->type == GDK_KEY_PRESS;
    if (current)
        gdk_event_free(current);
    return key;
}

bool ClipboardBusy()
{
    return wxTheClipboard && wxTheClipboard->IsOpened();
}

wxTopLevelWindow* ActiveWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* top = wxDynamicCast(window, wxTopLevelWindow);
        if (top && top->IsShown() && top->IsActive() && !top->IsBeingDeleted())
            return top;
    }
    return nullptr;
}

} // namespace

struct KeyboardHandover::HeldKey
{
    explicit HeldKey(GdkEvent* held, wxWindow* aimed) : event(held), aimedAt(aimed) {}
    ~HeldKey() { gdk_event_free(event); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    GdkEvent* event;
    wxWeakRef<wxWindow> aimedAt;
};

KeyboardHandover::KeyboardHandover()
{
    if (!g_installed)
        g_installed = this;
    wxEvtHandler::AddFilter(this);
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HandOn(); });
}

KeyboardHandover::~KeyboardHandover()
{
    wxEvtHandler::RemoveFilter(this);
    m_timer.Stop();
    if (g_installed == this)
        g_installed = nullptr;
}

bool KeyboardHandover::IsSettled() const
{
    return !Waiting() && m_held.empty();
}

bool KeyboardHandover::Waiting() const
{
    return (m_opening || m_closing) && Clock::now() < m_until;
}

int KeyboardHandover::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_UP)
        return Hold(event) ? Event_Processed : Event_Skip;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!window || !window->IsTopLevel())
        return Event_Skip;
    if (type == wxEVT_SHOW && !static_cast<wxShowEvent&>(event).IsShown())
        WindowGone(window);
    else if (type == wxEVT_DESTROY)
        WindowGone(window);
    else if (type == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive())
        WindowActivated(window);
    return Event_Skip;
}

KeyboardHandover* KeyboardHandover::Installed()
{
    return g_installed;
}

void KeyboardHandover::WindowOpening(wxTopLevelWindow& window)
{
    // A dialog takes what is typed next; a progress window only its Cancel.
    // The toolkit may put a first show off until a window manager has
    // answered: the window is noted as the key asks for it.
    if (!wxDynamicCast(&window, wxDialog) || wxDynamicCast(&window, wxGenericProgressDialog) ||
        window.IsShown() || !DispatchingKeyPress())
        return;
    m_opening = &window;
    m_until = Clock::now() + OPENING_LIMIT;
    m_timer.Start(HAND_ON_TICK_MS);
}

void KeyboardHandover::WindowGone(wxWindow* window)
{
    if (window == m_opening.get())
        m_opening = nullptr;
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    if (top && top->IsActive() && DispatchingKeyPress()) {
        // The keyboard comes back to another window only once the window
        // manager, or the pointer, gives it.
        m_closing = true;
        m_until = Clock::now() + OPENING_LIMIT;
        m_timer.Start(HAND_ON_TICK_MS);
    }
}

void KeyboardHandover::WindowActivated(wxWindow* window)
{
    if (m_opening && window != m_opening.get())
        return;
    m_opening = nullptr;
    m_closing = false;
    // After the toolkit has put the keyboard into the window.
    if (!m_held.empty())
        wxTheApp->CallAfter([this] { HandOn(); });
}

bool KeyboardHandover::Hold(wxEvent& event)
{
    if (m_passing) {
        m_passing = false;
        return false;
    }
    if (!ToolkitPatchOn(ToolkitPatch::HeldKeys) ||
        (m_held.empty() && !Waiting() && !ClipboardBusy()))
        return false;
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return false;
    const bool press = event.GetEventType() == wxEVT_CHAR_HOOK;
    if (current->type != (press ? GDK_KEY_PRESS : GDK_KEY_RELEASE) || !current->key.window) {
        gdk_event_free(current);
        return false;
    }
    m_held.push_back(
        std::make_unique<HeldKey>(current, wxDynamicCast(event.GetEventObject(), wxWindow)));
    if (!m_timer.IsRunning())
        m_timer.Start(HAND_ON_TICK_MS);
    return true;
}

wxWindow* KeyboardHandover::Receiver(const HeldKey& key) const
{
    if (wxTopLevelWindow* active = ActiveWindow())
        return active;
    if (m_opening && m_opening->IsShown())
        return m_opening.get();
    wxWindow* aimed = key.aimedAt;
    return aimed && !aimed->IsBeingDeleted() ? wxGetTopLevelParent(aimed) : nullptr;
}

void KeyboardHandover::HandOn()
{
    // A key handed on may open or close a window, or read the clipboard:
    // the keys after it wait for that to be over. One that runs a loop of its
    // own (a modal dialog) has the keys after it handed on from there.
    while (!m_held.empty() && !Waiting() && !ClipboardBusy()) {
        std::unique_ptr<HeldKey> key = std::move(m_held.front());
        m_held.pop_front();
        wxWindow* receiver = Receiver(*key);
        GtkWidget* widget = GtkWidgetOf(receiver);
        GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
        if (!gdkWindow)
            continue;
        // GTK gives a key of a top-level window to the control that has the
        // keyboard in it.
        g_object_unref(key->event->key.window);
        key->event->key.window = GDK_WINDOW(g_object_ref(gdkWindow));
        m_passing = true;
        gtk_main_do_event(key->event);
        m_passing = false;
    }
    if (!Waiting()) {
        m_opening = nullptr;
        m_closing = false;
    }
    if (IsSettled())
        m_timer.Stop();
}

bool KeyboardSettled()
{
    return !ClipboardBusy() && (!g_installed || g_installed->IsSettled());
}

} // namespace platform
