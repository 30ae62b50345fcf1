// What the user waits for on long loads and edits, each timed from the key
// (or the command) to the window answering again with the result painted,
// beside the longest time the program left a window manager's ping
// unanswered (a frozen window) and when a progress window showed:
// - opening a 40 MB Ruby file of one line (the text of a file whose line ends
//   were lost, a comment from its first "#") through File > Open's way, the
//   notebook's "Loading files..." progress;
// - Edit > Convert EOL of a 10 MB document from LF to CRLF, and its Undo and
//   Redo by Ctrl+Z and Ctrl+Y.
// Needs a display (run it under xvfb-run).
#include "platform/toolkit/toolkit_window.h"
#include "scratch_files.h"
#include "window_answers.h"
#include "windows/tw_editor_notebook.h"

int main(int argc, char** argv)
{
    const bench::ScratchFolder scratch("twwaits");
    const wxString folder = scratch.Path();
    TwEditorFrame* frame = scratch.Made() ? bench::StartMainFrame(argc, argv, folder) : nullptr;
    if (!frame)
        return 1;
    bench::PingWatch pings(platform::WindowHandleOf(frame));
    TwEditorNotebook* notebook = frame->GetEditorNotebook();

    std::string oneLine = bench::RUBY_BLOCK;
    for (char& c : oneLine)
        if (c == '\n')
            c = ' ';
    const wxString single =
        bench::WriteBytes(scratch.Path() + "/one_line.rb",
                          bench::Repeated(oneLine, 40u * 1000 * 1000 - 500 * 1000) + "\n");
    const wxString lines = bench::WriteBytes(scratch.Path() + "/ten.rb",
                                             bench::Repeated(bench::RUBY_BLOCK, size_t(10) << 20));

    std::printf("from the key or command to the window answering again\n");
    const size_t pagesBefore = notebook->GetPageCount();
    wxArrayString names;
    names.Add(single);
    const bench::Wait open = bench::TimeWait(
        pings, [frame] { return frame->GetEditor(-1); }, [&] { notebook->LoadFiles(&names); },
        [&] { return notebook->GetPageCount() > pagesBefore; });
    bench::PrintWait("open a 40 MB file of one line", open);

    if (!notebook->LoadFile(lines))
        return 1;
    TwEditor* editor = frame->GetEditor(-1);
    bench::PointAt(editor);
    const int length = editor->GetLength();
    const auto shown = [editor] { return editor; };
    const bench::Wait convert = bench::TimeWait(
        pings, shown, [&] { editor->ConvertLineEndsAndPrefer(wxSTC_EOL_CRLF); },
        [&] { return editor->GetLength() > length; });
    bench::PrintWait("Convert EOL of 10 MB (LF to CRLF)", convert);
    const bench::Wait undo = bench::TimeWait(
        pings, shown, [] { bench::PressCtrl('z'); }, [&] { return editor->GetLength() == length; });
    bench::PrintWait("its Undo (Ctrl+Z)", undo);
    const bench::Wait redo = bench::TimeWait(
        pings, shown, [] { bench::PressCtrl('y'); }, [&] { return editor->GetLength() > length; });
    bench::PrintWait("its Redo (Ctrl+Y)", redo);

    editor->SetSavePoint();
    bench::EndMainFrame(frame);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
