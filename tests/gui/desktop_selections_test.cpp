// The primary selection and the clipboard as another program gets them
// (xclip, reading and offering), and what a paste puts in the document: the
// whole text, byte for byte, beyond ASCII too.
#include "addon_frame_fixture.h"
#include "editor/tw_editor_shell.h"
#include "platform/control_primary_claims.h"
#include "support/outside_readers.h"
#include "ui/command_ids.h"

#include <wx/uiaction.h>

#include <cstring>
#include <functional>
#include <future>
#include <thread>

namespace {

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

    twtest::TempDir m_files;
};

} // namespace

TEST_F(DesktopSelections, AnotherProgramReadsTheSelectionAsItIsWhenItAsks)
{
    const std::string text = std::string(MIXED) + "\nsecond line\nthird \xC3\xBC\n";
    TwEditor* editor = EditorWith(text);
    twtest::PressAndSettle('a', wxMOD_CONTROL, editor);
    EXPECT_EQ(OutsideRead("primary"), text);
    // From the first claim on, the control's own claim copies nothing.
    if (platform::PrimarySelectionTakenOver()) {
        EXPECT_TRUE(platform::ControlClaimsSilenced());
    }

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
