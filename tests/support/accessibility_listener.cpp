// A stand-in for a screen reader: listens to every accessibility event of the
// session's applications and asks each event's source for its name, role and
// state, as a reader does. Prints "listening" once registered and a line for
// each event of the process given on the command line; ends when killed.
// On SIGUSR1 it asks that process for its whole tree at once, as a reader
// starting up does, and prints "tree" and the number of objects in the answer
// ("tree failed" when there was none).
#include <atspi/atspi.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

int g_watched = 0;
// The watched process's name on the accessibility bus, once heard of.
std::string g_watchedBusName;

void OnEvent(AtspiEvent* event, void*)
{
    if (AtspiAccessible* source = event->source) {
        GError* error = nullptr;
        const int pid = int(atspi_accessible_get_process_id(source, &error));
        g_clear_error(&error);
        g_free(atspi_accessible_get_name(source, nullptr));
        atspi_accessible_get_role(source, nullptr);
        if (AtspiStateSet* states = atspi_accessible_get_state_set(source))
            g_object_unref(states);
        if (pid == g_watched) {
            const AtspiApplication* app = ATSPI_OBJECT(source)->app;
            if (g_watchedBusName.empty() && app && app->bus_name)
                g_watchedBusName = app->bus_name;
            std::printf("event %s\n", event->type);
            std::fflush(stdout);
        }
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

gboolean AskForWholeTree(void*)
{
    int count = -1;
    if (!g_watchedBusName.empty()) {
        DBusMessage* call = dbus_message_new_method_call(
            g_watchedBusName.c_str(), "/org/a11y/atspi/cache", "org.a11y.atspi.Cache", "GetItems");
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(atspi_get_a11y_bus(), call, 60000, &error);
        dbus_message_unref(call);
        DBusMessageIter items;
        if (reply && dbus_message_iter_init(reply, &items) &&
            dbus_message_iter_get_arg_type(&items) == DBUS_TYPE_ARRAY)
            count = int(dbus_message_iter_get_element_count(&items));
        if (reply)
            dbus_message_unref(reply);
        dbus_error_free(&error);
    }
    if (count < 0)
        std::printf("tree failed\n");
    else
        std::printf("tree %d\n", count);
    std::fflush(stdout);
    return G_SOURCE_CONTINUE;
}

} // namespace

int main(int argc, char** argv)
{
    g_watched = argc > 1 ? std::atoi(argv[1]) : 0;
    if (atspi_init() < 0)
        return 1;
    AtspiEventListener* listener = atspi_event_listener_new(OnEvent, nullptr, nullptr);
    for (const char* kind : {"object:", "window:", "focus:"})
        if (!atspi_event_listener_register(listener, kind, nullptr))
            return 1;
    g_unix_signal_add(SIGUSR1, AskForWholeTree, nullptr);
    std::printf("listening\n");
    std::fflush(stdout);
    atspi_event_main();
    return 0;
}
