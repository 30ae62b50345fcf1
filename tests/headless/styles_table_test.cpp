// The style table: defaults, the use-default rule, changes, sharing, style
// strings by name, and the configuration round trip.
#include "editor/tw_styles.h"
#include "support/config_file_checks.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

// Exercises the table that maps style ids to records, mostly through handles: copying a handle
// shares the table behind it, while Copy transfers contents. A getter's flag chooses between the
// value that shows, where parts may be borrowed from style 0, and the value stored in the style
// itself. On top of that come style strings by name and saving to and loading from a
// configuration. New tables start from a program-wide list of defaults, so a test that adds to
// that list has to remove its row again.
TEST(StyleTable, DefaultTableRows)
{
    TwEditorStyles styles(true);
    // 52 rows are the 31 text styles with ids 0 to 30 plus 21 others; passing false leaves those
    // others out.
    EXPECT_EQ(styles.GetStylesArray(true).size(), 52u);
    const std::vector<int> text = styles.GetStylesArray(false);
    ASSERT_EQ(text.size(), 31u);
    EXPECT_EQ(text.front(), 0);
    EXPECT_EQ(text.back(), 30);

    // One row of every kind, and the rows whose masks differ from their group's.
    struct Row
    {
        int id;
        const char* name;
        int fore, back;
        const char* face;
        // uses adds 1 for foreground, 2 background, 4 face, 8 size, 16 attributes and 32 symbol.
        // So 31 is a full text style, 33 an indicator with colour and symbol, and 35 a marker with
        // two colours and symbol. In the last two kinds attr holds the symbol number. def is the
        // mask of parts borrowed from style 0: 28 is background, face and size, and 60 adds the
        // attributes.
        int size, attr, def, uses;
    } rows[] = {
        {TWE_STYLE_DEFAULT_TEXT, "Default text", 0x000000, 0xFFFFFF, "courier", 10, 0, 0, 31},
        {TWE_STYLE_KEYWORD_1, "Keyword 1", 0x0000FF, 0xFFFFFF, "courier", 10, 0, 28, 31},
        {TWE_STYLE_COMMENT, "Comment", 0x238E23, 0xFFFFFF, "courier", 10, 0, 60, 31},
        {TWE_STYLE_REGULAR_EXPRESSION, "Regular expression", 0xDB70DB, 0xFFFFFF, "courier", 10, 0,
         60, 31},
        {TWE_STYLE_UNDEFINED, "Undefined", 0x32CC32, 0xFFFFFF, "courier", 10, 0, 60, 31},
        {TWE_STYLE_LINE_NUMBERS, "Line numbers", 0x000000, 0xC0C0C0, "courier", 10, 0, 56, 31},
        {TWE_STYLE_INDENT_GUIDE, "Indent guide", 0x808080, 0xFFFFFF, "courier", 10, 0, 60, 3},
        {TWE_STYLE_SELECTION_COLOUR, "Selection colour", 0xFFFFFF, 0xC0C0C0, "", 0, 0, 56, 3},
        {TWE_STYLE_WHITESPACE_COLOUR, "Whitespace colour", 0x000000, 0xFFFFFF, "", 0, 0, 62, 3},
        {TWE_STYLE_EDGE_COLOUR, "Edge colour", 0xC0C0C0, 0xFFFFFF, "", 0, 0, 60, 1},
        {TWE_STYLE_CARET_COLOUR, "Caret colour", 0x000000, 0xF9F9F9, "", 0, 0, 56, 3},
        {TWE_STYLE_INDICATOR_1, "Indicator 1", 0x0000FF, 0xFFFFFF, "", 0, 2, 28, 33},
        {TWE_STYLE_BOOKMARK_MARKER, "Bookmark marker", 0x000000, 0x33AA55, "", 0, 1, 24, 35},
        {TWE_STYLE_FOLDER_OPEN_MID_TAIL_MARKER, "Folder Open Mid Tail Marker", 0xFFFFFF, 0x808080,
         "", 0, 11, 24, 35},
        {TWE_STYLE_FOLDER_OPEN_MARKER, "Folder Open Marker", 0xFFFFFF, 0x808080, "", 0, 14, 24, 35},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TwEditorStyleRecord* record = styles.GetStyle(row.id);
        // An assertion that stops the test, because the lines below dereference the pointer.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_name, row.name);
        EXPECT_EQ(record->m_foreground, row.fore);
        EXPECT_EQ(record->m_background, row.back);
        EXPECT_EQ(record->m_faceName, row.face);
        EXPECT_EQ(record->m_size, row.size);
        EXPECT_EQ(record->m_fontAttr, row.attr);
        EXPECT_EQ(record->m_useDefault, row.def);
        EXPECT_EQ(record->m_uses, row.uses);
    }

    // Names are distinct, so each one is a configuration key of its own.
    std::set<wxString> names;
    // A set drops duplicates, so 52 names in it mean that no two styles share one.
    for (int id : styles.GetStylesArray(true))
        names.insert(styles.GetStyleName(id));
    EXPECT_EQ(names.size(), 52u);
}

