// The generated layouts' shared images, the sizer hand-over contract and the
// number fields every layout makes.
#include "dialogs/dialog_layout.h"
#include "dialogs/insert_text_layout.h"
#include "dialogs/pref_layouts.h"
#include "dialogs/pref_styles_layout.h"
#include "dialogs/print_options_layout.h"
#include "platform/toolkit_sizes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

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

// Every number field of every layout is as wide as GTK needs to draw its text
// and both of its buttons, in the dialog that shows it: GTK's own least width,
// not the toolkit's estimate, which the fields are made with.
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
        auto* dialog = new wxDialog(nullptr, wxID_ANY, wxString::FromUTF8(l.name));
        l.layout(dialog, true, true);
        dialog->Fit();
        dialog->Show();
        twtest::PumpEvents();
        int fields = 0;
        for (wxWindow* child : dialog->GetChildren()) {
            auto* spin = wxDynamicCast(child, wxSpinCtrl);
            if (!spin)
                continue;
            ++fields;
            const int least = platform::ToolkitLeastSize(spin).x;
            EXPECT_GT(least, 0);
            EXPECT_GE(spin->GetSize().x, least) << spin->GetId();
        }
        EXPECT_GT(fields, 0);
        dialog->Destroy();
        twtest::PumpEvents();
    }
}
