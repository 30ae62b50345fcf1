// The application's breakpoints and editor markers: the breakpoint list, the
// debugger lines that set and delete breakpoints, margin clicks, and the
// marker of the line where the debugger stopped.
#include "app/breakpoint_list.h"
#include "app/exec_process.h"
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "editor/tw_markers.h"
#include "windows/tw_editor_notebook.h"

#include <wx/stc/stc.h>

namespace {
// The margin that shows the breakpoints; the others keep their own clicks.
constexpr int MARKER_MARGIN = 1;

int MarkerMask(int marker)
{
    return 1 << marker;
}

// Takes every copy of the marker off the line: the control merges the
// markers of removed lines into one line, where one delete would leave one.
void DeleteMarkerFromLine(wxStyledTextCtrl* editor, int line, int marker)
{
    for (int guard = 0; guard < 64 && (editor->MarkerGet(line) & MarkerMask(marker)); ++guard)
        editor->MarkerDelete(line, marker);
}
} // namespace

// ------------------------------------------------------------ the list

bool TarnwickApp::AddBreakpoint(const wxString& file, int line)
{
    BreakpointList list(m_breakpointFiles, m_breakpointLines, m_breakpointNumbers);
    return list.Add(file, line, m_nextBreakpointNumber);
}

int TarnwickApp::RemoveBreakpoint(const wxString& file, int line)
{
    BreakpointList list(m_breakpointFiles, m_breakpointLines, m_breakpointNumbers);
    return list.Remove(file, line);
}

int TarnwickApp::FindBreakpoint(const wxString& file, int line) const
{
    auto& self = const_cast<TarnwickApp&>(*this);
    const BreakpointList list(self.m_breakpointFiles, self.m_breakpointLines,
                              self.m_breakpointNumbers);
    return list.Find(file, line);
}

bool TarnwickApp::HasBreakpoints() const
{
    return !m_breakpointFiles.IsEmpty();
}

bool TarnwickApp::SetBreakpointNumber(const wxString& file, int line, int number)
{
    BreakpointList list(m_breakpointFiles, m_breakpointLines, m_breakpointNumbers);
    return list.SetNumber(file, line, number);
}

void TarnwickApp::ClearAllBreakpoints()
{
    BreakpointList(m_breakpointFiles, m_breakpointLines, m_breakpointNumbers).Clear();
    m_pendingBreakpointLines.clear();
    m_breakpointsMoved = false;
    if (IsDebuggerListening()) {
        if (m_process)
            m_process->SendToProcess(wxT("Delete"));
    } else if (m_runState.IsUnderWay()) {
        m_pendingBreakpointLines.push_back({wxString(), wxT("Delete"), true});
    } else {
        // The next run's first stop clears the debugger's list first.
        m_breakpointsMoved = true;
    }
    if (!m_frame)
        return;
    if (TwEditorNotebook* notebook = m_frame->GetEditorNotebook()) {
        for (size_t page = 0; page < notebook->GetPageCount(); ++page)
            if (TwEditor* editor = notebook->GetEditor(int(page)))
                editor->MarkerDeleteAll(DBG_MARKER_BREAKPOINT);
    } else if (TwEditor* editor = m_frame->GetEditor(-1)) {
        editor->MarkerDeleteAll(DBG_MARKER_BREAKPOINT);
    }
}

// ------------------------------------------------------------ the debugger

bool TarnwickApp::ChangeDir(const wxString& folder)
{
    if (folder != m_lastChdirDir) {
        HandToConsole(ChangeDirLine(folder));
        m_lastChdirDir = folder;
    }
    return true;
}

bool TarnwickApp::SendAllBreakpoints()
{
    // Breakpoints moved by edits, or removed while it was not listening, are
    // still on their old lines in the debugger: it gets the whole list afresh.
    if (m_breakpointsMoved && m_process)
        m_process->SendToProcess(wxT("Delete"));
    m_breakpointsMoved = false;
    for (size_t i = 0; i < m_breakpointFiles.size(); ++i) {
        const BreakpointPlace place = SplitBreakpointPath(m_breakpointFiles[i]);
        ChangeDir(place.folder);
        if (i >= m_breakpointFiles.size())
            break;
        if (m_process)
            m_process->SendToProcess(BreakLine(place.name, m_breakpointLines[i]));
        m_breakpointNumbers[i] = m_nextBreakpointNumber++;
    }
    return !m_breakpointFiles.IsEmpty();
}

void TarnwickApp::ToggleBreakpoint(int line0)
{
    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    if (!editor || line0 < 0)
        return;
    const wxString path = editor->GetFileName();
    if (RefuseBreakpointsIn(path))
        return;
    const BreakpointPlace place = SplitBreakpointPath(path);
    const int line = line0 + 1;

    // A listed breakpoint goes whether or not its line shows the mark: the
    // debugger would stop there all the same.
    if (HasMarker(DBG_MARKER_BREAKPOINT, line0) || FindBreakpoint(path, line) != wxNOT_FOUND) {
        const int number = RemoveBreakpoint(path, line);
        if (number == NO_BREAKPOINT_NUMBER)
            return;
        DeleteMarkerFromLine(editor, line0, DBG_MARKER_BREAKPOINT);
        TellDebugger({wxString(), DeleteBreakpointLine(number), true});
    } else {
        if (!AddBreakpoint(path, line))
            return;
        // A stopped debugger numbers the breakpoint as soon as it reads the line.
        if (IsDebuggerListening())
            ++m_nextBreakpointNumber;
        ToggleMarker(DBG_MARKER_BREAKPOINT, line0);
        TellDebugger({place.folder, BreakLine(place.name, line), false});
    }
}

