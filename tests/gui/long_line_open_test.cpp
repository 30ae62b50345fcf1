// Opening a file whose one line is too long for the editing control to lay
// out at once, as File > Open opens files: the "Loading files..." window keeps
// answering while the control lays the line out (the page shown meanwhile
// repaints, and a click on Cancel is taken), the title changes when the page
// does, and Cancel leaves the pages as they were.
#include "addon_frame_fixture.h"
#include "progress_window_driver.h"
#include "windows/tw_editor_notebook.h"

#include <string>

namespace {

class LongLineOpenTest : public AddonFrameFixture
{
protected:
    twtest::TempDir m_dir;
};

} // namespace

TEST_F(LongLineOpenTest, TheLoadingWindowAnswersWhileTheLineIsLaidOut)
{
    // Ruby whose line end was lost: a comment from its first "#" on.
    std::string line = "x = 1 # ";
    while (line.size() < 300000)
        line += "the running total of the counter; ";
    const wxString file = m_dir.Write("one_line.rb", line + "\n");
    wxArrayString names;
    names.Add(file);
    TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
    ASSERT_NE(notebook, nullptr);
    TwEditor* shown = Editor();
    const size_t pages = notebook->GetPageCount();
    const wxString title = m_frame->GetTitle();

    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled while laid out" : "run to its end");
        bool layingOut = false;
        int paintsBefore = -1;
        wxString titleMeanwhile;
        {
            twtest::ProgressWindowDriver user(shown,
                                              twtest::ProgressWindowDriver::Answer::CancelButton);
            // Once the window says the line is being laid out, the page shown
            // is asked to repaint, and the user waits for that paint.
            const auto repaintedWhileLaidOut = [&] {
                wxGenericProgressDialog* window = twtest::ShownProgressWindow();
                if (!window || !window->GetMessage().StartsWith(wxT("Laying out a line of")))
                    return false;
                if (!layingOut) {
                    layingOut = true;
                    paintsBefore = user.PaintsWhileShown();
                    titleMeanwhile = m_frame->GetTitle();
                    shown->Refresh();
                }
                return user.PaintsWhileShown() > paintsBefore;
            };
            user.HoldWhile([&] {
                wxGenericProgressDialog* window = twtest::ShownProgressWindow();
                return window && window->GetMessage().StartsWith(wxT("Laying out a line of")) &&
                       !repaintedWhileLaidOut();
            });
            user.AnswerOnceTrue([&] { return cancelled && repaintedWhileLaidOut(); });
            EXPECT_EQ(notebook->LoadFiles(&names), !cancelled);
            EXPECT_EQ(user.Title(), wxT("Loading files..."));
            EXPECT_EQ(user.Answered(), cancelled);
        }
        Pump();
        EXPECT_EQ(twtest::ShownProgressWindow(), nullptr);
        EXPECT_TRUE(layingOut) << "the window said the line was being laid out";
        EXPECT_EQ(titleMeanwhile, title) << "the title waits for the page";
        if (cancelled) {
            EXPECT_EQ(notebook->GetPageCount(), pages) << "no page for a cancelled load";
            EXPECT_EQ(Editor(), shown);
            EXPECT_EQ(m_frame->GetTitle(), title);
        } else {
            EXPECT_EQ(notebook->GetPageCount(), pages + 1);
            EXPECT_EQ(Editor()->GetLength(), int(line.size()) + 1);
            EXPECT_TRUE(m_frame->GetTitle().Contains(wxT("one_line.rb"))) << m_frame->GetTitle();
        }
    }
}
