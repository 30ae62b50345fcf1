// Loading builds a new document off screen and swaps it into the views: the
// result equals filling the old document in place, every view shows the new
// text, and a load that fails on the way leaves the old document and views.
#include "editor/tw_editor.h"
#include "editor/tw_editor_files.h"
#include "editor/tw_lang_table.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stream.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The two bytes of the accented letter make the text UTF-8 beyond plain ASCII, and each line ends
// in CRLF. The five line ends give six lines, the last one empty, which is the count expected of
// the views further down.
const std::string RUBY_TEXT = "class Counter # caf\xc3\xa9\r\n"
                              "  def step(by = 1)\r\n"
                              "    @count += by\r\n"
                              "  end\r\n"
                              "end\r\n";

// The bytes are taken as the control stores them, without a conversion that could hide an encoding
// error. The length is passed along, so a zero byte would not cut the copy short.
std::string Raw(wxStyledTextCtrl* editor)
{
    const wxCharBuffer text = editor->GetTextRaw();
    return std::string(text.data(), text.length());
}

// What a load leaves in an editor, styles included.
struct LoadResult
{
    std::string text;
    int lines, codePage, eolMode, tabWidth, indent, lexer, languageId;
    bool useTabs, readOnly, canUndo, modified, collectsUndo;
    wxString fold;
    std::string styles; // one style byte per text byte, after colouring

    // The fields are read first and the document is coloured afterwards, so the styling cannot
    // affect them. Building a result therefore changes the styles of the editor it is given.
    explicit LoadResult(TwEditor* editor)
        : text(Raw(editor)), lines(editor->GetLineCount()), codePage(editor->GetCodePage()),
          eolMode(editor->GetEOLMode()), tabWidth(editor->GetTabWidth()),
          indent(editor->GetIndent()), lexer(editor->GetLexer()),
          languageId(editor->GetLanguageId()), useTabs(editor->GetUseTabs()),
          readOnly(editor->GetReadOnly()), canUndo(editor->CanUndo()),
          modified(editor->GetModify()), collectsUndo(editor->GetUndoCollection()),
          fold(editor->GetProperty(wxS("fold")))
    {
        // The range from 0 to -1 is the whole text. Without this call the styles would depend on
        // how much the control had happened to colour for painting.
        editor->Colourise(0, -1);
        for (int pos = 0; pos < editor->GetLength(); ++pos)
            styles += static_cast<char>(editor->GetStyleAt(pos));
    }
};

// EXPECT is used throughout, so that one run reports each field that differs. Equal styles also
// show that both lexers worked with the same effective settings.
void ExpectSameLoad(const LoadResult& actual, const LoadResult& expected)
{
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.lines, expected.lines);
    EXPECT_EQ(actual.codePage, expected.codePage);
    EXPECT_EQ(actual.eolMode, expected.eolMode);
    EXPECT_EQ(actual.tabWidth, expected.tabWidth);
    EXPECT_EQ(actual.indent, expected.indent);
    EXPECT_EQ(actual.lexer, expected.lexer);
    EXPECT_EQ(actual.languageId, expected.languageId);
    EXPECT_EQ(actual.useTabs, expected.useTabs);
    EXPECT_EQ(actual.readOnly, expected.readOnly);
    EXPECT_EQ(actual.canUndo, expected.canUndo);
    EXPECT_EQ(actual.modified, expected.modified);
    EXPECT_EQ(actual.collectsUndo, expected.collectsUndo);
    EXPECT_EQ(actual.fold, expected.fold);
    EXPECT_EQ(actual.styles, expected.styles);
}

// Gives `size` bytes of short lines, then ends, or fails when asked to.
class LinesStream : public wxInputStream
{
public:
    LinesStream(size_t size, bool failAtEnd, bool lengthKnown)
        : m_size(size), m_failAtEnd(failAtEnd), m_lengthKnown(lengthKnown)
    {
    }
    // With the length hidden, a loader cannot turn the stream down beforehand and has to notice
    // the limit while reading.
    wxFileOffset GetLength() const override
    {
        return m_lengthKnown ? static_cast<wxFileOffset>(m_size) : wxInvalidOffset;
    }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        // Both ends return 0 bytes, and only the error code tells a finished stream from a broken
        // one. The error appears after all m_size bytes have been given out, so a loader has
        // already received data by then.
        if (m_at >= m_size) {
            m_lasterror = m_failAtEnd ? wxSTREAM_READ_ERROR : wxSTREAM_EOF;
            return 0;
        }
        // The last call may give less than was asked for: with 100 bytes in all and 96 given, a
        // request for 16 yields 4.
        const size_t count = std::min(size, m_size - m_at);
        auto* out = static_cast<char*>(buffer);
        // The position in the whole stream decides on the line feed, not the index in the buffer.
        // Bytes 15, 31, 47 and so on end a line however the reads are cut up.
        for (size_t i = 0; i < count; ++i)
            out[i] = (m_at + i) % 16 == 15 ? '\n' : 'a';
        m_at += count;
        return count;
    }

