// Lines rewritten in stretches within a cancellable edit; see line_rewrite.h.
#include "editor/line_rewrite.h"

#include "editor/display_styling.h"
#include "editor/tw_editor.h"
#include "editor/undo_history.h"
#include "ui/long_job.h"

#include <algorithm>

namespace {

// The control's message that makes one selection, the only one, without
// scrolling.
constexpr int SCI_SETSELECTION = 2572;

// Lines between two asks of the job: well under a millisecond of work.
constexpr int ASK_EVERY_LINES = 256;
// The rewrite's share of the progress; styling what the view shows takes
// the rest.
constexpr double WRITE_SHARE = 0.9;

bool IsLineEnd(char ch)
{
    return ch == '\r' || ch == '\n';
}

// Whether the byte starts a UTF-8 character (or is none): a change never
// begins or ends inside a character, so that every text the control is
// given, and tells of, is whole.
bool StartsCharacter(char ch)
{
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
}

// The part of a line that differs between its old and new text, as offsets
// in the old text [from, oldTo) and in the new one [from, newTo).
struct Difference
{
    size_t from;
    size_t oldTo;
    size_t newTo;
};

Difference Differing(std::string_view before, std::string_view after)
{
    size_t from = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (from < shorter && before[from] == after[from])
        ++from;
    while (from > 0 && from < before.size() && !StartsCharacter(before[from]))
        --from;
    size_t tail = 0;
    while (tail < shorter - from &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && !StartsCharacter(before[before.size() - tail]))
        --tail;
    return {from, before.size() - tail, after.size() - tail};
}

// Where an old position goes once [start, oldEnd) has become [start, newEnd).
int Moved(int pos, const MovingPosition& moving, int lineStart, int start, int oldEnd, int newEnd)
{
    if (pos < start)
        return pos;
    if (start == oldEnd && pos == start) {
        const bool moves =
            moving.movesOnInsert == MovingPosition::Moves ||
            (moving.movesOnInsert == MovingPosition::MovesUnlessAtLineStart && pos != lineStart);
        return moves ? newEnd : pos;
    }
    if (pos >= oldEnd)
        return pos + (newEnd - oldEnd);
    return std::min(pos, newEnd);
}

// The lines a replacement across lines may not take away and put back: those
// with marks (they would gather on the line above) and those of a fold
// folded in any view, its heading included (the fold would open).
class KeptLines
{
public:
    KeptLines(TwEditor& editor, int first, int last)
    {
        for (int line = editor.MarkerNext(first, ~0); line >= 0 && line <= last;
             line = editor.MarkerNext(line + 1, ~0))
            m_kept.push_back({line, line});
        for (TwEditor* view : editor.GetEditors()) {
            // Folded around the first line, and folded within the range.
            for (int heading = view->GetFoldParent(first); heading >= 0;
                 heading = view->GetFoldParent(heading))
                if (!view->GetFoldExpanded(heading))
                    m_kept.push_back({heading, view->GetLastChild(heading, -1)});
            for (int heading = view->ContractedFoldNext(first); heading >= 0 && heading <= last;
                 heading = view->ContractedFoldNext(heading + 1))
                m_kept.push_back({heading, view->GetLastChild(heading, -1)});
        }
        std::sort(m_kept.begin(), m_kept.end());
    }

    // Asked for the lines in order.
    bool Kept(int line)
    {
        while (m_next < m_kept.size() && m_kept[m_next].second < line)
            ++m_next;
        return m_next < m_kept.size() && m_kept[m_next].first <= line;
    }

private:
    std::vector<std::pair<int, int>> m_kept; // ranges of lines
    size_t m_next = 0;
};

// Lines changed close together are replaced as one stretch: each change costs
// the control far more than the bytes it moves. This much unchanged text
// between two changed lines still joins them.
constexpr size_t JOIN_ACROSS = 256;
// A stretch this long is written before the next line joins it: the control
// replaces a stretch in one call, and a whole document's (every line
// indented) would keep the job from asking for as long as it takes.
constexpr size_t STRETCH_MOST = 128 * 1024;
// The text to rewrite is read this much at a time.
constexpr int READ_PIECE = 1024 * 1024;

} // namespace

bool ReadTextAsking(wxStyledTextCtrl& control, int start, int end, std::string& text,
                    const std::function<bool()>& goOn)
{
    text.clear();
    text.reserve(size_t(std::max(0, end - start)));
    for (int at = start; at < end;) {
        const int to = std::min(end, at + READ_PIECE);
        const wxCharBuffer piece = control.GetTextRangeRaw(at, to);
        text.append(piece.data(), piece.length());
        at = to;
        if (!goOn())
            return false;
    }
    return true;
}

