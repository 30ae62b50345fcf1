// Every command that changes or walks the whole of a document selected whole
// (cutting, deleting, typing over and duplicating the selection among them),
// and its Undo and Redo, run as the user runs them: each shows a progress
// window while it works (the tests' pace shows it at once, whatever the
// document's size) and takes Cancel, which leaves the document's bytes
// exactly as they were; run to its end, it gives the text the command gives,
// in one step that Undo and Redo take whole, and a bookmark stays on its line.
#include "addon_frame_fixture.h"
#include "editor/display_styling.h"
#include "editor/find_replace_data.h"
#include "editor/text_transform.h"
#include "editor/tw_markers.h"
#include "key_playback.h"
#include "keymacros/key_macro_module.h"
#include "keymacros/key_recorder.h"
#include "platform/toolkit/selection_offers.h"
#include "progress_window_driver.h"
#include "ui/command_ids.h"

#include <wx/fdrepdlg.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Driver = twtest::ProgressWindowDriver;

// Ruby with work for every command: letters beyond ASCII (one whose upper
// case is longer), tabs, runs of blanks, blanks at line ends, a line longer
// than the long line marker and an empty line.
const std::string DOCUMENT = "class Caf\xc3\xa9  \n"
                             "\tdef go(x)\t\n"
                             "        @a = \"stra\xc3\x9f"
                             "e\" # note\n"
                             "\n"
                             "  # a comment long enough to pass the long line marker of the "
                             "editor, which stands at eighty\n"
                             "  end\n"
                             "end\n";
// What the clipboard holds for Paste, beyond ASCII.
const char* const PASTED = "pasted \xc3\xa9\n";

// The document selected from its start to the last line with text, where
// the caret is.
void CaretOnLastWords(TwEditor* editor)
{
    editor->SetSelection(0, editor->PositionFromLine(editor->GetLineCount() - 2) + 1);
}

// The line that holds a bookmark, within the method that is folded.
constexpr int MARKED_LINE = 4;
constexpr int FOLDED_LINE = 1;

// Whether the method is folded, as the user sees it.
bool FoldFolded(TwEditor* editor)
{
    return !editor->GetFoldExpanded(FOLDED_LINE) && !editor->GetLineVisible(FOLDED_LINE + 1) &&
           editor->GetLineVisible(FOLDED_LINE);
}

// The indentation width the indent commands use: the tab width for none.
int IndentWidth(TwEditor* editor)
{
    return editor->GetIndent() > 0 ? editor->GetIndent() : editor->GetTabWidth();
}

std::string BytesOf(TwEditor* editor)
{
    const wxCharBuffer bytes = editor->GetTextRaw();
    return std::string(bytes.data(), bytes.length());
}

wxString Text(const std::string& bytes)
{
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

// Every line of the text with its line end, the line after the last line end
// too.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end + 1 - start));
    lines.push_back(text.substr(start));
    return lines;
}

class WholeDocumentCommandsTest : public AddonFrameFixture
{
protected:
    void SetUp() override
    {
        AddonFrameFixture::SetUp();
        m_macros = std::make_unique<KeyMacroModule>(m_frame, m_frame->GetMenuBar());
        Pump();
    }
    void TearDown() override
    {
        if (KeyRecorder* recorder = GetKeyRecorder())
            twtest::PumpUntil([recorder] { return !recorder->IsPlaybackRunning(); });
        m_macros.reset();
        TWE_FindReplaceData.m_findAllResults.Clear();
        AddonFrameFixture::TearDown();
    }

public:
    // The document, saved, with nothing to undo, a bookmark and everything
    // selected, anchor first.
    TwEditor* FreshDocument()
    {
        TwEditor* editor = Editor();
        editor->SetFileName(m_dir.File(wxT("whole.rb")), false);
        editor->SetLanguage(wxT("whole.rb"));
        editor->SetText(Text(DOCUMENT));
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->MarkerAdd(MARKED_LINE, TWE_MARKER_BOOKMARK);
        editor->Colourise(0, -1);
        if (!FoldFolded(editor))
            editor->ToggleFold(FOLDED_LINE);
        editor->SetAnchor(0);
        editor->SetCurrentPos(editor->GetLength());
        return editor;
    }

    // What the control itself makes of the whole document selected: its own
    // operation, run and taken back with its own Undo.
    static std::string ControlsOwn(TwEditor* editor, const std::function<void()>& operation,
                                   int* anchor = nullptr, int* caret = nullptr)
    {
        const int anchorBefore = editor->GetAnchor();
        const int caretBefore = editor->GetCurrentPos();
        editor->BeginUndoAction();
        operation();
        editor->EndUndoAction();
        const std::string made = BytesOf(editor);
        if (anchor)
            *anchor = editor->GetAnchor();
        if (caret)
            *caret = editor->GetCurrentPos();
        editor->wxStyledTextCtrl::Undo();
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->SetAnchor(anchorBefore);
        editor->SetCurrentPos(caretBefore);
        return made;
    }

