// What selecting, copying, cutting and pasting a 10 MB Ruby document cost
// the user, each timed from the key (or the press) to the window answering
// again with the result painted, beside the longest time the program left a
// window manager's ping unanswered: the process's first selection, of the
// whole document as a user makes it (Select All; with the argument `end`,
// Shift+Ctrl+End from the start), then Select All, a selection set by
// keys (Shift+Ctrl+End, a line less after Select All) and by a Shift+drag over
// the document's end, Copy, Cut with its Undo, Paste of the 10 MB cut, and
// another program (xclip) reading the 10 MB primary selection.
// Needs a display (run it under xvfb-run) and xclip for the last row.
#include "platform/toolkit_window.h"
#include "scratch_files.h"
#include "window_answers.h"
#include "windows/tw_editor_notebook.h"

#include <cstdlib>
#include <cstring>
#include <future>

namespace {

// Whether the key's release has been handled: everything the key did is done.
class KeyReleased : public wxEventFilter
{
public:
    explicit KeyReleased(int key) : m_key(key) { wxEvtHandler::AddFilter(this); }
    ~KeyReleased() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_KEY_UP &&
            static_cast<wxKeyEvent&>(event).GetKeyCode() == m_key)
            m_released = true;
        return Event_Skip;
    }
    bool operator()() const { return m_released; }

private:
    const int m_key;
    bool m_released = false;
};

} // namespace

