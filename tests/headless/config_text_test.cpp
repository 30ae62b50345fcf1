// The configuration file's text: every value and name the program stores
// reads back as stored, files older versions wrote read as they did, and
// writing changes into a file leaves every other line of it byte for byte.
#include "app/config_file.h"
#include "app/shared_file_config.h"
#include "editor/config_text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/mstream.h>

namespace {

// Shows the bytes of a file with the control characters and the bytes
// beyond ASCII spelt out, so that a failure shows where two texts differ.
std::string Visible(const std::string& bytes)
{
    // A line feed is spelt out and also breaks the line, so the output keeps the lines of the
    // file; a carriage return shows as \x0D.
    std::string shown;
    // Unsigned, so that bytes beyond ASCII compare as 0x80 and up and not as negative numbers.
    for (const unsigned char c : bytes) {
        if (c == '\n')
            shown += "\\n\n";
        else if (c < 0x20 || c >= 0x7F)
            shown += wxString::Format("\\x%02X", c).ToStdString();
        else
            shown += char(c);
    }
    return shown;
}

// Builds text from character codes, for characters a literal shows badly or cannot hold, 0 among
// them. In these tests 0x100000 plus a byte is the character for a byte that is not UTF-8:
// 0x1000E9 for E9.
wxString Chars(std::initializer_list<wxUint32> codes)
{
    wxString text;
    for (const wxUint32 code : codes)
        text += wxUniChar(code);
    return text;
}

} // namespace

TEST(ConfigText, EveryValueTheProgramHoldsReadsBackAsStored)
{
    const struct
    {
        const char* name;
        // Several values would change if written as they are. The characters for the bytes C3 and
        // A9, put side by side, would read back as one accented letter, and the one for 0A would
        // end the line and let "[x]" pass for a group.
        wxString value;
    } cases[] = {
        {"a form feed", wxT("a\fb")},
        {"every control character", Chars({1, 2, 7, 8, 0x0B, 0x0C, 0x1B, 0x1F, 0x7F, 0})},
        {"an environment variable", wxT("cd $HOME{ENTER}")},
        {"an escaped dollar", wxT("x\\$y")},
        {"CR LF and a lone CR", wxT("one\r\ntwo\rthree\n")},
        {"tabs", wxT("\tx\t")},
        {"backslashes, one at the end", wxT("C:\\dir\\")},
        {"what looks like an escape", wxT("\\x41\\U0010000A\\n")},
        {"blanks at both ends", wxT("  padded  ")},
        {"a quote first", wxT("\"quoted\" text")},
        {"a quote alone", wxT("\"")},
        {"quotes around blanks", wxT("\" a \"")},
        {"a line the file would read as a group", wxT("[TwEditor]")},
        {"comment marks and an equals sign", wxT("; # = x=y")},
        {"any Unicode text", wxString::FromUTF8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")},
        {"wide blanks at the ends", Chars({0x3000, 'x', 0x2003})},
        {"a byte that is not UTF-8", Chars({'c', 'a', 'f', 0x1000E9})},
        {"characters standing for line feeds", Chars({'a', 0x10000A, '[', 'x', ']', 0x10000D})},
        {"characters that would meet as UTF-8", Chars({0x1000C3, 0x1000A9})},
        {"the last characters", Chars({0x10FFFF, 0xFFFD, 0xD800})},
        {"empty", wxString()},
    };
    twtest::TempDir dir;
    const wxString path = dir.File("tarnwick.ini");
    {
        // The block ends the configuration's life, which writes the file; nothing is on disk to
        // check before that.
        OpenedConfigFile opened = OpenConfigFile(path, false);
        // The entry's number is the row's index, which ties each value read back to its case.
        for (size_t i = 0; i < std::size(cases); ++i)
            opened.config->Write(wxString::Format("/TwEditor/KeyMacros/m%zu", i), cases[i].value);
    }
    // The file passes the program's own check at the next start.
    const std::string text = twtest::ReadBytes(path);
    EXPECT_TRUE(ReadsAsConfigText(text)) << Visible(text);
    OpenedConfigFile reopened = OpenConfigFile(path, false);
    ASSERT_EQ(reopened.problem, ConfigFileProblem::None) << Visible(text);
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A missing entry leaves this text in place, so it cannot pass for the row whose value is
        // empty.
        wxString read = wxT("<none>");
        reopened.config->Read(wxString::Format("/TwEditor/KeyMacros/m%zu", i), &read);
        EXPECT_EQ(read, cases[i].value) << cases[i].name;
    }
}

