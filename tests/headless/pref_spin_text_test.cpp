// Reading a number typed into a preference's spin field against its range.
#include "dialogs/pref_page_prefs.h"

#include <gtest/gtest.h>

// Feeds typed texts to TwParseSpinText with the range -10 to 32 and checks both the verdict and
// the number handed back.
TEST(PrefSpinText, AcceptsOnlyWholeNumbersWithinTheRange)
{
    const struct
    {
        const char* text;
        bool accepted;
        int value;
    } cases[] = {
        {"4", true, 4},   {" 32 ", true, 32}, {"0", true, 0},    {"-10", true, -10},
        {"33", false, 0}, {"-11", false, 0},  {"", false, 0},    {"  ", false, 0},
        {"4x", false, 0}, {"x4", false, 0},   {"4.5", false, 0}, {"99999999999", false, 0},
    };
    for (const auto& c : cases) {
        // No row expects 12345, so finding it after a refusal shows the output was left alone.
        int value = 12345;
        const bool accepted = TwParseSpinText(wxString::FromUTF8(c.text), -10, 32, &value);
        EXPECT_EQ(accepted, c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : 12345) << '"' << c.text << '"';
    }
}
