// What a screen reader hears of the text the program shows, over the
// accessibility bus: each document view, the Console and the status line
// named for what they are; the line and the word at the caret as it moves by
// real keys; typing echoed; the Console's new output announced; the places
// of the characters on the screen; and with nobody listening, nothing told.
// ctest runs it as Bridge.* with the accessibility bridge on (a stand-in
// reader listening for ReaderHearsText), and ReaderHearsText again with the
// patch for it off; and as Orca.* what the desktop's own reader says.
#include "listened_program.h"
#include "support/outside_readers.h"
#include "user_input.h"

#include "editor/tw_editor_shell.h"
#include "files/reader_text.h"
#include "platform/toolkit/long_layout_ticks.h"
#include "platform/toolkit/toolkit_patches.h"
#include "ui/command_ids.h"
#include "windows/tw_editor_notebook.h"
#include "windows/tw_editor_splitter.h"

#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/uiaction.h>

#include <atk/atk.h>
#include <gtk/gtk.h>

#include <spawn.h>
#include <sys/wait.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using twtest::HeardEvent;
using twtest::HeardObject;
using twtest::PumpUntil;

bool TextTold()
{
    return platform::ToolkitPatchOn(platform::ToolkitPatch::TextForReaders);
}

// The program's documents, opened from the test's folder; those typed into
// close without asking, whatever the test left.
template <class Program> class WithDocuments : public Program
{
protected:
    void TearDown() override
    {
        if (wxGetApp().m_frame)
            for (size_t page = 0; page < Notebook()->GetPageCount(); ++page)
                if (TwEditor* editor = Notebook()->GetEditor(int(page)))
                    editor->SetSavePoint();
        Program::TearDown();
    }

    TwEditorNotebook* Notebook() { return wxGetApp().m_frame->GetEditorNotebook(); }

    TwEditor* Open(const char* name, const char* text)
    {
        this->m_dir.Write(name, text);
        wxArrayString files;
        files.Add(this->m_dir.File(name));
        if (!Notebook()->LoadFiles(&files))
            return nullptr;
        return Notebook()->GetEditor();
    }
};

class ReaderHearsText : public WithDocuments<twtest::ListenedProgram>
{
protected:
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

    // The two views are told apart by where they stand.
    std::vector<HeardObject> views = Heard("text", "Document: name.rb (left view)");
    const std::vector<HeardObject> right = Heard("text", "Document: name.rb (right view)");
    views.insert(views.end(), right.begin(), right.end());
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
    EXPECT_TRUE(PumpUntil([&] {
        return Heard("text", "Document: other name.rb (left view)").size() == 1 &&
               Heard("text", "Document: other name.rb (right view)").size() == 1;
    }));
    // One above the other, then one view again: named for the file alone.
    ASSERT_TRUE(Notebook()->GetEditorSplitter()->SplitHorizontally(0));
    EXPECT_TRUE(PumpUntil([&] {
        return Heard("text", "Document: other name.rb (top view)").size() == 1 &&
               Heard("text", "Document: other name.rb (bottom view)").size() == 1;
    }));
    ASSERT_TRUE(Notebook()->GetEditorSplitter()->Unsplit());
    EXPECT_TRUE(PumpUntil([&] { return Heard("text", "Document: other name.rb").size() == 1; }));
}

