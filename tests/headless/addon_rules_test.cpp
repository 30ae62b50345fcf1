// The add-ons' rules that need no window: stored abbreviation templates,
// expansion text and caret, drag-scroll steps and settings.
#include "addons/abbreviation_templates.h"
#include "addons/drag_scroll_rules.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/sstream.h>

// Checks the add-on rules as plain function calls, with no window behind them. The template tests
// encode and decode strings, then expand them with a given indent and line end. The scroll and
// expansion tests run tables of inputs through one function and report a failing row by its
// behaviour text. The settings test reads and writes through configurations held in memory
// streams, so it touches no file.
TEST(AbbreviationTemplates, StoredFormReadsBackExactly)
{
    // The fifth text holds a real backslash followed by the letter n. It survives only because
    // encoding doubles the backslash; otherwise decoding would turn the pair into a line feed.
    for (const wchar_t* text :
         {L"if (|)\r\n\t\nelse\r\n\t\nend;\n", L"puts \"a\\nb\\tc\\\\\" |", L"\\", L"a\\",
          L"\\n literal, then\na line feed", L"x | y | z", L"caf\u00e9 \u20ac|"}) {
        EXPECT_EQ(DecodeAbbreviationTemplate(EncodeAbbreviationTemplate(text)), wxString(text));
    }
    // Control characters never reach the file as themselves.
    const wxString stored = EncodeAbbreviationTemplate(wxT("a\r\n\tb\\n"));
    EXPECT_EQ(stored, wxT("a\\r\\n\\tb\\\\n"));
    // Older files wrote backslashes alone: one before another letter stays.
    EXPECT_EQ(DecodeAbbreviationTemplate(wxT("\\d+\\n")), wxT("\\d+\n"));
}

TEST(AbbreviationTemplates, ExpansionIndentsAndPlacesTheCaret)
{
    // The indent goes after every line end, even the last, but not before the first line. The
    // caret is an offset into the finished text, after line ends are converted: "a\nb\r\nc|" with
    // CR LF gives 1 + 2 + 1 + 2 + 1 = 7.
    const struct
    {
        const char* behaviour;
        const wchar_t* text;
        const wchar_t* indent;
        const wchar_t* eol;
        const wchar_t* expected;
        // -1 stands for a template without a bar, since 0 is a valid caret place.
        int caret;
    } cases[] = {
        {"each line feed takes the indent", L"if (|)\n\t\nend\n", L"  ", L"\n",
         L"if ()\n  \t\n  end\n  ", 4},
        {"CR LF in an LF document becomes LF", L"a|\r\nb\nc", L"\t", L"\n", L"a\n\tb\n\tc", 1},
        {"LF in a CR LF document becomes CR LF", L"a\nb\r\nc|", L"", L"\r\n", L"a\r\nb\r\nc", 7},
        {"every kind of line end in a CR document", L"a\rb\nc\r\nd", L" ", L"\r", L"a\r b\r c\r d",
         -1},
        {"no bar: no caret place", L"# note", L"    ", L"\n", L"# note", -1},
        {"the first bar only", L"a|b|c", L"", L"\n", L"ab|c", 1},
        {"characters outside ASCII count as one", L"\u00e9\u20ac|x", L"", L"\n", L"\u00e9\u20acx",
         2},
    };
    for (const auto& c : cases) {
        const AbbreviationExpansion expansion = ExpandAbbreviation(c.text, c.indent, c.eol);
        EXPECT_EQ(expansion.text, wxString(c.expected)) << c.behaviour;
        EXPECT_EQ(expansion.caret, c.caret) << c.behaviour;
    }
    EXPECT_EQ(DefaultAbbreviations().size(), 10u);
}

TEST(DragScrollRules, StepsFollowThePointer)
{
    // Only the longer axis scrolls, and fractions are dropped: 7 * 0.3 = 2.1 gives 2 lines,
    // negated by direction -1. The boosted row fits 75 * (0.3 + 1) = 97.5, hence 97.
    const struct
    {
        const char* behaviour;
        int dx, dy;
        double ratio;
        int sensitivity, direction;
        int columns, lines;
        // Separate from whether anything scrolls: the last row scrolls 16 lines yet keeps its
        // reference, its unboosted distance being 4 * 0.1 = 0.4.
        bool moves;
    } cases[] = {
        {"inside one unit: nothing, reference stays", 0, 3, 0.3, 5, -1, 0, 0, false},
        {"7 pixels down: 2 lines towards the start", 0, 7, 0.3, 5, -1, 0, -2, true},
        {"75 pixels: boosted by 1", 0, 75, 0.3, 5, -1, 0, -97, true},
        {"opposite direction", 0, 7, 0.3, 5, 1, 0, 2, true},
        {"wider than high: columns", -20, 5, 0.3, 5, -1, 6, 0, true},
        {"a tie scrolls lines", 10, -10, 0.3, 5, -1, 0, 3, true},
        {"top sensitivity boosts every pixel", 0, 4, 0.1, 10, 1, 0, 16, false},
    };
    for (const auto& c : cases) {
        const DragScrollStep step =
            ComputeDragScrollStep(c.dx, c.dy, c.ratio, c.sensitivity, c.direction);
        EXPECT_EQ(step.columns, c.columns) << c.behaviour;
        EXPECT_EQ(step.lines, c.lines) << c.behaviour;
        EXPECT_EQ(step.moveReference, c.moves) << c.behaviour;
    }
}

TEST(DragScrollRules, StoredSettingsAreClampedAndAllWritten)
{
    // Each number lies outside its range, so the checks below show the nearest limit, and 7 reads
    // as a plain true.
    wxStringInputStream in(wxT("[DragScroll]\nMouseDragScrollEnabled=0\nMouseEditorFocusEnabled=7\n"
                               "MouseDragDirection=5\nMouseDragKey=-3\n"
                               "MouseDragSensitivity=40\nMouseToLineRatio=0\n"));
    wxFileConfig config(in);
    DragScrollSettings settings;
    ReadDragScrollSettings(config, wxT("/DragScroll"), settings);
    EXPECT_FALSE(settings.enabled);
    EXPECT_TRUE(settings.focusFollows);
    EXPECT_EQ(settings.direction, 1);
    EXPECT_EQ(settings.dragKey, 0);
    EXPECT_EQ(settings.sensitivity, 10);
    EXPECT_EQ(settings.lineRatio, 10);

    // A missing key keeps what the settings hold.
    wxStringInputStream empty(wxT(""));
    wxFileConfig none(empty);
    DragScrollSettings defaults;
    ReadDragScrollSettings(none, wxT("/DragScroll"), defaults);
    EXPECT_EQ(defaults.sensitivity, 5);
    EXPECT_EQ(defaults.lineRatio, 30);

    // Writes the clamped values, not the ones read: 7 comes back as 1 and 40 as 10.
    WriteDragScrollSettings(none, wxT("/DragScroll"), settings);
    wxStringOutputStream out;
    none.Save(out);
    EXPECT_EQ(out.GetString(),
              wxT("[DragScroll]\nMouseDragScrollEnabled=0\nMouseEditorFocusEnabled=1\n"
                  "MouseDragDirection=1\nMouseDragKey=0\nMouseDragSensitivity=10\n"
                  "MouseToLineRatio=10\n"));
}
