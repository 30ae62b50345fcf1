// Text tools of the editor: ranges and lines, indentation, trailing blanks,
// tabs and spaces, column inserts and alignment, rectangular paste, counts,
// auto-indent, wrapping at the edge and the small dialogs around them.
//
// The control counts positions in bytes of UTF-8, while columns and lengths
// that users see count characters: the two meet through the text of a line
// (a column is the UTF-8 length of the line's first characters).
#include "editor/text_transform.h"
#include "ui/short_list_choice.h"

#include "editor/display_styling.h"
#include "editor/line_rewrite.h"
#include "editor/scope_guards.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "editor/tw_markers.h"
#include "editor/undo_history.h"
#include "platform/toolkit/first_show.h"
#include "ui/long_job.h"
#include "ui/long_job_freeing.h"

#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/numdlg.h>

#include <algorithm>

namespace {

// Positions in the control are byte offsets, so a count of characters becomes an offset only by
// measuring the text itself: "aé" is two characters but three bytes. The methods below add this
// length to a line's start.
int Utf8Length(const wxString& text)
{
    return static_cast<int>(text.utf8_string().size());
}

// The byte offset of a character column in a UTF-8 line; the line's length
// when it is shorter, with the number of columns missing.
size_t ColumnOffset(std::string_view line, int column, int* missing)
{
    size_t at = 0;
    int counted = 0;
    // Each round steps over one lead byte and then its continuation bytes (binary 10xxxxxx), so
    // the offset never lands inside a character. For the line "éa" and column 1 it stops at byte
    // 2; for column 5 it stops at byte 3, the line's end, with 3 columns missing.
    while (at < line.size() && counted < column) {
        ++at;
        while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80)
            ++at;
        ++counted;
    }
    *missing = column - counted;
    return at;
}

std::string Utf8Of(const wxString& text)
{
    // The buffer may only refer to the string's own storage, so the bytes are copied into a
    // std::string while it is alive. Passing the length keeps embedded zero bytes.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

} // namespace

// ---------------------------------------------------------------- ranges

bool TwEditor::NormaliseRange(int start, int end, int* first, int* last, int kind)
{
    // Resolves the special arguments in a fixed order: the pair 0, -1 is the whole document, then
    // a negative end is replaced by the selection (kind 1) or the caret (other kinds), and only
    // then is an empty range widened. Either output pointer may be null.
    const int length = GetTextLength();
    if (start == 0 && end == -1) {
        end = length;
    } else {
        if (start < 0)
            start = kind == 1 ? GetSelectionStart() : GetCurrentPos();
        if (end < 0)
            end = kind == 1 ? GetSelectionEnd() : GetCurrentPos();
    }
    // An empty range stands for the caret's line without its line end, wherever the empty range
    // itself lay. This is how commands with nothing selected act on the current line.
    if (start == end) {
        const int line = LineFromPosition(GetCurrentPos());
        start = PositionFromLine(line);
        end = GetLineEndPosition(line);
    }
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    if (first)
        *first = std::min(start, end);
    if (last)
        *last = std::max(start, end);
    // The result compares the ends as they were given, not as they were stored: 9 and 4 yield
    // first 4 and last 9 but return false. A caller that wants swapped ends accepted has to
    // compare the outputs, as GetWordCount does.
    return start < end;
}

bool TwEditor::NormaliseLineRange(int firstLine, int lastLine, int* first, int* last, int kind)
{
    // Line counterpart of NormaliseRange, with the same meaning for 0, -1 and for negative
    // arguments. Both ends are inclusive and clamped to existing lines, so the outputs can be
    // passed to PositionFromLine directly.
    const int maxLine = std::max(0, GetLineCount() - 1);
    if (firstLine == 0 && lastLine == -1) {
        lastLine = maxLine;
    } else {
        if (firstLine < 0)
            firstLine = LineFromPosition(kind == 1 ? GetSelectionStart() : GetCurrentPos());
        if (lastLine < 0)
            lastLine = LineFromPosition(kind == 1 ? GetSelectionEnd() : GetCurrentPos());
    }
    firstLine = std::clamp(firstLine, 0, maxLine);
    lastLine = std::clamp(lastLine, 0, maxLine);
    if (first)
        *first = std::min(firstLine, lastLine);
    if (last)
        *last = std::max(firstLine, lastLine);
    // True only for at least two lines in ascending order. A single line gives false although the
    // outputs are valid, which is why the callers in this file ignore the result and use first and
    // last.
    return firstLine < lastLine;
}

