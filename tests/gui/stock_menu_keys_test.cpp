// The keys a menu item of a standard command shows and runs on, with the
// toolkit patch that takes GTK's stock keys off on and, where ctest runs this
// as PatchesOff.*, off: the test then shows what the toolkit does.
#include "drawn_menu_key.h"
#include "platform/toolkit/first_show.h"
#include "platform/toolkit/toolkit_patches.h"
#include "user_input.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

using platform::ToolkitPatch;
using platform::ToolkitPatchOn;

// A menu item of a standard command (a stock id) shows, and runs on, only the
// keys it was given; left to the toolkit, New without a key of its own shows
// and runs on GTK's stock Ctrl+N.
TEST(StockMenuKeys, AStandardCommandShowsAndRunsOnlyTheKeysItWasGiven)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Stock keys", wxDefaultPosition, wxSize(300, 200));
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    auto* file = new wxMenu;
    const wxMenuItem* newItem = file->Append(wxID_NEW, "New");
    const wxMenuItem* open = file->Append(wxID_OPEN, "Open\tCtrl+Shift+O");
    auto* bar = new wxMenuBar;
    bar->Append(file, "File");
    frame->SetMenuBar(bar);
    int newRan = 0;
    frame->Bind(
        wxEVT_MENU, [&newRan](wxCommandEvent&) { ++newRan; }, wxID_NEW);
    platform::ShowTopLevel(*frame);

    const bool onlyOwnKeys = ToolkitPatchOn(ToolkitPatch::NoStockMenuKeys);
    EXPECT_EQ(twtest::DrawnKeyOf(newItem).text, onlyOwnKeys ? "" : "Ctrl+N");
    EXPECT_EQ(twtest::DrawnKeyOf(open).text, "Shift+Ctrl+O");
    ASSERT_TRUE(twtest::GiveKeyboard(text));
    twtest::PressAndSettle('N', wxMOD_CONTROL, text);
    EXPECT_EQ(newRan, onlyOwnKeys ? 0 : 1);
    frame->Destroy();
    twtest::PumpEvents();
}
