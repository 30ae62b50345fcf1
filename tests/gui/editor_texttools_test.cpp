// Text tools of the editor window on real documents, non-ASCII text among
// them (the control counts bytes of UTF-8, the tools count characters).
#include "dialogs/editor_dialog_set.h"
#include "dialogs/insert_text_dialog.h"
#include "editor/editor_dialogs.h"
#include "editor/tw_editor.h"
#include "modal_dialog_script.h"
#include "support/environment_locale.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>

#include <string>

namespace {

// Drives the text tools of a TwEditor in a frame that is never shown and compares the resulting
// text, selection, target and markers with expected values. A test loads its document through
// SetText, which also drops the undo history and puts the caret at 0, then calls one tool and
// reads the bytes back through Text. Expected positions are byte offsets, while columns are
// counted in characters; CharPos turns a character index into a byte position where a test needs
// one. The dialog set is a member of the fixture, so it outlives the editor that holds a bare
// pointer to it.
class EditorTextTools : public testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "text tools");
        m_editor = new TwEditor(m_frame, wxID_ANY);
        m_editor->GetOptions().SetEditorDialogs(m_dialogs.get());
        // Tools that add lines or report the line end use this mode, so the "\n" in the expected
        // texts holds on each platform.
        m_editor->SetEOLMode(wxSTC_EOL_LF);
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion. Pumping events lets the deletion
        // happen here, while m_dialogs still exists.
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    void SetText(const char* utf8)
    {
        m_editor->SetText(wxString::FromUTF8(utf8));
        // Without this an Undo in a test could go on past the tool under test and take back the
        // loading of the text.
        m_editor->EmptyUndoBuffer();
        m_editor->GotoPos(0);
    }

    std::string Text() const
    {
        // The raw text is UTF-8 and is copied with its length, so it compares byte for byte with
        // the escaped literals in the tests.
        const wxCharBuffer text = m_editor->GetTextRaw();
        return std::string(text.data(), text.length());
    }

    // The byte position of the n-th character.
    int CharPos(int n) { return m_editor->PositionRelative(0, n); }

    std::unique_ptr<TwEditorDialogs> m_dialogs = MakeEditorDialogSet();
    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
};

} // namespace

