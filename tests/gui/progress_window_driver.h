// The user's side of a long job's progress window, played while the job runs:
// a ticker (timers fire while the window lets events through) notes that the
// window showed, asks the watched window to repaint and counts the paints
// that arrive meanwhile, then ends the job with a real click on Cancel or a
// real Escape key. While it lives, a job shows its window at once and is held
// at its asks until the user is done with the window, so that a short job in
// a fast build still has a window to answer.
#pragma once

#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "support/long_job_pace.h"
#include "support/test_support.h"
#include "ui/long_job.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace twtest {

// The long job's progress window when one is shown.
inline wxGenericProgressDialog* ShownProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows) {
        auto* progress = dynamic_cast<wxGenericProgressDialog*>(window);
        if (progress && progress->IsShown())
            return progress;
    }
    return nullptr;
}

// Shows every job's window at its first ask; keeps no job.
class ShowAtOnce : public LongJobPace
{
public:
    bool ShowsNow(std::chrono::steady_clock::duration) const override { return true; }
    void Asked(const LongJob&, const std::function<bool()>&) override {}
};

class ProgressWindowDriver : public LongJobPace
{
public:
    enum class Answer
    {
        CancelButton,
        EscapeKey,
    };

    ProgressWindowDriver(wxWindow* watched, Answer answer) : m_watched(watched), m_answer(answer)
    {
        m_watched->Bind(wxEVT_PAINT, &ProgressWindowDriver::OnPaint, this);
    }
    ~ProgressWindowDriver() override
    {
        m_ticker.reset();
        m_watched->Unbind(wxEVT_PAINT, &ProgressWindowDriver::OnPaint, this);
    }
    ProgressWindowDriver(const ProgressWindowDriver&) = delete;
    ProgressWindowDriver& operator=(const ProgressWindowDriver&) = delete;

    // Waits, once the window showed, for this to hold before answering (a
    // later phase of the job).
    void AnswerOnceTrue(std::function<bool()> condition) { m_condition = std::move(condition); }
    // Holds the job at its asks while this is true (the user looks at a phase
    // of the job), answered or not.
    void HoldWhile(std::function<bool()> condition) { m_holdWhile = std::move(condition); }

    bool Appeared() const { return m_appeared; }
    const wxString& Title() const { return m_title; }
    // Paints of the watched window between the progress window's showing
    // and the answer.
    int PaintsWhileShown() const { return m_paints; }
    bool Answered() const { return m_answered; }

    bool ShowsNow(std::chrono::steady_clock::duration) const override { return true; }
    void Asked(const LongJob& job, const std::function<bool()>& takeEvents) override
    {
        // Where a phase is watched, the window shows the job's latest message
        // at every ask: in a fast build a phase can begin and end between two
        // of the window's own updates.
        if (m_holdWhile && m_appeared && !m_released && !takeEvents())
            return;
        while (Hold(job) && takeEvents())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

private:
    void OnPaint(wxPaintEvent& event)
    {
        if (m_appeared && !m_answered)
            ++m_paints;
        event.Skip();
    }

    bool WatchedRepainted() const { return m_paints > 0 || !m_watched->IsShownOnScreen(); }

    // Keeps the first job that shows its window at its ask until the user
    // has seen the window and the watched window repainted, and, once the
    // user is to answer, until the answer has cancelled the job; a later phase
    // waited for, and the run to the end, go on meanwhile.
    bool Hold(const LongJob& job)
    {
        if (m_released || (m_held && m_held != &job))
            return false;
        m_held = &job;
        if (!m_appeared || !WatchedRepainted() || (m_holdWhile && m_holdWhile()))
            return true;
        if (m_answered) {
            m_released = job.WasCancelled() || std::chrono::steady_clock::now() > m_giveUpAt;
            return !m_released;
        }
        return !m_condition || m_condition();
    }

    // Answers once the watched window has repainted (one out of sight, a page
    // behind another, paints nothing) and the condition holds.
    bool Tick()
    {
        wxGenericProgressDialog* progress = ShownProgressWindow();
        if (!progress)
            return false;
        if (!m_appeared) {
            m_appeared = true;
            m_title = progress->GetTitle();
            m_watched->Refresh();
        } else if (WatchedRepainted() && (!m_condition || m_condition())) {
            Press(*progress);
        }
        return m_answered;
    }

    void Press(wxGenericProgressDialog& progress)
    {
        m_answered = true;
        // An answer that never reaches the job fails the test instead of
        // holding it for ever.
        m_giveUpAt = std::chrono::steady_clock::now() + WAIT_LIMIT;
        wxUIActionSimulator user;
        if (m_answer == Answer::CancelButton) {
            wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
            EXPECT_NE(cancel, nullptr) << "the progress window has a Cancel button";
            if (!cancel)
                return;
            ClickAt(cancel);
            return;
        }
        EXPECT_TRUE(GiveKeyboard(&progress)) << "the progress window gets no keyboard";
        user.Char(WXK_ESCAPE);
    }

    wxWindow* m_watched;
    Answer m_answer;
    std::function<bool()> m_condition;
    std::function<bool()> m_holdWhile;
    wxString m_title;
    bool m_appeared = false;
    bool m_answered = false;
    int m_paints = 0;
    const LongJob* m_held = nullptr;
    bool m_released = false;
    std::chrono::steady_clock::time_point m_giveUpAt;
    // Last: it calls the members above until it goes.
    std::unique_ptr<ModalTicker> m_ticker =
        std::make_unique<ModalTicker>([this] { return Tick(); });
};

} // namespace twtest
