// A shown frame holding a document notebook, with counters of its
// page-changed reports and helpers to open pages and send commands.
#pragma once

#include "dialogs/find_replace_data.h"
#include "editor/tw_editor.h"
#include "support/test_support.h"
#include "windows/command_ids.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <vector>

// Answers the file dialogs in place of the user: each dialog takes the next
// scripted path ("" cancels). The native dialog only takes a path in the
// folder it opens in. A dialog without a scripted answer fails the test.
class ScriptedFileDialog : public wxModalDialogHook
{
public:
    ScriptedFileDialog() { Register(); }
    ~ScriptedFileDialog() override { Unregister(); }
    ScriptedFileDialog(const ScriptedFileDialog&) = delete;
    ScriptedFileDialog& operator=(const ScriptedFileDialog&) = delete;

    ScriptedFileDialog& Answer(const wxString& path)
    {
        m_answers.push_back(path);
        return *this;
    }
    int Shown() const { return m_shown; }
    size_t Pending() const { return m_answers.size(); }

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* fileDialog = dynamic_cast<wxFileDialog*>(dialog);
        // The file dialog passes through the hook twice on its way to modal.
        if (!fileDialog || fileDialog == m_open)
            return wxID_NONE;
        ++m_shown;
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected file dialog: " << dialog->GetTitle().utf8_string();
            return wxID_CANCEL;
        }
        const wxString path = m_answers.front();
        m_answers.erase(m_answers.begin());
        if (path.empty())
            return wxID_CANCEL;
        // The native dialog reports a path only once it runs.
        m_open = fileDialog;
        wxTheApp->CallAfter([fileDialog, path] { Choose(fileDialog, path, 0); });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog != m_open)
            return;
        m_open = nullptr;
        // Closing queues more of the chooser's timed work: it runs while the
        // chooser is still there, as it would for a user.
        twtest::PumpUntil([dialog] { return !HasQueuedWork(dialog->GetHandle()); }, 10);
    }

private:
    static void Choose(wxFileDialog* dialog, const wxString& path, int attempt)
    {
        if (!dialog->IsModal() && attempt < 100) {
            wxTheApp->CallAfter([dialog, path, attempt] { Choose(dialog, path, attempt + 1); });
            return;
        }
        dialog->SetPath(path);
        CloseWhenSettled(dialog, 0);
    }

    // Whether GTK has work queued for the chooser or one of its parts: a
    // name set in the chooser starts a timer of its own, and a chooser
    // destroyed before that timer runs has it run on the torn-down chooser,
    // which GTK reports as criticals. A user is never that quick.
    static bool HasQueuedWork(GtkWidget* widget)
    {
        if (g_main_context_find_source_by_user_data(nullptr, widget))
            return true;
        bool queued = false;
        if (GTK_IS_CONTAINER(widget))
            gtk_container_forall(
                GTK_CONTAINER(widget),
                [](GtkWidget* child, gpointer found) {
                    if (!*static_cast<bool*>(found))
                        *static_cast<bool*>(found) = HasQueuedWork(child);
                },
                &queued);
        return queued;
    }

    static void CloseWhenSettled(wxFileDialog* dialog, int round)
    {
        // Looked at again on a timer, so that the queued work can run.
        if (round < 500 && HasQueuedWork(dialog->GetHandle())) {
            auto* timer = new wxTimer;
            timer->Bind(wxEVT_TIMER, [dialog, round, timer](wxTimerEvent&) {
                wxTheApp->CallAfter([timer] { delete timer; });
                CloseWhenSettled(dialog, round + 1);
            });
            timer->StartOnce(20);
            return;
        }
        dialog->EndModal(wxID_OK);
    }

    std::vector<wxString> m_answers;
    int m_shown = 0;
    wxDialog* m_open = nullptr;
};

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
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("notebook test"), wxDefaultPosition,
                              wxSize(700, 500));
        m_notebook = new TwEditorNotebook(m_frame, wxID_ANY);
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
    TwEditorOptions m_options;
    wxFrame* m_frame = nullptr;
    TwEditorNotebook* m_notebook = nullptr;
    std::vector<Report> m_reports;
    twtest::TempDir m_dir;
};
