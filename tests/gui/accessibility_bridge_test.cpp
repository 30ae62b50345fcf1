// With the accessibility bridge on and a screen reader listening, the windows
// with notebooks (Preferences, GTK's print dialog) and the help frames open
// and close, again and again, under a window manager, document pages close,
// a reader asks for the whole program just after, and the program ends,
// without a complaint from GTK (any fails the test). ctest runs it as
// Bridge.AccessibilityBridge.* with the bridge on; the bridge does nothing for
// accessibility without a client listening, so a stand-in reader runs beside.
#include "dialogs/windows_layout.h"
#include "listening_reader.h"
#include "managed_program.h"
#include "menu_window.h"
#include "windows/tw_editor_notebook.h"

#include <gtk/gtk.h>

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

// What the bridge asks of a widget's accessible it keeps after the widget was
// destroyed, for every kind of widget whose accessible GTK leaves without an
// answer then: the reader hears it has gone, and GTK does not complain.
TEST(GoneAccessibles, EveryKindOfWidgetAnswersAsGoneOnceDestroyed)
{
    if (!twtest::AccessibilityBridgeOn())
        GTEST_SKIP() << "runs with the accessibility bridge on, as Bridge.GoneAccessibles.*";
    const GType kinds[] = {
        GTK_TYPE_LABEL,           GTK_TYPE_ACCEL_LABEL,  GTK_TYPE_BUTTON,
        GTK_TYPE_TOGGLE_BUTTON,   GTK_TYPE_CHECK_BUTTON, GTK_TYPE_RADIO_BUTTON,
        GTK_TYPE_LINK_BUTTON,     GTK_TYPE_MENU_BUTTON,  GTK_TYPE_COLOR_BUTTON,
        GTK_TYPE_FONT_BUTTON,     GTK_TYPE_ENTRY,        GTK_TYPE_SEARCH_ENTRY,
        GTK_TYPE_SPIN_BUTTON,     GTK_TYPE_EXPANDER,     GTK_TYPE_CHECK_MENU_ITEM,
        GTK_TYPE_RADIO_MENU_ITEM, GTK_TYPE_WINDOW,       GTK_TYPE_DIALOG,
        GTK_TYPE_NOTEBOOK,        GTK_TYPE_TREE_VIEW,    GTK_TYPE_COMBO_BOX_TEXT};
    for (const GType kind : kinds) {
        SCOPED_TRACE(g_type_name(kind));
        GtkWidget* widget = GTK_WIDGET(g_object_ref_sink(g_object_new(kind, nullptr)));
        AtkObject* accessible = ATK_OBJECT(g_object_ref(gtk_widget_get_accessible(widget)));
        gtk_widget_destroy(widget);
        g_object_unref(widget);
        AtkStateSet* states = atk_object_ref_state_set(accessible);
        ASSERT_TRUE(ATK_IS_STATE_SET(states));
        EXPECT_TRUE(atk_state_set_contains_state(states, ATK_STATE_DEFUNCT));
        g_object_unref(states);
        g_object_unref(accessible);
    }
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