    // Runs one step of the user's (the command, its Undo, its Redo) with a
    // user who cancels it from its progress window, or lets it run to its
    // end; false when no progress window showed and went.
    bool Step(TwEditor* editor, const std::function<void()>& start, bool cancelled)
    {
        Driver user(editor, Driver::Answer::CancelButton);
        if (!cancelled)
            user.AnswerOnceTrue([] { return false; });
        start();
        return twtest::PumpUntil([&] {
            return user.Appeared() && !twtest::ShownProgressWindow() &&
                   user.Answered() == cancelled;
        });
    }

    // A menu command of the frame, as the menu bar sends it.
    void MenuCommand(int id) { Command(id); }

    twtest::TempDir m_dir;

    static void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        EXPECT_TRUE(twtest::SettleKeyboard());
    }

    std::unique_ptr<KeyMacroModule> m_macros;
};

} // namespace

TEST_F(WholeDocumentCommandsTest, EachShowsProgressAndCancelLeavesTheDocumentAsItWas)
{
    using Fixture = WholeDocumentCommandsTest;
    const struct
    {
        const char* command;
        // Starts the command as the user does; returns once it has ended.
        std::function<void(Fixture&, TwEditor*)> run;
        // The text it gives, found before it runs.
        std::function<std::string(Fixture&, TwEditor*)> expected;
        bool keepsLines = true; // no line comes or goes: the bookmark stays
        // Quick by itself however large the document (one change of the
        // control's): only its Undo and Redo show progress.
        bool quick = false;
        // The code's folds stay as they are: the folded method stays folded.
        bool keepsFolds = true;
        // Where the command starts, when not on the whole document selected.
        std::function<void(TwEditor*)> select = {};
    } commands[] = {
        {"upper case (Ctrl+Shift+U)",
         [](Fixture&, TwEditor*) { Press('u', wxMOD_CONTROL | wxMOD_SHIFT); },
         [](Fixture&, TwEditor*) -> std::string {
             return "CLASS CAF\xc3\x89  \n\tDEF GO(X)\t\n        @A = \"STRASSE\" # NOTE\n\n  # A "
                    "COMMENT LONG ENOUGH TO PASS THE LONG LINE MARKER OF THE EDITOR, WHICH "
                    "STANDS AT EIGHTY\n  END\nEND\n";
         },
         true, false, false},
        {"lower case (Ctrl+U)", [](Fixture&, TwEditor*) { Press('u', wxMOD_CONTROL); },
         [](Fixture&, TwEditor*) { return "class caf" + DOCUMENT.substr(9); }},
        {"increase indent",
         [](Fixture& test, TwEditor*) { test.MenuCommand(ID_TWE_INCREASE_INDENT); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] {
                 for (int line = 0; line < editor->GetLineCount(); ++line)
                     editor->SetLineIndentation(line, editor->GetLineIndentation(line) +
                                                          IndentWidth(editor));
             });
         }},
        {"decrease indent",
         [](Fixture& test, TwEditor*) { test.MenuCommand(ID_TWE_DECREASE_INDENT); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] {
                 for (int line = 0; line < editor->GetLineCount(); ++line)
                     editor->SetLineIndentation(line, editor->GetLineIndentation(line) -
                                                          IndentWidth(editor));
             });
         }},
        {"indent (Tab)", [](Fixture&, TwEditor*) { Press(WXK_TAB); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] { editor->CmdKeyExecute(wxSTC_CMD_TAB); });
         }},
        {"outdent (Shift+Tab)", [](Fixture&, TwEditor*) { Press(WXK_TAB, wxMOD_SHIFT); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] { editor->CmdKeyExecute(wxSTC_CMD_BACKTAB); });
         }},
        {"tabs to spaces",
         [](Fixture& test, TwEditor*) { test.MenuCommand(ID_TWE_TABS_TO_SPACES); },
         [](Fixture&, TwEditor* editor) {
             wxString text = Text(DOCUMENT);
             text.Replace(wxS("\t"), wxString(' ', size_t(editor->GetTabWidth())));
             return text.utf8_string();
         }},
        {"spaces to tabs",
         [](Fixture& test, TwEditor*) { test.MenuCommand(ID_TWE_SPACES_TO_TABS); },
         [](Fixture&, TwEditor* editor) {
             wxString text = Text(DOCUMENT);
             text.Replace(wxString(' ', size_t(editor->GetTabWidth())), wxS("\t"));
             return text.utf8_string();
         }},
        {"trailing blanks (Ctrl+W)", [](Fixture&, TwEditor*) { Press('w', wxMOD_CONTROL); },
         [](Fixture&, TwEditor*) -> std::string {
             std::string text = DOCUMENT;
             for (const char* blanks : {"  \n", "\t\n"})
                 text.replace(text.find(blanks), std::strlen(blanks), "\n");
             return text;
         }},
        {"join lines", [](Fixture& test, TwEditor*) { test.MenuCommand(ID_TWE_LINES_JOIN); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] {
                 editor->SetTargetRange(0, editor->GetLength());
                 editor->LinesJoin();
             });
         },
         false},
        {"split lines", [](Fixture& test, TwEditor*) { test.MenuCommand(ID_TWE_LINES_SPLIT); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] {
                 editor->SetTargetRange(0, editor->GetLength());
                 editor->LinesSplit(editor->TextWidth(
                     wxSTC_STYLE_DEFAULT, wxString('W', size_t(editor->GetEdgeColumn()))));
             });
         },
         false},
        {"insert text before the lines",
         [](Fixture&, TwEditor* editor) { editor->InsertTextByMode(0, 0, wxS("# "), wxString()); },
         [](Fixture&, TwEditor*) {
             std::string text;
             for (const std::string& line : LinesOf(DOCUMENT))
                 text += "# " + line;
             return text;
         },
         true, false, false},
        {"columnize",
         [](Fixture&, TwEditor* editor) {
             editor->Columize(-1, -1, wxS("="), wxString(), wxS("\""), wxS("#"));
         },
         [](Fixture&, TwEditor*) {
             std::vector<wxString> lines;
             for (std::string line : LinesOf(DOCUMENT))
                 lines.push_back(Text(line.substr(0, line.find('\n'))));
             std::string text;
             for (const wxString& line :
                  ColumizeLines(lines, {wxS("="), wxString(), wxS("\""), wxS("#")}))
                 text += line.utf8_string() + "\n";
             text.pop_back();
             return text;
         },
         true, false, false},
        {"replace all",
         [](Fixture&, TwEditor* editor) {
             editor->ReplaceAllStrings(wxS("end"), wxS("fin"), TWE_FIND_DOWN | TWE_FIND_MATCHCASE);
         },
         [](Fixture&, TwEditor*) {
             wxString text = Text(DOCUMENT);
             text.Replace(wxS("end"), wxS("fin"));
             return text.utf8_string();
         },
         true, false, false},
        {"delete (Delete)", [](Fixture&, TwEditor*) { Press(WXK_DELETE); },
         [](Fixture&, TwEditor*) { return std::string(); }, false},
        {"delete backwards (Backspace)", [](Fixture&, TwEditor*) { Press(WXK_BACK); },
         [](Fixture&, TwEditor*) { return std::string(); }, false},
        {"typing a letter over the selection", [](Fixture&, TwEditor*) { Press('x'); },
         [](Fixture&, TwEditor*) { return std::string("x"); }, false},
        {"cut (Ctrl+X)", [](Fixture&, TwEditor*) { Press('x', wxMOD_CONTROL); },
         [](Fixture&, TwEditor*) { return std::string(); }, false},
        {"line cut (Ctrl+L)", [](Fixture&, TwEditor*) { Press('l', wxMOD_CONTROL); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] { editor->LineCut(); });
         },
         false},
        {"duplicate (Ctrl+D)", [](Fixture&, TwEditor*) { Press('d', wxMOD_CONTROL); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] { editor->SelectionDuplicate(); });
         }},
        {"paste (Ctrl+V) over the selection",
         [](Fixture&, TwEditor*) {
             platform::OfferText(platform::DesktopSelection::Clipboard,
                                 [] { return std::string(PASTED); });
             Press('v', wxMOD_CONTROL);
         },
         [](Fixture&, TwEditor*) { return std::string(PASTED); }, false},
        // The caret's line, the last one with text, goes, or changes places
        // with the one above it; the view the control then shows is styled
        // within the step.
        {"line delete (Ctrl+Shift+L)",
         [](Fixture&, TwEditor*) { Press('l', wxMOD_CONTROL | wxMOD_SHIFT); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] { editor->LineDelete(); });
         },
         true, false, true, CaretOnLastWords},
        {"line transpose (Ctrl+T)", [](Fixture&, TwEditor*) { Press('t', wxMOD_CONTROL); },
         [](Fixture&, TwEditor* editor) {
             return ControlsOwn(editor, [editor] { editor->LineTranspose(); });
         },
         true, false, false, CaretOnLastWords},
    };

    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        TwEditor* editor = FreshDocument();
        if (c.select)
            c.select(editor);
        FocusOn(editor);
        const std::string before = BytesOf(editor);
        const std::string after = c.expected(*this, editor);
        ASSERT_NE(after, before) << "the command has work to do";
        const auto bookmarked = [editor] {
            return editor->MarkerNext(0, 1 << TWE_MARKER_BOOKMARK);
        };

        // The command, then its Undo, then its Redo; each first cancelled,
        // then run to its end.
        const struct
        {
            const char* step;
            std::function<void()> start;
            const std::string& from;
            const std::string& to;
            bool quick;
        } steps[] = {
            {"the command", [&] { c.run(*this, editor); }, before, after, c.quick},
            {"its Undo", [] { Press('z', wxMOD_CONTROL); }, after, before, false},
            {"its Redo", [] { Press('y', wxMOD_CONTROL); }, before, after, false},
        };
        for (const auto& step : steps)
            for (const bool cancelled : {true, false}) {
                SCOPED_TRACE(step.step);
                SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
                if (step.quick) {
                    if (cancelled)
                        continue;
                    step.start();
                } else {
                    EXPECT_TRUE(Step(editor, step.start, cancelled))
                        << "a progress window showed and went";
                }
                const std::string& now = cancelled ? step.from : step.to;
                EXPECT_TRUE(BytesOf(editor) == now) << "the document is\n"
                                                    << BytesOf(editor) << "\ninstead of\n"
                                                    << now;
                EXPECT_EQ(editor->GetModify(), now != before);
                if (c.keepsLines) {
                    EXPECT_EQ(bookmarked(), MARKED_LINE) << "the bookmark stayed on its line";
                }
                if (c.keepsLines && c.keepsFolds) {
                    EXPECT_TRUE(FoldFolded(editor)) << "the method stayed folded";
                }
            }
        EXPECT_FALSE(editor->CanRedo()) << "one step: Redo took it all";
        Press('z', wxMOD_CONTROL);
        EXPECT_TRUE(BytesOf(editor) == before) << "one step: Undo takes it all back";
        EXPECT_FALSE(editor->CanUndo());
        editor->SetSavePoint();
    }

    // Find All walks the whole document: cancelled, it lists nothing and
    // leaves the document alone; run to its end, it lists every match.
    const auto findAll = [](TwEditor* editor) {
        return [editor] {
            wxFindDialogEvent find(wxEVT_FIND, editor->GetId());
            find.SetEventObject(editor);
            find.SetFindString(wxS("end"));
            find.SetFlags(TWE_FIND_DOWN | TWE_FIND_FINDALL);
            find.SetExtraLong(-1);
            editor->GetEventHandler()->ProcessEvent(find);
        };
    };
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "Find All cancelled" : "Find All run to its end");
        TwEditor* editor = FreshDocument();
        TWE_FindReplaceData.m_findAllResults.Clear();
        EXPECT_TRUE(Step(editor, findAll(editor), cancelled))
            << "a progress window showed and went";
        EXPECT_EQ(TWE_FindReplaceData.m_findAllResults.GetCount(), cancelled ? 0u : 2u);
        EXPECT_TRUE(BytesOf(editor) == DOCUMENT);
    }
    {
        // A match on every line is a long list to make: it is made within
        // the job, and Cancel there leaves it empty.
        SCOPED_TRACE("Find All cancelled while it lists the matches");
        TwEditor* editor = FreshDocument();
        TWE_FindReplaceData.m_findAllResults.Clear();
        Driver user(editor, Driver::Answer::CancelButton);
        user.AnswerOnceTrue([] { return !TWE_FindReplaceData.m_findAllResults.IsEmpty(); });
        findAll(editor)();
        EXPECT_TRUE(twtest::PumpUntil([&] {
            return user.Appeared() && !twtest::ShownProgressWindow() && user.Answered();
        })) << "the user cancelled from the progress window";
        EXPECT_EQ(TWE_FindReplaceData.m_findAllResults.GetCount(), 0u);
        EXPECT_TRUE(BytesOf(editor) == DOCUMENT);
    }

    // A macro whose key starts a command: the keys after it wait until the
    // command has ended, instead of reaching its progress window, and a
    // cancel stops the macro there.
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "macro cancelled" : "macro run to its end");
        TwEditor* editor = FreshDocument();
        editor->SetEmptySelection(0);
        FocusOn(editor);
        EXPECT_TRUE(Step(
            editor, [editor] { GetKeyRecorder()->PlayKeyMacro(wxS("^a^+u{RIGHT}x"), editor); },
            cancelled))
            << "a progress window showed and went";
        twtest::WaitForPlayback(GetKeyRecorder());
        EXPECT_TRUE(BytesOf(editor) ==
                    (cancelled ? DOCUMENT : commands[0].expected(*this, editor) + "x"))
            << BytesOf(editor);
        editor->SetSavePoint();
    }
}