TEST(StyleTable, UseDefaultRuleReadsStyleZero)
{
    TwEditorStyles styles(true);
    EXPECT_EQ(styles.GetBackground(TWE_STYLE_KEYWORD_1, true), 0xFFFFFF);
    styles.SetBackground(TWE_STYLE_DEFAULT_TEXT, 0x000080);
    // Keyword 1 has the background bit (4) in its mask 28, so the change to style 0 shows through
    // at once. Its stored value is untouched, as the call with false proves.
    EXPECT_EQ(styles.GetBackground(TWE_STYLE_KEYWORD_1, true), 0x000080);
    EXPECT_EQ(styles.GetBackground(TWE_STYLE_KEYWORD_1, false), 0xFFFFFF);

    // Keyword 1 keeps its own attributes.
    styles.SetFontAttr(TWE_STYLE_DEFAULT_TEXT, TWE_STYLE_ATTR_ITALIC);
    styles.SetFontAttr(TWE_STYLE_KEYWORD_1, TWE_STYLE_ATTR_BOLD);
    EXPECT_EQ(styles.GetFontAttr(TWE_STYLE_KEYWORD_1, true), TWE_STYLE_ATTR_BOLD);
    // The mask of Comment is 60, which includes the attributes (32), so it shows style 0's italic.
    // Keyword 1 has 28 and shows its own bold.
    EXPECT_EQ(styles.GetFontAttr(TWE_STYLE_COMMENT, true), TWE_STYLE_ATTR_ITALIC);

    // Without style 0 the borrowed parts fall back; own parts stay.
    EXPECT_TRUE(styles.RemoveStyle(TWE_STYLE_DEFAULT_TEXT));
    EXPECT_EQ(styles.GetForeground(TWE_STYLE_COMMENT, true), 0x238E23);
    EXPECT_EQ(styles.GetBackground(TWE_STYLE_COMMENT, true), 0xFFFFFF);
    // The bit is still set, but there is no style 0 left to borrow from, and so no record to
    // return.
    EXPECT_EQ(styles.GetStyleUseDefault(TWE_STYLE_COMMENT, TWE_STYLE_DEF_BACK), nullptr);
    EXPECT_FALSE(styles.RemoveStyle(TWE_STYLE_DEFAULT_TEXT));
}

TEST(StyleTable, AbsentIdsAndEmptyHandlesAnswerFallbacks)
{
    TwEditorStyles with(true);
    TwEditorStyles without;
    // Both handles have to give the same answers for id 99: one has a table without that id, the
    // other has no table at all.
    for (TwEditorStyles* styles : {&with, &without}) {
        EXPECT_EQ(styles->GetForeground(99, true), 0x000000);
        EXPECT_EQ(styles->GetBackground(99, false), 0xFFFFFF);
        EXPECT_EQ(styles->GetFaceName(99, true), "courier");
        EXPECT_EQ(styles->GetSize(99, true), 10);
        EXPECT_EQ(styles->GetFontAttr(99, true), 0);
        // 62 = 2 + 4 + 8 + 16 + 32: an absent style counts as borrowing each of its parts.
        EXPECT_EQ(styles->GetUseDefault(99), 62);
        EXPECT_EQ(styles->GetStyleUses(99), 31);
        EXPECT_EQ(styles->GetStyleName(99), "");
        EXPECT_EQ(styles->GetStyle(99), nullptr);
        EXPECT_EQ(styles->FindStyle(99), -1);
    }
    EXPECT_TRUE(without.GetStylesArray(true).empty());
    EXPECT_EQ(without.FindStyleByName(wxT("Default text")), -1);
    EXPECT_EQ(without.GetStyleString(0), "");
    // Without a table even a valid key returns an empty text, so an empty result does not prove
    // that something was read.
    EXPECT_EQ(without.ParseStyle(wxT("Default_text"), wxT("fore:0x1")), "");
    EXPECT_FALSE(without.RemoveStyle(0));
    without.SetForeground(0, 1); // harmless
    without.AddMissingDefaults();
    EXPECT_FALSE(without.IsOk());

    // Changes to absent ids create nothing.
    with.SetForeground(99, 0x123456);
    with.SetUseDefault(99, TWE_STYLE_DEF_FORE, false);
    with.SetCase(99, 1);
    EXPECT_EQ(with.FindStyle(99), -1);
    EXPECT_EQ(with.GetStylesArray(true).size(), 52u);

    // An absent id writes every part from the fallback with a star.
    EXPECT_EQ(with.GetStyleString(99),
              "fore:*0x000000,back:*0xFFFFFF,face:*courier,size:*10,bold:*0,italic:*0,"
              "underline:*0,eol:*0,hotspot:*0,case:0");
}

