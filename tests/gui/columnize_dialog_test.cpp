// The columnize dialog: its preview of the selection, its remembered
// character sets, and the editor command that replaces the selection.
#include "dialogs/columnize_dialog.h"
#include "dialogs/columnize_layout.h"
#include "editor/text_transform.h"
#include "editor_window_fixture.h"
#include "modal_dialog_script.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>

namespace {

// Each test drives the real command: RunCommand fills the editor, scripts one step to run on the
// modal dialog, and returns what the command returned. Expected texts come from Aligned, which
// calls the alignment code directly, so the tests compare the dialog's result with that code's
// rather than with copied strings.
class ColumnizeDialogTest : public EditorWindowTest
{
protected:
    void SetUp() override
    {
        EditorWindowTest::SetUp();
        // The history is one object shared by the whole process. Without this reset, sets
        // confirmed in one test would be the starting values of the next.
        TheColumnizeHistory() = ColumnizeHistory();
    }

    static wxComboBox& Box(wxDialog& dialog, int id)
    {
        return *wxStaticCast(dialog.FindWindow(id), wxComboBox);
    }

    // The lines aligned as the editor's own alignment does it.
    static wxString Aligned(const wxString& text, const ColumizeSets& sets)
    {
        // The '\0' escape turns off the backslash handling of wxSplit and wxJoin, so a backslash
        // in the text stays an ordinary character and the line breaks come back exactly where they
        // were.
        std::vector<wxString> lines;
        for (const wxString& line : wxSplit(text, '\n', '\0'))
            lines.push_back(line);
        wxArrayString aligned;
        for (const wxString& line : ColumizeLines(lines, sets))
            aligned.Add(line);
        return wxJoin(aligned, '\n', '\0');
    }

    // Runs the editor's command over its whole text with one step on the dialog.
    bool RunCommand(const wxString& text, std::function<void(TwEditorColumnizeDialog&)> step)
    {
        m_editor->SetText(text);
        m_editor->SelectAll();
        // The script must exist before the command runs, because ShowColumnizeDialog does not
        // return until the dialog is closed. A step that already closed it, by pressing OK for
        // instance, is left alone; one that only looks is ended here with Cancel.
        twtest::ModalScript script({[step](wxDialog& dialog) {
            step(dynamic_cast<TwEditorColumnizeDialog&>(dialog));
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        }});
        return m_editor->ShowColumnizeDialog();
    }
};

// The two-byte "ä" tells columns counted in characters from columns counted in bytes, and the
// quoted "=" must not be split while quotes are preserved.
const wxString TABLE = wxString::FromUTF8("ä=1;\nbb = 22;\nc = \"x = y\";");

} // namespace

TEST_F(ColumnizeDialogTest, FirstUseShowsTheDefaultsAndTheSelectionFormatted)
{
    const ColumizeSets defaults{"){}", "(,;", "\"\"", ""};
    wxString shown;
    EXPECT_TRUE(RunCommand(TABLE, [&](TwEditorColumnizeDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Columnize Text");
        EXPECT_EQ(Box(dialog, ID_TWE_COLUMNIZE_SPLIT_BEFORE).GetValue(), "){}");
        EXPECT_EQ(Box(dialog, ID_TWE_COLUMNIZE_SPLIT_AFTER).GetValue(), "(,;");
        EXPECT_EQ(Box(dialog, ID_TWE_COLUMNIZE_PRESERVE).GetValue(), "\"\"");
        EXPECT_EQ(Box(dialog, ID_TWE_COLUMNIZE_IGNORE_AFTER).GetValue(), "");
        EXPECT_TRUE(dialog.GetPreview()->GetReadOnly());
        shown = dialog.GetText();
        twtest::PressButton(dialog, wxID_OK);
    }));
    EXPECT_EQ(shown, Aligned(TABLE, defaults));
    EXPECT_EQ(m_editor->GetText(), shown) << "OK puts the preview in place of the selection";
}

TEST_F(ColumnizeDialogTest, TypedSetsReformatFromTheOriginalText)
{
    const ColumizeSets sets{"=", ";", "\"\"", ""};
    const wxString expected = Aligned(TABLE, sets);
    // The widest name, "bb", takes two columns, so "ä" and "c" are each followed by two spaces and
    // every first "=" lands in column 3, counted from zero. Counted in bytes, "ä" would get only
    // one.
    EXPECT_EQ(expected.utf8_string(), "ä  =1;\nbb =   22;\nc  =   \"x = y\" ;")
        << "columns counted in characters";
    EXPECT_TRUE(RunCommand(TABLE, [&](TwEditorColumnizeDialog& dialog) {
        // Update is ticked: every change of a box reformats.
        Box(dialog, ID_TWE_COLUMNIZE_SPLIT_BEFORE).SetValue("=");
        Box(dialog, ID_TWE_COLUMNIZE_SPLIT_AFTER).SetValue(";");
        EXPECT_EQ(dialog.GetText(), expected);
        twtest::PressButton(dialog, ID_TWE_COLUMNIZE_FORMAT);
        EXPECT_EQ(dialog.GetText(), expected) << "formatting twice changes nothing more";

        // Without Update only Format reformats.
        wxStaticCast(dialog.FindWindow(ID_TWE_COLUMNIZE_UPDATE), wxCheckBox)->SetValue(false);
        Box(dialog, ID_TWE_COLUMNIZE_SPLIT_BEFORE).SetValue("");
        EXPECT_EQ(dialog.GetText(), expected);
        twtest::PressButton(dialog, ID_TWE_COLUMNIZE_FORMAT);
        // Aligning the previous preview instead of TABLE would keep the padding already put before
        // each "=", and this comparison would fail.
        EXPECT_EQ(dialog.GetText(), Aligned(TABLE, {"", ";", "\"\"", ""}));

        twtest::PressButton(dialog, ID_TWE_COLUMNIZE_ORIGINAL);
        EXPECT_EQ(dialog.GetText(), TABLE);
        twtest::PressButton(dialog, wxID_OK);
    }));
    EXPECT_EQ(m_editor->GetText(), TABLE) << "OK after Original leaves the text as it was";
}

