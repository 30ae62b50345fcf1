// The application's hold on SketchUp: finding its folder, starting it under
// the process bridge, stopping it, and noticing that it ended.
#include "app/exec_process.h"
#include "app/sketchup_discovery.h"
#include "app/tarnwick_app.h"
#include "editor/generic_message_box.h"
#include "editor/tw_editor_shell.h"

#include <wx/filefn.h>
#include <wx/stdpaths.h>

wxString TarnwickApp::FindSketchUpDir()
{
    return FindSketchUpDirFrom(wxGetCwd(), wxStandardPaths::Get().GetExecutablePath(),
                               m_sketchUpVersion);
}

bool TarnwickApp::StartSketchUp()
{
    const wxString command = m_sketchUpDir + wxT("/SketchUp.exe");
    m_process = new ExecProcess(this, command);
    if (m_process->m_ok)
        return true;

    GenericMessageBox(_("Tarnwick encountered errors starting SketchUp\n") + _("with command: ") +
                          command,
                      _("Tarnwick Error"), wxOK | wxICON_ERROR, wxGetActiveWindow());
    // SketchUp, when it started, is left running; its end no longer reaches the bridge.
    m_process->Detach();
    delete m_process;
    m_process = nullptr;
    return false;
}

void TarnwickApp::StopSketchUp()
{
    if (!m_process)
        return;
    ExecProcess* process = m_process;
    m_process = nullptr;
    process->Kill(process->m_pid);
    process->Detach();
    // The frame's close handler may be running on the bridge's event chain;
    // at exit nothing is under way any more.
    if (m_exiting && !m_frame)
        delete process;
    else
        process->DeleteLater();
}

void TarnwickApp::OnSketchUpEnded()
{
    m_running = m_stopped = m_ready = false;
    m_firstStopPending = false;
    ClearCurrentLine();
    if (m_console)
        m_console->AppendText(
            _("SketchUp has ended; the next debugging command starts it again.\n"));
}
