// The program as start-up builds it, walked through every window its menus
// open: each one opens, fits a small screen, and closes as its close box
// closes it, with no complaint from GTK on the way. ctest runs the walk again
// with the accessibility bridge on and at twice the scale.
#include "app/sketchup_discovery.h"
#include "app/tarnwick_app.h"
#include "editor/generic_message_box.h"
#include "program_process.h"
#include "support/test_support.h"
#include "windows/tw_editor_frame.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

namespace {

// The toolkit's visible top-level windows (popup menus and tips are not).
std::vector<GtkWindow*> VisibleWindows()
{
    std::vector<GtkWindow*> windows;
    GList* all = gtk_window_list_toplevels();
    for (GList* item = all; item; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
            gtk_widget_get_mapped(GTK_WIDGET(window)))
            windows.push_back(window);
    }
    g_list_free(all);
    return windows;
}

// The id of the item of the menu or its submenus whose label starts with the
// text (some labels end with their current value), or wxNOT_FOUND.
int ItemStartingWith(wxMenu* menu, const char* text)
{
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (wxMenu* submenu = item->GetSubMenu()) {
            if (const int id = ItemStartingWith(submenu, text); id != wxNOT_FOUND)
                return id;
        } else if (item->GetItemLabelText().StartsWith(wxString::FromUTF8(text))) {
            return item->GetId();
        }
    }
    return wxNOT_FOUND;
}

bool Contains(const std::vector<GtkWindow*>& windows, GtkWindow* window)
{
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Pumps events until the condition holds, for at most `seconds`.
template <typename Condition> bool PumpUntil(Condition condition, double seconds = 15)
{
    const wxLongLong end = wxGetLocalTimeMillis() + wxLongLong(seconds * 1000);
    while (!condition()) {
        if (wxGetLocalTimeMillis() > end)
            return false;
        twtest::PumpEvents(1);
        wxMilliSleep(5);
    }
    return true;
}

// A screen of 1920 by 1080 pixels at twice the scale is 960 by 540 in the
// toolkit's units; less a title bar, that is what a window has.
constexpr int kSmallScreenWidth = 960;
constexpr int kSmallScreenHeight = 540 - 40;

// One window of the walk: the menu item that opens it, and its title.
struct WalkStep
{
    const char* menu;
    const char* item;
    const char* title;
    bool ownSize = false; // GTK's own dialog, or a frame sized by the screen
};

class ProgramWalk : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previousDir = wxGetCwd();
        wxSetWorkingDirectory(m_dir.Path());
        m_hadHome = wxGetEnv("HOME", &m_home);
        wxSetEnv("HOME", m_dir.Path());
        m_dir.Write("walk.ini", "");
        m_dir.Write("a.rb", "class A\n  def go\n    1\n  end\nend\n");
        // SketchUp is the build's stand-in, found without asking.
        m_previousChooser =
            SetSketchUpFolderChooser([] { return wxString::FromUTF8(TW_SKETCHUP_DIR); });
        // Start-up asks nothing of a walk that has not begun.
        m_previousHook = SetMessageBoxHook([](const MessageBoxRequest& request) {
            ADD_FAILURE() << "start-up said: " << request.message.utf8_string();
            return wxOK;
        });
        // GTK's printing asks the system bus for printers, which a test
        // machine need not have: it is left to print to files.
        g_object_set(gtk_settings_get_default(), "gtk-print-backends", "file", nullptr);
        TarnwickApp& app = wxGetApp();
        const char* args[] = {"tarnwick", "-n", "-c", "walk.ini", "a.rb", nullptr};
        app.argc = 5;
        app.argv.Init(5, const_cast<char**>(args));
        ASSERT_TRUE(app.TarnwickApp::OnInit());
        ASSERT_NE(app.m_frame, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return app.m_frame->IsShownOnScreen(); }));
        // Off the screen's corner, so that a window that opens there is seen
        // not to open over it.
        app.m_frame->Move(60, 40);
        // From here on every message box is a window of the walk.
        SetMessageBoxHook(m_previousHook);
    }

    void TearDown() override
    {
        if (TwEditorFrame* frame = wxGetApp().m_frame) {
            frame->Close(true);
            PumpUntil([] { return wxGetApp().m_frame == nullptr; }, 5);
        }
        twtest::PumpEvents();
        SetSketchUpFolderChooser(m_previousChooser);
        wxSetWorkingDirectory(m_previousDir);
        if (m_hadHome)
            wxSetEnv("HOME", m_home);
    }

    // Chooses the menu item, waits for the window it opens, checks its size
    // and closes it as its close box would.
    void Walk(const WalkStep& step)
    {
        SCOPED_TRACE(std::string(step.menu) + " > " + step.item);
        TwEditorFrame* frame = wxGetApp().m_frame;
        wxMenuBar* bar = frame->GetMenuBar();
        const int menu = bar->FindMenu(wxString::FromUTF8(step.menu));
        ASSERT_NE(menu, wxNOT_FOUND);
        const int id = ItemStartingWith(bar->GetMenu(size_t(menu)), step.item);
        ASSERT_NE(id, wxNOT_FOUND);
        const std::vector<GtkWindow*> before = VisibleWindows();
        GtkWindow* opened = nullptr;
        bool closed = false;
        std::string title;
        int x = 0, y = 0, width = 0, height = 0;
        // A modal window runs its own loop inside the command: the timer
        // finds and closes it from there.
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (opened)
                return;
            for (GtkWindow* window : VisibleWindows()) {
                if (Contains(before, window))
                    continue;
                opened = window;
                title = gtk_window_get_title(window) ? gtk_window_get_title(window) : "";
                gtk_window_get_size(window, &width, &height);
                gtk_window_get_position(window, &x, &y);
                gtk_window_close(window);
                closed = true;
                break;
            }
        });
        poll.Start(50);
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(command);
        const bool seen = PumpUntil([&] { return closed; });
        poll.Stop();
        ASSERT_TRUE(seen) << "no window opened";
        EXPECT_EQ(title, step.title);
        EXPECT_TRUE(PumpUntil([&] { return !Contains(VisibleWindows(), opened); }, 10))
            << title << " stayed open";
        if (!step.ownSize) {
            EXPECT_LE(width, kSmallScreenWidth) << title;
            EXPECT_LE(height, kSmallScreenHeight) << title;
            // It opens over the main window, where the user looks.
            EXPECT_TRUE(frame->GetScreenRect().Contains(wxPoint(x + width / 2, y + height / 2)))
                << title << " at " << x << "," << y << " " << width << "x" << height
                << " beside the main window at " << frame->GetScreenRect().GetPosition().x << ","
                << frame->GetScreenRect().GetPosition().y;
        }
    }

    twtest::TempDir m_dir;
    wxString m_previousDir;
    wxString m_home;
    bool m_hadHome = false;
    MessageBoxHook m_previousHook;
    SketchUpFolderChooser m_previousChooser;
};

} // namespace

