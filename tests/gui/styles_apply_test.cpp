// Applying a style table to a real editor: styles, colours, indicators and
// markers as the control reports them, and fonts made from styles.
#include "editor/tw_editor.h"
#include "editor/tw_prefs.h"
#include "editor/tw_styles.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace {

// Tests the path from a style table to a real editor control. Each test gets a fresh frame with an
// editor in it and a table filled by Create, changes the table, pushes it to the editor and reads
// the result back through the control's own getters. The push covers one style (SetEditorStyle),
// one editor (UpdateEditor), or the editors registered with the table (RegisterStyles, then
// UpdateAllEditors). GetFont and SetFont are tested on the table alone.
class StylesApply : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, wxT("styles"));
        m_editor = new TwEditor(m_frame);
        m_styles.Create();
    }
    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion, so the events are pumped to let it
        // happen here. The editor goes with its parent frame, while m_styles still exists.
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // Lets a test write an expected colour as the same integer the table's setters take, and
    // compare it with the wxColour the control returns.
    wxColour Colour(int rgb) const { return TwEditorStyles::IntToColour(rgb); }

    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
    TwEditorStyles m_styles;
};

} // namespace

TEST_F(StylesApply, RegisteringAppliesTheTable)
{
    m_styles.SetForeground(TWE_STYLE_DEFAULT_TEXT, 0x102030);
    m_styles.SetFontAttr(TWE_STYLE_DEFAULT_TEXT, TWE_STYLE_ATTR_ITALIC);
    m_editor->RegisterStyles(m_styles);

    // The default style, copied into every style.
    for (int style : {wxSTC_STYLE_DEFAULT, 0, 7, 100}) {
        SCOPED_TRACE(style);
        EXPECT_EQ(m_editor->StyleGetForeground(style), Colour(0x102030));
        // The test set only the foreground and italics; white, courier and size 10 are what Create
        // put in the table.
        EXPECT_EQ(m_editor->StyleGetBackground(style), Colour(0xFFFFFF));
        EXPECT_EQ(m_editor->StyleGetFaceName(style), "courier");
        EXPECT_EQ(m_editor->StyleGetSize(style), 10);
        EXPECT_TRUE(m_editor->StyleGetItalic(style));
    }

    // Predefined styles: line numbers forced, brace highlight only its own parts.
    EXPECT_EQ(m_editor->StyleGetForeground(wxSTC_STYLE_LINENUMBER), Colour(0x000000));
    EXPECT_EQ(m_editor->StyleGetBackground(wxSTC_STYLE_LINENUMBER), Colour(0xC0C0C0));
    // Italics come from the default text, although the line numbers keep their own colours: black
    // here, not 0x102030.
    EXPECT_TRUE(m_editor->StyleGetItalic(wxSTC_STYLE_LINENUMBER));
    EXPECT_EQ(m_editor->StyleGetForeground(wxSTC_STYLE_BRACELIGHT), Colour(0x0000FF));
    EXPECT_EQ(m_editor->StyleGetForeground(wxSTC_STYLE_BRACEBAD), Colour(0xFF0000));
    EXPECT_EQ(m_editor->StyleGetForeground(wxSTC_STYLE_INDENTGUIDE), Colour(0x808080));

    // Colour pairs.
    EXPECT_EQ(m_editor->GetEdgeColour(), Colour(0xC0C0C0));
    EXPECT_EQ(m_editor->GetCaretForeground(), Colour(0x000000));
    EXPECT_EQ(m_editor->GetCaretLineBackground(), Colour(0xF9F9F9));

    // Indicators 0-2 through the indicator calls.
    EXPECT_EQ(m_editor->IndicatorGetStyle(0), wxSTC_INDIC_SQUIGGLE);
    EXPECT_EQ(m_editor->IndicatorGetStyle(1), wxSTC_INDIC_TT);
    EXPECT_EQ(m_editor->IndicatorGetStyle(2), wxSTC_INDIC_PLAIN);
    EXPECT_EQ(m_editor->IndicatorGetForeground(0), Colour(0x007F00));
    EXPECT_EQ(m_editor->IndicatorGetForeground(2), Colour(0xFF0000));

    // Markers of the table, and the debugger's two whatever the table holds.
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(0), wxSTC_MARK_ROUNDRECT);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(25), wxSTC_MARK_BOXPLUSCONNECTED);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(31), wxSTC_MARK_BOXMINUS);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(3), wxSTC_MARK_CIRCLE);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(4), wxSTC_MARK_ARROW);
}

