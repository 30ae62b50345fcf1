// A stand-in screen reader beside the test (tests/support/accessibility_listener.cpp):
// it listens to the accessibility bus while alive, and on request reads the
// program's shown windows object by object, as a reader moving through them
// does. Needs the accessibility bridge on (the Bridge.* tests).
#pragma once

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <glib.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace twtest {

// One object of the program as the reader heard it.
struct HeardObject
{
    std::string path;
    std::string parent;
    std::string role; // as the bus names it: "label", "spin button", "tree item"
    std::string name;
    std::set<std::string> states; // "selected", "focused", "expanded"
    std::map<std::string, std::string> attributes;
    std::multimap<std::string, std::string> relations; // "labelled-by" -> target's path
    wxRect place;                                      // in its window; empty when it has none

    bool Has(const char* state) const { return states.count(state) > 0; }
    // The paths of the relation's targets.
    std::vector<std::string> Targets(const char* relation) const
    {
        std::vector<std::string> paths;
        for (auto [at, end] = relations.equal_range(relation); at != end; ++at)
            paths.push_back(at->second);
        return paths;
    }
};

// An event of the program the reader heard.
struct HeardEvent
{
    std::string kind; // "object:state-changed:selected"
    std::string role; // of its source
    std::string name;
    int detail = 0;
    int detail2 = 0;
    std::string text; // what a text change carries
    // What the reader heard at the caret when told it moved.
    std::string line;
    std::string word;
};

// What the reader heard of the program's shown windows, in the order it read
// them (each object before its children).
class HeardWindows
{
public:
    std::vector<HeardObject> objects;

    // The shown top-level window with the title, or null.
    const HeardObject* Window(const std::string& title) const
    {
        for (const HeardObject& object : objects)
            if (object.name == title && !At(object.parent))
                return &object;
        return nullptr;
    }
    // The objects inside the window (or any object), in the order read.
    std::vector<const HeardObject*> Inside(const HeardObject& top) const
    {
        std::set<std::string> within{top.path};
        std::vector<const HeardObject*> inside;
        for (const HeardObject& object : objects)
            if (within.count(object.parent)) {
                within.insert(object.path);
                inside.push_back(&object);
            }
        return inside;
    }
    // The first object inside `top` of the role with the name, or null.
    const HeardObject* FindIn(const HeardObject& top, const std::string& role,
                              const std::string& name) const
    {
        for (const HeardObject* object : Inside(top))
            if (object->role == role && object->name == name)
                return object;
        return nullptr;
    }

    const HeardObject* At(const std::string& path) const
    {
        for (const HeardObject& object : objects)
            if (object.path == path)
                return &object;
        return nullptr;
    }
    // The first object of the role with the name, or null.
    const HeardObject* Find(const std::string& role, const std::string& name) const
    {
        for (const HeardObject& object : objects)
            if (object.role == role && object.name == name)
                return &object;
        return nullptr;
    }
    std::vector<const HeardObject*> ChildrenOf(const HeardObject& parent) const
    {
        std::vector<const HeardObject*> children;
        for (const HeardObject& object : objects)
            if (object.parent == parent.path)
                children.push_back(&object);
        return children;
    }
    // The names of the relation's targets, "?" for one the reader did not
    // hear of.
    std::vector<std::string> TargetNames(const HeardObject& object, const char* relation) const
    {
        std::vector<std::string> names;
        for (const std::string& path : object.Targets(relation)) {
            const HeardObject* target = At(path);
            names.push_back(target ? target->name : "?");
        }
        return names;
    }
};

class ListeningReader
{
public:
    // Listens to the program of the process given: this one by default.
    explicit ListeningReader(const wxString& output, pid_t listenedTo = getpid())
        : m_output(output.utf8_string())
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = TW_ACCESSIBILITY_LISTENER;
        std::string pid = std::to_string(listenedTo);
        char* argv[] = {program.data(), pid.data(), nullptr};
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ListeningReader()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    ListeningReader(const ListeningReader&) = delete;
    ListeningReader& operator=(const ListeningReader&) = delete;

    std::string Heard() const { return ReadBytes(wxString::FromUTF8(m_output)); }
    bool Listening() const { return Heard().find("listening\n") != std::string::npos; }
    // Events of this process it has heard.
    size_t EventsHeard() const { return Count("event "); }
    std::vector<HeardEvent> Events() const
    {
        std::vector<HeardEvent> events;
        std::istringstream lines(Heard());
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> fields = Split(line, ' ');
            if (fields.size() == 9 && fields[0] == "event")
                events.push_back(HeardEvent{fields[1], Unescape(fields[2]), Unescape(fields[3]),
                                            std::atoi(fields[4].c_str()),
                                            std::atoi(fields[5].c_str()), Unescape(fields[6]),
                                            Unescape(fields[7]), Unescape(fields[8])});
        }
        return events;
    }

    // Has the reader ask the program for its whole tree at once, as a reader
    // starting up does, and waits for the answer; false when none came.
    bool AskForWholeTree() const
    {
        const size_t asked = Count("tree ");
        kill(m_pid, SIGUSR1);
        return PumpUntil([&] { return Count("tree ") > asked; }) && Count("tree failed") == 0;
    }

    // Has the reader read every object of the program's shown windows, with
    // its relations, and returns what it heard; nothing when no answer came.
    HeardWindows ReadShownWindows() const
    {
        const size_t from = Heard().size();
        const size_t asked = Count("described ");
        kill(m_pid, SIGUSR2);
        HeardWindows heard;
        if (!Answer([&] { return Count("described ") > asked; }))
            return heard;
        std::istringstream lines(Heard().substr(from));
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("object\t", 0) == 0)
                heard.objects.push_back(Parse(line));
        return heard;
    }

