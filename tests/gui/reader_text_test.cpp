// What a screen reader hears of the text the program shows, over the
// accessibility bus: each document view, the Console and the status line
// named for what they are; the line and the word at the caret as it moves by
// real keys; typing echoed; the Console's new output announced. ctest runs
// it as Bridge.ReaderHearsText.* with the accessibility bridge on and a
// stand-in reader listening, and again with the patch for it off.
#include "listened_program.h"
#include "user_input.h"

#include "editor/tw_editor_shell.h"
#include "platform/toolkit_patches.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using twtest::HeardEvent;
using twtest::HeardObject;
using twtest::PumpUntil;

bool TextTold()
{
    return platform::ToolkitPatchOn(platform::ToolkitPatch::TextForReaders);
}

class ReaderHearsText : public twtest::ListenedProgram
{
protected:
    // The documents typed into close without asking, whatever the test left.
    void TearDown() override
    {
        if (wxGetApp().m_frame)
            for (size_t page = 0; page < Notebook()->GetPageCount(); ++page)
                if (TwEditor* editor = Notebook()->GetEditor(int(page)))
                    editor->SetSavePoint();
        ListenedProgram::TearDown();
    }

    TwEditorNotebook* Notebook() { return wxGetApp().m_frame->GetEditorNotebook(); }

    TwEditor* Open(const char* name, const char* text)
    {
        m_dir.Write(name, text);
        wxArrayString files;
        files.Add(m_dir.File(name));
        if (!Notebook()->LoadFiles(&files))
            return nullptr;
        return Notebook()->GetEditor();
    }

    // The objects the reader hears with the role and name, reading the
    // program's windows afresh (which makes a reader's objects of them).
    std::vector<HeardObject> Heard(const std::string& role, const std::string& name)
    {
        std::vector<HeardObject> found;
        for (const HeardObject& object : m_reader->ReadShownWindows().objects)
            if (object.role == role && object.name == name)
                found.push_back(object);
        return found;
    }

    // Waits for an event of the kind from the object named, with the first
    // detail, heard after `after` events; null when none came.
    const HeardEvent* WaitFor(size_t after, const std::string& kind, const std::string& name,
                              int detail)
    {
        const auto find = [&]() -> const HeardEvent* {
            m_events = m_reader->Events();
            for (size_t i = after; i < m_events.size(); ++i)
                if (m_events[i].kind == kind && m_events[i].name == name &&
                    m_events[i].detail == detail)
                    return &m_events[i];
            return nullptr;
        };
        PumpUntil([&] { return find() != nullptr; });
        return find();
    }

    std::vector<HeardEvent> m_events;
};

} // namespace

// Both views of a split document are texts named for the file, editable, of
// many lines; a new name (Save As) reaches the reader; the status line is the
// status bar "Status" with its text. Off, a reader hears unnamed panels.
TEST_F(ReaderHearsText, EveryViewAndTheStatusLineAreNamedForWhatTheyAre)
{
    TwEditor* editor = Open("name.rb", "x = 1\n");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Notebook()->GetEditorSplitter()->SplitVertically(0));
    ASSERT_TRUE(twtest::GiveKeyboard(editor));

    const std::vector<HeardObject> views = Heard("text", "Document: name.rb");
    ASSERT_EQ(views.size(), TextTold() ? 2u : 0u);
    for (const HeardObject& view : views) {
        EXPECT_TRUE(view.Has("editable") && view.Has("multi-line")) << view.path;
        EXPECT_FALSE(view.Has("read-only")) << view.path;
    }
    const std::vector<HeardObject> status = Heard("status bar", "Status");
    EXPECT_EQ(status.size(), TextTold() ? 1u : 0u);
    if (!TextTold())
        return;

    editor->SetFileName(m_dir.File("other name.rb"));
    EXPECT_TRUE(PumpUntil([&] { return Heard("text", "Document: other name.rb").size() == 2; }));
    EXPECT_TRUE(Heard("text", "Document: name.rb").empty());
}

