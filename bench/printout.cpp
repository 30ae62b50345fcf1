// Timing of the printout's pagination of a 20,000-line document into a
// memory DC, beside a floor of the control's own range formatting over the
// same pages in the same run, and of a print job that asks for the pages
// before every page it prints, as GTK's does. Needs a display: run under
// xvfb-run.
#include "bench_support.h"
#include "dialogs/editor_printout.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/print_measuring.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int kLines = 20000;
constexpr int kPageW = 793; // A4 at 96 pixels per inch
constexpr int kPageH = 1122;

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Formats the document page after page without drawing, as a caller of the
// control would with nothing around it, measuring as the printout measures.
int RawPages(TwEditor& editor, wxDC& dc, wxDC& measuring, const wxRect& print, const wxRect& page)
{
    const int length = editor.GetLength();
    int pages = 0;
    for (int pos = 0; pos < length; ++pages)
        pos = editor.FormatRange(false, pos, length, &dc, &measuring, print, page);
    return pages;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 2;

    wxFrame* frame =
        new wxFrame(nullptr, wxID_ANY, wxT("bench"), wxDefaultPosition, wxSize(800, 600));
    TwEditor* editor = new TwEditor(frame, wxID_ANY);
    editor->SetLexer(wxSTC_LEX_RUBY);
    frame->Show();
    wxString text;
    for (int n = 1; n <= kLines; ++n)
        text += wxString::Format("  value_%d = compute(%d, \"text\") # line %d\n", n, n, n);
    editor->SetText(text);
    editor->Colourise(0, -1);

    wxBitmap bitmap(kPageW, kPageH, 24);
    wxMemoryDC dc(bitmap);
    TwEditorPrintout printout(editor, wxEmptyString);
    printout.SetDC(&dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(96, 96);
    printout.SetPageSizePixels(kPageW, kPageH);
    printout.SetPageSizeMM(210, 297);

    // The machine may be busy: each figure is the best of a few rounds, and
    // the rounds alternate between the floor and ours.
    const std::unique_ptr<wxDC> measuring = platform::NewPrintMeasuringDC();
    constexpr int kRounds = 3;
    double ours = 1e9;
    double raw = 1e9;
    double job = 1e9;
    int ourPages = 0;
    int rawPages = 0;
    for (int round = 0; round < kRounds; ++round) {
        int minPage = 0, pageFrom = 0, pageTo = 0;
        ours = std::min(
            ours, Seconds([&] { printout.GetPageInfo(&minPage, &ourPages, &pageFrom, &pageTo); }));
        dc.SetUserScale(1.0, 1.0);
        raw = std::min(raw, Seconds([&] {
                           rawPages = RawPages(*editor, dc, *measuring, printout.GetPrintRect(),
                                               printout.GetPageRect());
                       }));
        // GTK's job: once as it prepares, once as it begins, once per page.
        job = std::min(job, Seconds([&] {
                           printout.OnPreparePrinting();
                           for (int ask = 0; ask < ourPages + 2; ++ask)
                               printout.GetPageInfo(&minPage, &ourPages, &pageFrom, &pageTo);
                           printout.OnEndPrinting();
                       }));
    }
    std::printf("paginate %d lines: %8.3f s   range formatting floor %8.3f s   ratio %5.2f   "
                "pages %d / %d\n",
                kLines, ours, raw, ours / raw, ourPages, rawPages);
    std::printf("a print job asking %d times: %8.3f s   ratio to one pagination %5.2f\n",
                ourPages + 2, job, job / ours);

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
