// Styling the text a view is about to show ahead of its paint, a piece at a
// time within a long job: left to the paint, it is styled in one go, which on
// a large document freezes the window after the job has ended.
#pragma once

class LongJob;
class wxStyledTextCtrl;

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
