// The "Styles" page of the preference dialog: its previews, selecting a style
// in them, editing the style with the page's controls, and the edit reaching
// every editor on Apply.
#include "dialogs/pref_langs_layout.h"
#include "dialogs/pref_page_styles.h"
#include "dialogs/pref_styles_layout.h"
#include "editor/tw_markers.h"
#include "gui/user_input.h"
#include "pref_dialog_fixture.h"
#include "screen_capture.h"
#include "screen_pixels.h"
#include "ui/command_ids.h"

#include <wx/button.h>
#include <wx/colordlg.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

namespace {

class PrefStylesPageTest : public PrefDialogTest
{
protected:
    TwEditorPrefDialogPageStyles* OpenStyles()
    {
        Open();
        m_page = wxDynamicCast(ShowTab("Styles"), TwEditorPrefDialogPageStyles);
        EXPECT_NE(m_page, nullptr);
        return m_page;
    }

    wxNotebook* StyleTabs() { return Control<wxNotebook>(m_page, ID_TWE_PREFDLG_STYLE_NOTEBOOK); }

    void ShowStyleTab(int tab)
    {
        StyleTabs()->SetSelection(tab);
        twtest::PumpEvents(1);
    }

    // A click in the symbol margin of a preview line.
    static void ClickMargin(TwEditor* preview, int line)
    {
        wxStyledTextEvent click(wxEVT_STC_MARGINCLICK, preview->GetId());
        click.SetEventObject(preview);
        click.SetPosition(preview->PositionFromLine(line));
        click.SetMargin(1);
        preview->GetEventHandler()->ProcessEvent(click);
    }

    static int LineOf(const std::vector<int>& lines, int style)
    {
        const auto it = std::find(lines.begin(), lines.end(), style);
        return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
    }

    static std::vector<int> MarkedLines(TwEditor* preview, int marker)
    {
        std::vector<int> lines;
        for (int line = 0; line < preview->GetLineCount(); ++line)
            if (preview->MarkerGet(line) & (1 << marker))
                lines.push_back(line);
        return lines;
    }

    TwEditorPrefDialogPageStyles* m_page = nullptr;
};

} // namespace

TEST_F(PrefStylesPageTest, PreviewsListEveryStyleInItsOwnLook)
{
    OpenStyles();
    TwEditor* colours = m_page->GetColourPreview();
    TwEditor* lexer = m_page->GetLexerPreview();

    ASSERT_EQ(m_page->GetColourLines().size(), 21u);
    EXPECT_EQ(colours->GetLineCount(), 21);
    EXPECT_EQ(colours->GetLine(0), wxT("Line numbers\n"));
    EXPECT_EQ(m_page->GetLexerLines().size(), 31u);
    EXPECT_EQ(MarkedLines(colours, 0), std::vector<int>{0});
    EXPECT_EQ(MarkedLines(lexer, 0), std::vector<int>{0});
    // The fold markers stand on their own lines.
    const int folder = LineOf(m_page->GetColourLines(), TWE_STYLE_FOLDER_MARKER);
    EXPECT_TRUE(colours->MarkerGet(folder) & (1 << (TWE_STYLE_FOLDER_MARKER - 40000)));
    // The indicator line carries its indicator.
    const int indicator = LineOf(m_page->GetColourLines(), TWE_STYLE_INDICATOR_1);
    EXPECT_TRUE(colours->IndicatorValueAt(1, colours->PositionFromLine(indicator) + 1));

    // Each text style line is drawn in that style's colours.
    ShowStyleTab(1);
    const int comment = LineOf(m_page->GetLexerLines(), TWE_STYLE_COMMENT);
    const int drawn = lexer->GetStyleAt(lexer->PositionFromLine(comment));
    EXPECT_EQ(TwEditorStyles::ColourToInt(lexer->StyleGetForeground(drawn)),
              m_styles.GetForeground(TWE_STYLE_COMMENT, true));

    // One language's styles with their descriptions, then all again.
    auto* language = Control<wxChoice>(m_page, ID_TWE_PREFDLG_STYLE_LANGUAGE);
    Pick(language, wxT("Ruby"));
    EXPECT_EQ(m_page->GetLexerLines().size(),
              static_cast<size_t>(m_langs.GetStyleCount(TWE_LANG_RUBY)));
    EXPECT_TRUE(lexer->GetLine(2).Contains(m_langs.GetStyleDescription(TWE_LANG_RUBY, 2)));
    EXPECT_EQ(MarkedLines(lexer, 0), std::vector<int>{0});
    Pick(language, 0);
    EXPECT_EQ(m_page->GetLexerLines().size(), 31u);

    ShowStyleTab(2);
    auto* help = wxDynamicCast(StyleTabs()->GetPage(2), TwEditor);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->GetText().StartsWith(wxT("Help On Setting Styles\n")));
    EXPECT_TRUE(help->GetReadOnly());
}

