// What the editor keeps in a document's undo history besides the text: an
// edit that may be cancelled half-way, made in pieces that Undo and Redo walk
// whole, and the line end a conversion typed. All use marks, actions of the
// history that change no text, which the editor acts on when Undo or Redo
// meets them (FollowUndoMark).
#pragma once

#include "editor/display_styling.h"

#include <wx/string.h>

#include <functional>
#include <string_view>

class LongJob;
class TwEditor;
class wxStyledTextEvent;

// The line end a document types and whether it keeps it whatever the
// preference becomes.
struct TypedLineEnd
{
    int mode = 0;
    bool own = false;
};

// An edit of many changes that the user may cancel while it is made (a long
// job's writing). Its changes are one step for the user: Undo and Redo take
// it whole, walking its pieces with progress when that takes long (see
// UndoWholeStep). Kept, the step stays; ended without Keep, the document, its
// undo history (Undo reaches the user's own last edit, Redo brings none of
// the edit back), whether it is modified and the view (caret, selection,
// scroll position, target) are as it found them. Changes within a line are
// made, undone and redone without telling anyone of each: breakpoints and
// markers need no telling when no line comes or goes, and on a large document
// the telling costs more than the changes.
class CancellableEdit
{
public:
    explicit CancellableEdit(TwEditor& editor);
    ~CancellableEdit();
    CancellableEdit(const CancellableEdit&) = delete;
    CancellableEdit& operator=(const CancellableEdit&) = delete;

    // Replaces the text between two positions; returns the length written.
    int Replace(int start, int end, const char* bytes, size_t size);
    int Replace(int start, int end, const wxString& text);
    // Replaces text across line ends with text that has as many of them, in
    // one change told to nobody, as a change within a line is: the caller
    // sees to it that the lines after the first one it reaches hold no marks
    // and no folded lines, which taking them away would lose, so that as far
    // as anyone but the control can tell no line came or went.
    int ReplaceAcrossLines(int start, int end, const char* bytes, size_t size);
    // Replaces the text between two positions with the bytes in stretches of a
    // quarter of a megabyte at most, each told to everyone as it is made (a
    // deletion without the text it took away, which nobody reads) and each a
    // piece of the step on its own, so that this and the step's Undo and Redo
    // answer between stretches: the text goes from its end backwards (a whole
    // document of up to 12 MB in one change, which the control makes far
    // quicker, and so its Undo and Redo), then the bytes go in from their start,
    // a stretch with no line end parted from the next by a line end of the
    // edit's own until the last piece takes them all away. Asks the job before
    // each stretch with its share done (from doneFrom to doneUntil); false once
    // the job is cancelled. Once a view shows a long line, the document's views
    // paint no more until the edit is kept or taken back (see
    // LongLinePaintHold): the caller styles what shows and lays it out within
    // the job.
    bool ReplaceInStretches(int start, int end, std::string_view bytes, LongJob& job,
                            double doneFrom = 0.0, double doneUntil = 1.0);
    // Gives the line the line end `eol` (CR LF, CR or LF) in place of its
    // own, a character at a time so that no line comes or goes at any moment
    // and nobody need be told; the last line, without a line end, keeps none.
    // False when the line ends so already.
    bool ChangeLineEnd(int line, std::string_view eol);
    // Runs a change the control makes itself (several of its own edits) as
    // a piece of the edit of its own, told to everyone as it is made.
    void Run(const std::function<void()>& change);
    // Puts in the edit that the document went from typing `before` to typing
    // `after`, so that Undo and Redo bring the line end back with the text.
    void MarkLineEndChange(const TypedLineEnd& before, const TypedLineEnd& after);
    // The edit stays as one undo step.
    void Keep();
    bool Wrote() const { return m_wrote; }

private:
    // The edit's first action begins its step with the mark Undo walks to.
    void Begin();
    void Insert(int pos, std::string_view bytes);
    void Delete(int start, int end);
    // Counts a change and the bytes it took away and put in; enough of
    // either end a piece of the step.
    void Changed(size_t bytesMoved = 1);
    // Ends the piece of the step here.
    void EndPiece();
    void SetQuiet(bool quiet);
    void TakeBack();

    TwEditor& m_editor;
    int m_anchor;
    int m_caret;
    int m_firstLine;
    int m_xOffset;
    int m_targetStart;
    int m_targetEnd;
    bool m_couldUndo;
    bool m_modified;
    bool m_wrote = false;
    bool m_quiet = false;
    bool m_kept = false;
    int m_changesInPiece = 0;
    size_t m_bytesInPiece = 0;
    // Last: it goes after the destructor has taken the edit back.
    LongLinePaintHold m_unpainted;
};

// Undo and Redo as the user has them: the last step whole. A step of a
// cancellable edit is walked a piece at a time, with a progress window and
// Cancel after a while; cancelled, the pieces walked so far go back, and the
// document and the view are as before the command. The text the view shows
// afterwards is styled within the walk, so that the first paint has little
// left to do.
void UndoWholeStep(TwEditor& editor);
void RedoWholeStep(TwEditor& editor);

// Follows a change of the document: acts on a mark that Undo or Redo met.
void FollowUndoMark(TwEditor& editor, const wxStyledTextEvent& event);
