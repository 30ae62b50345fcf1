// Printing and export from an editor: printer and page settings shared by
// every editor, a cancelled print, the preview frame, and where the print
// options are kept. The toolkit's own print dialogs are used so that the
// tests can answer them.
#include "blank_printout.h"
#include "dialogs/print_jobs.h"
#include "editor_window_fixture.h"
#include "modal_dialog_script.h"

#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/display.h>
#include <wx/generic/prntdlgg.h>
#include <wx/print.h>

#include <memory>

namespace {

using twtest::BlankPrintout;

class EditorPrintTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // The native print dialogs run a loop of their own that the tests
        // cannot answer. The toolkit deletes the factory it replaces, so the
        // generic one stays for the rest of this process.
        wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    }
};

} // namespace

TEST_F(EditorPrintTest, PageMarginsStartAt20mmAndAreSharedByEveryEditor)
{
    TwEditor* second = NewEditor();
    wxString firstLeft, firstTop, secondLeft;
    twtest::ModalScript script({
        [&](wxDialog& dialog) {
            auto* setup = wxDynamicCast(&dialog, wxGenericPageSetupDialog);
            ASSERT_NE(setup, nullptr);
            firstLeft = setup->m_marginLeftText->GetValue();
            firstTop = setup->m_marginTopText->GetValue();
            setup->m_marginLeftText->SetValue("35");
            twtest::PressButton(dialog, wxID_OK);
        },
        [&](wxDialog& dialog) {
            auto* setup = wxDynamicCast(&dialog, wxGenericPageSetupDialog);
            ASSERT_NE(setup, nullptr);
            secondLeft = setup->m_marginLeftText->GetValue();
            setup->m_marginLeftText->SetValue("50");
            dialog.EndModal(wxID_CANCEL);
        },
    });
    EXPECT_TRUE(m_editor->SetupPrintPage());
    EXPECT_EQ(firstLeft, "20");
    EXPECT_EQ(firstTop, "20");
    EXPECT_EQ(SharedPageSetupData().GetMarginTopLeft(), wxPoint(35, 20));

    EXPECT_FALSE(second->SetupPrintPage()) << "cancelled";
    EXPECT_EQ(secondLeft, "35") << "the other editor starts from the same settings";
    EXPECT_EQ(SharedPageSetupData().GetMarginTopLeft(), wxPoint(35, 20)) << "nothing kept";
    EXPECT_EQ(SharedPageSetupData().GetMarginBottomRight(), wxPoint(20, 20));

    SharedPageSetupData().SetMarginTopLeft(wxPoint(20, 20));
}

TEST_F(EditorPrintTest, PrinterSetupIsWhereTheNextPrintStarts)
{
    EXPECT_EQ(SharedPrintData().GetPaperId(), wxPAPER_LETTER);
    TwEditor* second = NewEditor();
    // What the dialog shows of the printer settings, after optionally
    // choosing another orientation in it.
    auto printerDialog = [](wxDialog& dialog, int* seen, int choose) {
        auto* print = wxDynamicCast(&dialog, wxGenericPrintDialog);
        ASSERT_NE(print, nullptr);
        wxPrintData& data = print->GetPrintDialogData().GetPrintData();
        *seen = data.GetOrientation();
        if (choose)
            data.SetOrientation(static_cast<wxPrintOrientation>(choose));
        if (print->m_printToFileCheckBox)
            print->m_printToFileCheckBox->SetValue(false);
    };
    int seenByFirst = 0, seenBySecond = 0, seenByPrint = 0;
    twtest::ModalScript script({
        [&](wxDialog& dialog) {
            printerDialog(dialog, &seenByFirst, wxLANDSCAPE);
            twtest::PressButton(dialog, wxID_OK);
        },
        [&](wxDialog& dialog) {
            printerDialog(dialog, &seenBySecond, wxPORTRAIT);
            dialog.EndModal(wxID_CANCEL);
        },
        [&](wxDialog& dialog) {
            printerDialog(dialog, &seenByPrint, 0);
            dialog.EndModal(wxID_CANCEL);
        },
    });
    EXPECT_TRUE(m_editor->SetupPrinter());
    EXPECT_EQ(seenByFirst, wxPORTRAIT);
    EXPECT_EQ(SharedPrintData().GetOrientation(), wxLANDSCAPE);
    EXPECT_FALSE(second->SetupPrinter()) << "cancelled";
    EXPECT_EQ(seenBySecond, wxLANDSCAPE) << "the other editor starts from the same settings";
    EXPECT_EQ(SharedPrintData().GetOrientation(), wxLANDSCAPE) << "nothing kept";

    // A print that the user cancels prints nothing and says so.
    twtest::ScriptedMessageBox boxes;
    EXPECT_FALSE(RunPrintJob(m_editor, std::make_unique<BlankPrintout>()));
    EXPECT_EQ(seenByPrint, wxLANDSCAPE);
    EXPECT_TRUE(boxes.Shown().empty());

    SharedPrintData().SetOrientation(wxPORTRAIT);
}

