// The print options layout: its four controls, their ids, contents and tips.
#include "dialogs/dialog_layout.h"
#include "dialogs/print_options_layout.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/spinctrl.h>

#include <memory>

// Builds the layout on a bare dialog that is never shown, and finds each control by its window id
// to check its type, contents and starting state. The first test has the sizer attached to the
// dialog, the second gets it back unattached and walks down its nesting.
TEST(PrintOptionsLayout, BuildsTheFourControlsWithTheirIdsRangesAndTips)
{
    wxDialog dialog(nullptr, wxID_ANY, wxS("layout"));
    wxSizer* top = CreatePrintOptionsLayout(&dialog, true, true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(dialog.GetSizer(), top);

    // The cast gives null for a missing id and for a control of another class alike, and the
    // assertion stops the test before the pointer is used.
    auto* colour = wxDynamicCast(dialog.FindWindow(ID_TWE_PREFDLG_PRINT_COLOUR_MODE), wxChoice);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->GetCount(), 5u);
    EXPECT_EQ(colour->GetString(4), wxS("Color on white (except line nums)"));
    // The layout selects nothing; choosing an entry is left to the code that uses it.
    EXPECT_EQ(colour->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(colour->GetToolTipText(), wxS("Choose what colors to use for the printout"));
    EXPECT_EQ(colour->GetName(), wxS("choice"));

    auto* scale = wxDynamicCast(dialog.FindWindow(ID_TWE_PREFDLG_PRINT_MAGNIFICATION), wxSpinCtrl);
    ASSERT_NE(scale, nullptr);
    // The same ends, -20 and 20, that the dialog's round trip test uses.
    EXPECT_EQ(scale->GetMin(), -20);
    EXPECT_EQ(scale->GetMax(), 20);
    EXPECT_EQ(scale->GetValue(), -2);
    EXPECT_EQ(scale->GetName(), wxS("wxSpinCtrl"));

    auto* wrap = wxDynamicCast(dialog.FindWindow(ID_TWE_PREFDLG_PRINT_WRAP_MODE), wxCheckBox);
    ASSERT_NE(wrap, nullptr);
    EXPECT_FALSE(wrap->GetValue());
    EXPECT_EQ(wrap->GetToolTipText(), wxS("Wrap long lines when printing, else cut them off"));

    auto* lines = wxDynamicCast(dialog.FindWindow(ID_TWE_PREFDLG_PRINT_LINENUMBERS), wxChoice);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->GetCount(), 3u);
    EXPECT_EQ(lines->GetString(0), wxS("As shown in editor"));
    EXPECT_EQ(lines->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(lines->GetToolTip(), nullptr);
}

TEST(PrintOptionsLayout, SetSizerFalseStillReturnsTheWholeTree)
{
    wxDialog dialog(nullptr, wxID_ANY, wxS("layout"));
    // No window owns the sizer here, so the test must delete it. Declared after the dialog, it
    // goes first, while the controls still exist.
    std::unique_ptr<wxSizer> top(CreatePrintOptionsLayout(&dialog, false, false));
    EXPECT_EQ(dialog.GetSizer(), nullptr);
    ASSERT_NE(top, nullptr);
    // box sizer > static box sizer > grid of four labelled rows
    wxSizer* box = top->GetItem(size_t(0))->GetSizer();
    ASSERT_NE(box, nullptr);
    // The size_t picks the lookup by index; a plain 0 could also be a null window or sizer pointer
    // and would not compile.
    wxSizer* grid = box->GetItem(size_t(0))->GetSizer();
    ASSERT_NE(grid, nullptr);
    // Four rows of a label and a control each.
    EXPECT_EQ(grid->GetItemCount(), 8u);
    // Looked up by the window: sizer item ids are not window ids.
    EXPECT_NE(grid->GetItem(dialog.FindWindow(ID_TWE_PREFDLG_PRINT_LINENUMBERS)), nullptr);
}
