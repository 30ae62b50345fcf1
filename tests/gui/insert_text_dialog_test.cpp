// The insert-text dialog: its four modes on a table of texts, its remembered
// texts, mode and column, the state of its controls, and the character menu.
#include "desktop_session.h"
#include "dialogs/insert_text_dialog.h"
#include "dialogs/insert_text_layout.h"
#include "editor_window_fixture.h"
#include "modal_dialog_script.h"
#include "ui/command_ids.h"

#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>

namespace {

// Runs the insert-text dialog on an editor's text and checks its preview, the document and the
// history that outlives each dialog. Tests that need the command's full path hand a step to
// RunCommand, which opens the dialog modally and runs the step inside it; the others build the
// dialog directly and send it events. The history is shared by every dialog of the process, so
// each test starts from an empty one, while the runs within one test see what earlier runs
// confirmed.
class InsertTextDialogTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // Without this reset, texts confirmed by an earlier test would fill the boxes and break
        // the "first use" checks.
        TheInsertTextHistory() = InsertTextHistory();
    }

    // The result is dereferenced unchecked, so the id must belong to a combo box of this dialog.
    static wxComboBox& Combo(wxDialog& dialog, int id)
    {
        return *wxStaticCast(dialog.FindWindow(id), wxComboBox);
    }

    // Chooses a mode as a click on its radio button does.
    static void ChooseMode(wxDialog& dialog, int radioId)
    {
        auto* radio = wxStaticCast(dialog.FindWindow(radioId), wxRadioButton);
        // SetValue sends no event, so the click is built and processed by hand; the dialog's
        // handlers have run by the time ProcessEvent returns.
        radio->SetValue(true);
        wxCommandEvent click(wxEVT_RADIOBUTTON, radioId);
        click.SetEventObject(radio);
        dialog.GetEventHandler()->ProcessEvent(click);
    }

    // Runs the editor's command over its whole text with one step on the dialog.
    void RunCommand(const wxString& text, std::function<void(TwEditorInsertTextDialog&)> step)
    {
        m_editor->SetText(text);
        m_editor->SelectAll();
        // The script has to exist before the command starts, because the modal dialog holds up
        // ShowInsertTextDialog until something closes it.
        twtest::ModalScript script({[step](wxDialog& dialog) {
            step(dynamic_cast<TwEditorInsertTextDialog&>(dialog));
            // A step that pressed OK has already ended the modal loop. A step that only looked or
            // typed leaves the dialog open, and it is cancelled here so that the command can
            // return.
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        }});
        m_editor->ShowInsertTextDialog();
    }
};

} // namespace

