// A line of a file as the debugger loaded it, found in the document after the
// edits made since: the lines the edits moved, joined or took away whole.
#include "app/breakpoint_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const wxString FILE_A = wxT("/work/a.rb");

LineEdit Added(int line0, int n, bool pushesLine)
{
    LineEdit edit;
    edit.line0 = line0;
    edit.n = n;
    edit.pushesLine = pushesLine;
    return edit;
}

// Takes n as a positive count and stores it negated. The range names the lines that vanish whole,
// both ends included; left empty, the lines are joined and none is reported as removed.
LineEdit Removed(int line0, int n, LineRange whole = {})
{
    LineEdit edit;
    edit.line0 = line0;
    edit.n = -n;
    edit.removedWhole = whole;
    return edit;
}

} // namespace

TEST(EditsSinceLoad, LinesOfTheFileAsLoadedAreFoundWhereTheEditsPutThem)
{
    const struct
    {
        const char* what;
        std::vector<LineEdit> edits;
        // zero-based lines 0..5 as loaded: where each is now, -1 when removed
        std::vector<int> now;
    } cases[] = {
        {"no edit", {}, {0, 1, 2, 3, 4, 5}},
        {"Enter at the start of line 2", {Added(2, 1, true)}, {0, 1, 3, 4, 5, 6}},
        {"Enter inside line 2", {Added(2, 1, false)}, {0, 1, 2, 4, 5, 6}},
        {"three lines pasted at line 0's start", {Added(0, 3, true)}, {3, 4, 5, 6, 7, 8}},
        {"Backspace joining line 4 to line 3", {Removed(3, 1)}, {0, 1, 2, 3, 3, 4}},
        {"lines 2 and 3 deleted whole", {Removed(2, 2, {2, 3})}, {0, 1, -1, -1, 2, 3}},
        {"from inside line 1 to inside line 3", {Removed(1, 2, {2, 2})}, {0, 1, -1, 1, 2, 3}},
        {"Enter at line 2's start, then undone",
         {Added(2, 1, true), Removed(2, 1, {2, 2})},
         {0, 1, 2, 3, 4, 5}},
        {"line 1 deleted, then a line typed above",
         {Removed(1, 1, {1, 1}), Added(0, 1, true)},
         {1, -1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EditsSinceLoad edits;
        for (const LineEdit& edit : c.edits)
            edits.Record(FILE_A, edit);
        std::vector<int> now;
        for (int line0 = 0; line0 < 6; ++line0) {
            const LineAfterEdit after = edits.LineNow(FILE_A, line0);
            // A removed line has no place in the document, so -1 stands for it in the list.
            now.push_back(after.removed ? -1 : after.line0);
            EXPECT_EQ(edits.LineNow(wxT("/work/b.rb"), line0).line0, line0) << "other files";
        }
        EXPECT_EQ(now, c.now);
        edits.Forget(FILE_A);
        EXPECT_EQ(edits.LineNow(FILE_A, 4).line0, 4) << "a file opened afresh";
    }
}
