// Cancellable edits, the walk of their pieces by Undo and Redo, and the marks
// the editor keeps in a document's undo history.
#include "editor/undo_history.h"

#include "editor/display_styling.h"
#include "editor/line_rewrite.h"
#include "editor/tw_editor.h"
#include "platform/toolkit/long_layout_ticks.h"
#include "ui/long_job.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The tokens of the marks; a line end change keeps both line ends in the
// token's low byte.
constexpr int CANCEL_MARK = 0x54774a43;
constexpr int QUIET_BEGIN = 0x54775142;
constexpr int QUIET_END = 0x54775145;
constexpr int EDIT_BEGIN = 0x54775042;
constexpr int EDIT_END = 0x54775045;
// Around the deletion of a whole document in one change (see
// HoldBackWholeDocumentChange).
constexpr int WHOLE_BEFORE = 0x54775742;
constexpr int WHOLE_AFTER = 0x54775741;
// A piece of its own after such a deletion of many megabytes: Undo meets it
// just before the control puts them all back in one call, which asks nobody
// meanwhile, and shows the progress window first.
constexpr int LONG_PIECE_AHEAD = 0x5477574c;
constexpr int LINE_END_MARK = 0x54774c00;
constexpr int LINE_END_MASK = ~0xff;

// Changes in one piece of a cancellable edit: the control undoes or redoes
// them in about a millisecond, so that a walk of the pieces answers the user
// often.
constexpr int PIECE_CHANGES = 4096;
// Bytes taken away or put in by one change of ReplaceInStretches, and at most
// by the changes of one piece (a bit more for the change that passes it): a
// few milliseconds of the control's work, told and undone.
constexpr int STRETCH_BYTES = 256 * 1024;
// The largest document deleted whole in one change: its Undo puts it back in
// one change too, which for this much takes about what the progress window
// waits before it shows.
constexpr int WHOLE_AT_ONCE_BYTES = 48 * STRETCH_BYTES;
// Put back in one call, this much may take a third of a second on a loaded
// machine, so that the window could not wait for its time.
constexpr int LONG_PIECE_BYTES = 8 * STRETCH_BYTES;
// The walk's share of its progress bar; styling what the view then shows
// takes the rest.
constexpr double WALK_SHARE = 0.9;

int LineEndBits(const TypedLineEnd& end)
{
    return (end.mode & 3) | (end.own ? 4 : 0);
}

TypedLineEnd LineEndOfBits(int bits)
{
    return TypedLineEnd{bits & 3, (bits & 4) != 0};
}

bool KeepsLineEnds(TwEditor& editor, int start, int end, const char* bytes, size_t size)
{
    const int line = editor.LineFromPosition(start);
    return end <= editor.GetLineEndPosition(line) && !std::memchr(bytes, '\n', size) &&
           !std::memchr(bytes, '\r', size);
}

// Tells the document's views a change as wx fills the control's notice in,
// text aside, each as far as its mask asks.
void TellViews(const std::vector<UndoStepWalk::UntoldChange::ViewMask>& views, int type,
               int position, int length, int linesAdded)
{
    for (const auto& view : views) {
        const int change = wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_BEFOREINSERT |
                           wxSTC_MOD_BEFOREDELETE;
        if (!(view.mask & type & change))
            continue;
        wxStyledTextEvent told(wxEVT_STC_MODIFIED, view.view->GetId());
        told.SetEventObject(view.view);
        told.SetModificationType(type);
        told.SetPosition(position);
        told.SetLength(length);
        told.SetLinesAdded(linesAdded);
        view.view->GetEventHandler()->ProcessEvent(told);
    }
}

