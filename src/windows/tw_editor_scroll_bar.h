// A scroll bar that the split view places beside its editor itself; it shows
// only while the document does not fit in its direction.
#pragma once

#include <wx/scrolbar.h>

class TwEditorScrollBar : public wxScrollBar
{
public:
    TwEditorScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxSB_HORIZONTAL,
                      const wxValidator& validator = wxDefaultValidator,
                      const wxString& name = wxASCII_STR(wxScrollBarNameStr));

    // Also shows or hides the bar and lays out a split view parent when
    // whether the thumb covers the whole range changed.
    void SetScrollbar(int position, int thumbSize, int range, int pageSize,
                      bool refresh = true) override;
    void SetThumbPosition(int position) override;
};
