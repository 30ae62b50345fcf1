// The primary selection and the clipboard as another program gets them
// (xclip, reading and offering), and what a paste puts in the document: the
// whole text, byte for byte, beyond ASCII too.
#include "addon_frame_fixture.h"
#include "dialogs/columnize_dialog.h"
#include "dialogs/find_replace_dialog.h"
#include "dialogs/find_replace_layout.h"
#include "dialogs/find_replace_panel.h"
#include "dialogs/find_results_view.h"
#include "dialogs/insert_text_dialog.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor_shell.h"
#include "platform/toolkit/control_primary_claims.h"
#include "support/long_job_pace.h"
#include "support/outside_readers.h"
#include "ui/command_ids.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/uiaction.h>

#include <cstring>
#include <functional>
#include <future>
#include <thread>

// The bytes the program reads out of an editing control's own storage: what
// it copies for the text the desktop's selections offer (the window tests'
// link wraps the control's call).
namespace {
size_t g_bytesReadFromControls = 0;
}

extern "C" {
const char* __real__ZNK16wxStyledTextCtrl15GetRangePointerEii(const wxStyledTextCtrl* control,
                                                              int position, int length);
const char* __wrap__ZNK16wxStyledTextCtrl15GetRangePointerEii(const wxStyledTextCtrl* control,
                                                              int position, int length)
{
    g_bytesReadFromControls += size_t(std::max(length, 0));
    return __real__ZNK16wxStyledTextCtrl15GetRangePointerEii(control, position, length);
}
}

namespace {

// Every job's window shows at its first ask and takes its events at every
// ask: a view paints, and tells of its selection, between any two pieces of
// a long command, as it does on a busy machine.
class EventsAtEveryAsk : public twtest::LongJobPace
{
public:
    bool ShowsNow(std::chrono::steady_clock::duration) const override { return true; }
    void Asked(const LongJob&, const std::function<bool()>& takeEvents) override { takeEvents(); }
};

// Text beyond ASCII in two, three and four bytes.
const char MIXED[] = "h\xC3\xA9llo \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x99\x82 w\xC3\xB6rld";

class DesktopSelections : public AddonFrameFixture
{
protected:
    void TearDown() override
    {
        // Neither this process nor an xclip left serving keeps a selection
        // for the programs started later in the run: the toolkit takes both
        // and lets them go.
        for (const bool primary : {true, false}) {
            SetClipboardText(primary, wxT("end"));
            SetClipboardText(primary, wxString());
        }
        AddonFrameFixture::TearDown();
    }

    // What another program reads from the selection ("primary" or
    // "clipboard") as UTF-8, this program answering meanwhile.
    static std::string OutsideRead(const std::string& selection)
    {
        std::future<twtest::CommandResult> read = std::async(std::launch::async, [selection] {
            return twtest::RunCommand("xclip -o -selection " + selection +
                                      " -t UTF8_STRING 2>/dev/null");
        });
        EXPECT_TRUE(twtest::PumpUntil([&read] {
            return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }));
        const twtest::CommandResult result = read.get();
        EXPECT_EQ(result.status, 0) << "xclip read nothing from " << selection;
        return result.output;
    }

    // Another program offers the bytes on the selection until it loses it.
    void OutsideOffer(const std::string& selection, const std::string& bytes)
    {
        const wxString file = m_files.Write("offered", bytes);
        const twtest::CommandResult offered = twtest::RunCommand(
            "xclip -i -selection " + selection + " -t UTF8_STRING " + twtest::Quoted(file) +
            // The copy left serving the selection keeps no end of our pipe open.
            " >/dev/null 2>&1");
        ASSERT_EQ(offered.status, 0) << offered.output;
        // The offer stands once the toolkit sees another owner.
        ASSERT_TRUE(twtest::PumpUntil([&] { return OutsideRead(selection) == bytes; }));
    }