// The status bar's parts are its children, as a reader's status-bar command
// reads them: the caret's line, column, the document's length and the
// mode, each a label on the status bar where it shows. They follow the caret.
TEST_F(ReaderHearsText, TheStatusBarReadsItsPartsOneByOne)
{
    if (!TextTold())
        GTEST_SKIP() << "the status line is an unnamed panel with the patch off";
    TwEditor* editor = Open("parts.rb", "x = 1\nputs x\n");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(twtest::GiveKeyboard(editor));
    const auto partsHeard = [&] {
        std::vector<std::string> names;
        const twtest::HeardWindows heard = m_reader->ReadShownWindows();
        const HeardObject* status = heard.Find("status bar", "Status");
        if (!status)
            return names;
        for (const HeardObject* part : heard.ChildrenOf(*status)) {
            EXPECT_EQ(part->role, "label") << part->name;
            EXPECT_TRUE(status->place.Contains(part->place))
                << part->name << " at " << part->place.x << "," << part->place.y;
            EXPECT_GT(part->place.width, 0) << part->name;
            names.push_back(part->name);
        }
        return names;
    };
    const std::vector<std::string> atStart{"Line 1 of 3", "Col 1", "Chars 13", "Insert"};
    EXPECT_TRUE(PumpUntil([&] { return partsHeard() == atStart; }))
        << ::testing::PrintToString(partsHeard());

    editor->SetOvertype(true);
    editor->GotoPos(9);
    const std::vector<std::string> moved{"Line 2 of 3", "Col 4", "Chars 13", "Overtype"};
    EXPECT_TRUE(PumpUntil([&] { return partsHeard() == moved; }))
        << ::testing::PrintToString(partsHeard());
}

// What a reader asks of the text is valid UTF-8 whatever the document holds:
// a byte that is not UTF-8 reads as one U+FFFD, counted as one character.
TEST_F(ReaderHearsText, TextAskedForIsUtf8WhateverTheDocumentHolds)
{
    if (!TextTold())
        GTEST_SKIP() << "the document is an unnamed panel with the patch off";
    TwEditor* editor = Open("bytes.rb", "x\n");
    ASSERT_NE(editor, nullptr);
    editor->ClearAll();
    editor->AddTextRaw("a\x80z \xC3\xA9 \xFF\n");
    AtkText* text = ATK_TEXT(gtk_widget_get_accessible(editor->GetConnectWidget()));
    const struct
    {
        int start, end;
        const char* read;
    } asks[] = {
        {0, -1, "a\xEF\xBF\xBDz \xC3\xA9 \xEF\xBF\xBD\n"},
        {1, 3, "\xEF\xBF\xBDz"},
        {4, 6, "\xC3\xA9 "},
        {6, 8, "\xEF\xBF\xBD\n"},
    };
    for (const auto& ask : asks) {
        gchar* read = atk_text_get_text(text, ask.start, ask.end);
        EXPECT_EQ(std::string(read ? read : "(none)"), ask.read) << ask.start << " to " << ask.end;
        g_free(read);
    }
}

// Each character the view shows has its place on the screen, and the place
// gives the character back, as a reader reviewing the screen asks; a range
// covers its characters; a line off the view has a place outside it.
TEST_F(ReaderHearsText, CharactersShownHaveTheirPlaceOnTheScreen)
{
    if (!TextTold())
        GTEST_SKIP() << "the document is an unnamed panel with the patch off";
    std::string text = "# \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 x\n"
                       "def go(x)\n";
    for (int line = 0; line < 300; ++line)
        text += "  puts " + std::to_string(line) + "\n";
    TwEditor* editor = Open("places.rb", text.c_str());
    ASSERT_NE(editor, nullptr);
    editor->GotoPos(0);
    ASSERT_TRUE(twtest::GiveKeyboard(editor));
    AtkObject* accessible = gtk_widget_get_accessible(editor->GetConnectWidget());
    ASSERT_TRUE(ATK_IS_TEXT(accessible) && ATK_IS_COMPONENT(accessible));
    AtkText* atkText = ATK_TEXT(accessible);
    for (const AtkCoordType coords : {ATK_XY_SCREEN, ATK_XY_WINDOW}) {
        SCOPED_TRACE(coords == ATK_XY_SCREEN ? "screen" : "window");
        gint vx = 0, vy = 0, vw = 0, vh = 0;
        atk_component_get_extents(ATK_COMPONENT(accessible), &vx, &vy, &vw, &vh, coords);
        const wxRect view(vx, vy, vw, vh);
        const auto box = [&](int offset) {
            gint x = 0, y = 0, w = 0, h = 0;
            atk_text_get_character_extents(atkText, offset, &x, &y, &w, &h, coords);
            return wxRect(x, y, w, h);
        };
        // "#", " ", "é", "€", the emoji, " ", "x"; then "d" of the next line.
        int right = view.x;
        for (int offset = 0; offset < 7; ++offset) {
            SCOPED_TRACE(offset);
            const wxRect shown = box(offset);
            EXPECT_TRUE(view.Contains(shown)) << shown.x << "," << shown.y;
            EXPECT_GE(shown.x, right);
            right = shown.GetRight();
            const wxPoint middle(shown.x + shown.width / 2, shown.y + shown.height / 2);
            EXPECT_EQ(atk_text_get_offset_at_point(atkText, middle.x, middle.y, coords), offset);
        }
        const wxRect first = box(0);
        const wxRect second = box(8);
        EXPECT_EQ(second.x, first.x);
        EXPECT_EQ(second.y, first.y + first.height);
        AtkTextRectangle both{};
        atk_text_get_range_extents(atkText, 0, 12, coords, &both);
        EXPECT_EQ(wxRect(both.x, both.y, both.width, both.height),
                  first.Union(box(7)).Union(second).Union(box(11)));
        // The last line is far below the view.
        const wxRect below = box(atk_text_get_character_count(atkText) - 2);
        EXPECT_GT(below.y, view.GetBottom());
        EXPECT_EQ(atk_text_get_offset_at_point(atkText, view.x - 5, view.y - 5, coords), -1);
    }
}

