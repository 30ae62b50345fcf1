// The text exchanged with SketchUp: Ruby lines, standard-input framing, output
// lines cut without loss, the marker cut, the probe's answer, and the line queue.
#include "app/debugger_lines.h"
#include "app/line_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// As a wxString, it makes MARK + "text" a string concatenation. The raw feeds below write the same
// character as the byte \x1A.
const wxString MARK(DEBUGGER_MARKER);

// Gives a braced list a type: a bare {"a", "b"} cannot be an argument of EXPECT_EQ, because the
// preprocessor splits it at the comma.
std::vector<wxString> Lines(std::initializer_list<wxString> lines)
{
    return std::vector<wxString>(lines);
}

// Feeds the reads one after another, letting the held text out once the
// last read is in, as the bridge does when the stream has nothing more ready.
std::vector<wxString> ReadAll(const std::vector<std::string>& reads)
{
    OutputLineSplitter splitter;
    std::vector<wxString> lines;
    for (const std::string& read : reads) {
        // The size goes along with the pointer, so a read is taken by length and not up to a
        // terminating zero.
        const std::vector<wxString> got = splitter.Feed(read.data(), read.size());
        lines.insert(lines.end(), got.begin(), got.end());
    }
    // Text after the last line end is handed out only here: for "abc\r\ndef" Feed returns "abc\n"
    // and Flush adds "def\n". Without this call the tail would be missing from the result.
    const std::vector<wxString> rest = splitter.Flush();
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

} // namespace

