// Taking back a cancelled job's edits without leaving them for Redo.
#include "editor/undo_history.h"

#include <wx/stc/stc.h>

namespace {

// The token of the mark that stands on the redo side of a taken-back step.
constexpr int CANCEL_MARK = 0x54774a43;

void OnCancelMark(wxStyledTextEvent& event)
{
    event.Skip();
    const int type = event.GetModificationType();
    if (!(type & wxSTC_MOD_CONTAINER) || !(type & wxSTC_PERFORMED_REDO) ||
        event.GetToken() != CANCEL_MARK)
        return;
    // The mark changes no text but would move the document off its saved
    // state; the control refuses an undo while it redoes, so it is taken
    // back just after.
    if (auto* control = wxDynamicCast(event.GetEventObject(), wxStyledTextCtrl))
        control->CallAfter([control] { control->Undo(); });
}

} // namespace

UndoHistoryState NoteUndoHistory(wxStyledTextCtrl& control)
{
    return UndoHistoryState{control.CanUndo(), control.GetModify()};
}

void TakeBackCancelledStep(wxStyledTextCtrl& control, const UndoHistoryState& before)
{
    control.Undo();
    if (!before.couldUndo && !before.modified) {
        // Nothing to keep: the history is empty again, at the saved state.
        control.EmptyUndoBuffer();
        return;
    }
    // The control keeps an undone step for Redo until a new action is
    // recorded. A mark that changes nothing is recorded in its place and
    // taken back, so Undo reaches the user's own edits as before and Redo
    // meets only the mark, which it takes back again.
    control.Unbind(wxEVT_STC_MODIFIED, &OnCancelMark);
    control.Bind(wxEVT_STC_MODIFIED, &OnCancelMark);
    control.AddUndoAction(CANCEL_MARK, 0);
    control.Undo();
}