// The commands that do what one of the control's own operations did, now as
// one cancellable step of their own, give the control's text and selection
// for selections of every shape: a line only touched at its start, reversed,
// from and to the middle of lines, over mixed tabs and blanks, with and
// without tabs for indenting, CR LF line ends. Join keeps the control's way
// but not its faults.
TEST_F(WholeDocumentCommandsTest, TheyChangeTheTextAsTheControlsOwnOperationsDid)
{
    const std::string mixed = "ab\n  cd\n\n\t ef\n   gh\n";
    const std::string crlf = "a \r\nb\r\n\r\n c\r\nd";
    const struct
    {
        const char* shape;
        const std::string& text;
        int anchor;
        int caret;
        bool useTabs;
        int indent;
    } selections[] = {
        {"all, forwards", mixed, 0, 19, false, 4},
        {"all, backwards", mixed, 19, 0, false, 4},
        {"from a line's middle to the next line's start", mixed, 4, 8, false, 4},
        {"reversed, ending at a line's start", mixed, 8, 1, false, 4},
        {"into the middle of the last line", mixed, 3, 16, true, 4},
        {"with tabs, no indentation width", mixed, 1, 14, true, 0},
        {"CR LF lines", crlf, 1, 15, false, 2},
    };
    const struct
    {
        const char* command;
        std::function<void(WholeDocumentCommandsTest&)> run;
        std::function<void(TwEditor*)> controls;
        bool sameSelection;
    } commands[] = {
        {"Tab", [](WholeDocumentCommandsTest&) { Press(WXK_TAB); },
         [](TwEditor* editor) { editor->CmdKeyExecute(wxSTC_CMD_TAB); }, true},
        {"Shift+Tab", [](WholeDocumentCommandsTest&) { Press(WXK_TAB, wxMOD_SHIFT); },
         [](TwEditor* editor) { editor->CmdKeyExecute(wxSTC_CMD_BACKTAB); }, true},
        {"increase indent",
         [](WholeDocumentCommandsTest& test) { test.MenuCommand(ID_TWE_INCREASE_INDENT); },
         [](TwEditor* editor) {
             const int last = editor->LineFromPosition(editor->GetSelectionEnd());
             for (int line = editor->LineFromPosition(editor->GetSelectionStart()); line <= last;
                  ++line)
                 editor->SetLineIndentation(line,
                                            editor->GetLineIndentation(line) + IndentWidth(editor));
         },
         false},
        {"decrease indent",
         [](WholeDocumentCommandsTest& test) { test.MenuCommand(ID_TWE_DECREASE_INDENT); },
         [](TwEditor* editor) {
             const int last = editor->LineFromPosition(editor->GetSelectionEnd());
             for (int line = editor->LineFromPosition(editor->GetSelectionStart()); line <= last;
                  ++line)
                 editor->SetLineIndentation(line,
                                            editor->GetLineIndentation(line) - IndentWidth(editor));
         },
         false},
    };
    TwEditor* editor = Editor();
    editor->SetTabWidth(8);
    FocusOn(editor);
    for (const auto& c : commands)
        for (const auto& s : selections) {
            SCOPED_TRACE(c.command);
            SCOPED_TRACE(s.shape);
            editor->SetUseTabs(s.useTabs);
            editor->SetIndent(s.indent);
            editor->SetText(Text(s.text));
            editor->EmptyUndoBuffer();
            editor->SetAnchor(s.anchor);
            editor->SetCurrentPos(s.caret);
            int anchor = -1;
            int caret = -1;
            const std::string expected = ControlsOwn(
                editor, [&] { c.controls(editor); }, &anchor, &caret);
            c.run(*this);
            EXPECT_TRUE(BytesOf(editor) == expected) << "made\n"
                                                     << BytesOf(editor) << "\ninstead of\n"
                                                     << expected;
            if (c.sameSelection) {
                EXPECT_EQ(editor->GetAnchor(), anchor);
                EXPECT_EQ(editor->GetCurrentPos(), caret);
            }
        }

    // Join as the control joins, a blank for each line end unless a blank
    // ends the text before it; but where the control glued the next word on
    // after a line that ended in a blank, or left a CR of a CR LF behind,
    // the words keep their blank and no line end stays.
    const struct
    {
        const char* text;
        int from;
        int to;
        const char* joined;
    } joins[] = {
        {"a\nb\n", 0, 4, "a b "},      {"x  \n  y\nz", 0, 9, "x    y z"},
        {" a\n\n\nb", 0, 6, " a   b"}, {"a\nb\nc\nd\n", 1, 6, "a b c d\n"},
        {"a \nb\nc", 0, 6, "a b c"},   {"a \r\nb\r\n\r\n c\r\nd", 1, 14, "a b   c d"},
    };
    for (const auto& join : joins) {
        SCOPED_TRACE(join.text);
        editor->SetText(wxString::FromUTF8(join.text));
        editor->SetSelection(join.from, join.to);
        MenuCommand(ID_TWE_LINES_JOIN);
        EXPECT_EQ(BytesOf(editor), join.joined);
    }
    editor->SetSavePoint();
}

