// The delayed progress window of long work on the main thread.
#include "ui/long_job.h"

#include "platform/toolkit/first_show.h"
#include "platform/toolkit/keyboard_focus.h"
#include "ui/long_job_seam.h"
#include "ui/user_input_clock.h"

#include <wx/progdlg.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {
LongJob* g_running = nullptr;
// True while the progress window lets events through. Work started by one of
// those events (a window painting itself) must not do so again: the toolkit
// does not nest it.
bool g_letEventsThrough = false;

constexpr std::chrono::milliseconds BUSY_AFTER{100};
// The window is updated (and the toolkit paints every window and takes the
// user's input) at most this often...
constexpr std::chrono::milliseconds UPDATE_EVERY{50};
// ...and the work between two updates lasts at least this many times as long
// as an update took lately: on a loaded machine an update (a paint of the
// main window behind, round trips to the display) costs far more than on a
// quiet one, and would otherwise take the most of the job's time.
constexpr int WORK_PER_UPDATE = 4;
// But not longer than this, so that Cancel and Escape still answer soon.
constexpr std::chrono::milliseconds UPDATE_AT_LEAST_EVERY{1000};
constexpr int RANGE = 1000;
// A job started this soon after the user's last key or click counts its time
// from there: it is what the user waits for.
constexpr std::chrono::milliseconds WAIT_BEGUN_WITHIN{1000};

std::atomic<unsigned> g_cancelledCount{0};
// What waits for the outermost job's end.
std::vector<std::function<void()>> g_whenNoneRuns;
} // namespace

LongJob::LongJob(wxWindow* parent, const wxString& title, const wxString& message, int style)
    : m_outer(g_running), m_parent(parent), m_title(title), m_message(message), m_style(style)
{
    if (m_outer)
        return;
    g_running = this;
    // The user has waited since the key or click that started the job.
    const std::optional<Clock::time_point> pressed = UserInputClock::LastPress();
    if (pressed && m_start - *pressed < WAIT_BEGUN_WITHIN)
        m_start = *pressed;
    if (m_style & SHOWN_AT_ONCE) {
        ShowWindow();
        UpdateWindow(0.0, wxString());
    }
}

LongJob::LongJob(std::chrono::milliseconds limit)
    : m_outer(g_running), m_quiet(true), m_limit(Clock::now() + limit)
{
    if (!m_outer)
        g_running = this;
}

LongJob::~LongJob()
{
    m_window.reset();
    m_keptFocus.reset();
    m_busy.reset();
    if (g_running != this)
        return;
    g_running = nullptr;
    // Taken first: what runs may start a job and wait for its end in turn.
    std::vector<std::function<void()>> waiting;
    waiting.swap(g_whenNoneRuns);
    for (const std::function<void()>& then : waiting)
        then();
}

LongJob* LongJob::Running()
{
    return g_running;
}

void LongJob::WhenNoneRuns(std::function<void()> then)
{
    if (g_running)
        g_whenNoneRuns.push_back(std::move(then));
    else
        then();
}

unsigned LongJob::CancelledCount()
{
    return g_cancelledCount.load();
}

void LongJob::SetJoinedShare(double from, double until)
{
    m_joinedFrom = from;
    m_joinedUntil = until;
}

bool LongJob::OwnLimitPassed() const
{
    return m_limit != Clock::time_point::max() && Clock::now() >= m_limit;
}

bool LongJob::WasCancelled() const
{
    return m_cancelled || (m_outer && m_outer->WasCancelled());
}

bool LongJob::Continue(double done, const wxString& message)
{
    if (m_cancelled)
        return false;
    if (OwnLimitPassed()) {
        m_cancelled = true;
        return false;
    }
    if (m_outer) {
        const double share =
            done < 0.0 ? -1.0
                       : m_outer->m_joinedFrom + (m_outer->m_joinedUntil - m_outer->m_joinedFrom) *
                                                     std::clamp(done, 0.0, 1.0);
        if (!m_outer->Continue(share, message))
            m_cancelled = true;
        return !m_cancelled;
    }
    // The latest message shows at the next update, even one asked for
    // between two updates.
    if (!message.empty())
        m_message = message;
    if (m_quiet || g_letEventsThrough)
        return true;

    const Clock::time_point now = Clock::now();
    if (!m_shown) {
        const Clock::duration ran = now - m_start;
        if (!m_showNow && !long_job_seam::WindowDue(ran)) {
            if (!m_busy && ran >= BUSY_AFTER)
                m_busy = std::make_unique<wxBusyCursor>();
            return true;
        }
        ShowWindow();
    } else if (now < m_nextUpdate) {
        AskSeam(done);
        return !m_cancelled;
    }
    UpdateWindow(done, m_message);
    AskSeam(done);
    return !m_cancelled;
}

bool LongJob::ContinueShown(double done)
{
    LongJob* outermost = this;
    while (outermost->m_outer)
        outermost = outermost->m_outer;
    outermost->m_showNow = true;
    return Continue(done);
}

void LongJob::AskSeam(double done)
{
    if (!m_cancelled)
        long_job_seam::Asked(*this, [this, done] {
            UpdateWindow(done, m_message);
            return !m_cancelled;
        });
}

void LongJob::ContinueOrThrow(double done, const wxString& message)
{
    if (!Continue(done, message))
        throw LongJobCancelled();
}

void LongJob::ShowWindow()
{
    m_shown = true;
    // The progress window has its own arrow: a busy pointer over Cancel
    // would say it cannot be pressed.
    m_busy.reset();
    wxWindow* top = m_parent ? wxGetTopLevelParent(m_parent) : nullptr;
    // Wide enough for the messages that follow the first one.
    const wxString first = m_message.empty() ? wxString(' ', 40) : m_message;
    // Disabled while the window shows, the other windows forget which of
    // their controls had the keyboard.
    m_keptFocus = std::make_unique<platform::KeptKeyboardFocus>();
    g_letEventsThrough = true;
    m_window = platform::NewProgressWindow(m_title, first, RANGE, top,
                                           wxPD_APP_MODAL | wxPD_AUTO_HIDE |
                                               ((m_style & NO_CANCEL) ? 0 : wxPD_CAN_ABORT) |
                                               ((m_style & ELAPSED_TIME) ? wxPD_ELAPSED_TIME : 0));
    g_letEventsThrough = false;
}

void LongJob::UpdateWindow(double done, const wxString& message)
{
    const Clock::time_point begun = Clock::now();
    g_letEventsThrough = true;
    // Both let the toolkit paint and take input (Cancel, Escape) meanwhile.
    // The full range would hide the window, so it stops one short.
    const bool going =
        done < 0.0
            ? m_window->Pulse(message)
            : m_window->Update(std::clamp(static_cast<int>(done * RANGE), 0, RANGE - 1), message);
    g_letEventsThrough = false;
    if (!going && !m_cancelled) {
        m_cancelled = true;
        ++g_cancelledCount;
    }
    const Clock::time_point ended = Clock::now();
    // Half the last update's cost and half the ones before it: one slow
    // update (the first, laying the window out) does not hold the next back
    // for long.
    m_updateCost = (m_updateCost + (ended - begun)) / 2;
    m_nextUpdate = ended + std::clamp<Clock::duration>(WORK_PER_UPDATE * m_updateCost, UPDATE_EVERY,
                                                       UPDATE_AT_LEAST_EVERY);
}
