// A scroll bar of the split view that hides itself while the document fits.
#include "windows/tw_editor_scroll_bar.h"

#include "platform/host/forked_work.h"
#include "windows/tw_editor_splitter.h"

TwEditorScrollBar::TwEditorScrollBar(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                     const wxSize& size, long style, const wxValidator& validator,
                                     const wxString& name)
    : wxScrollBar(parent, id, pos, size, style, validator, name)
{
}

void TwEditorScrollBar::SetScrollbar(int position, int thumbSize, int range, int pageSize,
                                     bool refresh)
{
    // A forked copy styling the document keeps off the toolkit, as the
    // editor it scrolls does.
    if (platform::InForkedCopy())
        return;
    wxScrollBar::SetScrollbar(position, thumbSize, range, pageSize, refresh);
    auto* splitter = dynamic_cast<TwEditorSplitter*>(GetParent());
    if (!splitter)
        return;
    const bool needed = thumbSize < range;
    if (needed != IsShown()) {
        Show(needed);
        splitter->LayoutScrollBars();
    }
}

void TwEditorScrollBar::SetThumbPosition(int position)
{
    if (platform::InForkedCopy())
        return;
    wxScrollBar::SetThumbPosition(position);
}