private:
    size_t m_size;
    size_t m_at = 0;
    bool m_failAtEnd;
    bool m_lengthKnown;
};

class EditorLoadSwap : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "swap", wxPoint(0, 0), wxSize(500, 500));
        m_frame->Show();
        twtest::PumpEvents();
    }
    void TearDown() override
    {
        // A frame is deleted later, from the event loop, so events are pumped to let that happen
        // before the next test. Editors still open are its children and go with it.
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    TwEditor* NewEditor(int top = 0)
    {
        return new TwEditor(m_frame, wxID_ANY, wxPoint(0, top), wxSize(400, 150));
    }

    // A further view of the document, made the way the split view makes one.
    TwEditor* NewView(TwEditor* of, int top)
    {
        // Clone makes the window, and RefEditor then joins it to the document of `of`. That editor
        // may itself be such a view, as when a third view is made from the second.
        TwEditor* view = of->Clone(m_frame, wxID_ANY, wxPoint(0, top), wxSize(400, 150));
        view->RefEditor(of);
        return view;
    }

    // An edited document with an undo history: what a failed load must keep.
    static void Edit(TwEditor* editor, const wxString& text)
    {
        // The order matters. The history is emptied and the save point set before the line is
        // appended, so the document ends up modified with exactly one undo step, which leads back
        // to `text`.
        editor->SetText(text);
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->AppendText(wxS("edited\n"));
    }

    twtest::TempDir m_dir;
    wxFrame* m_frame = nullptr;
};

} // namespace

// One editor is filled by hand, step by step, and the other by LoadFile. Both start from the same
// prepared state, and everything that LoadResult records must then agree.
TEST_F(EditorLoadSwap, LoadEqualsFillingTheOldDocumentInPlace)
{
    struct Setup
    {
        bool tables;       // styles, preferences and languages registered
        bool nameLanguage; // the preference that the file name gives the language
    };
    const struct
    {
        const char* name;
        Setup setup;
    } cases[] = {
        {"no tables: the document's own settings carry over", {false, false}},
        {"tables: the file name gives the language", {true, true}},
        {"tables: the language stays when the name does not decide", {true, false}},
    };
    const wxString path = m_dir.Write("script.rb", RUBY_TEXT);

    // Styles and languages are shared by the editors of all cases, while `prepare` creates the
    // preferences anew for each editor.
    TwEditorStyles styles;
    styles.Create();
    TwEditorLangs langs;
    langs.Create();
    auto prepare = [&](TwEditor* editor, const Setup& setup) {
        TwEditorPrefs prefs;
        if (setup.tables) {
            prefs.Create();
            // The values are stored before the preferences are registered. CR is chosen because
            // the file uses CRLF: a result of CRLF can then only come from the file.
            prefs.SetPrefInt(TWE_PREF_TAB_WIDTH, 5, false);
            prefs.SetPrefInt(TWE_PREF_EOL_MODE, wxSTC_EOL_CR, false);
            prefs.SetPrefInt(TWE_PREF_LOAD_INIT_LANGUAGE, setup.nameLanguage ? 1 : 0, false);
            editor->RegisterStyles(styles);
            editor->RegisterPrefs(prefs);
            editor->RegisterLangs(langs);
            // Python is the starting language, so both outcomes can be seen: Ruby replaces it when
            // the file name decides, and it stays when the name does not.
            editor->SetLanguage(TWE_LANG_PYTHON);
        } else {
            // Settings of the document itself, which a fresh one lacks.
            editor->SetEOLMode(wxSTC_EOL_CR);
            editor->SetTabWidth(3);
            editor->SetIndent(2);
            editor->SetUseTabs(false);
            editor->SetLexer(wxSTC_LEX_CPP);
        }
        // This comes last in both branches, so a load always meets old text, a modified document
        // and an undo step that must be gone afterwards.
        Edit(editor, wxS("old text\n"));
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwEditor* expected = NewEditor(0);
        prepare(expected, c.setup);
        // How a load filled the document before: in place, with the language
        // set while it was empty.
        expected->ClearAll();
        if (c.setup.nameLanguage)
            expected->SetLanguage(path);
        // The text goes in unrecorded, but ClearAll was recorded, so the history is emptied as
        // well. The save point then makes the document count as unmodified, with undo collection
        // on again.
        expected->SetUndoCollection(false);
        expected->AddTextRaw(RUBY_TEXT.data(), static_cast<int>(RUBY_TEXT.size()));
        expected->SetUndoCollection(true);
        expected->EmptyUndoBuffer();
        expected->SetSavePoint();
        // A file read types the line end it already uses, whatever the
        // document typed before.
        expected->SetEOLMode(wxSTC_EOL_CRLF);

        TwEditor* loaded = NewEditor(200);
        prepare(loaded, c.setup);
        ASSERT_TRUE(loaded->LoadFile(path));

        ExpectSameLoad(LoadResult(loaded), LoadResult(expected));
        // The comparison alone would pass if both editors were wrong in the same way, so the main
        // values are also checked against constants.
        EXPECT_EQ(loaded->GetCodePage(), wxSTC_CP_UTF8);
        EXPECT_EQ(loaded->GetEOLMode(), wxSTC_EOL_CRLF);
        EXPECT_EQ(loaded->GetLexer(), c.setup.nameLanguage ? wxSTC_LEX_RUBY
                                      : c.setup.tables     ? wxSTC_LEX_PYTHON
                                                           : wxSTC_LEX_CPP);
        expected->Destroy();
        loaded->Destroy();
    }
}

