// Key-binder timing on a menu bar of 1,000 and of 10,000 items: importing it
// into a profile, merging (a profile that matches the bar, one whose every
// command's label changed, and one whose every command vanished from the bar),
// saving and loading the profile through a configuration file, and showing
// the shortcuts in the menu bar. Every step
// should grow linearly: the 10,000-item run within 12 times the 1,000 one.
// Each size runs several times and the median run of each step counts, in
// the processor time of this thread: on a machine loaded by other work the
// wall-clock time of one run says more about the other work than about ours,
// and a single quick or slow run says more about the machine than the median.
// Run on a display (for example under xvfb-run).
#include "bench_support.h"
#include "keybinder/tw_key_profile.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

enum Step
{
    IMPORT,
    MERGE,
    MERGE_CHANGED,
    MERGE_VANISHED,
    SAVE,
    LOAD,
    UPDATE,
    STEP_COUNT
};

const char* const STEP_NAMES[STEP_COUNT] = {"import menu bar", "merge",        "merge changed",
                                            "merge vanished",  "save profile", "load profile",
                                            "update menu bar"};

constexpr int REPETITIONS = 15;

// Milliseconds of each step, on the wall clock and in this thread's processor time.
struct Times
{
    double wall[STEP_COUNT] = {};
    double cpu[STEP_COUNT] = {};
};

double ThreadMilliseconds()
{
    timespec now;
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Each step starts with the processor's caches holding other data, as in the
// editor, where the user's work comes between these steps. Otherwise the
// small run would find what the step before it left in the caches, which the
// large run cannot hold, and the comparison would measure the cache size.
void EvictCaches()
{
    static std::vector<unsigned char> other(std::size_t(64) << 20);
    for (std::size_t i = 0; i < other.size(); i += 64)
        other[i] = static_cast<unsigned char>(other[i] + 1);
}

void Measure(Times& times, Step step, const std::function<void()>& work)
{
    EvictCaches();
    const auto start = Clock::now();
    const double cpuStart = ThreadMilliseconds();
    work();
    times.cpu[step] = ThreadMilliseconds() - cpuStart;
    times.wall[step] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ten menus; every item has a distinct label and every fourth an accelerator.
wxMenuBar* MakeMenuBar(int items)
{
    auto* bar = new wxMenuBar;
    const int perMenu = items / 10;
    int id = 10000;
    for (int m = 0; m < 10; ++m) {
        auto* menu = new wxMenu;
        for (int i = 0; i < perMenu; ++i, ++id) {
            wxString text = wxString::Format("Command %d", id);
            if (i % 4 == 0)
                text += wxString::Format("\tCtrl-Alt-F%d", 1 + (i / 4) % 24);
            menu->Append(id, text, "help");
        }
        bar->Append(menu, wxString::Format("Menu%d", m));
    }
    return bar;
}

Times Run(int items)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    wxMenuBar* bar = MakeMenuBar(items);
    frame->SetMenuBar(bar);
    TwMenuCmd::Register(bar);

    const wxString file = wxFileName::CreateTempFileName("twkeys");
    auto* config = new wxFileConfig("bench", "", file, "", wxCONFIG_USE_LOCAL_FILE);
    Times times;
    TwKeyProfileArray profiles;
    auto* profile = new TwKeyProfile("Primary", "");
    profiles.Add(profile);
    profiles.SetSelectedIndex(0);
    Measure(times, IMPORT, [&] { profile->ImportMenuBar(bar); });
    Measure(times, MERGE, [&] { profile->Merge(bar); });
    {
        // Every label of the bar differs from its command's name.
        TwKeyProfile changed(*profile);
        TwCmdArray* commands = changed.GetCmdArray();
        for (int i = 0; i < commands->GetCount(); ++i)
            commands->Item(i)->SetName("Old " + commands->Item(i)->GetName());
        Measure(times, MERGE_CHANGED, [&] { changed.Merge(bar); });
    }
    {
        // No command's id is on the bar any more, and no item has a command.
        TwKeyProfile vanished;
        const TwCmdArray* commands = profile->GetCmdArray();
        for (int i = 0; i < commands->GetCount(); ++i) {
            const TwCmd* cmd = commands->Item(i);
            auto* gone = new TwMenuCmd(nullptr, cmd->GetName(), cmd->GetDescription());
            gone->SetId(cmd->GetId() + 1000000);
            for (int k = 0; k < cmd->GetShortcutCount(); ++k)
                gone->AddShortcut(*cmd->GetShortcut(k), false);
            vanished.AddCmd(gone);
        }
        Measure(times, MERGE_VANISHED, [&] { vanished.Merge(bar); });
    }
    Measure(times, SAVE, [&] { profiles.Save(config, "/KeyBinder", true); });
    TwKeyProfileArray loaded;
    Measure(times, LOAD, [&] { loaded.Load(config, "/KeyBinder"); });
    Measure(times, UPDATE, [&] { loaded.Item(0)->ShowInMenuBar(bar); });
    if (loaded.GetCount() != 1 || loaded.Item(0)->GetCmdCount() != profile->GetCmdCount())
        std::printf("warning: %d items loaded back wrongly\n", items);

    delete config;
    wxRemoveFile(file);
    TwMenuCmd::SetMenuBar(nullptr);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return times;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each step's median over the runs.
Times Medians(const std::vector<Times>& runs)
{
    Times median;
    for (int step = 0; step < STEP_COUNT; ++step) {
        std::vector<double> wall, cpu;
        for (const Times& run : runs) {
            wall.push_back(run.wall[step]);
            cpu.push_back(run.cpu[step]);
        }
        median.wall[step] = Median(wall);
        median.cpu[step] = Median(cpu);
    }
    return median;
}

} // namespace

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    wxLog::EnableLogging(false);
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    // Freed memory stays with the process, as it does in an editor that has
    // run for a while: otherwise every large run pays the system again for
    // fresh pages that the small runs find at hand, which is no cost of ours.
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    ::mallopt(M_MMAP_THRESHOLD, 1 << 28);
    // The sizes take turns, so that a busy spell of the machine falls on both.
    std::vector<Times> smallRuns, largeRuns;
    for (int run = 0; run < REPETITIONS; ++run) {
        smallRuns.push_back(Run(1000));
        largeRuns.push_back(Run(10000));
    }
    const Times small = Medians(smallRuns);
    const Times large = Medians(largeRuns);
    std::printf("median of %d runs; processor time of the thread (wall clock)\n", REPETITIONS);
    bool linear = true;
    for (int step = 0; step < STEP_COUNT; ++step) {
        const double a = small.cpu[step];
        const double b = large.cpu[step];
        const double ratio = b / (a > 0.001 ? a : 0.001);
        linear = linear && ratio <= 12.0;
        std::printf("%-16s 1,000 items %8.2f ms (%8.2f)   10,000 items %8.2f ms (%8.2f)   "
                    "ratio %5.1f\n",
                    STEP_NAMES[step], a, small.wall[step], b, large.wall[step], ratio);
    }
    std::printf("%s\n", linear ? "linear: every step within 12x" : "NOT linear");
    wxEntryCleanup();
    return 0;
}
