// A shown frame holding a document notebook, with counters of its
// page-changed reports and helpers to open pages and send commands.
#pragma once

#include "dialogs/editor_dialog_set.h"
#include "editor/editor_dialogs.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "support/test_support.h"
#include "ui/command_ids.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

class NotebookTest : public testing::Test
{
protected:
    // Notebook bits: sorted pages and page titles unless a test asks otherwise.
    void SetUp() override { MakeNotebook(TWE_NOTEBOOK_SORT_PAGES | TWE_NOTEBOOK_PAGE_TITLES); }

    // A fresh frame and notebook with these notebook bits (the old ones go).
    void MakeNotebook(long bits)
    {
        if (m_frame) {
            m_frame->Destroy();
            twtest::PumpEvents();
        }
        m_reports.clear();
        TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
        TWE_FindReplaceData.m_findAllResults.Clear();
        m_options.SetOption(TWE_OPTION_NOTEBOOK, wxString::Format(wxS("%ld"), bits));
        m_options.SetOption(TWE_OPTION_DEFAULT_FILENAME, wxS("untitled.txt"));
        m_options.SetEditorDialogs(m_dialogs.get());
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("notebook test"), wxDefaultPosition,
                              wxSize(700, 500));
        m_notebook = new TwEditorNotebook(m_frame, wxID_ANY);
        m_notebook->SetWindowsListOpener(&OpenWindowsList);
        m_notebook->CreateOptions(m_options);
        m_frame->Bind(wxEVT_TWE_PAGE_CHANGED, [this](wxCommandEvent& event) {
            auto& changed = static_cast<wxBookCtrlEvent&>(event);
            m_reports.push_back({changed.GetSelection(), changed.GetOldSelection(),
                                 static_cast<int>(m_notebook->GetPageCount())});
        });
        m_frame->Show();
        twtest::PumpEvents();
    }

    void TearDown() override
    {
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // A new page with a document of that name on disk.
    TwEditor* OpenFile(const wxString& name, const std::string& text = "text\n")
    {
        const wxString path = m_dir.Write(name, text);
        EXPECT_TRUE(m_notebook->LoadFile(path)) << name.utf8_string();
        return m_notebook->GetEditor(m_notebook->FindEditorPageByFileName(path));
    }

    // The page titles in order, joined by "|".
    std::string Titles() const
    {
        wxString titles;
        for (size_t i = 0; i < m_notebook->GetPageCount(); ++i)
            titles += (i ? wxS("|") : wxS("")) + m_notebook->GetPageText(i);
        return titles.utf8_string();
    }

    // Edits the document and lets it report the change, as typing does.
    void Modify(TwEditor* editor, const wxString& text = wxS("more"))
    {
        editor->AppendText(text);
        editor->UpdateStateFlags(true);
    }

    bool Command(int id, wxWindow* from = nullptr)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        wxWindow* target = from ? from : m_notebook;
        command.SetEventObject(target);
        return target->GetEventHandler()->ProcessEvent(command);
    }

    struct Report
    {
        int selection;
        int oldSelection;
        int pages;
        bool operator==(const Report& other) const
        {
            return selection == other.selection && oldSelection == other.oldSelection &&
                   pages == other.pages;
        }
    };

    // Every message box must be scripted: an unexpected one fails the test.
    twtest::ScriptedMessageBox m_boxes;
    std::unique_ptr<TwEditorDialogs> m_dialogs = MakeEditorDialogSet();
    TwEditorOptions m_options;
    wxFrame* m_frame = nullptr;
    TwEditorNotebook* m_notebook = nullptr;
    std::vector<Report> m_reports;
    twtest::TempDir m_dir;
};
