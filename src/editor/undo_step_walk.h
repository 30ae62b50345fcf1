// Where Undo or Redo stands in the step of a document's history it takes:
// the one state the walk of a cancellable edit's pieces keeps between the
// control's undoing and the marks it meets (undo_history.cpp).
#pragma once

#include <vector>

class TwEditor;

// One per document. The control undoes or redoes one piece at a time; the
// marks it meets on the way (FollowUndoMark) say where the walk is, and the
// editor's walk reads that to know whether pieces are left.
class UndoStepWalk
{
public:
    // The way the walk goes through an edit made in pieces: back from the
    // edit's end mark (Undo) or on from its beginning mark (Redo), until it
    // meets the other mark.
    enum class Through
    {
        Nothing,
        GoingBack,
        GoingOn,
    };

    // A new step: nothing met yet.
    void StartStep()
    {
        m_through = Through::Nothing;
        m_metEdit = false;
        m_longPieceAhead = false;
    }
    // The control met one of an edit's marks: the walk is now inside the
    // edit going that way, or (Through::Nothing) has come out of it.
    void MetEditMark(Through through)
    {
        m_metEdit = true;
        m_through = through;
    }
    // The walk stands at an edit's far end and goes back in (a cancel).
    void EnterEdit(Through through) { m_through = through; }
    // The document changed by something other than Undo or Redo: whatever
    // edit a walk was inside is left behind.
    void LeaveEdit() { m_through = Through::Nothing; }
    Through Inside() const { return m_through; }
    bool InsideEdit() const { return m_through != Through::Nothing; }
    bool MetEdit() const { return m_metEdit; }

    // While the editor walks the pieces itself, the marks met only say
    // where the walk is; otherwise (the control's own Undo key) an edit's
    // first mark starts the editor's walk of the rest.
    void SetEditorWalks(bool walks) { m_editorWalks = walks; }
    bool EditorWalks() const { return m_editorWalks; }

    // Undo met the mark before a piece the control takes in one long call:
    // the walk shows its progress window before it.
    void NoteLongPieceAhead() { m_longPieceAhead = true; }
    bool TakeLongPieceAhead()
    {
        const bool ahead = m_longPieceAhead;
        m_longPieceAhead = false;
        return ahead;
    }

    // Redo met the mark a cancelled edit left in place of its undone step:
    // the mark is undone again once Redo is over, unless the document has
    // changed first. TakeCancelMark answers whether it still is to be.
    void CancelMarkRedone() { m_cancelMarkPending = true; }
    void ForgetCancelMark() { m_cancelMarkPending = false; }
    bool TakeCancelMark()
    {
        const bool pending = m_cancelMarkPending;
        m_cancelMarkPending = false;
        return pending;
    }

    // A whole document's deletion undone or redone in one change goes untold
    // by the control while it is made (wx would convert its text for every
    // view's event, which for megabytes costs more than the change): the
    // views' event masks as they were, and the document as it was before.
    struct UntoldChange
    {
        struct ViewMask
        {
            TwEditor* view;
            int mask;
        };
        std::vector<ViewMask> views;
        int length = 0;
        int lines = 0;
    };
    UntoldChange& WholeDocumentChange() { return m_wholeDocumentChange; }

private:
    UntoldChange m_wholeDocumentChange;
    Through m_through = Through::Nothing;
    bool m_metEdit = false;
    bool m_editorWalks = false;
    bool m_cancelMarkPending = false;
    bool m_longPieceAhead = false;
};
