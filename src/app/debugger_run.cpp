// Debugging runs: starting a run of the current document inside SketchUp, and
// keeping the debugger's state in step with what SketchUp writes back.
#include "app/debugger_lines.h"
#include "app/exec_process.h"
#include "app/tarnwick_app.h"
#include "editor/generic_message_box.h"
#include "editor/tw_editor.h"
#include "editor/tw_editor_shell.h"
#include "platform/platform_base.h"
#include "platform/window_services.h"
#include "windows/tw_editor_notebook.h"

#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int READY_POLLS = 40;
constexpr int FIRST_STOP_POLLS = 16;
constexpr unsigned long POLL_PAUSE_MS = 250;

wxString WithForwardSlashes(const wxString& path)
{
    wxString result = path;
    result.Replace(wxT("\\"), wxT("/"));
    return result;
}

} // namespace

bool TarnwickApp::StartDebugger()
{
    m_lastChdirDir.clear();
    m_ready = false;
    const platform::WindowHandle foreground = platform::GetForegroundWindow();
    SaveModifiedDocuments();

    TwEditor* editor = m_frame ? m_frame->GetEditor(-1) : nullptr;
    wxString file = WithForwardSlashes(editor ? editor->GetFileName() : wxString());
    if (!wxFileName::FileExists(file) || wxFileName::GetSize(file) == 0) {
        GenericMessageBox(wxT("\nFile \"") + file + wxT("\" is not usable by debugger. \n"),
                          _("Message"), wxOK | wxCENTRE, wxGetActiveWindow());
        return false;
    }

    m_sketchUpDir = FindSketchUpDir();
    if (m_sketchUpDir.empty()) {
        GenericMessageBox(_("\nCould not find location of SketchUp.exe.\n\n\tAborting!\n"),
                          _("Message"), wxOK | wxCENTRE, wxGetActiveWindow());
        return false;
    }
    if (!m_process)
        m_process = new ExecProcess(this, m_sketchUpDir + wxT("/SketchUp.exe"));
    // The bridge has reported what went wrong; it stays until SketchUp is ended.
    if (!m_process->m_ok)
        return false;

    OnDebuggerOutput(wxT("Starting Debugger\n"));
    m_ready = false;
    wxSetWorkingDirectory(m_sketchUpDir);
    m_process->PostToConsole(RubyLoadLine(m_sketchUpDir + DEBUGGER_SCRIPT_SUBPATH));
    m_running = true;
    WaitForDebugger(READY_POLLS, [this] { return m_ready; });
    platform::SetForegroundWindow(foreground);
    if (!m_ready) {
        GenericMessageBox(_("\nDebugger would not initialize. \n"), _("Message"), wxOK | wxCENTRE,
                          wxGetActiveWindow());
        m_running = false;
        return false;
    }

    SaveModifiedDocuments();
    if (TwEditor* current = m_frame ? m_frame->GetEditor(-1) : nullptr)
        file = WithForwardSlashes(current->GetFileName());
    m_firstStopPending = true;
    if (m_process)
        m_process->PostToConsole(RubyLoadLine(file));
    m_endNotices = 0;
    m_running = true;
    platform::SetForegroundWindow(foreground);
    m_ready = false;

    WaitForDebugger(FIRST_STOP_POLLS,
                    [this] { return m_stopped || !m_firstStopPending || !m_running; });
    if (m_running && (m_stopped || !m_firstStopPending)) {
        SendFirstStopLines();
        m_ready = true;
    }
    return m_running && m_ready;
}

void TarnwickApp::WaitForDebugger(int polls, const std::function<bool()>& done)
{
    for (int poll = 0; poll < polls; ++poll) {
        // SketchUp may end, or the program close, while events are handled.
        if (!m_process || m_exiting)
            return;
        m_process->PollOutput();
        wxTheApp->Yield(true);
        if (done())
            return;
        platform::Sleep(POLL_PAUSE_MS);
    }
}

void TarnwickApp::SaveModifiedDocuments()
{
    if (TwEditorNotebook* notebook = m_frame ? m_frame->GetEditorNotebook() : nullptr)
        notebook->SaveAllFiles();
}

void TarnwickApp::SendFirstStopLines()
{
    // Once a run, whichever of the prompt, the "initialized" marker and the
    // end of the wait comes first.
    if (!m_firstStopPending)
        return;
    m_firstStopPending = false;
    SendAutoEvalOn();
    SendAllBreakpoints();
}

void TarnwickApp::SendAutoEvalOn()
{
    HandToConsole(wxT("Set AutoEval on"));
}

void TarnwickApp::OnDebuggerOutput(const wxString& line)
{
    if (m_exiting || !m_console)
        return;
    if (IsConsoleOutput(line)) {
        m_console->BeginWriteable(true);
        m_console->AppendText(line);
        m_console->CheckPrompt(true);
        m_console->EndWriteable(true);
    }

    if (IsIdleMarker(line) && (!m_process || m_process->GetRubyConsoleInput().empty())) {
        OnRunEnded();
        return;
    }
    if (IsInitializedMarker(line)) {
        m_ready = true;
        m_stopped = false;
        return;
    }
    if (IsDebuggerPrompt(line)) {
        m_stopped = m_running = true;
        m_ready = true;
        if (!m_currentFile.empty())
            SetCurrentLine(m_currentFile, m_currentLine);
        SendFirstStopLines();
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

void TarnwickApp::OnRunEnded()
{
    m_stopped = m_running = false;
    ClearCurrentLine();
    if (m_endNotices == 0) {
        ++m_runCount;
        const wxString notice = EndOfRunNotice(m_runCount);
        OnDebuggerOutput(notice);
        ++m_endNotices;
        // Not from inside the bridge's reading: a modal box there would let
        // SketchUp's end delete the bridge under it.
        CallAfter([this, notice] { ShowEndOfRunNotice(notice); });
    }
    ++m_endNotices;
}

void TarnwickApp::ShowEndOfRunNotice(const wxString& notice)
{
    if (m_exiting || !m_frame)
        return;
    wxWeakRef<TwEditorFrame> frame = m_frame;
    GenericMessageBox(notice, _("Info"), wxOK, wxGetActiveWindow());
    if (!frame || m_exiting)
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
        HandToConsole(wxT("cont"));
        return;
    }
    if (!m_frame)
        return;
    wxWindow* focus = wxWindow::FindFocus();
    const bool consoleHadFocus = m_console && focus == m_console;
    if (TwEditorNotebook* notebook = m_frame->GetEditorNotebook()) {
        int page = notebook->FindEditorPageByFileName(file);
        if (page < 0) {
            notebook->LoadFile(file, wxEmptyString);
            page = notebook->FindEditorPageByFileName(file);
        }
        if (page < 0)
            return;
        notebook->SetSelection(size_t(page));
    } else if (TwEditor* single = m_frame->GetEditor(-1);
               !single || WithForwardSlashes(single->GetFileName()) != file) {
        // One editor only: a stop in another file is not shown over the user's document.
        return;
    }
    const int line0 = int(std::max(line - 1, 0L));
    SetCurrentLine(line0);
    if (TwEditor* editor = m_frame->GetEditor(-1)) {
        editor->GotoLine(line0);
        editor->SetFocus();
    }
    if (consoleHadFocus && m_console)
        m_console->SetFocus();
}
