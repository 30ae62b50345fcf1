// Styling ahead of the paint; see display_styling.h.
#include "editor/display_styling.h"

#include "editor/tw_editor.h"
#include "ui/long_job.h"

#include <wx/stc/stc.h>

#include <algorithm>

namespace {
// Bytes styled between two asks of the job: a few milliseconds of a lexer's work.
constexpr int PIECE_BYTES = 256 * 1024;
} // namespace

bool StyleUpToView(wxStyledTextCtrl& view, LongJob& job, double shareFrom, double shareUntil)
{
    const int lastShown =
        view.DocLineFromVisible(view.GetFirstVisibleLine() + view.LinesOnScreen());
    const int target = lastShown + 1 < view.GetLineCount() ? view.PositionFromLine(lastShown + 1)
                                                           : view.GetLength();
    return StyleUpTo(view, target, job, shareFrom, shareUntil);
}

bool StyleUpTo(wxStyledTextCtrl& view, int target, LongJob& job, double shareFrom,
               double shareUntil)
{
    const int from = view.GetEndStyled();
    while (view.GetEndStyled() < target) {
        const int start = view.GetEndStyled();
        // Lexers start again from the start of a line: a piece ends with a
        // line, and a very long line is one piece.
        const int line = view.LineFromPosition(std::min(target, start + PIECE_BYTES));
        const int end =
            line + 1 < view.GetLineCount() ? view.PositionFromLine(line + 1) : view.GetLength();
        view.Colourise(start, std::min(target, end));
        // A document without a lexer is styled by nobody.
        if (view.GetEndStyled() <= start)
            return true;
        const double done = double(view.GetEndStyled() - from) / std::max(1, target - from);
        if (!job.Continue(shareFrom + (shareUntil - shareFrom) * done))
            return false;
    }
    return true;
}