bool TwEditor::ColumnPosition(int line, int column, int* pos, int* missing)
{
    // Columns count characters from 0. For a line of 2 characters and column 5, pos is the line's
    // end, missing is 3 and the result is false; the caller then has to put in 3 blanks to reach
    // the column. pos and missing must not be null.
    const int lineStart = PositionFromLine(line);
    const wxString text = GetTextRange(lineStart, GetLineEndPosition(line));
    if (column <= static_cast<int>(text.length())) {
        *pos = lineStart + Utf8Length(text.Left(static_cast<size_t>(column)));
        *missing = 0;
        return true;
    }
    *pos = lineStart + Utf8Length(text);
    *missing = column - static_cast<int>(text.length());
    return false;
}

void TwEditor::SetLineText(int line, const wxString& text, bool wholeLine)
{
    // Works through the control's target range, which searches and replacements share, so the
    // caller's target is saved, shifted by the change in length and put back at the end.
    if (line < 0)
        return;
    const int count = GetLineCount();
    if (line >= count) {
        wxString ends;
        for (int i = count; i <= line; ++i)
            ends += GetEOLString();
        AppendText(ends);
    }
    int savedStart = GetTargetStart();
    int savedEnd = GetTargetEnd();
    const int start = PositionFromLine(line);
    // With wholeLine the line end is replaced too, so the text must bring its own or the next line
    // is drawn up onto this one.
    const int end = wholeLine ? start + LineLength(line) : GetLineEndPosition(line);
    SetTargetRange(start, end);
    // ReplaceTarget returns the length in bytes of what it put in. If 8 bytes replace a line at 10
    // to 15, the difference is 3 and a saved target position of 40 becomes 43.
    const int difference = ReplaceTarget(text) - (end - start);
    if (savedStart >= start)
        savedStart += difference;
    if (savedEnd >= end)
        savedEnd += difference;
    SetTargetRange(savedStart, savedEnd);
}

wxString TwEditor::GetEOLString(int mode) const
{
    // A negative mode means the document's current line-end mode.
    return EolString(mode < 0 ? GetEOLMode() : mode);
}

int TwEditor::GetCaretColumn()
{
    // The column is measured in characters by fetching the text from the line's start to the
    // caret. A tab therefore counts as one, unlike a display column.
    const int pos = GetCurrentPos();
    return static_cast<int>(GetTextRange(PositionFromLine(LineFromPosition(pos)), pos).length());
}

bool TwEditor::GetLineAndColumn(int pos, int* column, int* line)
{
    int foundColumn = 0;
    int foundLine = 0;
    // The document's end is a valid position. Outside the document both outputs are still written,
    // as 0, and the result is false, so callers don't read leftovers.
    const bool inside = pos >= 0 && pos <= GetTextLength();
    if (inside) {
        foundLine = LineFromPosition(pos);
        foundColumn = static_cast<int>(GetTextRange(PositionFromLine(foundLine), pos).length());
    }
    if (column)
        *column = foundColumn;
    if (line)
        *line = foundLine;
    return inside;
}

wxString TwEditor::GetTargetText()
{
    const int start = GetTargetStart();
    const int end = GetTargetEnd();
    if (start == end)
        return wxString();
    return GetTextRange(std::min(start, end), std::max(start, end));
}

void TwEditor::AppendTextGotoEnd(const wxString& text, bool goToEnd)
{
    AppendText(text);
    if (goToEnd)
        GotoPos(GetTextLength());
}

// ---------------------------------------------------------------- operations

void TwEditor::IndentLines(int amount, int firstLine, int lastLine, int kind)
{
    int first = 0;
    int last = 0;
    // The result is ignored because it is false for a single line, which must be indented as well.
    NormaliseLineRange(firstLine, lastLine, &first, &last, kind);
    const int tabWidth = GetTabWidth();
    const bool useTabs = GetUseTabs();
    RunLineRewrite(*this, amount < 0 ? _("Decrease indent") : _("Increase indent"),
                   PositionFromLine(first), GetLineEndPosition(last),
                   [=](int, std::string_view text, std::string& rewritten) {
                       // The amount is in display columns, added to the line's measured
                       // indentation: an indent of 4 and an amount of -2 asks for 2. Reindent
                       // writes the new line to rewritten and its result tells RunLineRewrite
                       // whether to replace the line.
                       return Reindent(text, MeasureIndent(text, tabWidth).columns + amount,
                                       tabWidth, useTabs, rewritten);
                   });
}

