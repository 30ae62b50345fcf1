// The document properties dialog: file facts, language and text counts of the
// editor it opens on.
#include "dialogs/properties_dialog.h"
#include "dialogs/properties_layout.h"
#include "editor/tw_langs.h"
#include "editor_window_fixture.h"
#include "modal_dialog_script.h"

#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// Apart from the command test, the tests here build the dialog directly and never show it: its
// rows are read by control ID straight after construction, so no modal loop has to be answered.
class PropertiesDialogTest : public EditorWindowTest
{
protected:
    // The value of each row as the dialog shows it.
    static wxString Value(wxDialog& dialog, int id)
    {
        wxWindow* control = dialog.FindWindow(id);
        // A text control keeps its contents as its value, not its label, so the two kinds of row
        // need different getters.
        if (auto* field = wxDynamicCast(control, wxTextCtrl))
            return field->GetValue();
        // A missing control gives a text that no row expects, so the comparison fails readably
        // instead of dereferencing null.
        return control ? control->GetLabel() : wxString("<no control>");
    }
};

} // namespace

TEST_F(PropertiesDialogTest, CountsLinesCharactersWordsTabsAndLineEnds)
{
    // Expected counts are text, because they are compared with what the dialog displays, not with
    // numbers.
    struct Row
    {
        const char* name;
        const char* utf8;
        const char* lines;
        const char* characters;
        const char* words;
        const char* tabs;
        const char* eols;
    };
    // In "a\r\nb\rc\nd" the pair CR LF is one line end but two characters: three line ends make 4
    // lines, and four letters plus four line-end characters make 8. A line end at the very end
    // still opens a last, empty line, so "x\ny\n" has 3.
    const Row rows[] = {
        {"empty", "", "1", "0", "0", "0", "none"},
        {"three kinds of line end", "a\r\nb\rc\nd", "4", "8", "4", "0",
         "CRLF (DOS/Win)=1, CR (Mac)=1, LF (Unix)=1"},
        {"only LF", "x\ny\n", "3", "4", "2", "0", "LF (Unix)=2"},
        {"underscore separates words", "foo_bar 42x", "1", "11", "3", "0", "none"},
        {"dash separates words", "a-b c", "1", "5", "3", "0", "none"},
        {"blanks and punctuation", "  ,.; !? ", "1", "9", "0", "0", "none"},
        {"tabs", "\ta\tb\t", "1", "5", "2", "3", "none"},
        {"lone CR at the end", "end\r", "2", "4", "1", "0", "CR (Mac)=1"},
        // Characters, not the bytes of their UTF-8.
        {"non-ASCII words", "Grüße ñandú\n", "2", "12", "2", "0", "LF (Unix)=1"},
        {"characters beyond the first plane", "x = \"\U0001F600\u6CE8\"", "1", "8", "2", "0",
         "none"},
    };
    for (const Row& row : rows) {
        // Names the row in any failure, since all rows share the same five expectations.
        SCOPED_TRACE(row.name);
        m_editor->SetText(wxString::FromUTF8(row.utf8));
        TwEditorPropertiesDialog dialog(m_editor, "Document Properties");
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_LINES), row.lines);
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_CHARACTERS), row.characters);
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_WORDS), row.words);
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_TABS), row.tabs);
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_EOLS), row.eols);
    }
}

TEST_F(PropertiesDialogTest, ANewDocumentHasNoFileFactsAndNoLanguageTable)
{
    m_editor->SetFileName("untitled.txt", false);
    TwEditorPropertiesDialog dialog(m_editor, "Document Properties");
    EXPECT_EQ(dialog.GetTitle(), "Document Properties");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_FILENAME), "untitled.txt");
    // These rows depend on a file on disk or a known language, and here the editor has neither.
    for (int id : {ID_TWE_PROPERTIES_SIZE, ID_TWE_PROPERTIES_MODIFIED, ID_TWE_PROPERTIES_ACCESSED,
                   ID_TWE_PROPERTIES_CREATED, ID_TWE_PROPERTIES_LANGUAGE})
        EXPECT_EQ(Value(dialog, id), "<Unknown>") << id;
    EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_OPENED), "Not originally loaded from disk");
    auto* name = wxDynamicCast(dialog.FindWindow(ID_TWE_PROPERTIES_FILENAME), wxTextCtrl);
    // Stops the test here if the control is missing or of another kind, as the next line
    // dereferences it.
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->IsEditable()) << "selectable, not editable";
}

TEST_F(PropertiesDialogTest, ALoadedFileShowsItsFactsAndKeepsTheOpenedTimeWhenDeleted)
{
    twtest::TempDir dir;
    // The size row counts bytes: the text has 10 characters, but "é" takes two bytes in UTF-8,
    // hence 11.
    const wxString path = dir.Write("script.rb", "puts 'hé'\n");
    TwEditorLangs langs;
    langs.Create();
    m_editor->RegisterLangs(langs);
    ASSERT_TRUE(m_editor->LoadFile(path));

    // Declared outside the block so that the text outlives the first dialog and can be compared
    // with the second.
    wxString opened;
    {
        TwEditorPropertiesDialog dialog(m_editor, "Document Properties");
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_FILENAME), m_editor->GetFileName());
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_SIZE), "11 bytes");
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_LANGUAGE), "Ruby");
        opened = Value(dialog, ID_TWE_PROPERTIES_OPENED);
        EXPECT_EQ(opened, m_editor->GetFileModificationTime().Format("%c"));
        // The file is untouched since loading, so its time on disk still equals the one the editor
        // holds.
        EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_MODIFIED), opened);
    }

    ASSERT_TRUE(wxRemoveFile(path));
    // A second dialog on the same editor: size and modified time are gone with the file, while the
    // opened time stays.
    TwEditorPropertiesDialog dialog(m_editor, "Document Properties");
    EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_SIZE), "<Unknown>");
    EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_MODIFIED), "<Unknown>");
    EXPECT_EQ(Value(dialog, ID_TWE_PROPERTIES_OPENED), opened);
}

TEST_F(PropertiesDialogTest, TheCommandShowsTheDialogWithOneOkButton)
{
    m_editor->SetText("one two");
    wxString words;
    // Set up before the command, which blocks in the modal dialog until the script presses OK.
    twtest::ModalScript script({[&](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Document Properties");
        EXPECT_EQ(dialog.FindWindow(wxID_CANCEL), nullptr);
        words = Value(dialog, ID_TWE_PROPERTIES_WORDS);
        twtest::PressButton(dialog, wxID_OK);
    }});
    m_editor->ShowPropertiesDialog();
    // Also fails if the script never ran, since the text would still be empty.
    EXPECT_EQ(words, "2");
}
