// Every command that takes the caret to a line of the main window's Ruby
// document while every fold is collapsed shows that line: its folds opened,
// the line on screen, and a key typed next changing that very line.
#include "app/debugger_lines.h"
#include "debug_editor_fixture.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "editor/find_replace_data.h"
#include "gui/modal_dialog_script.h"
#include "keybinder/key_binder_module.h"
#include "keymacros/key_recorder.h"
#include "ui/command_ids.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/tokenzr.h>

#include <functional>
#include <memory>

extern int TWE_LastFindFlags;

namespace {

// Forty methods, the one that raises "boom" (its line TARGET) and twenty more.
constexpr int TARGET = 122;

std::string FoldedScript()
{
    std::string text = "class Foo\n";
    for (int i = 0; i < 40; ++i)
        text += "  def m" + std::to_string(i) + "\n    raise \"x\"\n  end\n";
    text += "  def target\n    raise \"boom\"\n  end\n";
    for (int i = 0; i < 20; ++i)
        text += "  def n" + std::to_string(i) + "\n    raise \"y\"\n  end\n";
    return text + "end\n";
}

std::vector<std::string> Lines(const wxString& text)
{
    std::vector<std::string> lines;
    wxStringTokenizer split(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (split.HasMoreTokens())
        lines.push_back(split.GetNextToken().utf8_string());
    return lines;
}

class JumpsIntoFoldsTest : public DebugEditorFixture
{
protected:
    void SetUp() override
    {
        DebugEditorFixture::SetUp();
        m_keyBinder = std::make_unique<KeyBinderModule>(m_frame, m_frame->GetMenuBar());
        m_script = m_dir.Write("folded.rb", FoldedScript());
        m_other = m_dir.Write("other.rb", "puts 1\n");
        TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
        notebook->LoadFile(m_other);
        notebook->LoadFile(m_script);
        Pump();
    }

    void TearDown() override
    {
        CloseFindWindow();
        twtest::PumpUntil([this] { return !m_recorder->IsPlaybackRunning(); });
        m_recorder.reset();
        if (TwEditorNotebook* notebook = m_frame->GetEditorNotebook())
            for (size_t i = 0; i < notebook->GetPageCount(); ++i)
                if (TwEditor* editor = notebook->GetEditor(int(i)))
                    editor->SetSavePoint();
        m_keyBinder.reset();
        DebugEditorFixture::TearDown();
    }

    TwEditor* Page(const wxString& path)
    {
        TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
        const int page = notebook->FindEditorPageByFileName(path);
        return page < 0 ? nullptr : notebook->GetEditor(page);
    }

    void ShowPage(const wxString& path)
    {
        TwEditorNotebook* notebook = m_frame->GetEditorNotebook();
        notebook->SetSelection(size_t(notebook->FindEditorPageByFileName(path)));
        Pump();
    }

    static TwEditorFindReplaceDialog* FindWindow()
    {
        return wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                             TwEditorFindReplaceDialog);
    }

    static void CloseFindWindow()
    {
        if (TwEditorFindReplaceDialog* open = FindWindow())
            open->Destroy();
        twtest::PumpEvents();
    }

    // The find or replace window opened by its menu command, the find text
    // (and replacement) typed in, and one of its buttons pressed.
    void UseFindWindow(int command, int button, const wxString& replacement = wxString())
    {
        Command(command);
        ASSERT_TRUE(
            twtest::PumpUntil([] { return FindWindow() && FindWindow()->IsShownOnScreen(); }));
        TwEditorFindReplacePanel* panel = FindWindow()->GetPanel();
        wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox)->SetValue("boom");
        if (!replacement.empty())
            wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_REPLACE_COMBO), wxComboBox)
                ->SetValue(replacement);
        Pump();
        twtest::ClickAt(panel->FindWindow(button));
    }

    // The document's page with the text, every fold open, the selection
    // from anchor to caret (-1: the end), the find text and flags as given;
    // then, once the window has taken that in, everything collapsed.
    void Collapse(const wxString& text, int anchor, int caret, int flags)
    {
        ShowPage(m_script);
        TwEditor* editor = Editor();
        bool updated = false;
        const auto onUpdate = [&updated](wxStyledTextEvent& event) {
            updated = true;
            event.Skip();
        };
        editor->Bind(wxEVT_STC_UPDATEUI, onUpdate);
        editor->SetText(text);
        editor->MarkerDeleteAll(TWE_MARKER_BOOKMARK);
        Command(ID_TWE_FOLDS_EXPAND_ALL);
        const int length = editor->GetLength();
        editor->SetSelection(anchor < 0 ? length : anchor, caret < 0 ? length : caret);
        editor->SetFirstVisibleLine(0);
        EXPECT_TRUE(twtest::PumpUntil([&updated] { return updated; }));
        editor->Unbind(wxEVT_STC_UPDATEUI, onUpdate);
        TWE_FindReplaceData.SetFindString("boom");
        TWE_FindReplaceData.SetFlags(flags);
        TWE_FindReplaceData.m_findAllResults.Clear();
        TWE_LastFindText.clear();
        TWE_LastFindFlags = flags;
        Pump();
        Command(ID_TWE_FOLDS_COLLAPSE_ALL);
        Pump();
    }

    // Waits for the caret to come to the line of the document and for the
    // line to be shown (keys and what they do come in their own time), then
    // checks what the control reports: each fold around the line open and
    // the line within the lines on screen; and that a key typed next changes
    // that line, and only that one.
    void ExpectShownAndTypedInto(int line)
    {
        ASSERT_TRUE(twtest::PumpUntil([&] {
            return !m_recorder->IsPlaybackRunning() && Editor() == Page(m_script) &&
                   Editor()->GetCurrentLine() == line && Editor()->GetLineVisible(line);
        })) << "the caret went to line "
            << Editor()->GetCurrentLine() << ", shown " << Editor()->GetLineVisible(line);
        Pump();
        TwEditor* editor = Editor();
        EXPECT_TRUE(editor->GetLineVisible(line));
        for (int header = editor->GetFoldParent(line); header >= 0;
             header = editor->GetFoldParent(header))
            EXPECT_TRUE(editor->GetFoldExpanded(header)) << "fold of line " << header;
        const int onScreen = editor->VisibleFromDocLine(line) - editor->GetFirstVisibleLine();
        EXPECT_GE(onScreen, 0);
        EXPECT_LT(onScreen, editor->LinesOnScreen());

        CloseFindWindow();
        const std::vector<std::string> before = Lines(editor->GetText());
        FocusOn(editor);
        twtest::PressAndSettle('Z', wxMOD_SHIFT, editor);
        const std::vector<std::string> after = Lines(editor->GetText());
        ASSERT_EQ(after.size(), before.size());
        for (size_t at = 0; at < after.size(); ++at)
            EXPECT_EQ(after[at] != before[at], int(at) == line) << "line " << at;
        EXPECT_NE(after[line].find('Z'), std::string::npos) << after[line];
        EXPECT_TRUE(editor->GetLineVisible(line));
    }

    std::unique_ptr<KeyBinderModule> m_keyBinder;
    std::unique_ptr<KeyRecorder> m_recorder = std::make_unique<KeyRecorder>();
    wxString m_script;
    wxString m_other;
};

} // namespace