    TwEditor* EditorWith(const std::string& utf8, int eolMode = wxSTC_EOL_LF)
    {
        TwEditor* editor = Editor();
        editor->SetEOLMode(eolMode);
        editor->SetText(wxString::FromUTF8(utf8.data(), utf8.size()));
        editor->EmptyUndoBuffer();
        EXPECT_TRUE(twtest::GiveKeyboard(editor));
        return editor;
    }

    static std::string Selected(TwEditor* editor)
    {
        const wxCharBuffer bytes =
            editor->GetTextRangeRaw(editor->GetSelectionStart(), editor->GetSelectionEnd());
        return std::string(bytes.data(), bytes.length());
    }

    static std::string Text(TwEditor* editor)
    {
        const wxCharBuffer bytes = editor->GetTextRangeRaw(0, editor->GetLength());
        return std::string(bytes.data(), bytes.length());
    }

    // The find window over the editor, opened by the editor's own command,
    // with Find all ticked.
    static TwEditorFindReplacePanel* FindAllPanel(TwEditor* editor)
    {
        wxCommandEvent command(wxEVT_MENU, wxID_FIND);
        editor->HandleEvent(command);
        TwEditorFindReplaceDialog* dialog = nullptr;
        EXPECT_TRUE(twtest::PumpUntil([&dialog] {
            dialog = wxDynamicCast(wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr),
                                   TwEditorFindReplaceDialog);
            return dialog && dialog->IsShownOnScreen();
        }));
        if (!dialog)
            return nullptr;
        TwEditorFindReplacePanel* panel = dialog->GetPanel();
        auto* findAll = wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_FINDALL), wxCheckBox);
        if (!findAll->GetValue())
            twtest::ClickAt(findAll);
        EXPECT_TRUE(findAll->GetValue());
        return panel;
    }

    // Types the text into Find what and presses Find: the results as listed.
    static void FindAll(TwEditorFindReplacePanel* panel, const wxString& text)
    {
        wxDynamicCast(panel->FindWindow(ID_TWE_FINDDLG_FIND_COMBO), wxComboBox)->SetValue(text);
        Pump();
        twtest::ClickAt(panel->FindWindow(ID_TWE_FINDDLG_FIND));
        Pump();
    }

    static void CloseFindWindow()
    {
        if (wxWindow* find = wxWindow::FindWindowByName(TWE_FindReplaceDialogNameStr))
            find->Destroy();
        Pump();
        TWE_FindReplaceData.m_findAllResults.Clear();
    }

    twtest::TempDir m_files;
};

} // namespace

TEST_F(DesktopSelections, AnotherProgramReadsTheSelectionAsItIsWhenItAsks)
{
    const std::string text = std::string(MIXED) + "\nsecond line\nthird \xC3\xBC\n";
    TwEditor* editor = EditorWith(text);
    twtest::PressAndSettle('a', wxMOD_CONTROL, editor);
    EXPECT_EQ(OutsideRead("primary"), text);

    // Narrowed by keys (Select All leaves the caret at the start): the
    // selection as it is now.
    twtest::PressAndSettle(WXK_DOWN, wxMOD_SHIFT, editor);
    twtest::PressAndSettle(WXK_RIGHT, wxMOD_SHIFT, editor);
    const std::string narrowed = Selected(editor);
    ASSERT_NE(narrowed, text);
    EXPECT_EQ(OutsideRead("primary"), narrowed);

    // Dragged with the mouse from the third line's end up into the first
    // (from outside a selection, which a press would start dragging away).
    editor->SetEmptySelection(0);
    const wxPoint end = editor->PointFromPosition(editor->GetLineEndPosition(2));
    Drag(editor, end + wxPoint(0, 4), wxMOUSE_BTN_LEFT, editor->PointFromPosition(0).y - end.y);
    ASSERT_TRUE(twtest::PumpUntil([&] {
        return !editor->GetSelectionEmpty() &&
               editor->GetSelectionStart() < editor->PositionFromLine(1);
    }));
    const std::string dragged = Selected(editor);
    ASSERT_GT(dragged.size(), std::strlen("second line\nthird \xC3\xBC"));
    EXPECT_EQ(OutsideRead("primary"), dragged);

    // Unselected, then the text it was typed over: the last selection stays.
    twtest::PressAndSettle(WXK_HOME, wxMOD_CONTROL, editor);
    ASSERT_TRUE(editor->GetSelectionEmpty());
    EXPECT_EQ(OutsideRead("primary"), dragged);
    twtest::PressAndSettle(WXK_DELETE, wxMOD_NONE, editor);
    twtest::PressAndSettle('z', wxMOD_NONE, editor);
    ASSERT_EQ(Text(editor).substr(0, 2), "z\xC3");
    EXPECT_EQ(OutsideRead("primary"), dragged);

    // A selection typed over, also before a paint has told of it (two keys
    // in quick succession on a busy machine; the control tells a new
    // selection as it paints): the selection as it was.
    editor->SetSelection(0, 7);
    twtest::PressAndSettle('q', wxMOD_NONE, editor);
    EXPECT_EQ(OutsideRead("primary"), "z\xC3\xA9llo ");
    editor->Freeze();
    editor->SetSelection(0, editor->PositionAfter(editor->PositionAfter(0)));
    const std::string firstTwo = Selected(editor);
    twtest::PressAndSettle('r', wxMOD_NONE, editor);
    editor->Thaw();
    ASSERT_EQ(Text(editor).substr(0, 1), "r");
    EXPECT_EQ(OutsideRead("primary"), firstTwo);
}

