// A line of more than a quarter megabyte that leaves a string, a
// here-document, a comment block, a word list or a regular expression open
// (and a C comment), made by every way such a line comes about (a file
// opened, Join, Paste, the Redo of Join): the document comes out styled and
// folded as its lexer styles the whole text at once, the lines after the long
// line included. The copy of the program that colours the long line
// keeps off the toolkit, whose locks another thread may have held when the
// copy was made.
#include "addon_frame_fixture.h"
#include "editor/display_styling.h"
#include "editor/long_line_colouring.h"
#include "editor/text_transform.h"
#include "platform/host/forked_work.h"
#include "platform/toolkit/selection_offers.h"
#include "ui/command_ids.h"

#include <sys/mman.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// More than a long line, in pieces that Join joins with a blank.
constexpr size_t LONG_LINE_SIZE = 300 * 1000;
constexpr size_t PIECE_SIZE = 1000;

struct Construct
{
    const char* name;
    const char* fileName; // its language
    std::string before;   // the lines before the long line
    std::string opening;  // what the long line opens, at its start
    std::string filler;   // the rest of the long line, repeated
    std::string after;    // the lines after it, the first still within
    int styleAfter;       // the style the line after starts with
};

const Construct CONSTRUCTS[] = {
    {"a string", "open.rb", "# before\n", "x = \"", "a", "still in string\" # comment\n",
     wxSTC_RB_STRING},
    {"a here-document", "open.rb", "# before\n", "text = <<EOS # ", "a",
     "inside the here-document, def\nEOS\n", wxSTC_RB_HERE_Q},
    {"=begin", "open.rb", "# before\n", "=begin ", "a", "still a comment, def\n=end\n",
     wxSTC_RB_POD},
    {"%w(", "open.rb", "# before\n", "words = %w(", "a ", "still words def\n)\n",
     wxSTC_RB_STRING_QW},
    {"a regular expression", "open.rb", "# before\n", "pattern = /", "a",
     "still the expression def/x\n", wxSTC_RB_REGEX},
    {"a C comment", "open.cpp", "// before\n", "int x; /* ", "a",
     "still in the comment */\nint foo()\n{\n    return \"x\";\n}\n", wxSTC_C_COMMENT},
};

// Code after the construct, coloured as code, with folds: more than a view
// shows.
std::string CodeAfter(const Construct& construct)
{
    const std::string code = std::string(construct.fileName).find(".rb") != std::string::npos
                                 ? "def foo\n  bar = \"in\" # note\nend\n"
                                 : "void bar()\n{\n    int in = 1; // note\n}\n";
    std::string lines;
    for (int copy = 0; copy < 100; ++copy)
        lines += code;
    return lines;
}

// The long line without its line end, in pieces of PIECE_SIZE (the first
// opens the construct).
std::vector<std::string> LongLinePieces(const Construct& construct)
{
    std::vector<std::string> pieces{construct.opening};
    size_t size = construct.opening.size();
    while (size < LONG_LINE_SIZE) {
        std::string piece;
        while (piece.size() < PIECE_SIZE)
            piece += construct.filler;
        size += piece.size() + 1;
        pieces.push_back(piece);
    }
    return pieces;
}

std::string BytesOf(wxStyledTextCtrl* editor)
{
    const wxCharBuffer bytes = editor->GetTextRaw();
    return std::string(bytes.data(), bytes.length());
}

// What the user sees of the lexer's work on a document: the style of every
// character, the fold level and line state of every line.
struct Colouring
{
    std::string styles;
    std::vector<int> levels;
    std::vector<int> states;

    static Colouring Of(wxStyledTextCtrl* editor)
    {
        Colouring colouring;
        const wxMemoryBuffer pairs = editor->GetStyledText(0, editor->GetLength());
        const auto* bytes = static_cast<const char*>(pairs.GetData());
        for (size_t i = 1; i < pairs.GetDataLen(); i += 2)
            colouring.styles += bytes[i];
        for (int line = 0; line < editor->GetLineCount(); ++line) {
            colouring.levels.push_back(editor->GetFoldLevel(line));
            colouring.states.push_back(editor->GetLineState(line));
        }
        return colouring;
    }

