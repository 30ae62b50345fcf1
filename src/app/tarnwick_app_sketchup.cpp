// The application's hold on SketchUp: finding its folder, starting it under
// the process bridge, stopping it, and noticing that it ended.
#include "app/exec_process.h"
#include "app/sketchup_discovery.h"
#include "app/tarnwick_app.h"
#include "editor/tw_editor_shell.h"
#include "ui/generic_message_box.h"

#include <wx/filefn.h>
#include <wx/stdpaths.h>

namespace {
// What the user can do once SketchUp is gone: nothing else starts it.
wxString SketchUpStartsAgain()
{
    return _("Run debugger or Debug > SketchUp starts it again.");
}
} // namespace

wxString TarnwickApp::FindSketchUpDir(wxWindow* owner)
{
    return FindSketchUpDirFrom(wxGetCwd(), wxStandardPaths::Get().GetExecutablePath(),
                               m_sketchUpVersion, owner);
}

bool TarnwickApp::StartSketchUp()
{
    const wxString command = m_sketchUpDir + wxT("/SketchUp.exe");
    auto* process = new ExecProcess(this, command);
    if (process->m_ok) {
        m_process = process;
        return true;
    }

    // A SketchUp that did not come up is of no use and would stand in the
    // way of the next start: it is ended, and its end no longer reaches the
    // bridge.
    const bool cancelled = process->m_cancelled;
    process->Kill(process->m_pid);
    process->Detach();
    delete process;
    if (cancelled) {
        ShowStatusNote(_("Starting SketchUp was cancelled, and SketchUp was ended."));
        return false;
    }
    GenericMessageBox(_("Tarnwick encountered errors starting SketchUp\n") + _("with command: ") +
                          command,
                      _("Tarnwick Error"), wxOK | wxICON_ERROR, m_frame);
    // The box keeps its own words; what to do next stays on the status line.
    ShowStatusNote(_("SketchUp did not start. ") + SketchUpStartsAgain());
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
    EndRun(RunEnd::SketchUpEnded);
    const wxString notice = _("SketchUp has ended. ") + SketchUpStartsAgain();
    if (TwEditorShell* console = Console())
        console->AppendText(notice + wxT("\n"));
    ShowStatusNote(notice);
}