bool TarnwickApp::RefuseBreakpointsIn(const wxString& file)
{
    // A line break in the name would reach the debugger as a second command.
    const wxString refusal = LineBreakRefusal(file, RefusedFor::Breakpoint);
    if (!refusal.empty())
        ShowStatusNote(refusal);
    return !refusal.empty();
}

void TarnwickApp::TellDebugger(const BreakpointChange& change)
{
    if (IsDebuggerListening()) {
        if (!change.folder.empty())
            ChangeDir(change.folder);
        HandToConsole(change.command);
    } else if (m_runState.IsUnderWay()) {
        m_pendingBreakpointLines.push_back(change);
    } else if (change.removes) {
        // Outside a run the list alone changes; the debugger may still hold
        // the breakpoint from an earlier run.
        m_breakpointsMoved = true;
    }
}

void TarnwickApp::SendPendingBreakpointLines()
{
    const std::vector<BreakpointChange> pending = std::move(m_pendingBreakpointLines);
    m_pendingBreakpointLines.clear();
    for (const BreakpointChange& change : pending) {
        if (!change.folder.empty())
            ChangeDir(change.folder);
        HandToConsole(change.command);
    }
}

void TarnwickApp::ForgetPendingBreakpointLines()
{
    for (const BreakpointChange& change : m_pendingBreakpointLines)
        m_breakpointsMoved = m_breakpointsMoved || change.removes;
    m_pendingBreakpointLines.clear();
}

void TarnwickApp::OnMarginClick(wxStyledTextEvent& event)
{
    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    auto* clicked = wxDynamicCast(event.GetEventObject(), TwEditor);
    // Other margins (folding, line numbers) and other documents keep the click.
    if (event.GetMargin() != MARKER_MARGIN || !editor ||
        (clicked && clicked->GetRefData() != editor->GetRefData())) {
        event.Skip();
        return;
    }
    ToggleBreakpoint(editor->LineFromPosition(event.GetPosition()));
}

void TarnwickApp::ShowBreakpointsOf(TwEditor& editor)
{
    if (wxDynamicCast(&editor, TwEditorShell))
        return;
    editor.MarkerDeleteAll(DBG_MARKER_BREAKPOINT);
    const wxString file = editor.GetFileName();
    for (size_t i = 0; i < m_breakpointFiles.size(); ++i)
        if (m_breakpointFiles[i] == file)
            editor.MarkerAdd(m_breakpointLines[i] - 1, DBG_MARKER_BREAKPOINT);
}

// ------------------------------------------------------------ markers

bool TarnwickApp::HasMarker(int marker, int line) const
{
    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    if (!editor)
        return false;
    if (line == -1)
        line = editor->GetCurrentLine();
    return (editor->MarkerGet(line) & MarkerMask(marker)) != 0;
}

void TarnwickApp::SetMarker(int marker, int line)
{
    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    if (!editor)
        return;
    if (line == -1)
        editor->MarkerDeleteAll(marker);
    else
        editor->MarkerAdd(line, marker);
}

void TarnwickApp::ToggleMarker(int marker, int line)
{
    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    if (!editor)
        return;
    if (line == -1)
        line = editor->GetCurrentLine();
    if (editor->MarkerGet(line) & MarkerMask(marker))
        DeleteMarkerFromLine(editor, line, marker);
    else
        editor->MarkerAdd(line, marker);
}

namespace {
// The editor of the open document with this file name, on any page.
TwEditor* EditorOfFile(TwEditorFrame* frame, const wxString& file)
{
    if (!frame || file.empty())
        return nullptr;
    if (TwEditorNotebook* notebook = frame->GetEditorNotebook()) {
        const int page = notebook->FindEditorPageByFileName(file);
        return page == wxNOT_FOUND ? nullptr : notebook->GetEditor(page);
    }
    TwEditor* editor = frame->GetEditor(-1);
    return editor && editor->GetFileName() == file ? editor : nullptr;
}

// Moves the current-line marker to the line of the editor's document; the
// marker leaves the document it was on, even when that is another one.
void MoveCurrentLineMarker(TarnwickApp& app, TwEditor* editor, const wxString& file, int line0)
{
    TwEditor* previous = EditorOfFile(app.m_frame, app.m_currentFile);
    if (previous && previous->GetRefData() != editor->GetRefData())
        previous->MarkerDeleteAll(DBG_MARKER_CURRENT_LINE);
    editor->MarkerDeleteAll(DBG_MARKER_CURRENT_LINE);
    if (line0 < 0)
        return;
    editor->MarkerAdd(line0, DBG_MARKER_CURRENT_LINE);
    app.m_currentFile = file;
    app.m_currentLine = line0;
}
} // namespace

void TarnwickApp::SetCurrentLine(int line0)
{
    if (TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr)
        MoveCurrentLineMarker(*this, editor, editor->GetFileName(), line0);
}

void TarnwickApp::SetCurrentLine(const wxString& file, int line0)
{
    if (TwEditor* editor = EditorOfFile(m_frame, file))
        MoveCurrentLineMarker(*this, editor, file, line0);
}

void TarnwickApp::ClearCurrentLine()
{
    if (TwEditor* editor = EditorOfFile(m_frame, m_currentFile))
        editor->MarkerDeleteAll(DBG_MARKER_CURRENT_LINE);
    // During a run the prompt puts the marker back from these.
    if (!m_runState.IsUnderWay()) {
        m_currentFile.clear();
        m_currentLine = 0;
    }
}