// Takes away the text between two positions, told to every view of the
// document as the control tells a deletion, but without the deleted text:
// wx converts that text to wide characters for the event and copies it
// again, which for a stretch of a large cut costs more than the deletion,
// and nobody here reads it. The notice before the deletion is the control's
// own.
void DeleteToldWithoutText(TwEditor& editor, int from, int to)
{
    // A copy: a view's listener may open or close views.
    std::vector<UndoStepWalk::UntoldChange::ViewMask> views;
    for (TwEditor* view : editor.GetEditors()) {
        views.push_back({view, view->GetModEventMask()});
        view->SetModEventMask(views.back().mask & ~wxSTC_MOD_DELETETEXT);
    }
    const int linesBefore = editor.GetLineCount();
    editor.SetTargetRange(from, to);
    editor.ReplaceTargetRaw("", 0);
    for (const auto& view : views)
        view.view->SetModEventMask(view.mask);
    TellViews(views, wxSTC_MOD_DELETETEXT | wxSTC_PERFORMED_USER, from, to - from,
              editor.GetLineCount() - linesBefore);
}

// Met the first of the marks around the deletion of a whole document: the
// change that comes (an insertion on Undo, the deletion on Redo) and the
// notice before it go untold by the control, which would carry the text;
// the notice is told here without it (breakpoints and readers count the
// lines and characters about to go while they are there).
void HoldBackWholeDocumentChange(TwEditor& editor, int change, int performed)
{
    UndoStepWalk::UntoldChange& untold = editor.GetRefData()->m_undoWalk.WholeDocumentChange();
    untold.views.clear();
    untold.length = editor.GetLength();
    untold.lines = editor.GetLineCount();
    const int before =
        change == wxSTC_MOD_INSERTTEXT ? wxSTC_MOD_BEFOREINSERT : wxSTC_MOD_BEFOREDELETE;
    for (TwEditor* view : editor.GetEditors())
        untold.views.push_back({view, view->GetModEventMask()});
    // The length an insertion will have is not known before it.
    TellViews(untold.views, before | performed, 0,
              change == wxSTC_MOD_DELETETEXT ? untold.length : 0, 0);
    for (const auto& view : untold.views)
        view.view->SetModEventMask(view.mask & ~(change | before));
}

// Met the other mark: the change is told to every view as the control tells
// it, text aside.
void TellWholeDocumentChange(TwEditor& editor, int change, int performed)
{
    UndoStepWalk::UntoldChange& untold = editor.GetRefData()->m_undoWalk.WholeDocumentChange();
    const auto views = std::move(untold.views);
    untold.views.clear();
    const int length = change == wxSTC_MOD_INSERTTEXT ? editor.GetLength() : untold.length;
    for (const auto& view : views)
        view.view->SetModEventMask(view.mask);
    TellViews(views, change | performed, 0, length, editor.GetLineCount() - untold.lines);
}

// One step of the control's own history.
void UndoPiece(TwEditor& editor, bool redo)
{
    if (redo)
        editor.wxStyledTextCtrl::Redo();
    else
        editor.wxStyledTextCtrl::Undo();
}

// A piece undone or redone within a job: the control then shows the caret,
// laying its line out whole, which for a line of megabytes (a Join's) is
// seconds of measuring; the measuring asks the job meanwhile.
void UndoPiece(TwEditor& editor, bool redo, LongJob& job)
{
    platform::LongLayoutTicks ticks([&job] { job.Continue(); });
    UndoPiece(editor, redo);
}

// A position as its line and its offset in the line: what it points at
// once the text of its line or of those before has changed.
struct LinePlace
{
    int line;
    int offset;
};

LinePlace PlaceOf(TwEditor& editor, int pos)
{
    const int line = editor.LineFromPosition(pos);
    return {line, pos - editor.PositionFromLine(line)};
}

// The place's position now: on its line, at most at the line's end.
int PositionOf(TwEditor& editor, const LinePlace& place)
{
    const int line = std::min(place.line, editor.GetLineCount() - 1);
    const int start = editor.PositionFromLine(line);
    return std::min(start + place.offset, editor.GetLineEndPosition(line));
}

struct ViewState
{
    int anchor;
    int caret;
    int firstLine;
    int xOffset;
    LinePlace anchorPlace;
    LinePlace caretPlace;
};

ViewState ViewOf(TwEditor& editor)
{
    return {editor.GetAnchor(),
            editor.GetCurrentPos(),
            editor.GetFirstVisibleLine(),
            editor.GetXOffset(),
            PlaceOf(editor, editor.GetAnchor()),
            PlaceOf(editor, editor.GetCurrentPos())};
}

