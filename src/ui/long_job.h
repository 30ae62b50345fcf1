// Work on the main thread that may take long (a search, pagination, an
// export, a re-indent): within half a second it shows a progress window with
// Cancel, and from then on keeps the windows painted while the work goes on.
#pragma once

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {
class KeptKeyboardFocus;
}

class wxBusyCursor;
class wxGenericProgressDialog;
class wxWindow;

// Thrown by LongJob::ContinueOrThrow once the user has cancelled, for work
// that cannot return early (a writer deep in its loops); caught where the job
// was started.
struct LongJobCancelled
{
};

class LongJob
{
public:
    // How the progress window shows: after half a second, or at once (work
    // the user knows will take a while, such as loading the files chosen);
    // with the time elapsed since the job began, or without; with Cancel, or
    // without for work that cannot be taken back (the control laying out
    // again what a new zoom or font needs).
    enum Style
    {
        SHOWN_LATER = 0,
        SHOWN_AT_ONCE = 1,
        ELAPSED_TIME = 2,
        NO_CANCEL = 4,
    };

    // The progress window's title and message; it stands over the top-level
    // window of parent (may be null). A job started while another one runs
    // joins it: the outer job's window and Cancel speak for both, and the
    // joined job's share done counts within the outer job's share for it
    // (SetJoinedShare).
    LongJob(wxWindow* parent, const wxString& title, const wxString& message = wxString(),
            int style = SHOWN_LATER);
    // A job that never shows anything: it counts as cancelled once the limit
    // has passed. For work done while painting or typing, where a window
    // would be in the way and giving up costs only looks.
    explicit LongJob(std::chrono::milliseconds limit);
    ~LongJob();
    LongJob(const LongJob&) = delete;
    LongJob& operator=(const LongJob&) = delete;

    // Called between pieces of the work, as often as it likes: cheap until
    // it is time to show or update the window. done is the share of the work
    // done (0 to 1), or negative when unknown; an empty message keeps the one
    // shown. False once the job is cancelled: the work should stop and leave
    // nothing half-done.
    bool Continue(double done = -1.0, const wxString& message = wxString());
    // Continue with the window shown now, whatever the time, before a piece
    // of work that asks nothing while it runs and may by itself outlast the
    // window's wait (the control putting megabytes back in one call).
    bool ContinueShown(double done = -1.0);
    // Continue for work that cannot return early: throws LongJobCancelled.
    void ContinueOrThrow(double done = -1.0, const wxString& message = wxString());
    // The share of this job's work (0 to 1) that the jobs joining it from now
    // on do between them: their own share done is shown within it.
    void SetJoinedShare(double from, double until);
    bool WasCancelled() const;

    // The job that runs now, the outermost one; null when none.
    static LongJob* Running();
    // Runs `then` once no job runs: at once when none does, otherwise as the
    // outermost job ends.
    static void WhenNoneRuns(std::function<void()> then);
    // How many jobs the user has cancelled from their progress windows so
    // far; any thread may ask (a macro that started one stops).
    static unsigned CancelledCount();
    // How long a job runs before its window shows: less than half a second,
    // so that the window is on the screen within half a second of the
    // user's key, the key's way in, the piece of work running when the time
    // comes and the window's own making included.
    static constexpr std::chrono::milliseconds SHOW_AFTER{400};

private:
    using Clock = std::chrono::steady_clock;

    bool OwnLimitPassed() const;
    void ShowWindow();
    void UpdateWindow(double done, const wxString& message);
    // A test's hand may keep the job here (long_job_seam.h).
    void AskSeam(double done);

    LongJob* m_outer = nullptr; // set when this job joined a running one
    wxWindow* m_parent = nullptr;
    wxString m_title;
    wxString m_message;
    int m_style = SHOWN_LATER;
    double m_joinedFrom = 0.0;
    double m_joinedUntil = 1.0;
    bool m_quiet = false;
    Clock::time_point m_start = Clock::now();
    Clock::time_point m_limit = Clock::time_point::max();
    Clock::time_point m_nextUpdate;
    Clock::duration m_updateCost{}; // what updating the window costs lately
    bool m_cancelled = false;
    bool m_shown = false;
    bool m_showNow = false;
    std::unique_ptr<wxBusyCursor> m_busy;
    // The keyboard goes back where it was when the window has gone.
    std::unique_ptr<platform::KeptKeyboardFocus> m_keptFocus;
    std::unique_ptr<wxGenericProgressDialog> m_window;
};
