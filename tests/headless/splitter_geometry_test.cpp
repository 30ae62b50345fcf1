// Where the split view puts its editor, scroll bars and split buttons, and
// where a drag from a split button may end.
#include "ui/command_ids.h"
#include "windows/splitter_geometry.h"

#include <gtest/gtest.h>
#include <wx/splitter.h>

// Checks the layout arithmetic of the split view on plain sizes, with no window created.
// ComputeSplitterLayout turns a client size, a border and two bar thicknesses into rectangles and
// show flags. SplitterCornerRect works out the patch under the vertical bar. For a drag,
// SplitModeOfButton turns a button id into a split direction, SplitDropArea shrinks a rectangle by
// a margin, and LiesInsideAlong tests a point against such an area along that direction. The
// expected values are spelled as sums so that the part taken by each bar, button and border stays
// visible.
TEST(SplitterGeometry, LayoutWithBothBarsAndButtons)
{
    TwSplitterLayoutInput in;
    in.client = wxSize(400, 300);
    in.border = 2;
    in.vbarWidth = 15;
    in.hbarHeight = 14;
    in.hasHSplitButton = in.hasVSplitButton = true;
    const TwSplitterLayout out = ComputeSplitterLayout(in);

    // The border counts on both sides, hence the 4: the editor is 381 by 282.
    EXPECT_EQ(out.editor, wxRect(2, 2, 400 - 15 - 4, 300 - 14 - 4));
    // The horizontal-split button sits on top of the vertical bar ...
    EXPECT_EQ(out.hsplitButton, wxRect(400 - 15 - 2, 2, 15, 6));
    // The bar starts at y 8 and is 276 high, so it ends at row 283, just above the horizontal bar
    // at 284.
    EXPECT_EQ(out.vbar, wxRect(400 - 15 - 2, 2 + 6, 15, 300 - 14 - 6 - 4));
    // ... and the vertical-split one at the right end of the horizontal bar,
    // over its last pixel.
    EXPECT_EQ(out.hbar, wxRect(2, 300 - 14 - 2, 400 - 15 - 6 - 4, 14));
    EXPECT_EQ(out.vsplitButton, wxRect(400 - 15 - 6 - 2 - 1, 300 - 14 - 2, 6, 14));
    // The bar covers x 2 to 376 and the button starts at 376, so they share that one column.
    EXPECT_EQ(out.hbar.GetRight(), out.vsplitButton.x);
    EXPECT_TRUE(out.showHSplitButton);
    EXPECT_TRUE(out.showVSplitButton);
    EXPECT_TRUE(out.paintCorner);
}

TEST(SplitterGeometry, AWindowSmallerThanItsBarsGetsNoNegativeSize)
{
    // The default size of a window not laid out yet.
    TwSplitterLayoutInput in;
    in.client = wxSize(20, 20);
    in.border = 2;
    in.vbarWidth = 15;
    in.hbarHeight = 14;
    in.hasHSplitButton = in.hasVSplitButton = true;
    const TwSplitterLayout out = ComputeSplitterLayout(in);

    // The editor still has 20 - 15 - 4 = 1 by 20 - 14 - 4 = 2. The bars would come to 20 - 14 - 6
    // - 4 = -4 and 20 - 15 - 6 - 4 = -5, and are held at 0.
    EXPECT_EQ(out.editor.GetSize(), wxSize(1, 2));
    EXPECT_EQ(out.vbar.GetSize(), wxSize(15, 0));
    EXPECT_EQ(out.hbar.GetSize(), wxSize(0, 14));
}

TEST(SplitterGeometry, HiddenBarsGiveTheEditorTheirRoom)
{
    const struct
    {
        const char* name;
        int vbar, hbar;
        wxSize editor;
        bool hbutton, vbutton;
    } cases[] = {
        {"no bars", 0, 0, wxSize(400, 300), false, false},
        {"vertical only", 15, 0, wxSize(385, 300), true, false},
        {"horizontal only", 0, 14, wxSize(400, 286), false, true},
    };
    for (const auto& c : cases) {
        TwSplitterLayoutInput in;
        in.client = wxSize(400, 300);
        in.vbarWidth = c.vbar;
        in.hbarHeight = c.hbar;
        // Both buttons are asked for in each case, yet one shows only with the bar it sits on: the
        // horizontal-split button needs the vertical bar, and the other way round.
        in.hasHSplitButton = in.hasVSplitButton = true;
        const TwSplitterLayout out = ComputeSplitterLayout(in);
        EXPECT_EQ(out.editor, wxRect(wxPoint(0, 0), c.editor)) << c.name;
        EXPECT_EQ(out.showHSplitButton, c.hbutton) << c.name;
        EXPECT_EQ(out.showVSplitButton, c.vbutton) << c.name;
        EXPECT_FALSE(out.paintCorner) << c.name;
    }
}

