// Columns a line takes on screen, and preprocessor line classification and matching.
#include "editor/line_columns.h"
#include "editor/preprocessor_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(LineColumns, TabsExpandAndControlCharactersCountTheirNames)
{
    const struct
    {
        const char* name;
        const char* bytes;
        size_t length;
        int tabWidth;
        bool mnemonics;
        int expected;
    } cases[] = {
        {"plain text", "abc", 3, 4, true, 3},
        {"tab at the start adds a whole stop", "\tab", 3, 4, false, 7},
        {"tab after text adds up to the next stop", "ab\tc", 4, 4, false, 6},
        {"two tabs", "\t\t", 2, 4, false, 9},
        {"tab width 1 expands nothing", "\t\x01", 2, 1, true, 2},
        {"NUL shown as its name", "a\0b", 3, 4, true, 5},
        {"BS, CR and LF are two letters", "\b\r\n", 3, 4, true, 6},
        {"ESC is three letters, FS two", "\x1b\x1c", 2, 4, true, 5},
        {"control characters as symbols count one", "\x1b\x1c", 2, 4, false, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandedLineColumns(c.bytes, c.length, c.tabWidth, c.mnemonics), c.expected)
            << c.name;
}

TEST(LineColumns, MnemonicLengthsOfAllControlCodes)
{
    const int expected[32] = {3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2,
                              3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 3, 3, 2, 2, 2, 2};
    for (int code = 0; code < 32; ++code)
        EXPECT_EQ(ControlMnemonicLength(code), expected[code]) << code;
    EXPECT_EQ(ControlMnemonicLength(32), 0);
}

namespace {
const wxString kStart = "if ifdef ifndef";
const wxString kMiddle = "else elif";
const wxString kEnd = "endif";

int Classify(const wxString& line, const wxString& symbol = "#")
{
    return ClassifyPreprocessorLine(line, symbol, kStart, kMiddle, kEnd);
}
} // namespace

TEST(PreprocessorLines, ClassifiesByTheWordAfterTheSymbol)
{
    const struct
    {
        const char* line;
        int expected;
    } cases[] = {
        {"#if X", PREPROCESSOR_START},
        {"  #  ifdef X", PREPROCESSOR_START},
        {"#else", PREPROCESSOR_MIDDLE},
        {"\t#elif Y\n", PREPROCESSOR_MIDDLE},
        {"#endif // X", PREPROCESSOR_END},
        {"#define X", PREPROCESSOR_NONE},
        {"int x;", PREPROCESSOR_NONE},
        {"#", PREPROCESSOR_NONE},
        {"", PREPROCESSOR_NONE},
        // Looked up as a substring of the lists, as the language tables expect.
        {"#ifn", PREPROCESSOR_START},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Classify(c.line), c.expected) << c.line;
    // Without a one-character symbol the word itself is looked up.
    EXPECT_EQ(Classify("if x", ""), PREPROCESSOR_START);
    EXPECT_EQ(Classify("#if x", "##"), PREPROCESSOR_NONE);
}

TEST(PreprocessorLines, FindsThePartnerSteppingOverNestedBlocks)
{
    const std::vector<const char*> lines = {
        "#if A",  // 0
        "#if B",  // 1
        "x",      // 2
        "#else",  // 3
        "#endif", // 4
        "#else",  // 5
        "y",      // 6
        "#endif", // 7
        "z",      // 8
    };
    auto typeOf = [&](int n) { return Classify(lines[static_cast<size_t>(n)]); };
    const int count = static_cast<int>(lines.size());

    int line = 2;
    ASSERT_TRUE(
        FindPreprocessorLine(line, 1, PREPROCESSOR_MIDDLE, PREPROCESSOR_END, count, typeOf));
    EXPECT_EQ(line, 3);

    line = 1; // from the inner #if, its own #else
    ASSERT_TRUE(
        FindPreprocessorLine(line, 1, PREPROCESSOR_MIDDLE, PREPROCESSOR_END, count, typeOf));
    EXPECT_EQ(line, 3);

    line = 6; // upwards from y, over the nested block, to the outer #else
    ASSERT_TRUE(
        FindPreprocessorLine(line, -1, PREPROCESSOR_START, PREPROCESSOR_MIDDLE, count, typeOf));
    EXPECT_EQ(line, 5);

    line = 4; // upwards from the inner #endif, the nested part is skipped
    ASSERT_TRUE(
        FindPreprocessorLine(line, -1, PREPROCESSOR_START, PREPROCESSOR_MIDDLE, count, typeOf));
    EXPECT_EQ(line, 3);

    line = 7; // downwards from the last #endif there is nothing
    EXPECT_FALSE(
        FindPreprocessorLine(line, 1, PREPROCESSOR_MIDDLE, PREPROCESSOR_END, count, typeOf));
    EXPECT_EQ(line, 8);

    line = 0; // the first line is not a starting point
    EXPECT_FALSE(
        FindPreprocessorLine(line, 1, PREPROCESSOR_MIDDLE, PREPROCESSOR_END, count, typeOf));
    EXPECT_EQ(line, 0);
}
