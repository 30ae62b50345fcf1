// With the accessibility bridge on and a screen reader listening, the windows
// with notebooks (Preferences, GTK's print dialog) and the help frames open
// and close, again and again, under a window manager, document pages close,
// a reader asks for the whole program just after, and the program ends,
// without a complaint from GTK (any fails the test). ctest runs it as
// Bridge.AccessibilityBridge.* with the bridge on; the bridge does nothing for
// accessibility without a client listening, so a stand-in reader runs beside.
#include "dialogs/windows_layout.h"
#include "managed_program.h"
#include "menu_window.h"
#include "windows/tw_editor_notebook.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using twtest::PumpUntil;

// The stand-in reader, listening to the process's accessibility events while
// alive; what it prints goes to a file.
class ListeningReader
{
public:
    explicit ListeningReader(const wxString& output) : m_output(output.utf8_string())
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, m_output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::string program = TW_ACCESSIBILITY_LISTENER;
        std::string pid = std::to_string(getpid());
        char* argv[] = {program.data(), pid.data(), nullptr};
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv, environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ListeningReader()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    ListeningReader(const ListeningReader&) = delete;
    ListeningReader& operator=(const ListeningReader&) = delete;

    std::string Heard() const { return twtest::ReadBytes(wxString::FromUTF8(m_output)); }
    bool Listening() const { return Heard().find("listening\n") != std::string::npos; }
    // Events of this process it has heard.
    size_t EventsHeard() const { return Count("event "); }

    // Has the reader ask the program for its whole tree at once, as a reader
    // starting up does, and waits for the answer; false when none came.
    bool AskForWholeTree() const
    {
        const size_t asked = Count("tree ");
        kill(m_pid, SIGUSR1);
        return PumpUntil([&] { return Count("tree ") > asked; }, 60) && Count("tree failed") == 0;
    }

private:
    size_t Count(const char* line) const
    {
        const std::string heard = Heard();
        size_t count = 0;
        for (size_t at = heard.find(line); at != std::string::npos; at = heard.find(line, at + 1))
            ++count;
        return count;
    }

    std::string m_output;
    pid_t m_pid = 0;
};

class AccessibilityBridge : public twtest::ManagedProgram
{
protected:
    void SetUp() override
    {
        wxString accessibility;
        if (wxGetEnv("NO_AT_BRIDGE", nullptr) ||
            (wxGetEnv("GTK_A11Y", &accessibility) && accessibility == "none"))
            GTEST_SKIP()
                << "runs with the accessibility bridge on, as Bridge.AccessibilityBridge.*";
        ManagedProgram::SetUp();
    }

    // Starts the reader and waits until the bridge reports to it.
    void StartListening(const ListeningReader& reader)
    {
        ASSERT_TRUE(PumpUntil([&] { return reader.Listening(); })) << reader.Heard();
        // The bridge learns of the reader's wishes from the accessibility
        // bus; a title change it reports shows it has.
        TwEditorFrame* frame = wxGetApp().m_frame;
        const wxString title = frame->GetTitle();
        int changes = 0;
        ASSERT_TRUE(PumpUntil([&] {
            frame->SetTitle(title + wxString(' ', ++changes % 2));
            return reader.EventsHeard() > 0;
        })) << "the reader heard nothing of the program";
        frame->SetTitle(title);
    }

    // Chooses the menu item, waits until the window it opens is active, as a
    // user sees it, and the reader has heard of it, and closes it as its
    // close box does.
    void OpenAndClose(const ListeningReader& reader, const char* menu, const char* item,
                      const char* title)
    {
        SCOPED_TRACE(std::string(menu) + " > " + item);
        const int id = MenuItem(menu, item);
        ASSERT_NE(id, wxNOT_FOUND);
        const size_t heard = reader.EventsHeard();
        EXPECT_EQ(twtest::OpenUseAndClose(id,
                                          [&](GtkWindow* window) {
                                              return gtk_window_is_active(window) &&
                                                     reader.EventsHeard() > heard;
                                          }),
                  title);
    }
};

} // namespace