TEST_F(EditorTextTools, NormalisesCharacterRanges)
{
    // "ab", "cd€", "ef": the euro sign takes three bytes.
    SetText("ab\ncd\xe2\x82\xac\nef");
    const int length = m_editor->GetTextLength();
    const struct
    {
        const char* name;
        int start, end, kind;
        int selectionStart, selectionEnd; // caret at the end
        int first, last;
        bool result;
    } cases[] = {
        {"whole document", 0, -1, 1, 0, 0, 0, length, true},
        {"no selection: the caret line without its end", -1, -1, 1, 4, 4, 3, 8, true},
        {"the selection", -1, -1, 1, 1, 5, 1, 5, true},
        {"caret for kind 0", -1, 10, 0, 4, 4, 4, 10, true},
        {"reversed bounds are ordered but false", 5, 2, 1, 0, 0, 2, 5, false},
        {"clamped to the document", 2, 100, 1, 0, 0, 2, length, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The caret goes to the second position, and two equal positions leave a caret without a
        // selection. That is how one table covers both the selection cases and the caret cases.
        m_editor->SetSelection(c.selectionStart, c.selectionEnd);
        // No case expects -1, so an output that the call leaves unwritten shows up as a failure.
        int first = -1, last = -1;
        EXPECT_EQ(m_editor->NormaliseRange(c.start, c.end, &first, &last, c.kind), c.result);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(EditorTextTools, NormalisesLineRanges)
{
    SetText("a\nb\nc\nd");
    const struct
    {
        const char* name;
        int firstLine, lastLine, kind;
        int selectionStart, selectionEnd;
        int first, last;
        bool result;
    } cases[] = {
        {"all lines", 0, -1, 1, 0, 0, 0, 3, true},
        {"selected lines", -1, -1, 1, 2, 5, 1, 2, true},
        {"caret line for kind 0", -1, -1, 0, 2, 5, 2, 2, false},
        {"clamped and ordered", 9, 1, 1, 0, 0, 1, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_editor->SetSelection(c.selectionStart, c.selectionEnd);
        int first = -1, last = -1;
        EXPECT_EQ(m_editor->NormaliseLineRange(c.firstLine, c.lastLine, &first, &last, c.kind),
                  c.result);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(EditorTextTools, ColumnsCountCharacters)
{
    // Three letters of two bytes each: character 2 sits at byte 4 and the line ends at byte 6, so
    // a column counted in bytes would fail here.
    SetText("\xc3\xa4\xc3\xb6\xc3\xbc\nx");
    int column = -1, line = -1;
    EXPECT_TRUE(m_editor->GetLineAndColumn(CharPos(2), &column, &line));
    EXPECT_EQ(column, 2);
    EXPECT_EQ(line, 0);
    EXPECT_TRUE(m_editor->GetLineAndColumn(m_editor->GetTextLength(), &column, &line));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(line, 1);
    // A position outside the document fails but still writes both outputs; they held 1 and 1 from
    // the call before and must now be 0.
    EXPECT_FALSE(m_editor->GetLineAndColumn(-1, &column, &line));
    EXPECT_EQ(column, 0);
    EXPECT_EQ(line, 0);
    m_editor->GotoPos(CharPos(3));
    EXPECT_EQ(m_editor->GetCaretColumn(), 3);
}

TEST_F(EditorTextTools, SetLineTextMovesTheTarget)
{
    SetText("one\ntwo\nthree");
    m_editor->SetTargetRange(5, 11); // "wo\nthr"
    // "two" takes three bytes and its replacement six, so target positions behind the edit move by
    // 3: 5 becomes 8 and 11 becomes 14.
    m_editor->SetLineText(1, wxString::FromUTF8("Zw\xc3\xb6lf"));
    EXPECT_EQ(Text(), "one\nZw\xc3\xb6lf\nthree");
    EXPECT_EQ(m_editor->GetTargetStart(), 8) << "a start inside the line moves";
    EXPECT_EQ(m_editor->GetTargetEnd(), 14);
    m_editor->SetTargetRange(2, 14);
    // The line shrinks from six bytes to two. The target end drops by 4 to 10, while the start at
    // 2 lies before the line and is kept.
    m_editor->SetLineText(1, wxS("12"));
    EXPECT_EQ(m_editor->GetTargetStart(), 2) << "a start before the line stays";
    EXPECT_EQ(m_editor->GetTargetEnd(), 10);
    EXPECT_EQ(Text(), "one\n12\nthree");

    m_editor->SetLineText(4, wxS("five"));
    EXPECT_EQ(Text(), "one\n12\nthree\n\nfive");
    // With the last argument true the line end is replaced along with the text, so "12" from the
    // next line moves up behind the "1".
    m_editor->SetLineText(0, wxS("1"), true);
    EXPECT_EQ(Text(), "112\nthree\n\nfive");
}

TEST_F(EditorTextTools, TargetTextEitherWayRound)
{
    SetText("h\xc3\xa9llo");
    // Start and end are set one by one to leave the target reversed, from 6 down to 1. The text
    // must come back in document order all the same.
    m_editor->SetTargetStart(6);
    m_editor->SetTargetEnd(1);
    EXPECT_EQ(m_editor->GetTargetText(), wxString::FromUTF8("\xc3\xa9llo"));
    m_editor->SetTargetRange(2, 2);
    EXPECT_TRUE(m_editor->GetTargetText().empty());
    m_editor->AppendTextGotoEnd(wxS("!"), true);
    EXPECT_EQ(m_editor->GetCurrentPos(), m_editor->GetTextLength());
    EXPECT_EQ(m_editor->GetEOLString(), wxS("\n"));
    // Mode 0 is wxSTC_EOL_CRLF; without an argument the editor's current mode counts, which SetUp
    // made LF.
    EXPECT_EQ(m_editor->GetEOLString(0), wxS("\r\n"));
}

TEST_F(EditorTextTools, IndentsSelectedLinesAndNeverBelowZero)
{
    SetText("a\n  b\nc\nd");
    // Position 6 is the very start of the line "c". That line counts as selected although none of
    // its characters are, while "d" stays out.
    m_editor->SetSelection(0, 6);
    m_editor->IndentLines(4);
    EXPECT_EQ(Text(), "    a\n      b\n    c\nd");
    // Indents of 4, 6, 4 and 0 less 5 stop at zero, which leaves 0, 1, 0 and 0.
    m_editor->IndentLines(-5, 0, -1);
    EXPECT_EQ(Text(), "a\n b\nc\nd");
    m_editor->Undo();
    EXPECT_EQ(Text(), "    a\n      b\n    c\nd") << "one undo step";
}

TEST_F(EditorTextTools, RemovesTrailingWhitespace)
{
    SetText("a  \n\xc3\xa9\t \nkeep  \n");
    m_editor->SetSelection(0, 5);
    EXPECT_TRUE(m_editor->RemoveTrailingWhitespace());
    EXPECT_EQ(Text(), "a\n\xc3\xa9\nkeep  \n");
    EXPECT_TRUE(m_editor->RemoveTrailingWhitespace(0, -1));
    EXPECT_EQ(Text(), "a\n\xc3\xa9\nkeep\n");
    // Nothing is left to remove, and the result says so.
    EXPECT_FALSE(m_editor->RemoveTrailingWhitespace(0, -1));
}

TEST_F(EditorTextTools, ConvertsBetweenTabsAndSpaces)
{
    m_editor->SetTabWidth(4);
    // A tab turns into the full tab width, not into the blanks up to the next tab stop: in "a" at
    // column 4 followed by a tab, four blanks come out, not three. The count is that of tabs
    // replaced or made.
    const struct
    {
        const char* name;
        const char* text;
        bool toSpaces;
        const char* expected;
        int count;
    } cases[] = {
        {"each tab becomes tab-width blanks", "\ta\tb", true, "    a    b", 2},
        {"runs of tab-width blanks become tabs", "        a   b", false, "\t\ta   b", 2},
        {"non-ASCII around tabs", "\xc3\xa9\t\xe2\x82\xac\t", true, "\xc3\xa9    \xe2\x82\xac    ",
         2},
        {"nothing to convert", "abc", true, "abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(c.text);
        EXPECT_EQ(m_editor->ConvertTabsToSpaces(c.toSpaces, 0, -1), c.count);
        EXPECT_EQ(Text(), c.expected);
    }

    // A selection grows or shrinks with the converted text.
    SetText("x\t\ty\nz");
    m_editor->SetSelection(1, 3);
    // Without line arguments the selection is converted. Two tabs become eight blanks, so its end
    // moves from 3 to 9, and the way back brings it to 3 again.
    EXPECT_EQ(m_editor->ConvertTabsToSpaces(true), 2);
    EXPECT_EQ(Text(), "x        y\nz");
    EXPECT_EQ(m_editor->GetSelectionStart(), 1);
    EXPECT_EQ(m_editor->GetSelectionEnd(), 9);
    EXPECT_EQ(m_editor->ConvertTabsToSpaces(false), 2);
    EXPECT_EQ(m_editor->GetSelectionEnd(), 3);

    // The control refuses a tab width below 1; the conversion still ends.
    m_editor->SetTabWidth(0);
    SetText("    a");
    const int count = m_editor->ConvertTabsToSpaces(false, 0, -1);
    // Only an upper bound is checked, since four blanks make at most one tab at the width of 4;
    // the main point is that the call returns.
    EXPECT_LE(count, 1);
}

TEST_F(EditorTextTools, InsertsTextAtAColumn)
{
    // Column -1 stands for the end of each line and last line -1 for the end of the document. A
    // line shorter than the column is filled with blanks first: "abc" gets seven to reach column
    // 10.
    const struct
    {
        const char* name;
        const char* text;
        int column, firstLine, lastLine;
        const char* insert;
        const char* expected;
    } cases[] = {
        {"short line padded to the column", "abc", 10, 0, -1, "X", "abc       X"},
        {"inside non-ASCII text", "\xc3\xa4\xc3\xb6\xc3\xbc", 2, 0, -1, "X",
         "\xc3\xa4\xc3\xb6X\xc3\xbc"},
        {"at the line ends", "a\nbb\n", -1, 0, 1, ";", "a;\nbb;\n"},
        {"at the start of some lines", "a\nb\nc", 0, 1, 2, "# ", "a\n# b\n# c"},
        {"empty text changes nothing", "a", 0, 0, -1, "", "a"},
        {"non-ASCII text padded", "\xe2\x82\xac\nlonger", 3, 0, -1, "\xc3\x9f",
         "\xe2\x82\xac  \xc3\x9f\nlon\xc3\x9fger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(c.text);
        // The result is false in each of these cases, also where text was inserted, so the
        // document's text is what tells the outcome.
        EXPECT_FALSE(m_editor->InsertTextAtCol(c.column, wxString::FromUTF8(c.insert), c.firstLine,
                                               c.lastLine));
        EXPECT_EQ(Text(), c.expected);
    }

    // The selection moves with the text it covered.
    SetText("abcdef\nabcdef");
    m_editor->SetSelection(2, 11);
    m_editor->InsertTextAtCol(1, wxS("--"));
    EXPECT_EQ(Text(), "a--bcdef\na--bcdef");
    EXPECT_EQ(m_editor->GetSelectionStart(), 4);
    EXPECT_EQ(m_editor->GetSelectionEnd(), 15);
}

TEST_F(EditorTextTools, InsertTextModes)
{
    const struct
    {
        const char* name;
        int mode, column;
        const char* prepend;
        const char* append;
        const char* expected;
    } cases[] = {
        {"prepend", 0, 0, "> ", "", "> one\n> tw\xc3\xb6\nthree"},
        {"append", 1, 0, "", " <", "one <\ntw\xc3\xb6 <\nthree"},
        {"at column 3 (counted from 1)", 2, 3, "|", "", "on|e\ntw|\xc3\xb6\nthree"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetText("one\ntw\xc3\xb6\nthree");
        m_editor->SetSelection(1, 6);
        m_editor->InsertTextByMode(c.mode, c.column, wxString::FromUTF8(c.prepend),
                                   wxString::FromUTF8(c.append));
        EXPECT_EQ(Text(), c.expected);
    }

    // Surround selects the old text together with both added texts.
    SetText("say h\xc3\xa9llo now");
    m_editor->SetSelection(4, 10);
    // Each guillemet takes two bytes, so the selection keeps its start at 4 and its end moves from
    // 10 to 14. A single Undo must take back both.
    m_editor->InsertTextByMode(3, 0, wxString::FromUTF8("\xc2\xab"),
                               wxString::FromUTF8("\xc2\xbb"));
    EXPECT_EQ(Text(), "say \xc2\xabh\xc3\xa9llo\xc2\xbb now");
    EXPECT_EQ(m_editor->GetSelectionStart(), 4);
    EXPECT_EQ(m_editor->GetSelectionEnd(), 14);
    m_editor->Undo();
    EXPECT_EQ(Text(), "say h\xc3\xa9llo now");

    // The dialog works on whole lines when the selection spans several.
    SetText("one\ntwo\nthree");
    m_editor->SetSelection(1, 5);
    wxString shown;
    {
        // The handler runs while the dialog is open, copies its text out and then cancels. The
        // cast relies on the insert text dialog being the one that opens.
        twtest::ModalScript script({twtest::Inspect(
            [&](wxDialog& dialog) {
                shown = static_cast<TwEditorInsertTextDialog&>(dialog).GetText();
            },
            twtest::Cancel())});
        m_editor->ShowInsertTextDialog();
    }
    EXPECT_EQ(shown, "one\ntwo");
    EXPECT_EQ(Text(), "one\ntwo\nthree") << "cancelled";
    EXPECT_EQ(m_editor->GetSelectionStart(), 0);
    EXPECT_EQ(m_editor->GetSelectionEnd(), 7);
}

TEST_F(EditorTextTools, ColumizeAlignsTheLines)
{
    SetText("a=1;\nbb = 22;\n\xc3\xa9 = 3;");
    // The "=" lands at column 3 in each line, behind the widest first part "bb ". The é counts as
    // one column although it takes two bytes.
    EXPECT_TRUE(m_editor->Columize(0, -1, wxS("="), wxS(";"), wxEmptyString, wxEmptyString));
    EXPECT_EQ(Text(), "a  =1;\nbb =   22;\n\xc3\xa9  =   3;");
    m_editor->Undo();
    EXPECT_EQ(Text(), "a=1;\nbb = 22;\n\xc3\xa9 = 3;");

    SetText("x   =   1");
    // A single line has nothing to align with: the call returns false and does not squeeze the
    // blanks either.
    EXPECT_FALSE(m_editor->Columize(0, -1, wxS("="), wxEmptyString, wxEmptyString, wxEmptyString));
    EXPECT_EQ(Text(), "x   =   1");
}

TEST_F(EditorTextTools, PastesRectangles)
{
    // Each pasted row goes to the caret's column on the next line down; missing lines are added
    // and short ones padded. One literal is split before "1" because a hex escape would swallow
    // the digit that follows it.
    const struct
    {
        const char* name;
        const char* text;
        int caret; // in characters
        const char* paste;
        const char* expected;
    } cases[] = {
        {"three rows at column 4 of the last line", "first\nabcdef", 10, "1\n2\n3",
         "first\nabcd1ef\n    2\n    3"},
        {"blank rows stay empty", "ab\ncd\nef", 2, "1\n\n3", "ab1\ncd\nef3"},
        {"blank rows add no padding", "abc\n\nxyz", 3, "1\n\n3", "abc1\n\nxyz3"},
        {"columns count characters", "\xc3\xa4\xc3\xb6\xc3\xbc\nx", 2, "1\r\n2",
         "\xc3\xa4\xc3\xb6"
         "1\xc3\xbc\nx 2"},
        {"non-ASCII rows", "a\nb", 1, "\xe2\x82\xac\n\xc3\x9f", "a\xe2\x82\xac\nb\xc3\x9f"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetText(c.text);
        // The caret is given in characters and must become a byte position first: in the umlaut
        // case character 2 is byte 4.
        m_editor->GotoPos(CharPos(c.caret));
        m_editor->PasteRectangular(wxString::FromUTF8(c.paste), -1);
        EXPECT_EQ(Text(), c.expected);
    }
}

TEST_F(EditorTextTools, PastesTheClipboardWithTheDocumentsLineEnds)
{
    if (!wxTheClipboard->Open())
        GTEST_SKIP() << "no clipboard";
    wxTheClipboard->UsePrimarySelection(false);
    // The clipboard takes ownership of the data object. It is closed again before the paste,
    // because the editor has to open it for itself.
    wxTheClipboard->SetData(new wxTextDataObject(wxS("1\r\n2")));
    wxTheClipboard->Close();
    SetText("ab\ncd");
    m_editor->GotoPos(1);
    EXPECT_TRUE(m_editor->PasteRectangular());
    EXPECT_EQ(Text(), "a1b\nc2d");
}

TEST_F(EditorTextTools, RemovesBlanksAroundAPosition)
{
    SetText("a  \t b\n\xc3\xa9  \xc3\xa9 ");
    // Position 2 lies inside a run of four blanks and tabs from 1 to 4, and the whole run goes, on
    // both sides of the position.
    EXPECT_TRUE(m_editor->RemoveCharsAroundPos(2, wxS(" \t")));
    EXPECT_EQ(Text(), "ab\n\xc3\xa9  \xc3\xa9 ");
    EXPECT_FALSE(m_editor->RemoveCharsAroundPos(1, wxS(" \t")));
    m_editor->GotoPos(6); // between the two blanks after the first é
    EXPECT_TRUE(m_editor->RemoveCharsAroundPos(-1, wxS(" ")));
    EXPECT_EQ(Text(), "ab\n\xc3\xa9\xc3\xa9 ");
    // The position is past the end of the document, which is refused rather than clamped.
    EXPECT_FALSE(m_editor->RemoveCharsAroundPos(100, wxS(" ")));
}

TEST_F(EditorTextTools, CountsWordsAndLineEnds)
{
    // Kept in a variable so that the locale stays set for the word counts below; a temporary would
    // be gone after its own line.
    const twtest::EnvironmentLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.Ok());
    SetText("foo-bar 12x");
    // The hyphen parts words and digits belong to them: "foo", "bar" and "12x".
    EXPECT_EQ(m_editor->GetWordCount(0, -1), 3);
    // Letters of any script make words: "daß über Мир" and "zwei".
    SetText("da\xc3\x9f \xc3\xbc"
            "ber \xd0\x9c\xd0\xb8\xd1\x80\nzwei");
    EXPECT_EQ(m_editor->GetWordCount(0, -1), 4);
    EXPECT_EQ(m_editor->GetWordCount(-1, -1), 3) << "the caret line";

    m_editor->SetText(wxS("a\r\nb\rc\n\td\t"));
    int crlf = 0, cr = 0, lf = 0, tabs = 0;
    m_editor->GetEOLCount(&crlf, &cr, &lf, &tabs);
    // A CR followed by LF counts once as a pair and not again as a single CR or LF.
    EXPECT_EQ(crlf, 1);
    EXPECT_EQ(cr, 1);
    EXPECT_EQ(lf, 1);
    EXPECT_EQ(tabs, 2);
    // Outputs the caller does not want may be null.
    m_editor->GetEOLCount(nullptr, nullptr, &lf, nullptr);
    EXPECT_EQ(lf, 1);
}

TEST_F(EditorTextTools, WrapsAtTheEdgeJoiningWithOneBlank)
{
    m_editor->SetEdgeColumn(8);
    SetText("aaa bbb ccc\nddd\nend");
    m_editor->MarkerAdd(1, 0);
    // "aaa bbb" fits into 8 columns and "ccc" does not. The rest moves into the following line,
    // with one blank before "ddd".
    m_editor->WrapLineAtEdge(0);
    EXPECT_EQ(Text(), "aaa bbb\nccc ddd\nend");
    EXPECT_TRUE(m_editor->MarkerGet(0) & 1);
    EXPECT_TRUE(m_editor->MarkerGet(1) & 1);

    SetText("\xc3\xa4\xc3\xa4\xc3\xa4 \xc3\xb6\xc3\xb6\xc3\xb6 \xc3\xbc\xc3\xbc\xc3\xbc\nnext");
    // With no marker on the next line the rest "üüü" becomes a line of its own instead of joining
    // "next". The first part has 7 characters but 13 bytes, so the edge is measured in characters.
    m_editor->MarkerDeleteAll(0);
    m_editor->WrapLineAtEdge(0);
    EXPECT_EQ(Text(),
              "\xc3\xa4\xc3\xa4\xc3\xa4 \xc3\xb6\xc3\xb6\xc3\xb6\n\xc3\xbc\xc3\xbc\xc3\xbc\nnext");
    EXPECT_FALSE(m_editor->MarkerGet(2) & 1);

    SetText("short\nline");
    // A line within the edge is left alone, and the next one is not pulled up into it.
    m_editor->WrapLineAtEdge(0);
    EXPECT_EQ(Text(), "short\nline");
}

TEST_F(EditorTextTools, AutoIndentFollowsThePreviousLine)
{
    TwEditorPrefs prefs;
    prefs.Create();
    prefs.SetPrefInt(TWE_PREF_AUTO_INDENT, 1, false);
    m_editor->RegisterPrefs(prefs);

    SetText("    def f\n");
    m_editor->GotoPos(m_editor->GetTextLength());
    // SetText is not typing, so the event of a typed line end is made by hand. ProcessEvent runs
    // the handler before it returns, and the copied indent can be checked at once.
    wxStyledTextEvent added(wxEVT_STC_CHARADDED, m_editor->GetId());
    added.SetEventObject(m_editor);
    added.SetKey('\n');
    m_editor->GetEventHandler()->ProcessEvent(added);
    EXPECT_EQ(Text(), "    def f\n    ");
    EXPECT_EQ(m_editor->GetCurrentPos(), m_editor->GetTextLength());

    EXPECT_FALSE(m_editor->RemoveAutoIndentWhitespace()) << "caret still on the line";
    m_editor->GotoPos(0);
    // The four added blanks go once the caret has left their line. Doing so clears the record, so
    // the next call finds nothing to remove.
    EXPECT_TRUE(m_editor->RemoveAutoIndentWhitespace());
    EXPECT_EQ(Text(), "    def f\n");
    EXPECT_FALSE(m_editor->RemoveAutoIndentWhitespace()) << "record cleared";
}

TEST_F(EditorTextTools, ConvertsLineEndsToAMode)
{
    SetText("a\r\nb\rc\n");
    // CRLF, CR and LF in one document all become the requested kind, and the editor's own mode
    // follows for lines added later.
    m_editor->ConvertLineEndsAndPrefer(wxSTC_EOL_CRLF);
    EXPECT_EQ(Text(), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(m_editor->GetEOLMode(), wxSTC_EOL_CRLF);
    m_editor->ConvertLineEndsAndPrefer(wxSTC_EOL_CR);
    EXPECT_EQ(Text(), "a\rb\rc\r");
}
