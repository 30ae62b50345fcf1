// The program's main frame built as start-up builds it, in a temporary
// configuration, for the add-on modules to attach to; the modules the test
// makes are deleted before the frame goes.
#pragma once

#include "app/tarnwick_app.h"
#include "editor/tw_editor.h"
#include "gui/user_input.h"
#include "support/test_support.h"
#include "ui/menu_manager.h"
#include "windows/tw_editor_frame.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/menu.h>

class AddonFrameFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        TwEditorOptions options = wxGetApp().CreateStartupOptions();
        options.GetMenuManager()->InitForNotebook();
        m_frame = wxGetApp().CreateMainFrame(options);
        m_frame->SetSize(wxRect(0, 0, 700, 700));
        m_frame->Show();
        m_frame->Raise();
        ASSERT_TRUE(twtest::PumpUntil([this] { return m_frame->IsShownOnScreen(); }));
        Pump();
    }

    void TearDown() override
    {
        if (wxGetApp().m_frame) {
            wxGetApp().m_frame->Destroy();
            twtest::PumpEvents();
        }
    }

    // Runs the pending events: posted work, layout and repaints. Input is
    // waited for by the state it brings, or by the keyboard's sentinel.
    static void Pump() { twtest::PumpEvents(); }

    TwEditor* Editor() const { return m_frame->GetEditor(-1); }

    // Chooses a menu command of the frame as the menu bar would.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(m_frame);
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    // The item's position in the named menu, or -1.
    int ItemPosition(const wxString& menuTitle, int id) const
    {
        wxMenuBar* bar = m_frame->GetMenuBar();
        const int index = bar->FindMenu(menuTitle);
        if (index == wxNOT_FOUND)
            return -1;
        wxMenu* menu = bar->GetMenu(index);
        for (size_t i = 0; i < menu->GetMenuItemCount(); ++i)
            if (menu->FindItemByPosition(i)->GetId() == id)
                return int(i);
        return -1;
    }

    // Gives the editor the focus and waits until it has it.
    void FocusOn(wxWindow* window)
    {
        m_frame->Raise();
        window->SetFocus();
        EXPECT_TRUE(twtest::PumpUntil([window] { return wxWindow::FindFocus() == window; }));
        Pump();
    }

    // Puts the text on the clipboard or the primary selection; empty clears it.
    static void SetClipboardText(bool primary, const wxString& text)
    {
        wxTheClipboard->UsePrimarySelection(primary);
        if (wxTheClipboard->Open()) {
            if (text.empty())
                wxTheClipboard->Clear();
            else
                wxTheClipboard->SetData(new wxTextDataObject(text));
            wxTheClipboard->Close();
        }
        wxTheClipboard->UsePrimarySelection(false);
    }

    // "line 000" to the count's last number, one a line.
    static wxString NumberedLines(int count)
    {
        wxString text;
        for (int i = 0; i < count; ++i)
            text += wxString::Format(wxT("line %03d\n"), i);
        return text;
    }

    // The current editor with 400 lines, scrolled to the middle, focused.
    TwEditor* LongDocument()
    {
        TwEditor* editor = Editor();
        editor->SetText(NumberedLines(400));
        editor->SetFirstVisibleLine(200);
        FocusOn(editor);
        return editor;
    }

    // A real drag in the window from the point, `dy` pixels up or down (none:
    // the release comes in place); returns once the window has had the release.
    static void Drag(wxWindow* window, wxPoint at, int button, int dy)
    {
        const wxPoint start = window->ClientToScreen(at);
        twtest::Drag(start, start + wxPoint(0, dy), button);
    }

    twtest::TempConfig m_config;
    TwEditorFrame* m_frame = nullptr;
};