using Through = UndoStepWalk::Through;

// Walks pieces of an edit made in pieces, undoing (or, for redo, redoing)
// until the walk comes out of the edit at its mark on that side; a walk that
// stands at the edit's far end goes back in first. The one way a walk of
// pieces is taken back, by a cancelled step and a cancelled edit alike.
void WalkOutOfEdit(TwEditor& editor, bool redo)
{
    UndoStepWalk& walk = editor.GetRefData()->m_undoWalk;
    if (!walk.InsideEdit())
        walk.EnterEdit(redo ? Through::GoingOn : Through::GoingBack);
    const bool editorWalked = walk.EditorWalks();
    walk.SetEditorWalks(true);
    while (walk.InsideEdit() && (redo ? editor.CanRedo() : editor.CanUndo()))
        UndoPiece(editor, redo);
    walk.TakeLongPieceAhead();
    walk.SetEditorWalks(editorWalked);
}

// Made in place (a job is neither copied nor moved).
LongJob StepJob(TwEditor& editor, bool redo)
{
    return LongJob(&editor, redo ? _("Redo") : _("Undo"),
                   redo ? _("Doing the edit again...") : _("Taking back the edit..."));
}

// One step of Undo or Redo as the editor takes it: the control takes the
// first piece, and the walk goes on through the rest of a cancellable edit's
// pieces, asking the job between them, and styles what the view then shows.
// Cancelled anywhere, the step is walked back and the view is as it was.
class StepWalk
{
public:
    StepWalk(TwEditor& editor, bool redo, const ViewState& before, LongJob& job)
        : m_editor(editor), m_walk(editor.GetRefData()->m_undoWalk), m_redo(redo), m_before(before),
          m_job(job)
    {
    }

    // The step's first piece: the control undoes or redoes its last action
    // group, whose marks say whether an edit in pieces goes on after it.
    void TakeFirstPiece()
    {
        m_walk.StartStep();
        m_walk.SetEditorWalks(true);
        UndoPiece(m_editor, m_redo, m_job);
        m_unpainted.Check();
        m_walk.SetEditorWalks(false);
    }

    // The rest of the step, once its first piece has been taken (here, or by
    // the control's own key).
    void Finish()
    {
        const bool inPieces = m_walk.InsideEdit();
        const bool anEdit = inPieces || m_walk.MetEdit();
        // Its view stays: a key before it (the Ctrl of Ctrl+Z) may have
        // asked for the caret's line to be shown, which the walk would find
        // on a line folded away.
        if (anEdit)
            m_editor.DropCaretLineShow();
        m_walk.SetEditorWalks(true);
        bool done = WalkPieces(inPieces);
        // Undone or redone, a cancellable edit leaves the caret at one of
        // its ends, which for an edit of the whole document may be far from
        // what the user was looking at; the view and the selection stay
        // where the user had them instead, which also spares styling all the
        // text up to that end before the view paints.
        if (done && anEdit) {
            // On the same lines: an edit's lines stay where they were.
            SelectInPlace(m_editor, PositionOf(m_editor, m_before.anchorPlace),
                          PositionOf(m_editor, m_before.caretPlace));
            m_editor.SetFirstVisibleLine(m_before.firstLine);
            m_editor.SetXOffset(m_before.xOffset);
        }
        // A very long line the view now shows is laid out within the job too.
        done = done && StyleUpToView(m_editor, m_job, inPieces ? WALK_SHARE : 0.0) &&
               m_editor.LayOutLongLinesShown(m_job);
        if (!done)
            Cancel(inPieces);
        m_walk.SetEditorWalks(false);
        m_editor.UpdateStateFlags(true);
    }

private:
    // The pieces after the first, asking the job before each; false once
    // cancelled.
    bool WalkPieces(bool inPieces)
    {
        const int from = m_editor.GetCurrentPos();
        for (;;) {
            // The pieces follow the edit through the text, as it was written.
            const int at = m_editor.GetCurrentPos();
            const double done = m_redo
                                    ? double(at - from) / std::max(1, m_editor.GetLength() - from)
                                    : double(from - at) / std::max(1, from);
            if (!m_job.Continue(inPieces ? WALK_SHARE * done : 0.0))
                return false;
            if (!m_walk.InsideEdit())
                return true;
            if (m_walk.TakeLongPieceAhead() &&
                !m_job.ContinueShown(inPieces ? WALK_SHARE * done : 0.0))
                return false;
            UndoPiece(m_editor, m_redo, m_job);
            m_unpainted.Check();
        }
    }

