// The "Ruby Beautify" command's worker on real editors: lines re-indented in
// one undo step with markers kept, and the cases it refuses.
#include "addon_frame_fixture.h"
#include "addons/ruby_indenter.h"
#include "editor/tw_markers.h"
#include "gui/progress_window_driver.h"
#include "ui/command_ids.h"

namespace {

class RubyIndenterTest : public AddonFrameFixture
{
protected:
    TwEditor* Prepare(const wxString& text, int tabWidth = 4, bool tabs = false)
    {
        TwEditor* editor = Editor();
        editor->SetReadOnly(false);
        editor->SetText(text);
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->SetTabWidth(tabWidth);
        editor->SetUseTabs(tabs);
        return editor;
    }
};

} // namespace

TEST_F(RubyIndenterTest, ReindentsInOneUndoStepAndKeepsMarkers)
{
    wxString text = wxT("class A\r\ndef b\r\nx = 1\r\n\r\nend\r\nend\r\n");
    for (int i = 0; i < 25; ++i)
        text += wxT("# note\r\n");
    TwEditor* editor = Prepare(text);
    editor->MarkerAdd(2, DBG_MARKER_BREAKPOINT);
    editor->MarkerAdd(4, TWE_MARKER_BOOKMARK);
    editor->GotoPos(9);

    {
        // Its progress window, shown at once by the user's driver, goes at the end.
        twtest::ProgressWindowDriver user(editor, twtest::ProgressWindowDriver::Answer::EscapeKey);
        user.AnswerOnceTrue([] { return false; });
        EXPECT_TRUE(BeautifyCurrentEditor(m_frame));
        EXPECT_TRUE(user.Appeared());
    }
    EXPECT_TRUE(editor->GetText().StartsWith(
        wxT("class A\r\n    def b\r\n        x = 1\r\n\r\n    end\r\nend\r\n# note\r\n")));
    EXPECT_EQ(editor->GetLineCount(), 32);
    EXPECT_EQ(editor->MarkerNext(0, 1 << DBG_MARKER_BREAKPOINT), 2);
    EXPECT_EQ(editor->MarkerNext(0, 1 << TWE_MARKER_BOOKMARK), 4);
    EXPECT_EQ(editor->GetCurrentPos(), 9);
    EXPECT_TRUE(editor->IsModified());
    EXPECT_EQ(twtest::ShownProgressWindow(), nullptr) << "no progress window is left behind";

    editor->Undo();
    EXPECT_EQ(editor->GetText(), text);
    EXPECT_FALSE(editor->CanUndo());

    // Already indented text is left alone and stays unmodified.
    Prepare(wxT("def a\n    b\nend\n"));
    EXPECT_FALSE(BeautifyCurrentEditor(m_frame));
    EXPECT_FALSE(editor->IsModified());
    EXPECT_FALSE(editor->CanUndo());
}

// The document is read a stretch at a time: text beyond ASCII, CR LF and LF
// line ends come through whole wherever the stretches meet (over a megabyte).
TEST_F(RubyIndenterTest, ALargeDocumentIsReadWholeBeyondAscii)
{
    const std::string block = "def a\r\nx = \"\xC3\xA9\xE6\x97\xA5\xF0\x9F\x99\x82\"\nend\n";
    const std::string indented = "def a\r\n    x = \"\xC3\xA9\xE6\x97\xA5\xF0\x9F\x99\x82\"\nend\n";
    // The first line puts the megabyte's end inside a character of a block
    // (a stretch that ended there would cut it in two).
    std::string text = "# 123456789012\n";
    std::string expected = text;
    while (text.size() < (size_t(3) << 19)) {
        text += block;
        expected += indented;
    }
    TwEditor* editor = Prepare(wxString::FromUTF8(text.data(), text.size()));
    ASSERT_EQ(size_t(editor->GetLength()), text.size());
    EXPECT_TRUE(BeautifyCurrentEditor(m_frame));
    const wxCharBuffer bytes = editor->GetTextRangeRaw(0, editor->GetLength());
    EXPECT_TRUE(std::string(bytes.data(), bytes.length()) == expected)
        << "the re-indented document differs from what each block becomes";
}

// A level is what the editor's own Increase Indent adds: the indent width in
// columns, made of tabs and spaces by the tab width when it uses tabs.
TEST_F(RubyIndenterTest, LevelsAreWhatIncreaseIndentMakes)
{
    const wxString flat = wxT("def a\ndef b\ndef c\nx\nend\nend\nend\n");
    const int levels[] = {0, 1, 2, 3, 2, 1, 0};
    for (const bool tabs : {true, false}) {
        SCOPED_TRACE(tabs ? "tabs" : "spaces");
        TwEditor* editor = Prepare(flat, 4, tabs);
        editor->SetIndent(2);
        EXPECT_TRUE(BeautifyCurrentEditor(m_frame));
        const wxString beautified = editor->GetText();

        Prepare(flat, 4, tabs);
        editor->SetIndent(2);
        for (int line = 0; line < 7; ++line) {
            editor->GotoLine(line);
            for (int step = 0; step < levels[line]; ++step)
                Command(ID_TWE_INCREASE_INDENT);
        }
        EXPECT_EQ(beautified, editor->GetText());
        EXPECT_EQ(beautified,
                  wxString(tabs
                               ? wxT("def a\n  def b\n\tdef c\n\t  x\n\tend\n  end\nend\n")
                               : wxT("def a\n  def b\n    def c\n      x\n    end\n  end\nend\n")));
    }
}

