// What every generated dialog layout shares: the two ids of its unnamed
// controls, the sizer hand-over to the parent, and the two small images.
#pragma once

#include <wx/bitmap.h>
#include <wx/sizer.h>
#include <wx/window.h>

// Control ids of the generated layouts lie in this range; each one that code
// looks up belongs to exactly one control of one layout.
constexpr int ID_TWE_DLG_FIRST = 20000;
constexpr int ID_TWE_DLG_LAST = 20117;

// Every static text and every horizontal static line of every layout; no
// code looks them up, so they all share one id each.
constexpr int ID_TWE_DLG_STATIC_LINE = 20002;
constexpr int ID_TWE_DLG_STATIC_TEXT = 20017;

// Indexes of GetLayoutBitmap.
enum
{
    LAYOUT_BITMAP_HELP = 0,       // 15 x 15 yellow question mark
    LAYOUT_BITMAP_MENU_ARROW = 1, // 5 x 9 triangle pointing right
};

// A new bitmap for each call; any other index gives the null bitmap.
wxBitmap GetLayoutBitmap(int index);

// The ending every layout function shares: with setSizer the sizer becomes the
// parent's (deleting a previous one) and with fit as well it sets the parent's
// size hints from its content. Returns top.
wxSizer* FinishLayout(wxWindow* parent, wxSizer* top, bool fit, bool setSizer);

// The rule and the centred OK (default) and Cancel row that close the tool
// dialogs' layouts; buttonGap adds a spacer of that size between the buttons
// and rowBorder is the border flag of the row in top.
void AddOkCancelRow(wxWindow* parent, wxSizer* top, int buttonGap, int rowBorder);
