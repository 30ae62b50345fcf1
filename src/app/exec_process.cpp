// The SketchUp process bridge: the child's launch, its standard streams, its
// end, and the bridge's place on the main frame.
#include "app/exec_process.h"

#include "app/tarnwick_app.h"
#include "editor/generic_message_box.h"
#include "platform/window_services.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stream.h>
#include <wx/utils.h>

#include <algorithm>

namespace {
constexpr size_t READ_LIMIT = 4095;
constexpr int TIMER_MS = 100;
constexpr int MAIN_WINDOW_TRIES = 30;
} // namespace

MyPipedProcess::MyPipedProcess(ExecProcess* owner, const wxString& command)
    : wxProcess(wxPROCESS_REDIRECT), m_owner(owner), m_command(command)
{
}

bool MyPipedProcess::HasInput()
{
    if (!m_owner || m_owner->IsAppExiting())
        return false;

    const auto queue = [this](const std::vector<wxString>& lines) {
        if (m_owner->m_lines)
            for (const wxString& line : lines)
                m_owner->m_lines->Push(line);
        return !lines.empty();
    };
    // One read; false when the stream gave nothing (it ended).
    const auto readFrom = [&](wxInputStream* stream, OutputLineSplitter& splitter) {
        char buffer[READ_LIMIT];
        stream->Read(buffer, sizeof buffer);
        queue(splitter.Feed(buffer, stream->LastRead()));
        return stream->LastRead() > 0;
    };

    // Standard error is read only when standard output has nothing ready.
    if (IsInputAvailable() && readFrom(GetInputStream(), m_outSplitter))
        return true;
    // A quiet stream lets out the text it held back (the debugger's prompt).
    bool letOut = queue(m_outSplitter.Flush());
    if (IsErrorAvailable() && readFrom(GetErrorStream(), m_errSplitter))
        return true;
    letOut = queue(m_errSplitter.Flush()) || letOut;
    return letOut;
}

void MyPipedProcess::OnTerminate(int /*pid*/, int /*status*/)
{
    // A child the program killed itself ended as asked: nothing to report.
    if (m_owner && (m_owner->IsAppExiting() || m_owner->m_killed))
        m_owner->ForgetChild(this);
    else if (m_owner) {
        // What is left in the pipes; bounded in case a stream keeps
        // claiming data it never gives.
        for (int pass = 0; pass < 10000 && HasInput(); ++pass) {
        }
        m_owner->OnProcessTerminated(this);
    }
    delete this;
}

ExecProcess::ExecProcess(TarnwickApp* app, const wxString& command)
    : m_app(app), m_sketchUpDir(app ? app->m_sketchUpDir : wxString())
{
    m_sketchUpDir.Replace(wxT("\\"), wxT("/"));
    m_lines = std::make_unique<LineQueue>();
    m_timer.SetOwner(this);

    const platform::WindowHandle foreground = platform::GetForegroundWindow();
    m_child = Launch(command);
    if (!m_child) {
        m_lines.reset();
        m_ok = false;
        return;
    }
    m_stdin = m_child->GetOutputStream();
    if (wxFrame* frame = GetFrame()) {
        frame->Bind(wxEVT_CLOSE_WINDOW, &ExecProcess::OnFrameClose, this);
        frame->PushEventHandler(this);
        m_attached = true;
    }

    for (int attempt = 0; attempt < MAIN_WINDOW_TRIES; ++attempt) {
        if (FindSketchUpWindow())
            break;
        platform::Sleep(1000);
    }
    if (!m_mainWindow) {
        m_ok = false;
        GenericMessageBox(_("\nTarnwick could not find SketchUp window\n"), _("Message"),
                          wxOK | wxCENTRE, wxGetActiveWindow());
        return;
    }

    platform::SetForegroundWindow(foreground);
    m_ok = OpenRubyConsole();
    if (m_ok) {
        m_ok = ProbeSketchUpConfig();
        platform::SetForegroundWindow(foreground);
    }
    if (m_ok) {
        Bind(wxEVT_IDLE, &ExecProcess::OnIdle, this);
        Bind(wxEVT_TIMER, &ExecProcess::OnTimer, this);
        m_live = true;
    }
}

ExecProcess::~ExecProcess()
{
    Detach();
    m_timer.Stop();
    // A child that ends later must not reach the bridge any more.
    for (MyPipedProcess* child : m_children)
        child->m_owner = nullptr;
}

