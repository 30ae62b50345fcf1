// The drag-to-split handle of the split view.
#include "windows/tw_editor_split_button.h"

#include "editor/tw_editor_event.h"
#include "windows/splitter_geometry.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/splitter.h>

// Draws a small raised square and turns a left press on it into a split request. The id picks the
// split direction, for the cursor here and for the event in OnLeftDown; the splitter handling that
// event runs the rest of the drag.
TwEditorSplitButton::TwEditorSplitButton(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxSize(TWE_SPLIT_BUTTON_SIZE, TWE_SPLIT_BUTTON_SIZE),
               wxFULL_REPAINT_ON_RESIZE, wxT("button"))
{
    // OnPaint fills the whole client area, so erasing the background first would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // GTK walks its own focus chain (Tab, Ctrl+Tab): it must know too.
    SetCanFocus(false);
    SetCursor(
        wxCursor(SplitModeOfButton(id) == wxSPLIT_VERTICAL ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
    Bind(wxEVT_PAINT, &TwEditorSplitButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TwEditorSplitButton::OnLeftDown, this);
}

void TwEditorSplitButton::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    // A raised face: light top and left edges, dark bottom and right edges.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT)));
    dc.DrawLine(0, 0, size.x, 0);
    dc.DrawLine(0, 0, 0, size.y);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    // DrawLine leaves out its end point, so size.x reaches the last column, size.x - 1. Drawn
    // last, the shadow wins the two corners it shares with the highlight.
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
}

void TwEditorSplitButton::OnLeftDown(wxMouseEvent&)
{
    const int mode = SplitModeOfButton(GetId());
    if (mode == 0)
        return;
    wxCommandEvent begin(wxEVT_TWE_SPLIT_BEGIN, GetId());
    begin.SetInt(mode);
    begin.SetEventObject(this);
    // The splitter captures the mouse during this call, so the moves and the release go to it, not
    // to the button.
    GetEventHandler()->ProcessEvent(begin);
}