TEST(SplitterGeometry, BarsWithoutButtonsReachTheEdges)
{
    TwSplitterLayoutInput in;
    in.client = wxSize(400, 300);
    in.vbarWidth = 15;
    in.hbarHeight = 14;
    const TwSplitterLayout out = ComputeSplitterLayout(in);
    // With no button the 6 pixels go back to the bar: 300 - 14 = 286, starting at 0.
    EXPECT_EQ(out.vbar, wxRect(385, 0, 15, 286));
    EXPECT_EQ(out.hbar, wxRect(0, 286, 385, 14));
    EXPECT_FALSE(out.showHSplitButton);
    EXPECT_FALSE(out.showVSplitButton);
}

TEST(SplitterGeometry, CornerBelowTheVerticalBar)
{
    // The patch starts one pixel left of the bar and one above its end: x 385 - 1, y 8 + 278 - 1.
    EXPECT_EQ(SplitterCornerRect(wxRect(385, 8, 15, 278), wxSize(400, 300)),
              wxRect(384, 285, 16, 16));
    // A bar reaching the bottom-right corner leaves a one-pixel strip; one
    // beyond the client area leaves nothing.
    EXPECT_EQ(SplitterCornerRect(wxRect(385, 0, 15, 300), wxSize(400, 300)),
              wxRect(384, 299, 16, 2));
    EXPECT_TRUE(SplitterCornerRect(wxRect(385, 0, 15, 305), wxSize(400, 300)).IsEmpty());
}

TEST(SplitterGeometry, ButtonIdsGiveTheSplitMode)
{
    EXPECT_EQ(SplitModeOfButton(ID_TWE_VSPLIT_BUTTON), wxSPLIT_VERTICAL);
    EXPECT_EQ(SplitModeOfButton(ID_TWE_HSPLIT_BUTTON), wxSPLIT_HORIZONTAL);
    // An id that is no split button gives 0, a mode for which LiesInsideAlong answers false even
    // in the middle of the rectangle.
    EXPECT_EQ(SplitModeOfButton(ID_TWE_VSCROLLBAR), 0);
}

TEST(SplitterGeometry, InsideAlongTheSplitLineIsStrict)
{
    // Only the coordinate across the split line counts, so y 500 passes for a vertical split. Both
    // edge pixels are outside: 10 < x < 109.
    const wxRect r(10, 20, 100, 50); // x 10..109, y 20..69
    const struct
    {
        const char* name;
        wxPoint point;
        int mode;
        bool inside;
    } cases[] = {
        {"vertical, on the left edge", wxPoint(10, 0), wxSPLIT_VERTICAL, false},
        {"vertical, just right of it", wxPoint(11, 500), wxSPLIT_VERTICAL, true},
        {"vertical, last but one column", wxPoint(108, 0), wxSPLIT_VERTICAL, true},
        {"vertical, last column", wxPoint(109, 0), wxSPLIT_VERTICAL, false},
        {"horizontal, below the top", wxPoint(-5, 21), wxSPLIT_HORIZONTAL, true},
        {"horizontal, on the top", wxPoint(50, 20), wxSPLIT_HORIZONTAL, false},
        {"horizontal, last row", wxPoint(50, 69), wxSPLIT_HORIZONTAL, false},
        {"no mode", wxPoint(50, 40), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LiesInsideAlong(r, c.point, c.mode), c.inside) << c.name;
}

TEST(SplitterGeometry, DropAreaKeepsTenPixelsFromTheEdges)
{
    EXPECT_EQ(SplitDropArea(wxRect(0, 0, 300, 200)), wxRect(10, 10, 280, 180));
    // A side shorter than the two margins collapses to nothing, centred.
    const wxRect thin = SplitDropArea(wxRect(0, 0, 300, 16));
    // 16 is less than 10 + 10, so the height becomes 0 at the middle, 16 / 2 = 8. The strict test
    // then rejects even y 8, and no drop can split there.
    EXPECT_EQ(thin.height, 0);
    EXPECT_EQ(thin.y, 8);
    EXPECT_FALSE(LiesInsideAlong(thin, wxPoint(100, 8), wxSPLIT_HORIZONTAL));
}