bool TwEditor::IndentSelectedLines(bool forwards)
{
    // The control's own indenting of the lines a selection spans, with its
    // rules (a line the selection only touches at its start is left alone,
    // forwards leaves empty lines empty, the selection then spans the lines
    // whole), made as one cancellable step.
    if (GetSelections() != 1 || SelectionIsRectangle())
        return false;
    // Returning false hands the command back to the caller as not handled here. That covers a
    // selection within one line as well as the multiple and rectangular ones above.
    const int anchorLine = LineFromPosition(GetAnchor());
    const int caretLine = LineFromPosition(GetCurrentPos());
    if (anchorLine == caretLine)
        return false;
    // Taken before the rewrite, because the byte positions they are compared with are out of date
    // once the lines have changed length.
    const bool anchorAtLineStart = GetAnchor() == PositionFromLine(anchorLine);
    const bool caretAtLineStart = GetCurrentPos() == PositionFromLine(caretLine);
    const int top = std::min(anchorLine, caretLine);
    int bottom = std::max(anchorLine, caretLine);
    if (PositionFromLine(bottom) == GetAnchor() || PositionFromLine(bottom) == GetCurrentPos())
        --bottom;
    const int tabWidth = GetTabWidth();
    const bool useTabs = GetUseTabs();
    // An indent size of 0 means the tab width in the control, so the same fallback is made here.
    const int size = GetIndent() > 0 ? GetIndent() : tabWidth;
    const int amount = forwards ? size : -size;
    // A line past the last starts at the document's end.
    const auto lineStart = [this](int line) {
        return line < GetLineCount() ? PositionFromLine(line) : GetLength();
    };
    RunLineRewrite(
        *this, forwards ? _("Increase indent") : _("Decrease indent"), PositionFromLine(top),
        GetLineEndPosition(bottom),
        [=](int, std::string_view text, std::string& rewritten) {
            return !(forwards && text.empty()) &&
                   Reindent(text, MeasureIndent(text, tabWidth).columns + amount, tabWidth, useTabs,
                            rewritten);
        },
        MovingPosition::MovesUnlessAtLineStart, MovingPosition::MovesUnlessAtLineStart,
        [&](int& anchor, int& caret) {
            if (anchorLine < caretLine) {
                anchor = lineStart(anchorLine);
                caret = lineStart(caretAtLineStart ? caretLine : caretLine + 1);
            } else {
                anchor = lineStart(anchorAtLineStart ? anchorLine : anchorLine + 1);
                caret = lineStart(caretLine);
            }
        });
    // True means handled, whatever the rewrite returned, so the caller does not indent the same
    // lines again through the control.
    return true;
}

bool TwEditor::ChangeSelectionCase(bool upper)
{
    // A rectangle or several selections are the control's: they are short.
    if (GetSelections() != 1 || SelectionIsRectangle())
        return false;
    const int start = GetSelectionStart();
    const int end = GetSelectionEnd();
    // An empty selection counts as handled: there is nothing to change, and the control need not
    // be asked.
    if (start == end)
        return true;
    RunLineRewrite(*this, upper ? _("Selection uppercase") : _("Selection lowercase"), start, end,
                   [upper](int, std::string_view text, std::string& rewritten) {
                       rewritten = ChangeCase(text, upper);
                       return true;
                   });
    return true;
}

bool TwEditor::RemoveTrailingWhitespace(int firstLine, int lastLine)
{
    int first = 0;
    int last = 0;
    NormaliseLineRange(firstLine, lastLine, &first, &last, 1);
    return RunLineRewrite(*this, _("Remove trailing whitespace"), PositionFromLine(first),
                          GetLineEndPosition(last),
                          [](int, std::string_view text, std::string& rewritten) {
                              // TrailingBlankStart gives the offset at which the blanks at the end
                              // begin, or the line's size when there are none. Returning false in
                              // that case leaves the line untouched, so clean lines cause no
                              // edits.
                              const size_t kept = TrailingBlankStart(text);
                              if (kept == text.size())
                                  return false;
                              rewritten.assign(text.substr(0, kept));
                              return true;
                          });
}

int TwEditor::ConvertTabsToSpaces(bool toSpaces, int start, int end, int kind)
{
    int first = 0;
    int last = 0;
    // Also stops for a range whose start lies after its end, since NormaliseRange reports false
    // for it.
    if (!NormaliseRange(start, end, &first, &last, kind))
        return 0;
    // Without a tab width there is nothing to convert.
    const int tabWidth = GetTabWidth();
    if (tabWidth < 1)
        return 0;
    int count = 0;
    // The callback adds up conversions while the lines are still being worked on, so the sum is
    // reported only if the rewrite says the document changed, and is 0 otherwise.
    const bool changed = RunLineRewrite(
        *this, toSpaces ? _("Convert tabs to spaces") : _("Convert spaces to tabs"), first, last,
        [&count, toSpaces, tabWidth](int, std::string_view text, std::string& rewritten) {
            const size_t converted = ConvertTabs(text, toSpaces, tabWidth, rewritten);
            count += static_cast<int>(converted);
            return converted > 0;
        });
    return changed ? count : 0;
}

