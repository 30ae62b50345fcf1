// Answers the toolkit's own modal dialogs (number, choice, text entry, the
// generic print dialogs) from a script while a command under test shows them.
#pragma once

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <functional>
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

// Plays one step on each modal dialog that opens while the script is alive,
// in order; each step must end its dialog. A dialog still open after a few
// seconds, or one more than the script has steps for, is cancelled and fails
// the test, so that nothing hangs.
class ModalScript
{
public:
    using Step = std::function<void(wxDialog&)>;

    explicit ModalScript(std::vector<Step> steps) : m_steps(std::move(steps))
    {
        m_tick.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
        m_safety.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (wxDialog* dialog = OpenModalDialog()) {
                ADD_FAILURE() << "a modal dialog was still open after " << m_played << " of "
                              << m_steps.size() << " steps";
                dialog->EndModal(wxID_CANCEL);
            }
        });
        m_tick.Start(20);
        m_safety.Start(8000);
    }
    ~ModalScript()
    {
        m_tick.Stop();
        m_safety.Stop();
        EXPECT_EQ(m_played, m_steps.size()) << "fewer dialogs opened than the script expected";
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    size_t Played() const { return m_played; }

private:
    void Tick()
    {
        wxDialog* dialog = OpenModalDialog();
        if (!dialog || m_busy)
            return;
        if (m_played >= m_steps.size()) {
            ADD_FAILURE() << "an unexpected modal dialog: " << dialog->GetTitle();
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        m_busy = true; // a step may run code that pumps events
        m_steps[m_played++](*dialog);
        m_busy = false;
    }

    std::vector<Step> m_steps;
    size_t m_played = 0;
    bool m_busy = false;
    wxTimer m_tick;
    wxTimer m_safety;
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
