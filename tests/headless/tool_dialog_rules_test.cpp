// The window-free rules behind the tool dialogs and the printout: line-end
// summaries, file facts, list texts, insert modes, page geometry and the page
// count estimate, and the keys that move about a dialog.
#include "dialogs/dialog_keys.h"
#include "dialogs/document_facts.h"
#include "dialogs/editor_printout.h"
#include "dialogs/insert_text_dialog.h"
#include "dialogs/print_options_dialog.h"
#include "dialogs/windows_dialog.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/stc/stc.h>

#include <utility>

// Feeds plain values to the rule functions and compares the answers with ones worked out by hand,
// so no dialog is created. Where a rule has many cases they stand in a table, and a loop streams
// the row's name or input into the failure message. The tests share no state and can run in any
// order. Only the file facts touch the disk, inside a temporary directory of their own.
TEST(ToolDialogRules, EolSummaryNamesOnlyTheKindsThatOccur)
{
    struct Row
    {
        const char* name;
        int crlf, cr, lf;
        const char* expected;
    };
    // A kind with a count of zero is left out together with its separator, so 0, 2, 3 starts at
    // "CR" without a leading comma. The kinds keep the order CRLF, CR, LF whatever their counts.
    const Row rows[] = {
        {"none at all", 0, 0, 0, "none"},
        {"all three", 1, 1, 1, "CRLF (DOS/Win)=1, CR (Mac)=1, LF (Unix)=1"},
        {"only LF, no leading separator", 0, 0, 7, "LF (Unix)=7"},
        {"CR and LF", 0, 2, 3, "CR (Mac)=2, LF (Unix)=3"},
        {"CRLF and LF", 4, 0, 1, "CRLF (DOS/Win)=4, LF (Unix)=1"},
        {"only CR", 0, 5, 0, "CR (Mac)=5"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(EolSummary(row.crlf, row.cr, row.lf), row.expected) << row.name;
}

TEST(ToolDialogRules, FileFactsOfAMissingFileAreUnknown)
{
    twtest::TempDir dir;
    const DocumentFileFacts missing = ReadDocumentFileFacts(dir.File("gone.rb"));
    EXPECT_FALSE(missing.exists);
    // The size is -1 rather than 0, which keeps a missing file apart from an empty one.
    EXPECT_EQ(missing.size, -1);
    EXPECT_FALSE(missing.modified.IsValid());
    EXPECT_EQ(FormatFactTime(missing.modified, "<Unknown>"), "<Unknown>");

    const DocumentFileFacts present = ReadDocumentFileFacts(dir.Write("here.rb", "puts 1\n"));
    EXPECT_TRUE(present.exists);
    // Six characters and the line feed make 7 bytes.
    EXPECT_EQ(present.size, 7);
    EXPECT_TRUE(present.modified.IsValid());
    // The time is that of the write a moment ago, so only the absence of the fallback text can be
    // checked.
    EXPECT_NE(FormatFactTime(present.modified, "<Unknown>"), "<Unknown>");
}

TEST(ToolDialogRules, WindowsListRightAlignsThePageNumber)
{
    // The number is padded to three places: two blanks before 1, one before 12, none before 123.
    EXPECT_EQ(WindowsListItemText(1, "/tmp/a.rb"), "  1 : /tmp/a.rb");
    EXPECT_EQ(WindowsListItemText(12, "b"), " 12 : b");
    EXPECT_EQ(WindowsListItemText(123, "c"), "123 : c");
}

TEST(ToolDialogRules, RadioIdsGiveInsertModesAndAnythingElsePrepends)
{
    // The ids 10 to 13 stand for the four modes in this order; -1 and 14 lie outside them and fall
    // back to prepending.
    const std::pair<int, int> rows[] = {{10, INSERT_MODE_PREPEND}, {11, INSERT_MODE_APPEND},
                                        {12, INSERT_MODE_COLUMN},  {13, INSERT_MODE_SURROUND},
                                        {-1, INSERT_MODE_PREPEND}, {14, INSERT_MODE_PREPEND}};
    for (const auto& [id, mode] : rows)
        EXPECT_EQ(TwEditorInsertTextDialog::IdToInsertMode(id), mode) << id;
}

TEST(ToolDialogRules, WrapBoxKeepsCharacterWrapWhileTicked)
{
    EXPECT_EQ(ConfirmedPrintWrapMode(true, wxSTC_WRAP_CHAR), wxSTC_WRAP_CHAR);
    EXPECT_EQ(ConfirmedPrintWrapMode(true, wxSTC_WRAP_WORD), wxSTC_WRAP_WORD);
    // A ticked box must wrap somehow, so a mode of no wrapping becomes word wrap; unticked, the
    // former mode does not matter.
    EXPECT_EQ(ConfirmedPrintWrapMode(true, wxSTC_WRAP_NONE), wxSTC_WRAP_WORD);
    EXPECT_EQ(ConfirmedPrintWrapMode(false, wxSTC_WRAP_CHAR), wxSTC_WRAP_NONE);
}

TEST(ToolDialogRules, A4PageAt96DpiWithDefaultMargins)
{
    // A4 as a printer at 300 dpi and a preview at 1200 dpi give it.
    for (const auto& [pixels, ppi] :
         {std::pair(wxSize(2480, 3508), 300), std::pair(wxSize(9921, 14031), 1200)}) {
        const PrintPageGeometry geometry = ComputePrintPageGeometry(
            pixels, wxSize(ppi, ppi), wxSize(96, 96), wxPoint(20, 20), wxPoint(20, 20));
        // Pixels are scaled to 96 dpi and fractions dropped: 2480 * 96 / 300 = 793.6 and 9921 * 96
        // / 1200 = 793.68 both give 793. A margin of 20 mm is 20 / 25.4 * 96 = 75.59, so 75, which
        // leaves 793 - 2 * 75 = 643 across.
        EXPECT_EQ(geometry.page, wxRect(0, 0, 793, 1122)) << ppi;
        EXPECT_EQ(geometry.print, wxRect(75, 75, 643, 972)) << ppi;
    }

    // Margins wider than the page leave no room at all.
    const PrintPageGeometry squeezed = ComputePrintPageGeometry(
        wxSize(2480, 3508), wxSize(300, 300), wxSize(96, 96), wxPoint(150, 20), wxPoint(150, 20));
    // The width is not clamped to zero, so whoever uses the rectangle has to expect a negative
    // one.
    EXPECT_LT(squeezed.print.width, 0);
}

TEST(ToolDialogRules, PageEstimateGrowsWithTheShareOfLinesLeft)
{
    // The first two numbers are multiplied, divided by the third, and one is added: 20000 * 1 / 50
    // + 1 = 401. A third number of 0 is taken as 1, which avoids a division by zero.
    EXPECT_EQ(EstimatePageCount(20000, 1, 50), 401);
    EXPECT_EQ(EstimatePageCount(100, 2, 100), 3);
    EXPECT_EQ(EstimatePageCount(10, 1, 0), 11) << "no line laid out yet counts as one";
    // A long document on many pages: the product is past 32 bits.
    EXPECT_EQ(EstimatePageCount(3000000, 40000, 2999999), 40001);
}

// The keys that choose a line in a style preview move as in a list and stop
// at its ends; with a modifier, or any other key, they are the editor's.
TEST(ToolDialogRules, KeysChooseAPreviewLineAsInAList)
{
    struct Row
    {
        const char* name;
        // Lines count from 0, and a current line of -1 means none is chosen; page is how many
        // lines are shown at once.
        int current, key, modifiers, count, page;
        // The line to choose, from 0 to count - 1, or -1 when the key chooses none.
        int expected;
    };
    // A page step is one less than the lines shown, 0 + (5 - 1) = 4, but at least 1, or a preview
    // of a single line would never move.
    const Row rows[] = {
        {"down", 3, WXK_DOWN, wxMOD_NONE, 10, 5, 4},
        {"up", 3, WXK_UP, wxMOD_NONE, 10, 5, 2},
        {"up stops at the first line", 0, WXK_UP, wxMOD_NONE, 10, 5, 0},
        {"down stops at the last line", 9, WXK_DOWN, wxMOD_NONE, 10, 5, 9},
        {"page down keeps one line in view", 0, WXK_PAGEDOWN, wxMOD_NONE, 10, 5, 4},
        {"page up stops at the first line", 2, WXK_PAGEUP, wxMOD_NONE, 10, 5, 0},
        {"page down with one line shown", 0, WXK_PAGEDOWN, wxMOD_NONE, 10, 1, 1},
        {"home", 7, WXK_HOME, wxMOD_NONE, 10, 5, 0},
        {"end", 2, WXK_END, wxMOD_NONE, 10, 5, 9},
        {"keypad down", 3, WXK_NUMPAD_DOWN, wxMOD_NONE, 10, 5, 4},
        {"no line chosen yet", -1, WXK_DOWN, wxMOD_NONE, 10, 5, 0},
        {"a list without lines", 0, WXK_DOWN, wxMOD_NONE, 0, 5, -1},
        {"with Shift it selects text", 3, WXK_DOWN, wxMOD_SHIFT, 10, 5, -1},
        {"with Ctrl it scrolls", 3, WXK_END, wxMOD_CONTROL, 10, 5, -1},
        {"a letter", 3, 'A', wxMOD_NONE, 10, 5, -1},
        {"Tab", 3, WXK_TAB, wxMOD_NONE, 10, 5, -1},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChosenLineAfterKey(row.current, row.key, row.modifiers, row.count, row.page),
                  row.expected)
            << row.name;
}

// Tab alone or with Shift moves the focus; with Ctrl or Alt it is a key to record.
TEST(ToolDialogRules, OnlyTabAndShiftTabStepTheFocus)
{
    struct Row
    {
        const char* name;
        int key;
        bool shift, ctrl, alt;
        bool steps;
    };
    const Row rows[] = {
        {"Tab", WXK_TAB, false, false, false, true},
        {"Shift+Tab", WXK_TAB, true, false, false, true},
        {"Ctrl+Tab", WXK_TAB, false, true, false, false},
        {"Shift+Ctrl+Tab", WXK_TAB, true, true, false, false},
        {"Alt+Tab", WXK_TAB, false, false, true, false},
        {"a letter", 'A', false, false, false, false},
        {"Shift+Return", WXK_RETURN, true, false, false, false},
    };
    for (const Row& row : rows) {
        // A fresh event for each row keeps the modifiers of one row out of the next.
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = row.key;
        event.SetShiftDown(row.shift);
        event.SetControlDown(row.ctrl);
        event.SetAltDown(row.alt);
        EXPECT_EQ(IsFocusStepKey(event), row.steps) << row.name;
    }
}