bool TwEditor::InsertTextAtCol(int column, const wxString& text, int firstLine, int lastLine)
{
    // A negative column means the end of each line. Otherwise the column counts characters from 0,
    // and lines too short to reach it are filled with blanks so that the inserted text lines up.
    if (text.empty())
        return false;
    int first = 0;
    int last = 0;
    NormaliseLineRange(firstLine, lastLine, &first, &last, 1);
    const std::string inserted = Utf8Of(text);
    // The selection's start moves with text put in right at it, and so does
    // its end when the selection is empty; its end alone stays.
    const bool empty = GetAnchor() == GetCurrentPos();
    // The rule is about the selection's start and end, while the rewrite takes anchor and caret.
    // For a selection made backwards the caret is the start, so the two behaviours are swapped in
    // the call.
    const bool anchorFirst = GetAnchor() <= GetCurrentPos();
    const auto startMoves = MovingPosition::Moves;
    const auto endMoves = empty ? MovingPosition::Moves : MovingPosition::Stays;
    RunLineRewrite(
        *this, _("Insert text"), PositionFromLine(first), GetLineEndPosition(last),
        [column, &inserted](int, std::string_view line, std::string& rewritten) {
            int missing = 0;
            // For the line "ab", column 5 and text "x", the offset is 2 with 3 missing, giving
            // "ab", three blanks and "x". At the line's end missing stays 0 and no blanks are
            // added.
            const size_t at = column < 0 ? line.size() : ColumnOffset(line, column, &missing);
            rewritten.assign(line.substr(0, at));
            rewritten.append(static_cast<size_t>(std::max(0, missing)), ' ');
            rewritten += inserted;
            rewritten.append(line.substr(at));
            return true;
        },
        anchorFirst ? startMoves : endMoves, anchorFirst ? endMoves : startMoves);
    return false;
}

bool TwEditor::Columize(int firstLine, int lastLine, const wxString& splitBefore,
                        const wxString& splitAfter, const wxString& preserve,
                        const wxString& ignoreAfter)
{
    int first = 0;
    int last = 0;
    NormaliseLineRange(firstLine, lastLine, &first, &last, 1);
    return ColumizeRange(PositionFromLine(first), GetLineEndPosition(last), splitBefore, splitAfter,
                         preserve, ignoreAfter);
}

bool TwEditor::ColumizeRange(int start, int end, const wxString& splitBefore,
                             const wxString& splitAfter, const wxString& preserve,
                             const wxString& ignoreAfter)
{
    const int first = LineFromPosition(start);
    const int last = LineFromPosition(end);
    // Alignment compares lines with each other, so a range within one line is turned down.
    if (last - first < 1)
        return false;
    // The columns' widths need every line before any is written: reading,
    // aligning and converting them back is the job's first half, writing
    // them (a job of its own, which joins this one) the second. Each pass
    // over the lines asks the job as it goes, freeing of the lines included:
    // half a million of them take tenths of a second on their own.
    constexpr size_t ASK_EVERY = 1024;
    LongJob job(this, _("Columnize"));
    const auto goOn = [&job](size_t done, size_t count, double from, double until) {
        return done % ASK_EVERY != 0 || job.Continue(from + (until - from) * double(done) /
                                                                double(std::max<size_t>(1, count)));
    };
    const size_t count = size_t(last - first + 1);
    std::vector<std::string> aligned;
    {
        // Reading takes the job to 0.05, aligning to 0.40, freeing the lines to 0.45 and
        // converting the columns to 0.50. Nothing in the document has been changed up to there, so
        // each early return can simply leave.
        std::vector<wxString> lines;
        lines.reserve(count);
        std::string bytes;
        if (!ReadTextAsking(*this, start, end, bytes, [&job] { return job.Continue(0.0); }))
            return false;
        const std::string_view text(bytes);
        size_t lineStart = 0;
        for (size_t line = 0; line < count; ++line) {
            if (!goOn(line, count, 0.0, 0.05))
                return false;
            size_t lineEnd = lineStart;
            while (lineEnd < text.size() && text[lineEnd] != '\r' && text[lineEnd] != '\n')
                ++lineEnd;
            lines.push_back(wxString::FromUTF8(text.data() + lineStart, lineEnd - lineStart));
            // Steps over CR LF as one line end and over a lone CR or LF as one byte. After the
            // last line this may point one past the text, but the loop has then run its count and
            // does not use it.
            lineStart = lineEnd + (text.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1);
        }
        std::vector<wxString> columns =
            ColumizeLines(lines, ColumizeSets{splitBefore, splitAfter, preserve, ignoreAfter},
                          [&job](double done) { return job.Continue(0.05 + done * 0.35); });
        // ColumizeLines returns a result even when its progress callback said to stop, so the job
        // is asked before the columns are used.
        if (job.WasCancelled())
            return false;
        if (!FreeAsking(lines, [&job](double done) { return job.Continue(0.4 + 0.05 * done); }))
            return false;
        aligned.resize(columns.size());
        // Each column is converted to UTF-8 as it is freed, so the wide and the UTF-8 form of the
        // whole text need not both be held in full.
        if (!FreeAsking(
                columns,
                [&aligned](size_t line, const wxString& column) { aligned[line] = Utf8Of(column); },
                [&job](double done) { return job.Continue(0.45 + 0.05 * done); }))
            return false;
    }
    job.SetJoinedShare(0.5, 1.0);
    // The callback gets document line numbers while aligned starts at the range's first line,
    // hence the subtraction. A false result without a cancel means the lines were already aligned,
    // which counts as success.
    return RunLineRewrite(*this, _("Columnize"), start, end,
                          [first, &aligned](int line, std::string_view, std::string& rewritten) {
                              rewritten = aligned[static_cast<size_t>(line - first)];
                              return true;
                          }) ||
           !job.WasCancelled();
}

