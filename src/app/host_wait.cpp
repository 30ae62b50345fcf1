// Waiting for SketchUp with the program answering and a way out.
#include "app/host_wait.h"

#include "platform/first_show.h"
#include "platform/keyboard_focus.h"
#include "ui/long_job.h"

#include <wx/app.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Events are handled at least this often.
constexpr auto NAP = std::chrono::milliseconds(20);

} // namespace

HostWait::HostWait(const wxString& message, wxWindow* owner)
    : m_message(message), m_owner(owner), m_start(Clock::now()),
      m_keptFocus(std::make_unique<platform::KeptKeyboardFocus>()),
      m_disabler(std::make_unique<wxWindowDisabler>())
{
}

HostWait::~HostWait()
{
    m_dialog.reset();
    m_disabler.reset();
    m_keptFocus.reset();
}

bool HostWait::HandleEvents()
{
    if (m_cancelled)
        return false;
    // A wait shows what it waits for when a long job would show its window:
    // on the screen within half a second.
    if (!m_dialog && Clock::now() - m_start >= LongJob::SHOW_AFTER)
        m_dialog = platform::NewProgressWindow(_("Tarnwick"), m_message, 100, m_owner.get(),
                                               wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    if (m_dialog && !m_dialog->Pulse())
        m_cancelled = true;
    if (wxTheApp)
        wxTheApp->Yield(true);
    return !m_cancelled;
}

void HostWait::SetMessage(const wxString& message)
{
    m_message = message;
    if (m_dialog && !m_cancelled && !m_dialog->Pulse(message))
        m_cancelled = true;
}

bool HostWait::Pause(unsigned long milliseconds)
{
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        if (!HandleEvents())
            return false;
        const auto left = end - Clock::now();
        if (left > Clock::duration::zero())
            std::this_thread::sleep_for(std::min<Clock::duration>(left, NAP));
    } while (Clock::now() < end);
    return HandleEvents();
}
