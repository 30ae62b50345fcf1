// The main frame's rules without a window: title, status line and the saved
// frame rectangle.
#include "windows/frame_settings.h"

#include <gtest/gtest.h>

#include <climits>

// Checks the functions that build the main frame's title and status line and those that carry its
// rectangle to and from the configuration. ParseFrameRect and FormatFrameRect convert between a
// rectangle and its text of four numbers. FrameRectToRestore then clips a stored rectangle to the
// display and decides whether it is applied, while IsFrameRectWorthSaving makes the stricter
// choice of what may be stored. All of them work on plain values passed in, so no order of calls
// matters here.
TEST(FrameRules, Title)
{
    EXPECT_EQ(FrameTitle("P", true, false, "a.rb"), "P - a.rb");
    EXPECT_EQ(FrameTitle("P", true, true, "a.rb"), "P - *a.rb");
    EXPECT_EQ(FrameTitle("P", false, true, "a.rb"), "P");
}

TEST(FrameRules, StatusLine)
{
    // Line and column go in counted from zero and are shown plus one (41 becomes 42, 7 becomes 8),
    // while the line total and the character count are shown as given. Numbers are padded to six
    // places, the column to four, so the text keeps its length.
    EXPECT_EQ(StatusLineText(0, 1, 0, 0, false),
              "Line      1 of      1, Col    1, Chars      0  [INS]");
    EXPECT_EQ(StatusLineText(41, 1200, 7, 123456, true),
              "Line     42 of   1200, Col    8, Chars 123456  [OVR]");
}

TEST(FrameRules, ReadingTheSavedRectangle)
{
    const struct
    {
        const char* name;
        const char* text;
        bool ok;
        wxRect rect;
    } cases[] = {
        {"four numbers", "10,20,640,480", true, wxRect(10, 20, 640, 480)},
        {"negative and blanks", " -5, 0 ,300, 200", true, wxRect(-5, 0, 300, 200)},
        {"three numbers", "10,20,640", false, {}},
        {"five numbers", "1,2,3,4,5", false, {}},
        {"a word among them", "10,twenty,640,480", false, {}},
        {"a number with a tail", "10,20,640px,480", false, {}},
        {"an empty token", "10,,640,480", false, {}},
        {"empty", "", false, {}},
    };
    for (const auto& c : cases) {
        // No case expects this rectangle, so an untouched one can be told from one that was
        // written.
        wxRect rect(1, 2, 3, 4);
        EXPECT_EQ(ParseFrameRect(c.text, rect), c.ok) << c.name;
        // A refused entry leaves the rectangle alone.
        EXPECT_EQ(rect, c.ok ? c.rect : wxRect(1, 2, 3, 4)) << c.name;
    }
    EXPECT_EQ(FormatFrameRect(wxRect(-1, 2, 300, 400)), "-1,2,300,400");
}

TEST(FrameRules, RestoringTheRectangle)
{
    const wxRect display(0, 0, 1920, 1050);
    const wxRect current(100, 100, 680, 850);
    // Clipping comes before the size check, and both sides must then be at least 100. From y = 900
    // a height of 500 would end at 1400, so it is cut at 1050 and 150 remain; from y = 951 only 99
    // remain and the rectangle is refused. In the INT_MAX row, x + width does not fit an int, so
    // the edges need wider arithmetic.
    const struct
    {
        const char* name;
        wxRect stored;
        bool applied;
        wxRect result;
    } cases[] = {
        {"inside the display", {50, 60, 700, 500}, true, {50, 60, 700, 500}},
        {"left of the display is cut off", {-100, 10, 600, 500}, true, {0, 10, 500, 500}},
        {"below the display is cut off", {10, 900, 600, 500}, true, {10, 900, 600, 150}},
        {"50 wide", {10, 10, 50, 500}, false, {}},
        {"100 high after clipping", {10, 950, 600, 500}, true, {10, 950, 600, 100}},
        {"99 high after clipping", {10, 951, 600, 500}, false, {}},
        {"outside the display", {3000, 10, 600, 500}, false, {}},
        {"the current rectangle", current, false, {}},
        {"larger than any display", {1, 1, INT_MAX, INT_MAX}, true, {1, 1, 1919, 1049}},
        {"far to the left and huge", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, false, {}},
    };
    for (const auto& c : cases) {
        wxRect result;
        EXPECT_EQ(FrameRectToRestore(c.stored, display, current, result), c.applied) << c.name;
        // For a refused rectangle only the return value is checked, not what is left in result.
        if (c.applied) {
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
}

TEST(FrameRules, WhichRectanglesAreSaved)
{
    // Saving is stricter than restoring: a rectangle starting at -1 is not saved at all, though
    // restoring would merely cut off the part outside the display.
    EXPECT_TRUE(IsFrameRectWorthSaving(wxRect(0, 0, 100, 100)));
    EXPECT_FALSE(IsFrameRectWorthSaving(wxRect(-1, 0, 800, 600)));
    EXPECT_FALSE(IsFrameRectWorthSaving(wxRect(0, -1, 800, 600)));
    EXPECT_FALSE(IsFrameRectWorthSaving(wxRect(0, 0, 99, 600)));
    EXPECT_FALSE(IsFrameRectWorthSaving(wxRect(0, 0, 800, 99)));
}
