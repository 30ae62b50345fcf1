// A file changed by another program while its page has unsaved changes: the
// user chooses between the two versions knowingly, and no save replaces the
// newer file on disk without asking.
#include "gui/user_input.h"
#include "notebook_fixture.h"

#include <fstream>
#include <functional>
#include <string>

namespace {

const std::string READ = "line1\nline2\nline3\n";
const std::string THEIRS = READ + "THEIRS\n";
const std::string MINE = "MINE " + READ;

class ChangedOnBothSides : public NotebookTest
{
protected:
    // c.txt open, "MINE " typed at its start and not saved, and another
    // program appending a line to the file.
    void SetUp() override
    {
        NotebookTest::SetUp();
        m_editor = OpenFile("c.txt", READ);
        ASSERT_NE(m_editor, nullptr);
        m_path = m_editor->GetFileName();
        // The page takes the keyboard, and checks its file, before it changes:
        // only the test's own comings back check it again.
        ASSERT_TRUE(twtest::GiveKeyboard(m_editor));
        twtest::PumpEvents();
        m_editor->GotoPos(0);
        m_editor->AddText(wxS("MINE "));
        m_editor->UpdateStateFlags(true);
        std::ofstream(m_path.fn_str(), std::ios::binary | std::ios::app) << "THEIRS\n";
    }

    // The user comes back to the page.
    void ComeBack()
    {
        wxFocusEvent focus(wxEVT_SET_FOCUS, m_editor->GetId());
        focus.SetEventObject(m_editor);
        m_editor->GetEventHandler()->ProcessEvent(focus);
    }

    std::string Text(TwEditor* editor) const { return editor->GetText().utf8_string(); }
    std::string OnDisk() const { return twtest::ReadBytes(m_path); }

    TwEditor* m_editor = nullptr;
    wxString m_path;
};

bool Says(const twtest::MessageBoxRequest& box, const char* words)
{
    return box.message.Contains(wxString::FromUTF8(words));
}

} // namespace

TEST_F(ChangedOnBothSides, ReloadTakesTheFileAndKeepsTheEditorsTextInANewPage)
{
    m_boxes.Answer(wxYES);
    ComeBack();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    const twtest::MessageBoxRequest& asked = m_boxes.Shown()[0];
    EXPECT_EQ(asked.caption, wxS("File changed on disk"));
    EXPECT_TRUE(Says(asked, "changed by another program, and this document has changes"))
        << asked.message;
    EXPECT_TRUE(Says(asked, "kept in a new untitled page")) << asked.message;

    EXPECT_EQ(Text(m_editor), THEIRS);
    EXPECT_FALSE(m_editor->GetModify());
    EXPECT_EQ(OnDisk(), THEIRS);
    EXPECT_EQ(Titles(), "c.txt|*untitled.txt");
    TwEditor* kept = m_notebook->GetEditor(1);
    EXPECT_EQ(Text(kept), MINE);
    EXPECT_TRUE(kept->GetModify());
    EXPECT_EQ(m_notebook->GetSelection(), 0) << "the reloaded page stays in view";

    // The reloaded page closes without a question; the file keeps both lines.
    ComeBack();
    EXPECT_TRUE(m_notebook->ClosePage(0, true));
    EXPECT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(OnDisk(), THEIRS);
}

TEST_F(ChangedOnBothSides, KeepingTheEditorsTextWritesItOnlyOverAnAnsweredQuestion)
{
    m_boxes.Answer(wxNO);
    ComeBack();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_TRUE(Says(m_boxes.Shown()[0], "saving them will replace the newer file"));
    EXPECT_EQ(Text(m_editor), MINE);
    EXPECT_TRUE(m_editor->GetModify());
    ComeBack();
    EXPECT_EQ(m_boxes.Shown().size(), 1u) << "the same change is not asked about again";

    // Ctrl+S says what it would replace; No writes nothing.
    m_boxes.Answer(wxNO);
    Command(wxID_SAVE, m_editor);
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_TRUE(Says(m_boxes.Shown()[1], "has been changed on disk since it was opened"))
        << m_boxes.Shown()[1].message;
    EXPECT_TRUE(m_boxes.Shown()[1].style & wxNO_DEFAULT);
    EXPECT_EQ(OnDisk(), THEIRS);
    EXPECT_TRUE(m_editor->GetModify());

    m_boxes.Answer(wxYES);
    Command(wxID_SAVE, m_editor);
    EXPECT_EQ(m_boxes.Shown().size(), 3u);
    EXPECT_EQ(OnDisk(), MINE);
    EXPECT_FALSE(m_editor->GetModify());

    // Written by the editor: the next save asks nothing.
    m_editor->AddText(wxS("again "));
    Command(wxID_SAVE, m_editor);
    EXPECT_EQ(m_boxes.Shown().size(), 3u);
    EXPECT_EQ(OnDisk(), "MINE again " + READ);
}

// Every way of saving meets the newer file with the question, and No leaves
// the file and the page as they were (the page is not closed).
TEST_F(ChangedOnBothSides, NoSaveReplacesTheNewerFileUnasked)
{
    struct Way
    {
        const char* name;
        std::function<void()> save;
        int unsavedQuestions; // the "Unsaved changes" box before the save
    };
    const Way ways[] = {
        {"Save", [&] { Command(wxID_SAVE, m_editor); }, 0},
        {"Save All", [&] { Command(ID_TWE_SAVE_ALL); }, 0},
        {"closing the page", [&] { m_notebook->ClosePage(0, true); }, 1},
        {"closing every page", [&] { m_notebook->CloseAllPages(true); }, 1},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        const size_t before = m_boxes.Shown().size();
        if (way.unsavedQuestions)
            m_boxes.Answer(wxYES);
        m_boxes.Answer(wxNO);
        way.save();
        ASSERT_EQ(m_boxes.Shown().size(), before + 1 + way.unsavedQuestions);
        EXPECT_TRUE(Says(m_boxes.Shown().back(), "has been changed on disk since it was opened"))
            << m_boxes.Shown().back().message;
        EXPECT_EQ(OnDisk(), THEIRS);
        ASSERT_EQ(m_notebook->GetEditor(0), m_editor);
        EXPECT_EQ(Text(m_editor), MINE);
        EXPECT_TRUE(m_editor->GetModify());
    }
}

// In a window with no pages to open, reloading says that the changes go.
TEST_F(ChangedOnBothSides, CancelChangesNothingAndAReloadWithoutPagesSaysWhatGoes)
{
    m_boxes.Answer(wxCANCEL);
    ComeBack();
    ASSERT_EQ(m_boxes.Shown().size(), 1u);
    EXPECT_EQ(Text(m_editor), MINE);
    EXPECT_EQ(OnDisk(), THEIRS);

    wxFrame* lone = new wxFrame(nullptr, wxID_ANY, wxS("lone"));
    auto* editor = new TwEditor(lone, wxID_ANY);
    ASSERT_TRUE(editor->LoadFile(m_path));
    editor->AddText(wxS("MINE "));
    std::ofstream(m_path.fn_str(), std::ios::binary | std::ios::app) << "MORE\n";
    m_boxes.Answer(wxYES);
    EXPECT_TRUE(editor->IsAlteredOnDisk(true));
    ASSERT_EQ(m_boxes.Shown().size(), 2u);
    EXPECT_TRUE(Says(m_boxes.Shown()[1], "your changes are lost")) << m_boxes.Shown()[1].message;
    EXPECT_EQ(Text(editor), THEIRS + "MORE\n");
    EXPECT_FALSE(editor->GetModify());
    lone->Destroy();
    twtest::PumpEvents();
}
