// Applying a language to a real editor: lexer, keywords, and the styles the
// lexer gives a Ruby fixture together with the editor styles they map to.
#include "editor/tw_editor.h"
#include "editor/tw_langs.h"
#include "editor/tw_prefs.h"
#include "editor/tw_style_record.h"
#include "editor/tw_styles.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

namespace {

// Each test drives a real editor in a shown frame and reads the outcome back from the control
// itself. A test registers styles and a language table with the editor, then picks a language by
// id, which brings in the lexer and its colours. Some tests use the global language table, which
// outlives them, while the one that changes keywords builds its own. Text checks go through
// StyleOf, so they depend on the wording of the shared Ruby fixture.
class LangsEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "langs");
        m_editor = new TwEditor(m_frame);
        m_frame->Show();
    }
    // Destroy only queues a top-level window for deletion, so events are pumped to let it happen
    // before the next test. The editor is the frame's child and goes with it, which is why nothing
    // deletes it here.
    void TearDown() override
    {
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // The style the lexer gave the first character of the first occurrence of text.
    int StyleOf(const char* text)
    {
        // A missing text fails here and gives -1, which equals no style, so the caller's
        // comparison fails too and GetStyleAt never sees a negative position.
        const int pos = m_editor->FindText(0, m_editor->GetLength(), text, wxSTC_FIND_MATCHCASE);
        EXPECT_GE(pos, 0) << text;
        return pos < 0 ? -1 : m_editor->GetStyleAt(pos);
    }

    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
};

// StyleOf takes the first match, so a word must not turn up earlier in another role. "class" is
// found at offset 12, right after the comment line; the same word inside that comment would give
// the comment style.
const char* const kRubyFixture = "# A comment\n"
                                 "class Counter\n"
                                 "  def bump\n"
                                 "    @count = 42\n"
                                 "    label = \"text\"\n"
                                 "    kind = 'raw'\n"
                                 "    tag = :symbol\n"
                                 "    $seen = /ab+c/\n"
                                 "    puts label\n"
                                 "  end\n"
                                 "end\n";

} // namespace

TEST_F(LangsEditorTest, RubyEditorGetsTheRubyLexerAndItsStyleMap)
{
    TwEditorLangs& langs = TwEditorLangs::GetGlobalLangs();
    m_editor->RegisterStyles(TwEditorStyles::GetGlobalStyles());
    m_editor->RegisterLangs(langs);
    EXPECT_GE(langs.FindEditor(m_editor), 0);

    m_editor->SetText(kRubyFixture);
    ASSERT_TRUE(m_editor->SetLanguage(langs.FindLanguageByFilename("counter.rb")));
    EXPECT_EQ(m_editor->GetLanguageId(), TWE_LANG_RUBY);
    EXPECT_EQ(m_editor->GetLexer(), wxSTC_LEX_RUBY);
    // The control styles text lazily, as it is needed for painting. This styles it all now, -1
    // meaning to the end, so the style bytes read below are there.
    m_editor->Colourise(0, -1);

    const struct
    {
        const char* text;
        int lexerStyle;
        int editorStyle;
    } cases[] = {
        {"# A comment", wxSTC_RB_COMMENTLINE, TWE_STYLE_COMMENT_LINE},
        {"class", wxSTC_RB_WORD, TWE_STYLE_KEYWORD_1}, // keywords reached the lexer
        {"Counter", wxSTC_RB_CLASSNAME, TWE_STYLE_LABEL},
        {"bump", wxSTC_RB_DEFNAME, TWE_STYLE_LABEL},
        {"@count", wxSTC_RB_INSTANCE_VAR, TWE_STYLE_PARAMETER},
        {"42", wxSTC_RB_NUMBER, TWE_STYLE_NUMBER},
        {"\"text\"", wxSTC_RB_STRING, TWE_STYLE_STRING},
        {"'raw'", wxSTC_RB_CHARACTER, TWE_STYLE_CHARACTER},
        {":symbol", wxSTC_RB_SYMBOL, TWE_STYLE_VALUE},
        {"$seen", wxSTC_RB_GLOBAL, TWE_STYLE_KEYWORD_4},
        {"/ab+c/", wxSTC_RB_REGEX, TWE_STYLE_REGULAR_EXPRESSION},
        {"puts", wxSTC_RB_IDENTIFIER, TWE_STYLE_IDENTIFIER},
        {"=", wxSTC_RB_OPERATOR, TWE_STYLE_OPERATOR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StyleOf(c.text), c.lexerStyle) << c.text;
        // The map is asked about the expected lexer style, not the one found, so a lexer mismatch
        // does not also fail this check. Several styles may share a target: the class name and the
        // method name both map to TWE_STYLE_LABEL.
        EXPECT_EQ(langs.SciToTWEStyle(TWE_LANG_RUBY, c.lexerStyle), c.editorStyle) << c.text;
    }
}