private:
    // Waits until `done`, while the reader asks the program one thing after
    // another: each question is answered as it comes, not at the next look.
    static bool Answer(const std::function<bool()>& done)
    {
        const gint64 end =
            g_get_monotonic_time() +
            std::chrono::duration_cast<std::chrono::microseconds>(WAIT_LIMIT).count();
        // Wakes the wait now and then to look at the reader's output.
        const guint wake = g_timeout_add(
            20, [](gpointer) { return gboolean(G_SOURCE_CONTINUE); }, nullptr);
        gint64 look = 0;
        bool answered = false;
        for (;;) {
            const gint64 now = g_get_monotonic_time();
            if (now >= look) {
                answered = done();
                look = now + 20000;
            }
            if (answered || now > end)
                break;
            g_main_context_iteration(nullptr, TRUE);
        }
        g_source_remove(wake);
        PumpEvents();
        return answered;
    }

    size_t Count(const char* line) const
    {
        const std::string heard = Heard();
        size_t count = 0;
        for (size_t at = heard.find(line); at != std::string::npos; at = heard.find(line, at + 1))
            ++count;
        return count;
    }

    static std::vector<std::string> Split(const std::string& text, char separator)
    {
        std::vector<std::string> parts;
        size_t start = 0;
        for (size_t at = text.find(separator); at != std::string::npos;
             start = at + 1, at = text.find(separator, start))
            parts.push_back(text.substr(start, at - start));
        parts.push_back(text.substr(start));
        return parts;
    }

    static std::string Unescape(const std::string& field)
    {
        std::string text;
        for (size_t i = 0; i < field.size(); ++i) {
            if (field[i] != '\\' || i + 1 == field.size()) {
                text += field[i];
                continue;
            }
            const char next = field[++i];
            text += next == 't'   ? '\t'
                    : next == 'n' ? '\n'
                    : next == 'r' ? '\r'
                    : next == 's' ? ' '
                                  : next;
        }
        return text;
    }

    // One line the reader printed for an object (see its Describe).
    static HeardObject Parse(const std::string& line)
    {
        const std::vector<std::string> fields = Split(line, '\t');
        HeardObject object;
        if (fields.size() < 9)
            return object;
        object.path = fields[1];
        object.parent = fields[2];
        object.role = Unescape(fields[3]);
        object.name = Unescape(fields[4]);
        for (const std::string& state : Split(fields[5], ' '))
            if (!state.empty())
                object.states.insert(state);
        for (const std::string& pair : Split(fields[6], ' '))
            if (const size_t equals = pair.find('='); equals != std::string::npos)
                object.attributes[Unescape(pair.substr(0, equals))] =
                    Unescape(pair.substr(equals + 1));
        for (const std::string& relation : Split(fields[7], ' ')) {
            const size_t equals = relation.find('=');
            if (equals == std::string::npos)
                continue;
            for (const std::string& target : Split(relation.substr(equals + 1), ','))
                object.relations.emplace(relation.substr(0, equals), target);
        }
        const std::vector<std::string> place = Split(fields[8], ',');
        if (place.size() == 4)
            object.place = wxRect(std::stoi(place[0]), std::stoi(place[1]), std::stoi(place[2]),
                                  std::stoi(place[3]));
        return object;
    }

    std::string m_output;
    pid_t m_pid = 0;
};

// Whether every control of the window that is to show is on the screen (of a
// notebook, those of the page in front): a reader passes over what is not.
inline bool IsOnScreen(wxWindow* window)
{
    if (!gtk_widget_get_mapped(window->GetHandle()))
        return false;
    const auto* book = wxDynamicCast(window, wxBookCtrlBase);
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (book && book->FindPage(child) != wxNOT_FOUND && child != book->GetCurrentPage())
            continue;
        if (!IsOnScreen(child))
            return false;
    }
    return true;
}

// Waits until the window's controls are on the screen: the toolkit shows
// the controls of a page first shown later, when it is idle.
inline testing::AssertionResult WaitUntilOnScreen(wxWindow* window)
{
    if (PumpUntil([window] { return IsOnScreen(window); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << window->GetLabel() << " is not on the screen in full";
}

// Whether the toolkit's accessibility bridge runs in this test run (the
// Bridge.* tests; the bridge does nothing for accessibility without a client
// listening, so they start a reader beside).
inline bool AccessibilityBridgeOn()
{
    wxString accessibility;
    return !wxGetEnv("NO_AT_BRIDGE", nullptr) &&
           !(wxGetEnv("GTK_A11Y", &accessibility) && accessibility == "none");
}

// Waits until the reader is registered and hears the program: the bridge
// learns of a reader's wishes from the accessibility bus, and a title change
// of the window it reports shows it has.
inline testing::AssertionResult HearsTheProgram(const ListeningReader& reader,
                                                wxTopLevelWindow* window)
{
    if (!PumpUntil([&] { return reader.Listening(); }))
        return testing::AssertionFailure() << "the reader did not start: " << reader.Heard();
    const wxString title = window->GetTitle();
    int changes = 0;
    const bool heard = PumpUntil([&] {
        window->SetTitle(title + wxString(' ', ++changes % 2));
        return reader.EventsHeard() > 0;
    });
    window->SetTitle(title);
    if (!heard)
        return testing::AssertionFailure() << "the reader heard nothing of the program";
    return testing::AssertionSuccess();
}

} // namespace twtest