TEST_F(PrefStylesPageTest, ControlsFollowTheSelectedStyleAndTab)
{
    OpenStyles();
    EXPECT_EQ(m_page->GetCurrentStyle(), TWE_STYLE_LINE_NUMBERS); // first line of "Editor Colors"
    ShowStyleTab(1);
    EXPECT_EQ(m_page->GetCurrentStyle(), TWE_STYLE_DEFAULT_TEXT);

    const int checks[] = {ID_TWE_PREFDLG_STYLE_FONT_CHECK, ID_TWE_PREFDLG_STYLE_SIZE_CHECK,
                          ID_TWE_PREFDLG_STYLE_ATTR_CHECK, ID_TWE_PREFDLG_STYLE_FORE_CHECK,
                          ID_TWE_PREFDLG_STYLE_BACK_CHECK};
    const int values[] = {ID_TWE_PREFDLG_STYLE_FACE, ID_TWE_PREFDLG_STYLE_SIZE,
                          ID_TWE_PREFDLG_STYLE_BOLD, ID_TWE_PREFDLG_STYLE_FORE_BUTTON,
                          ID_TWE_PREFDLG_STYLE_BACK_BUTTON};
    // "Default text" never takes a default: its own values, all editable.
    for (int id : checks) {
        EXPECT_TRUE(Control<wxCheckBox>(m_page, id)->GetValue()) << id;
        EXPECT_FALSE(Control<wxCheckBox>(m_page, id)->IsEnabled()) << id;
    }
    for (int id : values)
        EXPECT_TRUE(Control<wxWindow>(m_page, id)->IsEnabled()) << id;

    // A text style that takes its foreground from "Default text".
    const int keyword = LineOf(m_page->GetLexerLines(), TWE_STYLE_KEYWORD_2);
    ClickMargin(m_page->GetLexerPreview(), keyword);
    EXPECT_EQ(m_page->GetCurrentStyle(), TWE_STYLE_KEYWORD_2);
    auto* foreCheck = Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_FORE_CHECK);
    auto* foreButton = Control<wxButton>(m_page, ID_TWE_PREFDLG_STYLE_FORE_BUTTON);
    EXPECT_TRUE(foreCheck->IsEnabled());
    if (foreCheck->GetValue())
        Click(foreCheck, false);
    EXPECT_FALSE(foreButton->IsEnabled());
    EXPECT_FALSE(foreButton->UseBgCol()) << "a button that is off shows no colours of its own";
    // The attribute boxes wait for "Attributes".
    auto* attrCheck = Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_ATTR_CHECK);
    auto* bold = Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_BOLD);
    if (attrCheck->GetValue())
        Click(attrCheck, false);
    EXPECT_FALSE(bold->IsEnabled());
    Click(attrCheck, true);
    ASSERT_TRUE(bold->IsEnabled());
    const int before =
        m_dialog->GetWorkingData().GetStyles().GetFontAttr(TWE_STYLE_KEYWORD_2, true);
    Click(bold, !(before & TWE_STYLE_ATTR_BOLD));
    EXPECT_EQ(m_dialog->GetWorkingData().GetStyles().GetFontAttr(TWE_STYLE_KEYWORD_2, false),
              before ^ TWE_STYLE_ATTR_BOLD);

    // A click on the selected line or a blank line changes nothing.
    ClickMargin(m_page->GetLexerPreview(), keyword);
    EXPECT_EQ(m_page->GetCurrentStyle(), TWE_STYLE_KEYWORD_2);

    // The Help tab shows no style.
    ShowStyleTab(2);
    for (int id : checks) {
        EXPECT_FALSE(Control<wxCheckBox>(m_page, id)->GetValue()) << id;
        EXPECT_FALSE(Control<wxCheckBox>(m_page, id)->IsEnabled()) << id;
    }
    EXPECT_FALSE(Control<wxChoice>(m_page, ID_TWE_PREFDLG_STYLE_LANGUAGE)->IsEnabled());
}

