// Bookmarks, margin clicks, folds, brace highlighting, indicators and the
// scroll width of a real editor window.
#include "editor/tw_markers.h"
#include "editor_window_fixture.h"
#include "ui/command_ids.h"

namespace {
// Markers are numbered, but MarkerGet returns a mask and MarkerNext takes one, with bit n standing
// for marker n.
constexpr int kBookmark = 1 << TWE_MARKER_BOOKMARK;

wxString Lines(int count)
{
    wxString text;
    for (int i = 0; i < count; ++i)
        text += wxString::Format("line %d\n", i);
    return text;
}

// One block nested in another and a separate one after them let the tests tell a block from its
// parent and from its neighbour, and level 0 from level 1.
const char* const kFoldedCode = "int f() {\n"  // 0 header, level 0
                                "  if (x) {\n" // 1 header, level 1
                                "    y();\n"   // 2
                                "  }\n"        // 3
                                "}\n"          // 4
                                "int g() {\n"  // 5 header, level 0
                                "  z();\n"     // 6
                                "}\n";         // 7

class EditorMarkersTest : public EditorWindowTest
{
protected:
    // The event is handled before the call returns, so two calls in a row count as two quick
    // clicks. It starts at the editor and can travel up to the frame, which lets a test bind a
    // parent's handler. The position is the start of the line.
    void ClickMargin(int line, int margin)
    {
        wxStyledTextEvent click(wxEVT_STC_MARGINCLICK, m_editor->GetId());
        click.SetEventObject(m_editor);
        click.SetPosition(m_editor->PositionFromLine(line));
        click.SetMargin(margin);
        m_editor->GetEventHandler()->ProcessEvent(click);
    }

    bool HasBookmark(int line) { return (m_editor->MarkerGet(line) & kBookmark) != 0; }
};
} // namespace

TEST_F(EditorMarkersTest, BookmarkCommandsMoveTheCaretBetweenBookmarks)
{
    m_editor->SetText(Lines(10));
    for (int line : {2, 5, 8}) {
        m_editor->GotoLine(line);
        EXPECT_TRUE(m_editor->HandleBookmarkCommand(ID_TWE_BOOKMARK_TOGGLE));
    }
    ASSERT_TRUE(HasBookmark(2) && HasBookmark(5) && HasBookmark(8));

    const struct
    {
        const char* name;
        int fromLine;
        int command;
        int expectedLine;
    } cases[] = {
        {"first from below", 9, ID_TWE_BOOKMARK_FIRST, 2},
        {"last from above", 0, ID_TWE_BOOKMARK_LAST, 8},
        {"next skips the caret line", 5, ID_TWE_BOOKMARK_NEXT, 8},
        {"next from between", 3, ID_TWE_BOOKMARK_NEXT, 5},
        {"previous skips the caret line", 5, ID_TWE_BOOKMARK_PREVIOUS, 2},
        {"next on the last bookmark stays", 8, ID_TWE_BOOKMARK_NEXT, 8},
        {"previous on line 0 finds nothing", 0, ID_TWE_BOOKMARK_PREVIOUS, 0},
        {"previous above the first stays", 1, ID_TWE_BOOKMARK_PREVIOUS, 1},
    };
    for (const auto& c : cases) {
        m_editor->GotoLine(c.fromLine);
        EXPECT_TRUE(m_editor->HandleBookmarkCommand(c.command)) << c.name;
        EXPECT_EQ(m_editor->GetCurrentLine(), c.expectedLine) << c.name;
    }

    m_editor->GotoLine(5);
    m_editor->HandleBookmarkCommand(ID_TWE_BOOKMARK_TOGGLE);
    EXPECT_FALSE(HasBookmark(5));
    EXPECT_TRUE(HasBookmark(2));

    m_editor->HandleBookmarkCommand(ID_TWE_BOOKMARK_CLEAR);
    EXPECT_EQ(m_editor->MarkerNext(0, kBookmark), -1);
    // False tells the caller that the id is not a bookmark command and can be offered elsewhere.
    EXPECT_FALSE(m_editor->HandleBookmarkCommand(ID_TWE_FIND_NEXT));
}