TEST(StyleTable, Lookups)
{
    TwEditorStyles styles(true);
    EXPECT_EQ(styles.FindStyleByName(wxT("Default text")), 0);
    // The lookup wants the exact name, with its capitals and blanks. Turning a key such as
    // Default_text into a name is left to ParseStyle.
    EXPECT_EQ(styles.FindStyleByName(wxT("default text")), -1);
    EXPECT_EQ(styles.FindStyleByName(wxT("Default_text")), -1);
    EXPECT_EQ(styles.FindStyleByName(wxT("Folder Marker")), TWE_STYLE_FOLDER_MARKER);
    // FindStyle returns a position in the table, not an id: 31 follows the text styles 0 to 30,
    // and 51 is the last of the 52 rows.
    EXPECT_EQ(styles.FindStyle(TWE_STYLE_LINE_NUMBERS), 31);
    EXPECT_EQ(styles.FindStyle(TWE_STYLE_FOLDER_OPEN_MARKER), 51);
    EXPECT_EQ(styles.GetCaseForce(TWE_STYLE_COMMENT, true), 0);
}

TEST(StyleTable, LetterCaseAndMarkers)
{
    TwEditorStyles styles(true);
    const int id = TWE_STYLE_KEYWORD_1; // own attributes
    styles.SetFontAttr(id, TWE_STYLE_ATTR_LOWERCASE | TWE_STYLE_ATTR_BOLD);
    // 3 is outside 0 to 2, so the word stays as it was.
    styles.SetCase(id, 3);
    EXPECT_EQ(styles.GetFontAttr(id, false), TWE_STYLE_ATTR_LOWERCASE | TWE_STYLE_ATTR_BOLD);
    styles.SetCase(id, 1);
    EXPECT_EQ(styles.GetFontAttr(id, false), TWE_STYLE_ATTR_UPPERCASE | TWE_STYLE_ATTR_BOLD);
    EXPECT_EQ(styles.GetCaseForce(id, false), 1);
    styles.SetCase(id, 0);
    EXPECT_EQ(styles.GetFontAttr(id, false), TWE_STYLE_ATTR_BOLD);

    // A style borrowing its attributes stores style 0's word with the case.
    styles.SetFontAttr(TWE_STYLE_DEFAULT_TEXT, TWE_STYLE_ATTR_ITALIC);
    // Comment's own word was 0. The new case is added to the word that shows, style 0's italic,
    // and the sum is stored in Comment.
    styles.SetCase(TWE_STYLE_COMMENT, 2);
    EXPECT_EQ(styles.GetFontAttr(TWE_STYLE_COMMENT, false),
              TWE_STYLE_ATTR_ITALIC | TWE_STYLE_ATTR_LOWERCASE);

    // The first argument is a marker number counted from the first marker, not a style id; number
    // 0 is the bookmark. The symbol goes into the attribute word.
    styles.SetMarker(0, 7, *wxRED, *wxBLUE);
    EXPECT_EQ(styles.GetFontAttr(TWE_STYLE_BOOKMARK_MARKER, false), 7);
    EXPECT_EQ(styles.GetForeground(TWE_STYLE_BOOKMARK_MARKER, false), 0xFF0000);
    EXPECT_EQ(styles.GetBackground(TWE_STYLE_BOOKMARK_MARKER, false), 0x0000FF);
    // The snapshot needs a table of its own, filled by Copy. A plain copy of the handle would
    // share the data, and the comparison below would hold whatever SetMarker did.
    TwEditorStyles before(true);
    before.Copy(styles);
    // 32 is past the last marker number, 31.
    styles.SetMarker(32, 7, *wxRED, *wxBLUE);
    styles.SetMarker(5, 7, *wxRED, *wxBLUE); // not in the table
    EXPECT_TRUE(styles.IsEqualTo(before));
}