TEST_F(StylesApply, DebuggerMarkersSurviveATableWithout)
{
    // A symbol unlike the circle expected at the end: if this entry had the last word, marker 3
    // would read as a short arrow.
    m_styles.SetMarker(3, wxSTC_MARK_SHORTARROW, *wxBLACK, *wxBLACK);
    for (int id : m_styles.GetStylesArray(true))
        if (id >= TWE_STYLE_MARKER_FIRST)
            m_styles.RemoveStyle(id);
    // Both markers are blanked in the control first, so the symbols read below can only come from
    // UpdateEditor, not from an earlier set-up.
    m_editor->MarkerDefine(3, wxSTC_MARK_EMPTY);
    m_editor->MarkerDefine(4, wxSTC_MARK_EMPTY);
    m_styles.UpdateEditor(m_editor);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(3), wxSTC_MARK_CIRCLE);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(4), wxSTC_MARK_ARROW);
}

TEST_F(StylesApply, EditorStyleForcedOrNot)
{
    // Each value differs from what scramble writes (0x000080 against green, 14 against 20, bold
    // against not), so every check below tells which side won.
    m_styles.SetBackground(TWE_STYLE_DEFAULT_TEXT, 0x000080);
    m_styles.SetSize(TWE_STYLE_DEFAULT_TEXT, 14);
    m_styles.SetFontAttr(TWE_STYLE_DEFAULT_TEXT, TWE_STYLE_ATTR_BOLD);
    // A style number of the control, unlike TWE_STYLE_COMMENT, which is an id in the table;
    // SetEditorStyle applies the one to the other.
    const int style = 7;
    // Run again before each case, so that nothing the previous case applied can pass for a result
    // of the next.
    const auto scramble = [&] {
        m_editor->StyleSetForeground(style, *wxCYAN);
        m_editor->StyleSetBackground(style, *wxGREEN);
        m_editor->StyleSetSize(style, 20);
        m_editor->StyleSetBold(style, false);
    };

    // Not forced: only what "Comment" does not take from style 0.
    scramble();
    m_styles.SetEditorStyle(style, TWE_STYLE_COMMENT, m_editor, false);
    EXPECT_EQ(m_editor->StyleGetForeground(style), Colour(0x238E23));
    EXPECT_EQ(m_editor->StyleGetBackground(style), *wxGREEN);
    EXPECT_EQ(m_editor->StyleGetSize(style), 20);
    EXPECT_FALSE(m_editor->StyleGetBold(style));

    // Forced: the borrowed parts come with style 0's values.
    scramble();
    m_styles.SetEditorStyle(style, TWE_STYLE_COMMENT, m_editor, true);
    EXPECT_EQ(m_editor->StyleGetForeground(style), Colour(0x238E23));
    EXPECT_EQ(m_editor->StyleGetBackground(style), Colour(0x000080));
    EXPECT_EQ(m_editor->StyleGetSize(style), 14);
    EXPECT_TRUE(m_editor->StyleGetBold(style));

    // Attributes: hidden turns visibility off, case and eol fill are applied.
    m_styles.SetFontAttr(TWE_STYLE_KEYWORD_1, TWE_STYLE_ATTR_HIDDEN | TWE_STYLE_ATTR_EOLFILLED |
                                                  TWE_STYLE_ATTR_UPPERCASE |
                                                  TWE_STYLE_ATTR_UNDERLINE);
    m_styles.SetEditorStyle(5, TWE_STYLE_KEYWORD_1, m_editor, false);
    EXPECT_FALSE(m_editor->StyleGetVisible(5));
    EXPECT_TRUE(m_editor->StyleGetEOLFilled(5));
    EXPECT_TRUE(m_editor->StyleGetUnderline(5));
    // The default text is bold, but Keyword 1's own attributes are not, and without forcing the
    // bold is not borrowed.
    EXPECT_FALSE(m_editor->StyleGetBold(5));
    EXPECT_EQ(m_editor->StyleGetCase(5), wxSTC_CASE_UPPER);

    // Absent ids and a null editor do nothing.
    scramble();
    m_styles.SetEditorStyle(style, 99, m_editor, true);
    m_styles.SetEditorStyle(style, TWE_STYLE_COMMENT, nullptr, true);
    // Comment has a foreground of its own, so scramble's cyan would be gone had either call
    // reached the style.
    EXPECT_EQ(m_editor->StyleGetForeground(style), *wxCYAN);
}