    // Where the two first differ on the lines from `first` up to, not with,
    // `end`, as a message; empty when nowhere.
    static std::string FirstDifference(wxStyledTextCtrl* editor, const Colouring& shown,
                                       const Colouring& whole, int first, int end)
    {
        for (int line = first; line < end; ++line) {
            const int start = editor->PositionFromLine(line);
            const int lineEnd = line + 1 < editor->GetLineCount()
                                    ? editor->PositionFromLine(line + 1)
                                    : editor->GetLength();
            for (int pos = start; pos < lineEnd; ++pos)
                if (shown.styles[size_t(pos)] != whole.styles[size_t(pos)])
                    return "line " + std::to_string(line) + ", column " +
                           std::to_string(pos - start) + ": style " +
                           std::to_string(shown.styles[size_t(pos)]) +
                           " where the whole text has " + std::to_string(whole.styles[size_t(pos)]);
            if (shown.levels[size_t(line)] != whole.levels[size_t(line)])
                return "line " + std::to_string(line) + ": fold level " +
                       std::to_string(shown.levels[size_t(line)]) + " where the whole text has " +
                       std::to_string(whole.levels[size_t(line)]);
            if (shown.states[size_t(line)] != whole.states[size_t(line)])
                return "line " + std::to_string(line) + ": line state " +
                       std::to_string(shown.states[size_t(line)]) + " where the whole text has " +
                       std::to_string(whole.states[size_t(line)]);
        }
        return std::string();
    }
};

// Makes the code of the libraries named unreachable in this process: a call
// into them ends it with a fault.
void LockCodeOf(const std::vector<std::string>& libraries)
{
    std::ifstream maps("/proc/self/maps");
    std::vector<std::pair<uintptr_t, uintptr_t>> code;
    for (std::string line; std::getline(maps, line);) {
        if (line.find(" r-xp ") == std::string::npos)
            continue;
        for (const std::string& library : libraries)
            if (line.find("/" + library) != std::string::npos) {
                std::istringstream range(line);
                uintptr_t start = 0;
                uintptr_t end = 0;
                char dash = 0;
                range >> std::hex >> start >> dash >> end;
                code.emplace_back(start, end);
            }
    }
    for (const auto& [start, end] : code)
        ::mprotect(reinterpret_cast<void*>(start), end - start, PROT_READ);
}

class LongLineColouringTest : public AddonFrameFixture
{
protected:
    // An unsaved document of the construct's language with the text,
    // nothing to undo.
    TwEditor* Document(const Construct& construct, const std::string& text)
    {
        TwEditor* editor = Editor();
        editor->SetFileName(m_dir.File(construct.fileName), false);
        editor->SetLanguage(wxString(construct.fileName));
        editor->SetTextRaw(text.c_str());
        editor->EmptyUndoBuffer();
        editor->SetSavePoint();
        return editor;
    }

    void Press(int key, int modifiers = wxMOD_NONE)
    {
        wxUIActionSimulator().Char(key, modifiers);
        EXPECT_TRUE(twtest::SettleKeyboard());
    }

    twtest::TempDir m_dir;
};

} // namespace

