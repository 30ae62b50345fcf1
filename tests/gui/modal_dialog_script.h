// Answers the toolkit's own modal dialogs (number, choice, text entry, the
// generic print dialogs) from a script while a command under test shows them.
#pragma once

#include "platform/toolkit/long_layout_ticks.h"
#include "support/wait_limit.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace twtest {

// The modal dialog shown last, if any.
inline wxDialog* OpenModalDialog()
{
    wxDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog && dialog->IsModal() && dialog->IsShown())
            found = dialog;
    }
    return found;
}

// The first child window of the class, searched depth first.
template <class T> T* FindChild(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (T* found = dynamic_cast<T*>(child))
            return found;
        if (T* found = FindChild<T>(child))
            return found;
    }
    return nullptr;
}

// Presses a button of the dialog as a click would, so that the dialog's own
// OK handling (validation, reading its controls) runs.
inline void PressButton(wxDialog& dialog, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(&dialog);
    dialog.GetEventHandler()->ProcessEvent(click);
}

// Calls the tick every few milliseconds while alive, from whatever event loop
// runs, a modal window's own loop included: a command under test may show a
// window and wait in its loop, and the tick finds and drives the window from
// there. A tick that pumps events is not entered again meanwhile; one that
// answers true is done and is not called again.
class ModalTicker
{
public:
    explicit ModalTicker(std::function<bool()> tick) : m_tick(std::move(tick))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            // Never from inside the toolkit's wait for the clipboard (asking
            // whether Paste can run, say), which holds the keyboard's and the
            // focus's events back until it ends: a step taken there would
            // wait for them in vain.
            if (m_busy || m_done || wxTheClipboard->IsOpened())
                return;
            m_busy = true;
            m_done = m_tick();
            m_busy = false;
            if (m_done)
                m_timer.Stop();
        });
        m_timer.Start(20);
    }
    ~ModalTicker() { m_timer.Stop(); }
    ModalTicker(const ModalTicker&) = delete;
    ModalTicker& operator=(const ModalTicker&) = delete;

    bool Done() const { return m_done; }

private:
    std::function<bool()> m_tick;
    wxTimer m_timer;
    // The user's side, not the program's: it goes on while a long line is
    // laid out.
    platform::TimerTicksThroughTextLayout m_through{m_timer};
    bool m_busy = false;
    bool m_done = false;
};

// Ends a modal dialog still open long after any step of the test would have
// ended it, and fails the test, so that nothing hangs: `open` finds the
// dialog, `progress` says how far the test had got.
class ModalSafety
{
public:
    ModalSafety(std::function<wxDialog*()> open, std::function<std::string()> progress,
                int endWith = wxID_CANCEL)
    {
        m_timer.Bind(wxEVT_TIMER, [open, progress, endWith](wxTimerEvent&) {
            if (wxDialog* dialog = open()) {
                ADD_FAILURE() << "\"" << dialog->GetTitle().utf8_string()
                              << "\" was still open after " << progress();
                dialog->EndModal(endWith);
            }
        });
        m_timer.Start(int(std::chrono::milliseconds(WAIT_LIMIT).count()));
    }
    ~ModalSafety() { m_timer.Stop(); }
    ModalSafety(const ModalSafety&) = delete;
    ModalSafety& operator=(const ModalSafety&) = delete;

private:
    wxTimer m_timer;
    platform::TimerTicksThroughTextLayout m_through{m_timer};
};

// Plays one step on each modal dialog that opens while the script is alive,
// in order; each step must end its dialog. A dialog one more than the script
// has steps for, or one still open long after any step would have ended it,
// is cancelled and fails the test, so that nothing hangs.
class ModalScript
{
public:
    using Step = std::function<void(wxDialog&)>;

    explicit ModalScript(std::vector<Step> steps)
        : m_steps(std::move(steps)), m_ticker([this] { return Tick(); }),
          m_safety(OpenModalDialog, [this] {
              return std::to_string(m_played) + " of " + std::to_string(m_steps.size()) + " steps";
          })
    {
    }
    ~ModalScript()
    {
        EXPECT_EQ(m_played, m_steps.size()) << "fewer dialogs opened than the script expected";
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    size_t Played() const { return m_played; }

private:
    bool Tick()
    {
        wxDialog* dialog = OpenModalDialog();
        if (!dialog)
            return false;
        if (m_played >= m_steps.size()) {
            ADD_FAILURE() << "an unexpected modal dialog: " << dialog->GetTitle();
            dialog->EndModal(wxID_CANCEL);
            return false;
        }
        m_steps[m_played++](*dialog);
        return false;
    }

    std::vector<Step> m_steps;
    size_t m_played = 0;
    ModalTicker m_ticker;
    ModalSafety m_safety;
};

// Steps.
inline ModalScript::Step Cancel()
{
    return [](wxDialog& dialog) { dialog.EndModal(wxID_CANCEL); };
}

// A number-entry dialog: types the value, then OK.
inline ModalScript::Step EnterNumber(int value)
{
    return [value](wxDialog& dialog) {
        wxSpinCtrl* spin = FindChild<wxSpinCtrl>(&dialog);
        ASSERT_NE(spin, nullptr) << "not a number dialog: " << dialog.GetTitle();
        spin->SetValue(value);
        PressButton(dialog, wxID_OK);
    };
}

// A text-entry dialog: types the text, then OK.
inline ModalScript::Step EnterText(const wxString& text)
{
    return [text](wxDialog& dialog) {
        wxTextCtrl* field = FindChild<wxTextCtrl>(&dialog);
        ASSERT_NE(field, nullptr) << "not a text dialog: " << dialog.GetTitle();
        field->SetValue(text);
        PressButton(dialog, wxID_OK);
    };
}

// A single-choice dialog: picks the index, then OK.
inline ModalScript::Step Choose(int index)
{
    return [index](wxDialog& dialog) {
        auto* choice = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
        ASSERT_NE(choice, nullptr) << "not a choice dialog: " << dialog.GetTitle();
        choice->SetSelection(index);
        PressButton(dialog, wxID_OK);
    };
}

// Looks at the dialog, then does the step.
inline ModalScript::Step Inspect(std::function<void(wxDialog&)> look, ModalScript::Step then)
{
    return [look, then](wxDialog& dialog) {
        look(dialog);
        then(dialog);
    };
}

} // namespace twtest
