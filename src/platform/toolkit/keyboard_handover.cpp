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

#include <vector>

#include <gdk/gdkx.h>

#include <X11/Xlib.h>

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

// A button GTK is pressing for a key: GTK draws it pressed and clicks it a
// quarter of a second after the key (gtk_real_button_activate, GTK 3.24), or
// at once when the key is let go over it, and meanwhile takes every key of the
// window for the button, which passes them to the control with the keyboard.
// Over when it is clicked, or unrealized unclicked (its window destroyed).
struct KeyboardHandover::PressedButton
{
    PressedButton(GtkWidget* pressed, guint16 pressedKeycode, KeyboardHandover* handover)
        : button(GTK_WIDGET(g_object_ref(pressed))), keycode(pressedKeycode)
    {
        const auto done =
            +[](GtkWidget*, gpointer data) { static_cast<KeyboardHandover*>(data)->ButtonDone(); };
        clicked = g_signal_connect_after(button, "clicked", G_CALLBACK(done), handover);
        unrealized = g_signal_connect_after(button, "unrealize", G_CALLBACK(done), handover);
    }
    ~PressedButton()
    {
        g_signal_handler_disconnect(button, clicked);
        g_signal_handler_disconnect(button, unrealized);
        g_object_unref(button);
    }
    PressedButton(const PressedButton&) = delete;
    PressedButton& operator=(const PressedButton&) = delete;

    GtkWidget* button;
    // The key that pressed it: its release clicks it, and passes.
    guint16 keycode;
    gulong clicked = 0;
    gulong unrealized = 0;
};

struct KeyboardHandover::HeldKey
{
    explicit HeldKey(GdkEvent* held, wxWindow* aimed) : event(held), aimedAt(aimed) {}
    ~HeldKey() { gdk_event_free(event); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    GdkEvent* event;
    wxWeakRef<wxWindow> aimedAt;
};

KeyboardHandover::KeyboardHandover(std::function<wxWindow*()> mainWindow)
    : m_mainWindow(std::move(mainWindow))
{
    if (!g_installed)
        g_installed = this;
    wxEvtHandler::AddFilter(this);
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HandOn(); });
    // Every button's press, whichever window it is in: the hook runs as the
    // signal is emitted, just before GTK's own handler begins the press.
    m_activateSignal = g_signal_lookup("activate", GTK_TYPE_BUTTON);
    if (m_activateSignal)
        m_activateHook = g_signal_add_emission_hook(
            m_activateSignal, 0,
            [](GSignalInvocationHint*, guint count, const GValue* values, gpointer data) {
                if (count > 0 && GTK_IS_WIDGET(g_value_get_object(values)))
                    static_cast<KeyboardHandover*>(data)->ButtonPressing(
                        GTK_WIDGET(g_value_get_object(values)));
                return gboolean(TRUE);
            },
            this, nullptr);
}

KeyboardHandover::~KeyboardHandover()
{
    if (m_activateHook)
        g_signal_remove_emission_hook(m_activateSignal, m_activateHook);
    m_pressed.reset();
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
    if (m_pressed)
        return true;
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
    if (!ToolkitPatchOn(ToolkitPatch::HeldKeys))
        return;
    auto* top = wxDynamicCast(window, wxTopLevelWindow);
    if (top && top->IsActive() && ByKey()) {
        // The toolkit tells of the keyboard's coming back to another window
        // only a moment after the server has moved it.
        m_closing = true;
        StartWaiting();
        GiveKeyboardToOwner(*window);
    }
    TakeKeysQueuedFor(*window);
}

void KeyboardHandover::GiveKeyboardToOwner(const wxWindow& closing)
{
    // Under a window manager the keyboard is nowhere from the moment the
    // window goes until the manager gives it to the next, and a key typed
    // then is lost; without one it follows the pointer, wherever that rests.
    // Asked on the toolkit's own connection, right after its request to hide
    // the window, the server moves it in the same breath. Without a parent's
    // window to go back to, the keyboard goes to the main window.
    wxWindow* owner = closing.GetParent() ? wxGetTopLevelParent(closing.GetParent()) : nullptr;
    if (!owner || !owner->IsShown() || owner->IsBeingDeleted())
        owner = m_mainWindow ? m_mainWindow() : nullptr;
    if (!owner || owner == &closing || !owner->IsShown() || owner->IsBeingDeleted())
        return;
    GtkWidget* widget = GtkWidgetOf(owner);
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow) || !gdk_window_is_viewable(gdkWindow))
        return;
    GdkDisplay* display = gdk_window_get_display(gdkWindow);
    // A window the manager has not let be seen yet refuses it; nothing lost.
    gdk_x11_display_error_trap_push(display);
    XSetInputFocus(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gdkWindow), RevertToParent,
                   CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
}

void KeyboardHandover::TakeKeysQueuedFor(const wxWindow& window)
{
    GtkWidget* widget = GtkWidgetOf(&window);
    GdkWindow* gone = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gone)
        return;
    GdkDisplay* display = gdk_window_get_display(gone);
    // Once the server has done the toolkit's requests, hiding the window
    // among them, every key it sent there is in the display's queue, and no
    // key goes there after.
    gdk_display_sync(display);
    std::vector<GdkEvent*> others;
    while (GdkEvent* event = gdk_display_get_event(display)) {
        const bool key = event->type == GDK_KEY_PRESS || event->type == GDK_KEY_RELEASE;
        if (key && event->key.window && gdk_window_get_toplevel(event->key.window) == gone)
            m_held.push_back(std::make_unique<HeldKey>(event, nullptr));
        else
            others.push_back(event);
    }
    // Back in the order they came, after any the toolkit had not finished.
    for (GdkEvent* event : others) {
        gdk_display_put_event(display, event);
        gdk_event_free(event);
    }
    if (!m_held.empty() && !m_timer.IsRunning())
        m_timer.Start(HAND_ON_TICK_MS);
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

void KeyboardHandover::ButtonPressing(GtkWidget* button)
{
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return;
    const bool byKey = current->type == GDK_KEY_PRESS;
    const guint16 keycode = current->key.hardware_keycode;
    gdk_event_free(current);
    // GTK presses only a realized button; another is never clicked.
    if (!byKey || !gtk_widget_get_realized(button) || !ToolkitPatchOn(ToolkitPatch::HeldKeys))
        return;
    m_pressed = std::make_unique<PressedButton>(button, keycode, this);
    StartWaiting();
}

void KeyboardHandover::ButtonDone()
{
    // The click has run (a dialog it closed has gone): the keys after it go
    // on at the next look, once the keyboard is where the click left it.
    m_pressed.reset();
}

bool KeyboardHandover::Hold(wxEvent& event)
{
    GdkEvent* current = gtk_get_current_event();
    if (!current)
        return false;
    const bool press = event.GetEventType() == wxEVT_CHAR_HOOK;
    const bool passing = m_passing && SameKey(current, m_passing->event);
    // Let go over a button it pressed, the key clicks it at once.
    const bool releasingAButton = m_pressed && !press && current->type == GDK_KEY_RELEASE &&
                                  current->key.hardware_keycode == m_pressed->keycode;
    if (passing || releasingAButton || !ToolkitPatchOn(ToolkitPatch::HeldKeys) ||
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
    wxWindow* main = m_mainWindow ? m_mainWindow() : nullptr;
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
        m_pressed.reset();
    }
    if (IsSettled())
        m_timer.Stop();
}

bool KeyboardSettled()
{
    return !ClipboardInUse() && (!g_installed || g_installed->IsSettled());
}

} // namespace platform