TEST(DebuggerLines, RubyLiteralsKeepEveryCharacterOfAPath)
{
    // The path ends up in a double-quoted Ruby literal, where a quote, a backslash, #{ and #$ have
    // a meaning. Each gets one backslash in front, so `#{...}` stays text and is not run when the
    // line is evaluated. The C++ literals double every backslash once more.
    const struct
    {
        const char* name;
        wxString path;
        wxString line;
    } cases[] = {
        {"plain", "/tmp/MkConf.rb", "load \"/tmp/MkConf.rb\""},
        {"blanks stay", "/opt/Google SketchUp 7/a b.rb", "load \"/opt/Google SketchUp 7/a b.rb\""},
        {"quote", "/x/a\"b.rb", "load \"/x/a\\\"b.rb\""},
        {"backslash", "/x/a\\b.rb", "load \"/x/a\\\\b.rb\""},
        {"interpolation", "/x/#{`rm -rf ~`}.rb", "load \"/x/\\#{`rm -rf ~`}.rb\""},
        {"global interpolation", "/x/#$0.rb", "load \"/x/\\#$0.rb\""},
        {"line end", "/x/a\nb.rb", "load \"/x/a\\nb.rb\""},
        {"non-ASCII", wxString::FromUTF8("/x/caf\xC3\xA9.rb"),
         wxString::FromUTF8("load \"/x/caf\xC3\xA9.rb\"")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RubyLoadLine(c.path), c.line) << c.name;
}

TEST(DebuggerLines, StandardInputLinesEndWithOneLineFeed)
{
    // The line feed is added only where it is missing: "cont" and "cont\n" both become the same
    // five bytes, and an empty text still becomes a line of its own.
    EXPECT_EQ(StandardInputLine(""), "\n");
    EXPECT_EQ(StandardInputLine("cont"), "cont\n");
    EXPECT_EQ(StandardInputLine("cont\n"), "cont\n");
    // The result is bytes, not wide characters: the euro sign has to arrive as its three UTF-8
    // bytes.
    EXPECT_EQ(StandardInputLine(wxString::FromUTF8("p \"\xE2\x82\xAC\"")), "p \"\xE2\x82\xAC\"\n");
}

TEST(DebuggerLines, OutputIsCutAtEveryLineEndWithoutEmptyLines)
{
    EXPECT_EQ(ReadAll({"abc\r\ndef"}), Lines({"abc\n", "def\n"}));
    // The carriage returns vanish and the blank line between a and b yields no entry.
    EXPECT_EQ(ReadAll({"a\r\n\r\nb\r\n"}), Lines({"a\n", "b\n"}));
    // The literal is split after \x1A because a hex escape swallows every hex digit that follows,
    // and the D, e and b of "Debugger" are hex digits.
    EXPECT_EQ(ReadAll({"\x1A"
                       "Debugger idle\n"}),
              Lines({MARK + "Debugger idle\n"}));
}

TEST(DebuggerLines, TextHeldAfterTheLastLineEndJoinsTheNextRead)
{
    OutputLineSplitter splitter;
    // The 7 counts abc, the two line-end bytes and de, so "de" stays held; the next read's "f"
    // completes it to "def\n".
    EXPECT_EQ(splitter.Feed("abc\r\nde", 7), Lines({"abc\n"}));
    EXPECT_TRUE(splitter.HasHeldText());
    EXPECT_EQ(splitter.Feed("f\r\nghi\r\n", 8), Lines({"def\n", "ghi\n"}));
    EXPECT_FALSE(splitter.HasHeldText());
}

TEST(DebuggerLines, ThePromptWithoutLineEndComesOutWhenTheStreamIsQuiet)
{
    OutputLineSplitter splitter;
    const std::string stop = "\x1A\x1A/w/a.rb:5\n(rdb:1) ";
    EXPECT_EQ(splitter.Feed(stop.data(), stop.size()), Lines({MARK + MARK + "/w/a.rb:5\n"}));
    // The prompt has no line end of its own, so Feed holds it back. Flush supplies the line feed
    // and empties the buffer, which is why the second Flush returns nothing.
    EXPECT_EQ(splitter.Flush(), Lines({"(rdb:1) \n"}));
    EXPECT_TRUE(splitter.Flush().empty());
}

// Every byte position of a stop location with a two-byte and a four-byte
// character and its markers: the line comes out once and whole.
TEST(DebuggerLines, ALineSplitAcrossTwoReadsAtAnyByteComesOutOnceAndWhole)
{
    const std::string line = "x\x1A\x1A/w/caf\xC3\xA9 \xF0\x9F\x98\x80.rb:12";
    const wxString expectedText = "x\n";
    const wxString expectedStop =
        MARK + MARK + wxString::FromUTF8("/w/caf\xC3\xA9 \xF0\x9F\x98\x80.rb:12\n");
    // The line has 22 bytes, so the loop makes 23 cuts. The first and the last leave one read
    // without any of the line's bytes, and others fall inside the two-byte and the four-byte
    // character.
    for (size_t cut = 0; cut <= line.size(); ++cut) {
        const std::vector<wxString> lines =
            ReadAll({line.substr(0, cut), line.substr(cut) + "\r\n"});
        // An assertion that ends the test, because lines[0] is read right after it and must exist.
        ASSERT_EQ(lines, Lines({"x" + MARK + MARK +
                                wxString::FromUTF8("/w/caf\xC3\xA9 \xF0\x9F\x98\x80.rb:12\n")}))
            << "cut at byte " << cut;
        EXPECT_EQ(CutBeforeFirstMarker(lines[0]), Lines({expectedText, expectedStop}));
    }
}

TEST(DebuggerLines, QuietStreamKeepsAnUnfinishedCharacterBack)
{
    OutputLineSplitter splitter;
    // The byte C3 opens a two-byte character. While it is incomplete, Flush holds the whole text
    // back, "caf" included, and not just that byte.
    EXPECT_TRUE(splitter.Feed("caf\xC3", 4).empty());
    EXPECT_TRUE(splitter.Flush().empty()); // the character's last byte is on its way
    EXPECT_EQ(splitter.Feed("\xA9", 1), Lines({}));
    EXPECT_EQ(splitter.Flush(), Lines({wxString::FromUTF8("caf\xC3\xA9\n")}));
    EXPECT_TRUE(splitter.Feed("end\xC3", 4).empty());
    // FlushAll does not wait for the missing byte: the lone C3 comes out as the replacement
    // character U+FFFD, whose UTF-8 bytes are EF BF BD.
    EXPECT_EQ(splitter.FlushAll(), Lines({wxString::FromUTF8("end\xEF\xBF\xBD\n")}));
}

TEST(DebuggerLines, BytesThatAreNotUtf8LoseOnlyThemselves)
{
    // FF and FE occur nowhere in UTF-8. Each turns into one replacement character, while "text"
    // and the lines around it survive.
    EXPECT_EQ(ReadAll({"ok\n\xFF\xFEtext\nafter\n"}),
              Lines({"ok\n", wxString::FromUTF8("\xEF\xBF\xBD\xEF\xBF\xBDtext\n"), "after\n"}));
    // The explicit length 5 puts the zero byte and "cd" into the string; the conversion stops at
    // the zero.
    EXPECT_EQ(FromCString(std::string("ab\0cd", 5)), "ab");
}

TEST(DebuggerLines, ALineIsCutOnceBeforeItsFirstMarker)
{
    // An inspection line carries a second marker between the name and the value, so a cut at every
    // marker would tear the two apart. A line that begins with a marker has nothing before it to
    // cut off.
    const struct
    {
        const char* name;
        wxString line;
        std::vector<wxString> pieces;
    } cases[] = {
        {"plain", "hello\n", {"hello\n"}},
        {"text then idle", "out" + MARK + "Debugger idle\n", {"out\n", MARK + "Debugger idle\n"}},
        {"stop location whole", MARK + MARK + "/a.rb:3\n", {MARK + MARK + "/a.rb:3\n"}},
        {"inspection whole", MARK + "=x" + MARK + "1nil\n", {MARK + "=x" + MARK + "1nil\n"}},
        {"cut only once",
         "p" + MARK + "=x" + MARK + "1nil\n",
         {"p\n", MARK + "=x" + MARK + "1nil\n"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutBeforeFirstMarker(c.line), c.pieces) << c.name;
}

TEST(DebuggerLines, TheProbeAnswerTakesItsThreeKeys)
{
    // Mixed line ends, blank lines and the unknown key Other must not disturb the known keys. A
    // key that is absent leaves its field empty.
    ProbeAnswer answer =
        ParseProbeAnswer("RUBY_VERSION=3.1.2\r\n\r\n\nSketchUpDir=/a=b\nOther=1\n");
    EXPECT_EQ(answer.rubyVersion, "3.1.2");
    EXPECT_EQ(answer.sketchUpDir, "/a=b"); // everything after the first "="
    EXPECT_EQ(answer.rubyDir, "");

    // The last line has no line end and still counts.
    answer = ParseProbeAnswer("RubyDir=/one\nrubydir=/case\nRubyDir=/two");
    EXPECT_EQ(answer.rubyDir, "/two"); // a later line wins; keys keep their case
}

TEST(LineQueueTest, LinesComeOutOldestFirst)
{
    LineQueue queue;
    // An empty queue answers with an empty string instead of failing. The lines pushed here end
    // with a line feed, so they cannot be mistaken for that answer.
    EXPECT_EQ(queue.PopFront(), "");
    queue.Push("a\n");
    queue.Push("b\n");
    EXPECT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.PopFront(), "a\n");
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}