TEST_F(LongLineColouringTest, TheLinesAfterALongLineAreColouredAsTheWholeTextIs)
{
    TwEditor* editor = Editor();
    FocusOn(editor);
    for (const Construct& construct : CONSTRUCTS) {
        SCOPED_TRACE(construct.name);
        const std::vector<std::string> pieces = LongLinePieces(construct);
        std::string split;
        for (const std::string& piece : pieces)
            split += piece + "\n";
        const std::string longLine = JoinLines(split.substr(0, split.size() - 1));
        const std::string after = construct.after + CodeAfter(construct);
        const std::string text = construct.before + longLine + "\n" + after;
        const int longStart = int(construct.before.size());
        // Join selects the pieces, from the start of the first to the end of
        // the last.
        const auto selectPieces = [&](TwEditor* shown) {
            shown->SetSelection(longStart, longStart + int(split.size()) - 1);
        };

        const struct
        {
            const char* way;
            std::function<void()> make;
        } ways[] = {
            {"a file opened",
             [&] {
                 Document(construct, "");
                 EXPECT_TRUE(editor->LoadFile(m_dir.Write(construct.fileName, text)));
             }},
            {"Join selected lines",
             [&] {
                 selectPieces(Document(construct, construct.before + split + after));
                 Command(ID_TWE_LINES_JOIN);
             }},
            {"Paste (Ctrl+V)",
             [&] {
                 Document(construct, construct.before + "\n" + after)->GotoPos(longStart);
                 platform::OfferText(platform::DesktopSelection::Clipboard,
                                     [&longLine] { return longLine; });
                 Press('v', wxMOD_CONTROL);
             }},
            {"the Redo of Join (Ctrl+Y)",
             [&] {
                 selectPieces(Document(construct, construct.before + split + after));
                 Command(ID_TWE_LINES_JOIN);
                 Press('z', wxMOD_CONTROL);
                 Press('y', wxMOD_CONTROL);
             }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(way.way);
            way.make();
            Pump();
            ASSERT_TRUE(BytesOf(editor) == text) << "the long line as expected";
            ASSERT_GE(editor->LineLength(1), LONG_LINE_BYTES);
            editor->Update();
            const int lastShown = editor->GetFirstVisibleLine() + editor->LinesOnScreen();
            ASSERT_LT(lastShown + 1, editor->GetLineCount()) << "more than the view shows";
            EXPECT_GE(editor->GetEndStyled(), editor->PositionFromLine(lastShown + 1))
                << "what shows was styled before it painted";
            // The display styles the rest as the user scrolls to the end,
            // from where the styling stopped: never going back into the long
            // line, which it would colour again in one call (a mark on its
            // first character stays).
            const int longLineStart = editor->PositionFromLine(1);
            const int own = editor->GetStyleAt(longLineStart);
            const int mark = own == 0 ? 1 : 0;
            const int styled = editor->GetEndStyled();
            editor->StartStyling(longLineStart);
            editor->SetStyling(1, mark);
            editor->StartStyling(styled);
            ASSERT_EQ(editor->GetEndStyled(), styled);
            editor->DocumentEnd();
            editor->Update();
            EXPECT_TRUE(twtest::PumpUntil(
                [editor] { return editor->GetEndStyled() == editor->GetLength(); }));
            EXPECT_EQ(editor->GetStyleAt(longLineStart), mark)
                << "the display coloured the long line again";
            editor->StartStyling(longLineStart);
            editor->SetStyling(1, own);
            editor->StartStyling(editor->GetLength());
            const Colouring shown = Colouring::Of(editor);
            // The reference: the same lexer given the whole text at once.
            editor->ClearDocumentStyle();
            editor->Colourise(0, -1);
            const Colouring whole = Colouring::Of(editor);
            ASSERT_EQ(int(whole.styles[size_t(editor->PositionFromLine(2))]), construct.styleAfter)
                << "the long line leaves the construct open";
            EXPECT_EQ(Colouring::FirstDifference(editor, shown, whole, 2, editor->GetLineCount()),
                      "")
                << "the lines after the long line";
            EXPECT_EQ(Colouring::FirstDifference(editor, shown, whole, 0, 2), "")
                << "the long line and the one before";
        }
    }
    editor->SetSavePoint();
}

// The copy colours the document while its views' control answers each change
// of styles and fold levels (a fold that goes in a split view, scroll bars of
// its own): none of it may reach the toolkit there, whose locks, held by
// another thread when the copy was made, would keep it waiting for ever.
TEST_F(LongLineColouringTest, TheCopyThatColoursALongLineKeepsOffTheToolkit)
{
    Command(ID_TWE_SPLIT_HORIZONTAL);
    Pump();
    TwEditor* editor = Editor();
    ASSERT_EQ(editor->GetEditors().size(), 2u) << "the document in two views";
    std::string text = "x = 1\ny = 2 # ";
    text += std::string(LONG_LINE_SIZE, 'a');
    text += "\ndef foo\n  bar = 1\nend # \"\nz = 3\nw = 4\n";
    editor->SetLanguage(wxT("fold.rb"));
    editor->SetTextRaw(text.c_str());
    editor->Colourise(0, -1);
    ASSERT_TRUE(editor->GetFoldLevel(2) & wxSTC_FOLDLEVELHEADERFLAG);
    editor->ToggleFold(2);
    ASSERT_FALSE(editor->GetLineVisible(3));
    // The long line now leaves a string open up to the last comment: the
    // fold goes, and the display can take over after the string.
    editor->InsertText(int(text.find('#')), wxT("\""));
    Pump();

    const auto colouring = [editor](bool locked) {
        platform::ForkedWork copy;
        EXPECT_TRUE(copy.Start([editor, locked](platform::ForkedWork::Output& out) {
            if (locked)
                LockCodeOf({"libgtk-3", "libgdk-3", "libglib-2.0", "libgobject-2.0", "libgio-2.0",
                            "libX11", "libxcb", "libcairo", "libpango", "libatk", "libdbus"});
            WriteColouringFromLongLine(*editor, 1, editor->PositionFromLine(2), out);
        }));
        EXPECT_TRUE(twtest::PumpUntil([&copy] { return copy.Wait(0); }));
        EXPECT_TRUE(copy.Succeeded()) << (locked ? "the copy reached the toolkit" : "");
        return copy.Bytes();
    };
    const std::string free = colouring(false);
    EXPECT_GT(free.size(), LONG_LINE_SIZE);
    EXPECT_TRUE(colouring(true) == free);
    EXPECT_FALSE(editor->GetLineVisible(3)) << "the fold here is as it was";
}
