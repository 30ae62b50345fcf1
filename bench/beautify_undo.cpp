// Times a Ruby Beautify of a 10 MB document (two million lines, most of them
// re-indented) in an editor, then the Undo and Redo of it, which run without
// a progress window and should stay near half a second; beside them the
// control's own floor, the same Undo and Redo with every notification off.
#include "addons/ruby_indenter.h"
#include "bench_support.h"
#include "editor/tw_lang_table.h"

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (!StartBenchToolkit(argc, argv))
        return 1;
    TwEditor* editor = ShowBenchEditor();
    wxWindow* frame = editor->GetParent();

    std::string text;
    while (text.size() < (size_t(10) << 20))
        text += "def a\nif b\nc = [1,\n2]\nend\nend\n";
    editor->AddTextRaw(text.data(), static_cast<int>(text.size()));
    editor->EmptyUndoBuffer();
    editor->SetLanguage(TWE_LANG_RUBY);
    std::printf("document: %zu bytes, %d lines\n", text.size(), editor->GetLineCount());

    auto start = std::chrono::steady_clock::now();
    RubyIndenter indenter(editor);
    const bool changed = indenter.BeautifyEditor(editor);
    std::printf("Beautify %s: %.3f s\n", changed ? "changed it" : "FAILED", SecondsSince(start));
    start = std::chrono::steady_clock::now();
    editor->Undo();
    std::printf("Undo: %.3f s (%s)\n", SecondsSince(start),
                editor->GetTextRaw().length() == text.size() ? "as before" : "DIFFERS");
    start = std::chrono::steady_clock::now();
    editor->Redo();
    std::printf("Redo: %.3f s\n", SecondsSince(start));
    const int mask = editor->GetModEventMask();
    editor->SetModEventMask(0);
    start = std::chrono::steady_clock::now();
    editor->Undo();
    std::printf("floor: Undo %.3f s", SecondsSince(start));
    start = std::chrono::steady_clock::now();
    editor->Redo();
    std::printf(", Redo %.3f s\n", SecondsSince(start));
    editor->SetModEventMask(mask);
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
