// The preference dialog fits the screen it opens on: on a screen of 800 by
// 600 and with fonts half as large again (ctest runs it on screens of its own
// as SmallScreen.* and LargeFont.*), every tab is reached by the keyboard and
// every control of every page lies inside the window, with no complaint from
// GTK (any fails the test).
#include "pref_dialog_fixture.h"
#include "window_manager.h"

#include <wx/display.h>
#include <wx/uiaction.h>

#include <set>
#include <string>

namespace {

std::string Describe(const wxRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + " " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

// Every shown control on the page, however deep, with no children of its own
// (a panel or a box is where controls are, not one).
void CollectControls(wxWindow* window, std::vector<wxWindow*>& controls)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown() || child->IsTopLevel())
            continue;
        if (child->GetChildren().empty())
            controls.push_back(child);
        else
            CollectControls(child, controls);
    }
}

} // namespace

TEST_F(PrefDialogTest, FitsTheScreenWithEveryTabAndControlReachable)
{
    // The keyboard goes to the active window, as on a desktop.
    twtest::WindowManager openbox;
    ASSERT_TRUE(twtest::WindowManager::IsManaged());
    TwEditorPrefDialog& dialog = Open();
    ASSERT_TRUE(twtest::PumpUntil([&] { return dialog.IsShownOnScreen(); }));
    // Openbox frames a new window first and puts it in its place after.
    ASSERT_TRUE(twtest::PumpUntil(twtest::WindowManager::TopLevelsPlaced))
        << "openbox did not place the dialog";
    const wxRect screen = wxDisplay(&dialog).GetClientArea();
    const wxRect window = dialog.GetScreenRect();
    EXPECT_TRUE(screen.Contains(window))
        << "the dialog at " << Describe(window) << " on a screen of " << Describe(screen);
    const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    const wxRect visible = client.Intersect(screen);

    wxNotebook* notebook = dialog.GetNotebook();
    const int pages = int(notebook->GetPageCount());
    ASSERT_GT(pages, 0);
    EXPECT_TRUE(visible.Contains(notebook->GetScreenRect()))
        << "the notebook at " << Describe(notebook->GetScreenRect()) << " in " << Describe(visible);

    // On the tab row, where the keyboard's walk through the dialog comes to
    // it, the arrow key goes from tab to tab.
    notebook->SetSelection(0);
    dialog.Raise();
    ASSERT_TRUE(twtest::PumpUntil([&] { return dialog.IsActive(); }));
    notebook->SetFocus();
    ASSERT_TRUE(twtest::PumpUntil([&] { return wxWindow::FindFocus() == notebook; }));
    std::set<int> reached;
    for (int step = 0; step < pages; ++step) {
        const int page = notebook->GetSelection();
        reached.insert(page);
        SCOPED_TRACE(notebook->GetPageText(size_t(page)).utf8_string());
        wxWindow* shown = notebook->GetPage(size_t(page));
        const wxRect pageArea = shown->GetScreenRect().Intersect(visible);
        std::vector<wxWindow*> controls;
        CollectControls(shown, controls);
        for (wxWindow* control : controls) {
            const wxRect at = control->GetScreenRect();
            EXPECT_TRUE(pageArea.Contains(at))
                << control->GetClassInfo()->GetClassName() << " \""
                << control->GetLabel().utf8_string() << "\" at " << Describe(at)
                << ", the page shows " << Describe(pageArea);
        }
        wxUIActionSimulator keys;
        keys.Char(WXK_RIGHT);
        twtest::PumpUntil([&] { return notebook->GetSelection() != page; });
    }
    EXPECT_EQ(int(reached.size()), pages) << "tabs the keyboard reached";
}