TEST_F(ColumnizeDialogTest, OkRemembersTheSetsNewestFirstAndCancelNothing)
{
    // One whole opening of the dialog. The text is set afresh each time, so earlier alignments do
    // not pile up.
    auto confirm = [&](const wxString& before, int answer) {
        RunCommand(TABLE, [&](TwEditorColumnizeDialog& dialog) {
            Box(dialog, ID_TWE_COLUMNIZE_SPLIT_BEFORE).SetValue(before);
            Box(dialog, ID_TWE_COLUMNIZE_IGNORE_AFTER).SetValue("#");
            if (answer == wxID_OK)
                twtest::PressButton(dialog, wxID_OK);
            else
                dialog.EndModal(wxID_CANCEL);
        });
    };
    // A reference, not a copy, so the checks below see what each later confirmation stores.
    const ColumnizeHistory& history = TheColumnizeHistory();
    confirm(wxString::FromUTF8("ñ"), wxID_OK);
    EXPECT_EQ(history.splitBefore[0], wxString::FromUTF8("ñ"));
    EXPECT_EQ(history.splitBefore[1], "){}");
    // Only "#" is listed: unlike the split-before list, which starts with "){}", this one starts
    // without an entry.
    EXPECT_EQ(history.ignoreAfter.size(), 1u);

    // With "ñ" and "){}" already listed, ten digits make twelve sets. The ninth digit drops "){}"
    // and the tenth drops "ñ", leaving "9" down to "0".
    for (int n = 0; n < 10; ++n)
        confirm(wxString::Format("%d", n), wxID_OK);
    ASSERT_EQ(history.splitBefore.size(), 10u) << "the eleventh pushes out the oldest";
    EXPECT_EQ(history.splitBefore[0], "9");
    EXPECT_EQ(history.splitBefore[9], "0");

    confirm("4", wxID_OK);
    EXPECT_EQ(history.splitBefore[0], "4");
    EXPECT_EQ(history.splitBefore.size(), 10u) << "moved, not added twice";

    // The empty set is an eleventh entry, so "0", now the oldest, drops out and the count stays at
    // ten.
    confirm("", wxID_OK);
    EXPECT_EQ(history.splitBefore[0], "") << "an empty set is remembered too";

    confirm("zzz", wxID_CANCEL);
    EXPECT_EQ(history.splitBefore[0], "");
    EXPECT_EQ(m_editor->GetText(), TABLE) << "cancel leaves the document";

    // The next opening offers the remembered sets.
    RunCommand(TABLE, [&](TwEditorColumnizeDialog& dialog) {
        // The step leaves the dialog open; RunCommand cancels it.
        EXPECT_EQ(Box(dialog, ID_TWE_COLUMNIZE_SPLIT_BEFORE).GetCount(), 10u);
        EXPECT_EQ(Box(dialog, ID_TWE_COLUMNIZE_IGNORE_AFTER).GetValue(), "#");
    });
}

TEST_F(ColumnizeDialogTest, WithNothingSelectedNoDialogOpens)
{
    twtest::ModalScript script({});
    m_editor->SetText("a = 1\nbb = 2");
    m_editor->SetEmptySelection(0);
    EXPECT_FALSE(m_editor->ShowColumnizeDialog());
    EXPECT_EQ(m_editor->GetText(), "a = 1\nbb = 2");
}

// A selection of more lines than a preview holds: the dialog previews its
// first lines only, and OK aligns every line by the columns of them all.
TEST_F(ColumnizeDialogTest, ALongSelectionIsPreviewedByItsFirstLinesAndAlignedWhole)
{
    wxString text;
    for (int line = 0; line < 3000; ++line)
        text += wxString::Format("v%d = %d;\n", line, line);
    // The longest name stands on the last line, beyond the preview, so widths measured on the
    // previewed lines alone would miss it.
    text += "the_longest_name_of_all = 1;";
    const ColumizeSets defaults{"){}", "(,;", "\"\"", ""};
    wxString previewed;
    EXPECT_TRUE(RunCommand(text, [&](TwEditorColumnizeDialog& dialog) {
        previewed = dialog.GetText();
        twtest::PressButton(dialog, wxID_OK);
    }));
    EXPECT_LT(previewed.length(), text.length() / 2) << "the preview holds the first lines";
    // Compared inside EXPECT_TRUE, so a failure prints the message and not two texts of 3001
    // lines.
    EXPECT_TRUE(m_editor->GetText() == Aligned(text, defaults))
        << "every line aligned, by the widest of them all";
}
