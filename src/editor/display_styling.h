// Styling the text a view is about to show ahead of its paint, a piece at a
// time within a long job: left to the paint, it is styled in one go, which on
// a large document freezes the window after the job has ended.
#pragma once

#include <memory>
#include <vector>

class LongJob;
class TwEditor;
class wxStyledTextCtrl;
class wxWindowUpdateLocker;

// A line this long takes the control a noticeable time to lay out, and its
// lexer as long to colour: a lexer starts again from the start of a line, so
// that it colours a line in one call, which no job can interrupt. Styled
// here, such a line is coloured in a copy of the program
// (long_line_colouring.h).
constexpr int LONG_LINE_BYTES = 256 * 1024;

bool IsLongLine(const wxStyledTextCtrl& view, int line);
// The long lines the view shows, each once.
std::vector<int> LongLinesShown(wxStyledTextCtrl& view);

// Styles the document from where its styling stopped up to the position,
// asking the job between pieces as StyleUpToView does (the fold levels too:
// folding all needs the document styled to its end).
bool StyleUpTo(TwEditor& view, int target, LongJob& job, double shareFrom = 0.0,
               double shareUntil = 1.0);
// Styles the document from where its styling stopped to the end of what the
// view shows, asking the job between pieces with its share done, from
// `shareFrom` to `shareUntil`; false once the job is cancelled (the display
// styles the rest). What comes out is what the lexer gives the whole
// document at once, long lines and the lines after them included.
bool StyleUpToView(TwEditor& view, LongJob& job, double shareFrom = 0.0, double shareUntil = 1.0);

// Keeps a document's views from painting, from the first Check that finds
// one of them showing a long line until it goes: the control lays out every
// line it paints whole, without a pause, so that a paint let through by a
// job between two pieces of an edit whose lines are long (a Join's
// stretches, their Undo and Redo) would freeze the window for seconds each
// time. The job styles what shows and lays out its long lines itself before
// the hold goes.
class LongLinePaintHold
{
public:
    explicit LongLinePaintHold(TwEditor& editor);
    ~LongLinePaintHold();
    LongLinePaintHold(const LongLinePaintHold&) = delete;
    LongLinePaintHold& operator=(const LongLinePaintHold&) = delete;

    // After a piece of the edit: holds the paints once a view shows a long
    // line.
    void Check();
    void Release();

private:
    TwEditor& m_editor;
    std::vector<std::unique_ptr<wxWindowUpdateLocker>> m_held;
};
