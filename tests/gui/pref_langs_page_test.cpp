// The "Languages" page of the preference dialog: a language's file patterns,
// style map and additional keywords, edited in the working copy and taken up
// by the editor on OK.
#include "dialogs/pref_langs_layout.h"
#include "dialogs/pref_page_langs.h"
#include "modal_dialog_script.h"
#include "pref_dialog_fixture.h"

namespace {

// Drives the Languages page through its controls and checks what each edit does to the preview,
// the dialog's working copy and, after OK, the registered tables and the editor. OpenLangs comes
// first in each test, since it sets the page pointer that the control getters use; overrides
// written to m_langs or m_styles before it are what the dialog starts from. Edits stay in the
// working data until OkAndClose, after which StyleOf shows how the editor's lexer sees a word.
class PrefLangsPageTest : public PrefDialogTest
{
protected:
    // EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value. A missing page is therefore reported, but the test runs on with a null pointer.
    TwEditorPrefDialogPageLangs* OpenLangs()
    {
        Open();
        m_page = wxDynamicCast(ShowTab("Languages"), TwEditorPrefDialogPageLangs);
        EXPECT_NE(m_page, nullptr);
        return m_page;
    }

    wxChoice* LanguageChoice() { return Control<wxChoice>(m_page, ID_TWE_PREFDLG_LANG_CHOICE); }
    wxChoice* ListChoice()
    {
        return Control<wxChoice>(m_page, ID_TWE_PREFDLG_LANG_KEYWORDS_CHOICE);
    }
    wxTextCtrl* UserWords()
    {
        return Control<wxTextCtrl>(m_page, ID_TWE_PREFDLG_LANG_KEYWORDS_USER);
    }

    void OkAndClose()
    {
        Press(wxID_OK);
        EXPECT_FALSE(m_dialog->IsShown());
    }

    // Styles the whole document first, because the control otherwise styles text only when it
    // needs it. The result is the style of the first character of the first match, or -1 when the
    // text is absent. The search also matches inside longer words.
    int StyleOf(const char* text)
    {
        m_editor->Colourise(0, -1);
        const int pos = m_editor->FindText(0, m_editor->GetLength(), text, wxSTC_FIND_MATCHCASE);
        return pos < 0 ? -1 : m_editor->GetStyleAt(pos);
    }

    TwEditorPrefDialogPageLangs* m_page = nullptr;
};

} // namespace

TEST_F(PrefLangsPageTest, FirstShowsTheDocumentsLanguage)
{
    OpenLangs();
    EXPECT_EQ(LanguageChoice()->GetStringSelection(), wxT("Ruby"));
    EXPECT_EQ(LanguageChoice()->GetCount(), 69u);
    EXPECT_EQ(Control<wxTextCtrl>(m_page, ID_TWE_PREFDLG_LANG_FILEPATTERN)->GetValue(),
              wxT("*.rb;*.rbw"));
    auto* tabs = Control<wxNotebook>(m_page, ID_TWE_PREFDLG_LANG_NOTEBOOK);
    EXPECT_EQ(tabs->GetSelection(), 0);
    EXPECT_EQ(tabs->GetPageText(0), wxT("Styles"));

    TwEditor* preview = m_page->GetStylePreview();
    // MarkerGet returns a bit mask, so & 1 tests marker 0, the one that shows the selected line.
    EXPECT_EQ(preview->MarkerGet(0) & 1, 1);
    EXPECT_EQ(preview->GetLineCount(), m_langs.GetStyleCount(TWE_LANG_RUBY) + 1);
    EXPECT_TRUE(preview->GetLine(2).StartsWith(m_styles.GetStyleName(TWE_STYLE_COMMENT_LINE)));
    EXPECT_TRUE(preview->GetLine(2).Contains(m_langs.GetStyleDescription(TWE_LANG_RUBY, 2)));

    auto* help = wxDynamicCast(tabs->GetPage(2), TwEditor);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->GetText().StartsWith(wxT("Help On Language Lexers (code parsers)\n")));
}

