// What the user waits for in a 10 MB Ruby document with the desktop's own
// screen reader, Orca, running (tests/support/orca-headless), each timed from
// the key to the window answering again, beside the longest time a window
// manager's ping went unanswered:
// - Ctrl+End after Select All (Orca asks the selection after each change);
// - ten letters typed at once (Orca asks the text after each printable key).
// Three rounds. Needs a display, a session bus and the accessibility bus
// (run it under dbus-run-session and xvfb-run), and Orca installed.
#include "platform/toolkit/toolkit_window.h"
#include "scratch_files.h"
#include "window_answers.h"
#include "windows/tw_editor_notebook.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

extern char** environ;

namespace {

// Runs the helper script with the command ("start", "stop") on the folder,
// its output to DIR-COMMAND.log, the program answering Orca's asks meanwhile;
// its exit status. The script bounds its own waits, Orca's start at minutes,
// which a loaded machine can take: the suite's minute-long limit on a wait
// gave up on a start still under way, and left it running.
int OrcaHeadless(const char* command, const std::string& folder)
{
    const std::string line = std::string(TW_ORCA_HEADLESS) + " " + command + " '" + folder +
                             "' >'" + folder + "-" + command + ".log' 2>&1";
    const char* argv[] = {"/bin/sh", "-c", line.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return -1;
    int status = -1;
    bool ended = false;
    while (!ended)
        bench::PumpUntil([&] { return ended = waitpid(pid, &status, WNOHANG) == pid; });
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Copies the file to stderr: the scratch folder goes when the benchmark ends.
void ShowFile(const std::string& path)
{
    std::fprintf(stderr, "--- %s\n", path.c_str());
    std::ifstream file(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::fwrite(text.data(), 1, text.size(), stderr);
}

} // namespace

int main(int argc, char** argv)
{
    unsetenv("NO_AT_BRIDGE");
    setenv("GTK_A11Y", "", 1);
    const bench::ScratchFolder scratch("twreaderorca");
    const wxString folder = scratch.Path();
    TwEditorFrame* frame = scratch.Made() ? bench::StartMainFrame(argc, argv, folder) : nullptr;
    if (!frame)
        return 1;
    const std::string orca = folder.utf8_string() + "/orca";
    if (OrcaHeadless("start", orca) != 0) {
        std::fprintf(stderr, "Orca did not start:\n");
        ShowFile(orca + "-start.log");
        ShowFile(orca + "/orca.log");
        OrcaHeadless("stop", orca);
        return 1;
    }
    const wxString file = bench::WriteBytes(scratch.Path() + "/ten.rb",
                                            bench::Repeated(bench::RUBY_BLOCK, size_t(10) << 20));
    if (!frame->GetEditorNotebook()->LoadFile(file)) {
        OrcaHeadless("stop", orca);
        return 1;
    }
    TwEditor* editor = frame->GetEditor(-1);
    bench::PointAt(editor);
    bench::PingWatch pings(platform::WindowHandleOf(frame));
    const auto shown = [editor] { return editor; };

    std::printf("10 MB Ruby document, Orca running: from the key to the window answering\n");
    for (int round = 1; round <= 3; ++round) {
        editor->GotoPos(0);
        bench::PumpEvents(50);
        bench::PressCtrl('a');
        bench::PumpUntil([&] { return editor->GetSelectionEnd() == editor->GetLength(); });
        const bench::Wait end = bench::TimeWait(
            pings, shown, [] { bench::PressKey(WXK_END, wxMOD_CONTROL); },
            [&] { return editor->GetSelectionStart() == editor->GetLength(); });
        bench::PrintWait("Ctrl+End after Select All", end);

        const int length = editor->GetLength();
        const bench::Wait typed = bench::TimeWait(
            pings, shown,
            [] {
                for (char letter = 'a'; letter < 'a' + 10; ++letter)
                    bench::PressKey(letter, wxMOD_NONE);
            },
            [&] { return editor->GetLength() == length + 10; });
        bench::PrintWait("ten letters typed at once", typed);
    }
    OrcaHeadless("stop", orca);
    editor->SetSavePoint();
    bench::EndMainFrame(frame);
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