// The Debugger Console's keys have a handler of their own: a letter typed
// over selected output, selected before a paint told of it, jumps to the
// prompt, and the primary selection offers what was selected.
TEST_F(DesktopSelections, TheConsoleOffersTheSelectionItsKeyLeft)
{
    wxFrame* frame = new wxFrame(m_frame, wxID_ANY, "console");
    TwEditorShell* console = new TwEditorShell(frame);
    frame->Show();
    console->AppendText(wxString::FromUTF8("output \xC3\xA9 line\n"));
    console->CheckPrompt(true);
    ASSERT_TRUE(twtest::GiveKeyboard(console));
    console->Freeze();
    console->SetSelection(0, console->PositionAfter(console->FindText(0, 20, " line")));
    const std::string selected = Selected(console);
    twtest::PressAndSettle('x', wxMOD_NONE, console);
    console->Thaw();
    EXPECT_EQ(console->GetPromptText(), "x");
    EXPECT_EQ(OutsideRead("primary"), selected);
    frame->Destroy();
}

TEST_F(DesktopSelections, CopyAndCutGiveOtherProgramsTheTextOfTheirTime)
{
    TwEditor* editor = EditorWith(std::string(MIXED) + "\nnext");
    editor->SetSelection(1, int(std::strlen(MIXED)));
    const std::string copied = Selected(editor);
    twtest::PressAndSettle('c', wxMOD_CONTROL, editor);
    EXPECT_EQ(OutsideRead("clipboard"), copied);
    // Another selection and an edit leave what was copied as it was.
    editor->SetSelection(0, 3);
    twtest::PressAndSettle('x', wxMOD_NONE, editor);
    EXPECT_EQ(OutsideRead("clipboard"), copied);
    // The control's other keys copy and cut the same way.
    editor->SetSelection(0, 1);
    twtest::PressAndSettle(WXK_INSERT, wxMOD_CONTROL, editor);
    EXPECT_EQ(OutsideRead("clipboard"), "x");

    // A cut of lines ending in CR LF: the desktop's line ends, the document
    // without them, and Undo brings them back.
    const std::string crlf = std::string("one \xC3\xA9\r\ntwo\r\n") + MIXED + "\r\n";
    editor = EditorWith(crlf, wxSTC_EOL_CRLF);
    twtest::PressAndSettle('a', wxMOD_CONTROL, editor);
    twtest::PressAndSettle('x', wxMOD_CONTROL, editor);
    EXPECT_EQ(Text(editor), "");
    EXPECT_EQ(OutsideRead("clipboard"), std::string("one \xC3\xA9\ntwo\n") + MIXED + "\n");
    editor->Undo();
    EXPECT_EQ(Text(editor), crlf);
    if (platform::PrimarySelectionTakenOver()) {
        EXPECT_EQ(OutsideRead("primary"), std::string("one \xC3\xA9\ntwo\n") + MIXED + "\n");
    }

    // Read-only: Copy still copies, Cut leaves the document and the clipboard.
    editor->SetReadOnly(true);
    editor->SetSelection(0, 3);
    twtest::PressAndSettle('c', wxMOD_CONTROL, editor);
    EXPECT_EQ(OutsideRead("clipboard"), "one");
    editor->SetSelection(5, 7);
    twtest::PressAndSettle(WXK_DELETE, wxMOD_SHIFT, editor);
    EXPECT_EQ(Text(editor), crlf);
    EXPECT_EQ(OutsideRead("clipboard"), "one");
}

