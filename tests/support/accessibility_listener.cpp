// A stand-in for a screen reader: listens to every accessibility event of the
// session's applications and asks each event's source for its name, role and
// state, as a reader does. Prints "listening" once registered and a line for
// each event of the process given on the command line (of every process for
// 0, as for one not yet started): its kind, its
// source's role and name (blanks escaped, see Field), its two details and
// the text it carries; for a caret move also the line and the word at the
// caret, which the reader asks the source for as a reader speaking them does;
// ends when killed.
// On SIGUSR1 it asks that process for its whole tree at once, as a reader
// starting up does, and prints "tree" and the number of objects in the answer
// ("tree failed" when there was none). On SIGUSR2 it reads every shown object of
// that process's shown windows, one at a time as a reader moving through them
// does, and prints a line for each (see Describe), then "described" and
// their number.
#include <atspi/atspi.h>
#include <glib-unix.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

int g_watched = 0;
// The watched process's name on the accessibility bus, once heard of.
std::string g_watchedBusName;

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

// A text as one field of a line, or one item of a blank-separated field:
// blanks, tabs, line ends and backslashes escaped.
std::string Field(const char* text)
{
    std::string field;
    for (const char* c = text ? text : ""; *c; ++c) {
        switch (*c) {
        case '\\':
            field += "\\\\";
            break;
        case '\t':
            field += "\\t";
            break;
        case '\n':
            field += "\\n";
            break;
        case '\r':
            field += "\\r";
            break;
        case ' ':
            field += "\\s";
            break;
        default:
            field += *c;
        }
    }
    return field;
}

std::string Nick(GType type, int value)
{
    auto* kind = static_cast<GEnumClass*>(g_type_class_ref(type));
    const GEnumValue* named = g_enum_get_value(kind, value);
    std::string nick = named ? named->value_nick : std::to_string(value);
    g_type_class_unref(kind);
    return nick;
}

// The text's stretch of the granularity at the offset, as a field.
std::string At(AtspiText* text, int offset, AtspiTextGranularity granularity)
{
    GError* error = nullptr;
    AtspiTextRange* range = atspi_text_get_string_at_offset(text, offset, granularity, &error);
    g_clear_error(&error);
    std::string field = range ? Field(range->content) : std::string();
    if (range)
        g_boxed_free(ATSPI_TYPE_TEXT_RANGE, range);
    return field;
}

void OnEvent(AtspiEvent* event, void*)
{
    if (AtspiAccessible* source = event->source) {
        GError* error = nullptr;
        const int pid = int(atspi_accessible_get_process_id(source, &error));
        g_clear_error(&error);
        gchar* name = atspi_accessible_get_name(source, nullptr);
        gchar* role = atspi_accessible_get_role_name(source, nullptr);
        if (AtspiStateSet* states = atspi_accessible_get_state_set(source))
            g_object_unref(states);
        if (pid == g_watched || g_watched == 0) {
            const AtspiApplication* app = ATSPI_OBJECT(source)->app;
            if (g_watchedBusName.empty() && app && app->bus_name)
                g_watchedBusName = app->bus_name;
            std::string text;
            if (G_VALUE_HOLDS_STRING(&event->any_data))
                text = Field(g_value_get_string(&event->any_data));
            std::string line, word;
            if (g_str_has_prefix(event->type, "object:text-caret-moved"))
                if (AtspiText* caret = atspi_accessible_get_text_iface(source)) {
                    line = At(caret, event->detail1, ATSPI_TEXT_GRANULARITY_LINE);
                    word = At(caret, event->detail1, ATSPI_TEXT_GRANULARITY_WORD);
                    g_object_unref(caret);
                }
            std::printf("event %s %s %s %d %d %s %s %s\n", event->type, Field(role).c_str(),
                        Field(name).c_str(), event->detail1, event->detail2, text.c_str(),
                        line.c_str(), word.c_str());
            std::fflush(stdout);
        }
        g_free(name);
        g_free(role);
    }
    g_boxed_free(ATSPI_TYPE_EVENT, event);
}

std::string PathOf(AtspiAccessible* object)
{
    return object ? ATSPI_OBJECT(object)->path : "-";
}

bool Has(AtspiAccessible* object, AtspiStateType state)
{
    AtspiStateSet* states = atspi_accessible_get_state_set(object);
    const bool has = states && atspi_state_set_contains(states, state);
    if (states)
        g_object_unref(states);
    return has;
}

// Whether the program shows the object now. The states kept from the events
// of the object heard so far can be older than that: the events that follow
// (a page brought to the front) may still wait to be read, as they do while
// the objects are being read, and clearing the application's answers reaches
// only the objects kept as someone's children. So the object is asked afresh,
// as what it says next is.
bool ShownNow(AtspiAccessible* object)
{
    atspi_accessible_clear_cache(object);
    return Has(object, ATSPI_STATE_SHOWING);
}

