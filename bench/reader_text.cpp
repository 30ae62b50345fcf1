// What telling a screen reader of the text costs in an editor of the
// program: loading a 10 MB Ruby document, typing 2,000 characters near its
// end and moving the caret down 2,000 lines, three ways: as before the
// program told readers anything (the `reader-text` patch off, so that no
// part of it runs), with no reader listening (the accessible object made,
// as GTK makes it for the window with the keyboard, but no reader
// registered), and with a reader following (its text events asked for, as
// the accessibility bridge asks for them when a reader registers, and
// heard). Each round runs each way in a fresh process, the three in turn;
// medians of the rounds. Needs an X display (run it under xvfb-run) and the
// toolkit's accessibility on (GTK_A11Y not "none").
#include "bench_support.h"
#include "platform/readers/text_for_readers.h"
#include "scratch_files.h"
#include "support/event_pump.h"

#include <wx/stc/stc.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int g_heard = 0;

gboolean Heard(GSignalInvocationHint*, guint, const GValue*, gpointer)
{
    ++g_heard;
    return TRUE;
}

enum class Way
{
    AsBefore,
    NoReader,
    Reader,
};

struct Times
{
    double load = 0;
    double typing = 0;
    double caret = 0;
    int heard = 0;
};

Times Round(const std::string& text, Way way)
{
    TwEditor* editor = ShowBenchEditor();
    twtest::PumpEvents();
    gtk_widget_get_accessible(editor->GetConnectWidget());
    if (way == Way::Reader)
        for (const char* kind :
             {"Gtk:AtkText:text-insert", "Gtk:AtkText:text-remove", "Gtk:AtkText:text-caret-moved"})
            atk_add_global_event_listener(Heard, kind);
    Times times;
    auto start = std::chrono::steady_clock::now();
    editor->AddTextRaw(text.data(), int(text.size()));
    times.load = SecondsSince(start);

    editor->GotoPos(editor->GetLength() - 200);
    editor->Update();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) {
        editor->AddText(i % 40 == 39 ? wxString("\n") : wxString(wxUniChar(0xE9)));
        editor->Update();
    }
    times.typing = SecondsSince(start);

    editor->GotoLine(editor->GetLineCount() / 2);
    editor->Update();
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) {
        editor->LineDown();
        editor->Update();
    }
    times.caret = SecondsSince(start);
    editor->GetParent()->Destroy();
    twtest::PumpEvents();
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One round of the way in a process of its own, which starts the toolkit
// as the program does; false when it failed.
bool RoundApart(int argc, char** argv, const std::string& text, Way way, Times& times)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe[0]);
        if (way == Way::AsBefore)
            setenv("TARNWICK_TOOLKIT_PATCHES_OFF", "reader-text", 1);
        if (!StartBenchToolkit(argc, argv))
            _exit(1);
        Times measured = Round(text, way);
        measured.heard = g_heard;
        const bool written = write(pipe[1], &measured, sizeof measured) == sizeof measured;
        _exit(written ? 0 : 1);
    }
    close(pipe[1]);
    const bool read = pid > 0 && ::read(pipe[0], &times, sizeof times) == sizeof times;
    close(pipe[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string text = bench::Repeated(bench::RUBY_BLOCK, 10u * 1000 * 1000);
    const Way ways[] = {Way::AsBefore, Way::NoReader, Way::Reader};
    std::vector<Times> measured[3];
    for (int round = 0; round < 5; ++round)
        for (int way = 0; way < 3; ++way) {
            Times times;
            if (!RoundApart(argc, argv, text, ways[way], times)) {
                std::fprintf(stderr, "a round failed (no display?)\n");
                return 1;
            }
            measured[way].push_back(times);
        }
    const auto column = [&](int way, double Times::*part) {
        std::vector<double> values;
        for (const Times& one : measured[way])
            values.push_back(one.*part);
        return Median(values);
    };
    const auto row = [&](const char* what, double Times::*part) {
        std::printf("%-26s %10.3f s %10.3f s %10.3f s\n", what, column(0, part), column(1, part),
                    column(2, part));
    };
    std::printf("%-26s %12s %12s %12s\n", "10 MB Ruby document", "as before", "no reader",
                "a reader");
    row("load", &Times::load);
    row("2,000 characters typed", &Times::typing);
    row("2,000 lines down", &Times::caret);
    std::printf("(events heard in a round: %d as before, %d with no reader, %d with a reader)\n",
                measured[0].back().heard, measured[1].back().heard, measured[2].back().heard);
    return 0;
}