    // The cancel path: the pieces walked so far, the first one included, go
    // back, and so do the selection and the view.
    void Cancel(bool inPieces)
    {
        if (inPieces)
            WalkOutOfEdit(m_editor, !m_redo);
        else
            UndoPiece(m_editor, !m_redo);
        SelectInPlace(m_editor, m_before.anchor, m_before.caret);
        m_editor.SetFirstVisibleLine(m_before.firstLine);
        m_editor.SetXOffset(m_before.xOffset);
    }

    TwEditor& m_editor;
    UndoStepWalk& m_walk;
    const bool m_redo;
    const ViewState m_before;
    LongJob& m_job;
    // Goes once the step has styled and laid out what shows, or gone back.
    LongLinePaintHold m_unpainted{m_editor};
};

void WholeStep(TwEditor& editor, bool redo)
{
    const ViewState before = ViewOf(editor);
    // The first piece too: a step of one piece may still leave much to style.
    LongJob job = StepJob(editor, redo);
    // Asked once before the control takes the first piece, within which
    // nothing paints while the job ticks.
    if (!job.Continue(0.0))
        return;
    StepWalk step(editor, redo, before, job);
    step.TakeFirstPiece();
    step.Finish();
}

} // namespace

CancellableEdit::CancellableEdit(TwEditor& editor)
    : m_editor(editor), m_anchor(editor.GetAnchor()), m_caret(editor.GetCurrentPos()),
      m_firstLine(editor.GetFirstVisibleLine()), m_xOffset(editor.GetXOffset()),
      m_targetStart(editor.GetTargetStart()), m_targetEnd(editor.GetTargetEnd()),
      m_couldUndo(editor.CanUndo()), m_modified(editor.GetModify()), m_unpainted(editor)
{
    m_editor.BeginUndoAction();
}

CancellableEdit::~CancellableEdit()
{
    if (m_kept)
        return;
    SetQuiet(false);
    m_editor.EndUndoAction();
    if (m_wrote)
        TakeBack();
    SelectInPlace(m_editor, m_anchor, m_caret);
    m_editor.SetFirstVisibleLine(m_firstLine);
    m_editor.SetXOffset(m_xOffset);
    m_editor.SetTargetRange(m_targetStart, m_targetEnd);
}

int CancellableEdit::Replace(int start, int end, const char* bytes, size_t size)
{
    // A change within a line is replayed without telling of it; one that
    // adds or takes away a line end is told, for those who follow lines.
    Begin();
    SetQuiet(KeepsLineEnds(m_editor, start, end, bytes, size));
    m_editor.SetTargetRange(start, end);
    const int written = m_editor.ReplaceTargetRaw(bytes, static_cast<int>(size));
    // Told of or not, the text's characters decide the line height.
    m_editor.NoteDocumentText(bytes, size);
    Changed(size_t(end - start) + size);
    return written;
}

int CancellableEdit::ReplaceAcrossLines(int start, int end, const char* bytes, size_t size)
{
    Begin();
    SetQuiet(true);
    m_editor.SetTargetRange(start, end);
    const int written = m_editor.ReplaceTargetRaw(bytes, static_cast<int>(size));
    m_editor.NoteDocumentText(bytes, size);
    Changed(size_t(end - start) + size);
    return written;
}

int CancellableEdit::Replace(int start, int end, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Replace(start, end, utf8.data(), utf8.length());
}

