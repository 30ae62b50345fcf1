// Completing the word before the caret in a real editor window.
#include "editor_window_fixture.h"
#include "gui/user_input.h"

namespace {
// Each test sets a text, places the caret behind the beginning of a word, the root, and calls
// CompleteWord() or presses the key for it. Its first argument asks for a list only when there is
// exactly one candidate, the second lets the language's keywords join the document's words. The
// result is read from the control: ListedWords() for an open list, the document's text where a
// word was typed in. A list stays open until it is cancelled or chosen from, so tests cancel it
// before they go on.
class EditorCompletionTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, so that the preference below is changed on a table that is
        // ready for use.
        EditorWindowTest::SetUp();
        // Show even a single candidate as a list, so every list can be read.
        m_prefs.SetPrefInt(TWE_PREF_AUTO_COMPLETION_CHOOSE_SINGLE, 0);
    }

    // The items of the shown completion list, read by walking its selection.
    std::vector<wxString> ListedWords()
    {
        std::vector<wxString> words;
        if (!m_editor->AutoCompActive())
            return words;
        // No item has the index -1, so the loop always reads the first one.
        int previous = -1;
        // Moving down from the last item leaves the selection where it is, and the repeated index
        // ends the loop: three words give 0, 1, 2 and again 2.
        while (m_editor->AutoCompGetCurrent() != previous) {
            previous = m_editor->AutoCompGetCurrent();
            words.push_back(m_editor->AutoCompGetCurrentText());
            // While a list is open this command moves its selection, not the caret, so the last
            // item is the selected one afterwards.
            m_editor->CmdKeyExecute(wxSTC_CMD_LINEDOWN);
        }
        return words;
    }

    void PutCaretAtEnd() { m_editor->GotoPos(m_editor->GetLength()); }
};
} // namespace

TEST_F(EditorCompletionTest, OffersTheDocumentsWordsOnceAndSorted)
{
    // "push" occurs twice and "pu" also inside quotes, which tries out both duplicates and words
    // equal to the root. The dot in "pu.pub" ends one word and begins another, so "pub" is a
    // candidate.
    m_editor->SetText("push(a)\nx.push b\nputs \"pu\"\npu.pub\npu");
    PutCaretAtEnd();
    EXPECT_TRUE(m_editor->CompleteWord(false, true));
    ASSERT_TRUE(m_editor->AutoCompActive());
    EXPECT_EQ(m_editor->AutoCompPosStart(), m_editor->GetLength());
    EXPECT_EQ(ListedWords(), (std::vector<wxString>{"pub", "push", "puts"}))
        << "the root itself and words equal to it are not offered";
    m_editor->AutoCompCancel();
}

TEST_F(EditorCompletionTest, CandidatesEndAtPunctuationButKeepUnderscoresAndRootsMayHaveHash)
{
    m_editor->SetText("do_it.now(1)\n#include <a>\ndo_x\n#inc do");
    // Steps back over " do", three characters, so that the root is "#inc" and its hash sign
    // belongs to it.
    m_editor->GotoPos(m_editor->GetLength() - 3); // after "#inc"
    m_editor->CompleteWord(false, false);
    EXPECT_EQ(ListedWords(), (std::vector<wxString>{"#include"}));
    m_editor->AutoCompCancel();

    PutCaretAtEnd(); // after "do"
    m_editor->CompleteWord(false, false);
    // "do_it" stops at the dot, so ".now" is not offered along with it.
    EXPECT_EQ(ListedWords(), (std::vector<wxString>{"do_it", "do_x"}));
    m_editor->AutoCompCancel();
}

TEST_F(EditorCompletionTest, ShowsNothingForDigitsOrWithoutCandidates)
{
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"a root of digits only", "123 1234 12"},
        {"no other word with the root", "alpha gamma be"},
        {"no root before the caret", "alpha beta ("},
        {"an empty document", ""},
    };
    for (const auto& c : cases) {
        // Closes any list left from the previous row, so that an open one can only come from this
        // call.
        m_editor->AutoCompCancel();
        m_editor->SetText(c.text);
        PutCaretAtEnd();
        // True even when nothing is offered. In the first row "123" and "1234" do begin with the
        // root, yet digits alone are no root.
        EXPECT_TRUE(m_editor->CompleteWord(false, true)) << c.name;
        EXPECT_FALSE(m_editor->AutoCompActive()) << c.name;
    }
}

TEST_F(EditorCompletionTest, OnlyOneWordShowsASingleCandidateOnly)
{
    m_editor->SetText("alphabet alpine al");
    PutCaretAtEnd();
    m_editor->CompleteWord(true, false);
    EXPECT_FALSE(m_editor->AutoCompActive()) << "two different words";

    // The same word twice counts as one candidate, so this time a list appears.
    m_editor->SetText("alphabet alphabet al");
    PutCaretAtEnd();
    m_editor->CompleteWord(true, false);
    EXPECT_EQ(ListedWords(), (std::vector<wxString>{"alphabet"}));
    m_editor->AutoCompCancel();
}