TEST_F(PrefStylesPageTest, AChosenColourShowsInThePreviewAndReachesEveryEditorOnApply)
{
    auto* second = new TwEditor(m_frame, wxID_ANY);
    second->RegisterStyles(m_styles);
    second->RegisterLangs(m_langs);
    second->SetLanguage(TWE_LANG_RUBY);

    OpenStyles();
    ShowStyleTab(1);
    const int line = LineOf(m_page->GetLexerLines(), TWE_STYLE_KEYWORD_1);
    ClickMargin(m_page->GetLexerPreview(), line);
    ASSERT_EQ(m_page->GetCurrentStyle(), TWE_STYLE_KEYWORD_1);
    auto* foreCheck = Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_FORE_CHECK);
    if (!foreCheck->GetValue())
        Click(foreCheck, true);

    // What the colour dialog hands back on OK, with a custom colour the user defined.
    wxColourData chosen = m_page->GetColourData();
    chosen.SetColour(wxColour(0x12, 0x34, 0x56));
    chosen.SetCustomColour(3, wxColour(1, 2, 3));
    m_page->StoreChosenColour(true, chosen);
    m_page->SetControlValues(); // as the button's handler does after its dialog

    TwEditor* lexer = m_page->GetLexerPreview();
    const int drawn = lexer->GetStyleAt(lexer->PositionFromLine(line));
    EXPECT_EQ(TwEditorStyles::ColourToInt(lexer->StyleGetForeground(drawn)), 0x123456);
    EXPECT_EQ(m_page->GetColourData().GetCustomColour(3), wxColour(1, 2, 3));
    EXPECT_NE(m_styles.GetForeground(TWE_STYLE_KEYWORD_1, true), 0x123456);

    Press(wxID_APPLY);
    EXPECT_EQ(m_styles.GetForeground(TWE_STYLE_KEYWORD_1, true), 0x123456);
    for (TwEditor* editor : {m_editor, second})
        EXPECT_EQ(TwEditorStyles::ColourToInt(editor->StyleGetForeground(wxSTC_RB_WORD)), 0x123456);
}