TEST(StyleTable, FoldMarkerLooks)
{
    TwEditorStyles styles(true);
    const TwEditorStyles defaults(true);
    EXPECT_TRUE(styles.SetFoldMarkerStyle(2)); // the default look
    EXPECT_TRUE(styles.IsEqualTo(defaults));
    // Looks run from 0 to 3. Any other number is refused before a row is touched, as the
    // comparison below shows.
    EXPECT_FALSE(styles.SetFoldMarkerStyle(4));
    EXPECT_FALSE(styles.SetFoldMarkerStyle(-1));
    EXPECT_TRUE(styles.IsEqualTo(defaults));

    struct Cell
    {
        // The symbol is read back from the attribute word, where markers keep it.
        int look, id, symbol, fore, back;
    } cells[] = {
        {0, TWE_STYLE_FOLDER_OPEN_MARKER, 6, 0x000000, 0x000000},
        {0, TWE_STYLE_FOLDER_END_MARKER, 23, 0x000000, 0xFFFFFF},
        {1, TWE_STYLE_FOLDER_MARKER, 18, 0xFFFFFF, 0x404040},
        {1, TWE_STYLE_FOLDER_OPEN_MID_TAIL_MARKER, 17, 0xFFFFFF, 0x404040},
        {3, TWE_STYLE_FOLDER_MARKER, 8, 0xFFFFFF, 0x000000},
        {3, TWE_STYLE_FOLDER_TAIL_MARKER, 5, 0xFFFFFF, 0x000000},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.look);
        // The looks are applied in turn to the same table, so each has to overwrite the symbol and
        // both colours left by the one before.
        EXPECT_TRUE(styles.SetFoldMarkerStyle(cell.look));
        EXPECT_EQ(styles.GetFontAttr(cell.id, false), cell.symbol);
        EXPECT_EQ(styles.GetForeground(cell.id, false), cell.fore);
        EXPECT_EQ(styles.GetBackground(cell.id, false), cell.back);
    }

    // Without the marker ids a look still answers true and adds nothing.
    for (int id = TWE_STYLE_FOLDER_END_MARKER; id <= TWE_STYLE_FOLDER_OPEN_MARKER; ++id)
        styles.RemoveStyle(id);
    EXPECT_TRUE(styles.SetFoldMarkerStyle(0));
    // The loop removed the seven fold markers: 52 - 7 = 45.
    EXPECT_EQ(styles.GetStylesArray(true).size(), 45u);
}

