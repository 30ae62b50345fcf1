// Timing of find-all through the find and replace window over 50 documents
// with 100,000 matches in all, filling its results view, beside a plain
// target-search loop over the same documents in the same run. Needs a
// display: run under xvfb-run.
#include "bench_support.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/find_results_view.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "windows/tw_editor_notebook.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include <time.h>

namespace {
constexpr int kDocuments = 50;
constexpr int kMatchesPerDocument = 2000; // 100,000 in all
const char* const kWord = "needle";

// Ruby with the word once in every fifth line.
std::string MakeDocument(int number)
{
    std::string text;
    for (int i = 0; i < kMatchesPerDocument; ++i) {
        text += "def method_" + std::to_string(number) + "_" + std::to_string(i) + "(arg)\n";
        text += "  value = arg * 2 + needle\n";
        text += "  puts \"result: #{value}\"\n";
        text += "  return value if value > 10\n";
        text += "end\n";
    }
    return text;
}

// Elapsed and processor time of one run. The machine may be shared: the
// processor time of this thread shows the work done, whatever else runs.
struct Timing
{
    double wall = 1e9;
    double cpu = 1e9;
    void KeepBest(const Timing& other)
    {
        wall = std::min(wall, other.wall);
        cpu = std::min(cpu, other.cpu);
    }
};

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

Timing Measure(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    work();
    Timing timing;
    timing.cpu = ThreadCpuSeconds() - cpuStart;
    timing.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return timing;
}

// The plain loop a caller could write with the control's target search.
int RawSearch(TwEditorNotebook& notebook)
{
    const wxString word = wxString::FromUTF8(kWord);
    int count = 0;
    for (size_t page = 0; page < notebook.GetPageCount(); ++page) {
        TwEditor* editor = notebook.GetEditor(static_cast<int>(page));
        editor->SetSearchFlags(0);
        int pos = 0;
        const int length = editor->GetLength();
        for (;;) {
            editor->SetTargetRange(pos, length);
            if (editor->SearchInTarget(word) < 0)
                break;
            ++count;
            pos = editor->GetTargetEnd();
        }
    }
    return count;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 2;

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("bench"), wxDefaultPosition, wxSize(800, 600));
    // The program's own styles and languages, so that the documents and the
    // results view are coloured as Ruby.
    TwEditorOptions options;
    options.SetUseGlobalPrefsStylesLangs();
    auto* notebook = new TwEditorNotebook(frame, wxID_ANY);
    notebook->CreateOptions(options);
    frame->Show();
    size_t bytes = 0;
    for (int i = 0; i < kDocuments; ++i) {
        if (i > 0 || notebook->GetPageCount() == 0)
            notebook->NewPage(wxString::Format(wxT("doc%02d.rb"), i));
        TwEditor* editor = notebook->GetEditor(static_cast<int>(notebook->GetPageCount()) - 1);
        const std::string text = MakeDocument(i);
        bytes += text.size();
        editor->SetLanguage(wxT("doc.rb"));
        editor->SetTextRaw(text.c_str());
        editor->EmptyUndoBuffer();
    }
    std::printf("documents: %zu, %zu bytes, %d occurrences of \"%s\" in each\n",
                notebook->GetPageCount(), bytes, kMatchesPerDocument, kWord);

    TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL | TWE_FIND_ALLDOCS);
    auto* dialog = new TwEditorFindReplaceDialog;
    dialog->Create(notebook, &TWE_FindReplaceData, wxT("Find dialog"));
    TwEditorFindReplacePanel* panel = dialog->GetPanel();
    wxDynamicCast(panel->FindWindow(20033), wxComboBox)->SetValue(wxString::FromUTF8(kWord));
    dialog->Show();

    // The machine may be busy: each figure is the best of a few rounds, and
    // the rounds alternate between the plain loop and ours.
    constexpr int kRounds = 5;
    Timing raw;
    Timing ours;
    Timing fill;
    int rawFound = 0;
    FindResultsView* view = panel->GetResultsEditor();
    for (int round = 0; round < kRounds; ++round) {
        raw.KeepBest(Measure([&] { rawFound = RawSearch(*notebook); }));
        // The find button's work, up to the view painted with its results.
        ours.KeepBest(Measure([&] {
            panel->SendEvent(wxEVT_FIND);
            view->Update();
        }));
        // Its second half alone: filling the view from the listed results.
        fill.KeepBest(Measure([&] {
            view->Fill(TWE_FindReplaceData, panel->GetEditor());
            view->Update();
        }));
    }
    const int listed = view->GetLineCount() - 1;
    std::printf("matches listed %d, found by the raw loop %d; view coloured as lexer %d\n", listed,
                rawFound, view->GetLexer());
    std::printf("                                elapsed            processor\n");
    std::printf("find-all into the results view %8.3f s         %8.3f s\n", ours.wall, ours.cpu);
    std::printf("raw loop                       %8.3f s         %8.3f s\n", raw.wall, raw.cpu);
    std::printf("ratio                          %8.2f           %8.2f     (target: 1.5 or less)\n",
                ours.wall / raw.wall, ours.cpu / raw.cpu);
    std::printf("  of which filling the view    %8.3f s         %8.3f s\n", fill.wall, fill.cpu);

    dialog->Destroy();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