TEST_F(EditorMarkersTest, DoubleClickInTheMarkerMarginTogglesABookmark)
{
    m_editor->SetText(Lines(5));
    m_prefs.SetPrefInt(TWE_PREF_BOOKMARK_MARGIN1_DCLICK, 1);

    ClickMargin(1, 1);
    EXPECT_FALSE(HasBookmark(1)) << "a single click is no double click";
    ClickMargin(1, 1);
    EXPECT_TRUE(HasBookmark(1)) << "two quick clicks on one line";

    // Each click is compared with the one before: a third quick click is
    // another double click.
    ClickMargin(1, 1);
    EXPECT_FALSE(HasBookmark(1));

    // Each of the following pairs uses lines not clicked before, so a leftover click from an
    // earlier pair cannot complete a double click. Here the margin agrees and the line differs; in
    // the next pair it is the other way round.
    ClickMargin(2, 1);
    ClickMargin(3, 1);
    EXPECT_FALSE(HasBookmark(2));
    EXPECT_FALSE(HasBookmark(3)) << "clicks on different lines";

    ClickMargin(4, 0);
    ClickMargin(4, 1);
    EXPECT_FALSE(HasBookmark(4)) << "clicks in different margins";

    m_prefs.SetPrefInt(TWE_PREF_BOOKMARK_MARGIN1_DCLICK, 0);
    ClickMargin(0, 1);
    ClickMargin(0, 1);
    EXPECT_FALSE(HasBookmark(0)) << "preference off";
}

