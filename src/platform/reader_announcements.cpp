// A screen reader's announcements: a notification object kept for each
// top-level window, shown anew for each message.
#include "platform/reader_announcements.h"

#include "platform/text_for_readers.h"
#include "platform/toolkit_patches.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace platform {

namespace {

const char kNotification[] = "tarnwick-reader-notification";

// The notification's states: showing from its first message on.
AtkStateSet* NotificationStates(AtkObject*)
{
    // A new set for each ask, since the caller of ref_state_set owns the reference it gets.
    AtkStateSet* states = atk_state_set_new();
    for (AtkStateType state : {ATK_STATE_ENABLED, ATK_STATE_VISIBLE, ATK_STATE_SHOWING})
        atk_state_set_add_state(states, state);
    return states;
}

struct TwNotification
{
    // Must stay the first member: GObject casts between this struct and AtkObject by address.
    AtkObject parent;
};

struct TwNotificationClass
{
    AtkObjectClass parent_class;
};

GType tw_notification_get_type();
G_DEFINE_TYPE(TwNotification, tw_notification, ATK_TYPE_OBJECT)

void tw_notification_class_init(TwNotificationClass* kind)
{
    ATK_OBJECT_CLASS(kind)->ref_state_set = NotificationStates;
}

void tw_notification_init(TwNotification*) {}

} // namespace

void AnnounceToReaders(wxWindow* window, const wxString& message)
{
    wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
    if (!top || !ReadersListen() || !ToolkitPatchOn(ToolkitPatch::TextForReaders))
        return;
    GtkWidget* widget = top->GetHandle();
    AtkObject* parent = widget ? gtk_widget_get_accessible(widget) : nullptr;
    if (!parent)
        return;
    auto* notification =
        static_cast<AtkObject*>(g_object_get_data(G_OBJECT(widget), kNotification));
    // Made at a window's first message and found again by its key for later ones, so messages to
    // one top-level window share a single object.
    if (!notification) {
        notification = ATK_OBJECT(g_object_new(tw_notification_get_type(), nullptr));
        atk_object_set_role(notification, ATK_ROLE_NOTIFICATION);
        atk_object_set_parent(notification, parent);
        // The widget takes over the only reference held here and drops it when it is finalized or
        // the key is set anew, so nothing is unreferenced in this function.
        g_object_set_data_full(G_OBJECT(widget), kNotification, notification, g_object_unref);
    }
    // The name goes in before the signals below, so that a reader asking for it on hearing them
    // gets this message and not the last one.
    atk_object_set_name(notification, message.utf8_str());
    // A reader speaks a notification as it comes to show.
    atk_object_notify_state_change(notification, ATK_STATE_SHOWING, FALSE);
    // Hiding is signalled first so that a second message counts as a fresh showing. Only signals
    // are sent: NotificationStates answers showing throughout.
    atk_object_notify_state_change(notification, ATK_STATE_SHOWING, TRUE);
}

} // namespace platform
