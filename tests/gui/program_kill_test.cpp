// The real program killed from another process: the termination signals are
// caught whichever thread gets them and taken on its main loop, which closes the
// main window as the close box does; a save written in place is never torn by
// them, and one torn by SIGKILL is mended at the next start. The desktop's
// dialogs are closed by the signal as the program's own are.
#include "files/in_place_journal.h"
#include "program_process.h"
#include "screen_capture.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using twtest::Keys;
using twtest::Program;
using twtest::PumpUntil;
using twtest::Shell;
using twtest::WindowName;

namespace {

// The signal mask of a "SigBlk:" or "ShdPnd:" line of a /proc status file.
unsigned long long MaskOf(const std::string& statusFile, const std::string& name)
{
    std::ifstream status(statusFile);
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::stoull(line.substr(name.size() + 1), nullptr, 16);
    return 0;
}

unsigned long long Bit(int signal)
{
    return 1ull << (signal - 1);
}

// The status files of every thread of the process.
std::vector<std::string> ThreadStatusFiles(pid_t pid)
{
    std::vector<std::string> files;
    const wxString tasks = wxString::Format("/proc/%d/task", int(pid));
    wxDir folder(tasks);
    wxString name;
    for (bool more = folder.IsOpened() && folder.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more;
         more = folder.GetNext(&name))
        files.push_back((tasks + "/" + name + "/status").utf8_string());
    return files;
}

// Whether the process catches the signals and its main thread blocks none of
// them: the handler notes each one for the main loop, whichever thread the
// kernel chooses (GLib's own threads block every signal).
bool Caught(pid_t pid, unsigned long long signals)
{
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    return (MaskOf(status, "SigCgt") & signals) == signals && !(MaskOf(status, "SigBlk") & signals);
}

// The signal came and was handed to the handler: none of the process or its
// threads has it waiting any more.
bool Taken(pid_t pid, int signal)
{
    if (MaskOf("/proc/" + std::to_string(pid) + "/status", "ShdPnd") & Bit(signal))
        return false;
    const std::vector<std::string> files = ThreadStatusFiles(pid);
    for (const std::string& file : files)
        if (MaskOf(file, "SigPnd") & Bit(signal))
            return false;
    return !files.empty();
}

// The visible window of the process with exactly this title; empty when none.
std::string WindowTitled(pid_t pid, const std::string& title)
{
    wxString quoted = wxString::FromUTF8(title);
    quoted.Replace("'", "'\\''");
    const std::string found =
        Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '^" +
              quoted.utf8_string() + "$'");
    return found.substr(0, found.find('\n'));
}

// A file in a folder that takes no new file, so that the program writes it in
// place: for the superuser, whom permissions do not stop, a small file system
// with room for this one file; for anyone else, a folder it may not write.
class FileInFullFolder
{
public:
    FileInFullFolder(const twtest::TempDir& dir, const std::string& bytes)
        : m_folder(dir.File("docs")), m_mount(m_folder, "size=16m,nr_inodes=2")
    {
        if (geteuid() == 0 && !m_mount.Mounted())
            return;
        m_path = m_folder + "/doc.rb";
        std::ofstream(m_path.fn_str(), std::ios::binary) << bytes;
        chmod(m_path.fn_str(), 0666);
        if (geteuid() != 0)
            chmod(m_folder.fn_str(), 0555);
    }
    ~FileInFullFolder() { chmod(m_folder.fn_str(), 0755); }

    // Empty where this process may not mount the small file system.
    const wxString& Path() const { return m_path; }

private:
    wxString m_folder;
    twtest::SmallMount m_mount;
    wxString m_path;
};

std::string OldText()
{
    std::string text;
    for (int line = 0; text.size() < 1000 * 1000; ++line)
        text += "puts 'line " + std::to_string(line) + " of the text as it was'\n";
    return text;
}