bool CancellableEdit::ChangeLineEnd(int line, std::string_view eol)
{
    const int start = m_editor.GetLineEndPosition(line);
    const int end =
        line + 1 < m_editor.GetLineCount() ? m_editor.PositionFromLine(line + 1) : start;
    const std::string_view crlf = "\r\n";
    if (end == start || eol.empty() ||
        (end - start == int(eol.size()) && (eol == crlf || m_editor.GetCharAt(start) == eol[0])))
        return false;
    // The control keeps CR LF one line end: a CR put before an LF, or an LF
    // after a CR, joins the line end there instead of making a line, and
    // either half taken from CR LF leaves a line end.
    const bool isCrLf = end - start == 2;
    const bool isCr = !isCrLf && m_editor.GetCharAt(start) == '\r';
    if (eol == crlf) {
        if (isCr)
            Insert(start + 1, "\n");
        else
            Insert(start, "\r");
    } else if (eol == "\n") {
        if (isCr)
            Insert(start + 1, "\n");
        Delete(start, start + 1);
    } else {
        if (!isCrLf && !isCr)
            Insert(start, "\r");
        Delete(start + 1, start + 2);
    }
    return true;
}

void CancellableEdit::Run(const std::function<void()>& change)
{
    Begin();
    SetQuiet(false);
    change();
    // A piece of its own, however many edits it took.
    EndPiece();
}

bool CancellableEdit::ReplaceInStretches(int start, int end, std::string_view bytes, LongJob& job,
                                         double doneFrom, double doneUntil)
{
    const double total = std::max<double>(1, double(end - start) + double(bytes.size()));
    double done = 0;
    const auto ask = [&] { return job.Continue(doneFrom + (doneUntil - doneFrom) * done / total); };
    Begin();
    SetQuiet(false);
    // The whole document goes in one change (up to a size): the control then
    // starts its lines afresh, where for a stretch it reads every byte taken
    // away and takes each line away on its own (nine tenths of a 10 MB Cut).
    const bool wholeDocument =
        start == 0 && end == m_editor.GetLength() && end <= WHOLE_AT_ONCE_BYTES;
    // From the end: the control moves no text after the stretch.
    for (int to = end; to > start;) {
        if (!ask())
            return false;
        // Never inside a character or between the CR and LF of a line end:
        // the control's own step back knows both.
        int from = wholeDocument ? start : std::max(start, to - STRETCH_BYTES);
        if (from > start)
            from = std::max(start, m_editor.PositionBefore(from + 1));
        if (from == to)
            from = start;
        // Marked, so that Undo and Redo of the deletion tell it without the
        // text as well.
        if (wholeDocument)
            m_editor.AddUndoAction(WHOLE_BEFORE, 0);
        DeleteToldWithoutText(m_editor, from, to);
        if (wholeDocument)
            m_editor.AddUndoAction(WHOLE_AFTER, 0);
        EndPiece();
        if (wholeDocument && to - from >= LONG_PIECE_BYTES) {
            m_editor.AddUndoAction(LONG_PIECE_AHEAD, 0);
            EndPiece();
        }
        done += to - from;
        to = from;
    }
    // A stretch with no line end in it is followed by a line end of the
    // edit's own until the last stretch is in: the control lays out a line
    // whole whenever it is shown or the caret is on it (as after each piece
    // of an Undo or Redo), so that one line growing a stretch at a time
    // (a Join's) would be laid out whole again for every stretch.
    std::vector<int> breaks;
    for (size_t from = 0; from < bytes.size();) {
        if (!ask())
            return false;
        size_t to = std::min(bytes.size(), from + STRETCH_BYTES);
        while (to < bytes.size() && to > from + 1 &&
               ((static_cast<unsigned char>(bytes[to]) & 0xC0) == 0x80 ||
                (bytes[to] == '\n' && bytes[to - 1] == '\r')))
            --to;
        const int at = start + int(from) + int(breaks.size());
        m_editor.SetTargetRange(at, at);
        m_editor.ReplaceTargetRaw(bytes.data() + from, int(to - from));
        const char* stretch = bytes.data() + from;
        if (to < bytes.size() && !std::memchr(stretch, '\n', to - from) &&
            !std::memchr(stretch, '\r', to - from)) {
            const int after = at + int(to - from);
            m_editor.SetTargetRange(after, after);
            m_editor.ReplaceTargetRaw("\n", 1);
            breaks.push_back(after);
        }
        EndPiece();
        done += double(to - from);
        from = to;
    }
    if (!breaks.empty()) {
        // Together, the last piece: its Undo parts the line again at once.
        if (!ask())
            return false;
        for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
            m_editor.SetTargetRange(*at, *at + 1);
            m_editor.ReplaceTargetRaw("", 0);
        }
        EndPiece();
    }
    return ask();
}

