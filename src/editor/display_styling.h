// Styling the text a view is about to show ahead of its paint, a piece at a
// time within a long job: left to the paint, it is styled in one go, which on
// a large document freezes the window after the job has ended.
#pragma once

class LongJob;
class wxStyledTextCtrl;

// A line this long takes the control a noticeable time to lay out, and its
// lexer as long to colour: a lexer starts again from the start of a line, so
// that it colours a line in one call, which no job can interrupt.
constexpr int LONG_LINE_BYTES = 256 * 1024;
// How much of a long line its lexer colours when styled here, as much as of
// any other line; the rest takes the lexer's default style (plain text), as
// a line of megabytes would freeze the window for seconds otherwise.
constexpr int LEXED_OF_LONG_LINE = LONG_LINE_BYTES;

bool IsLongLine(const wxStyledTextCtrl& view, int line);

// Styles the document from where its styling stopped up to the position,
// asking the job between pieces as StyleUpToView does (the fold levels too:
// folding all needs the document styled to its end).
bool StyleUpTo(wxStyledTextCtrl& view, int target, LongJob& job, double shareFrom = 0.0,
               double shareUntil = 1.0);
// Styles the document from where its styling stopped to the end of what the
// view shows, asking the job between pieces with its share done, from
// `shareFrom` to `shareUntil`; false once the job is cancelled (the display
// styles the rest).
bool StyleUpToView(wxStyledTextCtrl& view, LongJob& job, double shareFrom = 0.0,
                   double shareUntil = 1.0);
