// The breakpoint list without windows: pairs, numbers, the debugger's lines,
// and how breakpoints follow lines added and removed.
#include "app/breakpoint_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

const wxString A = wxT("C:/work/a.rb");
const wxString B = wxT("C:/work/b.rb");

// The three parallel arrays with a view over them.
struct Lists
{
    wxArrayString files;
    wxArrayInt lines;
    wxArrayInt numbers;
    BreakpointList list{files, lines, numbers};

    // (line, number) of the file's entries, in list order.
    std::vector<std::pair<int, int>> Of(const wxString& file) const
    {
        std::vector<std::pair<int, int>> entries;
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i] == file)
                entries.emplace_back(lines[i], numbers[i]);
        return entries;
    }
};

using Entries = std::vector<std::pair<int, int>>;

} // namespace

TEST(BreakpointList, PairsAreUniqueAndNumberZeroIsANumber)
{
    Lists l;
    EXPECT_TRUE(l.list.Add(A, 10, 0));
    EXPECT_FALSE(l.list.Add(A, 10, 5));
    EXPECT_TRUE(l.list.Add(wxT("c:/work/a.rb"), 10, 1)) << "letter case makes another file";
    EXPECT_EQ(l.list.Find(A, 10), 0);

    EXPECT_EQ(l.list.Remove(A, 11), NO_BREAKPOINT_NUMBER);
    EXPECT_EQ(l.list.Count(), 2u);
    EXPECT_EQ(l.list.Remove(A, 10), 0) << "the debugger's breakpoint 0 is found";
    EXPECT_EQ(l.list.Find(A, 10), wxNOT_FOUND);

    EXPECT_FALSE(l.list.SetNumber(A, 10, 3));
    EXPECT_TRUE(l.list.SetNumber(wxT("c:/work/a.rb"), 10, 3));
    EXPECT_EQ(l.numbers[0], 3);
}

TEST(BreakpointList, DebuggerLines)
{
    // A backslash is a character of a name, never a separator.
    const BreakpointPlace place = SplitBreakpointPath(wxT("/My work\\x/a b\\c.rb"));
    EXPECT_EQ(place.folder, wxT("/My work\\x"));
    EXPECT_EQ(place.name, wxT("a b\\c.rb"));
    EXPECT_EQ(SplitBreakpointPath(wxT("/a.rb")).folder, wxT("/"));

    EXPECT_EQ(BreakLine(wxT("a.rb"), 10), wxT("break ./a.rb:10"));
    EXPECT_EQ(BreakLine(wxT("a b.rb"), 1), wxT("break ./a b.rb:1"));
    EXPECT_EQ(BreakLine(wxT("a\\ b.rb"), 2), wxT("break ./a\\\\ b.rb:2"));
    EXPECT_EQ(DeleteBreakpointLine(0), wxT("delete 0"));
    EXPECT_EQ(ChangeDirLine(wxT("C:/work")), wxT("Dir.chdir(\"C:/work\")"));
    // A folder name cannot end the Ruby string or interpolate into it.
    EXPECT_EQ(ChangeDirLine(wxT("/x\")#{y}")), wxT("Dir.chdir(\"/x\\\")\\#{y}\")"));

    EXPECT_TRUE(IsSingleLine(wxT("/a/b.rb")));
    EXPECT_FALSE(IsSingleLine(wxT("/a\nbreak 1")));
    EXPECT_FALSE(IsSingleLine(wxT("/a\rb")));
    // A message names such a file with its line breaks visible.
    EXPECT_EQ(LineBreaksShown(wxT("/a\nb\r\nc\\n.rb")), wxT("/a\\nb\\r\\nc\\n.rb"));
}

TEST(BreakpointList, ShiftMovesEveryEntryAndMergesThoseThatMeet)
{
    Lists l;
    l.list.Add(A, 11, 1);
    l.list.Add(A, 10, 2);
    l.list.Add(A, 4, 3);
    l.list.Add(B, 12, 4);
    // Moving line 10 onto line 11 before 11 moved would lose a breakpoint.
    EXPECT_TRUE(l.list.Shift(A, 10, 1));
    EXPECT_EQ(l.Of(A), (Entries{{12, 1}, {11, 2}, {4, 3}}));
    EXPECT_EQ(l.Of(B), (Entries{{12, 4}}));

    EXPECT_TRUE(l.list.Shift(A, 11, -1));
    EXPECT_EQ(l.Of(A), (Entries{{11, 1}, {10, 2}, {4, 3}}));
    // Two entries that land on one line become one; the earlier one stays.
    EXPECT_TRUE(l.list.Shift(A, 11, -1));
    EXPECT_EQ(l.Of(A), (Entries{{10, 1}, {4, 3}}));
    EXPECT_FALSE(l.list.Shift(A, 50, 3));

    EXPECT_EQ(l.list.RemoveInRange(A, 4, 9), 1);
    EXPECT_EQ(l.Of(A), (Entries{{10, 1}}));
}

