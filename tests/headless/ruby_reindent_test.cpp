// The Ruby re-indenting pass on golden fixtures and on small texts where the
// line ends, the indentation, literals, the level balance or the size is the point.
#include "addons/ruby_reindent.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <algorithm>

namespace {

wxString FixturePath(const wxString& name)
{
    return wxString(TW_TEST_DATA_DIR) + wxT("/ruby_indent/") + name;
}

// Bytes that are not valid UTF-8 give an empty text, which the golden test's check for empty input
// catches.
wxString ReadFixture(const wxString& name)
{
    const std::string bytes = twtest::ReadBytes(FixturePath(name));
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

// The outcome is dropped, so a caller sees a refusal only through the text and the level.
wxString Reindent(const wxString& text, const RubyIndentStyle& style, int* level = nullptr)
{
    const RubyReindentResult result = ReindentRuby(SplitTextLines(text), style);
    if (level)
        *level = result.level;
    return JoinTextLines(result.lines);
}

// Ten thousand begin blocks, each inside the one before.
wxString NestedBegins(int count)
{
    wxString text;
    // All the begins come first and then all the ends, so count blocks make 2 * count lines. Three
    // blocks give six lines at levels 0, 1, 2, 2, 1, 0.
    for (int i = 0; i < count; ++i)
        text += wxT("begin\n");
    for (int i = 0; i < count; ++i)
        text += wxT("end\n");
    return text;
}

// Sets the width alone; tabs and the tab width keep the style's defaults.
RubyIndentStyle Spaces(int width)
{
    RubyIndentStyle style;
    style.indentWidth = width;
    return style;
}

} // namespace

// Each NAME.in.rb re-indented with two spaces per level must equal
// NAME.expected.rb; a mismatch leaves NAME.expected.rb.new for review.
TEST(RubyReindent, GoldenFixtures)
{
    for (const char* name : {"structure", "literals", "strings", "heredoc", "blocks_and_end",
                             "continuation", "valid_ruby", "aligned", "flush_left"}) {
        SCOPED_TRACE(name);
        const wxString input = ReadFixture(wxString(name) + ".in.rb");
        const wxString expected = ReadFixture(wxString(name) + ".expected.rb");
        // An assertion, not an expectation: without its input a fixture would prove nothing, so
        // the test ends here.
        ASSERT_FALSE(input.empty());
        // A value no fixture should end at, so a level that was never written can't pass for 0.
        int level = -99;
        const wxString output = Reindent(input, Spaces(2), &level);
        EXPECT_EQ(level, 0);
        if (output != expected) {
            // Binary mode keeps the line ends as the pass made them; text mode would change them
            // on Windows and the written file would differ from the real output.
            wxFFile file(FixturePath(wxString(name) + ".expected.rb.new"), "wb");
            file.Write(output, wxConvUTF8);
            ADD_FAILURE() << "output differs; written to " << name << ".expected.rb.new";
        }
        // Already indented text stays as it is.
        EXPECT_EQ(Reindent(expected, Spaces(2)), expected);
    }
}

TEST(RubyReindent, LineEndsAndIndentation)
{
    RubyIndentStyle tabs;
    tabs.useTabs = true;
    tabs.indentWidth = 4;
    tabs.tabWidth = 4;
    // Copies the tab settings and halves the level: with tabs of 4 and levels of 2, level 1 is two
    // spaces, level 2 is one tab, and level 3 is a tab and two spaces.
    RubyIndentStyle halfTabs = tabs;
    halfTabs.indentWidth = 2;
    const struct
    {
        const char* behaviour;
        // Wide literals carry the é and ü of one case as characters, whatever the narrow encoding
        // is.
        const wchar_t* input;
        RubyIndentStyle style;
        // The whole text is compared, line ends included, so mixed-up or dropped line ends fail
        // just as wrong indentation does.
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
        {"tabs: a level as wide as a tab is one tab", L"def a\ndef b\nx\nend\nend\n", tabs,
         L"def a\n\tdef b\n\t\tx\n\tend\nend\n"},
        {"tabs: a level of half a tab is made of tabs and spaces",
         L"def a\ndef b\ndef c\nx\nend\nend\nend\n", halfTabs,
         L"def a\n  def b\n\tdef c\n\t  x\n\tend\n  end\nend\n"},
        {"an empty text stays empty", L"", Spaces(4), L""},
        {"characters outside ASCII survive", L"def é\n\"ü\"\nend\n", Spaces(2),
         L"def é\n  \"ü\"\nend\n"},
        {"a quoted here-document terminator is a word",
         L"def a\nx = <<\"EOS\"\n  body\nEOS\ny\nend\n", Spaces(2),
         L"def a\n  x = <<\"EOS\"\n  body\nEOS\n  y\nend\n"},
        {"a terminator inside a body line does not end it",
         L"def a\nx = <<EOS\nVIDEOS end\nEOS\nend\n", Spaces(2),
         L"def a\n  x = <<EOS\nVIDEOS end\nEOS\nend\n"},
        {"class << self opens no here-document", L"class << self\ndef a\nend\nend\n", Spaces(2),
         L"class << self\n  def a\n  end\nend\n"},
        {"a multi-line string's body keeps trailing blanks", L"def a\nx = 'one  \n  two'\nend\n",
         Spaces(2), L"def a\n  x = 'one  \n  two'\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        int level = -99;
        EXPECT_EQ(Reindent(c.input, c.style, &level), wxString(c.expected));
        // Each of these texts closes what it opens, so a level other than 0 means a keyword or
        // bracket was miscounted even where the text came out right.
        EXPECT_EQ(level, 0);
    }
}

TEST(RubyReindent, UnbalancedLevelsAreReported)
{
    const struct
    {
        const char* text;
        // What is left open at the end: above 0 for blocks or brackets never closed, below 0 for
        // closers without an opener. "def a", "end", "end" goes 1, 0, -1. In the last case the end
        // does not match the open bracket, so the level stays at 1.
        int level;
    } cases[] = {
        {"def a\n", 1},    {"def a\nend\nend\n", -1}, {"a = [\n1,\n", 1},
        {"foo(1))\n", -1}, {"foo(\nend\n", 1}, // an end cannot close a bracket
    };
    for (const auto& c : cases) {
        const RubyReindentResult result = ReindentRuby(SplitTextLines(c.text), Spaces(2));
        EXPECT_EQ(result.outcome, RubyReindentOutcome::Unbalanced) << c.text;
        EXPECT_EQ(result.level, c.level) << c.text;
    }
}

// Valid Ruby that balances is never refused, whatever the keywords share a
// line with.
TEST(RubyReindent, ValidRubyIsAccepted)
{
    // Most of these put a keyword or bracket where it opens or closes nothing, or opens in the
    // middle of a line. In { if: 1, end: 2 } the words are hash keys, ?( is a character, and
    // "return if a" has no end of its own. Counting any of them as a block would leave the level
    // off 0.
    const wchar_t* const texts[] = {
        L"x = if a\n1\nelse\n2\nend\n",
        L"y = case a\nwhen 1 then 2\nend\n",
        L"z = begin\nwork\nrescue\nnil\nend\n",
        L"w = while a do\nb\nend\nv = until a\nb\nend\n",
        L"list << if a then 1 else 2 end\n",
        L"private def a\n1\nend\nprotected def b = 2\nmemoize def c(x)\nx\nend\n",
        L"def area = w * h\ndef ==(other) = true\ndef name=(v)\n@name = v\nend\n",
        L"foo(<<~EOS) do |w|\n  body\nEOS\nw.close\nend\n",
        L"x = [<<A, <<B].map do |s|\na\nA\nb\nB\ns.strip\nend\n",
        L"puts \"see <<EOS\"\ndef a\n1\nend\n",
        L"# text = <<~EOS\ndef a\n1\nend\n",
        L"x = <<EOS\n  EOS\nend\nEOS\n",
        L"for i in 1..3 do\nputs i\nend\n",
        L"a = b rescue nil\nreturn if a\nx = y unless z\n",
        L"h = { if: 1, end: 2, class: 3 }\nx.class\nx.end\n:if\n",
        L"def end; end\ndef self.if; end\nalias else end\n",
        L"x = ?(\ny = $;\nz = %w(do end)\n",
        L"r = /[(]do\\(/\nx = 4\nq = x /2 / 3\n",
        L"class << self\ndef a\nend\nend\n",
        L"m = ->(x) do\nx\nend\nn = -> { 1 }\n",
        L"while x do end\nuntil y\nz\nend\n",
        L"foo(a,\nb) do |c|\nc\nend\n",
        L"x = \"#{if a then b else c end}\"\n",
    };
    // Only acceptance and balance are checked here, not the indentation itself; the other tests
    // compare the text.
    for (const wchar_t* text : texts) {
        const RubyReindentResult result = ReindentRuby(SplitTextLines(text), Spaces(2));
        EXPECT_EQ(result.outcome, RubyReindentOutcome::Done) << wxString(text);
        EXPECT_EQ(result.level, 0) << wxString(text);
    }
}

// Lines that begin inside a string, a regexp, a %-literal, a here-document
// body or terminator, and the data after __END__ come out byte for byte.
TEST(RubyReindent, LiteralLinesAreKeptExactly)
{
    const struct
    {
        const char* behaviour;
        const wchar_t* input;
        // The line that opens a literal still moves, as it begins in code; the lines that begin
        // inside stay put. In the first case "x = <<EOS" gains two spaces, while "  if b  " keeps
        // its blanks at both ends and the terminator stays at column 0.
        const wchar_t* expected;
    } cases[] = {
        {"a plain here-document ends only at its terminator alone on a line",
         L"def a\nx = <<EOS\n  EOS\n  if b  \nEOS\ny\nend\n",
         L"def a\n  x = <<EOS\n  EOS\n  if b  \nEOS\n  y\nend\n"},
        {"an indented terminator ends <<- and <<~ documents",
         L"def a\nx = <<-EOS\n  do\n    EOS\ny\nend\n",
         L"def a\n  x = <<-EOS\n  do\n    EOS\n  y\nend\n"},
        {"a line that opens two here-documents takes both bodies in turn",
         L"def a\nf(<<A, <<~B)\n a\nA\n   b\n   B\nend\n",
         L"def a\n  f(<<A, <<~B)\n a\nA\n   b\n   B\nend\n"},
        {"<<WORD inside a string or a comment opens nothing",
         L"def a\nputs \"<<EOS\"\nx # y = <<EOS\nz\nend\n",
         L"def a\n  puts \"<<EOS\"\n  x # y = <<EOS\n  z\nend\n"},
        {"a %w list, a regexp and a string that span lines",
         L"def a\nx = %w[\n  do  \n ]\ny = /if\n end/x\nz = \"a  \n  b\"\nend\n",
         L"def a\n  x = %w[\n  do  \n ]\n  y = /if\n end/x\n  z = \"a  \n  b\"\nend\n"},
        {"an interpolation that spans lines", L"def a\nx = \"#{\n  b }\"\nend\n",
         L"def a\n  x = \"#{\n  b }\"\nend\n"},
        {"a character literal keeps its blank", L"def a\nx = ?\\ \nend\n",
         L"def a\n  x = ?\\ \nend\n"},
        {"a blank that delimits a %-literal stays", L"def a\nx = % a \nend\n",
         L"def a\n  x = % a \nend\n"},
        {"data after __END__ keeps its blanks and gets no line end", L"a\n__END__\n  x  \n y",
         L"a\n__END__\n  x  \n y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        int level = -99;
        // An exact comparison, so it also catches a line end added after the __END__ data, where
        // the text's missing last line end is not supplied as it is for code.
        EXPECT_EQ(Reindent(c.input, Spaces(2), &level), wxString(c.expected));
        EXPECT_EQ(level, 0);
    }
}

// A comment takes the level of the code it stands in; only one written at the
// column of the closing word below it, where the author's indentation sets it
// apart from the body, stays with that word.
TEST(RubyReindent, CommentsStandWithTheirCode)
{
    // What decides is how the body stands to the closing word in the input. In the first and
    // fourth cases the comment and the end are both at column 0; with x at column 0 too the
    // comment joins the body, with x at column 2 it stays with the end. The last case shows that
    // this is judged for each body, not for the whole file.
    const struct
    {
        const char* behaviour;
        const wchar_t* input;
        const wchar_t* expected;
    } cases[] = {
        {"flush left: above end, at body level", L"def a\nx\n# done\nend\n",
         L"def a\n  x\n  # done\nend\n"},
        {"flush left: above }", L"a.each { |b|\nc\n# done\n}\n",
         L"a.each { |b|\n  c\n  # done\n}\n"},
        {"flush left: in an empty body", L"def a\n# later\nend\n", L"def a\n  # later\nend\n"},
        {"indented: at the end's column, stays with it", L"def a\n  x\n# done\nend\n",
         L"def a\n  x\n# done\nend\n"},
        {"indented: at the else's column, stays with it",
         L"if a\n    x\n  # otherwise\n  else\n    y\nend\n",
         L"if a\n  x\n# otherwise\nelse\n  y\nend\n"},
        {"indented: at body level, stays in the body", L"def a\n  x\n  # done\nend\n",
         L"def a\n  x\n  # done\nend\n"},
        {"indented file, one flush-left body: the comment goes with its body",
         L"def a\n  x\nend\ndef b\n  y\nend\ndef c\nz\n# done\nend\n",
         L"def a\n  x\nend\ndef b\n  y\nend\ndef c\n  z\n  # done\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        int level = -99;
        EXPECT_EQ(Reindent(c.input, Spaces(2), &level), wxString(c.expected));
        EXPECT_EQ(level, 0);
    }
}

TEST(RubyReindent, TooLargeResultsAreRefusedBeforeTheyAreBuilt)
{
    // Ten thousand nested blocks at four columns a level would make 400 MB.
    RubyReindentOptions options;
    // A tenth of what the text needs: the indentation adds 2 * 4 * (0 + 1 + ... + 9999), which is
    // 399,960,000 blanks.
    options.maxGrowth = 40000000;
    const RubyReindentResult refused =
        ReindentRuby(SplitTextLines(NestedBegins(10000)), Spaces(4), options);
    EXPECT_EQ(refused.outcome, RubyReindentOutcome::TooLarge);
    // A refusal hands back no lines, so callers must look at the outcome before they use the
    // result.
    EXPECT_TRUE(refused.lines.empty());
    EXPECT_GT(refused.growth, options.maxGrowth);

    // The same limit lets a modest nesting through, and says what it adds.
    const RubyReindentResult done =
        ReindentRuby(SplitTextLines(NestedBegins(3)), Spaces(4), options);
    EXPECT_EQ(done.outcome, RubyReindentOutcome::Done);
    // The second and third begin gain 4 and 8 blanks, and their ends gain the same; the outermost
    // pair stays at column 0, so the sum is 24.
    EXPECT_EQ(done.growth, 2 * (4 + 8));
    EXPECT_EQ(JoinTextLines(done.lines),
              wxT("begin\n    begin\n        begin\n        end\n    end\nend\n"));
}

TEST(RubyReindent, ProgressIsReportedAndCanStopThePass)
{
    const std::vector<TextLine> lines = SplitTextLines(NestedBegins(2000));
    std::vector<size_t> heard;
    RubyReindentOptions options;
    size_t steps = 0;
    // Returning true lets the pass go on. The total is kept because the stopping points further
    // down are worked out from it.
    options.progress = [&heard, &steps](size_t done, size_t total) {
        steps = total;
        heard.push_back(done);
        return true;
    };
    EXPECT_EQ(ReindentRuby(lines, Spaces(2), options).outcome, RubyReindentOutcome::Done);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front(), 0u) << "heard from at the start";
    // The last report equals the total, so a progress display reaches its end.
    EXPECT_EQ(heard.back(), steps);
    // Reports may repeat a number but must not go back, even where one phase hands over to the
    // next.
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));

    // Stopped in each phase of the pass (scanning, the level rules, building
    // the result), nothing comes back.
    for (const size_t at : {steps / 4, 2 * steps / 3, steps - 1024}) {
        SCOPED_TRACE(at);
        // Shows that the pass really got to the chosen point and asked there; without it a pass
        // cancelled too early would look right.
        bool asked = false;
        // Takes the place of the recording callback above. It answers false from the first report
        // at or past the chosen point.
        options.progress = [at, &asked](size_t done, size_t) {
            asked = asked || done >= at;
            return done < at;
        };
        const RubyReindentResult stopped = ReindentRuby(lines, Spaces(2), options);
        EXPECT_TRUE(asked);
        EXPECT_EQ(stopped.outcome, RubyReindentOutcome::Cancelled);
        EXPECT_TRUE(stopped.lines.empty());
    }

    // Splitting a long text asks too, and stops.
    std::vector<TextLine> split;
    size_t asks = 0;
    // This form fills the caller's vector and returns whether it got to the end, unlike the one
    // that returns the lines.
    EXPECT_TRUE(SplitTextLines(NestedBegins(2000), split, [&asks](size_t, size_t) {
        ++asks;
        return true;
    }));
    // 2000 begins and 2000 ends.
    EXPECT_EQ(split.size(), 4000u);
    EXPECT_GE(asks, 3u);
    // The vector still holds the 4000 lines of the run before, so finding it empty afterwards
    // shows that a stopped split clears it and leaves no old or partial lines.
    EXPECT_FALSE(SplitTextLines(NestedBegins(2000), split,
                                [](size_t done, size_t total) { return done < total / 2; }));
    EXPECT_TRUE(split.empty());
}

TEST(RubyReindent, IndentingOneLine)
{
    RubyIndentStyle style = Spaces(3);
    // Two levels of three columns are six spaces.
    EXPECT_EQ(MakeRubyIndent(style, 2), wxT("      "));
    // A level below 0, as surplus closers can give, counts as no indentation.
    EXPECT_EQ(MakeRubyIndent(style, -1), wxT(""));
    style.useTabs = true;
    style.tabWidth = 4;
    // Three levels of three columns make 9, which is two tabs of 4 and one space.
    EXPECT_EQ(MakeRubyIndent(style, 3), wxT("\t\t "));
    // The blanks in front are replaced, not added to, and the one after x stays. A line of blanks
    // alone, as in the next check, becomes empty and gets no indentation.
    EXPECT_EQ(IndentRubyLine(wxT(" \t x "), wxT("\t")), wxT("\tx "));
    EXPECT_EQ(IndentRubyLine(wxT(" \t "), wxT("\t")), wxT(""));
}

TEST(RubyReindent, SplitAndJoinGiveTheTextBack)
{
    // Covers an empty text, a missing last line end, and CR LF, CR and LF mixed in one text: each
    // line has to remember its own line end for the join to give it back.
    for (const wchar_t* text : {L"", L"a", L"a\n", L"\n\n", L"a\r\nb\rc\n\r\n", L"x\r"}) {
        const std::vector<TextLine> lines = SplitTextLines(text);
        EXPECT_EQ(JoinTextLines(lines), wxString(text));
    }
    // The round trip would hold even if the text came back as a single line, so the count is
    // checked too: "a", an empty line and "b".
    EXPECT_EQ(SplitTextLines(L"a\n\nb").size(), 3u);
}
