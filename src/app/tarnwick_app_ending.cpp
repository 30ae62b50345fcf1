// How a termination signal ends the program: received on the main loop, it
// closes the main frame as its close box does once nothing else is under
// way; a second one ends the program at once.
#include "app/exec_process.h"
#include "app/tarnwick_app.h"

#include "files/file_replacer.h"
#include "keymacros/key_recorder.h"
#include "platform/host/child_process.h"
#include "platform/host/termination_signals.h"
#include "platform/toolkit/desktop_dialogs.h"
#include "ui/long_job.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>

#include <algorithm>

namespace {
// How often a close that waits looks again whether it may go ahead.
constexpr int CLOSE_CHECK_MS = 100;
} // namespace

void TarnwickApp::OnTerminationSignal(int signal)
{
    if (++m_terminationSignals > 1)
        EndAtOnce(signal);
    m_closeForSignal = true;
    m_closedForSignal.clear();
    CloseForSignalWhenFree();
}

void TarnwickApp::CloseInnermostDialogForSignal()
{
    // The desktop's dialogs (file chooser, printing, choosers) open nothing
    // of the program's over them; some run in a loop of GTK's own.
    if (platform::CloseDesktopDialogs())
        return;
    for (auto window = wxTopLevelWindows.rbegin(); window != wxTopLevelWindows.rend(); ++window) {
        auto* dialog = wxDynamicCast(*window, wxDialog);
        if (!dialog || !dialog->IsModal() || platform::IsDesktopDialog(*dialog))
            continue;
        const bool asked =
            std::any_of(m_closedForSignal.begin(), m_closedForSignal.end(),
                        [&](const wxWeakRef<wxDialog>& closed) { return closed.get() == dialog; });
        if (!asked) {
            m_closedForSignal.emplace_back(dialog);
            dialog->Close(false);
        }
        return;
    }
}

void TarnwickApp::CloseForSignalWhenFree()
{
    // Closed meanwhile, by the user or by the first signal: the end is under way.
    if (!m_closeForSignal || m_exiting) {
        m_closeForSignal = false;
        if (m_closeForSignalTimer)
            m_closeForSignalTimer->Stop();
        return;
    }
    // Only from the main loop itself: whatever runs a loop of its own (a
    // progress window, a question, a wait for SketchUp) is left to end
    // first, as the close box cannot be reached meanwhile either.
    wxEventLoopBase* const main = GetMainLoop();
    const bool free = m_frame && platform::AtOutermostDispatch() && main &&
                      wxEventLoopBase::GetActive() == main && !main->IsYielding() &&
                      !LongJob::Running();
    if (!free) {
        CloseInnermostDialogForSignal();
        if (!m_closeForSignalTimer) {
            m_closeForSignalTimer = std::make_unique<wxTimer>(this);
            Bind(
                wxEVT_TIMER, [this](wxTimerEvent&) { CloseForSignalWhenFree(); },
                m_closeForSignalTimer->GetId());
        }
        if (!m_closeForSignalTimer->IsRunning())
            m_closeForSignalTimer->Start(CLOSE_CHECK_MS);
        return;
    }
    m_closeForSignal = false;
    m_closedForSignal.clear();
    if (m_closeForSignalTimer)
        m_closeForSignalTimer->Stop();
    // Not to be refused: the question about unsaved changes offers no Cancel.
    m_frame->Close(true);
}

void TarnwickApp::EndAtOnce(int signal)
{
    // Signals are taken only between the steps of the main loop, never in
    // the middle of a write; a file being written through a temporary one
    // stays as it was. A macro that plays lets go of the keys it holds down
    // and gives the keymap back (it stops after the key it sends).
    if (KeyRecorder* recorder = GetKeyRecorder())
        recorder->StopPlaybackAndWait();
    platform::KillGuardedChildren();
    FileReplacer::RemoveOpenTemporaries();
    ExecProcess::RemoveProbeFolder();
    platform::EndBySignal(signal);
}
