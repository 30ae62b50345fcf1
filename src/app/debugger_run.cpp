// Debugging runs: starting a run of the current document inside SketchUp, and
// keeping the debugger's state in step with what SketchUp writes back.
#include "app/breakpoint_list.h"
#include "app/debugger_lines.h"
#include "app/exec_process.h"
#include "app/host_wait.h"
#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "platform/platform_base.h"
#include "platform/reader_announcements.h"
#include "platform/styled_text_for_readers.h"
#include "platform/window_services.h"
#include "ui/command_ids.h"
#include "ui/generic_message_box.h"
#include "windows/tw_editor_notebook.h"

#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

constexpr int READY_POLLS = 40;
constexpr int FIRST_STOP_POLLS = 16;
constexpr unsigned long POLL_PAUSE_MS = 250;
// SketchUp empties its console's input field as it takes a line; a posted
// line still there after this many polls (about a second) was not confirmed.
constexpr int CONFIRM_AGAIN_POLLS = 4;

} // namespace

bool TarnwickApp::StartDebugger(wxWindow* owner)
{
    // What the status line said of an earlier run, or of a line refused
    // between runs, is not news of this one.
    ClearStatusNote();
    ForgetPendingBreakpointLines();
    m_lastChdirDir.clear();
    const platform::WindowHandle foreground = platform::GetForegroundWindow();
    SaveModifiedDocuments();

    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    wxString file = editor ? editor->GetFileName() : wxString();
    if (!wxFileName::FileExists(file) || wxFileName::GetSize(file) == 0) {
        GenericMessageBox(wxString::Format(_("\nFile \"%s\" is not usable by debugger. \n"), file),
                          _("Message"), wxOK | wxCENTRE, owner);
        return false;
    }
    // The debugger reports where it stopped one line at a time: a line break
    // in the name would cut that report apart, and no stop would be shown.
    if (const wxString refusal = LineBreakRefusal(file, RefusedFor::Run); !refusal.empty()) {
        GenericMessageBox(refusal, _("Message"), wxOK | wxCENTRE, owner);
        return false;
    }

    m_sketchUpDir = FindSketchUpDir(owner);
    if (m_sketchUpDir.empty()) {
        GenericMessageBox(_("\nCould not find location of SketchUp.exe.\n\n\tAborting!\n"),
                          _("Message"), wxOK | wxCENTRE, owner);
        return false;
    }
    // A start that fails says what happened and ends that SketchUp, so that
    // the next Run starts afresh.
    if (!m_process) {
        m_runState.BeginSketchUpStart();
        const bool started = StartSketchUp();
        // Events were handled meanwhile: the start may have been ended.
        if (!m_runState.FinishSketchUpStart() || !started || !m_process)
            return false;
    }
    if (!m_process->IsAnswering()) {
        GenericMessageBox(
            wxString::Format(_("SketchUp is not answering: its process (%ld) is stopped.\n\nLet "
                               "it continue, or end it with Debug > SketchUp and run again."),
                             m_process->m_pid),
            _("Message"), wxOK | wxCENTRE, owner);
        return false;
    }

    auto wait = std::make_unique<HostWait>(_("Starting the debugger in SketchUp..."), owner);
    OnDebuggerOutput(wxT("Starting Debugger\n"));
    wxSetWorkingDirectory(m_sketchUpDir);
    const wxString debuggerLoadLine = RubyLoadLine(m_sketchUpDir + DEBUGGER_SCRIPT_SUBPATH);
    // The state comes first: the answer may arrive while the line is typed.
    m_runState.BeginDebuggerLoad();
    m_process->PostToConsole(debuggerLoadLine, wait.get());
    WaitForDebugger(
        *wait, READY_POLLS, [this] { return !m_runState.Is(RunStage::LoadingDebugger); },
        debuggerLoadLine);
    platform::SetForegroundWindow(foreground);
    if (m_runState.Is(RunStage::LoadingDebugger)) {
        const bool cancelled = wait->Cancelled();
        wait.reset();
        EndRun(RunEnd::StartFailed);
        if (cancelled)
            ShowStatusNote(_("Run debugger was cancelled."));
        else
            GenericMessageBox(_("\nDebugger would not initialize. \n"), _("Message"),
                              wxOK | wxCENTRE, owner);
        return false;
    }
    // Quit debugger or SketchUp's end, handled during the wait, ended the run.
    if (!m_runState.Is(RunStage::DebuggerReady) || !m_process)
        return false;

    SaveModifiedDocuments();
    if (TwEditor* current = m_frame ? m_frame->GetEditor(-1) : nullptr)
        file = current->GetFileName();
    const wxString loadLine = RubyLoadLine(file);
    // Every document is saved: the files load as they stand in the editor.
    m_editsSinceLoad.Clear();
    m_runState.BeginScriptLoad();
    if (!m_process->PostToConsole(loadLine, wait.get()) && wait->Cancelled()) {
        EndRun(RunEnd::StartFailed);
        ShowStatusNote(_("Run debugger was cancelled."));
        return false;
    }
    platform::SetForegroundWindow(foreground);

    // Given up, the run still goes on: its first stop is handled when it comes.
    WaitForDebugger(
        *wait, FIRST_STOP_POLLS, [this] { return !m_runState.Is(RunStage::LoadingScript); },
        loadLine);
    if (m_runState.Is(RunStage::LoadingScript))
        NoteFirstStopLate(loadLine);
    return m_runState.IsStopped() || m_runState.Is(RunStage::Running);
}