TEST_F(EditorMarkersTest, ParentSeesDoubleClicksAndClicksFirst)
{
    SetCppText(kFoldedCode);
    m_prefs.SetPrefInt(TWE_PREF_BOOKMARK_MARGIN1_DCLICK, 1);
    int doubleClicks = 0;
    int clicks = 0;
    // Neither handler calls Skip, so the event counts as consumed and the editor must leave out
    // its own reaction. A click then raises `clicks`, while the second of two quick ones raises
    // only `doubleClicks`.
    m_frame->Bind(wxEVT_TWE_MARGIN_DCLICK, [&](wxStyledTextEvent&) { ++doubleClicks; });
    m_frame->Bind(wxEVT_STC_MARGINCLICK, [&](wxStyledTextEvent&) { ++clicks; });

    ClickMargin(2, 1);
    ClickMargin(2, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(HasBookmark(2)) << "the parent consumed the double click";

    ClickMargin(0, 2);
    EXPECT_EQ(clicks, 2) << "the first click went to the parent, the second was a double click";
    EXPECT_TRUE(m_editor->GetFoldExpanded(0)) << "the parent consumed the click";
}

TEST_F(EditorMarkersTest, ClickInTheFoldMarginTogglesOnlyHeaders)
{
    SetCppText(kFoldedCode);
    // Without fold levels from the lexer there would be no header to toggle, so this is checked
    // before the clicks.
    ASSERT_TRUE(m_editor->GetFoldLevel(0) & wxSTC_FOLDLEVELHEADERFLAG);

    ClickMargin(0, 2);
    EXPECT_FALSE(m_editor->GetFoldExpanded(0));

    ClickMargin(6, 2);
    EXPECT_TRUE(m_editor->GetFoldExpanded(5)) << "a click beside a non-header line";
    EXPECT_TRUE(m_editor->GetLineVisible(6));
}

TEST_F(EditorMarkersTest, ToggleCurrentFoldFromInsideABlockTogglesItsHeader)
{
    SetCppText(kFoldedCode);
    m_editor->GotoLine(2);
    m_editor->ToggleFoldAtLine();
    EXPECT_FALSE(m_editor->GetFoldExpanded(1));
    EXPECT_TRUE(m_editor->GetFoldExpanded(0));

    m_editor->ToggleFoldAtLine(1);
    EXPECT_TRUE(m_editor->GetFoldExpanded(1));
}

TEST_F(EditorMarkersTest, ExpandAndCollapseFoldsByLevel)
{
    SetCppText(kFoldedCode);
    // Collapsing takes the headers at the given level and deeper, while expanding takes those at
    // the level and above it in the nesting. The calls build on each other, so each starts from
    // the folds that the one before left.
    m_editor->ExpandFoldsToLevel(1, false);
    EXPECT_FALSE(m_editor->GetFoldExpanded(1)) << "level 1 collapses";
    EXPECT_TRUE(m_editor->GetFoldExpanded(0)) << "level 0 stays open";
    EXPECT_TRUE(m_editor->GetFoldExpanded(5));

    m_editor->ExpandFoldsToLevel(0, false);
    for (int header : {0, 1, 5})
        EXPECT_FALSE(m_editor->GetFoldExpanded(header)) << "collapse all, line " << header;

    m_editor->ExpandFoldsToLevel(0, true);
    EXPECT_TRUE(m_editor->GetFoldExpanded(0));
    EXPECT_FALSE(m_editor->GetFoldExpanded(1)) << "expanding to level 0 leaves level 1";

    // The number is higher than both levels in the text, so no header is too deep to be expanded.
    m_editor->ExpandFoldsToLevel(4095, true);
    for (int header : {0, 1, 5})
        EXPECT_TRUE(m_editor->GetFoldExpanded(header)) << "expand all, line " << header;
}

TEST_F(EditorMarkersTest, BracePositionsFollowTheCharacterBeforeTheCaret)
{
    // "(" inside the string is styled as a string, not as an operator.
    SetCppText("f(a) + g(\"(\") + b)");
    const struct
    {
        const char* name;
        int caret;
        bool found;
        int brace;
        int match;
    } cases[] = {
        {"after a closing parenthesis", 4, true, 3, 1},
        {"after an opening parenthesis", 2, true, 1, 3},
        {"after a brace in a string", 11, false, -1, -1},
        {"after an unmatched parenthesis", 18, true, 17, -1},
        {"after a letter", 3, false, -1, -1},
        {"at the start", 0, false, -1, -1},
    };
    for (const auto& c : cases) {
        m_editor->GotoPos(c.caret);
        // Both start at 0, so an expected -1 proves that the call wrote to them even when it
        // returned false. A brace without a partner still counts as found: the result is true and
        // only `match` is -1.
        int brace = 0;
        int match = 0;
        EXPECT_EQ(m_editor->GetBracePositions(brace, match), c.found) << c.name;
        EXPECT_EQ(brace, c.brace) << c.name;
        EXPECT_EQ(match, c.match) << c.name;
    }
}

TEST_F(EditorMarkersTest, BraceMatchHighlightsTheIndentGuideOfThePair)
{
    SetCppText("  if (a) {\n    b;\n  }\n)");
    m_prefs.SetPrefInt(TWE_PREF_INDENT_GUIDES, 1);

    // The opening brace is at column 9 and the closing one at column 2, so the guide goes to 2.
    m_editor->GotoPos(m_editor->PositionFromLine(2) + 3); // after "}"
    m_editor->DoBraceMatch();
    EXPECT_EQ(m_editor->GetHighlightGuide(), 2) << "the smaller of the two columns";

    m_editor->GotoPos(m_editor->GetLength()); // after the unmatched ")"
    m_editor->DoBraceMatch();
    EXPECT_EQ(m_editor->GetHighlightGuide(), 0) << "a bad brace clears the guide";

    m_prefs.SetPrefInt(TWE_PREF_INDENT_GUIDES, 0);
    // The value 5 is put there by hand. The same caret position gave 2 with guides on, so an
    // unwanted update would be visible.
    m_editor->SetHighlightGuide(5);
    m_editor->GotoPos(m_editor->PositionFromLine(2) + 3);
    m_editor->DoBraceMatch();
    EXPECT_EQ(m_editor->GetHighlightGuide(), 5) << "guides off: left alone";
}

TEST_F(EditorMarkersTest, IndicatorsAreSetAndClearedByTheirBits)
{
    m_editor->SetText("0123456789abcdef");
    // The arguments are a start, a length and a mask: positions 2 to 5 get one indicator, and 10
    // to 12 get two. IndicatorAllOnFor returns a mask as well, so position 11 reads 1 + 4 = 5.
    m_editor->SetIndicator(2, 4, TWE_INDICATOR_1);
    m_editor->SetIndicator(10, 3, TWE_INDICATOR_0 | TWE_INDICATOR_2);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(1), 0);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(2), 1 << 1);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(5), 1 << 1);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(6), 0);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(11), (1 << 0) | (1 << 2));

    EXPECT_FALSE(m_editor->ClearIndicator(2, TWE_INDICATOR_0)) << "position lacks it";
    // Only the one position is cleared, which leaves a run from 3 to 5.
    EXPECT_TRUE(m_editor->ClearIndicator(2, TWE_INDICATOR_1));
    EXPECT_EQ(m_editor->IndicatorAllOnFor(2), 0);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(3), 1 << 1);

    // Starting in the middle, the call clears the whole run in both directions, 3 to 5.
    EXPECT_EQ(m_editor->ClearIndication(4, TWE_INDICATOR_1), 5) << "the run's last position";
    EXPECT_EQ(m_editor->IndicatorAllOnFor(3), 0);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(5), 0);

    m_editor->ClearAllIndicators(TWE_INDICATOR_2);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(11), 1 << 0);
    // With all bits set, -1 names each indicator, including the one that the call before left at
    // position 11.
    m_editor->ClearAllIndicators(-1);
    EXPECT_EQ(m_editor->IndicatorAllOnFor(11), 0);
}

