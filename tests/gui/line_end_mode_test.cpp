// The line end a document types on Enter: a file's own, whatever EOL Mode
// becomes while it is open; the preference's in a new document; the one a
// conversion gave, and back again with Undo and forward with Redo. The EOL
// Mode item and its dialog name the same mode.
#include "addon_frame_fixture.h"
#include "editor/tw_pref_table.h"
#include "modal_dialog_script.h"
#include "ui/command_ids.h"

#include <wx/stattext.h>
#include <wx/stc/stc.h>

namespace {

class LineEndModeTest : public AddonFrameFixture
{
protected:
    // Chooses Preferences > EOL Mode... and the mode in its dialog; gives
    // the dialog's message.
    wxString ChooseEolMode(int mode)
    {
        wxString message;
        twtest::ModalScript script({twtest::Inspect(
            [&message](wxDialog& dialog) {
                if (auto* text = twtest::FindChild<wxStaticText>(&dialog))
                    message = text->GetLabel();
            },
            twtest::Choose(mode))});
        Command(ID_TWE_PREF_EOL_MODE);
        return message;
    }

    wxString EolItemLabel() const { return m_frame->GetMenuBar()->GetLabel(ID_TWE_PREF_EOL_MODE); }

    // Enter and a letter, real keys, at the end of the focused document.
    void TypeLineAtEnd(TwEditor* editor, char letter)
    {
        FocusOn(editor);
        editor->GotoPos(editor->GetLength());
        const int length = editor->GetLength();
        wxUIActionSimulator keys;
        keys.Char(WXK_RETURN);
        keys.Char(letter);
        EXPECT_TRUE(twtest::PumpUntil([&] {
            return editor->GetLength() > length &&
                   editor->GetCharAt(editor->GetLength() - 1) == letter;
        }));
    }

    twtest::TempDir m_dir;
};

const wxString MODE_NAMES[] = {wxT("CRLF"), wxT("CR"), wxT("LF")};

} // namespace

TEST_F(LineEndModeTest, AFileKeepsItsLineEndWhateverEolModeBecomes)
{
    const struct
    {
        const char* file;
        std::string eol;
        int chosen; // EOL Mode chosen while the file is open
    } cases[] = {
        {"LF file, CRLF chosen", "\n", wxSTC_EOL_CRLF},
        {"CRLF file, LF chosen", "\r\n", wxSTC_EOL_LF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = m_dir.Write("ends.rb", "one" + c.eol + "two");
        TwEditor* editor = Editor();
        ASSERT_TRUE(editor->LoadFile(path));
        FocusOn(editor);

        ChooseEolMode(c.chosen);
        EXPECT_EQ(editor->GetPrefs().GetPrefInt(TWE_PREF_EOL_MODE), c.chosen);
        TypeLineAtEnd(editor, 'x');
        Command(wxID_SAVE);
        EXPECT_EQ(twtest::ReadBytes(path), "one" + c.eol + "two" + c.eol + "x");

        // The item and its dialog name the one mode, the one chosen.
        const wxString chosen = MODE_NAMES[c.chosen];
        EXPECT_TRUE(twtest::PumpUntil([&] {
            return EolItemLabel() == wxT("&EOL Mode (") + chosen + wxT(")...");
        })) << EolItemLabel();
        EXPECT_TRUE(ChooseEolMode(c.chosen).StartsWith(wxT("Current EOL : ") + chosen))
            << "the dialog offered anew";

        // A new document types the preference's line end.
        Command(wxID_NEW);
        TwEditor* fresh = Editor();
        ASSERT_NE(fresh, editor);
        fresh->SetText(wxT("new"));
        TypeLineAtEnd(fresh, 'y');
        EXPECT_EQ(fresh->GetText(),
                  wxT("new") + wxString(c.chosen == wxSTC_EOL_CRLF ? "\r\n" : "\n") + wxT("y"));
        fresh->SetSavePoint();
        Command(wxID_CLOSE);
    }
}

TEST_F(LineEndModeTest, UndoAndRedoOfAConversionBringTheLineEndBack)
{
    const wxString path = m_dir.Write("ends.rb", "one\r\ntwo\r\n");
    TwEditor* editor = Editor();
    ASSERT_TRUE(editor->LoadFile(path));
    FocusOn(editor);
    {
        twtest::ModalScript script({twtest::Choose(wxSTC_EOL_LF)});
        Command(ID_TWE_CONVERT_EOL);
    }
    ASSERT_EQ(editor->GetText(), wxT("one\ntwo\n"));

    // Ctrl+Z and Ctrl+Y, real keys, take the line end back and forth with
    // the text.
    const auto press = [&](char key, const wxString& text) {
        FocusOn(editor);
        wxUIActionSimulator().Char(key, wxMOD_CONTROL);
        return twtest::PumpUntil([&] { return editor->GetText() == text; });
    };
    ASSERT_TRUE(press('z', wxT("one\r\ntwo\r\n")));
    EXPECT_FALSE(editor->GetModify()) << "as saved";
    ASSERT_TRUE(press('y', wxT("one\ntwo\n")));
    TypeLineAtEnd(editor, 'x');
    Command(wxID_SAVE);
    EXPECT_EQ(twtest::ReadBytes(path), "one\ntwo\n\nx");

    // Undone as far as before the conversion, Enter types CR LF again.
    for (int presses = 0; presses < 4 && editor->GetText() != wxT("one\r\ntwo\r\n"); ++presses) {
        const wxString before = editor->GetText();
        FocusOn(editor);
        wxUIActionSimulator().Char('z', wxMOD_CONTROL);
        twtest::PumpUntil([&] { return editor->GetText() != before; });
    }
    ASSERT_EQ(editor->GetText(), wxT("one\r\ntwo\r\n"));
    TypeLineAtEnd(editor, 'y');
    Command(wxID_SAVE);
    EXPECT_EQ(twtest::ReadBytes(path), "one\r\ntwo\r\n\r\ny");
}