TEST_F(AccessibilityBridge, WindowsOpenAndCloseQuietlyWhileAReaderListens)
{
    ListeningReader reader(m_dir.File("reader.txt"));
    ASSERT_NO_FATAL_FAILURE(StartListening(reader));

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        OpenAndClose(reader, "Preferences", "Show preference dialog...", "Editor Preferences");
        OpenAndClose(reader, "File", "Print...", "Print");
        OpenAndClose(reader, "File", "Printer setup...", "Print");
        OpenAndClose(reader, "Help", "Editor...", "Help for Tarnwick");
        OpenAndClose(reader, "Help", "Tarnwick...", "Programming help Tarnwick");
    }
}

// The bridge keeps what it told a reader of for some seconds after the
// window has gone (GTK's accessibles of its fields, buttons, labels and
// notebook pages): a reader that asks for the whole program meanwhile, as
// one starting up does, hears of them without a complaint from GTK.
TEST_F(AccessibilityBridge, AReaderAskingForTheWholeProgramJustAfterWindowsCloseHearsItQuietly)
{
    ListeningReader reader(m_dir.File("reader.txt"));
    ASSERT_NO_FATAL_FAILURE(StartListening(reader));
    OpenAndClose(reader, "File", "Print...", "Print");
    OpenAndClose(reader, "Preferences", "Show preference dialog...", "Editor Preferences");
    OpenAndClose(reader, "Help", "Editor...", "Help for Tarnwick");
    EXPECT_TRUE(reader.AskForWholeTree()) << reader.Heard();
}

// A document's page closes, from the File menu, from the Windows dialog, and
// as the last page (a new empty page takes its place), with a reader
// listening and asking for the whole program after.
TEST_F(AccessibilityBridge, DocumentPagesCloseQuietlyWhileAReaderListens)
{
    ListeningReader reader(m_dir.File("reader.txt"));
    ASSERT_NO_FATAL_FAILURE(StartListening(reader));
    TwEditorNotebook* notebook = wxGetApp().m_frame->GetEditorNotebook();
    wxArrayString files;
    for (const char* name : {"b.rb", "c.rb"}) {
        m_dir.Write(name, "x = 1\n");
        files.Add(m_dir.File(name));
    }
    const size_t heard = reader.EventsHeard();
    ASSERT_TRUE(notebook->LoadFiles(&files));
    ASSERT_EQ(notebook->GetPageCount(), 3u);
    ASSERT_TRUE(PumpUntil([&] { return reader.EventsHeard() > heard; }));

    ChooseMenuItem(MenuItem("File", "Close current page"));
    EXPECT_EQ(notebook->GetPageCount(), 2u);

    const int windows = MenuItem("Window", "Windows...");
    ASSERT_NE(windows, wxNOT_FOUND);
    twtest::OpenUseAndClose(
        windows, [](GtkWindow* window) { return gtk_window_is_active(window); },
        [](GtkWindow* window) {
            // The first page chosen, and "Close Window(s)" pressed.
            for (wxWindow* dialog : wxTopLevelWindows) {
                if (dialog->GetHandle() != GTK_WIDGET(window))
                    continue;
                auto* list = wxDynamicCast(dialog->FindWindow(ID_TWE_WINDOWS_LIST), wxListBox);
                ASSERT_NE(list, nullptr);
                list->SetSelection(0);
                wxCommandEvent close(wxEVT_BUTTON, ID_TWE_WINDOWS_CLOSE);
                close.SetEventObject(dialog->FindWindow(ID_TWE_WINDOWS_CLOSE));
                dialog->GetEventHandler()->ProcessEvent(close);
            }
        });
    EXPECT_EQ(notebook->GetPageCount(), 1u);

    const wxWindow* last = notebook->GetPage(0);
    ChooseMenuItem(MenuItem("File", "Close current page"));
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_NE(notebook->GetPage(0), last);

    EXPECT_TRUE(reader.AskForWholeTree()) << reader.Heard();
}