void CancellableEdit::MarkLineEndChange(const TypedLineEnd& before, const TypedLineEnd& after)
{
    Begin();
    m_editor.AddUndoAction(LINE_END_MARK | LineEndBits(before) | LineEndBits(after) << 3, 0);
}

void CancellableEdit::Begin()
{
    if (m_wrote)
        return;
    m_wrote = true;
    m_editor.AddUndoAction(EDIT_BEGIN, 0);
}

void CancellableEdit::Insert(int pos, std::string_view bytes)
{
    Begin();
    SetQuiet(true);
    m_editor.SetTargetRange(pos, pos);
    m_editor.ReplaceTargetRaw(bytes.data(), static_cast<int>(bytes.size()));
    Changed();
}

void CancellableEdit::Delete(int start, int end)
{
    Begin();
    SetQuiet(true);
    m_editor.SetTargetRange(start, end);
    m_editor.ReplaceTargetRaw("", 0);
    Changed();
}

void CancellableEdit::Changed(size_t bytesMoved)
{
    m_bytesInPiece += bytesMoved;
    if (++m_changesInPiece < PIECE_CHANGES && m_bytesInPiece < size_t(STRETCH_BYTES))
        return;
    EndPiece();
}

void CancellableEdit::EndPiece()
{
    // Each piece is whole by itself, quiet stretch included, so that Undo and
    // Redo may stop between any two.
    m_changesInPiece = 0;
    m_bytesInPiece = 0;
    SetQuiet(false);
    m_editor.EndUndoAction();
    m_editor.BeginUndoAction();
    m_unpainted.Check();
}

void CancellableEdit::Keep()
{
    SetQuiet(false);
    if (m_wrote)
        m_editor.AddUndoAction(EDIT_END, 0);
    m_editor.EndUndoAction();
    m_editor.SetTargetRange(m_targetStart, m_targetEnd);
    m_kept = true;
    // Told to nobody, the changes leave the items (Undo, Save) to be told now.
    m_editor.UpdateStateFlags(true);
    m_unpainted.Release();
}

void CancellableEdit::SetQuiet(bool quiet)
{
    if (quiet == m_quiet)
        return;
    m_quiet = quiet;
    m_editor.AddUndoAction(quiet ? QUIET_BEGIN : QUIET_END, 0);
    for (TwEditor* view : m_editor.GetEditors())
        view->SetChangesQuiet(quiet);
}

void CancellableEdit::TakeBack()
{
    // The edit's pieces, undone back to the mark that begins them, restore
    // the text and whether it was modified.
    WalkOutOfEdit(m_editor, false);
    if (!m_couldUndo && !m_modified) {
        // Nothing to keep: the history is empty again, at the saved state.
        m_editor.EmptyUndoBuffer();
        return;
    }
    // The control keeps an undone step for Redo until an action is recorded,
    // and has no way to drop it. A mark recorded in its place and undone
    // leaves the user's own steps for Undo as they were, and Redo meets only
    // the mark, which changes no text and is undone again once Redo is over
    // (FollowUndoMark).
    m_editor.AddUndoAction(CANCEL_MARK, 0);
    m_editor.wxStyledTextCtrl::Undo();
}

void UndoWholeStep(TwEditor& editor)
{
    WholeStep(editor, false);
}

void RedoWholeStep(TwEditor& editor)
{
    WholeStep(editor, true);
}