bool TwEditor::JoinSelectedLines()
{
    // The job's time counts from the command: reading and joining 10 MB
    // come before its first question.
    LongJob job(this, _("Join selected lines"));
    const int start = GetSelectionStart();
    const int end = GetSelectionEnd();
    const wxCharBuffer bytes = GetTextRangeRaw(start, end);
    const std::string joined = JoinLines(std::string_view(bytes.data(), bytes.length()));
    // Text that joining leaves the same is not written back, so no empty undo step is made.
    if (joined == std::string_view(bytes.data(), bytes.length()))
        return false;
    // The range replaced in stretches told to everyone: the marks of the
    // lines joined gather on the first, as they would line end by line end,
    // and the job (and the step's Undo and Redo) answers between stretches.
    const int anchor = GetAnchor();
    const int caret = GetCurrentPos();
    CancellableEdit edit(*this);
    if (!edit.ReplaceInStretches(start, end, joined, job, 0.0, 0.9))
        return false;
    const int written = int(joined.size());
    // Styling and layout are done while the edit can still be dropped. Each return before Keep
    // abandons the whole command, so Keep must stay after the last step that can be cancelled.
    if (!StyleUpToView(*this, job, 0.9, 1.0) || !LayOutLongLinesShown(job))
        return false;
    edit.Keep();
    // A single selection has its anchor and caret at start and end, in either order, and only the
    // end moves. For a selection from 10 to 50 that joins to 36 bytes, 50 becomes 46 and 10 stays.
    const auto moved = [start, end, written](int pos) {
        return pos == end ? start + written : pos;
    };
    SelectInPlace(*this, moved(anchor), moved(caret));
    // The target is left covering the joined text, so a step that works on the target, such as
    // splitting, can follow on the same range.
    SetTargetRange(start, start + written);
    return true;
}

bool TwEditor::SplitSelectedLines(int pixelWidth)
{
    // The control splits a line where its own layout wraps it, which only
    // it knows: a few thousand lines at a time, with progress between.
    constexpr int LINES_AT_ONCE = 2048;
    const int start = GetSelectionStart();
    const int end = GetSelectionEnd();
    const int length = GetLength();
    const int firstLine = LineFromPosition(start);
    int lastLine = LineFromPosition(end);
    LongJob job(this, _("Split selected lines"));
    CancellableEdit edit(*this);
    int split = 0; // lines added
    // lastLine grows with each chunk, since splitting pushes the remaining lines down. The loop
    // therefore has no fixed step and moves line itself.
    for (int line = firstLine; line <= lastLine;) {
        if (!job.Continue(double(line - firstLine) / double(lastLine - firstLine + 1)))
            return false;
        const int chunkLast = std::min(lastLine, line + LINES_AT_ONCE - 1);
        const int before = GetLineCount();
        edit.Run([&] {
            // The first chunk starts and the last one ends where the selection does, not at whole
            // lines. The selection's end was taken before any splitting, so the bytes added so far
            // are added to it.
            SetTargetRange(line == firstLine ? start : PositionFromLine(line),
                           chunkLast == lastLine ? end + (GetLength() - length)
                                                 : GetLineEndPosition(chunkLast));
            LinesSplit(pixelWidth);
        });
        const int added = GetLineCount() - before;
        split += added;
        lastLine += added;
        line = chunkLast + added + 1;
    }
    // Split puts in line ends and nothing else.
    if (split == 0)
        return false;
    if (!StyleUpToView(*this, job))
        return false;
    // The selection moved with the line ends put in.
    edit.Keep();
    return true;
}

