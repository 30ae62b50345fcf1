// Breakpoints that follow edits: when lines are added to or removed from a
// document, its breakpoint entries go where the editor moved their markers,
// and those of lines deleted whole go with them.
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "editor/tw_markers.h"

#include <wx/stc/stc.h>

#include <vector>

namespace {
// The lines that the deletion about to happen at the event's place takes
// away whole.
LineRange LinesAboutToGo(TwEditor* editor, const wxStyledTextEvent& event)
{
    TextDeletion deletion;
    deletion.from = event.GetPosition();
    deletion.to = event.GetPosition() + event.GetLength();
    deletion.firstLine = editor->LineFromPosition(deletion.from);
    deletion.firstLineStart = editor->PositionFromLine(deletion.firstLine);
    deletion.lastLine = editor->LineFromPosition(deletion.to);
    deletion.lastLineStart = editor->PositionFromLine(deletion.lastLine);
    deletion.lastLineEnd = editor->GetLineEndPosition(deletion.lastLine);
    return LinesDeletedWhole(deletion);
}
} // namespace

void TarnwickApp::OnEditorModified(wxStyledTextEvent& event)
{
    auto* editor = wxDynamicCast(event.GetEventObject(), TwEditor);
    if (editor && (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)))
        ForgetHoverScan(editor, editor->LineFromPosition(event.GetPosition()));
    TwEditor* current = m_frame && !m_frame->IsBeingDeleted() ? m_frame->GetEditor(-1) : nullptr;
    if (!editor || editor->IsBeingDeleted() || editor->GetEditors().empty() ||
        wxDynamicCast(editor, TwEditorShell)) {
        event.Skip();
        return;
    }
    // Every view of a document reports each change; the breakpoints follow
    // one report: the current editor's for its document, the first view's
    // for others.
    const bool isCurrentDocument = current && current->GetRefData() == editor->GetRefData();
    const TwEditor* reportingView = isCurrentDocument ? current : editor->GetEditors().front();
    const int type = event.GetModificationType();
    if (editor == reportingView && (type & wxSTC_MOD_BEFOREDELETE) != 0) {
        m_linesAboutToGo = LinesAboutToGo(editor, event);
        DropBreakpointsOnLines(editor, m_linesAboutToGo);
    }
    if (editor == reportingView && (type & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) != 0) {
        LineEdit edit;
        edit.line0 = editor->LineFromPosition(event.GetPosition());
        edit.n = event.GetLinesAdded();
        if ((type & wxSTC_MOD_INSERTTEXT) != 0)
            edit.pushesLine = event.GetPosition() == editor->PositionFromLine(edit.line0);
        else
            edit.removedWhole = m_linesAboutToGo;
        m_linesAboutToGo = LineRange();
        if (edit.n != 0) {
            OnLinesChanged(editor, edit.line0, edit.n);
            FollowLinesEdit(editor, edit);
        }
    }
    if (editor != current)
        event.Skip();
}

void TarnwickApp::FollowLinesEdit(TwEditor* editor, const LineEdit& edit)
{
    if (!m_runState.IsUnderWay())
        return;
    const wxString file = editor->GetFileName();
    m_editsSinceLoad.Record(file, edit);
    // The arrow moved with its line; the prompt puts it back where it is now.
    if (file != m_currentFile || m_currentLine < 0)
        return;
    const LineAfterEdit now = FollowLine(m_currentLine, edit);
    m_currentLine = now.removed ? -1 : now.line0;
    // The control keeps the marker of a line deleted whole on the line that
    // took its place, where no stop is.
    if (now.removed)
        editor->MarkerDeleteAll(DBG_MARKER_CURRENT_LINE);
}

void TarnwickApp::OnLinesChanged(TwEditor* editor, int line0, int n)
{
    if (!editor || n == 0)
        return;
    const wxString file = editor->GetFileName();
    if (m_breakpointFiles.Index(file) == wxNOT_FOUND)
        return;

    const int mask = 1 << DBG_MARKER_BREAKPOINT;
    // The control merges the markers of removed lines into the edited line,
    // where they would then take several deletes to go.
    if (n < 0 && (editor->MarkerGet(line0) & mask)) {
        while (editor->MarkerGet(line0) & mask)
            editor->MarkerDelete(line0, DBG_MARKER_BREAKPOINT);
        editor->MarkerAdd(line0, DBG_MARKER_BREAKPOINT);
    }
    std::vector<int> markers;
    for (int line = editor->MarkerNext(0, mask); line != -1;
         line = editor->MarkerNext(line + 1, mask))
        markers.push_back(line);

    BreakpointList list(m_breakpointFiles, m_breakpointLines, m_breakpointNumbers);
    std::vector<int> merged;
    list.CollectRemovedNumbers(&merged);
    if (list.FollowLineEdit(file, line0, n, markers))
        m_breakpointsMoved = true;
    TellDebuggerRemoved(merged);
}

void TarnwickApp::DropBreakpointsOnLines(TwEditor* editor, const LineRange& lines)
{
    if (lines.IsEmpty())
        return;
    const wxString file = editor->GetFileName();
    if (m_breakpointFiles.Index(file) == wxNOT_FOUND)
        return;
    RemoveBreakpointsInRange(file, lines.first + 1, lines.last + 1);
    // Their markers go first too: the control would merge them into the line
    // that the deletion joins, where they would mark text that stays.
    for (int line = lines.first; line <= lines.last; ++line)
        while (editor->MarkerGet(line) & (1 << DBG_MARKER_BREAKPOINT))
            editor->MarkerDelete(line, DBG_MARKER_BREAKPOINT);
}

int TarnwickApp::RemoveBreakpointsInRange(const wxString& file, int first, int last)
{
    BreakpointList list(m_breakpointFiles, m_breakpointLines, m_breakpointNumbers);
    std::vector<int> numbers;
    list.CollectRemovedNumbers(&numbers);
    const int removed = list.RemoveInRange(file, first, last);
    if (removed > 0)
        m_breakpointsMoved = true;
    TellDebuggerRemoved(numbers);
    return removed;
}

void TarnwickApp::ShiftBreakpoints(const wxString& file, int from, int delta)
{
    BreakpointList list(m_breakpointFiles, m_breakpointLines, m_breakpointNumbers);
    std::vector<int> merged;
    list.CollectRemovedNumbers(&merged);
    if (list.Shift(file, from, delta))
        m_breakpointsMoved = true;
    TellDebuggerRemoved(merged);
}

void TarnwickApp::TellDebuggerRemoved(const std::vector<int>& numbers)
{
    // A stopped debugger would otherwise still stop there, on whatever text
    // the line's old number now shows.
    for (int number : numbers)
        TellDebugger({wxString(), DeleteBreakpointLine(number), true});
}
