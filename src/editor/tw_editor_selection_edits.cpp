// The editor's edits as large as the selection: Cut, Line Cut, Duplicate,
// and the selection deleted or typed over, each made in stretches where the
// control would make one change of it all (selection_edits.h).
#include "editor/desktop_selections.h"
#include "editor/selection_edits.h"
#include "editor/tw_editor.h"
#include "editor/undo_history.h"

void TwEditor::CutLines()
{
    if (GetReadOnly() || GetSelections() != 1 || SelectionIsRectangle()) {
        LineCut();
        return;
    }
    SelectTouchedLines(*this);
    if (GetSelectionStart() == GetSelectionEnd())
        return;
    CopySelection(*this);
    DeleteSelectionInStretches(*this, _("Line cut"));
}

void TwEditor::DuplicateSelection()
{
    if (GetReadOnly() || !HasOneStreamSelection(*this))
        SelectionDuplicate();
    else
        DuplicateSelectionInStretches(*this);
}

bool TwEditor::DeleteSelection()
{
    if (GetReadOnly() || !HasOneStreamSelection(*this) || AutoCompActive())
        return false;
    DeleteSelectionInStretches(*this, _("Delete"));
    return true;
}

void TwEditor::OnChar(wxKeyEvent& event)
{
    // A character typed over one stream selection: the selection goes in
    // stretches, and the control then types the character within the same
    // step (its completion and indenting follow as usual). Ctrl or Alt alone
    // types nothing; both are AltGr. Overtyping is the control's.
    const int key = int(event.GetUnicodeKey());
    const bool ctrl = event.ControlDown();
    const bool alt = event.AltDown();
    if (key < ' ' || key == WXK_DELETE || ctrl != alt || GetReadOnly() || GetOvertype() ||
        !HasOneStreamSelection(*this) || AutoCompActive()) {
        event.Skip();
        return;
    }
    const int start = GetSelectionStart();
    ReplaceInStretches(*this, _("Typing"), start, GetSelectionEnd(), {}, start, start,
                       [this, &event](CancellableEdit& edit) {
                           edit.Run([this, &event] { wxStyledTextCtrl::OnChar(event); });
                       });
    // The control's handler has had the key: it goes no further.
    event.Skip(false);
}