// In a document with characters of two, three and four bytes, the arrows
// and Ctrl+Right move the caret: the reader hears each move at its offset
// in characters, with the line and the word there; a typed letter and a
// Backspace are heard with their offset, length and text.
TEST_F(ReaderHearsText, MovingTheCaretReadsTheLineAndTypingEchoes)
{
    if (!TextTold())
        GTEST_SKIP() << "the document is an unnamed panel with the patch off";
    // Line 0 holds 5 characters in 11 bytes; line 1 starts at 6.
    TwEditor* editor = Open("moves.rb", "# \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n"
                                        "def go(x)\n"
                                        "  puts x\n"
                                        "end\n");
    ASSERT_NE(editor, nullptr);
    editor->GotoPos(0);
    ASSERT_TRUE(twtest::GiveKeyboard(editor));
    // The reader meets the document as it takes the keyboard.
    ASSERT_EQ(Heard("text", "Document: moves.rb").size(), 1u);
    const std::string name = "Document: moves.rb";
    // Of the line's characters only "é" is a letter: its word runs to the
    // next line's first.
    const char* const LINE_0 = "# \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n";
    const char* const WORDS_0 = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n";

    const struct
    {
        const char* what;
        int key;
        int modifiers;
        int offset;
        const char* line;
        const char* word;
    } moves[] = {
        {"a line down", WXK_DOWN, wxMOD_NONE, 6, "def go(x)\n", "def "},
        {"a word on", WXK_RIGHT, wxMOD_CONTROL, 10, "def go(x)\n", "go("},
        {"to the line's end", WXK_END, wxMOD_NONE, 15, "def go(x)\n", "x)\n  "},
        {"to the line's start", WXK_HOME, wxMOD_NONE, 6, "def go(x)\n", "def "},
        {"back over the line end", WXK_LEFT, wxMOD_NONE, 5, LINE_0, WORDS_0},
        {"a character of four bytes back", WXK_LEFT, wxMOD_NONE, 4, LINE_0, WORDS_0},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.what);
        const size_t before = m_reader->Events().size();
        wxUIActionSimulator().Char(move.key, move.modifiers);
        const HeardEvent* moved = WaitFor(before, "object:text-caret-moved", name, move.offset);
        ASSERT_NE(moved, nullptr) << m_reader->Heard();
        EXPECT_EQ(moved->line, move.line);
        EXPECT_EQ(moved->word, move.word);
    }

    // After the emoji, at character 4 (byte 7).
    size_t before = m_reader->Events().size();
    wxUIActionSimulator().Char('y');
    const HeardEvent* typed = WaitFor(before, "object:text-changed:insert", name, 4);
    ASSERT_NE(typed, nullptr) << m_reader->Heard();
    EXPECT_EQ(typed->detail2, 1);
    EXPECT_EQ(typed->text, "y");
    ASSERT_NE(WaitFor(before, "object:text-caret-moved", name, 5), nullptr);

    before = m_reader->Events().size();
    wxUIActionSimulator().Char(WXK_BACK);
    const HeardEvent* erased = WaitFor(before, "object:text-changed:delete", name, 4);
    ASSERT_NE(erased, nullptr) << m_reader->Heard();
    EXPECT_EQ(erased->detail2, 1);
    EXPECT_EQ(erased->text, "y");
    EXPECT_EQ(editor->GetLine(0), wxString::FromUTF8("# \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n"));

    // Long runs of ASCII between characters beyond it, and a byte that
    // starts no character, put in and deleted: told in the control's count.
    const std::string mixed = "0123456789abcdefg\xC3\xA9xyz\xE2\x82\xAC"
                              "0123456789\xC3(\xF0\x9F\x98\x80"
                              "abcdefgh";
    const int start = editor->GetLength();
    const int offset = editor->CountCharacters(0, start);
    before = m_reader->Events().size();
    editor->AppendTextRaw(mixed.data(), int(mixed.size()));
    const int count = editor->CountCharacters(start, editor->GetLength());
    const HeardEvent* added = WaitFor(before, "object:text-changed:insert", name, offset);
    ASSERT_NE(added, nullptr) << m_reader->Heard();
    EXPECT_EQ(added->detail2, count);
    editor->SetSelection(start, editor->GetLength());
    before = m_reader->Events().size();
    wxUIActionSimulator().Char(WXK_DELETE);
    const HeardEvent* deleted = WaitFor(before, "object:text-changed:delete", name, offset);
    ASSERT_NE(deleted, nullptr) << m_reader->Heard();
    EXPECT_EQ(deleted->detail2, count);
}

// The Console is a text named "Console"; what the debugger prints into it is
// announced as text put in at its end.
TEST_F(ReaderHearsText, TheConsoleAnnouncesWhatIsPrinted)
{
    TwEditorShell* console = wxGetApp().CreateConsole();
    ASSERT_NE(console, nullptr);
    console->GetConsoleWindow()->Show();
    ASSERT_TRUE(twtest::GiveKeyboard(console));
    const std::vector<HeardObject> heard = Heard("text", "Console");
    ASSERT_EQ(heard.size(), TextTold() ? 1u : 0u);
    if (!TextTold())
        return;

    const int end = console->CountCharacters(0, console->GetLength());
    const size_t before = m_reader->Events().size();
    console->AppendText(wxString::FromUTF8("=> \xE2\x82\xAC 42\n"));
    const HeardEvent* printed = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        m_events = m_reader->Events();
        for (size_t i = before; i < m_events.size() && !printed; ++i)
            if (m_events[i].kind == "object:text-changed:insert" && m_events[i].name == "Console" &&
                m_events[i].text.find("42") != std::string::npos)
                printed = &m_events[i];
        return printed != nullptr;
    })) << m_reader->Heard();
    EXPECT_GE(printed->detail, end - 1);
    EXPECT_NE(printed->text.find("=> \xE2\x82\xAC 42"), std::string::npos) << printed->text;
}
