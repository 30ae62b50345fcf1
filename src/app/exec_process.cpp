// The SketchUp process bridge: the child's launch, its standard streams, its
// end, and the bridge's place on the main frame.
#include "app/exec_process.h"

#include "app/host_wait.h"
#include "app/tarnwick_app.h"
#include "platform/host/child_process.h"
#include "platform/host/window_services.h"
#include "platform/toolkit/long_layout_ticks.h"
#include "ui/generic_message_box.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/stream.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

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

void MyPipedProcess::OnTerminate(int pid, int /*status*/)
{
    // Never inside the toolkit's layout of a long line, where the progress
    // window lets the loop run: the end reaches the documents.
    platform::RunOutsideTextLayout([this, pid] { Ended(pid); });
}

void MyPipedProcess::Ended(int pid)
{
    platform::UnguardChild(pid);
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
    m_lines = std::make_unique<LineQueue>();
    m_timer.SetOwner(this);

    const platform::WindowHandle foreground = platform::GetForegroundWindow();
    m_child = Launch(command);
    if (!m_child) {
        m_lines.reset();
        m_ok = false;
        m_constructing = false;
        return;
    }
    m_stdin = m_child->GetOutputStream();
    // The toolkit's pipe stream is a file stream on the pipe's descriptor,
    // which is written directly: a full pipe must keep what it did not take.
    if (auto* file = dynamic_cast<wxFileOutputStream*>(m_stdin); file && file->GetFile())
        m_stdinFd = file->GetFile()->fd();
    if (m_stdinFd >= 0)
        platform::MakeNonBlocking(m_stdinFd);
    if (wxFrame* frame = GetFrame()) {
        frame->Bind(wxEVT_CLOSE_WINDOW, &ExecProcess::OnFrameClose, this);
        frame->PushEventHandler(this);
        m_attached = true;
    }

    // The waits below handle events: SketchUp's end may be noticed meanwhile,
    // and the user may give up waiting.
    auto wait = std::make_unique<HostWait>(_("Waiting for SketchUp to start..."), GetFrame());
    m_wait = wait.get();
    for (int attempt = 0; attempt < MAIN_WINDOW_TRIES && m_child; ++attempt) {
        if (FindSketchUpWindow() || !Pause(1000))
            break;
    }
    if (!m_mainWindow) {
        m_wait = nullptr;
        wait.reset();
        m_ok = false;
        m_constructing = false;
        if (!m_cancelled)
            GenericMessageBox(_("\nTarnwick could not find SketchUp window\n"), _("Message"),
                              wxOK | wxCENTRE, GetFrame());
        return;
    }

    platform::SetForegroundWindow(foreground);
    m_ok = OpenRubyConsole();
    if (m_ok) {
        m_ok = ProbeSketchUpConfig();
        platform::SetForegroundWindow(foreground);
    }
    m_wait = nullptr;
    wait.reset();
    m_constructing = false;
    m_ok = m_ok && !m_cancelled && m_child != nullptr;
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
    // shell may read anything into its name. SketchUp ends with this program,
    // however this program ends: by its parent-death signal, on a
    // termination signal with the main frame's close, and by a kill from here
    // when a second one ends the program at once. It starts with the signal
    // mask this program started with, not the one it holds.
    std::vector<std::string> words = platform::EndWithParentPrefix();
    const wxScopedCharBuffer path = command.fn_str();
    words.emplace_back(path.data());
    std::vector<const char*> argv;
    for (const std::string& word : words)
        argv.push_back(word.c_str());
    argv.push_back(nullptr);
    m_pid = wxFileName::IsFileExecutable(command) ? wxExecute(argv.data(), wxEXEC_ASYNC, child) : 0;
    if (m_pid != 0 && m_pid != -1) {
        platform::GuardChild(m_pid);
        if (m_children.empty())
            m_timer.Start(TIMER_MS);
        m_children.push_back(child);
        return child;
    }
    GenericMessageBox(
        wxString::Format(_("wxExecute failed for command:\n%s\nPid returned: %ld"), command, m_pid),
        _("Tarnwick"), wxOK | wxICON_ERROR, GetFrame());
    delete child;
    m_pid = 0;
    return nullptr;
}

void ExecProcess::SendToProcess(const wxString& line)
{
    if (!m_child || !m_stdin)
        return;
    m_pendingInput += StandardInputLine(line);
    FlushInput();
}

void ExecProcess::FlushInput()
{
    if (m_pendingInput.empty())
        return;
    if (!m_child || !m_stdin) {
        DropInput();
        return;
    }
    // SketchUp reads its input only while its debugger is stopped; until
    // then the pipe fills and the rest waits here, in order.
    while (!m_pendingInput.empty()) {
        long written = 0;
        if (m_stdinFd >= 0) {
            written =
                platform::WriteToPipe(m_stdinFd, m_pendingInput.data(), m_pendingInput.size());
        } else {
            m_stdin->Write(m_pendingInput.data(), m_pendingInput.size());
            written = m_stdin->IsOk() ? long(m_stdin->LastWrite()) : -1;
        }
        if (written < 0) {
            DropInput();
            return;
        }
        if (written == 0)
            return;
        m_pendingInput.erase(0, size_t(written));
    }
}

void ExecProcess::DropInput()
{
    m_pendingInput.clear();
    m_pendingInput.shrink_to_fit();
}

void ExecProcess::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    if (!m_child || IsAppExiting())
        return;
    FlushInput();
    bool readSomething = false;
    for (MyPipedProcess* child : m_children)
        readSomething = child->HasInput() || readSomething;
    if (readSomething)
        event.RequestMore();

    // A line handler may run a modal loop in which SketchUp's end is noticed:
    // the bridge then stays until this pass is over.
    // Once the program ended SketchUp (Quit debugger during a line's
    // handling), its last lines are no news: a prompt among them would
    // start a run that no longer exists.
    ++m_idleDepth;
    while (m_child && !m_killed && m_lines && m_lines->Count() > 0 && !IsAppExiting())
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
    FlushInput();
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

bool ExecProcess::Pause(unsigned long milliseconds)
{
    if (!m_wait) {
        platform::Sleep(milliseconds);
        return true;
    }
    // Closing the program while it waits is as good as a cancel.
    if (!m_wait->Pause(milliseconds) || IsAppExiting())
        m_cancelled = true;
    return !m_cancelled && m_child != nullptr;
}

bool ExecProcess::IsAnswering() const
{
    return !platform::IsProcessStopped(m_pid);
}

void ExecProcess::OnProcessTerminated(MyPipedProcess* child)
{
    if (IsAppExiting())
        return;
    if (m_constructing) {
        // Still being built by its creator, who sees that the start failed.
        ForgetChild(child);
        return;
    }
    Detach();
    m_children.erase(std::remove(m_children.begin(), m_children.end(), child), m_children.end());
    if (m_children.empty())
        m_timer.Stop();
    m_child = nullptr;
    m_stdin = nullptr;
    m_stdinFd = -1;
    DropInput();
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
        m_stdinFd = -1;
        DropInput();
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
