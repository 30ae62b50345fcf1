// Taking back a cancelled job's edits so that the undo history is as the
// job found it: Undo goes on to the user's own last edit and Redo brings
// none of the job's edits back.
#pragma once

class wxStyledTextCtrl;

// What the history looked like before a job's edits.
struct UndoHistoryState
{
    bool couldUndo = false;
    bool modified = false;
};

UndoHistoryState NoteUndoHistory(wxStyledTextCtrl& control);

// Takes back the last undo step (the cancelled job's edits, made in one
// group) and leaves nothing of it for Redo.
void TakeBackCancelledStep(wxStyledTextCtrl& control, const UndoHistoryState& before);