namespace {

// The rest of a step whose first piece the control's own Undo or Redo took
// (a key the editor did not see), walked once the control is done. Queued on
// the view, it goes with the view.
void FinishControlsStep(TwEditor* view, const ViewState& before, bool redo)
{
    const UndoStepWalk& walk = view->GetRefData()->m_undoWalk;
    if (!walk.InsideEdit() || walk.EditorWalks())
        return;
    LongJob job = StepJob(*view, redo);
    StepWalk(*view, redo, before, job).Finish();
}

// The control refuses an undo while it redoes: the mark a cancelled edit left
// is undone once Redo is over, unless the document changed meanwhile.
void UndoRedoneCancelMark(TwEditor* view)
{
    if (view->GetRefData()->m_undoWalk.TakeCancelMark())
        view->wxStyledTextCtrl::Undo();
}

} // namespace

void FollowUndoMark(TwEditor& editor, const wxStyledTextEvent& event)
{
    const int type = event.GetModificationType();
    UndoStepWalk& walk = editor.GetRefData()->m_undoWalk;
    // Every view of the document hears each change; the first acts for the
    // document.
    const bool actsForDocument =
        !editor.GetEditors().empty() && editor.GetEditors().front() == &editor;
    const bool undone = (type & wxSTC_PERFORMED_UNDO) != 0;
    const bool redone = (type & wxSTC_PERFORMED_REDO) != 0;
    const int token = event.GetToken();
    if (!(type & wxSTC_MOD_CONTAINER) || !(undone || redone)) {
        if (type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) {
            walk.ForgetCancelMark();
            if (!(undone || redone))
                walk.LeaveEdit();
        }
        return;
    }
    if (token == QUIET_BEGIN || token == QUIET_END) {
        // A replay meets the stretch's first mark first.
        editor.SetChangesQuiet((token == QUIET_BEGIN) == redone);
        return;
    }
    if (token == LONG_PIECE_AHEAD) {
        if (undone && actsForDocument)
            walk.NoteLongPieceAhead();
        return;
    }
    if (token == EDIT_BEGIN || token == EDIT_END) {
        // Undo meets an edit's end mark first, Redo its beginning: the walk
        // of its pieces goes on until the other one.
        const Through through = token == EDIT_END ? (undone ? Through::GoingBack : Through::Nothing)
                                                  : (redone ? Through::GoingOn : Through::Nothing);
        const bool entered = !walk.InsideEdit() && through != Through::Nothing;
        walk.MetEditMark(through);
        // Undo or Redo that did not come through the editor (the control's
        // own keys) walks the rest once it is over.
        if (entered && actsForDocument && !walk.EditorWalks()) {
            const ViewState before = ViewOf(editor);
            const bool redo = through == Through::GoingOn;
            TwEditor* view = &editor;
            editor.CallAfter([view, before, redo] { FinishControlsStep(view, before, redo); });
        }
        return;
    }
    if (token == WHOLE_BEFORE || token == WHOLE_AFTER) {
        // Undo meets the mark after the deletion first, Redo the one before.
        if (!actsForDocument)
            return;
        const int change = undone ? wxSTC_MOD_INSERTTEXT : wxSTC_MOD_DELETETEXT;
        const int performed = undone ? wxSTC_PERFORMED_UNDO : wxSTC_PERFORMED_REDO;
        if ((token == WHOLE_AFTER) == undone)
            HoldBackWholeDocumentChange(editor, change, performed);
        else
            TellWholeDocumentChange(editor, change, performed);
        return;
    }
    if ((token & LINE_END_MASK) == LINE_END_MARK) {
        if (actsForDocument) {
            const int bits = undone ? token & 7 : (token >> 3) & 7;
            const TypedLineEnd end = LineEndOfBits(bits);
            editor.TypeLineEnd(end.mode, end.own);
        }
        return;
    }
    if (token != CANCEL_MARK)
        return;
    if (undone) {
        walk.ForgetCancelMark();
        return;
    }
    if (!actsForDocument)
        return;
    walk.CancelMarkRedone();
    TwEditor* view = &editor;
    editor.CallAfter([view] { UndoRedoneCancelMark(view); });
}