TEST(ConfigText, FilesTheToolkitWroteReadAsItReadsThem)
{
    // Values an older version stored through the toolkit's own writer.
    const wxString values[] = {
        wxT("plain"),     wxT("a\nb\rc\td"), wxT("C:\\dir\\"),  wxT("  lead"),
        wxT("trail  "),   wxT("\"q\" x"),    wxT("say \"hi\""), wxT("x\\$y and $HOME"),
        wxT("\\n stays"), wxT(""),           wxT("a;b#c=d[e]"),
    };
    // With an empty stream as its source the configuration has no file behind it, so nothing on
    // disk is read or written.
    wxMemoryInputStream nothing("", 0);
    wxFileConfig toolkit(nothing);
    for (size_t i = 0; i < std::size(values); ++i)
        toolkit.Write(wxString::Format("/Old/v%zu", i), values[i]);
    // The toolkit's own writer produces the text in memory, so the reader is tested against real
    // output and not against a copy of it made by hand.
    wxMemoryOutputStream out;
    ASSERT_TRUE(toolkit.Save(out));
    std::string text(out.GetLength(), '\0');
    out.CopyTo(text.data(), text.size());

    ASSERT_TRUE(ReadsAsConfigText(text));
    wxMemoryInputStream nothingElse("", 0);
    wxFileConfig ours(nothingElse);
    // With expansion on, the value holding $HOME would read as the user's folder and not as
    // stored.
    ours.SetExpandEnvVars(false);
    LoadConfigText(ours, text);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(ours.Read(wxString::Format("/Old/v%zu", i), wxT("<none>")), values[i])
            << Visible(text);

    // Written by hand, as the toolkit read them (its variables aside).
    const struct
    {
        const char* line;
        // Blanks before the value go and those inside quotes stay: a=  "  q  " gives q with two
        // blanks on each side. Quotes count only at the start, so un"quoted" keeps them, and the
        // blank at the end of "v " is part of the value.
        const char* value;
    } lines[] = {
        {"a=x\\$y", "x\\$y"}, // an escape this program never writes stays as written
        {"a=\\q\\xZZ\\U1", "\\q\\xZZ\\U1"},
        {"a=  \"  q  \"", "  q  "},
        {"a=un\"quoted\"", "un\"quoted\""},
        {"a=$HOME/x", "$HOME/x"},
        {"a\\ b = v ", "v "},
        {"!a=immutable mark", "immutable mark"},
    };
    for (const auto& l : lines) {
        const std::vector<ConfigLine> read = SplitConfigLines(l.line);
        // Each text is a single line, and the checks below read its first element.
        ASSERT_EQ(read.size(), 1u);
        ASSERT_EQ(read[0].kind, ConfigLine::Kind::Entry) << l.line;
        EXPECT_EQ(read[0].value, wxString::FromUTF8(l.value)) << l.line;
    }
    // An escaped blank belongs to the name, while the plain one before the equals sign does not.
    EXPECT_EQ(SplitConfigLines("a\\ b = v")[0].name, wxT("a b"));
}