TEST_F(JumpsIntoFoldsTest, EveryJumpOpensTheFoldsOfItsLineAndShowsIt)
{
    const int down = TWE_FIND_DOWN | TWE_FIND_WRAPAROUND | TWE_FIND_WHOLEDOC;
    const int up = TWE_FIND_WRAPAROUND | TWE_FIND_WHOLEDOC;
    const int boom = static_cast<int>(FoldedScript().find("boom"));
    const auto key = [](int code, int modifiers = wxMOD_NONE) {
        return [code, modifiers] { wxUIActionSimulator().Char(code, modifiers); };
    };
    const auto command = [this](int id) { return [this, id] { Command(id); }; };
    const auto bookmarked = [this](int id) {
        return [this, id] {
            Editor()->MarkerAdd(TARGET, TWE_MARKER_BOOKMARK);
            Command(id);
        };
    };
    const auto macro = [this](const wxString& text) {
        return [this, text] { m_recorder->PlayKeyMacro(text, Editor()); };
    };
    const struct
    {
        const char* name;
        int anchor; // the selection before everything is collapsed (-1: the end)
        int caret;
        int flags;
        std::function<void()> jump;
        int line;
    } cases[] = {
        {"Find in the find window", 0, 0, down,
         [this] { UseFindWindow(wxID_FIND, ID_TWE_FINDDLG_FIND); }, TARGET},
        {"Find next by its menu item", 0, 0, down, command(ID_TWE_FIND_NEXT), TARGET},
        {"Find prior by its menu item", -1, -1, up, command(ID_TWE_FIND_PREV), TARGET},
        {"F3", 0, 0, down, key(WXK_F3), TARGET},
        {"Ctrl+N", 0, 0, down, key('N', wxMOD_CONTROL), TARGET},
        {"F3 through all documents, from another page", 0, 0, down | TWE_FIND_ALLDOCS,
         [this, key] {
             ShowPage(m_other);
             FocusOn(Editor());
             key(WXK_F3)();
         },
         TARGET},
        {"a line of the find-all list chosen", 0, 0, down | TWE_FIND_FINDALL,
         [this] {
             UseFindWindow(wxID_FIND, ID_TWE_FINDDLG_FIND);
             TwEditor* list = FindWindow()->GetPanel()->GetResultsEditor();
             ASSERT_TRUE(twtest::PumpUntil([list] { return list->GetLineCount() > 1; }));
             list->GotoLine(0);
             ASSERT_TRUE(twtest::GiveKeyboard(list));
             twtest::PressAndSettle(WXK_RETURN);
         },
         TARGET},
        {"Replace in the replace window, the match selected", boom, boom + 4, down,
         [this] { UseFindWindow(ID_TWE_REPLACE, ID_TWE_FINDDLG_REPLACE, "bang"); }, TARGET},
        {"Go To", 0, 0, down,
         [this] {
             twtest::ModalScript script({twtest::EnterNumber(TARGET + 1)});
             wxUIActionSimulator().Char('G', wxMOD_CONTROL);
             twtest::PumpUntil([this] { return Editor()->GetCurrentLine() == TARGET; });
         },
         TARGET},
        {"next bookmark", 0, 0, down, bookmarked(ID_TWE_BOOKMARK_NEXT), TARGET},
        {"previous bookmark", -1, -1, down, bookmarked(ID_TWE_BOOKMARK_PREVIOUS), TARGET},
        {"first bookmark", -1, -1, down, bookmarked(ID_TWE_BOOKMARK_FIRST), TARGET},
        {"last bookmark", 0, 0, down, bookmarked(ID_TWE_BOOKMARK_LAST), TARGET},
        {"the debugger's stop", 0, 0, down,
         [this] {
             // A run loads the document as it stands: lines count from here.
             m_app.m_editsSinceLoad.Clear();
             const wxString mark(DEBUGGER_MARKER);
             m_app.OnDebuggerOutput(mark + mark + m_script + wxString::Format(":%d\n", TARGET + 1));
         },
         TARGET},
        {"a macro's F3", 0, 0, down, macro("{F3}"), TARGET},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CloseFindWindow();
        Collapse(wxString::FromUTF8(FoldedScript()), c.anchor, c.caret, c.flags);
        FocusOn(Editor());
        // A collapse stays while nothing moves the caret or types.
        ASSERT_FALSE(Editor()->GetLineVisible(c.line)) << "collapsed first";
        c.jump();
        ExpectShownAndTypedInto(c.line);
    }
}