int main(int argc, char** argv)
{
    const bench::ScratchFolder scratch("twselect");
    TwEditorFrame* frame =
        scratch.Made() ? bench::StartMainFrame(argc, argv, scratch.Path()) : nullptr;
    if (!frame)
        return 1;
    bench::PingWatch pings(platform::WindowHandleOf(frame));
    const std::string text = bench::Repeated(bench::RUBY_BLOCK, size_t(10) << 20);
    const wxString path = bench::WriteBytes(scratch.Path() + "/ten.rb", text);
    if (!frame->GetEditorNotebook()->LoadFile(path))
        return 1;
    TwEditor* editor = frame->GetEditor(-1);
    bench::PointAt(editor);
    const int length = editor->GetLength();
    const auto shown = [editor] { return editor; };
    const auto all = [editor, length] {
        return editor->GetSelectionStart() == 0 && editor->GetSelectionEnd() == length;
    };
    const auto key = [](int code, int modifiers) { bench::PressKey(code, modifiers); };
    std::printf("document: %d bytes, %d lines\n", length, editor->GetLineCount());
    std::printf("from the key or press to the window answering again\n");

    editor->SetEmptySelection(0);
    bench::PumpEvents(20);
    // The process's first selection, of the whole document: whatever the
    // program or the toolkit does once, at the first selection, counts here.
    if (argc > 1 && std::strcmp(argv[1], "end") == 0)
        bench::PrintWait(
            "first selection: Shift+Ctrl+End",
            bench::TimeWait(
                pings, shown, [&] { key(WXK_END, wxMOD_CONTROL | wxMOD_SHIFT); }, all));
    else
        bench::PrintWait("first selection: Select All",
                         bench::TimeWait(
                             pings, shown, [&] { key('a', wxMOD_CONTROL); }, all));
    editor->SetEmptySelection(0);
    bench::PumpEvents(20);
    bench::PrintWait("Select All (Ctrl+A)",
                     bench::TimeWait(
                         pings, shown, [&] { key('a', wxMOD_CONTROL); }, all));
    // The selection narrowed by a line from the caret's end, wherever Select
    // All left the caret: a key toward the document's edge changes nothing,
    // and its wait would never end.
    const bool caretAtStart = editor->GetCurrentPos() == 0;
    bench::PrintWait(caretAtStart ? "Shift+Down after Select All" : "Shift+Up after Select All",
                     bench::TimeWait(
                         pings, shown, [&] { key(caretAtStart ? WXK_DOWN : WXK_UP, wxMOD_SHIFT); },
                         [&] { return !all(); }));
    editor->SetEmptySelection(0);
    bench::PumpEvents(20);
    const auto toEnd = bench::Clock::now();
    bench::PrintWait("Shift+Ctrl+End from the start",
                     bench::TimeWait(
                         pings, shown, [&] { key(WXK_END, wxMOD_CONTROL | wxMOD_SHIFT); }, all));
    // The view may answer before the lines it shows are coloured (the rest
    // styled in idle time): when they are.
    bench::PumpUntil([&] { return editor->GetEndStyled() >= length; }, twtest::Between::NoNap);
    std::printf("  %-34s %7.3f s\n", "its view coloured",
                bench::SecondsBetween(toEnd, bench::Clock::now()));

    // A Shift+press on the last line shown at the end, then a drag a few
    // lines up: every step a selection of nearly the whole document.
    editor->SetEmptySelection(0);
    editor->ScrollToLine(editor->GetLineCount());
    bench::PumpEvents(20);
    const int lastShown = editor->GetFirstVisibleLine() + editor->LinesOnScreen() - 2;
    const wxPoint at =
        editor->ClientToScreen(editor->PointFromPosition(editor->PositionFromLine(lastShown)) +
                               wxPoint(2, editor->TextHeight(0) / 2));
    bench::PrintWait("Shift+drag of 3 steps at the end",
                     bench::TimeWait(
                         pings, shown,
                         [&] {
                             std::vector<wxPoint> points{at};
                             for (int step = 1; step <= 3; ++step)
                                 points.push_back(at - wxPoint(0, step * editor->TextHeight(0)));
                             bench::DragMouse(points, wxMOD_SHIFT);
                         },
                         [&] {
                             return !wxGetMouseState().LeftIsDown() &&
                                    editor->GetSelectionEnd() - editor->GetSelectionStart() >
                                        length / 2;
                         }));
    bench::PointAt(editor);

    editor->SelectAll();
    bench::PumpEvents(20);
    {
        KeyReleased released('C');
        bench::PrintWait("Copy (Ctrl+C) of all", bench::TimeWait(
                                                     pings, shown, [&] { key('c', wxMOD_CONTROL); },
                                                     [&] { return released(); }));
    }
    if (std::getenv("BENCH_NO_XCLIP") == nullptr) {
        // Another program asks; the window answers meanwhile.
        const auto start = bench::Clock::now();
        std::future<int> read = std::async(std::launch::async, [] {
            return std::system("xclip -o -selection primary -t UTF8_STRING | wc -c > /dev/null");
        });
        bench::PumpUntil(
            [&] { return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
            twtest::Between::NoNap);
        std::printf("  %-34s %7.3f s (status %d)\n", "xclip reads the primary selection",
                    bench::SecondsBetween(start, bench::Clock::now()), read.get());
    }
    bench::PrintWait("Cut (Ctrl+X) of all", bench::TimeWait(
                                                pings, shown, [&] { key('x', wxMOD_CONTROL); },
                                                [&] { return editor->GetLength() == 0; }));
    bench::PrintWait("its Undo (Ctrl+Z)", bench::TimeWait(
                                              pings, shown, [&] { key('z', wxMOD_CONTROL); },
                                              [&] { return editor->GetLength() == length; }));
    editor->SetEmptySelection(0);
    editor->ClearAll();
    bench::PumpEvents(20);
    bench::PrintWait("Paste (Ctrl+V) of the 10 MB cut",
                     bench::TimeWait(
                         pings, shown, [&] { key('v', wxMOD_CONTROL); },
                         [&] { return editor->GetLength() == length; }));

    // The control's own commands, as the program ran them before it made
    // its own: the text converted to wide characters on its way to the
    // clipboard, and back on a paste.
    editor->SelectAll();
    bench::PumpEvents(20);
    bench::PrintWait("the control's own Copy of all",
                     bench::TimeWait(
                         pings, shown, [&] { editor->Copy(); }, [] { return true; }));
    bench::PrintWait("the control's own Cut of all", bench::TimeWait(
                                                         pings, shown, [&] { editor->Cut(); },
                                                         [&] { return editor->GetLength() == 0; }));
    bench::PrintWait(
        "the control's own Paste of it",
        bench::TimeWait(
            pings, shown, [&] { editor->Paste(); }, [&] { return editor->GetLength() == length; }));

    editor->SetSavePoint();
    bench::EndMainFrame(frame);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
