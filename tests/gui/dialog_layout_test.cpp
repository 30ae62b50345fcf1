// The generated layouts' shared images and the sizer hand-over contract.
#include "dialogs/dialog_layout.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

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