TEST_F(PrefStylesPageTest, FacesAreFoundWhateverTheirCaseAndUnknownOnesAdded)
{
    OpenStyles();
    ShowStyleTab(1); // "Default text"
    ASSERT_EQ(m_page->GetCurrentStyle(), TWE_STYLE_DEFAULT_TEXT);
    auto* faces = Control<wxChoice>(m_page, ID_TWE_PREFDLG_STYLE_FACE);
    ASSERT_GT(faces->GetCount(), 0u);
    const unsigned count = faces->GetCount();
    const wxString listed = faces->GetString(count - 1);

    TwEditorStyles& working = m_dialog->GetWorkingData().GetStyles();
    working.SetFaceName(0, listed.AfterLast('*').Upper());
    m_page->SetControlValues();
    EXPECT_EQ(faces->GetStringSelection(), listed);
    EXPECT_EQ(faces->GetCount(), count);

    working.SetFaceName(0, wxT("No Such Face"));
    m_page->SetControlValues();
    EXPECT_EQ(faces->GetStringSelection(), wxT("No Such Face"));

    // A face picked from the list loses its fixed-width mark.
    Pick(faces, listed);
    EXPECT_EQ(working.GetFaceName(0, false), listed.AfterLast('*'));

    // What the font dialog hands back on OK.
    m_page->StoreChosenFont(wxFontInfo(17).FaceName(listed.AfterLast('*')).Bold().Italic());
    EXPECT_EQ(working.GetSize(0, false), 17);
    EXPECT_EQ(working.GetFontAttr(0, false) & (TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_ITALIC),
              TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_ITALIC);
    Press(wxID_RESET);
    EXPECT_EQ(working.GetSize(0, false), m_styles.GetSize(0, false));
}

// The font dialog chooses a face, a size, bold and italic; the style's other
// attributes, which the page has no control for, stay as they were.
TEST_F(PrefStylesPageTest, TheFontButtonChangesOnlyTheFontsOwnAttributes)
{
    OpenStyles();
    ShowStyleTab(1);
    const int line = LineOf(m_page->GetLexerLines(), TWE_STYLE_KEYWORD_1);
    ClickMargin(m_page->GetLexerPreview(), line);
    ASSERT_EQ(m_page->GetCurrentStyle(), TWE_STYLE_KEYWORD_1);
    TwEditorStyles& working = m_dialog->GetWorkingData().GetStyles();
    const int others = TWE_STYLE_ATTR_EOLFILLED | TWE_STYLE_ATTR_UPPERCASE |
                       TWE_STYLE_ATTR_HOTSPOT | TWE_STYLE_ATTR_UNDERLINE;
    working.SetUseDefault(TWE_STYLE_KEYWORD_1, TWE_STYLE_DEF_ATTR, false);
    working.SetFontAttr(TWE_STYLE_KEYWORD_1, others);
    m_page->SetControlValues();

    // What the font dialog hands back on OK, then the page as after it.
    m_page->StoreChosenFont(wxFontInfo(13).FaceName(wxT("Monospace")).Bold().Italic());
    m_page->SetControlValues();
    EXPECT_EQ(working.GetFontAttr(TWE_STYLE_KEYWORD_1, false),
              others | TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_ITALIC);
    EXPECT_EQ(working.GetSize(TWE_STYLE_KEYWORD_1, false), 13);
    EXPECT_TRUE(Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_EOL_FILL)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_UNDERLINE)->GetValue());
    EXPECT_TRUE(Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_BOLD)->GetValue());
    TwEditor* lexer = m_page->GetLexerPreview();
    const int drawn = lexer->GetStyleAt(lexer->PositionFromLine(line));
    EXPECT_TRUE(lexer->StyleGetEOLFilled(drawn)) << "the preview still fills the line";
    EXPECT_EQ(lexer->StyleGetCase(drawn), wxSTC_CASE_UPPER);
    EXPECT_TRUE(lexer->StyleGetBold(drawn));

    // A font that is neither bold nor italic clears just those two.
    m_page->StoreChosenFont(wxFontInfo(11).FaceName(wxT("Monospace")));
    EXPECT_EQ(working.GetFontAttr(TWE_STYLE_KEYWORD_1, false), others);
}

