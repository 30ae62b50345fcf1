// Times setting the language of a 40 MB Ruby document shown in two views,
// beside one full colouring pass of the same document. Run under a display
// (xvfb-run). Setting the language should cost about one colouring pass per
// view, not more.
#include "bench_support.h"
#include "editor/tw_editor.h"
#include "editor/tw_lang_table.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {
std::string RubyDocument(size_t bytes)
{
    const std::string block = "# Compute the area of each shape\n"
                              "class Shape\n"
                              "  def area(r)\n"
                              "    @scale = 3.5 * r\n"
                              "    name = \"disc\"; kind = :round\n"
                              "    return @scale if kind == :round\n"
                              "  end\n"
                              "end\n";
    std::string text;
    text.reserve(bytes + block.size());
    while (text.size() < bytes)
        text += block;
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    TwEditor* first = ShowBenchEditor();
    wxWindow* frame = first->GetParent();
    auto* second = new TwEditor(frame);
    second->RefEditor(first);

    const std::string text = RubyDocument(40u * 1000u * 1000u);
    first->AddTextRaw(text.data(), static_cast<int>(text.size()));
    std::printf("document: %zu bytes, %d lines, 2 views\n", text.size(), first->GetLineCount());

    auto start = std::chrono::steady_clock::now();
    first->SetLanguage(TWE_LANG_RUBY);
    const double setLanguage = SecondsSince(start);

    first->ClearDocumentStyle();
    start = std::chrono::steady_clock::now();
    first->Colourise(0, -1);
    const double onePass = SecondsSince(start);

    std::printf("set language (2 views): %.3f s\n", setLanguage);
    std::printf("one colouring pass:     %.3f s\n", onePass);
    std::printf("ratio: %.2f passes (target: at most 2, one per view)\n", setLanguage / onePass);
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
