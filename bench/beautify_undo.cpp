// Times a Ruby Beautify of a 10 MB document (two million lines, most of them
// re-indented) in the program's main frame, then its Undo and Redo by Ctrl+Z
// and Ctrl+Y, each from the key to the window answering again with the
// result painted, beside the longest time the program left a window
// manager's ping unanswered and when a progress window showed; and the
// control's own floor, the same Undo and Redo called step by step with every
// notification off. An argument gives the document's size in megabytes
// (10 when none). Needs a display (run it under xvfb-run).
#include "addons/ruby_indenter.h"
#include "platform/toolkit/toolkit_window.h"
#include "scratch_files.h"
#include "window_answers.h"
#include "windows/tw_editor_notebook.h"

#include <algorithm>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const bench::ScratchFolder scratch("twbeautify");
    TwEditorFrame* frame =
        scratch.Made() ? bench::StartMainFrame(argc, argv, scratch.Path()) : nullptr;
    if (!frame)
        return 1;
    bench::PingWatch pings(platform::WindowHandleOf(frame));

    const long megabytes = argc > 1 ? std::max(1L, std::strtol(argv[1], nullptr, 10)) : 10;
    std::string text;
    while (text.size() < (size_t(megabytes) << 20))
        text += "def a\nif b\nc = [1,\n2]\nend\nend\n";
    const wxString path = bench::WriteBytes(scratch.Path() + "/unindented.rb", text);
    if (!frame->GetEditorNotebook()->LoadFile(path))
        return 1;
    TwEditor* editor = frame->GetEditor(-1);
    std::printf("document: %zu bytes, %d lines\n", text.size(), editor->GetLineCount());
    bench::PointAt(editor);
    const auto shown = [editor] { return editor; };
    const auto unchanged = [&] { return editor->GetLength() == int(text.size()); };
    const auto beautified = [&] { return editor->GetLength() > int(text.size()); };

    std::printf("from the key or command to the window answering again\n");
    bool changed = false;
    const bench::Wait beautify = bench::TimeWait(
        pings, shown, [&] { changed = BeautifyCurrentEditor(frame); }, [] { return true; });
    if (!changed) {
        std::printf("Beautify FAILED\n");
        return 1;
    }
    bench::PrintWait("Ruby Beautify", beautify);
    bench::PrintWait("its Undo (Ctrl+Z)",
                     bench::TimeWait(
                         pings, shown, [] { bench::PressCtrl('z'); }, unchanged));
    bench::PrintWait("its Redo (Ctrl+Y)",
                     bench::TimeWait(
                         pings, shown, [] { bench::PressCtrl('y'); }, beautified));

    // The control's own steps, every one of the edit's, told to nobody.
    const int mask = editor->GetModEventMask();
    editor->SetModEventMask(0);
    auto start = bench::Clock::now();
    while (editor->CanUndo())
        editor->wxStyledTextCtrl::Undo();
    std::printf("floor: the control's Undo %.3f s",
                bench::SecondsBetween(start, bench::Clock::now()));
    start = bench::Clock::now();
    while (editor->CanRedo())
        editor->wxStyledTextCtrl::Redo();
    std::printf(", Redo %.3f s\n", bench::SecondsBetween(start, bench::Clock::now()));
    editor->SetModEventMask(mask);

    editor->SetSavePoint();
    bench::EndMainFrame(frame);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