// A colour button that cannot be used looks like any disabled button; one
// that can shows the style's colours.
TEST_F(PrefStylesPageTest, ColourButtonsThatAreOffLookDisabled)
{
    OpenStyles();
    ShowStyleTab(1);
    ClickMargin(m_page->GetLexerPreview(), LineOf(m_page->GetLexerLines(), TWE_STYLE_KEYWORD_2));
    auto* foreCheck = Control<wxCheckBox>(m_page, ID_TWE_PREFDLG_STYLE_FORE_CHECK);
    auto* foreButton = Control<wxButton>(m_page, ID_TWE_PREFDLG_STYLE_FORE_BUTTON);

    // The same button as the toolkit draws it when disabled, on a panel of
    // its own, shown in turn with the page exactly where the page's button
    // is: a place that is on the screen whatever its size.
    auto* other = new wxFrame(m_frame, wxID_ANY, wxT("reference"), wxDefaultPosition,
                              wxSize(300, 120), wxFRAME_NO_TASKBAR | wxBORDER_NONE);
    auto* panel = new wxPanel(other);
    auto* reference = new wxButton(panel, wxID_ANY, foreButton->GetLabel(), wxPoint(20, 20),
                                   foreButton->GetSize());
    reference->Disable();
    twtest::MovePointer(wxPoint(0, 0)); // nothing is hovered
    // Inside the button's rounded corners, where the page or the panel shows.
    const auto inside = [](const wxImage& whole) {
        return whole.GetSubImage(wxRect(whole.GetSize()).Deflate(5));
    };
    const auto shown = [&](wxButton* button) {
        other->Hide();
        return inside(twtest::CaptureSettledWindow(button));
    };
    const auto referenceOver = [&](wxButton* button) {
        reference->SetLabel(button->GetLabel());
        reference->SetSize(button->GetSize());
        other->Move(button->GetScreenPosition() - reference->GetPosition());
        other->Show();
        other->Raise();
        return inside(twtest::CaptureSettledWindow(reference));
    };

    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "own foreground" : "default foreground");
        Click(foreCheck, own);
        ASSERT_EQ(foreButton->IsEnabled(), own);
        const wxImage page = shown(foreButton);
        EXPECT_EQ(twtest::SameImage(page, referenceOver(foreButton)), !own);
    }
    // Every colour button is off on the Help tab.
    Click(foreCheck, true);
    ShowStyleTab(2);
    for (int id : {ID_TWE_PREFDLG_STYLE_FORE_BUTTON, ID_TWE_PREFDLG_STYLE_BACK_BUTTON}) {
        auto* button = Control<wxButton>(m_page, id);
        const wxImage page = shown(button);
        EXPECT_TRUE(twtest::SameImage(page, referenceOver(button))) << id;
    }
    other->Destroy();
}

TEST_F(PrefStylesPageTest, CrossesFollowTheLanguageOfTheLanguagesPage)
{
    OpenStyles();
    TwEditor* lexer = m_page->GetLexerPreview();
    const auto expected = [this](int language) {
        std::vector<int> lines;
        for (int entry = 0; entry < m_langs.GetStyleCount(language); ++entry)
            lines.push_back(m_langs.GetTWEStyle(language, entry));
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        return lines;
    };
    EXPECT_EQ(MarkedLines(lexer, 1), expected(TWE_LANG_RUBY));

    wxWindow* languages = ShowTab("Languages");
    Pick(Control<wxChoice>(languages, ID_TWE_PREFDLG_LANG_CHOICE), m_langs.GetName(TWE_LANG_CPP));
    ShowTab("Styles");
    EXPECT_EQ(m_page->GetMarkedLanguage(), TWE_LANG_CPP);
    EXPECT_EQ(MarkedLines(lexer, 1), expected(TWE_LANG_CPP));
}

