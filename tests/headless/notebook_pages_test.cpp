// Page titles, the name order of pages, search order over pages and the
// notebook's texts: the parts of the document notebook that need no window.
#include "windows/notebook_pages.h"

#include <gtest/gtest.h>

namespace {
// Decodes each literal as UTF-8, so a row holding non-ASCII text would read the same in any
// locale.
std::vector<wxString> Titles(std::initializer_list<const char*> titles)
{
    std::vector<wxString> list;
    for (const char* title : titles)
        list.push_back(wxString::FromUTF8(title));
    return list;
}
} // namespace

TEST(NotebookPages, TitlesTakeTheNameAfterThePlatformSeparator)
{
    // The title is what follows the last "/", with "*" in front when the page is modified. The
    // mark does not depend on a name being there: an empty path gives "*", and a path ending in
    // "/" gives an empty title.
    const struct
    {
        const char* path;
        bool modified;
        const char* title;
    } cases[] = {
        {"/home/u/src/a.rb", false, "a.rb"},
        {"/home/u/src/a.rb", true, "*a.rb"},
        {"plain.txt", false, "plain.txt"},
        {"", true, "*"},
        {"/home/u/dir/", false, ""},
        // A backslash is an ordinary character of a name on this platform.
        {"/tmp/a\\b.rb", false, "a\\b.rb"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageTitleOf(wxString::FromUTF8(c.path), c.modified), wxString::FromUTF8(c.title))
            << c.path;
}

TEST(NotebookPages, KeysCompareTitlesByCodeThenIndexAndEqualKeysAreEqual)
{
    // A key is the title without one leading "*", then "=" and the page index. The index ties the
    // key to its page and settles the order between equal titles.
    EXPECT_EQ(PageSortKey("*a.rb", 3), "a.rb=3");
    EXPECT_EQ(PageSortKey("**a.rb", 0), "*a.rb=0"); // only one mark is removed
    EXPECT_EQ(PageSortKey("x=y", 12), "x=y=12");

    const struct
    {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"a.rb=0", "b.rb=0", -1},
        {"Zed.rb=5", "apple.rb=0", -1}, // upper case sorts before lower case
        {"c.rb=2", "c.rb=999999", -1},
        {"c.rb=10", "c.rb=9", 1}, // numbers, not text
        {"c.rb=4", "c.rb=4", 0},  // a strict weak order: a key is not less than itself
        {"c.rb=x", "c.rb=1", 0},  // an unreadable number gives no order
        {"x=y=1", "x=z=0", -1},   // the last "=" separates the index
    };
    // Each row is compared both ways round, so an order of -1 must turn into 1 when the keys are
    // swapped. Rows of 0 must stay 0 in both directions.
    for (const auto& c : cases) {
        EXPECT_EQ(ComparePageKeys(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(ComparePageKeys(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST(NotebookPages, SortedOrderIgnoresTheModifiedMarkAndKeepsEqualTitlesInOrder)
{
    // The result lists old indexes in their new order. Without marks the titles are d, b, c, b, Z:
    // "Z.rb" (4) comes first as upper case, then the two "b.rb" pages (1, 3) as they stood, then 2
    // and 0.
    EXPECT_EQ(SortedPageOrder(Titles({"d.rb", "*b.rb", "c.rb", "b.rb", "Z.rb"})),
              (std::vector<int>{4, 1, 3, 2, 0}));
    EXPECT_EQ(SortedPageOrder(Titles({})), std::vector<int>{});
    EXPECT_EQ(SortedPageOrder(Titles({"a", "a", "a"})), (std::vector<int>{0, 1, 2}));
}

TEST(NotebookPages, NewPagePositionFollowsEveryEqualTitle)
{
    // The pages are already in name order, which the expected positions rely on. A name equal to a
    // title goes after it, mark or no mark: "d.rb" lands at 3, behind "*d.rb".
    const std::vector<wxString> pages = Titles({"b.rb", "c.rb", "*d.rb"});
    const struct
    {
        const char* name;
        int position;
    } cases[] = {
        {"a.rb", 0}, {"c.rb", 2}, {"ca.rb", 2}, {"d.rb", 3}, {"z.rb", 3}, {"B.rb", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SortedInsertPosition(pages, c.name), c.position) << c.name;
    EXPECT_EQ(SortedInsertPosition({}, "a.rb"), 0);
}

TEST(NotebookPages, SearchVisitsTheCurrentPageFirstThenWrapsOverThePages)
{
    // Each page is listed once, the current one first. Backward from 2 of 5 runs 2, 1, 0 and then
    // wraps to 4 and 3. With no current page (-1) or no pages the list is empty.
    EXPECT_EQ(PageSearchOrder(2, 5, true), (std::vector<int>{2, 3, 4, 0, 1}));
    EXPECT_EQ(PageSearchOrder(2, 5, false), (std::vector<int>{2, 1, 0, 4, 3}));
    EXPECT_EQ(PageSearchOrder(0, 1, true), (std::vector<int>{0}));
    EXPECT_TRUE(PageSearchOrder(-1, 3, true).empty());
    EXPECT_TRUE(PageSearchOrder(0, 0, false).empty());
}

TEST(NotebookPages, NextAndPreviousWrap)
{
    // A selection of -1 means none: next is then the first page and previous the last, 0 and 2 of
    // three. Without pages both are -1, so callers must be ready for an index that is no page.
    const struct
    {
        int selection;
        int count;
        int next;
        int previous;
    } cases[] = {
        {0, 3, 1, 2}, {2, 3, 0, 1}, {1, 3, 2, 0}, {-1, 3, 0, 2}, {0, 1, 0, 0}, {-1, 0, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NextPageIndex(c.selection, c.count), c.next) << c.selection << "/" << c.count;
        EXPECT_EQ(PreviousPageIndex(c.selection, c.count), c.previous)
            << c.selection << "/" << c.count;
    }
}

TEST(NotebookPages, MenuLabelsNumberPagesAndShowAmpersandsLiterally)
{
    // Page indexes count from 0 but labels from 1, padded to two places so that the names line up:
    // index 0 gives " 1", index 11 gives "12".
    EXPECT_EQ(PageMenuLabel(0, "a.rb"), " 1 : a.rb");
    EXPECT_EQ(PageMenuLabel(11, "*b.rb"), "12 : *b.rb");
    // A menu takes a single "&" as the mark of a mnemonic and shows "&&" as one ampersand, so each
    // one in a title is doubled.
    EXPECT_EQ(PageMenuLabel(2, "R&D & more.rb"), " 3 : R&&D && more.rb");
    EXPECT_EQ(EscapeMnemonics("&&"), "&&&&");
}

TEST(NotebookPages, DotNamesAndTheReplaceReport)
{
    // Only a last segment that is exactly "." or ".." counts; a name that merely starts with a
    // dot, such as ".hidden", is an ordinary one.
    EXPECT_TRUE(IsDotPathSegment("."));
    EXPECT_TRUE(IsDotPathSegment("/tmp/.."));
    EXPECT_FALSE(IsDotPathSegment("/tmp/.hidden"));
    EXPECT_FALSE(IsDotPathSegment("/tmp/x"));
    // The whole text is compared, line breaks included, so a change to the report's wording has to
    // be made here as well.
    EXPECT_EQ(ReplaceAllReport(3, "foo", "Foo", 1),
              "Replaced 3 occurances of\n'foo' with 'Foo'\nin 1 documents.");
    // A cancelled job says so, and what it replaced before it stopped.
    EXPECT_EQ(ReplaceAllReport(0, "foo", "Foo", 0, true),
              "Replace All was cancelled: nothing was replaced.");
    EXPECT_EQ(ReplaceAllReport(3, "foo", "Foo", 1, true),
              "Replace All was cancelled; the other documents are as they were.\n"
              "Replaced 3 occurances of\n'foo' with 'Foo'\nin 1 documents.");
}