TEST_F(EditorMarkersTest, ScrollingToTheRightEndWidensTheScrollRange)
{
    // With tracking on, Scintilla would widen the range by itself, and the test could not tell
    // that from the editor's own reaction to scrolling.
    m_editor->SetScrollWidthTracking(false);
    m_editor->SetScrollWidth(40);
    m_editor->SetText(wxString('x', 300) + "\n\tshort\n");
    twtest::PumpEvents();

    // The first line is the longest: 300 letters, two for the name "LF" and 3 spare make the 305
    // characters of "D" that are measured below.
    const int widest = m_editor->GetLongestLinePixelWidth();
    EXPECT_EQ(widest, m_editor->TextWidth(wxSTC_STYLE_DEFAULT, wxString('D', 305)))
        << "301 bytes with the line end, LF shown by its name, plus 3";
    EXPECT_GT(m_editor->GetLongestLinePixelWidth(1, 1), 0);

    wxScrollWinEvent scroll(wxEVT_SCROLLWIN_THUMBRELEASE, 0, wxHORIZONTAL);
    scroll.SetEventObject(m_editor);
    m_editor->GetEventHandler()->ProcessEvent(scroll);
    EXPECT_EQ(m_editor->GetScrollWidth(), widest);

    wxScrollWinEvent vertical(wxEVT_SCROLLWIN_THUMBRELEASE, 0, wxVERTICAL);
    vertical.SetEventObject(m_editor);
    // The width is set back to 40 first, since after the horizontal scroll it already had the wide
    // value and a second widening would go unseen.
    m_editor->SetScrollWidth(40);
    m_editor->GetEventHandler()->ProcessEvent(vertical);
    EXPECT_EQ(m_editor->GetScrollWidth(), 40) << "vertical scrolling changes nothing";
}

TEST_F(EditorMarkersTest, PythonColonPairsWithTheEndOfItsBlock)
{
    m_editor->SetLexer(wxSTC_LEX_PYTHON);
    // The end of a Python block has no character of its own, so it has to come from the fold
    // levels. Folding is therefore switched on before the text is coloured.
    m_editor->SetProperty(wxT("fold"), wxT("1"));
    m_editor->SetText("if x:\n    y\n    z\nw");
    m_editor->Colourise(0, -1);
    m_editor->GotoPos(5); // after ":"
    int brace = 0;
    int match = 0;
    ASSERT_TRUE(m_editor->GetBracePositions(brace, match));
    EXPECT_EQ(brace, 4);
    EXPECT_EQ(match, m_editor->GetLineEndPosition(2));

    m_prefs.SetPrefInt(TWE_PREF_INDENT_GUIDES, 1);
    m_editor->SetIndent(4);
    // The colon is at column 4 and its partner at column 5, so the smaller column, as used for
    // braces, would give 4 and not the expected 0.
    m_editor->DoBraceMatch();
    EXPECT_EQ(m_editor->GetHighlightGuide(), 0) << "the colon line's own indentation";
}