TEST_F(LangsEditorTest, WordsTheUserAddsAreHandedToTheLexer)
{
    // A table of its own keeps the added word out of the global one that other tests read.
    TwEditorLangs langs;
    langs.Create();
    m_editor->RegisterStyles(TwEditorStyles::GetGlobalStyles());
    m_editor->RegisterLangs(langs);
    m_editor->SetText(kRubyFixture);
    m_editor->SetLanguage(TWE_LANG_RUBY);
    // Shows that "puts" is no keyword beforehand, so the change below can only come from the added
    // word.
    EXPECT_EQ(StyleOf("puts"), wxSTC_RB_IDENTIFIER);

    langs.SetUserKeyWords(TWE_LANG_RUBY, 0, "puts");
    langs.UpdateAllEditors();
    EXPECT_EQ(StyleOf("puts"), wxSTC_RB_WORD);
    EXPECT_EQ(StyleOf("class"), wxSTC_RB_WORD); // the table's words stay
}

TEST_F(LangsEditorTest, EveryLanguagesLexerExistsInTheControl)
{
    TwEditorLangs& langs = TwEditorLangs::GetGlobalLangs();
    m_editor->RegisterStyles(TwEditorStyles::GetGlobalStyles());
    m_editor->RegisterLangs(langs);
    for (int id = 0; id < langs.GetCount(); ++id) {
        // Ids run over slots, and a slot may hold no language.
        if (!langs.GetLanguage(id))
            continue;
        SCOPED_TRACE(langs.GetName(id).utf8_string());
        m_editor->SetLanguage(id);
        EXPECT_EQ(m_editor->GetLexer(), langs.GetLexer(id));
        // A lexer the control lacks reports itself as the null lexer.
        if (langs.GetLexer(id) != wxSTC_LEX_NULL) {
            EXPECT_NE(m_editor->GetLexerLanguage(), "null");
        }
    }
    // XCode has no lexer of its own and is shown as plain text.
    m_editor->SetText("anything");
    m_editor->SetLanguage(TWE_LANG_XCODE);
    EXPECT_EQ(m_editor->GetLexer(), wxSTC_LEX_NULL);
    EXPECT_EQ(m_editor->GetStyleAt(0), 0);
}

TEST_F(LangsEditorTest, LanguageWithoutRecordKeepsTheLexer)
{
    TwEditorLangs& langs = TwEditorLangs::GetGlobalLangs();
    m_editor->RegisterStyles(TwEditorStyles::GetGlobalStyles());
    m_editor->RegisterLangs(langs);
    // Python goes first so that there is a lexer to keep: a reset to the null lexer would show.
    m_editor->SetLanguage(TWE_LANG_PYTHON);
    m_editor->SetLanguage(29); // the slot of ASP: no language
    EXPECT_EQ(m_editor->GetLexer(), wxSTC_LEX_PYTHON);
}

TEST_F(LangsEditorTest, WithoutHighlightingEveryLexerStyleShowsAsDefaultText)
{
    const TwEditorStyles& styles = TwEditorStyles::GetGlobalStyles();
    const wxColour text =
        TwEditorStyles::IntToColour(styles.GetForeground(TWE_STYLE_DEFAULT_TEXT, true));
    const wxColour comment =
        TwEditorStyles::IntToColour(styles.GetForeground(TWE_STYLE_COMMENT_LINE, true));
    // With equal colours the checks below could not tell highlighted from plain.
    ASSERT_NE(text, comment);

    TwEditorPrefs prefs;
    prefs.Create();
    m_editor->RegisterStyles(styles);
    m_editor->RegisterPrefs(prefs);
    m_editor->RegisterLangs(TwEditorLangs::GetGlobalLangs());
    m_editor->SetLanguage(TWE_LANG_RUBY);
    EXPECT_EQ(m_editor->StyleGetForeground(wxSTC_RB_COMMENTLINE), comment);

    prefs.SetPrefInt(TWE_PREF_HIGHLIGHT_SYNTAX, 0, false);
    // The language is set again after the preference changes, and the colour is read only then.
    m_editor->SetLanguage(TWE_LANG_RUBY);
    EXPECT_EQ(m_editor->StyleGetForeground(wxSTC_RB_COMMENTLINE), text);
    EXPECT_EQ(m_editor->GetLexer(), wxSTC_LEX_RUBY); // still lexed, only shown plain
}