TEST_F(EditorPrintTest, PreviewFrameIsPlacedOnTheDisplay)
{
    twtest::ScriptedMessageBox boxes;
    wxPreviewFrame* frame = OpenPrintPreview(m_editor, std::make_unique<BlankPrintout>(),
                                             std::make_unique<BlankPrintout>());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), "Print Preview");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetParent(), m_editor);
    const wxRect expected = PreviewFrameRect(wxDisplay(m_editor).GetClientArea());
    // Never narrower than its own buttons need.
    const wxSize size = frame->GetSize();
    EXPECT_EQ(size.x, std::max(expected.width, frame->GetEffectiveMinSize().x))
        << frame->GetEffectiveMinSize().x;
    EXPECT_EQ(size.y, expected.height);
    // Closing it, as the user would, ends the preview's hold on the other windows.
    frame->Close(true);
    twtest::PumpEvents();
    EXPECT_TRUE(m_frame->IsEnabled());
}

TEST_F(EditorPrintTest, WithoutAPrintoutOrExporterNothingIsShownAndNothingReported)
{
    twtest::ScriptedMessageBox boxes;
    twtest::ModalScript script({});
    m_editor->SetText("text");
    EXPECT_FALSE(RunPrintJob(m_editor, nullptr));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(EditorPrintTest, PrintOptionsGoToTheSharedPreferencesOrTheControl)
{
    auto* second = new TwEditor(m_frame, wxID_ANY);
    second->RegisterPrefs(m_prefs);
    m_editor->StorePrintOptions(wxSTC_PRINT_BLACKONWHITE, 4, false, 2);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_COLOUR_MODE), wxSTC_PRINT_BLACKONWHITE);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_MAGNIFICATION), 4);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_WRAP_MODE), 0);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_LINENUMBERS), 2);
    for (TwEditor* editor : {m_editor, second}) {
        EXPECT_EQ(editor->GetPrintColourMode(), wxSTC_PRINT_BLACKONWHITE);
        EXPECT_EQ(editor->GetPrintMagnification(), 4);
        EXPECT_EQ(editor->GetPrintWrapMode(), 0);
    }

    // Without a table only this control changes; the line numbers have no place.
    m_editor->RegisterPrefs(TwEditorPrefs());
    m_editor->StorePrintOptions(wxSTC_PRINT_COLOURONWHITE, -3, true, 1);
    EXPECT_EQ(m_editor->GetPrintColourMode(), wxSTC_PRINT_COLOURONWHITE);
    EXPECT_EQ(m_editor->GetPrintMagnification(), -3);
    EXPECT_EQ(m_editor->GetPrintWrapMode(), 1);
    EXPECT_EQ(second->GetPrintMagnification(), 4);
    EXPECT_EQ(m_prefs.GetPrefInt(TWE_PREF_PRINT_LINENUMBERS), 2);
}
