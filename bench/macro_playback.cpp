// Macro playback timing: a macro of 10,000 keys played into an editor, keys
// per second, beside the rate at which the XTest keyboard alone takes key
// events on the same display (no pauses, nothing typed). Playback keeps the
// program's pauses after each press and release, so its rate is bounded by
// them, not by the events. Run on a display (for example under xvfb-run);
// an argument gives another key count.
#include "bench_support.h"
#include "editor/tw_editor.h"
#include "keymacros/key_recorder.h"
#include "platform/host/input_services.h"
#include "platform/host/virtual_keys.h"
#include "platform/host/window_services.h"
#include "platform/toolkit/toolkit_window.h"
#include "support/event_pump.h"

#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

void PumpFor(int milliseconds)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end) {
        twtest::PumpEvents(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Words of lower-case letters and blanks, a line end after every 60 keys:
// every key one press.
wxString MacroOfKeys(int keys, int& expectedLength)
{
    wxString macro;
    expectedLength = 0;
    for (int i = 0; i < keys; ++i) {
        if (i % 60 == 59) {
            macro += "{ENTER}";
        } else {
            macro += i % 7 == 6 ? wxUniChar(' ') : wxUniChar('a' + i % 26);
        }
        ++expectedLength;
    }
    return macro;
}

// Key events through XTest alone, on a thread of their own (as the player
// sends them) while this thread dispatches what arrives: presses and releases
// of Shift, which type nothing.
double XTestEventsPerSecond(int events)
{
    std::atomic<bool> done{false};
    double seconds = 0;
    std::thread sender([&] {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < events; ++i)
            platform::KeybdEvent(platform::VK_SHIFT, 0, i % 2 ? platform::KEYEVENTF_KEYUP : 0);
        seconds = SecondsSince(start);
        done = true;
    });
    while (!done)
        PumpFor(5);
    sender.join();
    PumpFor(100);
    return events / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    if (!StartBenchToolkit(argc, argv))
        return 1;
    wxLog::EnableLogging(false);
    // The main loop never runs here; this loop lets the timings dispatch events.
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);

    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "macro playback bench", wxPoint(0, 0), wxSize(800, 600));
    auto* editor = new TwEditor(frame, wxID_ANY);
    editor->SetEOLMode(wxSTC_EOL_LF);
    frame->Show();
    PumpFor(200);
    platform::SetForegroundWindow(platform::WindowHandleOf(frame));
    editor->SetFocus();
    PumpFor(200);

    const double eventRate = XTestEventsPerSecond(2 * keys);

    int expectedLength = 0;
    const wxString macro = MacroOfKeys(keys, expectedLength);
    editor->ClearAll();
    KeyRecorder recorder;
    const Clock::time_point start = Clock::now();
    if (!recorder.PlayKeyMacro(macro, editor)) {
        std::fprintf(stderr, "the player thread did not start\n");
        return 1;
    }
    while (recorder.IsPlaybackRunning() || editor->GetLength() < expectedLength) {
        PumpFor(5);
        if (SecondsSince(start) > 20.0 * keys / 50 + 30) {
            std::fprintf(stderr, "gave up: %d of %d keys arrived\n", editor->GetLength(),
                         expectedLength);
            break;
        }
    }
    const double seconds = SecondsSince(start);
    const int arrived = editor->GetLength();

    std::printf("macro of %d keys played in %.1f s: %.0f keys/s (%d characters arrived)\n", keys,
                seconds, arrived / seconds, arrived);
    std::printf("XTest key events alone: %.0f events/s, %.0f keys/s (press and release)\n",
                eventRate, eventRate / 2);
    std::printf("pauses per plain key in playback: 12 ms, at most %.0f keys/s\n", 1000.0 / 12);

    frame->Destroy();
    twtest::PumpEvents(1);
    wxEntryCleanup();
    return 0;
}
