// Key-binder timing on a menu bar of 1,000 and of 10,000 items: importing it
// into a profile, merging, saving and loading the profile through a
// configuration file, and showing the shortcuts in the menu bar. Every step
// should grow linearly: the 10,000-item run within 12 times the 1,000 one.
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

#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(const std::function<void()>& step)
{
    const auto start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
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

struct Times
{
    double import = 0, merge = 0, save = 0, load = 0, update = 0;
};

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
    times.import = Milliseconds([&] { profile->ImportMenuBar(bar); });
    times.merge = Milliseconds([&] { profile->Merge(bar); });
    times.save = Milliseconds([&] { profiles.Save(config, "/KeyBinder", true); });
    TwKeyProfileArray loaded;
    times.load = Milliseconds([&] { loaded.Load(config, "/KeyBinder"); });
    times.update = Milliseconds([&] { loaded.Item(0)->ShowInMenuBar(bar); });
    if (loaded.GetCount() != 1 || loaded.Item(0)->GetCmdCount() != profile->GetCmdCount())
        std::printf("warning: %d items loaded back wrongly\n", items);

    delete config;
    wxRemoveFile(file);
    TwMenuCmd::SetMenuBar(nullptr);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    wxLog::EnableLogging(false);
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    const Times small = Run(1000);
    const Times large = Run(10000);
    const struct
    {
        const char* name;
        double Times::*field;
    } steps[] = {{"import menu bar", &Times::import},
                 {"merge", &Times::merge},
                 {"save profile", &Times::save},
                 {"load profile", &Times::load},
                 {"update menu bar", &Times::update}};
    bool linear = true;
    for (const auto& step : steps) {
        const double a = small.*step.field;
        const double b = large.*step.field;
        const double ratio = b / (a > 0.001 ? a : 0.001);
        linear = linear && ratio <= 12.0;
        std::printf("%-16s 1,000 items %9.2f ms   10,000 items %9.2f ms   ratio %5.1f\n", step.name,
                    a, b, ratio);
    }
    std::printf("%s\n", linear ? "linear: every step within 12x" : "NOT linear");
    wxEntryCleanup();
    return 0;
}