void TarnwickApp::NoteFirstStopLate(const wxString& loadLine)
{
    const bool untaken = m_process && m_process->GetRubyConsoleInput() == loadLine;
    const wxString note =
        untaken ? _("SketchUp has not run the script: its Ruby Console still holds the load "
                    "line. Press Enter there, or choose Quit debugger and Run debugger again.")
                : _("The script has not stopped yet: it may still be loading. Wait for it, or "
                    "choose Quit debugger and Run debugger again.");
    OnDebuggerOutput(note + wxT("\n"));
    ShowStatusNote(note);
    m_runState.FirstStopLate();
}

void TarnwickApp::WaitForDebugger(HostWait& wait, int polls, const std::function<bool()>& done,
                                  const wxString& postedLine)
{
    for (int poll = 0; poll < polls; ++poll) {
        // SketchUp may end, or the program close, while events are handled.
        if (!m_process || m_exiting)
            return;
        if (poll % CONFIRM_AGAIN_POLLS == CONFIRM_AGAIN_POLLS - 1 &&
            m_process->GetRubyConsoleInput() == postedLine)
            m_process->ConfirmConsoleLine();
        m_process->PollOutput();
        if (!wait.HandleEvents() || done() || !wait.Pause(POLL_PAUSE_MS))
            return;
    }
}

void TarnwickApp::SaveModifiedDocuments()
{
    if (TwEditorNotebook* notebook = m_frame ? m_frame->GetEditorNotebook() : nullptr)
        notebook->SaveAllFiles();
}

void TarnwickApp::SendFirstStopLines()
{
    // The whole list goes now: lines that waited for this stop would repeat it.
    ForgetPendingBreakpointLines();
    SendAutoEvalOn();
    SendAllBreakpoints();
}

void TarnwickApp::SendRunControl(const wxString& command, const wxString& label)
{
    const wxString refusal = RunControlRefusal(label);
    if (!refusal.empty())
        ShowStatusNote(refusal);
    else
        HandToConsole(command);
}

wxString TarnwickApp::RunControlRefusal(const wxString& label) const
{
    // Anything written now would wait in SketchUp's input for the debugger's
    // next stop, which may be the first stop of a later run.
    if (!m_runState.IsUnderWay())
        return wxString::Format(_("%s: no script is being debugged. Run debugger starts a run."),
                                label);
    // Before the first stop SketchUp may not even have run the script.
    if (m_runState.BeforeFirstStop())
        return wxString::Format(
            _("%s: the script has not started yet; the debugger takes commands when it stops."),
            label);
    if (!m_runState.IsStopped())
        return wxString::Format(
            _("%s: the script is running; the debugger takes commands when it stops."), label);
    return wxString();
}

void TarnwickApp::ShowStatusNote(const wxString& text)
{
    if (m_frame)
        m_frame->ShowStatusNote(text);
}

void TarnwickApp::ClearStatusNote()
{
    if (m_frame)
        m_frame->ClearStatusNote();
}

void TarnwickApp::SendAutoEvalOn()
{
    HandToConsole(wxT("Set AutoEval on"));
}

void TarnwickApp::OnDebuggerOutput(const wxString& line)
{
    if (m_exiting || !Console())
        return;
    if (IsConsoleOutput(line)) {
        // An answer of many lines reaches a screen reader whole, with the
        // prompt after it: told line by line, a reader speaks only the last.
        const platform::ReaderInsertsGathered gathered(m_console);
        m_console->BeginWriteable(true);
        m_console->AppendText(line);
        m_console->CheckPrompt(true);
        m_console->EndWriteable(true);
    }
    if (IsDebuggerPrompt(line))
        platform::TellGatheredInserts(m_console);

    if (IsIdleMarker(line) && (!m_process || m_process->GetRubyConsoleInput().empty())) {
        // A second marker, or one from before the script was loaded, ends nothing.
        if (m_runState.ScriptLoaded())
            EndRun(RunEnd::ScriptEnded);
        return;
    }
    if (IsInitializedMarker(line)) {
        m_runState.DebuggerInitialized();
        return;
    }
    if (IsDebuggerPrompt(line)) {
        const RunState before = m_runState.Stop();
        if (before.Is(RunStage::FirstStopLate))
            ShowStatusNote(_("The script has stopped: the debugger takes commands."));
        if (!m_currentFile.empty())
            SetCurrentLine(m_currentFile, m_currentLine);
        if (before.AwaitsFirstStop())
            SendFirstStopLines();
        SendPendingBreakpointLines();
        return;
    }
    if (const auto reply = ParseBreakpointReply(line)) {
        SetBreakpointNumber(reply->file, int(reply->line), int(reply->number));
        return;
    }
    if (line.StartsWith(wxString(DEBUGGER_MARKER) + wxString(DEBUGGER_MARKER))) {
        if (const auto stop = ParseStopLocation(line))
            ShowStopLocation(stop->file, stop->line);
        return;
    }
    if (const auto result = ParseInspectionResult(line)) {
        ShowValueTip(result->symbol, result->value);
        return;
    }
    if (const auto exception = ParseExceptionReport(line)) {
        TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
        if (editor && wxWindow::FindFocus() == editor)
            ShowValueTip(exception->symbol, exception->value);
    }
}