TEST(ConfigText, NamesAreStorableWhenTheyReadBackAsThemselves)
{
    const struct
    {
        wxString name;
        // A leading ! marks an entry as immutable, so "!x" would read back as "x"; in "x!" the
        // mark means nothing. A slash would split the name into groups, and the characters for the
        // bytes C3 and A9 would merge into one letter.
        bool storable;
    } cases[] = {
        {wxT("Tidy"), true},
        {wxT("if"), true},
        {wxT("IF"), true},
        {wxT("Tom & Jerry"), true},
        {wxT("a-b #x [x] ;x $HOME"), true},
        {wxT("#x"), true},
        {wxT(";x"), true},
        {wxT("[x]"), true},
        {wxT("a;b#c[d]\"e\""), true},
        {wxT("back\\slash\\"), true},
        {wxT(".."), true},
        {wxString::FromUTF8("\xC3\xA9t\xC3\xA9"), true},
        {Chars({'c', 'a', 'f', 0x1000E9}), true},
        {wxT("!x"), false},
        {wxT("x!"), true},
        {wxT(""), false},
        {wxT("a/b"), false},
        {wxT("/x"), false},
        {wxT("a=b"), false},
        {wxT("a\fb"), false},
        {wxT("two\nlines"), false},
        {wxT("cr\rhere"), false},
        {wxT("tab\there"), false},
        {wxT(" leading"), false},
        {wxT("\tx"), false},
        {wxT("trailing "), false},
        {Chars({'a', 0x10000A}), false},
        {Chars({0x1000C3, 0x1000A9}), false},
    };
    twtest::TempDir dir;
    const wxString path = dir.File("tarnwick.ini");
    {
        // IF is not written, since "if" already is. The lookup of IF further down must still
        // succeed, which shows that names match without regard to case.
        OpenedConfigFile opened = OpenConfigFile(path, false);
        for (const auto& c : cases)
            if (c.storable && c.name != wxT("IF"))
                opened.config->Write("/TwEditor/KeyMacros/" + c.name, "v");
    }
    OpenedConfigFile reopened = OpenConfigFile(path, false);
    ASSERT_EQ(reopened.problem, ConfigFileProblem::None);
    for (const auto& c : cases) {
        EXPECT_EQ(IsStorableConfigName(c.name), c.storable) << c.name;
        // Names that are not storable were never written, so for them the verdict alone is
        // checked.
        if (c.storable) {
            EXPECT_TRUE(reopened.config->HasEntry("/TwEditor/KeyMacros/" + c.name)) << c.name;
        }
    }
}