TEST_F(PrefLangsPageTest, AdditionalKeywordsReachTheLanguageAndTheEditorOnOk)
{
    OpenLangs();
    // Checked before the edit, so that the keyword style found at the end can only come from the
    // added word.
    EXPECT_EQ(StyleOf("puts"), wxSTC_RB_IDENTIFIER);
    ASSERT_EQ(ListChoice()->GetSelection(), 0);
    // ChangeValue sends no text event, so the page has to read the field itself when OK is
    // pressed.
    UserWords()->ChangeValue(wxT("puts"));
    OkAndClose();
    EXPECT_EQ(m_langs.GetUserKeyWords(TWE_LANG_RUBY, 0), wxT("puts"));
    EXPECT_EQ(StyleOf("puts"), wxSTC_RB_WORD);
}

TEST_F(PrefLangsPageTest, KeywordListsKeepTheirWordsWhenTheChoiceMoves)
{
    OpenLangs();
    Pick(LanguageChoice(), m_langs.GetName(TWE_LANG_CPP));
    ASSERT_EQ(ListChoice()->GetCount(), 3u);
    UserWords()->ChangeValue(wxT("alpha"));
    // Moving the choice has to store "alpha" under list 0 before the field is filled with the
    // words of list 2.
    Pick(ListChoice(), 2);
    EXPECT_EQ(UserWords()->GetValue(), wxString());
    UserWords()->ChangeValue(wxT("gamma"));
    Pick(ListChoice(), 0);
    EXPECT_EQ(UserWords()->GetValue(), wxT("alpha"));
    // "gamma" was never confirmed with OK; it got into the working copy when the choice went from
    // list 2 back to list 0.
    const TwEditorLangs& working = m_dialog->GetWorkingData().GetLangs();
    EXPECT_EQ(working.GetUserKeyWords(TWE_LANG_CPP, 2), wxT("gamma"));

    // Another language starts at its first list; a language without lists greys both fields.
    Pick(ListChoice(), 2);
    Pick(LanguageChoice(), wxT("Ruby"));
    // The choice stood at list 2 before the language changed, so 0 shows that the position is not
    // carried over.
    EXPECT_EQ(m_page->GetCurrentKeywordList(), 0);
    const int text = LanguageChoice()->FindString(m_langs.GetName(TWE_LANG_TEXT));
    ASSERT_NE(text, wxNOT_FOUND) << "plain text is listed";
    ASSERT_EQ(m_langs.GetKeyWordsCount(TWE_LANG_TEXT), 0) << "plain text has no keyword lists";
    Pick(LanguageChoice(), text);
    EXPECT_EQ(ListChoice()->GetCount(), 0u);
    EXPECT_FALSE(UserWords()->IsEnabled());
    EXPECT_FALSE(Control<wxTextCtrl>(m_page, ID_TWE_PREFDLG_LANG_KEYWORDS_DEFAULT)->IsEnabled());

    // Cancel leaves the editor's languages as they were.
    m_dialog->Hide();
    {
        // ShowModal blocks until the dialog ends, so the press of Cancel is handed to a script
        // that runs inside the modal loop.
        twtest::ModalScript script({[this](wxDialog&) { Press(wxID_CANCEL); }});
        m_dialog->ShowModal();
    }
    // "alpha" was stored for this list in the working copy only, so the registered table must not
    // have it.
    EXPECT_EQ(m_langs.GetUserKeyWords(TWE_LANG_CPP, 0), wxString());
}

