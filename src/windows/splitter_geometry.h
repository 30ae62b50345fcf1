// Window-free geometry of the split view: where the editor, its own scroll
// bars and the two drag-to-split buttons go, and where a drag may split.
#pragma once

#include <wx/gdicmn.h>

// Size of the drag-to-split buttons across the bar they sit on.
constexpr int TWE_SPLIT_BUTTON_SIZE = 6;
// A drag must end this far inside the editor to split it.
constexpr int TWE_SPLIT_DROP_MARGIN = 10;

// What the splitter's client area holds when it places the bars itself.
struct TwSplitterLayoutInput
{
    wxSize client;                // the splitter's client size
    int border = 0;               // the splitter's border size
    int vbarWidth = 0;            // 0 when there is no shown vertical bar
    int hbarHeight = 0;           // 0 when there is no shown horizontal bar
    bool hasHSplitButton = false; // the button above the vertical bar
    bool hasVSplitButton = false; // the button at the right of the horizontal bar
};

struct TwSplitterLayout
{
    wxRect editor;
    wxRect vbar;         // meaningful when vbarWidth != 0
    wxRect hbar;         // meaningful when hbarHeight != 0
    wxRect hsplitButton; // meaningful when showHSplitButton
    wxRect vsplitButton; // meaningful when showVSplitButton
    bool showHSplitButton = false;
    bool showVSplitButton = false;
    bool paintCorner = false; // both bars shown: the corner between them needs paint
};

TwSplitterLayout ComputeSplitterLayout(const TwSplitterLayoutInput& in);

// The corner below the vertical bar that no child covers; empty when there is none.
wxRect SplitterCornerRect(const wxRect& vbar, const wxSize& client);

// Split mode started by a split button id: wxSPLIT_VERTICAL, wxSPLIT_HORIZONTAL or 0.
int SplitModeOfButton(int buttonId);

// Whether the point lies strictly inside the rectangle across the split line of
// the mode (x for a vertical split, y for a horizontal one); never for mode 0.
bool LiesInsideAlong(const wxRect& rect, const wxPoint& point, int mode);

// The part of the editor's rectangle where a drag may end and split.
wxRect SplitDropArea(const wxRect& editor);
