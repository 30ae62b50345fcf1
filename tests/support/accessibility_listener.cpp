// A stand-in for a screen reader: listens to every accessibility event of the
// session's applications and asks each event's source for its name, role and
// state, as a reader does. Prints "listening" once registered and a line for
// each event of the process given on the command line; ends when killed.
#include <atspi/atspi.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

int g_watched = 0;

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
            std::printf("event %s\n", event->type);
            std::fflush(stdout);
        }
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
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
    std::printf("listening\n");
    std::fflush(stdout);
    atspi_event_main();
    return 0;
}