// In Scintilla the read-only flag belongs to the document and not to the view. A load that swaps
// documents must therefore fill the new one while it is writable and set the flag on it
// afterwards.
TEST_F(EditorLoadSwap, ReadOnlyDocumentStaysReadOnly)
{
    TwEditor* editor = NewEditor();
    editor->SetReadOnly(true);
    ASSERT_TRUE(editor->LoadFile(m_dir.Write("locked.rb", RUBY_TEXT)));
    EXPECT_EQ(Raw(editor), RUBY_TEXT);
    EXPECT_TRUE(editor->GetReadOnly());
    EXPECT_FALSE(editor->GetModify());
}

TEST_F(EditorLoadSwap, EveryViewShowsTheLoadedDocument)
{
    // The load goes through the first view or through one that joined later;
    // the views then outlive one another in either order.
    for (const bool throughLaterView : {false, true}) {
        SCOPED_TRACE(throughLaterView ? "through the third view" : "through the first view");
        TwEditor* first = NewEditor(0);
        Edit(first, wxS("old text\n"));
        TwEditor* second = NewView(first, 160);
        // The third view joins through the second, so the views form a chain and are not all made
        // from the first.
        TwEditor* third = NewView(second, 320);
        TwEditor* loader = throughLaterView ? third : first;
        const wxString path = m_dir.Write("script.rb", RUBY_TEXT);

        ASSERT_TRUE(loader->LoadFile(path));
        twtest::PumpEvents();

        for (TwEditor* view : {first, second, third}) {
            EXPECT_EQ(Raw(view), RUBY_TEXT);
            EXPECT_EQ(view->GetLineCount(), 6);
            EXPECT_EQ(view->GetDocPointer(), first->GetDocPointer());
            EXPECT_EQ(view->GetCodePage(), wxSTC_CP_UTF8);
            EXPECT_EQ(view->GetFileName(), path);
            EXPECT_FALSE(view->GetModify());
            EXPECT_FALSE(view->CanUndo());
        }

        // One document behind all views: an edit in one shows in the others,
        // and survives the views that go first.
        loader->Destroy();
        // The loader is gone by now, so its pointer is only compared and removed, not followed.
        // Loading through the first view leaves the second and third; loading through the third
        // leaves the first and second.
        std::vector<TwEditor*> rest = {first, second, third};
        rest.erase(std::find(rest.begin(), rest.end(), loader));
        // AddText inserts at the caret, which has to be at the end for the line to follow the
        // loaded text.
        rest[0]->DocumentEnd();
        rest[0]->AddText(wxS("# more\n"));
        EXPECT_EQ(Raw(rest[1]), RUBY_TEXT + "# more\n");
        EXPECT_TRUE(rest[1]->CanUndo());
        rest[1]->Destroy();
        // The edit was made while two views were open. Undoing it in the last one shows that the
        // history lives with the document.
        rest[0]->Undo();
        EXPECT_EQ(Raw(rest[0]), RUBY_TEXT);
        rest[0]->Destroy();
        twtest::PumpEvents();
    }
}

TEST_F(EditorLoadSwap, ALoadFailingHalfWayLeavesTheDocumentAndItsViews)
{
    const struct
    {
        const char* name;
        size_t size;
        bool failAtEnd;
        bool lengthKnown;
    } cases[] = {
        {"a read error after the first chunks", 3 * TWE_READ_CHUNK_SIZE + 100, true, true},
        {"a stream of unknown length beyond the limit", static_cast<size_t>(TWE_MAX_FILE_SIZE) + 1,
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwEditor* first = NewEditor(0);
        Edit(first, wxS("old text\n"));
        first->SetFileName(wxS("/tmp/old.rb"), false);
        TwEditor* second = NewView(first, 200);
        // Comparing this pointer after the load shows that the views still hold the very same
        // document and not a copy with equal text.
        void* document = first->GetDocPointer();

        LinesStream stream(c.size, c.failAtEnd, c.lengthKnown);
        EXPECT_FALSE(first->LoadFromStream(stream, wxS("/tmp/new.rb"), TWE_LOAD_QUIET));

        for (TwEditor* view : {first, second}) {
            EXPECT_EQ(view->GetDocPointer(), document);
            EXPECT_EQ(Raw(view), "old text\nedited\n");
            EXPECT_TRUE(view->GetModify());
            EXPECT_TRUE(view->CanUndo());
            EXPECT_EQ(view->GetFileName(), wxS("/tmp/old.rb"));
        }
        // The undo goes through the other view and takes back just the line that Edit appended, so
        // both the history and the link between the views have survived.
        second->Undo();
        EXPECT_EQ(Raw(first), "old text\n");
        first->Destroy();
        second->Destroy();
    }
}