TEST_F(RubyIndenterTest, TakesTabsAndWidthFromTheEditor)
{
    TwEditor* editor = Prepare(wxT("def a\nb\nend"), 2, true);
    editor->SetIndent(0); // the tab width, as for the editor's own commands
    EXPECT_TRUE(BeautifyCurrentEditor(m_frame));
    EXPECT_EQ(editor->GetText(), wxT("def a\n\tb\nend\n"));

    editor->SetIndent(3);
    RubyIndenter indenter(editor);
    EXPECT_EQ(indenter.MakeIndent(0), wxT(""));
    EXPECT_EQ(indenter.MakeIndent(-1), wxT(""));
    EXPECT_EQ(indenter.MakeIndent(2), wxT("\t\t\t"));
    wxString line = wxT(" \t x");
    EXPECT_EQ(indenter.IndentLine(line, 1), wxT("\t x"));
    EXPECT_EQ(line, wxT("\t x"));
    wxString blank = wxT("  \t");
    EXPECT_EQ(indenter.IndentLine(blank, 3), wxT(""));
}

TEST_F(RubyIndenterTest, RefusalsLeaveTheDocumentAlone)
{
    const struct
    {
        const char* behaviour;
        const wchar_t* text;
        bool readOnly;
        const wchar_t* message;
        long style;
    } cases[] = {
        {"read-only", L"def a\nb\nend\n", true, L"The file is read-only!", wxOK | wxICON_ERROR},
        {"one def without end", L"def a\nb\n", false, L"Error: indent/outdent mismatch of: 1.",
         wxOK | wxCENTRE},
        {"one end too many", L"def a\nend\nend\n", false, L"Error: indent/outdent mismatch of: -1.",
         wxOK | wxCENTRE},
        // Ten thousand nested blocks at four columns a level: 400 MB.
        {"a result too large to open again", nullptr, false,
         L"The re-indented text would be larger than this editor can open (40000000 bytes); "
         L"the document is left as it is.",
         wxOK | wxCENTRE},
    };
    wxString nested;
    for (int i = 0; i < 20000; ++i)
        nested += i < 10000 ? wxT("begin\n") : wxT("end\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const wxString text = c.text ? wxString(c.text) : nested;
        TwEditor* editor = Prepare(text);
        editor->SetReadOnly(c.readOnly);
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        EXPECT_FALSE(BeautifyCurrentEditor(m_frame));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message, wxString(c.message));
        EXPECT_EQ(boxes.Shown()[0].style & (wxOK | wxICON_ERROR), c.style & (wxOK | wxICON_ERROR));
        EXPECT_EQ(editor->GetText(), text);
        EXPECT_FALSE(editor->IsModified());
        editor->SetReadOnly(false);
    }
}

// Cancel at the moment the progress window shows (the text is still being
// read and planned) and once lines are being written leaves the text, the
// modified flag and the undo history as they were; a run to the end is one
// undo step.
TEST_F(RubyIndenterTest, ALongBeautifyShowsProgressAndCancelLeavesTheTextAlone)
{
    const auto blocks = [](int count) {
        wxString text;
        for (int i = 0; i < count; ++i)
            text += wxString::Format(wxT("if a%d\nb = [1,\n2]\nend\n"), i);
        return text;
    };
    // The user's driver shows the window at once and holds the job until
    // answered: a few hundred lines do.
    const wxString text = blocks(200);
    const struct
    {
        const char* behaviour;
        twtest::ProgressWindowDriver::Answer answer;
        bool whileWriting;
    } cases[] = {
        {"Escape as soon as the window shows", twtest::ProgressWindowDriver::Answer::EscapeKey,
         false},
        {"Cancel while lines are written", twtest::ProgressWindowDriver::Answer::CancelButton,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        TwEditor* editor = Prepare(text);
        editor->GotoPos(12);
        // A line with a mark is written on its own, those before it before
        // the rest: the document changes while the job runs.
        if (c.whileWriting)
            editor->MarkerAdd(20, TWE_MARKER_BOOKMARK);
        {
            twtest::ProgressWindowDriver user(editor, c.answer);
            bool writing = false;
            if (c.whileWriting)
                user.AnswerOnceTrue([&] { return writing = writing || editor->CanUndo(); });
            EXPECT_FALSE(BeautifyCurrentEditor(m_frame));
            EXPECT_TRUE(user.Appeared());
            EXPECT_GT(user.PaintsWhileShown(), 0);
            EXPECT_TRUE(user.Answered());
            EXPECT_EQ(writing, c.whileWriting);
        }
        EXPECT_EQ(twtest::ShownProgressWindow(), nullptr);
        EXPECT_TRUE(editor->GetText() == text) << "nothing half done";
        EXPECT_FALSE(editor->CanUndo());
        EXPECT_FALSE(editor->IsModified());
        EXPECT_EQ(editor->GetCurrentPos(), 12);
    }

    // Left to finish, a long text is re-indented in one undo step.
    const wxString shorter = blocks(25000);
    TwEditor* editor = Prepare(shorter);
    EXPECT_TRUE(BeautifyCurrentEditor(m_frame));
    EXPECT_TRUE(editor->GetText().StartsWith(wxT("if a0\n    b = [1,\n")))
        << editor->GetTextRange(0, 40);
    EXPECT_EQ(editor->GetLineCount(), 100001);
    editor->Undo();
    EXPECT_TRUE(editor->GetText() == shorter);
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_FALSE(editor->IsModified());
}