TEST(BreakpointList, EntriesThatEditsTakeAwayAreCollectedByNumber)
{
    Lists l;
    for (int line : {3, 5, 7, 9})
        l.list.Add(A, line, line * 10);
    l.list.Add(B, 5, 99);
    std::vector<int> removed;
    l.list.CollectRemovedNumbers(&removed);

    // Lines deleted whole, then a merge of two entries that meet.
    EXPECT_EQ(l.list.RemoveInRange(A, 4, 6), 1);
    EXPECT_TRUE(l.list.Shift(A, 8, -2));
    EXPECT_EQ(l.Of(A), (Entries{{3, 30}, {7, 70}}));
    // Lines removed at line 3 (zero-based 2) merge their markers into it.
    EXPECT_TRUE(l.list.FollowLineEdit(A, 2, -4, {2}));
    EXPECT_EQ(l.Of(A), (Entries{{3, 30}}));
    EXPECT_EQ(removed, (std::vector<int>{50, 90, 70}));
    EXPECT_EQ(l.Of(B), (Entries{{5, 99}}));
}

TEST(BreakpointList, EntriesFollowTheEditorsMarkers)
{
    // Breakpoints on lines 3, 5, 8 and 12 of a.rb (zero-based 2, 4, 7, 11),
    // numbered 1 to 4, and one in b.rb; markers are zero-based.
    const struct
    {
        const char* edit;
        int line0;
        int n;
        std::vector<int> markers;
        Entries expected;
        bool changed;
    } cases[] = {
        {"enter typed inside line 5", 4, 1, {2, 4, 8, 12}, {{3, 1}, {5, 2}, {9, 3}, {13, 4}}, true},
        {"enter typed at the start of line 5",
         4,
         1,
         {2, 5, 8, 12},
         {{3, 1}, {6, 2}, {9, 3}, {13, 4}},
         true},
        {"three lines pasted above line 1",
         0,
         3,
         {5, 7, 10, 14},
         {{6, 1}, {8, 2}, {11, 3}, {15, 4}},
         true},
        {"edit below every breakpoint",
         20,
         2,
         {2, 4, 7, 11},
         {{3, 1}, {5, 2}, {8, 3}, {12, 4}},
         false},
        {"lines 6 and 7 deleted", 5, -2, {2, 4, 5, 9}, {{3, 1}, {5, 2}, {6, 3}, {10, 4}}, true},
        // Deleting from inside line 5 to inside line 8 joins them: the two
        // breakpoints become one where the control merged their markers.
        {"lines 5 to 8 joined", 4, -3, {2, 4, 8}, {{3, 1}, {5, 2}, {9, 4}}, true},
        {"line 3 joined to line 2", 1, -1, {1, 3, 6, 10}, {{2, 1}, {4, 2}, {7, 3}, {11, 4}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        Lists l;
        l.list.Add(A, 3, 1);
        l.list.Add(A, 5, 2);
        l.list.Add(A, 8, 3);
        l.list.Add(B, 5, 9);
        l.list.Add(A, 12, 4);
        EXPECT_EQ(l.list.FollowLineEdit(A, c.line0, c.n, c.markers), c.changed);
        EXPECT_EQ(l.Of(A), c.expected);
        EXPECT_EQ(l.Of(B), (Entries{{5, 9}}));
    }
}

TEST(BreakpointList, LinesDeletedWholeAreThoseWhoseTextAllGoes)
{
    // The text "aa\nbb\ncc\n\n": lines start at 0, 3, 6, 9 and 10; line 3 is
    // empty.
    const int starts[] = {0, 3, 6, 9, 10};
    const int ends[] = {2, 5, 8, 9, 10};
    const auto deletion = [&](int from, int to, int firstLine, int lastLine) {
        return TextDeletion{
            from, to, firstLine, starts[firstLine], lastLine, starts[lastLine], ends[lastLine]};
    };
    const struct
    {
        const char* edit;
        TextDeletion deletion;
        std::vector<int> gone;
    } cases[] = {
        {"lines 0 and 1 selected whole", deletion(0, 6, 0, 2), {0, 1}},
        {"line 1 joined to line 0", deletion(2, 3, 0, 1), {}},
        {"from inside line 0 to inside line 2", deletion(1, 7, 0, 2), {1}},
        {"line 0 and the text of line 1", deletion(0, 5, 0, 1), {0, 1}},
        {"line 2 up to the empty line 3", deletion(6, 9, 2, 3), {2}},
        {"the empty line 3 joined to line 2", deletion(8, 9, 2, 3), {}},
        {"text inside one line", deletion(0, 1, 0, 0), {}},
    };
    for (const auto& c : cases) {
        const LineRange lines = LinesDeletedWhole(c.deletion);
        std::vector<int> gone;
        for (int line = lines.first; line <= lines.last; ++line)
            gone.push_back(line);
        EXPECT_EQ(gone, c.gone) << c.edit;
        EXPECT_EQ(lines.IsEmpty(), c.gone.empty()) << c.edit;
    }
}

TEST(BreakpointList, MarkersWinWhereTheArithmeticDisagrees)
{
    Lists l;
    l.list.Add(A, 5, 1);
    l.list.Add(A, 9, 2);
    // The control put the markers elsewhere (say, a CR LF split): they count.
    EXPECT_TRUE(l.list.FollowLineEdit(A, 2, 1, {6, 10}));
    EXPECT_EQ(l.Of(A), (Entries{{7, 1}, {11, 2}}));

    // A document without markers (closed and opened again) keeps its entries,
    // moved by the edit.
    EXPECT_TRUE(l.list.FollowLineEdit(A, 0, 2, {}));
    EXPECT_EQ(l.Of(A), (Entries{{9, 1}, {13, 2}}));
}