// Copy and Line Copy offer the range they copied and keep its bytes only
// before the document changes: whatever changes it, told to the program or
// not, from whichever view, the clipboard gives the text of the copy's time.
TEST_F(DesktopSelections, WhatWasCopiedOutlivesEveryWayTheDocumentChanges)
{
    const std::string text = std::string(MIXED) + "\nsecond\nthird\n";
    const wxString other = m_files.Write("other.rb", "other file\n");
    const struct
    {
        const char* name;
        int copy; // the command that copies the selection or its lines
        std::function<void(TwEditor*)> change;
    } cases[] = {
        {"a case change, told to nobody", wxID_COPY,
         [this](TwEditor* editor) {
             editor->SetSelection(0, editor->GetLength());
             Command(ID_TWE_UPPERCASE);
         }},
        {"an edit in another view of the document", wxID_COPY,
         [this](TwEditor* editor) {
             TwEditor* view = editor->Clone(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
             view->RefEditor(editor);
             view->SetTargetRange(0, 3);
             view->ReplaceTargetRaw("ZZ", 2);
             view->Destroy();
             Pump();
         }},
        {"another file loaded in its place", wxID_COPY,
         [&other](TwEditor* editor) { ASSERT_TRUE(editor->LoadFile(other)); }},
        {"the lines copied, then deleted", ID_TWE_LINE_COPY,
         [](TwEditor* editor) {
             editor->SetSelection(0, editor->GetLength());
             editor->Clear();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TwEditor* editor = EditorWith(text);
        // Two whole lines for Line Copy: from within the first to the second.
        editor->SetSelection(2, editor->PositionFromLine(1) + 3);
        const std::string copied =
            c.copy == wxID_COPY ? Selected(editor) : text.substr(0, text.find("third"));
        Command(c.copy);
        c.change(editor);
        ASSERT_NE(Text(editor), text);
        EXPECT_EQ(OutsideRead("clipboard"), copied);
    }
}

TEST_F(DesktopSelections, PastesInsertTheWholeTextWithTheDocumentsLineEnds)
{
    TwEditor* editor = EditorWith("[old]");
    OutsideOffer("clipboard", std::string("\xC3\xA4\r\nb ") + MIXED + "\nc");
    editor->SetSelection(1, 4);
    twtest::PressAndSettle('v', wxMOD_CONTROL, editor);
    EXPECT_EQ(Text(editor), std::string("[\xC3\xA4\nb ") + MIXED + "\nc]");
    EXPECT_EQ(editor->GetCurrentPos(), editor->GetLength() - 1);

    // The program's own copy, pasted back in a document of CR LF lines.
    editor = EditorWith(std::string("x\r\n") + MIXED, wxSTC_EOL_CRLF);
    editor->SetSelection(0, editor->GetLength());
    twtest::PressAndSettle('c', wxMOD_CONTROL, editor);
    twtest::PressAndSettle(WXK_END, wxMOD_CONTROL, editor);
    twtest::PressAndSettle(WXK_INSERT, wxMOD_SHIFT, editor);
    EXPECT_EQ(Text(editor), std::string("x\r\n") + MIXED + "x\r\n" + MIXED);
}

TEST_F(DesktopSelections, AMiddleClickPastesThePrimarySelectionAtThePointer)
{
    TwEditor* editor = EditorWith("abc def");
    OutsideOffer("primary", std::string("\xC3\xBC") + "ber\r\n!");
    twtest::ClickAt(editor, editor->PointFromPosition(4) + wxPoint(1, 4), wxMOUSE_BTN_MIDDLE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return editor->GetLength() > 7; }));
    EXPECT_EQ(Text(editor), "abc \xC3\xBC"
                            "ber\n!def");

    // This program's own selection, pasted elsewhere in the same document.
    editor->SetSelection(0, 3);
    twtest::PressAndSettle(WXK_RIGHT, wxMOD_SHIFT, editor);
    const int length = editor->GetLength();
    twtest::ClickAt(editor, editor->PointFromPosition(length) + wxPoint(1, 4), wxMOUSE_BTN_MIDDLE);
    ASSERT_TRUE(twtest::PumpUntil([&] { return editor->GetLength() > length; }));
    EXPECT_EQ(Text(editor), "abc \xC3\xBC"
                            "ber\n!defabc ");
}

// Whatever a text view is and however its text changes, the clipboard gives
// what was copied, and once the selection is gone the primary selection
// gives what was selected: views whose changes are told, and those whose
// changes go untold (the Find All results, which replace their text whole;
// a Replace All's quiet changes within lines).
TEST_F(DesktopSelections, WhatWasCopiedAndSelectedOutlivesEveryChangeOfEveryTextView)
{
    const std::string text = std::string(MIXED) + "\nsecond line\nthird line\n";
    const wxString other = m_files.Write("other.rb", "other file\nanother line\n");
    std::vector<wxWindow*> made; // gone after each row
    const auto document = [&] { return EditorWith(text); };
    const auto typeOver = [](TwEditor* view) {
        ASSERT_TRUE(twtest::GiveKeyboard(view));
        twtest::PressAndSettle('x', wxMOD_NONE, view);
    };
    const struct
    {
        const char* name;
        std::function<TwEditor*()> view; // shown, its second line to be copied
        std::function<void(TwEditor*)> change;
    } rows[] = {
        {"a document typed over", document, typeOver},
        {"a document's Replace All within lines, told to nobody", document,
         [](TwEditor* view) {
             view->SetEmptySelection(0);
             ASSERT_EQ(view->ReplaceAllStrings(wxT("line"), wxT("LINE"), 0), 2);
         }},
        {"a document's Replace All undone and redone", document,
         [](TwEditor* view) {
             view->SetEmptySelection(0);
             view->ReplaceAllStrings(wxT("line"), wxT("row"), 0);
             ASSERT_TRUE(twtest::GiveKeyboard(view));
             twtest::PressAndSettle('z', wxMOD_CONTROL, view);
             twtest::PressAndSettle('y', wxMOD_CONTROL, view);
         }},
        {"a document reloaded", document,
         [&other](TwEditor* view) { ASSERT_TRUE(view->LoadFile(other)); }},
        {"another view of the document, the document typed over, the view closed",
         [&] {
             TwEditor* editor = document();
             TwEditor* view = editor->Clone(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 100));
             view->RefEditor(editor);
             made.push_back(view);
             return view;
         },
         [this, &made, &typeOver](TwEditor* view) {
             Editor()->SetSelection(Editor()->PositionFromLine(1), Editor()->GetLength());
             typeOver(Editor());
             view->Destroy();
             made.clear();
             Pump();
         }},
        {"the Console's output appended, its first lines trimmed",
         [&] {
             auto* frame = new wxFrame(m_frame, wxID_ANY, "console");
             made.push_back(frame);
             auto* console = new TwEditorShell(frame);
             frame->Show();
             console->AppendText(wxString::FromUTF8(text.data(), text.size()));
             console->CheckPrompt(true);
             return console;
         },
         [](TwEditor* view) {
             auto* console = static_cast<TwEditorShell*>(view);
             console->SetMaxLines(1, 0);
             console->AppendText(wxT("more output\n"));
         }},
        {"the Find All results listed again",
         [&] {
             EditorWith(text);
             TwEditorFindReplacePanel* panel = FindAllPanel(Editor());
             FindAll(panel, wxT("line"));
             return static_cast<TwEditor*>(panel->GetResultsEditor());
         },
         [this](TwEditor* view) {
             // As the find window lists them, without its Find what box,
             // which takes the primary selection as the window comes back.
             std::vector<int> starts;
             std::vector<int> ends;
             TWE_FindReplaceData.m_findAllResults.Clear();
             Editor()->FindAllStrings(wxT("third"), 0, &starts, &ends);
             Editor()->AddFoundMatches(TWE_FIND_FINDALL, starts, ends);
             static_cast<FindResultsView*>(view)->Fill(TWE_FindReplaceData, Editor());
         }},
        {"the Insert Text preview shown again",
         [&] {
             auto* dialog = new TwEditorInsertTextDialog(m_frame, wxT("Insert text"));
             made.push_back(dialog);
             dialog->SetText(wxString::FromUTF8(text.data(), text.size()));
             dialog->Show();
             return dialog->GetPreview();
         },
         [](TwEditor* view) {
             auto* dialog = wxDynamicCast(wxGetTopLevelParent(view), TwEditorInsertTextDialog);
             dialog->SetText(wxT("new\ntext\n"));
             dialog->FormatText();
         }},
        {"the Columnize preview shown again",
         [&] {
             auto* dialog = new TwEditorColumnizeDialog(m_frame, wxT("Columnize"));
             made.push_back(dialog);
             dialog->SetText(wxString::FromUTF8(text.data(), text.size()));
             dialog->Show();
             return dialog->GetPreview();
         },
         [](TwEditor* view) {
             auto* dialog = wxDynamicCast(wxGetTopLevelParent(view), TwEditorColumnizeDialog);
             dialog->SetText(wxT("a = 1\nbb = 2\n"));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TwEditor* view = row.view();
        ASSERT_TRUE(view);
        wxWeakRef<TwEditor> alive(view);
        ASSERT_TRUE(twtest::GiveKeyboard(view));
        view->SetSelection(view->PositionFromLine(1), view->GetLineEndPosition(1));
        Pump();
        const std::string selected = Selected(view);
        ASSERT_FALSE(selected.empty());
        twtest::PressAndSettle(WXK_INSERT, wxMOD_CONTROL, view);
        ASSERT_EQ(OutsideRead("clipboard"), selected);
        const std::string before = Text(view);

        row.change(view);
        Pump();
        if (alive) {
            ASSERT_NE(Text(view), before);
        }
        EXPECT_EQ(OutsideRead("clipboard"), selected);
        if (platform::PrimarySelectionTakenOver() && alive) {
            // A selection the change left is the one offered, as it is.
            EXPECT_EQ(OutsideRead("primary"),
                      view->GetSelectionEmpty() ? selected : Selected(view));
        }
        CloseFindWindow();
        for (wxWindow* window : made)
            window->Destroy();
        made.clear();
        Pump();
    }
}

// A line of Find All's results copied, by either key that copies, then the
// results listed anew: the clipboard still holds the line copied, and a paste
// saves it into the file.
TEST_F(DesktopSelections, ACopiedResultLineStaysCopiedWhenTheResultsAreListedAgain)
{
    const wxString file =
        m_files.Write("f.txt", "apple one\nbanana two\ncherry three\napple four\nbanana five\n");
    TwEditor* editor = Editor();
    ASSERT_TRUE(editor->LoadFile(file));
    TwEditorFindReplacePanel* panel = FindAllPanel(editor);
    ASSERT_TRUE(panel);
    const struct
    {
        const char* name;
        int key;
    } copyKeys[] = {{"Ctrl+C", 'c'}, {"Ctrl+Insert", WXK_INSERT}};
    std::string copied;
    for (const auto& copyKey : copyKeys) {
        SCOPED_TRACE(copyKey.name);
        FindAll(panel, wxT("apple"));
        FindResultsView* results = panel->GetResultsEditor();
        ASSERT_TRUE(twtest::GiveKeyboard(results));
        results->GotoLine(1);
        twtest::PressAndSettle(WXK_HOME, wxMOD_NONE, results);
        twtest::PressAndSettle(WXK_END, wxMOD_SHIFT, results);
        copied = Selected(results);
        ASSERT_EQ(copied, "f.txt (   4) apple four");
        twtest::PressAndSettle(copyKey.key, wxMOD_CONTROL, results);
        ASSERT_EQ(OutsideRead("clipboard"), copied);

        FindAll(panel, wxT("cherry"));
        ASSERT_EQ(results->GetLineCount(), 2);
        EXPECT_EQ(OutsideRead("clipboard"), copied);
    }

    CloseFindWindow();
    ASSERT_TRUE(twtest::GiveKeyboard(editor));
    twtest::PressAndSettle(WXK_END, wxMOD_CONTROL, editor);
    twtest::PressAndSettle('v', wxMOD_CONTROL, editor);
    twtest::PressAndSettle('s', wxMOD_CONTROL, editor);
    ASSERT_TRUE(twtest::PumpUntil([editor] { return !editor->GetModify(); }));
    EXPECT_EQ(twtest::ReadBytes(file),
              "apple one\nbanana two\ncherry three\napple four\nbanana five\n" + copied);
}

// A command that changes a large selection in pieces, answering between
// them, copies the selection the primary selection offers once, before its
// first change, however often the view paints meanwhile; so do its Undo and
// Redo, which walk the pieces.
TEST_F(DesktopSelections, ALongEditCopiesTheOfferedSelectionAtMostOnce)
{
    if (!platform::PrimarySelectionTakenOver())
        GTEST_SKIP() << "the control puts the selection on the primary selection itself";
    // Tab changes each line: far more changes than one piece holds.
    std::string text;
    for (int line = 0; line < 20000; ++line)
        text += "x = " + std::to_string(line) + "\n";
    TwEditor* editor = EditorWith(text);
    twtest::PressAndSettle('a', wxMOD_CONTROL, editor);
    EventsAtEveryAsk pace;
    const struct
    {
        const char* name;
        int key;
        int modifiers;
    } commands[] = {
        {"Tab", WXK_TAB, wxMOD_NONE},
        {"its Undo", 'z', wxMOD_CONTROL},
        {"its Redo", 'y', wxMOD_CONTROL},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        const std::string before = Text(editor);
        g_bytesReadFromControls = 0;
        twtest::PressAndSettle(command.key, command.modifiers, editor);
        ASSERT_NE(Text(editor), before);
        EXPECT_LE(g_bytesReadFromControls, std::max(before.size(), Text(editor).size()));
    }
    // And what it copied is what the selection was when it went.
    const std::string selected = Selected(editor);
    twtest::PressAndSettle(WXK_HOME, wxMOD_CONTROL, editor);
    EXPECT_EQ(OutsideRead("primary"), selected);
}

// A selection of megabytes typed over: the primary selection gives its
// bytes exactly, kept before the change, however large the copy.
TEST_F(DesktopSelections, AMegabytesSelectionTypedOverStaysThePrimarySelection)
{
    if (!platform::PrimarySelectionTakenOver())
        GTEST_SKIP() << "the control puts the selection on the primary selection itself";
    std::string text;
    for (int line = 0; text.size() < (size_t(3) << 20); ++line)
        text += std::to_string(line) + " " + MIXED + "\n";
    TwEditor* editor = EditorWith(text);
    // From within the first line to within the last, an odd length.
    editor->SetSelection(3, editor->GetLength() - 4);
    const std::string selected = Selected(editor);
    ASSERT_GT(selected.size(), size_t(2) << 20);
    ASSERT_EQ(OutsideRead("primary"), selected);

    twtest::PressAndSettle('x', wxMOD_NONE, editor);
    ASSERT_EQ(editor->GetLength(), int(text.size() - selected.size() + 1));
    EXPECT_EQ(OutsideRead("primary"), selected);
}
