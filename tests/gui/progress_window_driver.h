// The user's side of a long job's progress window, played while the job runs:
// a ticker (timers fire while the window lets events through) notes that the
// window showed, asks the watched window to repaint and counts the paints
// that arrive meanwhile, then ends the job with a real click on Cancel or a
// real Escape key.
#pragma once

#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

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

class ProgressWindowDriver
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
    ~ProgressWindowDriver()
    {
        m_ticker.reset();
        m_watched->Unbind(wxEVT_PAINT, &ProgressWindowDriver::OnPaint, this);
    }
    ProgressWindowDriver(const ProgressWindowDriver&) = delete;
    ProgressWindowDriver& operator=(const ProgressWindowDriver&) = delete;

    // Waits, once the window showed, for this to hold before answering (a
    // later phase of the job).
    void AnswerOnceTrue(std::function<bool()> condition) { m_condition = std::move(condition); }

    bool Appeared() const { return m_appeared; }
    const wxString& Title() const { return m_title; }
    // Paints of the watched window between the progress window's showing
    // and the answer.
    int PaintsWhileShown() const { return m_paints; }
    bool Answered() const { return m_answered; }

private:
    void OnPaint(wxPaintEvent& event)
    {
        if (m_appeared && !m_answered)
            ++m_paints;
        event.Skip();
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
        } else if ((m_paints > 0 || !m_watched->IsShownOnScreen()) &&
                   (!m_condition || m_condition())) {
            Press(*progress);
        }
        return m_answered;
    }

    void Press(wxGenericProgressDialog& progress)
    {
        m_answered = true;
        wxUIActionSimulator user;
        if (m_answer == Answer::CancelButton) {
            wxWindow* cancel = progress.FindWindow(wxID_CANCEL);
            EXPECT_NE(cancel, nullptr) << "the progress window has a Cancel button";
            if (!cancel)
                return;
            user.MouseMove(cancel->GetScreenRect().GetPosition() + wxPoint(6, 6));
            user.MouseClick();
            return;
        }
        PointKeyboardAt(&progress);
        user.Char(WXK_ESCAPE);
    }

    wxWindow* m_watched;
    Answer m_answer;
    std::function<bool()> m_condition;
    wxString m_title;
    bool m_appeared = false;
    bool m_answered = false;
    int m_paints = 0;
    // Last: it calls the members above until it goes.
    std::unique_ptr<ModalTicker> m_ticker =
        std::make_unique<ModalTicker>([this] { return Tick(); });
};

} // namespace twtest