bool RewriteLines(TwEditor& editor, CancellableEdit& edit, LongJob& job, int start, int end,
                  const LineRewriter& rewrite, const std::vector<MovingPosition>& moving,
                  double doneFrom, double doneUntil)
{
    start = std::clamp(start, 0, editor.GetLength());
    end = std::clamp(end, start, editor.GetLength());
    // Read once: the lines are found here, not asked of the control one by
    // one.
    std::string bytes;
    if (!ReadTextAsking(editor, start, end, bytes, [&] { return job.Continue(doneFrom); }))
        return false;
    const std::string_view text(bytes);
    std::vector<int> original;
    for (const MovingPosition& m : moving)
        original.push_back(*m.pos);
    const int firstLine = editor.LineFromPosition(start);
    KeptLines kept(editor, firstLine, editor.LineFromPosition(end));

    // The stretch of changed lines not yet written: [from, to) of the text
    // read, and what it becomes.
    struct Stretch
    {
        bool open = false;
        size_t from = 0;
        size_t to = 0;
        std::string now;
    } stretch;
    int written = 0; // how far the stretches written so far moved the text after them
    const auto write = [&] {
        if (!stretch.open)
            return;
        stretch.open = false;
        const std::string_view old = text.substr(stretch.from, stretch.to - stretch.from);
        const Difference d = Differing(old, stretch.now);
        const int at = start + int(stretch.from) + written;
        edit.ReplaceAcrossLines(at + int(d.from), at + int(d.oldTo), stretch.now.data() + d.from,
                                d.newTo - d.from);
        written += int(stretch.now.size()) - int(old.size());
    };

    int line = firstLine;
    int shift = 0; // how far the lines rewritten so far move the text after them
    std::string rewritten;
    size_t lineStart = 0;
    for (int counted = 0; lineStart <= text.size(); ++counted, ++line) {
        if (counted % ASK_EVERY_LINES == 0 &&
            !job.Continue(doneFrom + (doneUntil - doneFrom) * double(lineStart) /
                                         double(std::max<size_t>(1, text.size()))))
            return false;
        size_t lineEnd = lineStart;
        while (lineEnd < text.size() && !IsLineEnd(text[lineEnd]))
            ++lineEnd;
        const bool keptLine = kept.Kept(line);
        const std::string_view old = text.substr(lineStart, lineEnd - lineStart);
        rewritten.clear();
        if (rewrite(line, old, rewritten) && rewritten != old) {
            const int at = start + int(lineStart);
            if (keptLine || rewritten.find_first_of("\r\n") != std::string::npos) {
                // A line that keeps marks or folds is changed on its own,
                // within itself; one that becomes several is told to those
                // who follow lines.
                write();
                const Difference d = Differing(old, rewritten);
                edit.Replace(at + int(d.from) + written, at + int(d.oldTo) + written,
                             rewritten.data() + d.from, d.newTo - d.from);
                written += int(rewritten.size()) - int(old.size());
            } else if (stretch.open && lineStart - stretch.to <= JOIN_ACROSS &&
                       lineEnd - stretch.from <= STRETCH_MOST) {
                stretch.now.append(text.substr(stretch.to, lineStart - stretch.to));
                stretch.now += rewritten;
                stretch.to = lineEnd;
            } else {
                write();
                stretch = {true, lineStart, lineEnd, rewritten};
            }
            const Difference d = Differing(old, rewritten);
            const int from = at + int(d.from);
            for (size_t i = 0; i < moving.size(); ++i)
                if (original[i] >= at && original[i] <= start + int(lineEnd))
                    *moving[i].pos = Moved(original[i], moving[i], at, from, at + int(d.oldTo),
                                           from + int(d.newTo - d.from)) +
                                     shift;
            shift += int(rewritten.size()) - int(old.size());
        }
        if (keptLine)
            write(); // no stretch takes a kept line away and puts it back
        for (size_t i = 0; i < moving.size(); ++i)
            if (original[i] > start + int(lineEnd))
                *moving[i].pos = original[i] + shift;
        if (lineEnd >= text.size())
            break;
        lineStart =
            lineEnd +
            (text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n' ? 2
                                                                                             : 1);
    }
    write();
    return true;
}

void SelectInPlace(wxStyledTextCtrl& view, int anchor, int caret)
{
    if (view.GetSelections() == 1 && view.GetAnchor() == anchor && view.GetCurrentPos() == caret)
        return;
    view.SendMsg(SCI_SETSELECTION, caret, anchor);
}

bool RunLineRewrite(TwEditor& editor, const wxString& title, int start, int end,
                    const LineRewriter& rewrite, MovingPosition::Insert anchorOnInsert,
                    MovingPosition::Insert caretOnInsert,
                    const std::function<void(int& anchor, int& caret)>& reselect)
{
    LongJob job(&editor, title,
                wxString::Format(_("Changing lines %d to %d..."),
                                 editor.LineFromPosition(start) + 1,
                                 editor.LineFromPosition(end) + 1));
    int anchor = editor.GetAnchor();
    int caret = editor.GetCurrentPos();
    CancellableEdit edit(editor);
    if (!RewriteLines(editor, edit, job, start, end, rewrite,
                      {{&anchor, anchorOnInsert}, {&caret, caretOnInsert}}, 0.0, WRITE_SHARE) ||
        !edit.Wrote())
        return false;
    // Styled within the job: cancelled there, the edit is taken back too.
    if (!StyleUpToView(editor, job, WRITE_SHARE, 1.0))
        return false;
    edit.Keep();
    if (reselect)
        reselect(anchor, caret);
    // The view stays where the user had it.
    SelectInPlace(editor, anchor, caret);
    return true;
}
