// A shown frame holding one TwEditor with a preference table of its own and
// the program's dialogs, and the program-wide find data reset, for window
// tests of the editor.
#pragma once

#include "dialogs/editor_dialog_set.h"
#include "editor/editor_dialogs.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

// The find flags last announced, kept with the editor's find code.
extern int TWE_LastFindFlags;

class EditorWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
        TWE_FindReplaceData.SetFindString(wxString());
        TWE_FindReplaceData.SetReplaceString(wxString());
        TWE_FindReplaceData.m_findHistory.Clear();
        TWE_FindReplaceData.m_findAllResults.Clear();
        TWE_LastFindText.clear();
        TWE_LastFindFlags = TWE_FIND_DOWN | TWE_FIND_WRAPAROUND;

        m_frame =
            new wxFrame(nullptr, wxID_ANY, wxT("editor test"), wxDefaultPosition, wxSize(640, 480));
        m_editor = NewEditor();
        m_prefs.Create();
        m_editor->RegisterPrefs(m_prefs);
        m_frame->Show();
        twtest::PumpEvents();
    }

    void TearDown() override
    {
        // As the program does before windows go: no more of the editors' own
        // events, which handlers bound by a test could no longer take.
        for (wxWindow* child : m_frame->GetChildren())
            if (TwEditor* editor = dynamic_cast<TwEditor*>(child))
                editor->SetSendTWEEvents(false);
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // Another editor in the frame, which opens the program's dialogs.
    TwEditor* NewEditor()
    {
        auto* editor = new TwEditor(m_frame, wxID_ANY);
        editor->GetOptions().SetEditorDialogs(m_dialogs.get());
        return editor;
    }

    // Replaces the text with the C++ lexer's colouring and fold levels.
    void SetCppText(const wxString& text)
    {
        m_editor->SetLexer(wxSTC_LEX_CPP);
        // A new lexer starts without the editor's "fold" property.
        m_editor->SetProperty(wxT("fold"), wxT("1"));
        m_editor->SetText(text);
        m_editor->Colourise(0, -1);
    }

    std::unique_ptr<TwEditorDialogs> m_dialogs = MakeEditorDialogSet();
    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
    TwEditorPrefs m_prefs;
};