TEST_F(InsertTextDialogTest, EachModeGivesTheSameTextInThePreviewAndTheDocument)
{
    struct Row
    {
        const char* name;
        int radio;
        int column;
        const char* prepend;
        const char* append;
        const char* text;
        const char* expected;
    };
    // Columns count from 1. At column 4, "ab" is padded with one space to three characters before
    // the X, giving "ab X", while "abcdef" splits after its third character. The "ñab" row would
    // fail if bytes were counted, since ñ takes two in UTF-8.
    const Row rows[] = {
        {"append to every line", 11, 1, "", ";", "a\nbb", "a;\nbb;"},
        {"at a column, padding short lines", 12, 4, "X", "", "ab\nabcdef", "ab X\nabcXdef"},
        {"surround the selection once", 13, 1, "(", ")", "a\nb", "(a\nb)"},
        {"prepend, non-ASCII", 10, 1, "» ", "", "é\nx", "» é\n» x"},
        {"column counts characters", 12, 2, "|", "", "ñab\nüü", "ñ|ab\nü|ü"},
        {"the empty line after a final break too", 10, 1, "#", "", "a\n", "#a\n#"},
        {"empty texts change nothing", 10, 1, "", "", "a\nb", "a\nb"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wxString preview;
        RunCommand(wxString::FromUTF8(row.text), [&](TwEditorInsertTextDialog& dialog) {
            // From the second row on, the history already holds a mode and texts, yet the preview
            // has to open with the plain selection.
            EXPECT_EQ(dialog.GetText(), wxString::FromUTF8(row.text)) << "unchanged at first";
            // Every row sets the mode, the column and both texts, so nothing remembered from the
            // row before can affect its result.
            ChooseMode(dialog, row.radio);
            wxStaticCast(dialog.FindWindow(ID_TWE_INSERTDLG_COLUMN), wxSpinCtrl)
                ->SetValue(row.column);
            Combo(dialog, ID_TWE_INSERTDLG_PREPEND_COMBO).SetValue(wxString::FromUTF8(row.prepend));
            Combo(dialog, ID_TWE_INSERTDLG_APPEND_COMBO).SetValue(wxString::FromUTF8(row.append));
            preview = dialog.GetText();
            twtest::PressButton(dialog, wxID_OK);
        });
        // Both results are compared with the expected text, not with each other, so a failure
        // tells which of the two is wrong.
        EXPECT_EQ(preview, wxString::FromUTF8(row.expected));
        EXPECT_EQ(m_editor->GetText(), wxString::FromUTF8(row.expected));
    }
}

TEST_F(InsertTextDialogTest, RemembersTheConfirmedModeColumnAndTexts)
{
    RunCommand("a", [](TwEditorInsertTextDialog& dialog) {
        EXPECT_EQ(dialog.GetSelectedRadioId(), ID_TWE_INSERTDLG_PREPEND_RADIO) << "first use";
        EXPECT_EQ(dialog.GetColumn(), 1);
        EXPECT_EQ(Combo(dialog, ID_TWE_INSERTDLG_PREPEND_COMBO).GetCount(), 0u);
        EXPECT_EQ(Combo(dialog, ID_TWE_INSERTDLG_APPEND_COMBO).GetValue(), "");
        ChooseMode(dialog, ID_TWE_INSERTDLG_APPEND_RADIO);
        Combo(dialog, ID_TWE_INSERTDLG_APPEND_COMBO).SetValue(";");
        twtest::PressButton(dialog, wxID_OK);
    });
    RunCommand("a", [](TwEditorInsertTextDialog& dialog) {
        EXPECT_EQ(dialog.GetSelectedRadioId(), ID_TWE_INSERTDLG_APPEND_RADIO);
        EXPECT_EQ(dialog.GetInsertMode(), INSERT_MODE_APPEND);
        EXPECT_EQ(Combo(dialog, ID_TWE_INSERTDLG_APPEND_COMBO).GetValue(), ";");
        ChooseMode(dialog, ID_TWE_INSERTDLG_COLUMN_RADIO);
        wxStaticCast(dialog.FindWindow(ID_TWE_INSERTDLG_COLUMN), wxSpinCtrl)->SetValue(7);
        // Mode and column were changed just before, so the checks that follow prove that only OK
        // stores them.
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(TheInsertTextHistory().lastRadioId, ID_TWE_INSERTDLG_APPEND_RADIO)
        << "cancel keeps the last confirmed mode";
    EXPECT_EQ(TheInsertTextHistory().lastColumn, 1);

    // Eleven texts: the newest ten stay; a repeat moves to the front.
    for (int n = 0; n < 11; ++n)
        RunCommand("a", [n](TwEditorInsertTextDialog& dialog) {
            // The remembered mode is append at first, and that mode disables the prepend box.
            ChooseMode(dialog, ID_TWE_INSERTDLG_PREPEND_RADIO);
            Combo(dialog, ID_TWE_INSERTDLG_PREPEND_COMBO).SetValue(wxString::Format("p%d", n));
            twtest::PressButton(dialog, wxID_OK);
        });
    // A reference, not a copy: the checks after the next run read the updated list through it.
    const wxArrayString& prepends = TheInsertTextHistory().prependStrings;
    ASSERT_EQ(prepends.size(), 10u);
    EXPECT_EQ(prepends[0], "p10");
    // p0 was the oldest of the eleven and dropped out.
    EXPECT_EQ(prepends[9], "p1");
    RunCommand("a", [](TwEditorInsertTextDialog& dialog) {
        EXPECT_EQ(Combo(dialog, ID_TWE_INSERTDLG_PREPEND_COMBO).GetValue(), "p10");
        // p5 stands at index 5 and moves to 0; p10 to p6 each shift down by one, so the count
        // stays at ten.
        Combo(dialog, ID_TWE_INSERTDLG_PREPEND_COMBO).SetValue("p5");
        twtest::PressButton(dialog, wxID_OK);
    });
    EXPECT_EQ(prepends[0], "p5");
    EXPECT_EQ(prepends.size(), 10u);
    EXPECT_EQ(TheInsertTextHistory().appendStrings.size(), 1u) << "empty texts are not kept";
}

TEST_F(InsertTextDialogTest, TheModeDecidesWhichBoxesTakeText)
{
    // The dialog is never shown: the mode handler sets the controls' state without a modal loop.
    TwEditorInsertTextDialog dialog(m_editor, "Insert Text");
    wxComboBox& prepend = Combo(dialog, ID_TWE_INSERTDLG_PREPEND_COMBO);
    wxComboBox& append = Combo(dialog, ID_TWE_INSERTDLG_APPEND_COMBO);
    wxWindow* label = dialog.FindWindow(ID_TWE_INSERTDLG_PREPEND_LABEL);
    struct Row
    {
        int radio;
        bool prependEnabled;
        bool appendEnabled;
        const char* label;
    };
    // The order matters for the label: column mode turns it to "Insert", and the surround row
    // after it proves that it changes back.
    const Row rows[] = {{10, true, false, "Prepend"},
                        {11, false, true, "Prepend"},
                        {12, true, false, "Insert"},
                        {13, true, true, "Prepend"}};
    for (const Row& row : rows) {
        ChooseMode(dialog, row.radio);
        EXPECT_EQ(prepend.IsEnabled(), row.prependEnabled) << row.radio;
        EXPECT_EQ(append.IsEnabled(), row.appendEnabled) << row.radio;
        EXPECT_EQ(label->GetLabel(), row.label) << row.radio;
    }
}

TEST_F(InsertTextDialogTest, MenuCharactersGoInAtTheRememberedInsertionPoint)
{
    TwEditorInsertTextDialog dialog(m_editor, "Insert Text");
    dialog.SetText("x");
    dialog.Show();
    wxComboBox& prepend = Combo(dialog, ID_TWE_INSERTDLG_PREPEND_COMBO);
    prepend.SetValue("ab");
    prepend.SetFocus();
    prepend.SetInsertionPoint(1);
    twtest::PumpEvents(); // the idle handler notes the insertion point

    // The menu serves both boxes, and its client data names the one that receives the character.
    dialog.GetInsertMenu()->SetClientData(&prepend);
    wxCommandEvent tab(wxEVT_MENU, ID_TWE_INSERT_CHAR_TAB);
    dialog.GetEventHandler()->ProcessEvent(tab);
    EXPECT_EQ(prepend.GetValue(), "a\tb");
    EXPECT_EQ(prepend.GetInsertionPoint(), 2);
    EXPECT_EQ(dialog.GetText(), "a\tbx") << "the preview follows";

    // An id well away from the tab item's, sent while the client data still points at the box.
    wxCommandEvent other(wxEVT_MENU, ID_TWE_INSERT_CHAR_TAB + 100);
    dialog.GetEventHandler()->ProcessEvent(other);
    EXPECT_EQ(prepend.GetValue(), "a\tb") << "an unknown item inserts nothing";
    dialog.Hide();
}

// The characters come from the real pop-up menu beside the box they go into.
TEST_F(InsertTextDialogTest, MenuChosenFromItsPopUpPutsTheCharacterAtTheCaret)
{
    // The values are copied out of the step because the checks run after the dialog has closed; -1
    // is no valid caret position.
    wxString value, preview;
    long caret = -1;
    RunCommand("x\n", [&](TwEditorInsertTextDialog& dialog) {
        wxComboBox& append = Combo(dialog, ID_TWE_INSERTDLG_APPEND_COMBO);
        // The mode comes first, since the append box is disabled in the initial prepend mode and
        // could not take the focus.
        ChooseMode(dialog, ID_TWE_INSERTDLG_APPEND_RADIO);
        append.SetValue("ab");
        append.SetFocus();
        append.SetInsertionPoint(1);
        // Lets the idle handler note position 1 before the pop-up opens.
        twtest::PumpEvents();
        // "Carriage return" is the second item.
        twtest::ChooseFromPopUp(dialog.FindWindow(ID_TWE_INSERTDLG_APPEND_MENU),
                                dialog.GetInsertMenu(), 2);
        twtest::PumpEvents();
        value = append.GetValue();
        caret = append.GetInsertionPoint();
        preview = dialog.GetText();
    });
    EXPECT_EQ(value, "a\rb");
    EXPECT_EQ(caret, 2);
    // Only the first line's start is compared, as the text ends in a line break and more follows.
    EXPECT_TRUE(preview.StartsWith("xa\rb")) << "the preview follows";
}