TEST_F(StylesApply, FoldMarginPreferenceChoosesTheFolderMarkers)
{
    TwEditorPrefs prefs;
    prefs.Create();
    prefs.SetPrefInt(TWE_PREF_FOLD_MARGIN_STYLE, 0, false);
    // Registered before the styles, so that the preference is already there when RegisterStyles
    // picks the folder symbols.
    m_editor->RegisterPrefs(prefs);
    m_editor->RegisterStyles(m_styles);

    // The table itself changed (for every editor sharing it), and the control.
    EXPECT_EQ(m_styles.GetFontAttr(TWE_STYLE_FOLDER_OPEN_MARKER, false), wxSTC_MARK_ARROWDOWN);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(31), wxSTC_MARK_ARROWDOWN);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(30), wxSTC_MARK_DOTDOTDOT);
    // Marker 27 is one of the connecting pieces of the fold tree; the arrow style draws no lines,
    // so it is empty.
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(27), wxSTC_MARK_EMPTY);

    // The editor follows a change made through this object after registering it, but the markers
    // are only checked once the table is applied again.
    prefs.SetPrefInt(TWE_PREF_FOLD_MARGIN_STYLE, 3, false);
    m_styles.UpdateAllEditors();
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(31), wxSTC_MARK_MINUS);
    EXPECT_EQ(m_editor->GetMarkerSymbolDefined(30), wxSTC_MARK_PLUS);
}

TEST_F(StylesApply, FontsFromStylesAndBack)
{
    m_styles.SetFontAttr(TWE_STYLE_KEYWORD_1, TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_UNDERLINE);
    m_styles.SetSize(TWE_STYLE_DEFAULT_TEXT, 12);
    // With true, what the style borrows comes from the default text, hence 12 points; with false,
    // below, its own stored size of 10 is used.
    const wxFont font = m_styles.GetFont(TWE_STYLE_KEYWORD_1, true);
    ASSERT_TRUE(font.IsOk());
    EXPECT_EQ(font.GetPointSize(), 12);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_TRUE(font.GetUnderlined());
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_EQ(m_styles.GetFont(TWE_STYLE_KEYWORD_1, false).GetPointSize(), 10);
    // A table on which Create was never called still yields a usable size.
    EXPECT_EQ(TwEditorStyles().GetFont(0, true).GetPointSize(), 10);

    // The whole attribute word is replaced: eol fill and hidden go.
    m_styles.SetFontAttr(TWE_STYLE_KEYWORD_2, TWE_STYLE_ATTR_HIDDEN | TWE_STYLE_ATTR_EOLFILLED);
    const wxFont chosen(16, wxFONTFAMILY_MODERN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, true,
                        wxT("monospace"));
    m_styles.SetFont(TWE_STYLE_KEYWORD_2, chosen);
    EXPECT_EQ(m_styles.GetFontAttr(TWE_STYLE_KEYWORD_2, false),
              TWE_STYLE_ATTR_BOLD | TWE_STYLE_ATTR_ITALIC | TWE_STYLE_ATTR_UNDERLINE);
    EXPECT_EQ(m_styles.GetSize(TWE_STYLE_KEYWORD_2, false), 16);
    // Compared with the name the font itself reports, which need not be the one asked for.
    EXPECT_EQ(m_styles.GetFaceName(TWE_STYLE_KEYWORD_2, false), chosen.GetFaceName());

    // The snapshot must hold its own data: if it shared that of m_styles, the comparison below
    // would be true whatever SetFont did. Hence Copy into a separate table.
    const TwEditorStyles before = [&] {
        TwEditorStyles copy(true);
        copy.Copy(m_styles);
        return copy;
    }();
    // An invalid font must change nothing, so the whole table is compared and not just Keyword 2.
    m_styles.SetFont(TWE_STYLE_KEYWORD_2, wxNullFont);
    EXPECT_TRUE(m_styles.IsEqualTo(before));
}
