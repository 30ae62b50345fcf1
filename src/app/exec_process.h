// The SketchUp process bridge: starts SketchUp with redirected standard
// streams, prepares its Ruby Console, writes debugger lines to its standard
// input and hands what it writes, line by line, to the debugger controller.
#pragma once

#include "app/debugger_lines.h"
#include "app/line_queue.h"
#include "platform/host/platform_base.h"
#include "platform/host/window_messages.h"

#include <wx/event.h>
#include <wx/process.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TarnwickApp;
class ExecProcess;
class HostWait;
class wxFrame;
class wxOutputStream;

// The SketchUp child; it deletes itself once the child has ended.
class MyPipedProcess : public wxProcess
{
public:
    MyPipedProcess(ExecProcess* owner, const wxString& command);

    void OnTerminate(int pid, int status) override;
    // Reads what one of the child's output streams has ready and queues its
    // lines; false when nothing was read or let out.
    virtual bool HasInput();

    ExecProcess* m_owner;
    wxString m_command;

private:
    // The child's end taken in; deletes this object.
    void Ended(int pid);

    // One reader per stream, so that text held back from one stream never
    // mixes with the other's.
    OutputLineSplitter m_outSplitter;
    OutputLineSplitter m_errSplitter;
};

class ExecProcess : public wxEvtHandler
{
public:
    // Starts the program (a path, started as it stands, without a shell) and
    // prepares it for debugging; m_ok tells whether that succeeded.
    ExecProcess(TarnwickApp* app, const wxString& command);
    ~ExecProcess() override;
    ExecProcess(const ExecProcess&) = delete;
    ExecProcess& operator=(const ExecProcess&) = delete;

    MyPipedProcess* Launch(const wxString& command);
    // Queues the line for SketchUp's standard input and writes what the pipe
    // takes now; the rest goes, in order, as SketchUp reads (FlushInput).
    void SendToProcess(const wxString& line);
    // Writes queued input as far as the pipe takes it, without waiting.
    void FlushInput();
    // Bytes handed to SendToProcess that the pipe has not taken yet.
    size_t PendingInputBytes() const { return m_pendingInput.size(); }
    void OnIdle(wxIdleEvent& event);
    void PollOutput();
    void OnTimer(wxTimerEvent& event);
    // Ends the child (nothing for -1); the bridge stops reading.
    void Kill(long pid);
    void OnProcessTerminated(MyPipedProcess* child);
    // The child has ended and deletes itself: the bridge lets go of it.
    void ForgetChild(MyPipedProcess* child);
    void OnFrameClose(wxCloseEvent& event);
    // The main frame: the bridge's waits and boxes belong to it.
    wxFrame* GetFrame() const;
    bool IsAppExiting() const;
    // Takes the bridge off the frame (close hook and handler chain) and stops
    // its idle and timer work, before anyone but the child's end deletes it.
    void Detach();
    // Deletes the bridge once the events now being handled are done.
    void DeleteLater();
    // While the bridge is being built, waits with the program answering
    // (HostWait); false when the user gave up or SketchUp has ended.
    bool Pause(unsigned long milliseconds);
    // False while SketchUp's process is stopped: it would answer nothing.
    bool IsAnswering() const;

    // ---- Ruby Console automation and the configuration probe ----
    platform::WindowHandle FindSketchUpWindow();
    // A stopped SketchUp answers nothing: while it is stopped, waits for it
    // to go on, the wait saying so (and the user may cancel it). False when
    // the user gave up or SketchUp ended, and at once when there is no wait
    // under way to wait in.
    bool WaitWhileStopped();
    // Brings the window to the foreground and types the key there; sends
    // nothing when the window cannot be made the foreground window. False then.
    bool SendKey(platform::WindowHandle window, uint16_t virtualKey);
    bool OpenRubyConsole();
    // Places the line in the console's input field and confirms it; `wait`,
    // when given, is the caller's wait, in which a stopped SketchUp is waited
    // for (its Cancel then leaves the line unconfirmed).
    bool PostToConsole(const wxString& text, HostWait* wait = nullptr);
    bool SendToConsole(const wxString& text);
    // Confirms whatever the console's input field holds once more, without
    // waiting: for a posted line that SketchUp has not taken.
    bool ConfirmConsoleLine();
    bool ProbeSketchUpConfig();
    wxString GetRubyConsoleInput();
    // The folder the probe works in: "TEMP", else a private folder of this
    // run, made when asked for and there until the probe is done.
    static wxString ProbeFolder();
    // Removes the private folder with what the probe left in it, if there is
    // one; the user's "TEMP" is left as it is.
    static void RemoveProbeFolder();

    std::unique_ptr<LineQueue> m_lines;
    MyPipedProcess* m_child = nullptr;
    bool m_ok = false;
    TarnwickApp* m_app = nullptr;
    std::vector<MyPipedProcess*> m_children;
    wxTimer m_timer;
    long m_pid = 0;
    wxOutputStream* m_stdin = nullptr;
    platform::WindowHandle m_mainWindow = 0;
    platform::WindowHandle m_consoleWindow = 0;
    platform::WindowHandle m_consoleEdit = 0;
    wxString m_sketchUpDir;
    wxString m_rubyVersion;
    wxString m_probedSketchUpDir;
    wxString m_rubyDir;
    // The program ended the child itself (Kill): its end is no news.
    bool m_killed = false;
    // The user gave up waiting for SketchUp to come up.
    bool m_cancelled = false;

private:
    bool PlaceInConsole(const wxString& text, bool wait);
    // Sends a message that SketchUp answers; a SketchUp stopped meanwhile is
    // waited for (the message stays on its way and is taken when it goes
    // on). The answer; 0 when the send failed, or with the last error
    // ERROR_CANCELLED when the wait for a stopped SketchUp ended first.
    long SendAnswered(const std::function<long(const platform::GiveUpWaiting&)>& send);
    void HandOver(const wxString& line);
    // The child's standard input is gone: nothing more is written.
    void DropInput();
    std::string m_pendingInput;
    int m_stdinFd = -1;
    // The wait under way while the bridge is built, or while a caller's line
    // is placed in the console (PostToConsole).
    HostWait* m_wait = nullptr;
    bool m_constructing = true;
    bool m_live = false;     // idle and timer handlers connected
    bool m_attached = false; // on the frame's handler chain with its close hook
    int m_idleDepth = 0;     // nested passes of OnIdle under way
    bool m_destroyAfterIdle = false;
    bool m_deleteScheduled = false;
};
