// Window-free geometry of the split view.
#include "windows/splitter_geometry.h"

#include "ui/command_ids.h"

#include <wx/splitter.h>

#include <algorithm>

// Works out, from plain sizes and flags, where the parts of a split view go and where a drag may
// split it. ComputeSplitterLayout places the editor, bars and buttons within the border, and
// SplitterCornerRect takes the resulting vertical bar to find the area left over below it. The
// remaining functions map a button to a split mode and test points against it.
TwSplitterLayout ComputeSplitterLayout(const TwSplitterLayoutInput& in)
{
    const int w = in.client.x;
    const int h = in.client.y;
    const int b = in.border;
    const int vw = in.vbarWidth;
    const int hh = in.hbarHeight;
    const int bt = in.hasHSplitButton ? TWE_SPLIT_BUTTON_SIZE : 0;
    const int bl = in.hasVSplitButton ? TWE_SPLIT_BUTTON_SIZE : 0;

    // A window smaller than its bars gets empty rectangles, never negative
    // sizes, which the toolkit refuses.
    const auto length = [](int size) { return std::max(0, size); };
    // With a 200 by 100 client, border 1, bars of 16 and both buttons, the editor is 182 by 82 at
    // (1, 1). The vertical bar starts at y 7, below its button, and is 76 high.
    TwSplitterLayout out;
    out.editor = wxRect(b, b, length(w - vw - 2 * b), length(h - hh - 2 * b));
    if (vw != 0)
        out.vbar = wxRect(w - vw - b, b + bt, vw, length(h - hh - bt - 2 * b));
    if (hh != 0)
        out.hbar = wxRect(b, h - hh - b, length(w - vw - bl - 2 * b), hh);
    out.showHSplitButton = in.hasHSplitButton && vw != 0;
    if (out.showHSplitButton)
        out.hsplitButton = wxRect(w - vw - b, b, vw, bt);
    // It overlaps the horizontal bar's last pixel.
    out.showVSplitButton = in.hasVSplitButton && hh != 0;
    if (out.showVSplitButton)
        out.vsplitButton = wxRect(w - vw - bl - b - 1, h - hh - b, bl, hh);
    out.paintCorner = vw != 0 && hh != 0;
    return out;
}

wxRect SplitterCornerRect(const wxRect& vbar, const wxSize& client)
{
    // The corner takes in the bar's last row and one column to its left. A bar at (183, 7) sized
    // 16 by 76 in a 200 by 100 client gives (182, 82), 18 by 19.
    const int x = vbar.x - 1;
    const int y = vbar.y + vbar.height - 1;
    const wxRect corner(x, y, client.x - vbar.x + 1, client.y - y + 1);
    return (corner.width > 0 && corner.height > 0) ? corner : wxRect();
}

int SplitModeOfButton(int buttonId)
{
    switch (buttonId) {
    case ID_TWE_VSPLIT_BUTTON:
        return wxSPLIT_VERTICAL;
    case ID_TWE_HSPLIT_BUTTON:
        return wxSPLIT_HORIZONTAL;
    default:
        return 0;
    }
}

bool LiesInsideAlong(const wxRect& rect, const wxPoint& point, int mode)
{
    switch (mode) {
    case wxSPLIT_VERTICAL:
        // Both edge pixels are excluded: x 10 and width 5 accept 11 to 13.
        return rect.x < point.x && point.x < rect.x + rect.width - 1;
    case wxSPLIT_HORIZONTAL:
        return rect.y < point.y && point.y < rect.y + rect.height - 1;
    default:
        return false;
    }
}

wxRect SplitDropArea(const wxRect& editor)
{
    wxRect area(editor);
    area.Inflate(-TWE_SPLIT_DROP_MARGIN, -TWE_SPLIT_DROP_MARGIN);
    return area;
}
