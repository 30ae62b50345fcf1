// Keys held while the keyboard changes windows, and handed on through GTK's
// own dispatch of key events.
#include "platform/toolkit/keyboard_handover.h"

#include "platform/toolkit/clipboard_guard.h"
#include "platform/toolkit/gtk_widget_of.h"
#include "platform/toolkit/toolkit_patches.h"

#include <wx/app.h>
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

// Whether two key events are the same press or release of the same key.
bool SameKey(const GdkEvent* one, const GdkEvent* other)
{
    return one->type == other->type && one->key.time == other->key.time &&
           one->key.hardware_keycode == other->key.hardware_keycode &&
           one->key.state == other->key.state;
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
    // Over once the keyboard is where the key put it, whether or not the
    // toolkit has told of it yet.
    if (Clock::now() >= m_until)
        return false;
    if (m_opening)
        return !m_opening->IsActive();
    return m_closing && !ActiveWindow();
}

void KeyboardHandover::StartWaiting()
{
    m_until = Clock::now() + OPENING_LIMIT;
    m_timer.Start(HAND_ON_TICK_MS);
}

bool KeyboardHandover::ByKey() const
{
    return DispatchingKeyPress() || m_lastPressWasKey;
}

int KeyboardHandover::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR_HOOK)
        m_lastPressWasKey = true;
    else if (type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN || type == wxEVT_MIDDLE_DOWN)
        m_lastPressWasKey = false;
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_UP)
        return Hold(event) ? Event_Processed : Event_Skip;
    auto* window = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!window || !window->IsTopLevel())
        return Event_Skip;
    if (type == wxEVT_SHOW) {
        if (static_cast<wxShowEvent&>(event).IsShown())
            WindowShown(window);
        else
            WindowGone(window);
    } else if (type == wxEVT_DESTROY) {
        WindowGone(window);
    } else if (type == wxEVT_ACTIVATE && static_cast<wxActivateEvent&>(event).GetActive()) {
        WindowActivated(window);
    }
    return Event_Skip;
}

KeyboardHandover* KeyboardHandover::Installed()
{
    return g_installed;
}

void KeyboardHandover::WindowShown(wxWindow* window)
{
    // A dialog takes what is typed next; a progress window only its Cancel.
    // (The toolkit's class information does not tell a progress window from
    // any dialog: the language's does.)
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    if (!top || !wxDynamicCast(top, wxDialog) || dynamic_cast<wxGenericProgressDialog*>(top) ||
        top->IsActive() || !ByKey() || !ToolkitPatchOn(ToolkitPatch::HeldKeys))
        return;
    m_opening = top;
    m_presented = false;
    m_closing = false;
    StartWaiting();
    GiveKeyboardToOpening();
}

void KeyboardHandover::WindowGone(wxWindow* window)
{
    if (window == m_opening.get())
        m_opening = nullptr;
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    if (top && top->IsActive() && ByKey() && ToolkitPatchOn(ToolkitPatch::HeldKeys)) {
        // The keyboard comes back to another window only once the window
        // manager, or the pointer, gives it.
        m_closing = true;
        StartWaiting();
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
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return false;
    const bool press = event.GetEventType() == wxEVT_CHAR_HOOK;
    const bool passing = m_passing && SameKey(current, m_passing->event);
    if (passing || !ToolkitPatchOn(ToolkitPatch::HeldKeys) ||
        (m_held.empty() && !Waiting() && !ClipboardInUse()) ||
        current->type != (press ? GDK_KEY_PRESS : GDK_KEY_RELEASE) || !current->key.window) {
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
    if (aimed && !aimed->IsBeingDeleted() && wxGetTopLevelParent(aimed)->IsShown())
        return wxGetTopLevelParent(aimed);
    wxWindow* main = wxTheApp->GetTopWindow();
    return main && main->IsShown() && !main->IsBeingDeleted() ? main : nullptr;
}

void KeyboardHandover::GiveKeyboardToOpening()
{
    // A window manager gives a new window the keyboard; without one it stays
    // where it was, and the dialog a key opened asks for it as it maps.
    if (!m_opening || m_presented || m_opening->IsActive())
        return;
    GtkWidget* widget = GtkWidgetOf(m_opening.get());
    if (!widget || !gtk_widget_get_mapped(widget))
        return;
    m_presented = true;
    m_opening->Raise();
}

void KeyboardHandover::HandOn()
{
    if (Waiting())
        GiveKeyboardToOpening();
    // A key handed on may open or close a window, or read the clipboard:
    // the keys after it wait for that to be over. One that runs a loop of its
    // own (a modal dialog) has the keys after it handed on from there.
    while (!m_held.empty() && !Waiting() && !ClipboardInUse()) {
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
        const HeldKey* outer = m_passing;
        m_passing = key.get();
        gtk_main_do_event(key->event);
        m_passing = outer;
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
    return !ClipboardInUse() && (!g_installed || g_installed->IsSettled());
}

} // namespace platform