TEST_F(EditorCompletionTest, KeywordsOfTheLanguageJoinTheCandidates)
{
    TwEditorLangs& langs = TwEditorLangs::GetGlobalLangs();
    const int ruby = 22;
    if (langs.GetKeyWordsCount(ruby) == 0)
        GTEST_SKIP() << "the language table has no keywords yet";
    m_editor->RegisterLangs(langs);
    m_editor->SetLanguage(ruby);

    // An empty root gives an empty list, not the whole set of keywords.
    EXPECT_EQ(m_editor->GetAutoCompleteList(wxString()), wxString());
    const wxString list = m_editor->GetAutoCompleteList("unl");
    EXPECT_EQ(list, "unless");

    m_editor->SetText("unlikely\nunl");
    PutCaretAtEnd();
    m_editor->CompleteWord(false, true);
    // Keywords and document words are sorted together: "unless" comes before "unlikely" because e
    // sorts before i.
    EXPECT_EQ(ListedWords(), (std::vector<wxString>{"unless", "unlikely"}));
    m_editor->AutoCompCancel();
    m_editor->CompleteWord(false, false);
    EXPECT_EQ(ListedWords(), (std::vector<wxString>{"unlikely"})) << "without keywords";
    m_editor->AutoCompCancel();
}

TEST_F(EditorCompletionTest, ASingleCandidateIsTypedInWhenThePreferenceSaysSo)
{
    // Overrides what SetUp() chose for the other tests.
    m_prefs.SetPrefInt(TWE_PREF_AUTO_COMPLETION_CHOOSE_SINGLE, 1);
    m_editor->SetText("alphabet al");
    PutCaretAtEnd();
    m_editor->CompleteWord(false, false);
    EXPECT_FALSE(m_editor->AutoCompActive());
    EXPECT_EQ(m_editor->GetText(), "alphabet alphabet");
}

TEST_F(EditorCompletionTest, EveryWordOfferedIsTypedInWhole)
{
    TwEditorLangs& langs = TwEditorLangs::GetGlobalLangs();
    const int ruby = 22;
    if (langs.GetKeyWordsCount(ruby) == 0)
        GTEST_SKIP() << "the language table has no keywords yet";
    // The language table is shared by the whole program, so the user's words are kept here and put
    // back at the end.
    const wxString userWords = langs.GetUserKeyWords(ruby, 0);
    langs.SetUserKeyWords(ruby, 0, "block_given? save! semi;colon");
    m_editor->RegisterLangs(langs);
    m_editor->SetLanguage(ruby);
    // This test presses real keys, which reach the editor only if it has the keyboard.
    ASSERT_TRUE(twtest::GiveKeyboard(m_editor));

    // The list's first word is chosen with Enter; its separator is the
    // user's choice of character, a byte of which a word may hold.
    const struct
    {
        const char* name;
        int separator;
        const char* text;
        const char* completed;
    } cases[] = {
        {"a keyword ending in the type separator", ' ', "if defi", "if defined?"},
        {"the user's word ending in ?", ' ', "block_g", "block_given?"},
        {"the user's word ending in !", ' ', "x.sav", "x.save!"},
        {"document words under another separator", ';', "push puts pu", "push puts push"},
        {"a word holding the separator", ';', "semi", "semi;colon"},
        {"a separator outside ASCII", 0xB7, "caf\xc3\xa9 caf\xc3\xa9s caf",
         "caf\xc3\xa9 caf\xc3\xa9s caf\xc3\xa9"},
    };
    // With one candidate the control may type it in at once.
    for (const int chooseSingle : {0, 1})
        for (const auto& c : cases) {
            m_prefs.SetPrefInt(TWE_PREF_AUTO_COMPLETION_CHOOSE_SINGLE, chooseSingle);
            m_prefs.SetPrefInt(TWE_PREF_AUTO_COMPLETION_SEPARATOR, c.separator);
            m_editor->SetText(wxString::FromUTF8(c.text));
            PutCaretAtEnd();
            // Ctrl+Enter is the editor's own key for completing a word.
            twtest::PressAndSettle(WXK_RETURN, wxMOD_CONTROL, m_editor);
            // With a single candidate the word may already be in the text and no list open. Enter
            // would then break the line instead of choosing a word.
            if (m_editor->AutoCompActive())
                twtest::PressAndSettle(WXK_RETURN, wxMOD_NONE, m_editor);
            EXPECT_EQ(m_editor->GetText().utf8_string(), c.completed)
                << c.name << ", choose single " << chooseSingle;
            // The control keeps the separator as a byte.
            EXPECT_EQ(m_editor->AutoCompGetSeparator() & 0xFF, c.separator)
                << c.name << ": the user's choice stays";
            // "defined?" and "block_given?" end in this very character, and completing them must
            // not have changed the control's setting.
            EXPECT_EQ(m_editor->AutoCompGetTypeSeparator(), '?') << c.name;
        }
    langs.SetUserKeyWords(ruby, 0, userWords);
}
