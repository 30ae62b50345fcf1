// The edits that take away or put in a stretch of text at once, as large as
// the selection: the selection deleted, cut, typed over or duplicated, text
// pasted, whole lines cut. The control makes each as one change, which on a large document
// freezes the window for seconds, and so does its Undo; made here in
// stretches within one cancellable edit (undo_history.h), each is one undo
// step with progress and Cancel, and so are its Undo and Redo.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string_view>

class CancellableEdit;
class TwEditor;

// Whether the editor's selection is one stream of text, not empty: what the
// edits here take. Several selections, a rectangle and lines selected by the
// line selection mode are left to the control.
bool HasOneStreamSelection(const TwEditor& editor);

// Replaces [start, end) with the bytes as one undo step titled `title`, with
// progress and Cancel after half a second; cancelled, the document, its
// history and the view are as they were. Kept, `then` (when given) runs
// within the same step and the selection goes from anchor to caret (or where
// `then` leaves it). False when cancelled.
bool ReplaceInStretches(TwEditor& editor, const wxString& title, int start, int end,
                        std::string_view bytes, int anchor, int caret,
                        const std::function<void(CancellableEdit&)>& then = {});

// The selection deleted (Delete, Backspace), the caret where it began.
bool DeleteSelectionInStretches(TwEditor& editor, const wxString& title);

// The selection's text put in again right after it, the selection staying on
// the first copy, as the control's duplicate does.
bool DuplicateSelectionInStretches(TwEditor& editor);

// The bytes put in place of the selection (at the caret when none), the
// caret after them, the view showing it.
bool PasteInStretches(TwEditor& editor, std::string_view bytes);

// One of the control's own commands that change a line or two where the
// caret is (Line Delete, Line Transpose) as one cancellable step: quick
// itself, but the view it scrolls to (the end of a large document selected
// whole) is styled within the job, with progress and Cancel, rather than by
// the next paint in one go.
bool RunStyledStep(TwEditor& editor, const wxString& title, const std::function<void()>& command);

// The whole lines the selection touches, from the start of its first line to
// the start of the line after its last: what Line Cut and Line Copy take.
struct TouchedLines
{
    int start;
    int end;
};
TouchedLines TouchedLinesOf(const TwEditor& editor);
void SelectTouchedLines(TwEditor& editor);

// Line Delete and Line Transpose as the menu runs them: the control's own,
// run as RunStyledStep does. Several selections and rectangles are the
// control's.
void DeleteCaretLine(TwEditor& editor);
void TransposeCaretLine(TwEditor& editor);