size_t JournalFiles(const wxString& cache)
{
    const wxString folder = cache + "/tarnwick/unfinished-writes";
    wxArrayString files;
    return wxDirExists(folder) ? wxDir::GetAllFiles(folder, &files) : 0;
}

} // namespace

// Caught whichever thread gets it; the first signal closes the main
// window as its close box does, asking about unsaved changes, and a second
// one ends the program at once.
TEST(ProgramKill, ATerminateSignalClosesTheMainWindowAsItsCloseBoxDoes)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    const struct
    {
        const char* name;
        bool second; // a second signal while the program asks
        bool saved;
    } cases[] = {
        {"asked about the unsaved change, and Yes", false, true},
        {"a second signal while it asks", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        twtest::TempDir dir;
        const wxString script = dir.Write("a.rb", "puts 'a'\n");
        const wxString config = dir.Write("tarnwick.ini", "");
        Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        EXPECT_TRUE(Caught(program.Pid(), Bit(SIGTERM) | Bit(SIGINT) | Bit(SIGHUP) | Bit(SIGQUIT)));

        Keys(window, "type --delay 20 '# edited'");
        ASSERT_TRUE(PumpUntil([&] { return WindowName(window).find('*') != std::string::npos; }));
        ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
        std::string box;
        ASSERT_TRUE(PumpUntil([&] {
            box = WindowTitled(program.Pid(), "Unsaved changes");
            return !box.empty() || program.Exited();
        }));
        ASSERT_FALSE(box.empty()) << "nothing was asked";
        if (c.second)
            ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
        else
            Keys(box, "key Return");
        ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not end";
        EXPECT_EQ(program.EndingSignal(), SIGTERM);
        EXPECT_EQ(twtest::ReadBytes(script), c.saved ? "# editedputs 'a'\n" : "puts 'a'\n");
        // Closed in order, its settings are written; ended at once, nothing is.
        EXPECT_EQ(twtest::ReadBytes(config).find("[TwEditor/Frame]") != std::string::npos,
                  !c.second);
        wxArrayString left;
        wxDir::GetAllFiles(dir.Path(), &left, "*.tarnwick-*", wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(left.empty()) << "a temporary file was left";
    }
}

// A save written in place, stopped at many points of its write: a terminate
// signal from another process lets it end whole and then ends the program; a
// kill leaves the file torn, and the next start brings the old text back,
// keeping the torn file aside.
TEST(ProgramKill, ASaveInPlaceIsWholeAfterATerminateSignalAndMendedAfterAKill)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    const std::string old = OldText();
    // Deleting the first line shifts every byte after it.
    const std::string fresh = old.substr(old.find('\n') + 1);
    // The first differing byte is the twelfth.
    const std::string points[] = {"0",
                                  "12",
                                  "4096",
                                  "65536",
                                  std::to_string(fresh.size() / 2),
                                  std::to_string(fresh.size() - 1),
                                  "truncate"};
    for (const int signal : {SIGTERM, SIGKILL}) {
        for (const std::string& point : points) {
            SCOPED_TRACE(std::string(strsignal(signal)) + " with the write stopped at " + point);
            twtest::TempDir dir;
            dir.Write("tarnwick.ini", "");
            const wxString cache = dir.File("cache");
            const FileInFullFolder file(dir, old);
            if (file.Path().empty())
                GTEST_SKIP() << "cannot mount a small file system here";
            twtest::PausedWrite stop(dir, file.Path(), point);
            std::vector<std::string> variables = stop.Environment();
            variables.push_back("XDG_CACHE_HOME=" + cache.utf8_string());

            Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "docs/doc.rb"}, variables);
            const std::string window = program.FindWindow();
            ASSERT_FALSE(window.empty()) << "no main window appeared";
            ASSERT_TRUE(PumpUntil([&] {
                return WindowName(window).find("doc.rb") != std::string::npos;
            })) << WindowName(window);
            Keys(window, "key ctrl+Home shift+Down Delete ctrl+s");
            const auto ended = [&] { return program.Exited(); };
            ASSERT_TRUE(stop.WaitUntilStopped(ended)) << "the save did not stop there";
            const std::string asFound = twtest::ReadBytes(file.Path());
            if (point != "0") {
                ASSERT_TRUE(asFound != old) << "not written in place";
            }

            ASSERT_EQ(kill(program.Pid(), signal), 0);
            if (signal == SIGTERM) {
                // Once the signal has been taken, the write goes on.
                ASSERT_TRUE(PumpUntil([&] { return ended() || Taken(program.Pid(), signal); }));
                EXPECT_FALSE(program.Exited()) << "ended in the middle of the save";
                stop.GoOn(ended);
                ASSERT_TRUE(PumpUntil(ended)) << "the program did not end";
                EXPECT_EQ(program.EndingSignal(), SIGTERM);
                EXPECT_TRUE(twtest::ReadBytes(file.Path()) == fresh) << "not the new text";
                EXPECT_EQ(JournalFiles(cache), 0u);
                continue;
            }

            ASSERT_TRUE(PumpUntil(ended));
            EXPECT_TRUE(twtest::ReadBytes(file.Path()) == asFound);
            if (point == std::to_string(fresh.size() / 2)) {
                // The next start of the program itself mends it before it
                // reads it, and says so over its window.
                Program next(dir.Path(), {"-n", "-c", "tarnwick.ini", "docs/doc.rb"},
                             {"XDG_CACHE_HOME=" + cache.utf8_string()});
                ASSERT_FALSE(next.FindWindow().empty()) << "no main window appeared";
                std::string box;
                EXPECT_TRUE(PumpUntil([&] {
                    box = WindowTitled(next.Pid(), "Save cut short");
                    return !box.empty();
                })) << "nothing was said";
                EXPECT_TRUE(twtest::ReadBytes(file.Path()) == old) << "the old text is not back";
                EXPECT_EQ(JournalFiles(cache), 0u);
                ASSERT_EQ(kill(next.Pid(), SIGTERM), 0);
                EXPECT_TRUE(PumpUntil([&] { return next.Exited(); }));
                continue;
            }
            const twtest::ScopedEnvironment home("XDG_CACHE_HOME", cache);
            const std::vector<wxString> told = twtest::RepairAsAStartDoes();
            EXPECT_TRUE(twtest::ReadBytes(file.Path()) == old) << "the old text is not back";
            if (point == "0") {
                EXPECT_TRUE(told.empty()) << "the file was never changed";
            } else {
                ASSERT_EQ(told.size(), 1u);
                EXPECT_TRUE(told[0].Contains("Its previous content has been brought back."));
                const wxString kept =
                    twtest::QuotedPathAfter(told[0], "The file as it was found is kept in ");
                EXPECT_TRUE(twtest::ReadBytes(kept) == asFound) << told[0];
            }
            EXPECT_EQ(JournalFiles(cache), 0u);
        }
    }
}

