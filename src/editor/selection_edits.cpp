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
    const LightPaintStyling lightPaints(editor);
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

void SelectTouchedLines(TwEditor& editor)
{
    const int first = editor.LineFromPosition(editor.GetSelectionStart());
    const int last = editor.LineFromPosition(editor.GetSelectionEnd());
    const int end =
        last + 1 < editor.GetLineCount() ? editor.PositionFromLine(last + 1) : editor.GetLength();
    SelectInPlace(editor, editor.PositionFromLine(first), end);
}
