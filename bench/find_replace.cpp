// Timing of find-all (of a word, of a regular expression and of a word in
// Cyrillic capitals) and replace-all on a 40 MB document in a TwEditor, each
// beside a plain target-search loop over the same document in the same run;
// and what asking the job (Cancel, progress, painting) costs replace-all's
// replacements. Needs a display: run under xvfb-run.
#include "bench_support.h"
#include "editor/document_search.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "scratch_files.h"
#include "ui/long_job.h"

#include <wx/app.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {
constexpr int kMatches = 200000;
constexpr size_t kBlockSize = 200; // 200,000 blocks of 200 bytes: 40 MB
const char* const kWord = "needle";
const char* const kReplacement = "pin";
const char* const kPattern = "ne+dle";

// One block of Ruby holding the word once; padded to kBlockSize bytes.
std::string MakeDocument()
{
    std::string block = "def compute(arg)\n"
                        "  value = arg * 2 + needle\n"
                        "  puts \"result: #{value}\"\n"
                        "  return value if value > 10\n"
                        "end\n";
    block += "# ";
    block.append(kBlockSize - block.size() - 1, '=');
    block += '\n';
    return bench::Repeated(block, kBlockSize * kMatches);
}

// The same beyond ASCII: Cyrillic text, each letter two bytes, holding
// "игла" once a block.
std::string MakeCyrillicDocument()
{
    std::string block = "  \u0437\u043d\u0430\u0447\u0435\u043d\u0438\u0435 = "
                        "\u0438\u0433\u043b\u0430 * 2\n# ";
    while (block.size() + 3 <= kBlockSize)
        block += "\u0436";
    block.append(kBlockSize - 1 - block.size(), ' ');
    block += '\n';
    return bench::Repeated(block, kBlockSize * kMatches);
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Load(TwEditor& editor, const std::string& text)
{
    editor.SetTextRaw(text.c_str());
    editor.EmptyUndoBuffer();
    editor.GotoPos(0);
}

// The plain loop a caller could write with the control's target search.
int RawSearch(TwEditor& editor, bool replace, int flags = 0, const char* pattern = kWord)
{
    editor.SetSearchFlags(flags);
    const wxString word = wxString::FromUTF8(pattern);
    const wxString replacement = wxString::FromUTF8(kReplacement);
    int count = 0;
    int pos = 0;
    for (;;) {
        editor.SetTargetRange(pos, editor.GetLength());
        if (editor.SearchInTarget(word) < 0)
            break;
        ++count;
        if (replace)
            editor.ReplaceTarget(replacement);
        pos = editor.GetTargetEnd();
    }
    return count;
}

void Report(const char* what, double ours, double raw, int ourCount, int rawCount)
{
    std::printf("%-12s %8.3f s   raw loop %8.3f s   ratio %5.2f   matches %d / %d\n", what, ours,
                raw, ours / raw, ourCount, rawCount);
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

    const std::string text = MakeDocument();
    std::printf("document: %zu bytes, %d occurrences of \"%s\"\n", text.size(), kMatches, kWord);
    Load(*editor, text);

    // The machine may be busy: each figure is the best of a few rounds, and
    // the rounds alternate between the plain loop and ours.
    constexpr int kRounds = 3;
    wxFindDialogEvent findAll(wxEVT_FIND, editor->GetId());
    findAll.SetEventObject(editor);
    findAll.SetFindString(wxString::FromUTF8(kWord));
    findAll.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL | TWE_FIND_WHOLEDOC);
    findAll.SetExtraLong(-1);
    double rawFind = 1e9;
    double ourFind = 1e9;
    int rawFound = 0;
    int found = 0;
    for (int round = 0; round < kRounds; ++round) {
        rawFind = std::min(rawFind, Seconds([&] { rawFound = RawSearch(*editor, false); }));
        TWE_FindReplaceData.m_findAllResults.Clear();
        ourFind =
            std::min(ourFind, Seconds([&] { editor->GetEventHandler()->ProcessEvent(findAll); }));
        found = static_cast<int>(TWE_FindReplaceData.m_findAllResults.GetCount());
    }
    Report("find-all", ourFind, rawFind, found, rawFound);
    TWE_FindReplaceData.m_findAllResults.Clear();

    // A regular expression is searched in a copy of the program, which can
    // be stopped at any moment: what that costs an ordinary one.
    findAll.SetFindString(wxString::FromUTF8(kPattern));
    findAll.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL | TWE_FIND_WHOLEDOC | TWE_FIND_REGEXP);
    double rawRegex = 1e9;
    double ourRegex = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        rawRegex = std::min(rawRegex, Seconds([&] {
                                rawFound = RawSearch(*editor, false, wxSTC_FIND_REGEXP, kPattern);
                            }));
        TWE_FindReplaceData.m_findAllResults.Clear();
        ourRegex =
            std::min(ourRegex, Seconds([&] { editor->GetEventHandler()->ProcessEvent(findAll); }));
        found = static_cast<int>(TWE_FindReplaceData.m_findAllResults.GetCount());
    }
    Report("regex all", ourRegex, rawRegex, found, rawFound);
    TWE_FindReplaceData.m_findAllResults.Clear();

    // Letters beyond ASCII, asked for in the other case: the control's own
    // loop folds only ASCII letters, so it searches for the small ones.
    const std::string cyrillic = MakeCyrillicDocument();
    Load(*editor, cyrillic);
    findAll.SetFindString(wxString::FromUTF8("\u0418\u0413\u041b\u0410"));
    findAll.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL | TWE_FIND_WHOLEDOC);
    double rawCyrillic = 1e9;
    double ourCyrillic = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        rawCyrillic = std::min(
            rawCyrillic,
            Seconds([&] { rawFound = RawSearch(*editor, false, 0, "\u0438\u0433\u043b\u0430"); }));
        TWE_FindReplaceData.m_findAllResults.Clear();
        ourCyrillic = std::min(ourCyrillic,
                               Seconds([&] { editor->GetEventHandler()->ProcessEvent(findAll); }));
        found = static_cast<int>(TWE_FindReplaceData.m_findAllResults.GetCount());
    }
    Report("cyrillic all", ourCyrillic, rawCyrillic, found, rawFound);
    TWE_FindReplaceData.m_findAllResults.Clear();

    double rawReplace = 1e9;
    double ourReplace = 1e9;
    int rawReplaced = 0;
    int replaced = 0;
    for (int round = 0; round < kRounds; ++round) {
        Load(*editor, text);
        rawReplace = std::min(rawReplace, Seconds([&] { rawReplaced = RawSearch(*editor, true); }));
        Load(*editor, text);
        ourReplace = std::min(ourReplace, Seconds([&] {
                                  replaced = editor->ReplaceAllStrings(
                                      wxString::FromUTF8(kWord), wxString::FromUTF8(kReplacement),
                                      TWE_FIND_DOWN);
                              }));
    }
    Report("replace-all", ourReplace, rawReplace, replaced, rawReplaced);

    // The same replacements put in with the job asked as replace-all asks it
    // (its progress window shows and repaints the windows) and never asked.
    const wxString word = wxString::FromUTF8(kWord);
    const wxString replacement = wxString::FromUTF8(kReplacement);
    SearchHits hits;
    {
        Load(*editor, text);
        LongJob quiet(std::chrono::hours(1));
        DocumentSearch search(*editor, word, TWE_FIND_DOWN);
        search.ReplaceWith(replacement);
        search.FindAll(quiet, 0, editor->GetLength(), hits);
    }
    double asked = 1e9;
    double neverAsked = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        Load(*editor, text);
        neverAsked = std::min(neverAsked, Seconds([&] {
                                  LongJob job(frame, wxT("Replace All"));
                                  ReplaceHits(*editor, job, hits, replacement, word, 0);
                              }));
        Load(*editor, text);
        asked = std::min(asked, Seconds([&] {
                             LongJob job(frame, wxT("Replace All"));
                             ReplaceHits(*editor, job, hits, replacement, word);
                         }));
    }
    std::printf("replacing    %8.3f s   job never asked %8.3f s   asking costs %+5.1f %%   "
                "replacements %zu\n",
                asked, neverAsked, 100.0 * (asked / neverAsked - 1.0), hits.starts.size());

    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