TEST(StyleTable, SharingCopyingAndEquality)
{
    TwEditorStyles a(true), b(true);
    EXPECT_TRUE(a.IsEqualTo(b));
    b.SetForeground(TWE_STYLE_COMMENT, 0x123456);
    EXPECT_FALSE(a.IsEqualTo(b));
    // A handle without data equals nothing, not even another one without data.
    EXPECT_FALSE(a.IsEqualTo(TwEditorStyles()));
    EXPECT_FALSE(TwEditorStyles().IsEqualTo(TwEditorStyles()));

    // Copies of a handle share the table.
    TwEditorStyles shared = a;
    TwEditorStyles sharedToo;
    // Create with a handle joins that handle's table, just as copy construction does; the size set
    // through a below shows in both.
    sharedToo.Create(a);
    a.SetSize(TWE_STYLE_DEFAULT_TEXT, 14);
    EXPECT_EQ(shared.GetSize(TWE_STYLE_DEFAULT_TEXT, true), 14);
    EXPECT_EQ(sharedToo.GetSize(TWE_STYLE_DEFAULT_TEXT, true), 14);

    // Copy replaces the contents in place, for every sharer.
    a.Copy(b);
    EXPECT_TRUE(shared.IsEqualTo(b));
    // Back to 10, the size in b: shared sees the new contents although only a was told to copy.
    EXPECT_EQ(shared.GetSize(TWE_STYLE_DEFAULT_TEXT, true), 10);
    b.SetForeground(TWE_STYLE_COMMENT, 0x654321); // independent records
    EXPECT_EQ(a.GetForeground(TWE_STYLE_COMMENT, true), 0x123456);
    // a and shared have the same table, so this copies a table onto itself. It has to be a no-op:
    // clearing the target first would destroy the source as well.
    a.Copy(shared); // same data: nothing
    // A source without data is ignored and does not empty the target, so the 52 rows remain.
    a.Copy(TwEditorStyles());
    EXPECT_EQ(a.GetStylesArray(true).size(), 52u);

    TwEditorStyles empty;
    // A handle without data gets a table through Copy.
    empty.Copy(b);
    EXPECT_TRUE(empty.IsEqualTo(b));

    a.RemoveStyle(TWE_STYLE_COMMENT);
    // The reset brings back the removed row and also undoes the colour that came from b, in place,
    // so shared sees it too.
    a.ResetToDefaults();
    EXPECT_TRUE(shared.IsEqualTo(TwEditorStyles(true)));

    // Create gives fresh data; the old sharers keep theirs.
    shared.Create();
    // After Create, shared no longer points at a's table, so 20 must not reach a, which stays at
    // 10.
    shared.SetSize(TWE_STYLE_DEFAULT_TEXT, 20);
    EXPECT_EQ(a.GetSize(TWE_STYLE_DEFAULT_TEXT, true), 10);
}

TEST(StyleTable, ProgramWideDefaultTable)
{
    // The numbers 3 and 32 are out of range for an indicator and a marker. Both calls add nothing,
    // so a new table still has 52 rows.
    EXPECT_FALSE(TwEditorStyles::AddInitIndicator(3, wxT("Indicator 3"), 0, 1));
    EXPECT_FALSE(TwEditorStyles::AddInitMarker(32, wxT("Marker 32"), 0, 0, 0));
    EXPECT_EQ(TwEditorStyles(true).GetStylesArray(true).size(), 52u);

    // From here until RemoveInitStyle below, new default tables have 53 rows. The list is static
    // and outlives this test, so the removal matters to tests that count 52.
    EXPECT_TRUE(TwEditorStyles::AddInitMarker(2, wxT("Marker 2"), 4, 0x111111, 0x222222));
    TwEditorStyles older(true);
    // The table was made after the marker was added and already contains it. Taking the row out
    // imitates a table that predates it.
    older.RemoveStyle(TWE_STYLE_MARKER_FIRST + 2);
    older.SetForeground(TWE_STYLE_COMMENT, 0x123456);
    older.RemoveStyle(TWE_STYLE_COMMENT_DOC);
    older.AddMissingDefaults();
    EXPECT_EQ(older.GetStyleName(TWE_STYLE_MARKER_FIRST + 2), "Marker 2");
    // 35 = 1 + 2 + 32, two colours and a symbol, and 24 = 8 + 16 borrows only face and size, so a
    // marker shows its own colours.
    EXPECT_EQ(older.GetStyleUses(TWE_STYLE_MARKER_FIRST + 2), 35);
    EXPECT_EQ(older.GetUseDefault(TWE_STYLE_MARKER_FIRST + 2), 24);
    EXPECT_EQ(older.GetStyleName(TWE_STYLE_COMMENT_DOC), "Comment doc");
    EXPECT_EQ(older.GetForeground(TWE_STYLE_COMMENT, false), 0x123456); // kept

    // False means that no new row was needed, not that the call had no effect: the name changes,
    // as the next line shows.
    EXPECT_FALSE(TwEditorStyles::AddInitMarker(2, wxT("Marker two"), 4, 0, 0)); // overwrites
    EXPECT_EQ(TwEditorStyles(true).GetStyleName(TWE_STYLE_MARKER_FIRST + 2), "Marker two");
    EXPECT_TRUE(TwEditorStyles::RemoveInitStyle(TWE_STYLE_MARKER_FIRST + 2));
    EXPECT_FALSE(TwEditorStyles::RemoveInitStyle(TWE_STYLE_MARKER_FIRST + 2));
    EXPECT_EQ(TwEditorStyles(true).GetStylesArray(true).size(), 52u);

    // The program-wide handle has its own copy of the defaults.
    EXPECT_TRUE(TwEditorStyles::GetGlobalStyles().IsOk());
    EXPECT_EQ(TwEditorStyles::GetGlobalStyles().GetStylesArray(true).size(), 52u);
}

