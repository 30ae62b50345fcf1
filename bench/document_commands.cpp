// What the user waits for when a command changes or walks the whole of a
// 10 MB Ruby document, selected whole (Ctrl+A) first, and for its Undo and
// Redo by Ctrl+Z and Ctrl+Y: each timed from the key (or the menu command)
// to the window answering again with the result painted, beside the longest
// time the program left a window manager's ping unanswered and when a
// progress window showed. An argument names the commands to time (a part of
// their names); none times them all. With -p before it, every long job shows
// its progress window at its first ask, whatever the machine's load: what
// the window costs the command. Needs a display (run it under xvfb-run);
// time it in an optimized build.
#include "dialogs/properties_dialog.h"
#include "editor/find_replace_data.h"
#include "platform/toolkit_window.h"
#include "scratch_files.h"
#include "ui/command_ids.h"
#include "ui/long_job_pace.h"
#include "window_answers.h"
#include "windows/tw_editor_notebook.h"

#include <wx/fdrepdlg.h>
#include <wx/timer.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// The program's block with work for every command: a line longer than the
// long line marker, tabs, runs of blanks and blanks at line ends.
const std::string BLOCK = "class Counter  \n"
                          "\tdef initialize(start)\n"
                          "        @count = start # the running total\t\n"
                          "  end\n\n"
                          "  def step(by = 1)\n"
                          "    @count += by # a comment long enough to pass the long line marker "
                          "of the editor\n"
                          "    puts \"count: #{@count}\"   \n"
                          "  end\n"
                          "end\n\n";

// A menu command as the menu sends it, to the frame.
void RunMenuCommand(TwEditorFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    wxPostEvent(frame, command);
}

