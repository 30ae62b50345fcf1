// Value inspection and the value tip's text rules without windows: comments,
// the debugger's request line, pointer scaling, value layout and wrapping.
#include "app/dbg_tip_window.h"
#include "app/value_inspection.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

TEST(ValueInspection, CommentsBeforeThePointer)
{
    const struct
    {
        const char* line;
        size_t column;
        bool inComment;
    } cases[] = {
        {"x = @count # the count", 17, true},
        {"x = @count # the count", 4, false},
        {"puts \"#{@count}\"", 8, false}, // an interpolation is code
        {"#", 0, false},                  // the pointer itself is not looked at
        {"a #", 3, true},                 // a '#' at the end of the line
        {"a #{b} # c", 9, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsInLineComment(wxString::FromUTF8(c.line), c.column), c.inComment)
            << c.line << " at " << c.column;
}

// Every "sleep" and "gets" of the fixture stands in a literal of some kind
// (here-documents of every opener among them), in a comment or after
// __END__; every "slept" and "squiggly" outside them is code.
TEST(ValueInspection, OnlyNamesOfCodeAreCodeWords)
{
    const wxString text = wxString::FromUTF8(
        twtest::ReadBytes(wxString::FromUTF8(TW_TEST_DATA_DIR "/hover/literals.rb")));
    ASSERT_FALSE(text.empty());
    wxRegEx word(wxT("\\m(sleep|gets|slept|squiggly)\\M"), wxRE_ADVANCED);
    ASSERT_TRUE(word.IsValid());
    size_t lineStart = 0;
    int line = 0;
    int literals = 0;
    int code = 0;
    for (size_t end = text.find('\n'); end != wxString::npos;
         lineStart = end + 1, end = text.find('\n', lineStart), ++line) {
        const wxString lineText = text.substr(lineStart, end - lineStart);
        for (size_t from = 0; word.Matches(lineText.substr(from));) {
            size_t at = 0;
            size_t length = 0;
            word.GetMatch(&at, &length);
            const size_t column = from + at;
            const wxString name = lineText.substr(column, length);
            const bool isCode = name == wxT("slept") || name == wxT("squiggly");
            // The body of "called" interpolates slept: still a here-document.
            const bool expected = isCode && !lineText.Contains(wxT("time to"));
            (expected ? code : literals) += 1;
            EXPECT_EQ(IsRubyCodeWord(text.substr(0, end), column), expected)
                << "line " << line + 1 << ": " << lineText.utf8_string() << " at " << column;
            from = column + length;
        }
    }
    EXPECT_GE(literals, 25);
    EXPECT_GE(code, 4);

    // Carriage returns end lines too; an instance variable starts at its at sign.
    EXPECT_TRUE(IsRubyCodeWord(wxT("x = <<~E\r\n  a\r\nE\r\n@count + 1"), 0));
    EXPECT_FALSE(IsRubyCodeWord(wxT("x = <<~E\r\n  count"), 2));
}

TEST(ValueInspection, RequestLineReadsBackAsTheExpression)
{
    EXPECT_EQ(InspectionRequestLine(wxT("@count")),
              wxT("print \"\\032=@count\\032\",@count.inspect"));
    // Inside the Ruby string every special character is escaped, the
    // backslash included; the code after the comma is the expression as is.
    EXPECT_EQ(InspectionRequestLine(wxT("h[\"a'#\\n\"]")),
              wxT("print \"\\032=h[\\\"a\\'\\#\\\\n\\\"]\\032\",h[\"a'#\\n\"].inspect"));

    EXPECT_TRUE(IsInspectableExpression(wxT("a.b")));
    EXPECT_FALSE(IsInspectableExpression(wxT("")));
    EXPECT_FALSE(IsInspectableExpression(wxT("a\ncont")));
    EXPECT_FALSE(IsInspectableExpression(wxT("a\r")));
}

TEST(ValueInspection, AbsolutePointerCoordinatesSpanTheScreen)
{
    const AbsoluteMousePoint origin = ToAbsoluteMousePoint(0, 0, 1600, 1200);
    EXPECT_EQ(origin.dx, 0);
    EXPECT_EQ(origin.dy, 0);
    const AbsoluteMousePoint corner = ToAbsoluteMousePoint(1599, 1199, 1600, 1200);
    EXPECT_EQ(corner.dx, 65535);
    EXPECT_EQ(corner.dy, 65535);
    EXPECT_EQ(ToAbsoluteMousePoint(800, 0, 1601, 1).dx, 32767);
}

TEST(ValueTipText, ValuesAreLaidOutByTheirBraces)
{
    const struct
    {
        const char* value;
        const char* shown;
    } cases[] = {
        {"{\"a\"=>1, \"b\"=>{\"c\"=>2}}", "\"a\"=>1, \"b\"=>{\n  \"c\"=>2\n}"},
        {"[1, {:x=>2}]", "[1, {\n  :x=>2\n}]"},
        {"42", "42"},
        {"{}", ""},
        {"", ""},
        {"}{", "\n}{\n  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DBGTipWindowView::FormatValue(wxString::FromUTF8(c.value)),
                  wxString::FromUTF8(c.shown))
            << c.value;
}

TEST(ValueTipText, WrappingBreaksAtBlanksAfterTheWidth)
{
    // Ten pixels a character, twelve high.
    const auto measure = [](const wxString& s) { return wxSize(int(s.length()) * 10, 12); };

    wxArrayString lines;
    WrappedText wrapped = WrapTipText(lines, wxT("Symbol  : alpha beta gamma"), 95, 4, measure);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], wxT("Symbol  : alpha"));
    EXPECT_EQ(lines[1], wxT("    beta gamma")) << "continuations start with the indent";
    EXPECT_EQ(wrapped.widest, 150);
    EXPECT_EQ(wrapped.lineHeight, 12);

    lines.clear();
    wrapped = WrapTipText(lines, wxT("one\n\ntwo"), 640, 2, measure);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], wxT("one"));
    EXPECT_EQ(lines[1], wxT("  "));
    EXPECT_EQ(lines[2], wxT("  two"));

    // A word wider than the maximum is not cut; an empty text is one empty line.
    lines.clear();
    wrapped = WrapTipText(lines, wxString('x', 300), 640, 0, measure);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(wrapped.widest, 3000);
    lines.clear();
    wrapped = WrapTipText(lines, wxT(""), 640, 0, [](const wxString& s) {
        return wxSize(int(s.length()) * 10, s.empty() ? 0 : 12);
    });
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(wrapped.lineHeight, 12) << "the height of \"Wq\"";
}
