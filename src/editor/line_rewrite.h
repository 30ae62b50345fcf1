// Rewriting the lines of a range of a document within one cancellable edit
// (undo_history.h): each line's new text is found without the control, the
// changed lines close together are replaced as one stretch told to nobody,
// and a line with marks or in a folded fold on its own, within itself, so
// that marks stay on their lines and folds stay folded; the selection moves
// with the text. The commands that change many lines at once go through
// here: case changes, indenting, tabs and blanks, trailing blanks, inserted
// text, columns and Ruby Beautify.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CancellableEdit;
class LongJob;
class TwEditor;
class wxStyledTextCtrl;

// One line of the range: its number and its text within the range, without
// its line end. Sets `rewritten` and answers true to change the line.
using LineRewriter = std::function<bool(int line, std::string_view text, std::string& rewritten)>;

// A position that moves with the rewritten text (an end of the selection). A
// change that replaces text leaves a position before it alone, moves one
// after it by the change in length, and one inside it to the same offset in
// the new text (at most its end). Text put in right at the position moves it
// past the text when `movesOnInsert` says so; MovesUnlessAtLineStart keeps a
// position at the start of its line there, so that whole lines selected stay
// selected whole.
struct MovingPosition
{
    enum Insert
    {
        Stays,
        Moves,
        MovesUnlessAtLineStart,
    };
    int* pos;
    Insert movesOnInsert = MovesUnlessAtLineStart;
};

// The document's bytes of [start, end), read a piece at a time with goOn
// asked after each: tens of megabytes take tenths of a second to copy. False
// once goOn answers false.
bool ReadTextAsking(wxStyledTextCtrl& control, int start, int end, std::string& text,
                    const std::function<bool()>& goOn);

// Rewrites the lines of [start, end) of the edit's document, asking the job
// between them with its share done (from doneFrom to doneUntil). False once
// the job is cancelled: the edit takes back what was written when it goes.
bool RewriteLines(TwEditor& editor, CancellableEdit& edit, LongJob& job, int start, int end,
                  const LineRewriter& rewrite, const std::vector<MovingPosition>& moving,
                  double doneFrom = 0.0, double doneUntil = 1.0);

// Selects from anchor to caret in one change of the selection, without
// scrolling the view: the toolkit copies a selection into the primary
// selection at every change of it, which for a large one takes a while.
void SelectInPlace(wxStyledTextCtrl& view, int anchor, int caret);

// A whole command that rewrites lines of the editor's document: one undo
// step, with progress and Cancel after half a second (cancelled, the
// document, its history and the view are as they were), the selection moved
// with the text (or put where `reselect` says, given the moved anchor and
// caret) and what the view shows styled before it paints. False when no
// line changed or the user cancelled.
bool RunLineRewrite(TwEditor& editor, const wxString& title, int start, int end,
                    const LineRewriter& rewrite,
                    MovingPosition::Insert anchorOnInsert = MovingPosition::MovesUnlessAtLineStart,
                    MovingPosition::Insert caretOnInsert = MovingPosition::MovesUnlessAtLineStart,
                    const std::function<void(int& anchor, int& caret)>& reselect = {});
