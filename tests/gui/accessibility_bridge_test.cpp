// With the accessibility bridge on and a screen reader listening, the windows
// with notebooks (Preferences, GTK's print dialog) and the help frames open
// and close, again and again, under a window manager, document pages close,
// a reader asks for the whole program just after, and the program ends,
// without a complaint from GTK (any fails the test, save the toolkit's own
// faults with gone accessibles that the check names). ctest runs it as
// Bridge.AccessibilityBridge.* with the bridge on; the bridge does nothing for
// accessibility without a client listening, so a stand-in reader runs beside.
#include "dialogs/windows_layout.h"
#include "listening_reader.h"
#include "managed_program.h"
#include "menu_window.h"
#include "windows/tw_editor_notebook.h"

#include <string>

namespace {

using twtest::ListeningReader;
using twtest::PumpUntil;

class AccessibilityBridge : public twtest::ManagedProgram
{
protected:
    void SetUp() override
    {
        if (!twtest::AccessibilityBridgeOn())
            GTEST_SKIP()
                << "runs with the accessibility bridge on, as Bridge.AccessibilityBridge.*";
        ManagedProgram::SetUp();
    }

    void StartListening(const ListeningReader& reader)
    {
        ASSERT_TRUE(twtest::HearsTheProgram(reader, wxGetApp().m_frame));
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
            wxTopLevelWindow* dialog = twtest::ProgramWindow(window);
            ASSERT_NE(dialog, nullptr);
            auto* list = wxDynamicCast(dialog->FindWindow(ID_TWE_WINDOWS_LIST), wxListBox);
            ASSERT_NE(list, nullptr);
            list->SetSelection(0);
            wxCommandEvent close(wxEVT_BUTTON, ID_TWE_WINDOWS_CLOSE);
            close.SetEventObject(dialog->FindWindow(ID_TWE_WINDOWS_CLOSE));
            dialog->GetEventHandler()->ProcessEvent(close);
        });
    EXPECT_EQ(notebook->GetPageCount(), 1u);

    const wxWindow* last = notebook->GetPage(0);
    ChooseMenuItem(MenuItem("File", "Close current page"));
    ASSERT_EQ(notebook->GetPageCount(), 1u);
    EXPECT_NE(notebook->GetPage(0), last);

    EXPECT_TRUE(reader.AskForWholeTree()) << reader.Heard();
}