namespace {

// A visible window of the process other than the given one; empty when none.
std::string OtherWindow(pid_t pid, const std::string& besides)
{
    wxStringTokenizer windows(wxString::FromUTF8(
        Shell("xdotool search --all --onlyvisible --pid " + std::to_string(pid) + " --name '.*'")));
    while (windows.HasMoreTokens()) {
        const std::string window = windows.GetNextToken().utf8_string();
        if (window != besides)
            return window;
    }
    return std::string();
}

} // namespace

// The desktop's own dialogs, some of which GTK runs in a loop of its own, go
// as their close box would take them; the question about unsaved changes
// follows as with the program's own dialogs.
TEST(ProgramKill, ATerminateSignalClosesTheDesktopsDialogsToo)
{
    if (Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    // The choosers of the preference dialog's Styles page, which the keys
    // reach; its buttons take the mouse (the style previews before them keep
    // Tab). The Font button is off until the style's Font box is ticked.
    const char* const fontButton = "mousemove --window PAGE 494 81 click 1 "
                                   "mousemove --window PAGE 676 81 click 1";
    const char* const foreButton = "mousemove --window PAGE 684 267 click 1";
    const struct
    {
        const char* name;
        const char* keys;   // that open it from the editor
        const char* clicks; // then on the Styles page, which open it (PAGE: that window)
        const char* title;  // of the dialog, with clicks
    } dialogs[] = {
        {"the file chooser of File > Open", "key ctrl+o", nullptr, nullptr},
        {"the print dialog of File > Print", "key ctrl+p", nullptr, nullptr},
        {"the print dialog of File > Printer setup", "key alt+f u", nullptr, nullptr},
        {"the page set-up of File > Printer page setup", "key alt+f g", nullptr, nullptr},
        {"the font chooser of Preferences, Styles, Font", "key alt+p p", fontButton, "Choose font"},
        {"the colour chooser of Preferences, Styles, Fore Color", "key alt+p p", foreButton,
         "Choose the font's foreground color"},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.name);
        twtest::TempDir dir;
        const wxString script = dir.Write("a.rb", "puts 'a'\n");
        dir.Write("tarnwick.ini", "");
        // Printing lists no printer but a file: a machine without a print
        // server answers at once.
        wxFileName::Mkdir(dir.File(".config/gtk-3.0"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        dir.Write(".config/gtk-3.0/settings.ini", "[Settings]\ngtk-print-backends=file\n");
        Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        Keys(window, "type --delay 20 '# edited'");
        ASSERT_TRUE(PumpUntil([&] { return WindowName(window).find('*') != std::string::npos; }));
        // Off the menu bar, so that the keys alone choose the menu item.
        Shell("xdotool mousemove $(xdotool getdisplaygeometry)");
        Keys(window, d.keys);
        std::string dialog;
        if (d.clicks) {
            std::string page;
            ASSERT_TRUE(PumpUntil([&] {
                page = WindowTitled(program.Pid(), "Editor Preferences");
                return !page.empty();
            })) << "the preference dialog did not open";
            Keys(page, "key --delay 100 shift+Tab Right Right Right Right Right Right");
            // Drawn once its Fore Color button shows the first style's black.
            ASSERT_TRUE(PumpUntil([&] {
                const wxImage shown = twtest::CaptureOtherProgramWindow(std::stoul(page));
                return shown.IsOk() && shown.GetWidth() > 640 && shown.GetHeight() > 258 &&
                       shown.GetRed(640, 258) + shown.GetGreen(640, 258) + shown.GetBlue(640, 258) <
                           60;
            })) << "the Styles page did not show";
            wxString clicks(d.clicks);
            clicks.Replace("PAGE", page);
            Shell("xdotool " + clicks.utf8_string());
            ASSERT_TRUE(PumpUntil([&] {
                dialog = WindowTitled(program.Pid(), d.title);
                return !dialog.empty();
            })) << "'"
                << d.title << "' did not open";
        } else {
            ASSERT_TRUE(PumpUntil([&] {
                dialog = OtherWindow(program.Pid(), window);
                return !dialog.empty();
            })) << "the dialog did not open";
        }
        const std::string title = WindowName(dialog);

        ASSERT_EQ(kill(program.Pid(), SIGTERM), 0);
        std::string box;
        ASSERT_TRUE(PumpUntil([&] {
            box = WindowTitled(program.Pid(), "Unsaved changes");
            return !box.empty() || program.Exited();
        })) << "'"
            << title << "' stayed, and nothing was asked";
        ASSERT_FALSE(box.empty()) << "nothing was asked";
        EXPECT_TRUE(WindowTitled(program.Pid(), title).empty()) << "'" << title << "' stayed";
        Keys(box, "key Return");
        ASSERT_TRUE(PumpUntil([&] { return program.Exited(); })) << "the program did not end";
        EXPECT_EQ(program.EndingSignal(), SIGTERM);
        EXPECT_EQ(twtest::ReadBytes(script), "# editedputs 'a'\n");
    }
}
