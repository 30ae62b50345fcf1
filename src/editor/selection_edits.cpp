// Edits as large as the selection, made in stretches; see selection_edits.h.
#include "editor/selection_edits.h"

#include "editor/display_styling.h"
#include "editor/line_rewrite.h"
#include "editor/tw_editor.h"
#include "editor/undo_history.h"
#include "ui/long_job.h"

namespace {

// The stretches' share of the progress; styling what the view shows takes
// the rest.
constexpr double WRITE_SHARE = 0.9;

} // namespace

bool HasOneStreamSelection(const TwEditor& editor)
{
    return editor.GetSelections() == 1 && !editor.SelectionIsRectangle() &&
           editor.GetSelectionMode() == wxSTC_SEL_STREAM &&
           editor.GetSelectionStart() < editor.GetSelectionEnd();
}

bool ReplaceInStretches(TwEditor& editor, const wxString& title, int start, int end,
                        std::string_view bytes, int anchor, int caret,
                        const std::function<void(CancellableEdit&)>& then)
{
    LongJob job(&editor, title);
    CancellableEdit edit(editor);
    if (!edit.ReplaceInStretches(start, end, bytes, job, 0.0, WRITE_SHARE))
        return false;
    // The control draws the caret where the text went, not where it was.
    SelectInPlace(editor, anchor, caret);
    if (then)
        then(edit);
    // Styled within the job: cancelled there, the edit is taken back too.
    if (!StyleUpToView(editor, job, WRITE_SHARE, 1.0))
        return false;
    edit.Keep();
    return true;
}

bool DeleteSelectionInStretches(TwEditor& editor, const wxString& title)
{
    const int start = editor.GetSelectionStart();
    return ReplaceInStretches(editor, title, start, editor.GetSelectionEnd(), {}, start, start);
}

bool DuplicateSelectionInStretches(TwEditor& editor)
{
    const int end = editor.GetSelectionEnd();
    const wxCharBuffer text = editor.GetTextRangeRaw(editor.GetSelectionStart(), end);
    return ReplaceInStretches(editor, _("Duplicate"), end, end,
                              std::string_view(text.data(), text.length()), editor.GetAnchor(),
                              editor.GetCurrentPos());
}

bool PasteInStretches(TwEditor& editor, std::string_view bytes)
{
    const int start = editor.GetSelectionStart();
    const int end = editor.GetSelectionEnd();
    if (start == end && bytes.empty())
        return false;
    const int caret = start + int(bytes.size());
    // Shown before the view is styled, so that only what then shows is.
    return ReplaceInStretches(editor, _("Paste"), start, end, bytes, caret, caret,
                              [&editor](CancellableEdit&) { editor.EnsureCaretVisible(); });
}

bool RunStyledStep(TwEditor& editor, const wxString& title, const std::function<void()>& command)
{
    LongJob job(&editor, title);
    CancellableEdit edit(editor);
    edit.Run(command);
    if (!job.Continue(0.0) || !StyleUpToView(editor, job, 0.0, 1.0))
        return false;
    edit.Keep();
    return true;
}

TouchedLines TouchedLinesOf(const TwEditor& editor)
{
    const int first = editor.LineFromPosition(editor.GetSelectionStart());
    const int last = editor.LineFromPosition(editor.GetSelectionEnd());
    const int end =
        last + 1 < editor.GetLineCount() ? editor.PositionFromLine(last + 1) : editor.GetLength();
    return {editor.PositionFromLine(first), end};
}

void SelectTouchedLines(TwEditor& editor)
{
    const TouchedLines lines = TouchedLinesOf(editor);
    SelectInPlace(editor, lines.start, lines.end);
}

void DeleteCaretLine(TwEditor& editor)
{
    // The control deletes the caret's line, line end included.
    const int line = editor.LineFromPosition(editor.GetCurrentPos());
    const int next =
        line + 1 < editor.GetLineCount() ? editor.PositionFromLine(line + 1) : editor.GetLength();
    if (!editor.GetReadOnly() && next > editor.PositionFromLine(line))
        RunStyledStep(editor, _("Line delete"), [&editor] { editor.LineDelete(); });
}

void TransposeCaretLine(TwEditor& editor)
{
    // The control swaps the caret's line with the one above it.
    if (!editor.GetReadOnly() && editor.LineFromPosition(editor.GetCurrentPos()) > 0)
        RunStyledStep(editor, _("Line transpose"), [&editor] { editor.LineTranspose(); });
}