TEST(ConfigText, WhatReadsAsAConfiguration)
{
    const struct
    {
        // A std::string, as the last row has a zero byte inside: its length, 8, is given because
        // the literal would otherwise end after "key=a".
        std::string text;
        // A line that is neither blank, comment, group nor entry makes the whole text fail. Odd
        // bytes in a value do not, nor do repeated names, but a zero byte, an empty name or an
        // unclosed group does.
        bool reads;
    } cases[] = {
        {"", true},
        {"; comment\n# comment\n\n[Group]\nkey=value\n", true},
        {"[TwEditor/Misc] ; note\r\nA = 1\r\n", true},
        {"[a\\]b]\nkey\\=x=1\n", true},
        {"key=a\x01"
         "b\x0C\n",
         true}, // as a faulty older version wrote them
        {"key=1\nKEY=2\nkey=3", true},
        {"key=caf\xE9\n", true},
        {"\xEF\xBB\xBF[Group]\nkey=value\n", true}, // as some editors save it
        {"def run\nend\n", false},
        {"=value\n", false},
        {"  =value\n", false},
        {"!=value\n", false},
        {"[open\n", false},
        {"[Group] text\n", false},
        {std::string("key=a\0b\n", 8), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadsAsConfigText(c.text), c.reads) << Visible(c.text);
}

// A file with CR LF line ends, a blank line, a byte that is not UTF-8, an
// entry written twice and groups in no order, changed by an editor: what it
// did not change stays byte for byte where it was.
TEST(ConfigText, AMergeChangesOnlyTheLinesOfWhatChanged)
{
    const std::string fixture = twtest::ReadBytes(TW_TEST_DATA_DIR "/config/shared.ini");
    const wxString expectedPath = TW_TEST_DATA_DIR "/config/shared.merged.ini";
    // An empty fixture would leave nothing for the merge to preserve.
    ASSERT_FALSE(fixture.empty());
    twtest::TempDir dir;
    // The changes are made to a copy, so the fixture in the sources stays as it is.
    const wxString path = dir.Write("tarnwick.ini", fixture);
    {
        OpenedConfigFile opened = OpenConfigFile(path, false);
        ASSERT_EQ(opened.problem, ConfigFileProblem::None);
        wxConfigBase& config = *opened.config;
        // The values are read before anything changes, to show that a byte that is not UTF-8
        // arrives as its own character and that $HOME is not expanded.
        EXPECT_EQ(config.Read("/TwEditor/KeyMacros/Greeting", wxString()),
                  Chars({'c', 'a', 'f', 0x1000E9}) + wxT(" au lait"));
        EXPECT_EQ(config.Read("/TwEditor/KeyMacros/Note", wxString()),
                  wxString::FromUTF8("caf\xC3\xA9 $HOME"));
        EXPECT_EQ(config.Read("/TwEditor/KeyMacros/Tidy", wxString()), wxT("{END}"));

        // One change of each kind follows: values set, an entry and a group deleted, and a value
        // with a form feed, which needs an escape.
        config.Write("/TwEditor/Misc/DebugInspectSelectedOnly", "True");
        config.DeleteEntry("/TwEditor/KeyMacros/Tidy");
        config.Write("/TwEditor/KeyMacros/Untitled", "a\fb");
        config.DeleteGroup("/Gone");
        config.Write("/TwEditor/ShellConfig/DebugAutoConsole", 1L);
        // Stored again as read: no change.
        config.Write("/TwEditor/KeyMacros/Greeting",
                     config.Read("/TwEditor/KeyMacros/Greeting", wxString()));
    }
    // Read after the block above has closed the configuration and so written the file.
    const std::string merged = twtest::ReadBytes(path);
    const std::string expected = twtest::ReadBytes(expectedPath);
    // Compared in spelt-out form, so that a failure shows differing line ends and odd bytes.
    EXPECT_EQ(Visible(merged), Visible(expected));
    if (merged != expected) {
        // Kept for review in the temporary folder: a test never writes into
        // the sources.
        const wxString review = wxFileName::GetTempDir() + "/shared.merged.ini.new";
        wxFFile update(review, "wb");
        update.Write(merged.data(), merged.size());
        ADD_FAILURE() << "the merged file is in " << review.utf8_string();
    }
}

TEST(ConfigText, NewLinesFollowTheFilesLinesAndItsEnd)
{
    const struct
    {
        const char* name;
        std::string before;
        const char* path;
        // An unended last line gets its end before y is added. [a] and [A] are one group, and the
        // entry goes into the later section. New lines take the file's own line end, CR LF in the
        // header-only row, and a blank in a new group's name is written with a backslash.
        std::string after;
    } cases[] = {
        {"last line without its end", "[a]\nx=1", "/a/y", "[a]\nx=1\ny=2\n"},
        {"after the group's last entry, before its trailing comment", "[a]\nx=1\n; c\n\n[b]\n",
         "/a/y", "[a]\nx=1\ny=2\n; c\n\n[b]\n"},
        {"into the last of two sections", "[a]\nx=1\n[b]\n[A]\nz=1\n", "/a/y",
         "[a]\nx=1\n[b]\n[A]\nz=1\ny=2\n"},
        {"a group with a header only", "[a]\r\n[b]\r\n", "/b/y", "[a]\r\n[b]\r\ny=2\r\n"},
        {"the top group", "; c\n[a]\nx=1\n", "/y", "y=2\n; c\n[a]\nx=1\n"},
        {"a new group below an old one", "[a]\nx=1\n", "/a/b c/y", "[a]\nx=1\n[a/b\\ c]\ny=2\n"},
        {"before all, after a UTF-8 mark", "\xEF\xBB\xBF; c\n", "/y", "\xEF\xBB\xBFy=2\n; c\n"},
        {"the first line's entry, after a UTF-8 mark", "\xEF\xBB\xBFy=1\n", "/y",
         "\xEF\xBB\xBFy=2\n"},
    };
    for (const auto& c : cases) {
        ConfigChanges changes;
        // Each row sets its entry to 2, whether the entry is new or, as in the last row, already
        // there.
        changes.writtenEntries.emplace_back(c.path, wxT("2"));
        EXPECT_EQ(Visible(ApplyConfigChanges(c.before, changes)), Visible(c.after)) << c.name;
    }
}

// Entries made by hand whose names the file cannot hold as the program writes
// names: a changed value goes into the entry's own line, whose name stays as
// written, for every kind of value; a new such entry is told, not dropped in
// silence.
TEST(ConfigText, AnEntryWhoseNameTheFileCannotWriteIsChangedInItsOwnLine)
{
    // The names here are " x", "a=b" and one with the control character 1 inside. The first line
    // ends in CR LF and the others in LF, so that a change of line end would show.
    const std::string before = "[TwEditor/KeyMacros]\n\\ x=abc\r\na\\=b=def\nc\x01"
                               "d=ghi\n";
    // In the order of the file's lines, which lets the loop below match name i with line i + 1,
    // after the group header.
    const wxString names[] = {wxT(" x"), wxT("a=b"), Chars({'c', 1, 'd'})};
    const struct
    {
        const char* name;
        wxString value;
    } values[] = {
        {"plain text", wxT("new")},
        {"a variable", wxT("cd $HOME{ENTER}")},
        {"backslashes", wxT("C:\\dir\\")},
        {"CR LF", wxT("one\r\ntwo")},
        {"control characters", Chars({'a', 1, 0x0C, 'b'})},
        {"a byte that is not UTF-8", Chars({'c', 'a', 'f', 0x1000E9})},
        {"blanks at both ends", wxT(" padded ")},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.name);
        ConfigChanges changes;
        for (const wxString& name : names)
            changes.writtenEntries.emplace_back(wxT("/TwEditor/KeyMacros/") + name, v.value);
        // Receives the paths of entries that could not be stored; it stays empty here because each
        // name already has a line.
        std::vector<wxString> unwritten;
        const std::string after = ApplyConfigChanges(before, changes, &unwritten);
        EXPECT_TRUE(unwritten.empty());
        const std::vector<ConfigLine> lines = SplitConfigLines(after);
        // The header and three entries: nothing was appended, and the CR LF inside one of the
        // values did not break its line in two.
        ASSERT_EQ(lines.size(), 4u) << Visible(after);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(lines[i + 1].name, names[i]);
            EXPECT_EQ(lines[i + 1].value, v.value) << Visible(after);
        }
        // The name keeps its written form, backslash included. Comparing only the name as read
        // would miss a rewrite into some other spelling.
        EXPECT_EQ(lines[1].text.substr(0, 4), "\\ x=");
        EXPECT_EQ(lines[1].end, "\r\n");
        EXPECT_EQ(lines[2].text.substr(0, 5), "a\\=b=");
    }

    ConfigChanges added;
    // No line has the name " y" yet, and a new one could not be written so that it reads back, so
    // the text comes out unchanged and the path is reported.
    added.writtenEntries.emplace_back(wxT("/TwEditor/KeyMacros/ y"), wxT("v"));
    std::vector<wxString> unwritten;
    EXPECT_EQ(ApplyConfigChanges(before, added, &unwritten), before);
    EXPECT_EQ(unwritten, std::vector<wxString>{wxT("/TwEditor/KeyMacros/ y")});
}
