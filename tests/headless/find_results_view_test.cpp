// The shown lines of the find-all results: what is joined and where the file
// name and the line number lie in each line.
#include "dialogs/find_results_view.h"
#include "editor/find_results.h"

#include <gtest/gtest.h>

TEST(FindResultsText, JoinsTheShownPartsAndFindsTheirFields)
{
    wxArrayString entries;
    entries.Add(FormatFindResultLine(7, 0, 1, wxT("main.rb"), 12, wxT("x = 1\n")));
    entries.Add(FormatFindResultLine(7, 9, 10, wxT("a (1).rb"), 3, wxT("f(x)\n")));
    entries.Add(FormatFindResultLine(8, 4, 5, wxT("\u00e9t\u00e9.rb"), 12345, wxT("(y)")));
    const FindResultsText joined = JoinFindResults(entries);

    const std::string expected = "main.rb (  12) x = 1\n"
                                 "a (1).rb (   3) f(x)\n"
                                 "\xc3\xa9t\xc3\xa9.rb (12345) (y)\n";
    EXPECT_EQ(joined.text, expected);
    ASSERT_EQ(joined.lineStarts.size(), 3u);
    EXPECT_EQ(joined.lineStarts[1], 21u);
    EXPECT_EQ(joined.lineStarts[2], 42u);

    const struct
    {
        size_t fileLength;
        size_t numberOffset;
        size_t numberLength;
    } parts[] = {
        {7, 8, 6}, // "main.rb", "(  12)"
        {8, 9, 6}, // a "(" in the file name is not the number's
        {8, 9, 7}, // bytes, not characters; a number wider than four
    };
    for (size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(joined.parts[n].fileLength, parts[n].fileLength) << n;
        EXPECT_EQ(joined.parts[n].numberOffset, parts[n].numberOffset) << n;
        EXPECT_EQ(joined.parts[n].numberLength, parts[n].numberLength) << n;
    }

    // Nothing to style on a line without the number field.
    const FindResultLineParts none = SplitFindResultLine("no fields here");
    EXPECT_EQ(none.fileLength, 0u);
    EXPECT_EQ(none.numberLength, 0u);
    EXPECT_TRUE(JoinFindResults(wxArrayString()).text.empty());

    // Characters beyond the basic plane come out as four bytes.
    wxArrayString wide;
    wide.Add(FormatFindResultLine(1, 0, 1, wxT("f"), 1, wxString::FromUTF8("\xf0\x9f\x98\x80\n")));
    EXPECT_EQ(JoinFindResults(wide).text, "f (   1) \xf0\x9f\x98\x80\n");
}

// The entry of a match on a document's last line carries no line end; it must
// not run into the entry after it.
TEST(FindResultsText, EveryEntryIsOneLineWithOrWithoutItsOwnLineEnd)
{
    wxArrayString entries;
    entries.Add(FormatFindResultLine(1, 3, 4, wxT("alpha.rb"), 11, wxT("farewell(\"world\")")));
    entries.Add(FormatFindResultLine(2, 4, 5, wxT("beta.rb"), 2, wxT("puts(2)\r\n")));
    entries.Add(FormatFindResultLine(2, 9, 10, wxT("beta.rb"), 3, wxT("x(\r")));
    entries.Add(FormatFindResultLine(3, 0, 1, wxT("gamma.rb"), 1, wxT("(")));
    const FindResultsText joined = JoinFindResults(entries);
    EXPECT_EQ(joined.text, "alpha.rb (  11) farewell(\"world\")\n"
                           "beta.rb (   2) puts(2)\r\n"
                           "beta.rb (   3) x(\r"
                           "gamma.rb (   1) (\n");
    ASSERT_EQ(joined.lineStarts.size(), 4u);
    EXPECT_EQ(joined.lineStarts[1], 34u);
    EXPECT_EQ(joined.text.compare(joined.lineStarts[3], 8, "gamma.rb"), 0);
}
