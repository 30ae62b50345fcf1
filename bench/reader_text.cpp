// What telling a screen reader of the text costs in an editor of the
// program: loading a 10 MB Ruby document, typing 2,000 characters near its
// end and moving the caret down 2,000 lines, each with no reader (the
// accessible object never asked for, as without one) and with a reader
// following (the object made, and its events heard). Median of several
// rounds, the two interleaved. Needs an X display (run it under xvfb-run).
#include "bench_support.h"
#include "platform/text_for_readers.h"
#include "scratch_files.h"
#include "support/event_pump.h"

#include <wx/stc/stc.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int g_heard = 0;

void Heard()
{
    ++g_heard;
}

struct Times
{
    double load = 0;
    double typing = 0;
    double caret = 0;
};

Times Round(const std::string& text, bool reader)
{
    TwEditor* editor = ShowBenchEditor();
    twtest::PumpEvents();
    if (reader) {
        AtkObject* told = gtk_widget_get_accessible(editor->GetConnectWidget());
        for (const char* signal : {"text-insert", "text-remove", "text-caret-moved"})
            g_signal_connect_swapped(told, signal, G_CALLBACK(Heard), nullptr);
    }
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

} // namespace

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    const std::string text = bench::Repeated(bench::RUBY_BLOCK, 10u * 1000 * 1000);
    std::vector<Times> without, with;
    for (int round = 0; round < 5; ++round) {
        without.push_back(Round(text, false));
        with.push_back(Round(text, true));
    }
    const auto column = [](const std::vector<Times>& times, double Times::*part) {
        std::vector<double> values;
        for (const Times& one : times)
            values.push_back(one.*part);
        return Median(values);
    };
    std::printf("%-34s %12s %12s\n", "10 MB Ruby document", "no reader", "a reader");
    std::printf("%-34s %10.3f s %10.3f s\n", "load", column(without, &Times::load),
                column(with, &Times::load));
    std::printf("%-34s %10.3f s %10.3f s\n", "2,000 characters typed",
                column(without, &Times::typing), column(with, &Times::typing));
    std::printf("%-34s %10.3f s %10.3f s\n", "2,000 lines down", column(without, &Times::caret),
                column(with, &Times::caret));
    std::printf("(events heard: %d)\n", g_heard);
    wxEntryCleanup();
    return 0;
}
