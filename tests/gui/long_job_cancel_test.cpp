// Every long job of the program cancelled as the user cancels it, from its
// progress window: the window shows and lets the document repaint, and what
// the job would have changed is as it was.
#include "addon_frame_fixture.h"
#include "addons/ruby_indenter.h"
#include "dialogs/editor_printout.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/find_replace_data.h"
#include "editor/tw_markers.h"
#include "progress_window_driver.h"
#include "ui/command_ids.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>

#include <functional>
#include <string>

namespace {

using Answer = twtest::ProgressWindowDriver::Answer;

// The documents are small: the user's driver makes every job show its window
// at once and holds it until answered.

// A line of "a" that the pattern "a*b" never matches on.
wxString LongLineOfA()
{
    return wxString('a', 2000) + wxT("\n");
}

// Short lines with three matches of "the" each: enough of them that the
// replacing asks the job more than once.
wxString LinesOfThe()
{
    wxString text;
    for (int n = 1; n <= 200; ++n)
        text += wxString::Format(wxT("line %d: the cat sat on the mat near the door\n"), n);
    return text;
}

// Enough lines that converting their line ends asks the job more than once.
wxString ShortLines()
{
    wxString text;
    for (int n = 1; n <= 3000; ++n)
        text += wxString::Format(wxT("x = %d\n"), n);
    return text;
}

wxString UnindentedRuby()
{
    wxString text;
    for (int i = 0; i < 300; ++i)
        text += wxT("def a\nif b\nc = [1,\n2]\nend\nend\n");
    return text;
}

// The user's own edit before the job, saved: Undo after a cancel takes back
// this and nothing else.
const wxString SAVED_EDIT = wxT("# saved edit\n");

class LongJobCancelTest : public AddonFrameFixture
{
protected:
    void TearDown() override
    {
        if (wxWindow* find = wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr))
            find->Destroy();
        twtest::PumpEvents();
        TWE_FindReplaceData.m_findAllResults.Clear();
        AddonFrameFixture::TearDown();
    }

public:
    // The find window over the editor, opened by the editor's own command,
    // with a regular expression in its find box.
    wxWindow* FindPanel(TwEditor* editor, bool replace, const wxString& pattern)
    {
        wxCommandEvent command(wxEVT_MENU, replace ? static_cast<int>(ID_TWE_REPLACE)
                                                   : static_cast<int>(wxID_FIND));
        editor->HandleEvent(command);
        TwEditorFindReplaceDialog* dialog = nullptr;
        twtest::PumpUntil([&dialog] {
            dialog = wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                                   TwEditorFindReplaceDialog);
            return dialog && dialog->IsShownOnScreen();
        });
        if (!dialog)
            return nullptr;
        wxWindow* panel = dialog->GetPanel();
        Check(panel, ID_TWE_FINDDLG_REGEXP);
        wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox)->SetValue(pattern);
        Pump();
        return panel;
    }

    // Ticks the box with a real click, if it is not ticked yet.
    static void Check(wxWindow* panel, int id)
    {
        auto* box = wxDynamicCast(panel->FindWindow(id), wxCheckBox);
        ASSERT_NE(box, nullptr);
        if (!box->GetValue())
            twtest::ClickAt(box);
        EXPECT_TRUE(box->GetValue());
    }

    twtest::TempDir m_dir;
};

} // namespace