void TarnwickApp::EndRun(RunEnd how)
{
    m_runState.End();
    m_editsSinceLoad.Clear();
    if (how == RunEnd::DebuggerQuit)
        StopSketchUp();
    ForgetPendingBreakpointLines();
    ClearCurrentLine();
    CloseValueTip();
    DropHoverScan();
    switch (how) {
    case RunEnd::ScriptEnded: {
        ++m_runCount;
        const wxString notice = EndOfRunNotice(m_runCount);
        OnDebuggerOutput(notice);
        // Not from inside the bridge's reading: a modal box there would let
        // SketchUp's end delete the bridge under it.
        CallAfter([this, notice] { ShowEndOfRunNotice(notice); });
        break;
    }
    case RunEnd::DebuggerQuit:
        m_nextBreakpointNumber = 1;
        m_runCount = 0;
        break;
    case RunEnd::SketchUpEnded:
    case RunEnd::StartFailed:
        break;
    }
}

void TarnwickApp::ShowEndOfRunNotice(const wxString& notice)
{
    if (m_exiting || !m_frame)
        return;
    wxWeakRef<TwEditorFrame> frame = m_frame;
    GenericMessageBox(notice, _("Info"), wxOK, m_frame);
    // A run started meanwhile holds the frame, and the focus, until it is
    // under way: commands chosen during its wait would run inside it.
    if (!frame || m_exiting || m_runState.IsStarting())
        return;
    if (TwEditor* editor = frame->GetEditor(-1))
        editor->SetFocus();
    frame->Enable();
}

void TarnwickApp::ShowStopLocation(const wxString& file, long line)
{
    if (!wxFileName::FileExists(file))
        return;
    if (IsInDebuggerScript(file)) {
        HandToConsole(DebuggerWordOfMenu(ID_TWE_DEBUG_CONTINUE));
        return;
    }
    if (!m_frame)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    const bool consoleHadFocus = m_console && focus == m_console;
    bool opened = false;
    if (TwEditorNotebook* notebook = m_frame->GetEditorNotebook()) {
        int page = notebook->FindEditorPageByFileName(file);
        if (page < 0) {
            notebook->LoadFile(file, wxEmptyString);
            page = notebook->FindEditorPageByFileName(file);
            opened = true;
        }
        if (page < 0)
            return;
        notebook->SetSelection(size_t(page));
    } else if (TwEditor* single = m_frame->GetEditor(-1);
               !single || single->GetFileName() != file) {
        // One editor only: a stop in another file is not shown over the user's document.
        return;
    }
    // The debugger counts the lines of the file as it was loaded; edits made
    // since moved them, or took them away.
    if (opened)
        m_editsSinceLoad.Forget(file);
    const LineAfterEdit now = m_editsSinceLoad.LineNow(file, int(std::max(line - 1, 0L)));
    if (now.removed) {
        SetCurrentLine(-1);
        m_currentFile = file;
        m_currentLine = -1;
    } else {
        SetCurrentLine(now.line0);
    }
    if (TwEditor* editor = m_frame->GetEditor(-1)) {
        editor->JumpToLine(now.line0);
        editor->SetFocus();
        if (now.removed) {
            // Drawn now, the caret's place is on the status line before the
            // note, which then stays until the caret moves.
            editor->Update();
            const wxString note = wxString::Format(
                _("The debugger stopped at line %ld of %s, a line deleted since the run began."),
                line, wxFileName(file).GetFullName());
            ShowStatusNote(note);
            platform::AnnounceToReaders(editor, note);
        } else {
            // The caret's move alone is not heard after a command's key: a
            // screen reader is told of the stop as the user would say it.
            platform::AnnounceToReaders(
                editor, wxString::Format(_("Stopped at line %d of %s: %s"), now.line0 + 1,
                                         wxFileName(file).GetFullName(),
                                         editor->GetLine(now.line0).Strip(wxString::both)));
        }
    }
    if (consoleHadFocus && m_console)
        m_console->SetFocus();
}