TEST(StyleTable, Colours)
{
    // Red is the high byte and blue the low one, the order in which the style strings write
    // colours.
    EXPECT_EQ(TwEditorStyles::ColourToInt(wxColour(0x12, 0x34, 0x56)), 0x123456);
    EXPECT_EQ(TwEditorStyles::ColourToInt(wxNullColour), 0);
    // Bits above the lower 24 are dropped, so 0x7F does not turn into an alpha value.
    EXPECT_EQ(TwEditorStyles::IntToColour(0x7F123456), wxColour(0x12, 0x34, 0x56));
    EXPECT_EQ(TwEditorStyles::IntToColour(0x123456).Alpha(), wxALPHA_OPAQUE);
}

TEST(StyleTable, StyleStringsOfTheDefaultTable)
{
    const TwEditorStyles styles(true);
    struct Case
    {
        int id;
        // Stars follow the use-default mask and the choice of parts follows the uses mask. Comment
        // (60, 31) stars everything but its foreground, and Indicator 0 writes no background
        // because indicators do not use one.
        const char* text;
    } cases[] = {
        {TWE_STYLE_DEFAULT_TEXT, "fore:0x000000,back:0xFFFFFF,face:courier,size:10,bold:0,"
                                 "italic:0,underline:0,eol:0,hotspot:0,case:0"},
        {TWE_STYLE_COMMENT, "fore:0x238E23,back:*0xFFFFFF,face:*courier,size:*10,bold:*0,"
                            "italic:*0,underline:*0,eol:*0,hotspot:*0,case:0"},
        {TWE_STYLE_INDENT_GUIDE, "fore:0x808080,back:*0xFFFFFF"},
        {TWE_STYLE_WHITESPACE_COLOUR, "fore:*0x000000,back:*0xFFFFFF"},
        {TWE_STYLE_INDICATOR_0, "fore:0x007F00,style:1"},
        {TWE_STYLE_BOOKMARK_MARKER, "fore:0x000000,back:0x33AA55,style:1"},
        {TWE_STYLE_EDGE_COLOUR, "fore:0xC0C0C0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(styles.GetStyleString(c.id), c.text) << c.id;

    // Every default string reads back into the defaults without a change.
    TwEditorStyles copy(true);
    for (int id : styles.GetStylesArray(true)) {
        const wxString key = styles.GetStyleName(id);
        // The name is passed with its blanks, not as a key; ParseStyle takes both. Starred parts
        // come back as style 0's values, which equal the stored ones in the default table, so the
        // tables can be compared as a whole.
        EXPECT_EQ(copy.ParseStyle(key, styles.GetStyleString(id)), "") << id;
    }
    EXPECT_TRUE(copy.IsEqualTo(styles));
}

TEST(StyleTable, StyleStringRoundTripsOfChangedStyles)
{
    TwEditorStyles styles(true);
    // Hidden is never written: reading back keeps the table's own bit.
    styles.SetFontAttr(TWE_STYLE_KEYWORD_1, TWE_STYLE_ATTR_HIDDEN | TWE_STYLE_ATTR_EOLFILLED);
    const wxString keyword = styles.GetStyleString(TWE_STYLE_KEYWORD_1);
    EXPECT_TRUE(keyword.Contains(wxT("eol:1")));
    EXPECT_FALSE(keyword.Contains(wxT("hidden")));
    TwEditorStyles target(true);
    EXPECT_EQ(target.ParseStyle(wxT("Keyword_1"), keyword), "");
    // The target's word was 0 and the text says nothing about hidden, so eol is the only bit that
    // arrives.
    EXPECT_EQ(target.GetFontAttr(TWE_STYLE_KEYWORD_1, false), TWE_STYLE_ATTR_EOLFILLED);
    target.SetFontAttr(TWE_STYLE_KEYWORD_1, TWE_STYLE_ATTR_HIDDEN);
    // This time the target has the hidden bit and no eol. Reading sets eol and leaves hidden
    // alone, because options that are not named keep their bits.
    EXPECT_EQ(target.ParseStyle(wxT("Keyword_1"), keyword), "");
    EXPECT_EQ(target.GetFontAttr(TWE_STYLE_KEYWORD_1, false),
              TWE_STYLE_ATTR_HIDDEN | TWE_STYLE_ATTR_EOLFILLED);

    // A starred part is written with style 0's value and read back as the
    // style's own, unconsulted value; what shows does not change.
    styles.SetBackground(TWE_STYLE_DEFAULT_TEXT, 0x000080);
    // This value never shows, since Comment borrows its background, and it is lost on the way: the
    // string carries back:*0x000080 instead.
    styles.SetBackground(TWE_STYLE_COMMENT, 0x00FF00);
    EXPECT_EQ(target.ParseStyle(wxT("Default_text"), styles.GetStyleString(0)), "");
    EXPECT_EQ(target.ParseStyle(wxT("Comment"), styles.GetStyleString(TWE_STYLE_COMMENT)), "");
    EXPECT_EQ(target.GetBackground(TWE_STYLE_COMMENT, false), 0x000080);
    // This one depends on Default_text having been read too, as the value that shows comes from
    // the target's own style 0.
    EXPECT_EQ(target.GetBackground(TWE_STYLE_COMMENT, true), 0x000080);
    EXPECT_EQ(target.GetUseDefault(TWE_STYLE_COMMENT), 60);
}

TEST(StyleTable, ParseStyleByConfigurationKey)
{
    TwEditorStyles styles(true);
    EXPECT_EQ(styles.ParseStyle(wxT("Default_text"), wxT("fore:0xff0000")), "");
    EXPECT_EQ(styles.GetForeground(TWE_STYLE_DEFAULT_TEXT, false), 0xFF0000);
    EXPECT_EQ(styles.GetUseDefault(TWE_STYLE_DEFAULT_TEXT), 0);
    EXPECT_EQ(styles.ParseStyle(wxT("Default_text"), wxT(" fore : * 0x00ff00 ")), "");
    // The blanks around the option, the star and the value are ignored.
    EXPECT_EQ(styles.GetForeground(TWE_STYLE_DEFAULT_TEXT, false), 0x00FF00);
    // A star works on style 0 as on any other style: the value is stored and the foreground bit is
    // set in its mask.
    EXPECT_EQ(styles.GetUseDefault(TWE_STYLE_DEFAULT_TEXT), TWE_STYLE_DEF_FORE);

    const TwEditorStyles before = TwEditorStyles(true);
    TwEditorStyles other(true);
    // The lookup of the name comes first and ends the call, so the three bad options after it add
    // no messages of their own.
    EXPECT_EQ(other.ParseStyle(wxT("Nonexistent"), wxT("fore:zz,,size:x")),
              "Unknown style name in 'Nonexistent'\n");
    // Capitals count: the style is called "Line numbers". The message shows the name made from the
    // key, with a blank instead of the underscore.
    EXPECT_EQ(other.ParseStyle(wxT("Line_Numbers"), wxT("fore:0x1")),
              "Unknown style name in 'Line Numbers'\n");
    EXPECT_TRUE(other.IsEqualTo(before));

    EXPECT_EQ(other.ParseStyle(wxT("Indicator_0"), wxT("style:7")),
              "Invalid indicator style in 'Indicator 0'\n");
    EXPECT_EQ(other.ParseStyle(wxT("Comment"), wxT("style:1")),
              "Style set for non indicator or marker in 'Comment'\n");
}

using twtest::Entries;

namespace {
// An absolute path, so it means the same group wherever the configuration's current path points.
const wxString STYLES_GROUP = wxT("/TwEditor/Styles");
} // namespace

TEST(StyleTableConfig, SavesOneEntryPerStyleAndLoadsBack)
{
    twtest::TempConfig temp;
    wxFileConfig& config = temp.Config();
    TwEditorStyles styles(true);
    styles.SetForeground(TWE_STYLE_COMMENT, 0x112233);
    // The bit has to be cleared as well as the size set; otherwise Comment would go on showing
    // style 0's 10 and would be saved as size:*10.
    styles.SetUseDefault(TWE_STYLE_COMMENT, TWE_STYLE_DEF_SIZE, false);
    styles.SetSize(TWE_STYLE_COMMENT, 12);
    styles.SetFontAttr(TWE_STYLE_KEYWORD_2, TWE_STYLE_ATTR_BOLD);
    styles.SetUseDefault(TWE_STYLE_KEYWORD_2, TWE_STYLE_DEF_ATTR, false);
    styles.SetFoldMarkerStyle(1);
    // A trailing slash on the group is accepted; the entries are read back below without one.
    styles.SaveConfig(config, STYLES_GROUP + wxT("/"));
    config.SetPath(wxT("/Elsewhere"));

    const std::map<wxString, wxString> entries = Entries(config, STYLES_GROUP);
    EXPECT_EQ(entries.size(), 52u);
    // The key is the style name with underscores for blanks, and the value is the same text that
    // GetStyleString returns.
    EXPECT_EQ(entries.at(wxT("Line_numbers")), styles.GetStyleString(TWE_STYLE_LINE_NUMBERS));
    EXPECT_EQ(entries.at(wxT("Folder_Open_Mid_Tail_Marker")),
              "fore:0xFFFFFF,back:0x404040,style:17");
    // size:12 has no star now that Comment owns its size, while its background, face and
    // attributes remain borrowed.
    EXPECT_EQ(entries.at(wxT("Comment")),
              "fore:0x112233,back:*0xFFFFFF,face:*courier,size:12,bold:*0,italic:*0,"
              "underline:*0,eol:*0,hotspot:*0,case:0");

    // Through the file and into a fresh table.
    temp.FlushAndRead();
    // A second configuration object on the same file, so the values come from what was written to
    // disk and not from the memory of the first one.
    wxFileConfig reread(wxT("Tarnwick"), wxT("wxWidgets"), temp.FilePath(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    twtest::ScriptedMessageBox boxes; // no box expected
    TwEditorStyles loaded(true);
    EXPECT_EQ(loaded.LoadConfig(reread, STYLES_GROUP), "");
    // Full equality works here because style 0 was not changed: the starred values that are read
    // back match what the styles had stored.
    EXPECT_TRUE(loaded.IsEqualTo(styles));
    EXPECT_TRUE(boxes.Shown().empty());

    // The configuration's path is left as it was.
    config.SetPath(wxT("/Elsewhere"));
    // Loading has to look into the styles group, and callers that use relative paths rely on
    // finding the current path unchanged afterwards.
    loaded.LoadConfig(config, STYLES_GROUP);
    EXPECT_EQ(config.GetPath(), "/Elsewhere");
}

TEST(StyleTableConfig, SavingOnlyChangedStyles)
{
    twtest::TempConfig temp;
    TwEditorStyles styles(true);
    styles.SetBackground(TWE_STYLE_CARET_COLOUR, 0xEEEEEE);
    // With 1 as the last argument only styles that differ from the defaults are written: one
    // changed background gives one entry. The entry is still complete, including the unchanged
    // foreground.
    styles.SaveConfig(temp.Config(), STYLES_GROUP, 1);
    const std::map<wxString, wxString> entries = Entries(temp.Config(), STYLES_GROUP);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, "Caret_colour");
    EXPECT_EQ(entries.begin()->second, "fore:0x000000,back:0xEEEEEE");

    TwEditorStyles().SaveConfig(temp.Config(), wxT("/Other"), 0); // without data: nothing
    // Not even an empty group is left behind.
    EXPECT_FALSE(temp.Config().HasGroup(wxT("/Other")));
}

TEST(StyleTableConfig, MissingGroupLoadsNothingAndAsksNothing)
{
    twtest::TempConfig temp;
    // Stands in for the message box before loading starts, so that a question could not stop the
    // test.
    twtest::ScriptedMessageBox boxes;
    TwEditorStyles styles(true);
    EXPECT_EQ(styles.LoadConfig(temp.Config(), STYLES_GROUP), "");
    EXPECT_TRUE(styles.IsEqualTo(TwEditorStyles(true)));
    // The same empty answer for a handle that has no table.
    EXPECT_EQ(TwEditorStyles().LoadConfig(temp.Config(), STYLES_GROUP), "");
}
