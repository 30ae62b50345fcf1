// Cancellable edits and the marks the editor keeps in a document's undo
// history.
#include "editor/undo_history.h"

#include "editor/tw_editor.h"

#include <cstring>

namespace {

// The tokens of the marks; a line end change keeps both line ends in the
// token's low byte.
constexpr int CANCEL_MARK = 0x54774a43;
constexpr int QUIET_BEGIN = 0x54775142;
constexpr int QUIET_END = 0x54775145;
constexpr int LINE_END_MARK = 0x54774c00;
constexpr int LINE_END_MASK = ~0xff;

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

} // namespace

CancellableEdit::CancellableEdit(TwEditor& editor)
    : m_editor(editor), m_anchor(editor.GetAnchor()), m_caret(editor.GetCurrentPos()),
      m_firstLine(editor.GetFirstVisibleLine()), m_xOffset(editor.GetXOffset()),
      m_targetStart(editor.GetTargetStart()), m_targetEnd(editor.GetTargetEnd()),
      m_couldUndo(editor.CanUndo()), m_modified(editor.GetModify())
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
    m_editor.SetSelection(m_anchor, m_caret);
    m_editor.SetFirstVisibleLine(m_firstLine);
    m_editor.SetXOffset(m_xOffset);
    m_editor.SetTargetRange(m_targetStart, m_targetEnd);
}

int CancellableEdit::Replace(int start, int end, const char* bytes, size_t size)
{
    // A change within a line is replayed without telling of it; one that
    // adds or takes away a line end is told, for those who follow lines.
    SetQuiet(KeepsLineEnds(m_editor, start, end, bytes, size));
    m_wrote = true;
    m_editor.SetTargetRange(start, end);
    return m_editor.ReplaceTargetRaw(bytes, static_cast<int>(size));
}

int CancellableEdit::Replace(int start, int end, const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return Replace(start, end, utf8.data(), utf8.length());
}

void CancellableEdit::Keep()
{
    SetQuiet(false);
    m_editor.EndUndoAction();
    m_editor.SetTargetRange(m_targetStart, m_targetEnd);
    m_kept = true;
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
    // The edit's own step, undone, restores the text and whether it was
    // modified.
    m_editor.Undo();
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
    m_editor.Undo();
}

void MarkLineEndChange(TwEditor& editor, const TypedLineEnd& before, const TypedLineEnd& after)
{
    editor.AddUndoAction(LINE_END_MARK | LineEndBits(before) | LineEndBits(after) << 3, 0);
}

void FollowUndoMark(TwEditor& editor, const wxStyledTextEvent& event)
{
    const int type = event.GetModificationType();
    TwEditorRefData& document = *editor.GetRefData();
    // Every view of the document hears each change; the first acts for the
    // document.
    const bool speaker = !editor.GetEditors().empty() && editor.GetEditors().front() == &editor;
    const bool undone = (type & wxSTC_PERFORMED_UNDO) != 0;
    const bool redone = (type & wxSTC_PERFORMED_REDO) != 0;
    const int token = event.GetToken();
    if (!(type & wxSTC_MOD_CONTAINER) || !(undone || redone)) {
        if (type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
            document.m_cancelMarkRedone = false;
        return;
    }
    if (token == QUIET_BEGIN || token == QUIET_END) {
        // A replay meets the stretch's first mark first.
        editor.SetChangesQuiet((token == QUIET_BEGIN) == redone);
        return;
    }
    if ((token & LINE_END_MASK) == LINE_END_MARK) {
        if (speaker) {
            const int bits = undone ? token & 7 : (token >> 3) & 7;
            const TypedLineEnd end = LineEndOfBits(bits);
            editor.TypeLineEnd(end.mode, end.own);
        }
        return;
    }
    if (token != CANCEL_MARK)
        return;
    if (undone) {
        document.m_cancelMarkRedone = false;
        return;
    }
    if (!speaker)
        return;
    // The control refuses an undo while it redoes. Anything done to the
    // document before the undo comes leaves the mark where it is.
    document.m_cancelMarkRedone = true;
    editor.CallAfter([&editor] {
        if (!editor.GetRefData()->m_cancelMarkRedone)
            return;
        editor.GetRefData()->m_cancelMarkRedone = false;
        editor.Undo();
    });
}