bool TwEditor::PasteRectangular()
{
    wxTextDataObject data;
    // On systems with a separate primary selection this picks the ordinary clipboard, the one
    // filled by an explicit copy.
    wxTheClipboard->UsePrimarySelection(false);
    if (!wxTheClipboard->Open())
        return false;
    const bool ok = wxTheClipboard->GetData(data);
    // Closed before the result is looked at, so the clipboard is released when no text could be
    // fetched as well.
    wxTheClipboard->Close();
    if (!ok)
        return false;
    const std::string text = ConvertLineEnds(data.GetText().utf8_string(), GetEOLMode());
    PasteRectangular(wxString::FromUTF8(text.data(), text.size()), -1);
    return true;
}

void TwEditor::PasteRectangular(const wxString& text, int pos)
{
    // Every row is an insertion of its own, and so may be an added line; the group makes them one
    // undo step.
    UndoGroup group(*this);
    if (pos < 0)
        pos = GetCurrentPos();
    const int firstLine = LineFromPosition(pos);
    // The column is taken once, in characters, and reused for every row, so the block keeps a
    // straight left edge on lines with multi-byte characters too.
    const int column = static_cast<int>(GetTextRange(PositionFromLine(firstLine), pos).length());
    const std::vector<wxString> rows = SplitPastedRows(text);
    for (size_t n = 0; n < rows.size(); ++n) {
        const int line = firstLine + static_cast<int>(n);
        // Rows go to consecutive lines, so at most one line is lacking at a time and one line end
        // is enough.
        if (line >= GetLineCount())
            AppendText(GetEOLString());
        if (rows[n].empty())
            continue; // a blank row only needs its line
        int at = 0;
        int missing = 0;
        // Looked up anew for each row because the insertions before it have moved all later
        // positions. At column 4, a line of 2 characters gets two blanks in front of its row.
        ColumnPosition(line, column, &at, &missing);
        InsertText(at, wxString(' ', static_cast<size_t>(missing)) + rows[n]);
    }
}

bool TwEditor::RemoveCharsAroundPos(int pos, const wxString& chars)
{
    if (pos < 0)
        pos = GetCurrentPos();
    if (pos > GetTextLength())
        return false;
    const int line = LineFromPosition(pos);
    const int lineStart = PositionFromLine(line);
    const wxString text = GetTextRange(lineStart, GetLineEndPosition(line));
    // FindRunAround works in characters, so the position is turned into a character index first
    // and the run it returns is turned back into bytes before deleting. An empty run means no
    // listed character is there, and nothing is deleted.
    const size_t index = GetTextRange(lineStart, pos).length();
    const auto run = FindRunAround(text, index, chars);
    if (run.first == run.second)
        return false;
    const int start = lineStart + Utf8Length(text.Left(run.first));
    const int end = lineStart + Utf8Length(text.Left(run.second));
    DeleteRange(start, end - start);
    return true;
}

int TwEditor::GetWordCount(int start, int end, int kind)
{
    int first = 0;
    int last = 0;
    // An empty range has become the caret's line here, so with nothing selected that line's words
    // are counted. The range is still empty only when that line is empty too.
    NormaliseRange(start, end, &first, &last, kind);
    if (first >= last)
        return 0;
    // The document's own bytes, neither copied nor converted: a large
    // document's properties show at once.
    const char* text = GetRangePointer(first, last - first);
    return ::CountWords(std::string_view(text, size_t(last - first)));
}

int TwEditor::CountWords(const wxString& text)
{
    return ::CountWords(text);
}

void TwEditor::GetEOLCount(int* crlf, int* cr, int* lf, int* tabs)
{
    // The pointer leads into the control's own buffer and holds only until the document is next
    // changed, so the counting is done at once. Each output pointer may be null when its count
    // isn't wanted.
    const char* text = GetCharacterPointer();
    const EolCounts counts = CountEols(std::string_view(text, size_t(GetLength())));
    if (crlf)
        *crlf = counts.crlf;
    if (cr)
        *cr = counts.cr;
    if (lf)
        *lf = counts.lf;
    if (tabs)
        *tabs = counts.tabs;
}