TEST_F(LongJobCancelTest, ACancelledJobLeavesWhatItWouldChangeAsItWas)
{
    // A job's own part: the document it needs, how it starts (it returns when
    // the job has ended) and what must be as it was after the cancel.
    struct Job
    {
        TwEditor* editor;
        const wxString text; // the document as the job found it
        const int markerMarginWidth;
        const int eolMode; // the line end the document types
        const int eolPreference;
    };
    const struct
    {
        const char* job;
        Answer how;
        std::function<wxString()> document;
        std::function<void(LongJobCancelTest&, Job&)> run;
        std::function<void(LongJobCancelTest&, Job&)> unchanged;
        const char* told = nullptr; // what the user is told after the cancel, if anything
        // Cancelled once the job has changed the document (a saved edit of
        // the user's comes first), not at the moment the window shows.
        bool whileWriting = false;
    } cases[] = {
        {"find all with bookmarks", Answer::CancelButton,
         [] { return wxT("ab\n") + LongLineOfA() + wxT("ab\n"); },
         [](LongJobCancelTest& test, Job& job) {
             wxWindow* panel = test.FindPanel(job.editor, false, wxT("a*b"));
             ASSERT_TRUE(panel);
             Check(panel, ID_TWE_FINDDLG_FINDALL);
             Check(panel, ID_TWE_FINDDLG_BOOKMARKALL);
             twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FIND));
         },
         [](LongJobCancelTest&, Job& job) {
             EXPECT_TRUE(TWE_FindReplaceData.m_findAllResults.IsEmpty()) << "nothing listed";
             EXPECT_EQ(job.editor->MarkerNext(0, 1 << TWE_MARKER_BOOKMARK), -1)
                 << "nothing bookmarked";
             EXPECT_EQ(job.editor->GetSelectionStart(), job.editor->GetSelectionEnd())
                 << "nothing selected";
         }},
        {"replace all", Answer::EscapeKey, [] { return wxT("ab\n") + LongLineOfA() + wxT("ab\n"); },
         [](LongJobCancelTest& test, Job& job) {
             wxWindow* panel = test.FindPanel(job.editor, true, wxT("a*b"));
             ASSERT_TRUE(panel);
             wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_COMBO), wxComboBox)
                 ->SetValue(wxT("X"));
             twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL));
         },
         [](LongJobCancelTest&, Job& job) {
             EXPECT_TRUE(job.editor->GetText() == job.text) << "nothing replaced";
             EXPECT_FALSE(job.editor->CanUndo());
         },
         "Replace All was cancelled: nothing was replaced."},
        {"replace all while replacing", Answer::CancelButton, LinesOfThe,
         [](LongJobCancelTest& test, Job& job) {
             wxWindow* panel = test.FindPanel(job.editor, true, wxT("the"));
             ASSERT_TRUE(panel);
             auto* regex = wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_REGEXP), wxCheckBox);
             twtest::ClickAt(regex);
             EXPECT_FALSE(regex->GetValue());
             wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_COMBO), wxComboBox)
                 ->SetValue(wxT("teh"));
             twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_ALL));
         },
         [](LongJobCancelTest&, Job& job) {
             EXPECT_TRUE(job.editor->GetText() == job.text) << "nothing replaced";
         },
         "Replace All was cancelled: nothing was replaced.", true},
        {"pagination for printing", Answer::CancelButton,
         [] {
             wxString text;
             for (int n = 1; n <= 300; ++n)
                 text += wxString::Format(wxT("line %d: puts \"printed\"\n"), n);
             return text;
         },
         [](LongJobCancelTest&, Job& job) {
             TwEditorPrintout::SetWarnUnscalableFont(false);
             TwEditorPrintout printout(job.editor, wxEmptyString);
             wxBitmap page(793, 1122, 24);
             wxMemoryDC dc(page);
             printout.SetDC(&dc);
             printout.SetPPIScreen(96, 96);
             printout.SetPPIPrinter(96, 96);
             printout.SetPageSizePixels(793, 1122);
             printout.SetPageSizeMM(210, 297);
             printout.SetPaperRectPixels(wxRect(0, 0, 793, 1122));
             int min = -1, max = -1, from = -1, to = -1;
             printout.GetPageInfo(&min, &max, &from, &to);
             TwEditorPrintout::SetWarnUnscalableFont(true);
             EXPECT_TRUE(printout.WasCancelled());
             EXPECT_EQ(max, 0) << "no pages: nothing is printed";
             EXPECT_FALSE(printout.HasPage(1));
         },
         [](LongJobCancelTest&, Job& job) {
             EXPECT_EQ(job.editor->GetMarginWidth(1), job.markerMarginWidth)
                 << "the editor's margins are its own again";
         }},
        {"export to PDF", Answer::CancelButton,
         [] {
             wxString text;
             while (text.size() < (size_t(16) << 10))
                 text +=
                     wxT("class A\n  def go(x) # note\n    @a = \"text #{x}\" * 2\n  end\nend\n");
             return text;
         },
         [](LongJobCancelTest& test, Job& job) {
             TwEditorExporter exporter(job.editor);
             EXPECT_FALSE(exporter.ExportToFile(TWE_EXPORT_FORMAT_PDF,
                                                test.m_dir.File(wxT("big.pdf")), true, true));
         },
         [](LongJobCancelTest& test, Job&) {
             wxArrayString left;
             wxDir::GetAllFiles(test.m_dir.Path(), &left, wxEmptyString,
                                wxDIR_FILES | wxDIR_HIDDEN);
             EXPECT_TRUE(left.IsEmpty()) << "no file, finished or temporary, is left";
         }},
        {"Ruby Beautify", Answer::EscapeKey, UnindentedRuby,
         [](LongJobCancelTest&, Job&) { EXPECT_FALSE(BeautifyCurrentEditor(wxGetApp().m_frame)); },
         [](LongJobCancelTest&, Job& job) {
             EXPECT_TRUE(job.editor->GetText() == job.text) << "nothing half done";
             EXPECT_FALSE(job.editor->CanUndo());
             EXPECT_FALSE(job.editor->IsModified());
         }},
        {"Ruby Beautify while lines are written", Answer::CancelButton, UnindentedRuby,
         [](LongJobCancelTest&, Job& job) {
             // A line with a mark is written on its own, those before it
             // before the rest: the document changes while the job runs.
             job.editor->MarkerAdd(20, TWE_MARKER_BOOKMARK);
             EXPECT_FALSE(BeautifyCurrentEditor(wxGetApp().m_frame));
         },
         [](LongJobCancelTest&, Job& job) {
             EXPECT_TRUE(job.editor->GetText() == job.text) << "nothing half done";
         },
         nullptr, true},
        {"Convert EOL while line ends are written", Answer::CancelButton, ShortLines,
         [](LongJobCancelTest&, Job& job) { job.editor->ConvertLineEndsAndPrefer(wxSTC_EOL_CR); },
         [](LongJobCancelTest&, Job& job) {
             EXPECT_TRUE(job.editor->GetText() == job.text) << "no line end converted";
             EXPECT_EQ(job.editor->GetEOLMode(), job.eolMode) << "the typed line end is as it was";
             EXPECT_EQ(job.editor->GetPrefs().GetPrefInt(TWE_PREF_EOL_MODE), job.eolPreference)
                 << "the preference is as it was";
         },
         nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        TWE_FindReplaceData.SetFlags(TWE_FIND_DOWN | TWE_FIND_WRAPAROUND);
        TwEditor* editor = Editor();
        ASSERT_NE(editor, nullptr);
        // A Ruby document, coloured as the program colours one.
        editor->SetFileName(m_dir.File(wxT("long.rb")), false);
        editor->SetLanguage(wxT("long.rb"));
        editor->SetText(c.document());
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        if (c.whileWriting) {
            editor->InsertText(0, SAVED_EDIT);
            editor->SetSavePoint();
        }
        editor->SetEmptySelection(3);
        FocusOn(editor);
        Job job{editor, editor->GetText(), editor->GetMarginWidth(1), editor->GetEOLMode(),
                editor->GetPrefs().GetPrefInt(TWE_PREF_EOL_MODE)};
        twtest::ScriptedMessageBox boxes;
        if (c.told)
            boxes.Answer(wxOK);
        {
            twtest::ProgressWindowDriver user(editor, c.how);
            bool written = false;
            if (c.whileWriting)
                user.AnswerOnceTrue([&] { return written = written || editor->GetModify(); });
            c.run(*this, job);
            EXPECT_EQ(written, c.whileWriting) << "cancelled while the document was changed";
            EXPECT_TRUE(user.Appeared()) << "a progress window shows while the job runs";
            EXPECT_GT(user.PaintsWhileShown(), 0) << "the document repaints meanwhile";
            EXPECT_TRUE(user.Answered());
        }
        Pump();
        EXPECT_EQ(twtest::ShownProgressWindow(), nullptr) << "the progress window went";
        c.unchanged(*this, job);
        if (c.told) {
            ASSERT_EQ(boxes.Shown().size(), 1u);
            EXPECT_EQ(boxes.Shown()[0].message, wxString::FromUTF8(c.told));
        } else {
            EXPECT_TRUE(boxes.Shown().empty()) << "a cancel is no failure";
        }
        EXPECT_FALSE(editor->GetModify());

        // Undo and Redo, pressed by the user, never bring back any of the
        // cancelled job's work; Undo takes back the user's own last edit.
        if (wxWindow* find = wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr))
            find->Destroy();
        FocusOn(editor);
        const auto press = [](int key) { twtest::PressAndSettle(key, wxMOD_CONTROL); };
        press('Y');
        EXPECT_TRUE(editor->GetText() == job.text) << "Redo after the cancel changes nothing";
        EXPECT_FALSE(editor->GetModify());
        if (c.whileWriting) {
            press('Z');
            EXPECT_TRUE(editor->GetText() == job.text.Mid(SAVED_EDIT.length()))
                << "Undo takes back the edit before the job";
            EXPECT_TRUE(editor->GetModify());
            press('Y');
            press('Y');
            EXPECT_TRUE(editor->GetText() == job.text) << "Redo goes no further than that edit";
            EXPECT_FALSE(editor->GetModify());
        }
        if (wxWindow* find = wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr))
            find->Destroy();
        Pump();
    }
}