TEST_F(PrefLangsPageTest, AnotherStyleForAnEntryRecoloursTheEditor)
{
    // An unusual colour marks the style, and its foreground is taken off the default so that this
    // colour is the one used. Both are set before the dialog opens, so its working copy has them
    // too.
    m_styles.SetForeground(TWE_STYLE_ERROR, 0xAA0011);
    m_styles.SetUseDefault(TWE_STYLE_ERROR, TWE_STYLE_DEF_FORE, false);
    OpenLangs();
    TwEditor* preview = m_page->GetStylePreview();
    const int keywordEntry = 5; // Ruby's "Keyword"
    ASSERT_EQ(m_langs.GetSTCStyle(TWE_LANG_RUBY, keywordEntry), wxSTC_RB_WORD);

    wxStyledTextEvent click(wxEVT_STC_MARGINCLICK, preview->GetId());
    click.SetEventObject(preview);
    click.SetPosition(preview->PositionFromLine(keywordEntry));
    click.SetMargin(1);
    preview->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(m_page->GetCurrentStyleEntry(), keywordEntry);
    auto* styleChoice = Control<wxChoice>(m_page, ID_TWE_PREFDLG_LANG_STYLE_CHOICE);
    EXPECT_EQ(styleChoice->GetStringSelection(), m_styles.GetStyleName(TWE_STYLE_KEYWORD_1));

    Pick(styleChoice, m_styles.GetStyleName(TWE_STYLE_ERROR));
    // The preview line is redrawn at once in the new style (the working copy's look).
    EXPECT_TRUE(preview->GetLine(keywordEntry).StartsWith(m_styles.GetStyleName(TWE_STYLE_ERROR)));

    OkAndClose();
    EXPECT_EQ(m_langs.GetTWEStyle(TWE_LANG_RUBY, keywordEntry), TWE_STYLE_ERROR);
    // Only the look assigned to the entry changes: the lexer still gives "class" its keyword
    // style, which now has the foreground of the error style.
    EXPECT_EQ(StyleOf("class"), wxSTC_RB_WORD);
    EXPECT_EQ(TwEditorStyles::ColourToInt(m_editor->StyleGetForeground(wxSTC_RB_WORD)), 0xAA0011);
}

TEST_F(PrefLangsPageTest, TheLanguageShownBecomesTheDocumentsLanguage)
{
    OpenLangs();
    Pick(LanguageChoice(), m_langs.GetName(TWE_LANG_CPP));
    OkAndClose();
    EXPECT_EQ(m_editor->GetLanguageId(), TWE_LANG_CPP);
    EXPECT_EQ(m_editor->GetLexer(), wxSTC_LEX_CPP);
}

TEST_F(PrefLangsPageTest, AStoredStyleThePageCannotShowIsResetToTheTablesOwn)
{
    const int entry = 2;
    // Read with the last argument true, which gives the table's own style whether or not an
    // override is set.
    const int builtIn = m_langs.GetTWEStyle(TWE_LANG_RUBY, entry, true);
    m_langs.SetTWEStyle(TWE_LANG_RUBY, entry,
                        10003); // not a text style: as a hand-edited file may hold
    // A valid override beside the bad one, to show that the reset is made per entry and not for
    // the whole language.
    m_langs.SetTWEStyle(TWE_LANG_RUBY, 4, TWE_STYLE_KEYWORD_3);
    OpenLangs();
    TwEditor* preview = m_page->GetStylePreview();
    EXPECT_EQ(preview->GetLineCount(), m_langs.GetStyleCount(TWE_LANG_RUBY) + 1);
    EXPECT_TRUE(preview->GetLine(entry).StartsWith(m_styles.GetStyleName(builtIn)));

    OkAndClose();
    // -1 means that no override is stored: the bad value is removed, not replaced by a copy of the
    // built-in one.
    EXPECT_EQ(m_langs.GetUserTWEStyle(TWE_LANG_RUBY, entry), -1);
    EXPECT_EQ(m_langs.GetTWEStyle(TWE_LANG_RUBY, 4), TWE_STYLE_KEYWORD_3); // a valid one stays
}

TEST_F(PrefLangsPageTest, DefaultClearsTheOverridesOfEveryLanguage)
{
    // C++ is not shown on the page in this test, so its cleared keywords prove that the reset goes
    // beyond the language on display.
    m_langs.SetUserKeyWords(TWE_LANG_CPP, 0, wxT("extra"));
    m_langs.SetUserFilePattern(TWE_LANG_RUBY, wxT("*.rb;*.rake"));
    OpenLangs();
    EXPECT_EQ(Control<wxTextCtrl>(m_page, ID_TWE_PREFDLG_LANG_FILEPATTERN)->GetValue(),
              wxT("*.rb;*.rake"));
    Press(wxID_RESET);
    EXPECT_EQ(Control<wxTextCtrl>(m_page, ID_TWE_PREFDLG_LANG_FILEPATTERN)->GetValue(),
              wxT("*.rb;*.rbw"));
    OkAndClose();
    EXPECT_EQ(m_langs.GetUserKeyWords(TWE_LANG_CPP, 0), wxString());
    EXPECT_EQ(m_langs.GetUserFilePattern(TWE_LANG_RUBY), wxString());
}