int TwEditor::CountWordOccurrences(const wxString& text, const wxArrayString& words,
                                   wxArrayInt& counts, bool ignoreCase)
{
    return ::CountWordOccurrences(text, words, counts, ignoreCase);
}

// ---------------------------------------------------------------- auto-indent and wrapping

void TwEditor::OnCharAdded(wxStyledTextEvent& event)
{
    // Skipped first, so that other handlers get the event on every path out of this one.
    event.Skip();
    if (event.GetKey() != '\n' || !GetPrefs().IsOk() ||
        !GetPrefs().GetPrefInt(TWE_PREF_AUTO_INDENT))
        return;
    const int line = LineFromPosition(GetCurrentPos());
    if (line <= 0)
        return;
    const int indentation = GetLineIndentation(line - 1);
    if (indentation == 0)
        return;
    // Remembers the line and the byte length it has before it is indented, so that
    // RemoveAutoIndentWhitespace can tell later whether only blanks were added. The length must be
    // read before SetLineIndentation changes it; for Enter at the end of a line it is 0.
    TwEditorRefData* data = GetRefData();
    data->m_autoIndentLine = line;
    data->m_autoIndentColumn = GetLineEndPosition(line) - PositionFromLine(line);
    SetLineIndentation(line, indentation);
    GotoPos(GetLineIndentPosition(line));
}

void TwEditor::StyleLastLineBeforePaint()
{
    // Styled within the paint, an edit of the document's last line (a key
    // typed, Backspace, an Undo) has the folding lexers set a level for the
    // line past the end, which the control takes for a fold change and
    // answers by painting the whole view again. Styled here, before the
    // control's paint, the paint finds the line styled. The control's
    // search for a fold's last line styles up to the line after the one it
    // starts from and repaints nothing (Colourise repaints the whole view).
    const int lines = GetLineCount();
    // Acts only when styling stops inside the last line. If it stops earlier, more than that line
    // is waiting, and at the document's end nothing is. A single line has no line above it from
    // which to start the search.
    if (lines < 2 || GetEndStyled() < PositionFromLine(lines - 1) || GetEndStyled() >= GetLength())
        return;
    GetLastChild(lines - 2, -1);
}

bool TwEditor::RemoveAutoIndentWhitespace()
{
    // Takes back the blanks OnCharAdded put on a new line once the caret has left it with nothing
    // typed. m_autoIndentLine is -1 when no line is remembered.
    TwEditorRefData* data = GetRefData();
    const int line = data->m_autoIndentLine;
    if (line < 0)
        return false;
    if (line >= GetLineCount()) {
        data->m_autoIndentLine = -1;
        return false;
    }
    // While the caret is still on the line the user may yet type there, so the record is kept and
    // the question is left for a later call.
    if (LineFromPosition(GetCurrentPos()) == line)
        return false;
    const int lineStart = PositionFromLine(line);
    const int lineEnd = GetLineEndPosition(line);
    // The line is now shorter than it was before the indent, so the record no longer fits it and
    // is dropped.
    if (lineEnd - lineStart < data->m_autoIndentColumn) {
        data->m_autoIndentLine = -1;
        return false;
    }
    const int from = lineStart + data->m_autoIndentColumn;
    const wxCharBuffer rest = GetTextRangeRaw(from, lineEnd);
    // TrailingBlankStart is 0 only when everything from there on is blank. If "abc" was carried
    // down and indented by 4, the bytes from offset 3 are " abc", which is not all blank, so the
    // line is left as it is.
    if (rest.length() == 0 || TrailingBlankStart(std::string_view(rest.data(), rest.length())) != 0)
        return false;
    SetTargetRange(from, lineEnd);
    ReplaceTarget(wxString());
    data->m_autoIndentLine = -1;
    return true;
}

