// Start-up timing: from the first start-up step to the main frame painted on
// the screen, with no document and with a 40 MB Ruby document, beside the
// floor of reading that document's bytes into a bare styled-text control.
// Run on a display (for example under xvfb-run).
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/first_show.h"
#include "scratch_files.h"
#include "support/event_pump.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

class BenchApp : public TarnwickApp
{
public:
    bool OnInit() override { return true; }
    int OnExit() override { return wxApp::OnExit(); }
};

// Pumps events until the window has painted once.
void WaitForPaint(wxWindow* window)
{
    bool painted = false;
    auto onPaint = [&](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, onPaint);
    twtest::PumpUntil([&painted] { return painted; }, twtest::Between::NoNap);
    window->Unbind(wxEVT_PAINT, onPaint);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimeStartup(const wxString& config, const wxString& document)
{
    std::vector<wxString> args{"tarnwick", "-n", "-c", config};
    if (!document.empty())
        args.push_back(document);
    TarnwickApp& app = wxGetApp();
    const auto start = Clock::now();
    TwEditorOptions options = app.CreateStartupOptions();
    CommandLineSettings settings;
    if (!app.Configure(int(args.size()), args.data(), options, settings))
        return -1;
    TwEditorFrame* frame = app.CreateMainFrame(options);
    app.OpenStartupDocuments(settings);
    platform::ShowTopLevel(*frame);
    WaitForPaint(frame->GetEditor());
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    frame->Destroy();
    twtest::PumpEvents(1);
    delete wxConfigBase::Set(nullptr);
    return ms;
}

double TimeBareLoad(const wxString& document)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "floor", wxDefaultPosition, wxSize(680, 850));
    auto* control = new wxStyledTextCtrl(frame, wxID_ANY);
    frame->Show();
    twtest::PumpEvents(1);
    // The least any loader can do: the bytes as they are, no decoding, no
    // undo record and no modification event (which copies the whole text).
    control->SetUndoCollection(false);
    control->SetModEventMask(0);
    const auto start = Clock::now();
    wxFFile file(document, "rb");
    std::vector<char> bytes(size_t(file.Length()));
    file.Read(bytes.data(), bytes.size());
    control->AddTextRaw(bytes.data(), int(bytes.size()));
    WaitForPaint(control);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    frame->Destroy();
    twtest::PumpEvents(1);
    return ms;
}

// A Ruby file just under the editor's 40,000,000-byte limit.
wxString WriteRubyDocument(const wxString& folder)
{
    const std::string chunk = "class Widget\n"
                              "  # Keeps a count and a name.\n"
                              "  def initialize(name, count = 0)\n"
                              "    @name = name\n"
                              "    @count = count\n"
                              "  end\n\n"
                              "  def bump!\n"
                              "    @count += 1 if @count < 1_000\n"
                              "    \"#{@name}: #{@count}\"\n"
                              "  end\n"
                              "end\n\n";
    return bench::WriteBytes(std::string(folder.utf8_str()) + "/big.rb",
                             bench::Repeated(chunk, 39900000));
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxLog::EnableLogging(false);
    // The main loop never runs here; this loop lets the timings dispatch events.
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);

    const bench::ScratchFolder scratch("twbench");
    const wxString folder = scratch.Path();
    const wxString config = folder + "/bench.ini";
    wxFFile(config, "w").Close();
    const wxString document = WriteRubyDocument(folder);
    const int runs = 3;

    std::vector<double> empty, large, floor;
    for (int i = 0; i < runs; ++i) {
        empty.push_back(TimeStartup(config, wxString()));
        large.push_back(TimeStartup(config, document));
        floor.push_back(TimeBareLoad(document));
    }
    std::printf("start-up to the first painted frame, median of %d runs\n", runs);
    std::printf("  no document                 %8.1f ms\n", Median(empty));
    std::printf("  40 MB Ruby document         %8.1f ms\n", Median(large));
    std::printf("  floor: bare control loads it %7.1f ms\n", Median(floor));

    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
