// The generated layouts' shared images, the sizer hand-over contract and the
// number fields every layout makes.
#include "dialogs/dialog_layout.h"
#include "dialogs/insert_text_layout.h"
#include "dialogs/pref_layouts.h"
#include "dialogs/pref_styles_layout.h"
#include "dialogs/print_options_layout.h"
#include "gui/user_input.h"
#include "platform/toolkit/toolkit_sizes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

// After gtest's headers, whose names X11's macros would take.
#include "screen_capture.h"

TEST(DialogLayout, BitmapsHaveTheirSizesAndOtherIndexesAreNull)
{
    const wxBitmap help = GetLayoutBitmap(LAYOUT_BITMAP_HELP);
    ASSERT_TRUE(help.IsOk());
    EXPECT_EQ(help.GetWidth(), 15);
    EXPECT_EQ(help.GetHeight(), 15);

    const wxBitmap arrow = GetLayoutBitmap(LAYOUT_BITMAP_MENU_ARROW);
    ASSERT_TRUE(arrow.IsOk());
    EXPECT_EQ(arrow.GetWidth(), 5);
    EXPECT_EQ(arrow.GetHeight(), 9);

    EXPECT_FALSE(GetLayoutBitmap(2).IsOk());
    EXPECT_FALSE(GetLayoutBitmap(-1).IsOk());
}

TEST(DialogLayout, ArrowRowsWidenToTheMiddleAndNarrowAgain)
{
    const wxImage arrow = GetLayoutBitmap(LAYOUT_BITMAP_MENU_ARROW).ConvertToImage();
    const int widths[] = {1, 2, 3, 4, 5, 4, 3, 2, 1};
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 5; ++x) {
            const bool opaque =
                !arrow.HasMask() || !(arrow.GetRed(x, y) == arrow.GetMaskRed() &&
                                      arrow.GetGreen(x, y) == arrow.GetMaskGreen() &&
                                      arrow.GetBlue(x, y) == arrow.GetMaskBlue());
            const bool transparent = arrow.HasAlpha() ? arrow.GetAlpha(x, y) == 0 : !opaque;
            EXPECT_EQ(!transparent, x < widths[y]) << "x=" << x << " y=" << y;
        }
}

TEST(DialogLayout, SetSizerFalseLeavesTheParentsSizer)
{
    wxFrame frame(nullptr, wxID_ANY, wxS("layout"));
    auto* panel = new wxPanel(&frame);
    auto* previous = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(previous);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(40, 30)));
    EXPECT_EQ(FinishLayout(panel, top, true, false), top);
    EXPECT_EQ(panel->GetSizer(), previous);
    delete top;

    auto* second = new wxBoxSizer(wxVERTICAL);
    second->Add(new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(40, 30)));
    EXPECT_EQ(FinishLayout(panel, second, true, true), second);
    EXPECT_EQ(panel->GetSizer(), second);
    EXPECT_GE(panel->GetMinSize().GetWidth(), 40);
}

// Every number field of every layout shows its number and both of its
// buttons as GTK draws them at its least width: the field as drawn in its
// dialog begins as a field of that width drawn on its own, and ends as it
// ends; only the empty middle of the text may be wider.
TEST(DialogLayout, NumberFieldsShowTheirTextAndBothButtons)
{
    using Layout = wxSizer* (*)(wxWindow*, bool, bool);
    const struct
    {
        const char* name;
        Layout layout;
    } layouts[] = {
        {"print options", CreatePrintOptionsLayout},
        {"insert text", CreateInsertTextLayout},
        {"view", CreatePrefViewLayout},
        {"tabs and line ends", CreatePrefTabsEOLLayout},
        {"folding and wrapping", CreatePrefFoldWrapLayout},
        {"styles", CreatePrefStylesLayout},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        auto* dialog = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(l.name), wxPoint(40, 40));
        l.layout(dialog, true, true);
        dialog->Fit();
        dialog->Show();
        // The pointer stays off the fields, whose buttons light up under it.
        twtest::MovePointer(dialog->GetScreenPosition() - wxPoint(20, 20));
        std::vector<wxSpinCtrl*> fields;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* spin = wxDynamicCast(child, wxSpinCtrl))
                fields.push_back(spin);
        EXPECT_FALSE(fields.empty());
        // Room below the layout for the same field alone, drawn in the same
        // window so that it has the same state. The layout is let go of, so
        // that it keeps its place instead of stretching into the room.
        const wxSize laidOut = dialog->GetClientSize();
        wxSizer* const layout = dialog->GetSizer();
        dialog->SetSizer(nullptr, false);
        for (wxSpinCtrl* spin : fields) {
            SCOPED_TRACE(spin->GetId());
            auto* reference = new wxSpinCtrl(
                dialog, wxID_ANY, spin->GetTextValue(), wxPoint(10, laidOut.y + 10), wxDefaultSize,
                spin->GetWindowStyleFlag(), spin->GetMin(), spin->GetMax(), spin->GetValue());
            reference->SetFont(spin->GetFont());
            reference->Enable(spin->IsEnabled());
            const int least = platform::ToolkitLeastSize(reference).x;
            ASSERT_GT(least, 0);
            reference->SetSize(least, spin->GetSize().y);
            dialog->SetClientSize(std::max(laidOut.x, least + 20),
                                  laidOut.y + spin->GetSize().y + 20);
            // No field has the text cursor, which blinks, or its text
            // selected, as the first one has once it had the focus.
            gtk_window_set_focus(GTK_WINDOW(dialog->GetHandle()), nullptr);
            gtk_editable_select_region(GTK_EDITABLE(spin->GetHandle()), 0, 0);
            twtest::CaptureSettledWindow(dialog);
            // The window's pixels, at the display's scale.
            const double scale = dialog->GetContentScaleFactor();
            const wxImage drawn = twtest::CaptureShown(dialog, spin->GetScreenRect());
            const wxImage expected = twtest::CaptureShown(dialog, reference->GetScreenRect());
            // The corners are rounded over the background, which differs
            // where a field stands on a box.
            EXPECT_TRUE(twtest::ShowsAllOf(drawn, expected, wxHORIZONTAL, wxRound(4 * scale)))
                << "drawn " << drawn.GetWidth() << " wide, GTK's least width is " << least;
            reference->Hide();
        }
        dialog->SetSizer(layout);
        dialog->Destroy();
        twtest::PumpEvents();
    }
}