// A selection larger than one stretch of the edits that take it away or put
// it in goes and comes back byte for byte, by the command, its Undo and its
// Redo: no stretch ends inside a character or between the CR and LF of a
// line end.
TEST_F(WholeDocumentCommandsTest, SelectionsLargerThanAStretchGoAndComeBackWhole)
{
    std::string text;
    for (int line = 0; text.size() < 700000; ++line)
        text += "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 " + std::to_string(line) + "\r\n";
    TwEditor* editor = Editor();
    editor->SetText(Text(text));
    editor->EmptyUndoBuffer();
    editor->SetSavePoint();
    FocusOn(editor);
    const struct
    {
        const char* command;
        std::function<void()> run;
        std::string expected;
    } commands[] = {
        {"Delete", [] { Press(WXK_DELETE); }, ""},
        {"a letter typed", [] { Press('x'); }, "x"},
        {"Duplicate", [] { Press('d', wxMOD_CONTROL); }, text + text},
        // One line of several stretches, made and taken back in parts.
        {"Join", [this] { MenuCommand(ID_TWE_LINES_JOIN); }, JoinLines(text)},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        editor->SelectAll();
        c.run();
        EXPECT_TRUE(BytesOf(editor) == c.expected);
        Press('z', wxMOD_CONTROL);
        EXPECT_TRUE(BytesOf(editor) == text) << "its Undo";
        Press('y', wxMOD_CONTROL);
        EXPECT_TRUE(BytesOf(editor) == c.expected) << "its Redo";
        Press('z', wxMOD_CONTROL);
        EXPECT_TRUE(BytesOf(editor) == text);
    }
    editor->SetSavePoint();
}