TEST_F(ProgramWalk, EveryWindowOpensFitsAndClosesQuietly)
{
    const WalkStep steps[] = {
        {"File", "Open...", "Open file(s) into new notebook page", true},
        {"File", "Save As...", "Save file", true},
        {"File", "Export...", "Export file"},
        {"File", "Document properties...", "Document Properties"},
        {"File", "Print...", "Print", true},
        {"File", "Print preview...", "Print Preview", true},
        {"File", "Printer setup...", "Print", true},
        {"File", "Printer page setup...", "Page Setup", true},
        {"File", "Printer options...", "Printout options"},
        {"Edit", "Find...", "Find dialog"},
        {"Edit", "Replace...", "Replace dialog"},
        {"Edit", "Go To...", "Goto line"},
        {"Tools", "Convert EOL characters...", "Convert End of Line chars"},
        {"Tools", "Insert text...", "Insert Text"},
        {"Tools", "Edit Macros", "Edit Macro"},
        {"View", "Scale font size", "Change text font size"},
        {"Preferences", "Show preference dialog...", "Editor Preferences"},
        {"Preferences", "Set tab width", "Set tab width"},
        {"Preferences", "Set indent width", "Set indentation width"},
        {"Preferences", "EOL Mode", "Select EOL mode"},
        {"Preferences", "DragScroll...", "DragScroll"},
        {"Preferences", "Abbreviations...", "Abbreviations Editor"},
        {"Preferences", "KeyBinder...", "Keybindings"},
        {"Debug", "Console", "Console"},
        {"Window", "Windows...", "Windows"},
        {"Help", "About...", "About editor"},
        {"Help", "Editor...", "Help for Tarnwick"},
        {"Help", "Tarnwick...", "Programming help Tarnwick"},
    };
    for (const WalkStep& step : steps)
        Walk(step);
}

// Start-up, ten times over: the main window, its
// notebook and its toolbar are laid out and drawn without a complaint from
// GTK (the program's log is read when it has ended).
TEST(ProgramStarts, TenTimesQuietly)
{
    if (twtest::Shell("command -v xdotool").empty())
        GTEST_SKIP() << "xdotool is not installed";
    for (int start = 1; start <= 10; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        twtest::TempDir dir;
        dir.Write("tarnwick.ini", "");
        dir.Write("a.rb", "puts 1\n");
        twtest::Program program(dir.Path(), {"-n", "-c", "tarnwick.ini", "a.rb"});
        const std::string window = program.FindWindow();
        ASSERT_FALSE(window.empty()) << "no main window appeared";
        twtest::Keys(window, "key ctrl+q");
        ASSERT_TRUE(twtest::WaitFor([&] { return program.Exited(); })) << "it did not exit";
    }
}