// Every job's window shows at its first ask; no job is kept at its asks.
class ShownAtOnce : public LongJobPace
{
public:
    bool ShowsNow(std::chrono::steady_clock::duration) const override { return true; }
    void Asked(const LongJob&, const std::function<bool()>&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    const bench::ScratchFolder scratch("twcommands");
    TwEditorFrame* frame =
        scratch.Made() ? bench::StartMainFrame(argc, argv, scratch.Path()) : nullptr;
    if (!frame)
        return 1;
    // Each line as it is timed, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool shownAtOnce = argc > 1 && std::strcmp(argv[1], "-p") == 0;
    const char* only = argc > (shownAtOnce ? 2 : 1) ? argv[shownAtOnce ? 2 : 1] : "";
    std::unique_ptr<ShownAtOnce> pace;
    if (shownAtOnce)
        pace = std::make_unique<ShownAtOnce>();
    bench::PingWatch pings(platform::WindowHandleOf(frame));

    const std::string text = bench::Repeated(BLOCK, size_t(10) << 20);
    const wxString path = bench::WriteBytes(scratch.Path() + "/ten.rb", text);
    if (!frame->GetEditorNotebook()->LoadFile(path))
        return 1;
    TwEditor* editor = frame->GetEditor(-1);
    std::printf("document: %zu bytes, %d lines\n", text.size(), editor->GetLineCount());
    bench::PointAt(editor);
    const auto shown = [editor] { return editor; };
    const auto changed = [editor] { return editor->GetModify(); };
    const auto unchanged = [editor] { return !editor->GetModify(); };
    // A command that changes nothing has ended once an event posted after it
    // has come.
    bool ended = false;
    const auto menuCommand = [frame, &ended](int id) {
        return [frame, &ended, id] {
            ended = false;
            RunMenuCommand(frame, id);
            frame->CallAfter([&ended] { ended = true; });
        };
    };
    const auto hasEnded = [&ended] { return ended; };
    const auto copyAll = [&] {
        menuCommand(wxID_COPY)();
        bench::PumpUntil(hasEnded);
    };

    const struct
    {
        const char* name;
        std::function<void()> run; // starts the command on the whole document, selected
        std::function<bool()> done;
        bool changes = true;                // it has an Undo and a Redo
        std::function<void()> prepare = {}; // after Select All, untimed
    } commands[] = {
        {"upper case (Ctrl+Shift+U)", [] { bench::PressKey('u', wxMOD_CONTROL | wxMOD_SHIFT); },
         changed},
        {"lower case (Ctrl+U)", [] { bench::PressKey('u', wxMOD_CONTROL); }, changed},
        {"increase indent", [frame] { RunMenuCommand(frame, ID_TWE_INCREASE_INDENT); }, changed},
        {"decrease indent", [frame] { RunMenuCommand(frame, ID_TWE_DECREASE_INDENT); }, changed},
        {"indent (Tab)", [] { bench::PressKey(WXK_TAB, wxMOD_NONE); }, changed},
        {"outdent (Shift+Tab)", [] { bench::PressKey(WXK_TAB, wxMOD_SHIFT); }, changed},
        {"tabs to spaces", [frame] { RunMenuCommand(frame, ID_TWE_TABS_TO_SPACES); }, changed},
        {"spaces to tabs", [frame] { RunMenuCommand(frame, ID_TWE_SPACES_TO_TABS); }, changed},
        {"trailing blanks (Ctrl+W)", [] { bench::PressKey('w', wxMOD_CONTROL); }, changed},
        {"join lines", [frame] { RunMenuCommand(frame, ID_TWE_LINES_JOIN); }, changed},
        {"split lines", [frame] { RunMenuCommand(frame, ID_TWE_LINES_SPLIT); }, changed},
        {"duplicate (Ctrl+D)", [] { bench::PressKey('d', wxMOD_CONTROL); }, changed},
        {"delete (Delete)", [] { bench::PressKey(WXK_DELETE, wxMOD_NONE); }, changed},
        {"delete backwards (Backspace)", [] { bench::PressKey(WXK_BACK, wxMOD_NONE); }, changed},
        {"typing a letter over the selection", [] { bench::PressKey('x', wxMOD_NONE); }, changed},
        {"cut (Ctrl+X)", [] { bench::PressKey('x', wxMOD_CONTROL); }, changed},
        {"line cut (Ctrl+L)", [] { bench::PressKey('l', wxMOD_CONTROL); }, changed},
        {"copy (Ctrl+C)", menuCommand(wxID_COPY), hasEnded, false},
        {"line copy (Ctrl+Shift+T)", menuCommand(ID_TWE_LINE_COPY), hasEnded, false},
        // The whole document copied, then pasted at its end.
        {"paste (Ctrl+V) of 10 MB", [] { bench::PressKey('v', wxMOD_CONTROL); },
         [&] { return editor->GetLength() == int(2 * text.size()); }, true,
         [&] {
             copyAll();
             editor->SetEmptySelection(editor->GetLength());
         }},
        {"line duplicate (Ctrl+D) with nothing selected",
         [] { bench::PressKey('d', wxMOD_CONTROL); }, changed, true,
         [editor] { editor->SetEmptySelection(editor->GetLength() / 2); }},
        // The caret's line: the empty one before the last, which the
        // selection still ends on, so that there is a line to delete and one
        // above it.
        {"line delete (Ctrl+Shift+L)", [] { bench::PressKey('l', wxMOD_CONTROL | wxMOD_SHIFT); },
         changed, true, [editor] { editor->SetSelection(0, editor->GetLength() - 1); }},
        {"line transpose (Ctrl+T)", [] { bench::PressKey('t', wxMOD_CONTROL); }, changed, true,
         [editor] { editor->SetSelection(0, editor->GetLength() - 1); }},
        // The dialogs' commands, as their OK runs them.
        {"insert text before lines",
         [editor] { editor->InsertTextByMode(0, 0, wxS("# "), wxString()); }, changed},
        {"insert text at column 4",
         [editor] { editor->InsertTextByMode(2, 5, wxS("# "), wxString()); }, changed},
        {"columnize",
         [editor] { editor->Columize(-1, -1, wxS("="), wxS(","), wxS("\" '"), wxS("#")); },
         changed},
        {"replace all ('count' with 'total')",
         [editor] { editor->ReplaceAllStrings(wxS("count"), wxS("total"), TWE_FIND_DOWN); },
         changed},
        {"replace all, regular expression",
         [editor] {
             editor->ReplaceAllStrings(wxS("c[a-z]*t"), wxS("CT"),
                                       TWE_FIND_DOWN | TWE_FIND_REGEXP | TWE_FIND_MATCHCASE);
         },
         changed},
    };

    // The document as loaded, saved, the caret at its start.
    const auto freshDocument = [editor, &text] {
        editor->SetText(wxString::FromUTF8(text.data(), text.size()));
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->SetEmptySelection(0);
        bench::PumpEvents(20);
    };
    std::printf("from the key or command to the window answering again\n");
    for (const auto& command : commands) {
        if (!std::strstr(command.name, only))
            continue;
        freshDocument();
        std::printf("%s\n", command.name);
        bench::PrintWait(
            "select all (Ctrl+A)",
            bench::TimeWait(
                pings, shown, [] { bench::PressCtrl('a'); },
                [editor] { return editor->GetSelectionEnd() == editor->GetLength(); }));
        if (command.prepare)
            command.prepare();
        const bench::Wait wait = bench::TimeWait(pings, shown, command.run, command.done);
        bench::PrintWait("the command", wait);
        if (!command.changes)
            continue;
        bench::PrintWait("its Undo (Ctrl+Z)",
                         bench::TimeWait(
                             pings, shown, [] { bench::PressCtrl('z'); }, unchanged));
        const wxCharBuffer undone = editor->GetTextRaw();
        if (undone.length() != text.size() || std::memcmp(undone.data(), text.data(), text.size()))
            std::printf("  UNDO DID NOT RESTORE THE BYTES\n");
        bench::PrintWait("its Redo (Ctrl+Y)",
                         bench::TimeWait(
                             pings, shown, [] { bench::PressCtrl('y'); }, changed));
    }

    if (!*only || std::strstr("document properties", only)) {
        freshDocument();
        std::printf("document properties\n");
        bench::PrintWait("File > Document properties",
                         bench::TimeWait(
                             pings, shown,
                             [&] {
                                 // Shown, it is closed at once, from its own loop.
                                 ended = false;
                                 wxTimer closer;
                                 closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                                     for (wxWindow* window : wxTopLevelWindows) {
                                         auto* dialog =
                                             wxDynamicCast(window, TwEditorPropertiesDialog);
                                         if (dialog && dialog->IsModal()) {
                                             closer.Stop();
                                             dialog->EndModal(wxID_OK);
                                             return;
                                         }
                                     }
                                 });
                                 closer.Start(1);
                                 RunMenuCommand(frame, ID_TWE_PROPERTIES);
                                 frame->CallAfter([&ended] { ended = true; });
                                 bench::PumpUntil(hasEnded);
                             },
                             hasEnded));
    }

    if (!*only || std::strstr("collapse and expand all", only)) {
        // View > Folding > Collapse all, then Expand all, as their menu items
        // run them, on the document as loaded (styled only as far as shown).
        freshDocument();
        std::printf("collapse and expand all\n");
        bench::PrintWait("collapse all",
                         bench::TimeWait(
                             pings, shown,
                             [frame] { RunMenuCommand(frame, ID_TWE_FOLDS_COLLAPSE_ALL); },
                             [editor] { return !editor->GetFoldExpanded(0); }));
        bench::PrintWait("expand all",
                         bench::TimeWait(
                             pings, shown,
                             [frame] { RunMenuCommand(frame, ID_TWE_FOLDS_EXPAND_ALL); },
                             [editor] { return editor->GetFoldExpanded(0); }));
    }

    if (!*only || std::strstr("find all", only)) {
        // Find All, into the find window's results, as its Find button runs
        // it: of a word on every fourth line, and of a letter on almost every
        // line.
        for (const wxString word : {wxS("count"), wxS("e")}) {
            freshDocument();
            TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL);
            bool found = false;
            const bench::Wait wait = bench::TimeWait(
                pings, shown,
                [&] {
                    wxFindDialogEvent event(wxEVT_FIND, editor->GetId());
                    event.SetEventObject(editor);
                    event.SetFindString(word);
                    event.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL);
                    event.SetExtraLong(-1);
                    editor->GetEventHandler()->ProcessEvent(event);
                    found = true;
                },
                [&] { return found; });
            std::printf("find all ('%s')\n", static_cast<const char*>(word.utf8_str()));
            bench::PrintWait("the search", wait);
            std::printf("  %zu results\n", TWE_FindReplaceData.m_findAllResults.GetCount());
            TWE_FindReplaceData.m_findAllResults.Clear();
        }
    }

    editor->SetSavePoint();
    pace.reset();
    bench::EndMainFrame(frame);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
