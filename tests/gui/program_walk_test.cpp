// The program as start-up builds it, walked through every window its menus
// open: each one opens, fits a small screen, and closes as its close box
// closes it, with no complaint from GTK on the way. ctest runs the walk again
// with the accessibility bridge on and at twice the scale.
#include "menu_window.h"
#include "program_process.h"
#include "window_place.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using twtest::Contains;
using twtest::ItemStartingWith;
using twtest::PlacedAt;
using twtest::PumpUntil;
using twtest::VisibleWindows;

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

class ProgramWalk : public twtest::StartedProgram
{
protected:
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
};

} // namespace

// The windows that open beside the main window, not over a document, open
// over the middle of the main window wherever it is when they open, the
// Console too, which is made at start-up and shown later.
TEST_F(ProgramWalk, BesideWindowsOpenOverTheMainWindow)
{
    TwEditorFrame* frame = wxGetApp().m_frame;
    // Small, and away from the screen's corner where a window placed by
    // nobody would open; it fits the smallest screen at any scale.
    GtkWindow* main = GTK_WINDOW(frame->GetHandle());
    ASSERT_TRUE(PumpUntil([&] { return !PlacedAt(main, false).IsEmpty(); }));
    const wxRect asked(160, 120, 560, 400);
    frame->SetSize(asked);
    const double scale = frame->GetContentScaleFactor();
    const wxRect pixels(wxRound(asked.x * scale), wxRound(asked.y * scale),
                        wxRound(asked.width * scale), wxRound(asked.height * scale));
    wxRect mainAt;
    // At the place asked for (inside a window manager's frame, if any).
    ASSERT_TRUE(PumpUntil([&] {
        mainAt = PlacedAt(main, false);
        return pixels.Contains(mainAt.GetTopLeft()) && mainAt.width > pixels.width / 2;
    })) << "the main window is at "
        << mainAt.x << "," << mainAt.y << " " << mainAt.width << "x" << mainAt.height;

    const struct
    {
        const char* menu;
        const char* item;
        const char* title;
    } windows[] = {
        {"Preferences", "Abbreviations...", "Abbreviations Editor"},
        {"Debug", "Console", "Console"},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.title);
        const int id = MenuItem(w.menu, w.item);
        ASSERT_NE(id, wxNOT_FOUND);
        wxRect openedAt;
        const std::string title = twtest::OpenUseAndClose(id, [&](GtkWindow* window) {
            openedAt = PlacedAt(window, false);
            return !openedAt.IsEmpty();
        });
        EXPECT_EQ(title, w.title);
        // Its middle is in the middle half of the main window.
        const wxPoint middle(openedAt.x + openedAt.width / 2, openedAt.y + openedAt.height / 2);
        const wxPoint mainMiddle(mainAt.x + mainAt.width / 2, mainAt.y + mainAt.height / 2);
        EXPECT_LE(std::abs(middle.x - mainMiddle.x), mainAt.width / 4)
            << "shown at " << openedAt.x << "," << openedAt.y << " " << openedAt.width << "x"
            << openedAt.height << ", the main window at " << mainAt.x << "," << mainAt.y << " "
            << mainAt.width << "x" << mainAt.height;
        EXPECT_LE(std::abs(middle.y - mainMiddle.y), mainAt.height / 4)
            << "shown at " << openedAt.x << "," << openedAt.y << " " << openedAt.width << "x"
            << openedAt.height << ", the main window at " << mainAt.x << "," << mainAt.y << " "
            << mainAt.width << "x" << mainAt.height;
    }
}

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
