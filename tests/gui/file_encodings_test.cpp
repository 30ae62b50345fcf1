// A file that is not in the locale's encoding, in the program's own window:
// letters typed on the keyboard are saved in the file's encoding, and a
// character that encoding cannot hold is refused by every way of saving,
// with the file left as it was and the text kept.
#include "editor/command_ids.h"
#include "editor/tw_editor.h"
#include "gui/user_input.h"
#include "started_program.h"

#include <wx/uiaction.h>

#include <initializer_list>
#include <string>

// After gtest's headers and the toolkit's, whose names X11's macros would take.
#include "real_keyboard.h"

namespace {

// The file of the report: Latin-1 letters on two lines.
const std::string LATIN1 = "line one: caf\xe9 na\xefve \xa3\nline two: \xfc\xf6\xe4\n";

class FileEncodings : public twtest::StartedProgram
{
protected:
    TwEditor* Editor() const { return wxGetApp().m_frame->GetEditor(-1); }

    // File > Open, the chooser answered with the file.
    void Open(const wxString& path)
    {
        twtest::ScriptedFileNames chooser;
        chooser.Answer(path);
        RunAndSettle([this] { ChooseMenuItem(wxID_OPEN); });
    }

    // Types each character on a key of its own, as a keyboard that has it.
    void Type(std::initializer_list<KeySym> keysyms)
    {
        for (const KeySym keysym : keysyms) {
            const KeyCode keycode = m_keyboard.Bind(keysym);
            ASSERT_NE(keycode, 0) << "no free key";
            // The toolkit has read the new keymap once a key after it has come.
            ASSERT_TRUE(twtest::SettleKeyboard());
            m_keyboard.Press(keycode, false);
        }
        ASSERT_TRUE(twtest::SettleKeyboard(Editor()));
    }

    // The Latin-1 file open, the caret at the end of its first line, typed
    // to from the keyboard.
    wxString OpenAtEndOfFirstLine()
    {
        const wxString path = m_dir.Write("l.txt", LATIN1);
        Open(path);
        TwEditor* editor = Editor();
        EXPECT_EQ(editor->GetFileName(), path);
        EXPECT_EQ(editor->GetLineText(0),
                  wxString::FromUTF8("line one: caf\u00e9 na\u00efve \u00a3"));
        EXPECT_TRUE(twtest::GiveKeyboard(editor, wxPoint(60, 30)));
        twtest::PressAndSettle(WXK_HOME, wxMOD_CONTROL, editor);
        twtest::PressAndSettle(WXK_END, wxMOD_NONE, editor);
        return path;
    }

    twtest::RealKeyboard m_keyboard;
};

} // namespace

TEST_F(FileEncodings, LettersTypedIntoALatin1FileAreSavedInLatin1)
{
    ASSERT_TRUE(m_keyboard.IsOpen());
    const wxString path = OpenAtEndOfFirstLine();
    Type({XK_udiaeresis, XK_eacute});
    twtest::PressAndSettle('S', wxMOD_CONTROL, Editor());
    EXPECT_EQ(twtest::ReadBytes(path),
              "line one: caf\xe9 na\xefve \xa3\xfc\xe9\nline two: \xfc\xf6\xe4\n");
    EXPECT_FALSE(Editor()->GetModify());
}

// Save, Save As, Save All, and the saves offered when closing the page and
// quitting: each says which character and which encoding, writes nothing,
// and keeps the document open with its changes.
TEST_F(FileEncodings, ACharacterTheFileCannotHoldIsRefusedByEverySave)
{
    ASSERT_TRUE(m_keyboard.IsOpen());
    const wxString path = OpenAtEndOfFirstLine();
    Type({XK_eacute, 0x1002603}); // a snowman
    TwEditor* editor = Editor();
    ASSERT_TRUE(editor->GetModify());
    const wxString text = editor->GetText();
    const wxString said = wxString::FromUTF8(
        "was not saved: the character '\u2603' (U+2603) at line 1, column 24 cannot be "
        "written in Windows-1252, the file's encoding.");
    const wxString otherName = m_dir.File("other.txt");

    const struct
    {
        const char* name;
        std::function<void(twtest::ScriptedMessageBox&)> save;
    } saves[] = {
        {"Ctrl+S",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxOK);
             twtest::PressAndSettle('S', wxMOD_CONTROL, editor);
         }},
        {"Save As",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxOK);
             twtest::ScriptedFileNames chooser;
             chooser.Answer(otherName);
             ChooseMenuItem(wxID_SAVEAS);
         }},
        {"Save All",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxOK);
             ChooseMenuItem(ID_TWE_SAVE_ALL);
         }},
        {"Yes to saving when closing the page",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxYES).Answer(wxOK);
             ChooseMenuItem(ID_TWE_CLOSE_PAGE);
         }},
        {"Yes to saving when quitting",
         [&](twtest::ScriptedMessageBox& boxes) {
             boxes.Answer(wxYES).Answer(wxOK);
             ChooseMenuItem(wxID_EXIT);
         }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        twtest::ScriptedMessageBox boxes;
        RunAndSettle([&] { save.save(boxes); });
        ASSERT_FALSE(boxes.Shown().empty());
        EXPECT_TRUE(boxes.Shown().back().message.Contains(said))
            << boxes.Shown().back().message.utf8_string();
        EXPECT_EQ(boxes.Pending(), 0u);
        EXPECT_EQ(twtest::ReadBytes(path), LATIN1);
        EXPECT_FALSE(wxFileExists(otherName));
        ASSERT_NE(wxGetApp().m_frame, nullptr);
        ASSERT_EQ(Editor(), editor) << "the page was closed";
        EXPECT_EQ(editor->GetText(), text);
        EXPECT_TRUE(editor->GetModify());
    }
    editor->SetSavePoint();
}
