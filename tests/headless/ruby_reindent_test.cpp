// The Ruby re-indenting pass on golden fixtures and on small texts where the
// line ends, the indent unit or the level balance is the point.
#include "addons/ruby_reindent.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

namespace {

wxString FixturePath(const wxString& name)
{
    return wxString(TW_TEST_DATA_DIR) + wxT("/ruby_indent/") + name;
}

wxString ReadFixture(const wxString& name)
{
    const std::string bytes = twtest::ReadBytes(FixturePath(name));
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

wxString Reindent(const wxString& text, const RubyIndentStyle& style, int* level = nullptr)
{
    const RubyReindentResult result = ReindentRuby(SplitTextLines(text), style);
    if (level)
        *level = result.level;
    return JoinTextLines(result.lines);
}

RubyIndentStyle Spaces(int width)
{
    RubyIndentStyle style;
    style.width = width;
    return style;
}

} // namespace

// Each NAME.in.rb re-indented with two spaces per level must equal
// NAME.expected.rb; a mismatch leaves NAME.expected.rb.new for review.
TEST(RubyReindent, GoldenFixtures)
{
    for (const char* name :
         {"structure", "literals", "strings", "heredoc", "blocks_and_end", "continuation"}) {
        SCOPED_TRACE(name);
        const wxString input = ReadFixture(wxString(name) + ".in.rb");
        const wxString expected = ReadFixture(wxString(name) + ".expected.rb");
        ASSERT_FALSE(input.empty());
        int level = -99;
        const wxString output = Reindent(input, Spaces(2), &level);
        EXPECT_EQ(level, 0);
        if (output != expected) {
            wxFFile file(FixturePath(wxString(name) + ".expected.rb.new"), "wb");
            file.Write(output, wxConvUTF8);
            ADD_FAILURE() << "output differs; written to " << name << ".expected.rb.new";
        }
        // Already indented text stays as it is.
        EXPECT_EQ(Reindent(expected, Spaces(2)), expected);
    }
}

TEST(RubyReindent, LineEndsAndIndentUnits)
{
    RubyIndentStyle tabs;
    tabs.unit = wxT("\t");
    tabs.width = 4;
    const struct
    {
        const char* behaviour;
        const wchar_t* input;
        RubyIndentStyle style;
        const wchar_t* expected;
    } cases[] = {
        {"CR LF stays CR LF and empty lines stay", L"def a\r\nx  \r\n\r\n\r\nend\r\n", Spaces(4),
         L"def a\r\n    x\r\n\r\n\r\nend\r\n"},
        {"lone line feeds keep empty lines", L"def a\n\n\nx\nend\n", Spaces(4),
         L"def a\n\n\n    x\nend\n"},
        {"lone carriage returns are line ends too", L"def a\rx\rend\r", Spaces(4),
         L"def a\r    x\rend\r"},
        {"a missing last line end is added in the text's own form", L"def a\r\nx\r\nend", Spaces(4),
         L"def a\r\n    x\r\nend\r\n"},
        {"blank lines lose their blanks", L"def a\n   \t\nend\n", Spaces(4), L"def a\n\nend\n"},
        {"tabs: width times level tab characters", L"def a\ndef b\nx\nend\nend\n", tabs,
         L"def a\n\t\t\t\tdef b\n\t\t\t\t\t\t\t\tx\n\t\t\t\tend\nend\n"},
        {"an empty text stays empty", L"", Spaces(4), L""},
        {"characters outside ASCII survive", L"def é\n\"ü\"\nend\n", Spaces(2),
         L"def é\n  \"ü\"\nend\n"},
        {"a quoted here-document terminator is a word",
         L"def a\nx = <<\"EOS\"\n  body\nEOS\ny\nend\n", Spaces(2),
         L"def a\nx = <<\"EOS\"\n  body\nEOS\n  y\nend\n"},
        {"a terminator inside a body line does not end it",
         L"def a\nx = <<EOS\nVIDEOS end\nEOS\nend\n", Spaces(2),
         L"def a\nx = <<EOS\nVIDEOS end\nEOS\nend\n"},
        {"a terminator made of a whole line is plain text, not an expression",
         L"x = << (a+\n  b\nx = << (a+\ny\n", Spaces(2), L"x = << (a+\n  b\nx = << (a+\ny\n"},
        {"class << self opens no here-document", L"class << self\ndef a\nend\nend\n", Spaces(2),
         L"class << self\n  def a\n  end\nend\n"},
        {"a multi-line string's body keeps trailing blanks", L"def a\nx = 'one  \n  two'\nend\n",
         Spaces(2), L"def a\n  x = 'one  \n  two'\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        int level = -99;
        EXPECT_EQ(Reindent(c.input, c.style, &level), wxString(c.expected));
        EXPECT_EQ(level, 0);
    }
}

TEST(RubyReindent, UnbalancedLevelsAreReported)
{
    const struct
    {
        const char* text;
        int level;
    } cases[] = {
        {"def a\n", 1},
        {"def a\nend\nend\n", -1},
        {"x = if y\n1\nend\n", -1}, // an if after "=" raises nothing
        {"a = [\n1,\n", 1},
    };
    for (const auto& c : cases) {
        int level = 0;
        Reindent(c.text, Spaces(2), &level);
        EXPECT_EQ(level, c.level) << c.text;
    }
}

TEST(RubyReindent, SplitAndJoinGiveTheTextBack)
{
    for (const wchar_t* text : {L"", L"a", L"a\n", L"\n\n", L"a\r\nb\rc\n\r\n", L"x\r"}) {
        const std::vector<TextLine> lines = SplitTextLines(text);
        EXPECT_EQ(JoinTextLines(lines), wxString(text));
    }
    EXPECT_EQ(SplitTextLines(L"a\n\nb").size(), 3u);
}
