// The small drag-to-split handle beside a split view's scroll bar. A native
// button cannot be made this small, so it is a window that draws itself.
#pragma once

#include <wx/window.h>

class TwEditorSplitButton : public wxWindow
{
public:
    // The id says which split a drag from it makes (ID_TWE_VSPLIT_BUTTON or
    // ID_TWE_HSPLIT_BUTTON); the cursor follows from it.
    TwEditorSplitButton(wxWindow* parent, wxWindowID id);

    // A handle for the mouse only: it shows no focus and takes no key, so
    // the keyboard never stops on it.
    bool AcceptsFocus() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);
    // Starts a drag: tells the parent chain with wxEVT_TWE_SPLIT_BEGIN.
    void OnLeftDown(wxMouseEvent& event);
};
