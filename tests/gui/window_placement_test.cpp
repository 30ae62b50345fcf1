// Every window the program opens opens over the middle of its main window,
// on a bare display and under a window manager, whose own placement is waited
// for; the windows open one after another as a user opens them, twice over,
// since the toolkit treats the first window of each kind differently.
#include "managed_program.h"
#include "menu_window.h"
#include "window_place.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using twtest::PlacedAt;
using twtest::PumpUntil;

// One window the menus open.
struct Opening
{
    const char* menu;
    const char* item;
    const char* title;
};

class WindowPlacement : public twtest::ManagedProgram, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        if (GetParam())
            ManagedProgram::SetUp();
        else
            StartedProgram::SetUp();
    }

    // Chooses the menu item and answers where the window it opens was
    // placed; the window is closed again (and gone) before this returns.
    wxRect OpenAndClose(const Opening& opening)
    {
        const int id = MenuItem(opening.menu, opening.item);
        EXPECT_NE(id, wxNOT_FOUND);
        if (id == wxNOT_FOUND)
            return wxRect();
        wxRect placed;
        // Under a window manager, also until the manager has given it the
        // keyboard, the last thing it does for a window it shows.
        const std::string title = twtest::OpenUseAndClose(id, [&](GtkWindow* window) {
            placed = PlacedAt(window, GetParam());
            return !placed.IsEmpty() && (!GetParam() || gtk_window_is_active(window));
        });
        EXPECT_EQ(title, opening.title);
        return placed;
    }
};

} // namespace

TEST_P(WindowPlacement, EveryWindowOpensOverTheMainWindow)
{
    TwEditorFrame* frame = wxGetApp().m_frame;
    GtkWindow* main = GTK_WINDOW(frame->GetHandle());
    // Small, and away from the screen's corner where a window placed by
    // nobody opens; it fits the smallest screen.
    const wxRect asked(160, 120, 560, 400);
    frame->SetSize(asked);
    wxRect mainAt;
    ASSERT_TRUE(PumpUntil([&] {
        mainAt = PlacedAt(main, GetParam());
        return mainAt.Contains(asked.GetTopLeft()) && std::abs(mainAt.width - asked.width) < 8 &&
               std::abs(mainAt.height - asked.height) < 40;
    })) << "the main window is at "
        << mainAt.x << "," << mainAt.y << " " << mainAt.width << "x" << mainAt.height;

    // In the order a user met the windows in the screen's corner: the
    // Console, made at start-up; the Abbreviations Editor; Edit Macro after
    // Keybindings was opened and closed twice.
    const Opening openings[] = {
        {"Debug", "Console", "Console"},
        {"Preferences", "Abbreviations...", "Abbreviations Editor"},
        {"Preferences", "KeyBinder...", "Keybindings"},
        {"Preferences", "KeyBinder...", "Keybindings"},
        {"Tools", "Edit Macros", "Edit Macro"},
        {"File", "Export...", "Export file"},
        {"File", "Document properties...", "Document Properties"},
        {"File", "Print...", "Print"},
        {"File", "Printer page setup...", "Page Setup"},
        {"File", "Printer options...", "Printout options"},
        {"Edit", "Find...", "Find dialog"},
        {"Edit", "Replace...", "Replace dialog"},
        {"Edit", "Go To...", "Goto line"},
        {"Tools", "Convert EOL characters...", "Convert End of Line chars"},
        {"Tools", "Insert text...", "Insert Text"},
        {"View", "Scale font size", "Change text font size"},
        {"Preferences", "Show preference dialog...", "Editor Preferences"},
        {"Preferences", "Set tab width", "Set tab width"},
        {"Preferences", "EOL Mode", "Select EOL mode"},
        {"Preferences", "DragScroll...", "DragScroll"},
        {"Window", "Windows...", "Windows"},
        {"Help", "About...", "About editor"},
        {"Help", "Editor...", "Help for Tarnwick"},
        {"Help", "Tarnwick...", "Programming help Tarnwick"},
    };
    for (int round = 1; round <= 2; ++round) {
        for (const Opening& opening : openings) {
            SCOPED_TRACE(std::string(opening.title) + ", round " + std::to_string(round));
            mainAt = PlacedAt(main, GetParam());
            const wxPoint mainMiddle(mainAt.x + mainAt.width / 2, mainAt.y + mainAt.height / 2);
            const wxRect at = OpenAndClose(opening);
            if (at.IsEmpty())
                continue;
            // Its middle is the main window's, but where the screen's edge
            // pushed a window larger than the main window aside.
            const wxPoint middle(at.x + at.width / 2, at.y + at.height / 2);
            const int slackX = std::max(0, at.width - mainAt.width) / 2 + mainAt.width / 8;
            const int slackY = std::max(0, at.height - mainAt.height) / 2 + mainAt.height / 8;
            EXPECT_LE(std::abs(middle.x - mainMiddle.x), slackX)
                << "shown at " << at.x << "," << at.y << " " << at.width << "x" << at.height
                << ", the main window at " << mainAt.x << "," << mainAt.y << " " << mainAt.width
                << "x" << mainAt.height;
            EXPECT_LE(std::abs(middle.y - mainMiddle.y), slackY)
                << "shown at " << at.x << "," << at.y << " " << at.width << "x" << at.height
                << ", the main window at " << mainAt.x << "," << mainAt.y << " " << mainAt.width
                << "x" << mainAt.height;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, WindowPlacement, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& param) {
                             return param.param ? "UnderOpenbox" : "WithoutWindowManager";
                         });