// A reader's caret move or selection asked for while the toolkit lays a long
// line out (the program held meanwhile) is done once the layout is over: the
// view is not moved inside its own layout.
TEST_F(ReaderHearsText, AReadersCaretMoveWaitsForTheLayoutToEnd)
{
    if (!TextTold())
        GTEST_SKIP() << "the document is an unnamed panel with the patch off";
    TwEditor* editor = Open("held.rb", "x = 1\nputs x\n");
    ASSERT_NE(editor, nullptr);
    editor->GotoPos(0);
    AtkText* text = ATK_TEXT(gtk_widget_get_accessible(editor->GetConnectWidget()));
    {
        const platform::LongLayoutTicks layout([] {});
        EXPECT_TRUE(atk_text_set_caret_offset(text, 8));
        EXPECT_TRUE(atk_text_set_selection(text, 0, 2, 4));
        EXPECT_EQ(editor->GetCurrentPos(), 0);
        EXPECT_EQ(editor->GetSelectionEnd(), 0);
    }
    EXPECT_TRUE(PumpUntil([&] { return editor->GetSelectionEnd() == 4; }));
    EXPECT_EQ(editor->GetSelectionStart(), 2);
}

// The debugger stopping at a line is heard as a notification of the file,
// the line and its text: the caret's move after a command's key is not.
TEST_F(ReaderHearsText, TheDebuggerStoppingIsAnnounced)
{
    if (!TextTold())
        GTEST_SKIP() << "nothing is announced with the patch off";
    TwEditor* editor = Open("stop.rb", "a = 1\n  puts a\n");
    ASSERT_NE(editor, nullptr);
    const size_t before = m_reader->Events().size();
    wxGetApp().ShowStopLocation(m_dir.File("stop.rb"), 2);
    const HeardEvent* told =
        WaitFor(before, "object:state-changed:showing", "Stopped at line 2 of stop.rb: puts a", 1);
    ASSERT_NE(told, nullptr) << m_reader->Heard();
    EXPECT_EQ(told->role, "notification");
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
    // The reader meets the document as it takes the keyboard, and hears it
    // take it.
    ASSERT_EQ(Heard("text", "Document: moves.rb").size(), 1u);
    const std::string name = "Document: moves.rb";
    EXPECT_NE(WaitFor(0, "object:state-changed:focused", name, 1), nullptr) << m_reader->Heard();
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

    // The style's name at a place, and the stretch it covers, as a reader
    // asks for the attributes there: "def" is one keyword, the line before
    // a comment.
    AtkObject* accessible = gtk_widget_get_accessible(editor->GetConnectWidget());
    ASSERT_TRUE(ATK_IS_TEXT(accessible));
    const auto styleAt = [&](int offset, int& start, int& end) {
        std::string style;
        AtkAttributeSet* attributes =
            atk_text_get_run_attributes(ATK_TEXT(accessible), offset, &start, &end);
        for (GSList* at = attributes; at; at = at->next) {
            const auto* attribute = static_cast<const AtkAttribute*>(at->data);
            if (std::string(attribute->name) == "style")
                style = attribute->value;
        }
        atk_attribute_set_free(attributes);
        return style;
    };
    int runStart = 0, runEnd = 0;
    const std::string keyword = styleAt(7, runStart, runEnd);
    EXPECT_FALSE(keyword.empty());
    EXPECT_EQ(runStart, 6);
    EXPECT_EQ(runEnd, 9);
    const std::string comment = styleAt(2, runStart, runEnd);
    EXPECT_FALSE(comment.empty());
    EXPECT_NE(comment, keyword);
    EXPECT_EQ(runStart, 0);

    // A character selected by Shift+Right is heard as the selection
    // changing, then let go by Left.
    for (const int modifiers : {int(wxMOD_SHIFT), int(wxMOD_NONE)}) {
        SCOPED_TRACE(modifiers ? "selected" : "let go");
        const size_t before = m_reader->Events().size();
        wxUIActionSimulator().Char(modifiers ? WXK_RIGHT : WXK_LEFT, modifiers);
        EXPECT_NE(WaitFor(before, "object:text-selection-changed", name, 0), nullptr)
            << m_reader->Heard();
    }
    ASSERT_EQ(editor->GetSelectionStart(), editor->GetSelectionEnd());
    ASSERT_EQ(editor->GetCurrentPos(), 7);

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

// The Console is a terminal named "Console" (a reader speaks what a command's
// Enter brings into it); each line the debugger prints,
// handed to the program as its output comes, is announced as that line put
// in at the Console's end: its offset and length in characters, and its text.
TEST_F(ReaderHearsText, TheConsoleAnnouncesEachLineTheDebuggerPrints)
{
    TwEditorShell* console = wxGetApp().CreateConsole();
    ASSERT_NE(console, nullptr);
    console->GetConsoleWindow()->Show();
    ASSERT_TRUE(twtest::GiveKeyboard(console));
    const std::vector<HeardObject> heard = Heard("terminal", "Console");
    ASSERT_EQ(heard.size(), TextTold() ? 1u : 0u);
    if (!TextTold())
        return;

    const struct
    {
        const char* line;
        int characters;
    } printed[] = {
        {"=> \xE2\x82\xAC 42\n", 8},
        {"#<Point x=1, y=\xF0\x9F\x98\x80>\n", 18},
    };
    for (const auto& output : printed) {
        SCOPED_TRACE(output.line);
        const int end = console->CountCharacters(0, console->GetLength());
        const size_t before = m_reader->Events().size();
        wxGetApp().OnDebuggerOutput(wxString::FromUTF8(output.line));
        const HeardEvent* announced = WaitFor(before, "object:text-changed:insert", "Console", end);
        ASSERT_NE(announced, nullptr) << m_reader->Heard();
        EXPECT_EQ(announced->detail2, output.characters);
        EXPECT_EQ(announced->text, output.line);
    }
}

// An answer of several lines reaches the reader whole, with the prompt that
// follows it, as one insert: a reader speaks the last of inserts that come
// within milliseconds of each other, which was the prompt alone.
TEST_F(ReaderHearsText, TheConsoleTellsAnAnswerWholeWithItsPrompt)
{
    TwEditorShell* console = wxGetApp().CreateConsole();
    ASSERT_NE(console, nullptr);
    console->GetConsoleWindow()->Show();
    ASSERT_TRUE(twtest::GiveKeyboard(console));
    if (!TextTold())
        GTEST_SKIP() << "the Console is an unnamed panel with the patch off";
    ASSERT_EQ(Heard("terminal", "Console").size(), 1u);

    const int end = console->CountCharacters(0, console->GetLength());
    const size_t before = m_reader->Events().size();
    for (const char* line : {"NoMethodError: undefined method `b' for nil:NilClass\n",
                             "\tfrom (eval):1\n", "=> [:a, :\xC3\xA9]\n", "(rdb:1) "})
        wxGetApp().OnDebuggerOutput(wxString::FromUTF8(line));
    const HeardEvent* told = WaitFor(before, "object:text-changed:insert", "Console", end);
    ASSERT_NE(told, nullptr) << m_reader->Heard();
    const std::string whole = "NoMethodError: undefined method `b' for nil:NilClass\n"
                              "\tfrom (eval):1\n=> [:a, :\xC3\xA9]\n(rdb:1) ";
    EXPECT_EQ(told->text, whole);
    EXPECT_EQ(told->detail2, int(CharactersOf(whole).size()));
    EXPECT_EQ(console->CountCharacters(0, console->GetLength()), end + told->detail2);
}

// The user guide's page is a text a reader cannot edit, of many lines,
// named by the page's title; the reader gets it by line and by word at
// offsets in characters, as the window shows it.
TEST_F(ReaderHearsText, TheUserGuideIsATextNamedByItsTitle)
{
    ChooseMenuItem(ID_TWE_HELP_EDITOR);
    wxHtmlWindow* page = nullptr;
    ASSERT_TRUE(PumpUntil([&] {
        for (wxWindow* top : wxTopLevelWindows)
            if (top->GetLabel() == "Help for Tarnwick" && top->IsShown())
                page = wxDynamicCast(top->FindWindow("htmlWindow"), wxHtmlWindow);
        return page && gtk_widget_get_mapped(page->GetConnectWidget());
    }));
    const std::vector<HeardObject> heard = Heard("text", "Tarnwick editor: user guide");
    ASSERT_EQ(heard.size(), TextTold() ? 1u : 0u);
    if (!TextTold())
        return;
    EXPECT_TRUE(heard[0].Has("read-only") && heard[0].Has("multi-line"));
    EXPECT_FALSE(heard[0].Has("editable"));

    const std::u32string shown = CharactersOf(page->ToText().utf8_string());
    AtkText* text = ATK_TEXT(gtk_widget_get_accessible(page->GetConnectWidget()));
    EXPECT_EQ(atk_text_get_character_count(text), int(shown.size()));
    const struct
    {
        const char* what;
        AtkTextGranularity granularity;
        const char* at;
        const char* heard;
    } asks[] = {
        {"the first line", ATK_TEXT_GRANULARITY_LINE, "Tarnwick editor",
         "Tarnwick editor: user guide\n"},
        {"a word of the links", ATK_TEXT_GRANULARITY_WORD, "References", "References | "},
    };
    for (const auto& ask : asks) {
        SCOPED_TRACE(ask.what);
        const size_t offset = shown.find(CharactersOf(ask.at));
        ASSERT_NE(offset, shown.npos);
        int start = -1, end = -1;
        gchar* got =
            atk_text_get_string_at_offset(text, int(offset), ask.granularity, &start, &end);
        EXPECT_STREQ(got, ask.heard);
        EXPECT_EQ(start, int(offset));
        g_free(got);
    }
}

namespace {

// Every text event told in this process, whoever listens or not: the offset
// of each text put in.
class ToldTextEvents
{
public:
    ToldTextEvents()
    {
        g_type_default_interface_unref(g_type_default_interface_ref(ATK_TYPE_TEXT));
        for (const char* kind :
             {"text-insert", "text-remove", "text-caret-moved", "text-selection-changed"}) {
            const guint signal = g_signal_lookup(kind, ATK_TYPE_TEXT);
            m_hooks.emplace_back(signal,
                                 g_signal_add_emission_hook(signal, 0, Heard, this, nullptr));
        }
    }
    ~ToldTextEvents()
    {
        for (const auto& [signal, hook] : m_hooks)
            g_signal_remove_emission_hook(signal, hook);
    }
    ToldTextEvents(const ToldTextEvents&) = delete;
    ToldTextEvents& operator=(const ToldTextEvents&) = delete;

    int told = 0;
    std::vector<int> inserts;

private:
    static gboolean Heard(GSignalInvocationHint* hint, guint, const GValue* values, gpointer self)
    {
        auto* events = static_cast<ToldTextEvents*>(self);
        ++events->told;
        if (g_strcmp0(g_signal_name(hint->signal_id), "text-insert") == 0)
            events->inserts.push_back(g_value_get_int(&values[1]));
        return TRUE;
    }

    std::vector<std::pair<guint, gulong>> m_hooks;
};

gboolean NoticeNothing(GSignalInvocationHint*, guint, const GValue*, gpointer)
{
    return TRUE;
}

// Runs with the toolkit's accessibility on and nobody listening
// (Bridge.ReaderTextUnheard.*).
class ReaderTextUnheard : public WithDocuments<twtest::ManagedProgram>
{
protected:
    void SetUp() override
    {
        if (!twtest::AccessibilityBridgeOn())
            GTEST_SKIP() << "runs with the toolkit's accessibility on, as Bridge.*";
        if (!TextTold())
            GTEST_SKIP() << "the document tells nothing with the patch off";
        WithDocuments::SetUp();
    }

    // Types the letter into the document and moves the caret back over it
    // and on again, waiting each time until the editing control has updated
    // its window after the key: whatever the change tells, it has told.
    void TypeAndMove(TwEditor* editor, int letter)
    {
        for (const int key : {letter, int(WXK_LEFT), int(WXK_RIGHT)}) {
            const int updates = m_updates;
            const int caret = editor->GetCurrentPos();
            wxUIActionSimulator().Char(key);
            EXPECT_TRUE(
                PumpUntil([&] { return editor->GetCurrentPos() != caret && m_updates > updates; }));
        }
    }

    int m_updates = 0;
};

} // namespace

// With no reader listening, a document whose accessible object is made (as
// GTK makes it for the window with the keyboard) tells nothing of typing or
// of the caret moving, and so works none of it out. A reader registering for
// the text events hears the next letter typed at its offset; once it has
// gone, nothing is told again.
TEST_F(ReaderTextUnheard, NothingIsToldWhileNoReaderListens)
{
    TwEditor* editor = Open("quiet.rb", "x = 1\n");
    ASSERT_NE(editor, nullptr);
    editor->GotoPos(0);
    editor->Bind(wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& event) {
        event.Skip();
        ++m_updates;
    });
    ASSERT_TRUE(twtest::GiveKeyboard(editor));
    ASSERT_NE(gtk_widget_get_accessible(editor->GetConnectWidget()), nullptr);
    ToldTextEvents events;

    TypeAndMove(editor, 'a');
    EXPECT_EQ(events.told, 0);

    const guint reader = atk_add_global_event_listener(NoticeNothing, "Gtk:AtkText:text-insert");
    ASSERT_NE(reader, 0u) << "the toolkit takes no listeners";
    TypeAndMove(editor, 'b');
    EXPECT_EQ(events.inserts, std::vector<int>{1});

    atk_remove_global_event_listener(reader);
    const int told = events.told;
    TypeAndMove(editor, 'c');
    EXPECT_EQ(events.told, told);
    EXPECT_EQ(editor->GetLine(0), "abcx = 1\n");
}