// The colour pairs' lines of the Editor Colors preview are readable: the
// selection's white on light grey and the edge's and fold margin's light
// greys on white would leave their names nearly invisible.
TEST_F(PrefStylesPageTest, ColourPairNamesReadOnTheirBackgrounds)
{
    OpenStyles();
    m_dialog->Show();
    TwEditor* colours = m_page->GetColourPreview();
    for (const int style :
         {TWE_STYLE_SELECTION_COLOUR, TWE_STYLE_EDGE_COLOUR, TWE_STYLE_FOLD_MARGIN_COLOUR}) {
        const int line = LineOf(m_page->GetColourLines(), style);
        ASSERT_GE(line, 0);
        SCOPED_TRACE(colours->GetLine(line).utf8_string());
        colours->ScrollToLine(line);
        twtest::CaptureSettledWindow(colours); // drawn and settled
        // The name's own box: from the line's start to the end of its text.
        const wxPoint from = colours->PointFromPosition(colours->PositionFromLine(line));
        const wxPoint to = colours->PointFromPosition(colours->GetLineEndPosition(line));
        const wxRect name(colours->ClientToScreen(from),
                          wxSize(to.x - from.x, colours->TextHeight(line)));
        ASSERT_TRUE(colours->GetScreenRect().Contains(name)) << "the line is not in view";
        const twtest::ScreenPixels pixels(colours, name);
        ASSERT_TRUE(pixels.IsRead());
        const wxColour background = pixels.Commonest(pixels.Whole());
        const double best =
            twtest::ContrastRatio(pixels.MostDistinctFrom(background, pixels.Whole()), background);
        EXPECT_GE(best, 3.0) << "its text hardly shows on its background";
    }
}

// A style line is chosen from the keyboard as an item of a list is: in both
// previews and in the Languages page's preview, the arrow keys, Home and End
// (pressed on the keyboard) move the selection marker, and the page's
// controls follow.
TEST_F(PrefStylesPageTest, ArrowKeysChooseAStyleLine)
{
    OpenStyles();
    // Presses the key in the preview and waits until its marker is on the line.
    auto press = [](TwEditor* preview, int key, int line) {
        twtest::PressAndSettle(key);
        EXPECT_EQ(MarkedLines(preview, 0), std::vector<int>{line}) << "after key " << key;
    };
    auto focus = [](TwEditor* preview) {
        ASSERT_TRUE(twtest::GiveKeyboard(preview, wxPoint(40, 10)));
        ASSERT_EQ(wxWindow::FindFocus(), preview);
    };

    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab == 0 ? "Editor Colors" : "Lexer Styles");
        ShowStyleTab(tab);
        TwEditor* preview = tab == 0 ? m_page->GetColourPreview() : m_page->GetLexerPreview();
        const std::vector<int>& lines =
            tab == 0 ? m_page->GetColourLines() : m_page->GetLexerLines();
        const int last = static_cast<int>(lines.size()) - 1;
        focus(preview);
        press(preview, WXK_DOWN, 1);
        press(preview, WXK_DOWN, 2);
        EXPECT_EQ(m_page->GetCurrentStyle(), lines[2]);
        press(preview, WXK_UP, 1);
        EXPECT_EQ(m_page->GetCurrentStyle(), lines[1]);
        press(preview, WXK_END, last);
        EXPECT_EQ(m_page->GetCurrentStyle(), lines[size_t(last)]);
        EXPECT_EQ(preview->GetCurrentLine(), last) << "the chosen line is the caret's";
        press(preview, WXK_DOWN, last);
        press(preview, WXK_HOME, 0);
        EXPECT_EQ(m_page->GetCurrentStyle(), lines[0]);
    }

    SCOPED_TRACE("Languages");
    wxWindow* langsPage = ShowTab("Languages");
    auto* preview = Control<TwEditor>(langsPage, ID_TWE_PREFDLG_LANG_STYLE_EDITOR);
    auto* styleChoice = Control<wxChoice>(langsPage, ID_TWE_PREFDLG_LANG_STYLE_CHOICE);
    ASSERT_TRUE(preview && styleChoice);
    focus(preview);
    press(preview, WXK_DOWN, 1);
    EXPECT_EQ(styleChoice->GetStringSelection(),
              m_styles.GetStyleName(m_langs.GetTWEStyle(TWE_LANG_RUBY, 1)));
    press(preview, WXK_UP, 0);
    EXPECT_EQ(styleChoice->GetStringSelection(),
              m_styles.GetStyleName(m_langs.GetTWEStyle(TWE_LANG_RUBY, 0)));
}
