// The item rules without windows: states for sets of facts, and the place of
// the print preview on displays of several sizes.
#include "dialogs/print_jobs.h"
#include "editor/editor_item_rules.h"
#include "ui/command_ids.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Gathers the states by item id for lookup in the tests. A second state for the same id would
// overwrite the first in the map unnoticed, so the count is checked before the store.
std::map<int, bool> StatesOf(const EditorItemFacts& facts)
{
    std::map<int, bool> states;
    for (const EditorItemState& item : EditorItemStates(facts)) {
        EXPECT_EQ(states.count(item.id), 0u) << "one rule per item: " << item.id;
        states[item.id] = item.state;
    }
    return states;
}

} // namespace

TEST(EditorItemRules, ItemsWithoutAMenuOfTheEditorStillFollowTheirFacts)
{
    EditorItemFacts facts;
    facts.readOnly = true;
    facts.selected = true;
    std::map<int, bool> states = StatesOf(facts);
    EXPECT_TRUE(states[ID_TWE_COPY_PRIMARY]) << "copying needs no write access";
    EXPECT_FALSE(states[ID_TWE_PASTE_RECT]);
    // The check uses count because operator[] would insert false for a missing id, and the item
    // would look disabled instead of left out.
    EXPECT_EQ(states.count(ID_TWE_LINE_COPY), 0u) << "line copy is never touched";

    // Fresh facts, so that readOnly and selected from the first half don't carry over.
    facts = EditorItemFacts();
    facts.canPaste = true;
    states = StatesOf(facts);
    EXPECT_FALSE(states[ID_TWE_COPY_PRIMARY]);
    EXPECT_TRUE(states[ID_TWE_PASTE_RECT]);
    EXPECT_TRUE(states[ID_TWE_FIND_NEXT]) << "find next opens the dialog without a find text";
}

TEST(EditorItemRules, TheEOLLabelNamesTheModeShortly)
{
    for (const auto& [mode, label] : std::map<int, const char*>{
             {0, "&EOL Mode (CRLF)..."}, {1, "&EOL Mode (CR)..."}, {2, "&EOL Mode (LF)..."}}) {
        EditorLabelValues values;
        values.eolMode = mode;
        // Without this flag the test would pass when the labels lack the EOL item altogether, as
        // the comparison inside the loop would then not run.
        bool found = false;
        for (const EditorItemLabel& item : EditorItemLabels(values)) {
            if (item.id == ID_TWE_PREF_EOL_MODE) {
                EXPECT_EQ(item.label, label);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

TEST(PrintPreviewPlace, AtMost600By700LessTwentyOnEverySide)
{
    // The frame is capped at 600 by 700, cut to the area, and then loses 20 on both sides: 600 -
    // 40 = 560 and 700 - 40 = 660, or 500 - 40 = 460 and 400 - 40 = 360 on the small display. Its
    // corner is the area's corner plus 20, so an area starting at x 1920 gives 1940.
    const struct
    {
        const char* name;
        wxRect area;
        wxRect expected;
    } cases[] = {
        {"large display", wxRect(0, 0, 1920, 1080), wxRect(20, 20, 560, 660)},
        {"work area below a panel", wxRect(0, 32, 1920, 1048), wxRect(20, 52, 560, 660)},
        {"second display to the right", wxRect(1920, 0, 1280, 1024), wxRect(1940, 20, 560, 660)},
        {"small display", wxRect(0, 0, 500, 400), wxRect(20, 20, 460, 360)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewFrameRect(c.area), c.expected) << c.name;
}
