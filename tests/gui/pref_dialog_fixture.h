// A shown frame with a Ruby editor that has preference, style and language
// tables of its own, and helpers that open the preference dialog over it and
// work its controls the way clicks and typing would.
#pragma once

#include "dialogs/editor_dialog_set.h"
#include "dialogs/pref_dialog.h"
#include "editor/editor_dialogs.h"
#include "editor/tw_editor.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <memory>

// Runs the preference dialog over an editor that reads the fixture's own tables. A test may change
// the tables first, then calls Open or OpenWith, which set m_dialog; ShowTab and Press work on
// that pointer, so they need an open dialog. Edits stay in the controls until a button event makes
// the dialog write them to the tables. A test that destroys the dialog itself, or borrows one the
// editor owns, must set m_dialog back to null, because TearDown destroys whatever it still points
// to.
class PrefDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("prefs"), wxDefaultPosition, wxSize(640, 480));
        m_editor = new TwEditor(m_frame, wxID_ANY);
        m_editor->GetOptions().SetEditorDialogs(m_dialogs.get());
        m_prefs.Create();
        m_styles.Create();
        m_langs.Create();
        m_editor->RegisterPrefs(m_prefs);
        m_editor->RegisterStyles(m_styles);
        m_editor->RegisterLangs(m_langs);
        m_editor->SetText(wxT("# note\nclass Counter\n  def bump\n    puts 'raw'\n  end\nend\n"));
        m_editor->SetLanguage(TWE_LANG_RUBY);
        m_frame->Show();
        twtest::PumpEvents();
    }

    void TearDown() override
    {
        // The dialog goes before the frame that is its parent. The pointer is null when a test has
        // already disposed of the dialog.
        if (m_dialog)
            m_dialog->Destroy();
        m_dialog = nullptr;
        m_editor->SetSendTWEEvents(false);
        m_frame->Destroy();
        // Destroy on a top-level window defers the deletion to the event loop, so events are
        // pumped while the tables and the dialog set still exist.
        twtest::PumpEvents();
    }

    // The dialog as the editor builds it, shown without a modal loop.
    TwEditorPrefDialog& Open(int options = TWE_PREFDLG_PAGE_ALL)
    {
        return OpenWith(TwEditorPrefPageData(m_prefs, m_styles, m_langs, m_editor->GetLanguageId(),
                                             m_editor, options));
    }

    // Overwrites m_dialog without destroying an earlier dialog; a test that opens several destroys
    // each one itself. EXPECT is used because ASSERT cannot return from a function with a result.
    TwEditorPrefDialog& OpenWith(const TwEditorPrefPageData& data)
    {
        m_dialog = new TwEditorPrefDialog;
        EXPECT_TRUE(m_dialog->Create(data, m_frame, wxID_ANY, wxT("Editor Preferences"),
                                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
                                     wxT("TwEditorPrefDialog")));
        m_dialog->Show();
        twtest::PumpEvents();
        return *m_dialog;
    }

    // Brings the tab with this text to the front, as a click on it would.
    wxWindow* ShowTab(const wxString& text)
    {
        wxNotebook* notebook = m_dialog->GetNotebook();
        for (size_t n = 0; n < notebook->GetPageCount(); ++n) {
            if (notebook->GetPageText(n) == text) {
                notebook->SetSelection(n); // sends the page-changed event
                twtest::PumpEvents(1);
                return notebook->GetPage(n);
            }
        }
        ADD_FAILURE() << "no tab " << text;
        return nullptr;
    }

    // The event goes straight to the button and from there up to the dialog, so the handler has
    // finished when this returns.
    void Press(int id)
    {
        wxWindow* button = m_dialog->FindWindow(id);
        ASSERT_NE(button, nullptr);
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    // The search starts at the page, not the dialog, because two tabs can hold a control with the
    // same id, as the load-language box shows.
    template <class T> static T* Control(wxWindow* page, int id)
    {
        T* control = wxDynamicCast(page->FindWindow(id), T);
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }

    // User input: the control changes, then announces it.
    static void Click(wxCheckBox* check, bool value)
    {
        check->SetValue(value);
        // SetValue sends no event in wxWidgets, so the one a click would cause is built by hand.
        wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
        event.SetEventObject(check);
        event.SetInt(value ? 1 : 0);
        check->GetEventHandler()->ProcessEvent(event);
    }
    static void Pick(wxChoice* choice, int item)
    {
        choice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(item);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    static void Pick(wxChoice* choice, const wxString& text)
    {
        const int item = choice->FindString(text);
        ASSERT_NE(item, wxNOT_FOUND) << text;
        Pick(choice, item);
    }
    static void Spin(wxSpinCtrl* spin, int value)
    {
        spin->SetValue(value);
        wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
        event.SetEventObject(spin);
        event.SetPosition(value);
        spin->GetEventHandler()->ProcessEvent(event);
    }

    std::unique_ptr<TwEditorDialogs> m_dialogs = MakeEditorDialogSet();
    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
    TwEditorPrefs m_prefs;
    TwEditorStyles m_styles;
    TwEditorLangs m_langs;
    TwEditorPrefDialog* m_dialog = nullptr;
};
