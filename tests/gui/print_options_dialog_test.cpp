// The print options dialog: filled from the editor, confirmed into the
// preferences or the control, and left alone on Cancel.
#include "dialogs/print_options_dialog.h"
#include "dialogs/print_options_layout.h"
#include "editor_window_fixture.h"
#include "modal_dialog_script.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>

namespace {

// Tests the print options dialog through the editor's own entry point. A ModalScript is set up
// first, EditPrintOptions then opens the dialog, the script reads or changes it and presses a
// button, and the checks that follow read m_prefs and m_editor. The scripts therefore have to
// exist before the call that opens the dialog. The last test needs no script, as it builds the
// dialog itself and never shows it.
struct PrintSettings
{
    const char* name;
    int colourMode;
    int magnification;
    // 0 is no wrap, 1 word wrap, 2 character wrap; the dialog's tick box only tells 0 from the
    // other two.
    int wrapMode;
    int lineNumbers;
};

// Every value of each choice, both ends of the scale and all three wrap modes.
const PrintSettings ROUND_TRIPS[] = {
    {"normal, smallest, no wrap, as editor", wxSTC_PRINT_NORMAL, -20, 0, 0},
    {"invert light, largest, word wrap, never", wxSTC_PRINT_INVERTLIGHT, 20, 1, 1},
    {"black on white, zero, character wrap, always", wxSTC_PRINT_BLACKONWHITE, 0, 2, 2},
    {"colour on white, default scale", wxSTC_PRINT_COLOURONWHITE, -2, 1, 0},
    {"colour on white except line numbers", wxSTC_PRINT_COLOURONWHITEDEFAULTBG, 7, 0, 2},
};

class PrintOptionsDialogTest : public EditorWindowTest
{
protected:
    // Through the preferences, which can hold every wrap mode.
    void SetPrintPrefs(const PrintSettings& settings)
    {
        // The four writes form one batch: the first three pass false and the last passes true, so
        // a further setting belongs before the last one.
        m_prefs.SetPrefInt(TWE_PREF_PRINT_COLOUR_MODE, settings.colourMode, false);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_MAGNIFICATION, settings.magnification, false);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_WRAP_MODE, settings.wrapMode, false);
        m_prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, settings.lineNumbers, true);
    }
};

} // namespace

TEST_F(PrintOptionsDialogTest, EverySettingSurvivesOpeningAndConfirming)
{
    for (const PrintSettings& row : ROUND_TRIPS) {
        SCOPED_TRACE(row.name);
        SetPrintPrefs(row);
        // The numbers start at values that no row holds (99 is beyond the scale's 20), so a script
        // that did not run fails the comparisons below.
        bool ticked = false;
        int shownColour = -1, shownScale = 99, shownLines = -1;
        twtest::ModalScript script({[&](wxDialog& dialog) {
            auto& options = dynamic_cast<TwEditorPrintOptionsDialog&>(dialog);
            EXPECT_EQ(options.GetTitle(), "Printout options");
            EXPECT_EQ(options.GetName(), "dialog");
            shownColour = options.GetPrintColourMode();
            shownScale = options.GetPrintMagnification();
            ticked = options.GetPrintWrapMode();
            shownLines = options.GetPrintLinenumbers();
            // Scrambled behind the dialog, so that only what it read and
            // gives back can reach the preferences again.
            for (int pref : {TWE_PREF_PRINT_COLOUR_MODE, TWE_PREF_PRINT_MAGNIFICATION,
                             TWE_PREF_PRINT_LINENUMBERS})
                m_prefs.SetPrefInt(pref, 9, false);
            twtest::PressButton(dialog, wxID_OK);
        }});
        EXPECT_TRUE(m_editor->EditPrintOptions());
        EXPECT_EQ(shownColour, row.colourMode);
        EXPECT_EQ(shownScale, row.magnification);
        // Modes 1 and 2 both show as a ticked box.
        EXPECT_EQ(ticked, row.wrapMode != 0);
        EXPECT_EQ(shownLines, row.lineNumbers);
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_COLOUR_MODE), row.colourMode);
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_MAGNIFICATION), row.magnification);
        // The box gives back only true or false, so the exact mode has to come from elsewhere:
        // with character wrap, 2 shows as ticked and must still be 2 after OK, not 1. That is why
        // the wrap mode is not among the scrambled preferences.
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_WRAP_MODE), row.wrapMode);
        EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_LINENUMBERS), row.lineNumbers);
        // The control itself prints only without or with word wrap.
        EXPECT_EQ(m_editor->GetPrintWrapMode(), row.wrapMode == 1 ? 1 : 0);
    }
}

