// Styling ahead of the paint; see display_styling.h.
#include "editor/display_styling.h"

#include "editor/long_line_colouring.h"
#include "editor/tw_editor.h"
#include "ui/long_job.h"

#include <wx/stc/stc.h>
#include <wx/wupdlock.h>

#include <algorithm>

namespace {
// Bytes styled between two asks of the job: a few milliseconds of a lexer's
// work. No line shorter than this can lie wholly within a piece, so only a
// piece's first or last line can be a long one.
constexpr int PIECE_BYTES = LONG_LINE_BYTES;

int EndOfLine(const wxStyledTextCtrl& view, int line)
{
    return line + 1 < view.GetLineCount() ? view.PositionFromLine(line + 1) : view.GetLength();
}
} // namespace

bool IsLongLine(const wxStyledTextCtrl& view, int line)
{
    return view.LineLength(line) >= LONG_LINE_BYTES;
}

std::vector<int> LongLinesShown(wxStyledTextCtrl& view)
{
    std::vector<int> longLines;
    const int first = view.GetFirstVisibleLine();
    for (int shown = first; shown <= first + view.LinesOnScreen(); ++shown) {
        const int line = view.DocLineFromVisible(shown);
        if (line >= view.GetLineCount())
            break;
        if (IsLongLine(view, line) && (longLines.empty() || longLines.back() != line))
            longLines.push_back(line);
    }
    return longLines;
}

bool StyleUpToView(TwEditor& view, LongJob& job, double shareFrom, double shareUntil)
{
    const int lastShown =
        view.DocLineFromVisible(view.GetFirstVisibleLine() + view.LinesOnScreen());
    const int target = lastShown + 1 < view.GetLineCount() ? view.PositionFromLine(lastShown + 1)
                                                           : view.GetLength();
    return StyleUpTo(view, target, job, shareFrom, shareUntil);
}

bool StyleUpTo(TwEditor& view, int target, LongJob& job, double shareFrom, double shareUntil)
{
    const int from = view.GetEndStyled();
    while (view.GetEndStyled() < target) {
        const int start = view.GetEndStyled();
        const int first = view.LineFromPosition(start);
        if (IsLongLine(view, first)) {
            const LongLineColouring coloured = ColourFromLongLine(view, first, target, job);
            if (coloured == LongLineColouring::Cancelled)
                return false;
            // A document without a lexer is styled by nobody.
            if (coloured == LongLineColouring::NoLexer)
                return true;
        } else {
            // Lexers start again from the start of a line: a piece ends with
            // a line, and before a long one.
            int line = view.LineFromPosition(std::min(target, start + PIECE_BYTES));
            if (line > first && IsLongLine(view, line))
                --line;
            view.Colourise(start, std::min(target, EndOfLine(view, line)));
            if (view.GetEndStyled() <= start)
                return true;
        }
        const double done = double(view.GetEndStyled() - from) / std::max(1, target - from);
        if (!job.Continue(shareFrom + (shareUntil - shareFrom) * done))
            return false;
    }
    return true;
}

LongLinePaintHold::LongLinePaintHold(TwEditor& editor) : m_editor(editor) {}

LongLinePaintHold::~LongLinePaintHold() = default;

void LongLinePaintHold::Check()
{
    if (!m_held.empty())
        return;
    const std::vector<TwEditor*>& views = m_editor.GetEditors();
    const bool showsLong = std::any_of(
        views.begin(), views.end(), [](TwEditor* view) { return !LongLinesShown(*view).empty(); });
    if (showsLong)
        for (TwEditor* view : views)
            m_held.push_back(std::make_unique<wxWindowUpdateLocker>(view));
}

void LongLinePaintHold::Release()
{
    m_held.clear();
}