// The control's own keys move by the lines shown, but they can still end on
// a hidden line: at the end of a document that ends within a fold, or where
// a collapse left the caret. Typing there shows the line too; a fold closed
// on purpose over the caret stays closed.
TEST_F(JumpsIntoFoldsTest, KeysThatEndOnAHiddenLineShowIt)
{
    const wxString text = "int f() {\n  return 1;\n}\nint g() {\n  return 2;\n}";
    m_script = m_dir.Write("tail.cpp", text.utf8_string());
    m_frame->GetEditorNotebook()->LoadFile(m_script);
    const struct
    {
        const char* name;
        int caret;
        const char* macro;
        int line;
    } cases[] = {
        {"Ctrl+End", 0, "^{END}", 5},
        {"a key typed on a line a collapse hid", 45, "Y", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Collapse(text, c.caret, c.caret, TWE_FIND_DOWN);
        FocusOn(Editor());
        // A collapse stays while nothing moves the caret or types.
        ASSERT_FALSE(Editor()->GetLineVisible(c.line)) << "collapsed first";
        m_recorder->PlayKeyMacro(c.macro, Editor());
        ExpectShownAndTypedInto(c.line);
    }

    // A fold closed over the caret right after a key, before the key's end
    // is looked at (a macro's keys come that fast), stays closed. The key is
    // sent to the window directly: a real one takes its own time.
    Collapse(text, 45, 45, TWE_FIND_DOWN);
    Command(ID_TWE_FOLDS_EXPAND_ALL);
    wxKeyEvent right(wxEVT_KEY_DOWN);
    right.m_keyCode = WXK_RIGHT;
    right.SetEventObject(Editor());
    Editor()->GetEventHandler()->ProcessEvent(right);
    Command(ID_TWE_FOLDS_COLLAPSE_ALL);
    bool settled = false;
    wxTheApp->CallAfter([&settled] { settled = true; });
    ASSERT_TRUE(twtest::PumpUntil([&settled] { return settled; }));
    EXPECT_FALSE(Editor()->GetLineVisible(4)) << "closed on purpose";
}