MyPipedProcess* ExecProcess::Launch(const wxString& command)
{
    if (command.empty())
        return nullptr;
    auto* child = new MyPipedProcess(this, command);
    // Started from an argument vector: the folder may hold blanks, and no
    // shell may read anything into its name.
    const wxScopedCharBuffer path = command.fn_str();
    const char* const argv[] = {path.data(), nullptr};
    m_pid = wxFileName::IsFileExecutable(command) ? wxExecute(argv, wxEXEC_ASYNC, child) : 0;
    if (m_pid != 0 && m_pid != -1) {
        if (m_children.empty())
            m_timer.Start(TIMER_MS);
        m_children.push_back(child);
        return child;
    }
    GenericMessageBox(
        wxString::Format(_("wxExecute failed for command:\n%s\nPid returned: %ld"), command, m_pid),
        _("Tarnwick"), wxOK | wxICON_ERROR, wxGetActiveWindow());
    delete child;
    m_pid = 0;
    return nullptr;
}

void ExecProcess::SendToProcess(const wxString& line)
{
    if (!m_child || !m_stdin)
        return;
    const std::string bytes = StandardInputLine(line);
    m_stdin->Write(bytes.data(), bytes.size());
}

void ExecProcess::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_child || IsAppExiting())
        return;
    bool readSomething = false;
    for (MyPipedProcess* child : m_children)
        readSomething = child->HasInput() || readSomething;
    if (readSomething)
        event.RequestMore();

    // A line handler may run a modal loop in which SketchUp's end is noticed:
    // the bridge then stays until this pass is over.
    ++m_idleDepth;
    while (m_child && m_lines && m_lines->Count() > 0 && !IsAppExiting())
        for (const wxString& piece : CutBeforeFirstMarker(m_lines->PopFront()))
            HandOver(piece);
    if (--m_idleDepth == 0 && m_destroyAfterIdle)
        DeleteLater();
}

void ExecProcess::HandOver(const wxString& line)
{
    m_app->OnDebuggerOutput(line);
    if (line.StartsWith(wxT("__")))
        SendToProcess(line);
}

void ExecProcess::PollOutput()
{
    if (IsAppExiting())
        return;
    wxIdleEvent event;
    OnIdle(event);
}

void ExecProcess::OnTimer(wxTimerEvent& /*event*/)
{
    wxWakeUpIdle();
}

void ExecProcess::Kill(long pid)
{
    if (pid == -1)
        return;
    if (m_live) {
        Unbind(wxEVT_IDLE, &ExecProcess::OnIdle, this);
        Unbind(wxEVT_TIMER, &ExecProcess::OnTimer, this);
        m_live = false;
    }
    if (pid > 0) {
        m_killed = true;
        wxProcess::Kill(int(pid), wxSIGKILL);
    }
}

void ExecProcess::OnProcessTerminated(MyPipedProcess* child)
{
    if (IsAppExiting())
        return;
    Detach();
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_children.empty())
        m_timer.Stop();
    m_child = nullptr;
    TarnwickApp* app = m_app;
    if (app->m_process == this)
        app->m_process = nullptr;
    // Deleted once the events now under way are done with it.
    if (m_idleDepth > 0)
        m_destroyAfterIdle = true;
    else
        DeleteLater();
    app->OnSketchUpEnded();
}

void ExecProcess::ForgetChild(MyPipedProcess* child)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_children.empty())
        m_timer.Stop();
    if (m_child == child) {
        m_child = nullptr;
        m_stdin = nullptr;
    }
}

void ExecProcess::OnFrameClose(wxCloseEvent& event)
{
    // The frame may still be kept open (the user cancels saving); the bridge
    // goes on listening until the frame's close goes ahead and kills SketchUp.
    event.Skip();
}

wxFrame* ExecProcess::GetFrame() const
{
    return m_app ? m_app->m_frame : nullptr;
}

bool ExecProcess::IsAppExiting() const
{
    return !m_app || m_app->m_exiting;
}

void ExecProcess::DeleteLater()
{
    if (m_deleteScheduled)
        return;
    m_deleteScheduled = true;
    // Not now: the bridge's own event processing may be under way below us.
    wxTheApp->CallAfter([this] { delete this; });
}

void ExecProcess::Detach()
{
    if (m_attached) {
        if (wxFrame* frame = GetFrame()) {
            frame->Unbind(wxEVT_CLOSE_WINDOW, &ExecProcess::OnFrameClose, this);
            frame->RemoveEventHandler(this);
        }
        m_attached = false;
    }
    if (m_live) {
        Unbind(wxEVT_IDLE, &ExecProcess::OnIdle, this);
        Unbind(wxEVT_TIMER, &ExecProcess::OnTimer, this);
        m_live = false;
    }
}