void TwEditor::WrapLineAtEdge(int line)
{
    UndoGroup group(*this);
    const int edge = GetEdgeColumn();
    // Each round may push text down onto the next line, which can then be too long itself, so the
    // loop follows the overflow until a line fits or has no place to break.
    while (line >= 0 && line < GetLineCount()) {
        const wxString text = GetLineText(line);
        const int lineEndLength =
            LineLength(line) - (GetLineEndPosition(line) - PositionFromLine(line));
        // The line end counts towards the width: "hello world" with a CR LF measures 13 against
        // the edge.
        if (static_cast<int>(text.length()) + lineEndLength <= edge)
            return;
        const int split = FindWrapBreak(text, edge);
        if (split < 0)
            return;
        // The character at the break is dropped, as the line end takes its place. A break at index
        // 5 of "hello world" leaves "hello" and carries "world".
        wxString carried = text.Mid(static_cast<size_t>(split) + 1);
        SetLineText(line, text.Left(static_cast<size_t>(split)), false);
        // The bookmark marker doubles as the sign of a wrapped line. A following line that has it
        // takes the carried text in front of its own; without it, a new line is put in so that
        // unrelated text isn't merged.
        MarkerAdd(line, TWE_MARKER_BOOKMARK);
        const int next = line + 1;
        if (next < GetLineCount() && (MarkerGet(next) & (1 << TWE_MARKER_BOOKMARK)))
            carried = JoinWrappedText(carried, GetLineText(next));
        else
            InsertText(GetLineEndPosition(line), GetEOLString());
        SetLineText(next, carried, false);
        MarkerAdd(next, TWE_MARKER_BOOKMARK);
        line = next;
    }
}

// ---------------------------------------------------------------- dialogs

void TwEditor::InsertTextByMode(int mode, int column, const wxString& prependText,
                                const wxString& appendText)
{
    switch (mode) {
    // Modes 0 and 1 put the text at the start and the end of lines, and mode 2 at a given column.
    // They differ only in the column passed on, where -1 means the line's end.
    case 0:
        InsertTextAtCol(0, prependText);
        break;
    case 1:
        InsertTextAtCol(-1, appendText);
        break;
    case 2:
        // The column counts from 1 here and from 0 in InsertTextAtCol, so 5 becomes 4. It must be
        // at least 1, since 0 would turn into the value for the line's end.
        InsertTextAtCol(column - 1, prependText);
        break;
    case 3: {
        const int start = GetSelectionStart();
        const int end = GetSelectionEnd();
        UndoGroup group(*this);
        // The text after the selection goes in first, while end is still right; inserting at start
        // first would shift it. For 10 to 20 with "(" and ")" the new selection is 10 to 22,
        // covering both additions.
        if (!appendText.empty())
            InsertText(end, appendText);
        if (!prependText.empty())
            InsertText(start, prependText);
        SetSelection(start, end + Utf8Length(prependText) + Utf8Length(appendText));
        break;
    }
    default:
        break;
    }
}

void TwEditor::ConvertLineEndsAndPrefer(int mode)
{
    // A conversion the user cancelled changes nothing, the preference neither.
    if (!ConvertDocumentLineEnds(mode))
        return;
    if (GetPrefs().IsOk())
        GetPrefs().SetPrefInt(TWE_PREF_EOL_MODE, mode, true);
}

bool TwEditor::ShowConvertEOLDialog()
{
    // The mode is used as an index into the three names, and the index chosen is passed on as the
    // new mode, so the names must stay in the order of the control's mode numbers 0, 1 and 2.
    const int current = std::clamp(GetEOLMode(), 0, 2);
    const int choice =
        ChooseFromShortList(this, wxS("Current EOL : ") + TWE_EOLModeNames[current],
                            wxS("Convert End of Line chars"), 3, TWE_EOLModeNames, current);
    if (choice < 0)
        return false;
    ConvertLineEndsAndPrefer(choice);
    // True means a choice was made in the dialog. It says nothing about whether the conversion
    // then ran to its end.
    return true;
}

bool TwEditor::ShowSetZoomDialog()
{
    wxNumberEntryDialog dialog(this, wxS("Scale font sizes : -10...20 (not all fonts supported)"),
                               wxEmptyString, wxS("Change text font size"), GetZoom(), -10, 20);
    if (platform::ShowModalDialog(dialog) != wxID_OK)
        return false;
    const int zoom = static_cast<int>(dialog.GetValue());
    // With preferences attached the zoom is stored there and SetZoom is not called here; only an
    // editor without them is zoomed directly.
    if (GetPrefs().IsOk())
        GetPrefs().SetPrefInt(TWE_PREF_ZOOM, zoom, true);
    else
        SetZoom(zoom);
    return true;
}

bool TwEditor::ShowGotoLineDialog()
{
    const int lines = GetLineCount();
    wxNumberEntryDialog dialog(this, wxString::Format(wxS("Line number : 1...%d"), lines),
                               wxEmptyString, wxS("Goto line"),
                               LineFromPosition(GetCurrentPos()) + 1, 1, lines);
    if (platform::ShowModalDialog(dialog) != wxID_OK || dialog.GetValue() < 1)
        return false;
    // The dialog counts lines from 1, the control from 0.
    JumpToLine(static_cast<int>(dialog.GetValue()) - 1);
    return true;
}