namespace {

// The desktop's own screen reader, Orca, running beside the tests with its
// speech written to a file (support/orca-headless), and what it has said.
// Orca ends any other Orca of the user as it starts: ctest runs these one
// at a time (RESOURCE_LOCK orca), and one Orca serves all of a process's
// tests, as its start takes long on a loaded machine.
class RunningOrca
{
public:
    explicit RunningOrca(const std::string& dir) : m_dir(dir)
    {
        const std::string command =
            std::string(TW_ORCA_HEADLESS) + " start " + twtest::Quoted(wxString::FromUTF8(dir)) +
            " >" + twtest::Quoted(wxString::FromUTF8(dir + "-start.log")) + " 2>&1";
        // Orca asks the program for its windows as it starts: the program
        // answers while it waits.
        pid_t starter = 0;
        const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
        if (posix_spawn(&starter, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) !=
            0)
            return;
        int status = -1;
        // The script's own limit on Orca's start ends the wait.
        bool ended = false;
        while (!ended)
            PumpUntil([&] { return ended = waitpid(starter, &status, WNOHANG) == starter; });
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~RunningOrca()
    {
        if (m_status >= 0)
            twtest::RunCommand(std::string(TW_ORCA_HEADLESS) + " stop " +
                               twtest::Quoted(wxString::FromUTF8(m_dir)));
    }
    RunningOrca(const RunningOrca&) = delete;
    RunningOrca& operator=(const RunningOrca&) = delete;

    bool Started() const { return m_status == 0; }
    bool Installed() const { return m_status != 3; }
    std::string StartLog() const
    {
        return twtest::ReadBytes(wxString::FromUTF8(m_dir + "-start.log"));
    }
    std::string Speech() const
    {
        return twtest::ReadBytes(wxString::FromUTF8(m_dir + "/speech.log"));
    }
    // Waits until Orca has said each text, after the speech `from` on.
    bool Says(size_t from, const std::vector<std::string>& texts) const
    {
        return PumpUntil([&] {
            const std::string said = Speech();
            for (const std::string& text : texts)
                if (said.size() < from || said.find(text, from) == std::string::npos)
                    return false;
            return true;
        });
    }

    // Waits until Orca has said the text as an utterance of its own (spaces
    // around it aside), after the speech `from` on: a word alone, not inside
    // the line that holds it.
    bool SaysAlone(size_t from, const std::string& text) const
    {
        return PumpUntil([&] {
            const std::string said = Speech();
            if (said.size() < from)
                return false;
            std::istringstream utterances(said.substr(from));
            for (std::string utterance; std::getline(utterances, utterance);) {
                const size_t start = utterance.find_first_not_of(" \t");
                const size_t end = utterance.find_last_not_of(" \t");
                if (start != std::string::npos && utterance.substr(start, end + 1 - start) == text)
                    return true;
            }
            return false;
        });
    }

private:
    std::string m_dir;
    int m_status = -1;
};

// Keys as a user presses them on the X server, where Orca hears them; a
// modifier held around its key (xdotool syntax: "Insert", "KP_Enter").
void PressForOrca(const std::string& keys)
{
    twtest::RunCommand("xdotool " + keys);
}

class OrcaSpeaks : public WithDocuments<twtest::ManagedProgram>
{
protected:
    // Orca starts once the test's program has its windows, as a reader the
    // user starts in a session: it takes their state as they are then.
    void SetUp() override
    {
        if (!twtest::AccessibilityBridgeOn())
            GTEST_SKIP() << "runs with the accessibility bridge on, as Orca.*";
        if (!TextTold())
            GTEST_SKIP() << "a reader hears unnamed panels with the patch off";
        WithDocuments::SetUp();
        ASSERT_NO_FATAL_FAILURE(BeforeOrca());
        m_orca = std::make_unique<RunningOrca>(m_dir.File("orca").utf8_string());
        if (!m_orca->Installed())
            GTEST_SKIP() << "Orca or speech-dispatcher is not installed: " << m_orca->StartLog();
        ASSERT_TRUE(m_orca->Started()) << m_orca->StartLog();
    }
    void TearDown() override
    {
        m_orca.reset();
        WithDocuments::TearDown();
    }