// Prints "object", the object's path, its parent's path, role, name, states,
// attributes, relations and place, tab-separated; states, attributes and
// relations blank-separated, an attribute as name=value, a relation as its
// kind, "=", and its targets' paths separated by commas; the place as x, y,
// width and height in its window, comma-separated, or "-". Then each shown
// child's, in order.
size_t Describe(AtspiAccessible* object, const std::string& parent)
{
    GError* error = nullptr;
    gchar* name = atspi_accessible_get_name(object, &error);
    g_clear_error(&error);
    gchar* role = atspi_accessible_get_role_name(object, &error);
    g_clear_error(&error);
    std::string line = "object\t" + PathOf(object) + "\t" + parent + "\t" + Field(role) + "\t" +
                       Field(name) + "\t";
    g_free(name);
    g_free(role);
    if (AtspiStateSet* states = atspi_accessible_get_state_set(object)) {
        GArray* all = atspi_state_set_get_states(states);
        for (guint i = 0; all && i < all->len; ++i)
            line +=
                (i ? " " : "") + Nick(ATSPI_TYPE_STATE_TYPE, g_array_index(all, AtspiStateType, i));
        if (all)
            g_array_free(all, TRUE);
        g_object_unref(states);
    }
    line += "\t";
    if (GHashTable* attributes = atspi_accessible_get_attributes(object, &error)) {
        GHashTableIter at;
        gpointer key, value;
        g_hash_table_iter_init(&at, attributes);
        std::vector<std::string> pairs;
        while (g_hash_table_iter_next(&at, &key, &value))
            pairs.push_back(Field(static_cast<const char*>(key)) + "=" +
                            Field(static_cast<const char*>(value)));
        g_hash_table_unref(attributes);
        for (size_t i = 0; i < pairs.size(); ++i)
            line += (i ? " " : "") + pairs[i];
    }
    g_clear_error(&error);
    line += "\t";
    if (GArray* relations = atspi_accessible_get_relation_set(object, &error)) {
        for (guint i = 0; i < relations->len; ++i) {
            AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
            line += (i ? " " : "") +
                    Nick(ATSPI_TYPE_RELATION_TYPE, atspi_relation_get_relation_type(relation)) +
                    "=";
            for (int t = 0; t < atspi_relation_get_n_targets(relation); ++t) {
                AtspiAccessible* target = atspi_relation_get_target(relation, t);
                line += (t ? "," : "") + PathOf(target);
                if (target)
                    g_object_unref(target);
            }
            g_object_unref(relation);
        }
        g_array_free(relations, TRUE);
    }
    g_clear_error(&error);
    line += "\t";
    AtspiComponent* component = atspi_accessible_get_component_iface(object);
    AtspiRect* place = component
                           ? atspi_component_get_extents(component, ATSPI_COORD_TYPE_WINDOW, &error)
                           : nullptr;
    g_clear_error(&error);
    if (place)
        line += std::to_string(place->x) + "," + std::to_string(place->y) + "," +
                std::to_string(place->width) + "," + std::to_string(place->height);
    else
        line += "-";
    g_free(place);
    if (component)
        g_object_unref(component);
    std::printf("%s\n", line.c_str());
    size_t count = 1;
    const int children = atspi_accessible_get_child_count(object, &error);
    g_clear_error(&error);
    for (int i = 0; i < children; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, &error);
        g_clear_error(&error);
        if (!child)
            continue;
        // What is not on the screen (a page behind another) a reader passes over.
        if (ShownNow(child))
            count += Describe(child, PathOf(object));
        g_object_unref(child);
    }
    return count;
}

gboolean DescribeShownWindows(void*)
{
    size_t count = 0;
    AtspiAccessible* desktop = atspi_get_desktop(0);
    GError* error = nullptr;
    const int apps = desktop ? atspi_accessible_get_child_count(desktop, &error) : 0;
    g_clear_error(&error);
    for (int a = 0; a < apps; ++a) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, a, &error);
        g_clear_error(&error);
        if (!app)
            continue;
        if (int(atspi_accessible_get_process_id(app, &error)) == g_watched) {
            // What the program says now, not what an earlier answer said.
            atspi_accessible_clear_cache(app);
            const int windows = atspi_accessible_get_child_count(app, &error);
            g_clear_error(&error);
            for (int w = 0; w < windows; ++w) {
                AtspiAccessible* window = atspi_accessible_get_child_at_index(app, w, &error);
                g_clear_error(&error);
                if (window && ShownNow(window))
                    count += Describe(window, PathOf(app));
                if (window)
                    g_object_unref(window);
            }
        }
        g_clear_error(&error);
        g_object_unref(app);
    }
    if (desktop)
        g_object_unref(desktop);
    std::printf("described %zu\n", count);
    std::fflush(stdout);
    return G_SOURCE_CONTINUE;
}

} // namespace

int main(int argc, char** argv)
{
    g_watched = argc > 1 ? std::atoi(argv[1]) : 0;
    if (atspi_init() < 0)
        return 1;
    // A loaded machine answers later than the bus's own 0.8 s a call: an
    // object the program is slow to describe would read as not there.
    constexpr int CALL_TIMEOUT_MS = 15000;
    atspi_set_timeout(CALL_TIMEOUT_MS, -1);
    AtspiEventListener* listener = atspi_event_listener_new(OnEvent, nullptr, nullptr);
    for (const char* kind : {"object:", "window:", "focus:"})
        if (!atspi_event_listener_register(listener, kind, nullptr))
            return 1;
    g_unix_signal_add(SIGUSR1, AskForWholeTree, nullptr);
    g_unix_signal_add(SIGUSR2, DescribeShownWindows, nullptr);
    std::printf("listening\n");
    std::fflush(stdout);
    atspi_event_main();
    return 0;
}