TEST_F(PrintOptionsDialogTest, ChangesReachThePreferencesOnOkOnly)
{
    // Each starting value differs from what the change below sets, so a setting that was wrongly
    // kept or wrongly written shows up.
    SetPrintPrefs({"character wrap", wxSTC_PRINT_NORMAL, 3, 2, 0});
    auto change = [](wxDialog& dialog) {
        auto& options = dynamic_cast<TwEditorPrintOptionsDialog&>(dialog);
        options.SetPrintColourMode(wxSTC_PRINT_BLACKONWHITE);
        options.SetPrintMagnification(-5);
        options.SetPrintWrapMode(false);
        options.SetPrintLinenumbers(1);
    };
    {
        // Cancel comes before OK because it has to leave the starting values in place for the
        // second run. The block ends this script before the next one is set up.
        twtest::ModalScript script({twtest::Inspect(change, twtest::Cancel())});
        EXPECT_FALSE(m_editor->EditPrintOptions());
    }
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_MAGNIFICATION), 3) << "cancel keeps all";
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_WRAP_MODE), 2);

    {
        twtest::ModalScript script({twtest::Inspect(
            change, [](wxDialog& dialog) { twtest::PressButton(dialog, wxID_OK); })});
        EXPECT_TRUE(m_editor->EditPrintOptions());
    }
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_COLOUR_MODE), wxSTC_PRINT_BLACKONWHITE);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_MAGNIFICATION), -5);
    // Mode 2 opened with the box ticked; clearing it gives 0, whereas an untouched box would have
    // kept 2.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_WRAP_MODE), 0) << "a cleared box ends wrapping";
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_LINENUMBERS), 1);
    EXPECT_EQ(m_editor->GetPrintMagnification(), -5) << "every editor updated";
}

TEST_F(PrintOptionsDialogTest, WithoutPreferencesOnlyTheControlChanges)
{
    // Empty preferences take the place of m_prefs in the editor, while m_prefs itself lives on so
    // that the last two checks can show that nothing was written to it.
    m_editor->RegisterPrefs(TwEditorPrefs());
    // Neither the default of -2 nor the 6 set in the dialog, so the final value can only come from
    // the confirmed dialog.
    m_editor->SetPrintMagnification(1);
    twtest::ModalScript script({[](wxDialog& dialog) {
        auto& options = dynamic_cast<TwEditorPrintOptionsDialog&>(dialog);
        EXPECT_EQ(options.GetPrintLinenumbers(), 0) << "as shown in editor";
        options.SetPrintMagnification(6);
        options.SetPrintWrapMode(true);
        options.SetPrintLinenumbers(2);
        twtest::PressButton(dialog, wxID_OK);
    }});
    // The script above runs only inside EditPrintOptions, so this still takes effect before the
    // dialog opens, and the tick counts as a new one.
    m_editor->SetPrintWrapMode(0);
    EXPECT_TRUE(m_editor->EditPrintOptions());
    EXPECT_EQ(m_editor->GetPrintMagnification(), 6);
    EXPECT_EQ(m_editor->GetPrintWrapMode(), wxSTC_WRAP_WORD) << "a newly ticked box wraps words";
    // Still the values from before: the dialog was confirmed with 2 and 6.
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_LINENUMBERS), 0);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_MAGNIFICATION), -2);
}

TEST_F(PrintOptionsDialogTest, OtherParentsGetDefaultsAndBadChoicesAreIgnored)
{
    // The parent is the frame and not an editor, so there are no settings to read and the dialog
    // shows its defaults.
    TwEditorPrintOptionsDialog dialog(m_frame);
    EXPECT_EQ(dialog.GetPrintMagnification(), -2);
    EXPECT_EQ(dialog.GetPrintColourMode(), wxSTC_PRINT_COLOURONWHITE);
    EXPECT_FALSE(dialog.GetPrintWrapMode());
    EXPECT_EQ(dialog.GetPrintLinenumbers(), 0);
    EXPECT_NE(dialog.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(dialog.FindWindow(wxID_CANCEL), nullptr);

    // One past each end of the five colour modes, 0 to 4.
    for (int bad : {5, -1})
        dialog.SetPrintColourMode(bad);
    // The valid choices are 0 to 2; an accepted 3 or -1 would show in the last check, which
    // expects the 0 from before.
    dialog.SetPrintLinenumbers(3);
    dialog.SetPrintLinenumbers(-1);
    EXPECT_EQ(dialog.GetPrintColourMode(), wxSTC_PRINT_COLOURONWHITE);
    EXPECT_EQ(dialog.GetPrintLinenumbers(), 0);
}