    // Gives the window the keyboard and waits until Orca has said `heard`:
    // the keys after reach Orca with the window its focus.
    void Focus(wxWindow* window, const std::string& heard)
    {
        ASSERT_TRUE(twtest::GiveKeyboard(window));
        ASSERT_TRUE(Orca().Says(0, {heard})) << Orca().Speech();
    }

    // What the user has on the screen as Orca starts.
    virtual void BeforeOrca() {}

    const RunningOrca& Orca() const { return *m_orca; }

    std::unique_ptr<RunningOrca> m_orca;
};

} // namespace

// Orca's "read status bar" (Orca+KP_Enter twice) says the caret's line,
// column and the mode, not the status bar's role alone.
TEST_F(OrcaSpeaks, TheStatusBarCommandReadsTheLineColumnAndMode)
{
    TwEditor* editor = Open("status.rb", "alpha = 1\nbravo = 2\n");
    ASSERT_NE(editor, nullptr);
    editor->GotoPos(0);
    ASSERT_NO_FATAL_FAILURE(Focus(editor, "status.rb"));
    const size_t from = Orca().Speech().size();
    PressForOrca("keydown Insert key --repeat 2 --delay 80 KP_Enter keyup Insert");
    EXPECT_TRUE(Orca().Says(from, {"Line 1 of 3", "Col 1", "Insert"})) << Orca().Speech();
}

// The debugger stopping at a line is heard with the file, the line and its
// text, though the caret's move after a command's key is not.
TEST_F(OrcaSpeaks, TheDebuggerStoppingIsHeard)
{
    TwEditor* editor = Open("stop.rb", "a = 1\n  puts a\n");
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(Focus(editor, "stop.rb"));
    const size_t from = Orca().Speech().size();
    wxGetApp().ShowStopLocation(m_dir.File("stop.rb"), 2);
    EXPECT_TRUE(Orca().Says(from, {"Stopped at line 2 of stop.rb: puts a"})) << Orca().Speech();
}

// Orca's flat review (the keypad with NumLock off, desktop layout) reads the
// document where it shows on the screen, line by line and word by word, not
// only the view's name.
TEST_F(OrcaSpeaks, TheFlatReviewReadsTheDocumentsLinesAndWords)
{
    TwEditor* editor = Open("review.rb", "alpha = 1\nbravo = 22\ncharlie = 333\n");
    ASSERT_NE(editor, nullptr);
    editor->GotoPos(0);
    ASSERT_NO_FATAL_FAILURE(Focus(editor, "review.rb"));
    // Orca follows the caret into the document: the review starts there.
    const size_t moved = Orca().Speech().size();
    PressForOrca("key Down");
    ASSERT_TRUE(Orca().Says(moved, {"bravo = 22"})) << Orca().Speech();
    // The keypad's 7, 9, 5, 6 and 4 as X sends them with NumLock off:
    // previous line, next line, the word, next word, previous word.
    const struct
    {
        const char* key;
        const char* heard;
    } steps[] = {
        {"KP_Home", "alpha = 1"},
        {"KP_Page_Up", "bravo = 22"},
        {"KP_Page_Up", "charlie = 333"},
        {"KP_Begin", "charlie"},
        {"KP_Right", "="},
        {"KP_Right", "333"},
        {"KP_Left", "="},
        {"KP_Left", "charlie"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        const size_t from = Orca().Speech().size();
        PressForOrca(std::string("key ") + step.key);
        ASSERT_TRUE(Orca().SaysAlone(from, step.heard)) << Orca().Speech();
    }
}

namespace {

// The debugger's Console is open as Orca starts.
class OrcaWithTheConsole : public OrcaSpeaks
{
protected:
    void BeforeOrca() override
    {
        m_console = wxGetApp().CreateConsole();
        ASSERT_NE(m_console, nullptr);
        m_console->GetConsoleWindow()->Show();
        ASSERT_TRUE(twtest::GiveKeyboard(m_console));
    }

    TwEditorShell* m_console = nullptr;
};

} // namespace

// What the debugger answers a command is heard whole, not only the prompt
// that follows it.
TEST_F(OrcaWithTheConsole, TheDebuggersAnswerIsHeard)
{
    // Orca has taken the Console in.
    ASSERT_TRUE(Orca().Says(0, {"Console"})) << Orca().Speech();
    TwEditor* editor = Open("other.rb", "x = 1\n");
    ASSERT_NE(editor, nullptr);
    // The user looks at the document and comes back to the Console.
    ASSERT_NO_FATAL_FAILURE(Focus(editor, "other.rb"));
    size_t from = Orca().Speech().size();
    ASSERT_TRUE(twtest::GiveKeyboard(m_console));
    ASSERT_TRUE(Orca().Says(from, {"Console"})) << Orca().Speech();
    from = Orca().Speech().size();
    for (const char* line : {"NoMethodError: undefined method `b' for nil:NilClass\n",
                             "\tfrom (eval):1\n", "=> [:a, :b]\n", "(rdb:1) "})
        wxGetApp().OnDebuggerOutput(wxString::FromUTF8(line));
    EXPECT_TRUE(Orca().Says(from, {"undefined method", "[:a, :b]"})) << Orca().Speech();
}