// The Undo of a cut of a whole document of megabytes, or of a letter typed
// over it, has the control put them all back in one call that asks nothing
// meanwhile: its progress window shows before that call, whatever the job's
// time, and Cancel there leaves the document as the command left it; run to
// its end, the Undo gives back the very bytes.
TEST_F(WholeDocumentCommandsTest, UndoShowsItsWindowBeforePuttingALargeDocumentBackInOneCall)
{
    // A user whose jobs show their window only when they ask for it at once.
    class WindowNeverDue : public Driver
    {
    public:
        using Driver::Driver;
        bool ShowsNow(std::chrono::steady_clock::duration) const override { return false; }
    };
    std::string text;
    for (int line = 0; text.size() < 2200000; ++line)
        text += "caf\xc3\xa9 = " + std::to_string(line) + "\n";
    TwEditor* editor = Editor();
    FocusOn(editor);
    const struct
    {
        const char* command;
        int key;
        int modifiers;
        std::string left;
    } commands[] = {
        {"Cut", 'x', wxMOD_CONTROL, ""},
        {"a letter typed over", 'q', wxMOD_NONE, "q"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        editor->SetText(Text(text));
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->SelectAll();
        Press(c.key, c.modifiers);
        ASSERT_TRUE(BytesOf(editor) == c.left);
        for (const bool cancelled : {true, false}) {
            SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
            {
                WindowNeverDue user(editor, Driver::Answer::CancelButton);
                if (!cancelled)
                    user.AnswerOnceTrue([] { return false; });
                wxUIActionSimulator().Char('z', wxMOD_CONTROL);
                EXPECT_TRUE(twtest::PumpUntil([&] {
                    return user.Appeared() && !twtest::ShownProgressWindow() &&
                           user.Answered() == cancelled &&
                           !editor->GetRefData()->m_undoWalk.InsideEdit();
                })) << "a progress window showed and went";
            }
            EXPECT_TRUE(BytesOf(editor) == (cancelled ? c.left : text));
            EXPECT_EQ(editor->GetModify(), cancelled);
        }
        Press('y', wxMOD_CONTROL);
        EXPECT_TRUE(BytesOf(editor) == c.left) << "its Redo";
    }
    editor->SetSavePoint();
}

// On a document larger than a stretch of its writing, a command answers
// while it works, not only before and after it: its progress window takes
// Cancel while the text is read, converted or written (the user cancels in
// that phase), and the document's bytes are then as they were; run to its
// end, it gives the command's text.
TEST_F(WholeDocumentCommandsTest, LargeDocumentsAnswerWhileTheTextIsWritten)
{
    std::string text;
    for (int line = 0; text.size() < 400000; ++line)
        text += "x = " + std::to_string(line) + "\n";
    std::string pasted;
    for (int line = 0; pasted.size() < 400000; ++line)
        pasted += "y = " + std::to_string(line) + "\r\n";
    TwEditor* editor = Editor();
    editor->SetText(Text(text));
    FocusOn(editor);
    bool readWithinTheJob = false;
    const struct
    {
        const char* command;
        std::function<void()> run;
        // Whether the command is in the phase the user cancels in.
        std::function<bool()> cancelNow;
        std::function<std::string()> expected;
    } commands[] = {
        // Every line indented: lines at the start are, and at the end not yet.
        {"indent (Tab)", [] { Press(WXK_TAB); },
         [editor] {
             return editor->GetLineIndentation(0) > 0 &&
                    editor->GetLineIndentation(editor->GetLineCount() - 2) == 0;
         },
         [editor] {
             return ControlsOwn(editor, [editor] { editor->CmdKeyExecute(wxSTC_CMD_TAB); });
         }},
        // CR LF lines into a document of LF: the clipboard is read, and its
        // line ends converted, within the paste's job.
        {"paste (Ctrl+V) over the selection",
         [&] {
             readWithinTheJob = false;
             platform::OfferText(platform::DesktopSelection::Clipboard, [&] {
                 readWithinTheJob = LongJob::Running() != nullptr;
                 return pasted;
             });
             Press('v', wxMOD_CONTROL);
         },
         [&] { return readWithinTheJob; }, [&] { return ConvertLineEnds(pasted, wxSTC_EOL_LF); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        editor->SetText(Text(text));
        editor->SetEOLMode(wxSTC_EOL_LF);
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->SelectAll();
        const std::string expected = c.expected();
        for (const bool cancelled : {true, false}) {
            SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
            Driver user(editor, Driver::Answer::CancelButton);
            user.AnswerOnceTrue(cancelled ? c.cancelNow : [] { return false; });
            c.run();
            EXPECT_TRUE(twtest::PumpUntil([&] {
                return user.Appeared() && !twtest::ShownProgressWindow() &&
                       user.Answered() == cancelled;
            })) << "a progress window showed and went";
            EXPECT_TRUE(BytesOf(editor) == (cancelled ? text : expected));
            EXPECT_EQ(editor->GetModify(), !cancelled);
        }
        Press('z', wxMOD_CONTROL);
        EXPECT_TRUE(BytesOf(editor) == text) << "one step: Undo takes it all back";
    }
    editor->SetSavePoint();
}

// Collapse all and Expand all fold every heading with progress; Cancel
// leaves the folds as they were.
TEST_F(WholeDocumentCommandsTest, FoldingAllShowsProgressAndCancelLeavesTheFolds)
{
    const struct
    {
        int id;
        bool classExpanded; // afterwards, run to its end
        bool methodExpanded;
    } commands[] = {
        {ID_TWE_FOLDS_COLLAPSE_ALL, false, false},
        {ID_TWE_FOLDS_EXPAND_ALL, true, true},
    };
    for (const auto& c : commands)
        for (const bool cancelled : {true, false}) {
            SCOPED_TRACE(c.id == ID_TWE_FOLDS_COLLAPSE_ALL ? "collapse all" : "expand all");
            SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
            TwEditor* editor = FreshDocument();
            EXPECT_TRUE(Step(
                editor, [&] { MenuCommand(c.id); }, cancelled))
                << "a progress window showed and went";
            EXPECT_EQ(editor->GetFoldExpanded(0), cancelled || c.classExpanded);
            EXPECT_EQ(editor->GetFoldExpanded(FOLDED_LINE), !cancelled && c.methodExpanded);
            EXPECT_TRUE(BytesOf(editor) == DOCUMENT);
        }
}

// Every way a line of megabytes comes about (Join, its Redo, Paste, a file
// opened) shows its progress and takes Cancel, which leaves the bytes as they
// were; no view paints a long line within the job; run to its end, the
// line's lexer has coloured it whole, its end as its start (in a copy of the
// program: a lexer colours a line in one call, which for such a line would
// keep the window from answering for seconds).
TEST_F(WholeDocumentCommandsTest, ALineOfMegabytesIsColouredWholeWithinItsJob)
{
    std::string lines;
    for (int shape = 1; lines.size() < 400000; ++shape)
        lines += "class Shape" + std::to_string(shape) +
                 "\n  def area\n    @width * @height\n  end\nend\n";
    const std::string joined = JoinLines(lines);
    const wxString file = m_dir.Write("one_line.rb", joined);
    TwEditor* editor = Editor();
    FocusOn(editor);
    const auto rubyDocument = [this, editor](const std::string& text) {
        editor->SetFileName(m_dir.File(wxT("shapes.rb")), false);
        editor->SetLanguage(wxT("shapes.rb"));
        editor->SetText(Text(text));
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        editor->SelectAll();
    };
    const struct
    {
        const char* way;
        std::function<void()> before; // the document the step starts from
        std::function<void()> step;
        std::string bytesBefore;
    } ways[] = {
        {"Join selected lines", [&] { rubyDocument(lines); },
         [this] { MenuCommand(ID_TWE_LINES_JOIN); }, lines},
        {"the Redo of Join selected lines",
         [&] {
             rubyDocument(lines);
             MenuCommand(ID_TWE_LINES_JOIN);
             Press('z', wxMOD_CONTROL);
         },
         [] { Press('y', wxMOD_CONTROL); }, lines},
        {"Paste (Ctrl+V)",
         [&] {
             rubyDocument("");
             platform::OfferText(platform::DesktopSelection::Clipboard,
                                 [&joined] { return joined; });
         },
         [] { Press('v', wxMOD_CONTROL); }, ""},
        {"a file opened", [&] { rubyDocument(""); },
         [editor, &file] { editor->LoadFile(file, wxEmptyString); }, ""},
    };
    // A paint within the job of a view that shows a long line lays it out
    // whole there and then, without a pause (seconds for a Join's stretches
    // of a quarter megabyte each, many shown at once).
    int longLinePaints = 0;
    const auto countPaint = [editor, &longLinePaints](wxPaintEvent& event) {
        event.Skip();
        if (LongJob::Running())
            longLinePaints += int(LongLinesShown(*editor).size());
    };
    editor->Bind(wxEVT_PAINT, countPaint);
    for (const auto& w : ways)
        for (const bool cancelled : {true, false}) {
            SCOPED_TRACE(w.way);
            SCOPED_TRACE(cancelled ? "cancelled" : "run to its end");
            w.before();
            ASSERT_TRUE(BytesOf(editor) == w.bytesBefore);
            longLinePaints = 0;
            {
                // The views wait for the line to be laid out; the status bar
                // paints meanwhile.
                wxWindow* bar = m_frame->GetStatusBar();
                Driver user(bar ? bar : m_frame, Driver::Answer::CancelButton);
                // The window takes its events at every ask of the job.
                bool tookEvents = false;
                user.HoldWhile([&tookEvents] { return tookEvents = !tookEvents; });
                if (!cancelled)
                    user.AnswerOnceTrue([] { return false; });
                w.step();
                EXPECT_TRUE(twtest::PumpUntil([&] {
                    return user.Appeared() && !twtest::ShownProgressWindow() &&
                           user.Answered() == cancelled;
                })) << "a progress window showed and went";
            }
            EXPECT_EQ(longLinePaints, 0) << "the view painted a long line within the job";
            if (cancelled) {
                EXPECT_TRUE(BytesOf(editor) == w.bytesBefore);
                continue;
            }
            ASSERT_TRUE(BytesOf(editor) == joined);
            ASSERT_TRUE(twtest::PumpUntil([editor] { return editor->IsShownOnScreen(); }));
            editor->Update();
            EXPECT_EQ(editor->GetEndStyled(), editor->GetLength()) << "styled before it painted";
            EXPECT_EQ(editor->GetStyleAt(0), wxSTC_RB_WORD) << "its first \"class\"";
            EXPECT_EQ(editor->GetStyleAt(int(joined.find('@'))), wxSTC_RB_INSTANCE_VAR);
            const int lastWord = int(joined.rfind("class"));
            ASSERT_GT(lastWord, LONG_LINE_BYTES);
            EXPECT_EQ(editor->GetStyleAt(lastWord), wxSTC_RB_WORD) << "its last \"class\"";
            EXPECT_EQ(editor->GetStyleAt(int(joined.rfind('@'))), wxSTC_RB_INSTANCE_VAR);
        }
    editor->Unbind(wxEVT_PAINT, countPaint);
    editor->SetSavePoint();
}

// A Cut of the whole document is one change, and so are its Undo and Redo:
// each is told to every view of the document once, with the place, the
// length and the lines that went or came, as the control tells a change, a
// deletion also before it is made (the debugger's breakpoints and a screen
// reader follow these).
TEST_F(WholeDocumentCommandsTest, AWholeDocumentCutIsToldToEveryViewOnce)
{
    TwEditor* editor = FreshDocument();
    MenuCommand(ID_TWE_SPLIT_HORIZONTAL);
    Pump();
    const std::vector<TwEditor*> views = editor->GetEditors();
    ASSERT_EQ(views.size(), 2u) << "the document in two views";
    const int length = editor->GetLength();
    const int lines = editor->GetLineCount();
    struct Told
    {
        wxObject* view;
        int type;
        int position;
        int length;
        int linesAdded;
        bool operator==(const Told& other) const
        {
            return view == other.view && type == other.type && position == other.position &&
                   this->length == other.length && linesAdded == other.linesAdded;
        }
    };
    std::vector<Told> told;
    const auto listen = [&told](wxStyledTextEvent& event) {
        event.Skip();
        const int type = event.GetModificationType();
        const int changes = wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_BEFOREDELETE;
        if (type & changes)
            told.push_back(Told{event.GetEventObject(),
                                type & (changes | wxSTC_PERFORMED_UNDO | wxSTC_PERFORMED_REDO),
                                event.GetPosition(), event.GetLength(), event.GetLinesAdded()});
    };
    for (TwEditor* view : views)
        view->Bind(wxEVT_STC_MODIFIED, listen);
    FocusOn(editor);
    editor->SelectAll();
    const struct
    {
        const char* step;
        int key;
        int type;
        int linesAdded;
    } steps[] = {
        {"Cut", 'x', wxSTC_MOD_DELETETEXT, 1 - lines},
        {"its Undo", 'z', wxSTC_MOD_INSERTTEXT | wxSTC_PERFORMED_UNDO, lines - 1},
        {"its Redo", 'y', wxSTC_MOD_DELETETEXT | wxSTC_PERFORMED_REDO, 1 - lines},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        told.clear();
        Press(s.key, wxMOD_CONTROL);
        std::vector<Told> expected;
        for (TwEditor* view : views) {
            // A deletion's notice before it, while the lines are there.
            if (s.type & wxSTC_MOD_DELETETEXT)
                expected.push_back(Told{
                    view, (s.type & ~wxSTC_MOD_DELETETEXT) | wxSTC_MOD_BEFOREDELETE, 0, length, 0});
            expected.push_back(Told{view, s.type, 0, length, s.linesAdded});
        }
        EXPECT_EQ(told.size(), expected.size());
        for (const Told& one : expected)
            EXPECT_EQ(std::count(told.begin(), told.end(), one), 1)
                << "told to the view once: " << (one.view == editor ? "the first" : "the second");
    }
    for (TwEditor* view : views)
        view->Unbind(wxEVT_STC_MODIFIED, listen);
    Press('z', wxMOD_CONTROL);
    EXPECT_TRUE(BytesOf(editor) == DOCUMENT);
    editor->SetSavePoint();
}
