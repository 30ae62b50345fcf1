// Re-indents the Ruby standard library that comes with Ruby (some 850 files
// written elsewhere) and has Ruby's own parser check that every file the pass
// accepts is still the same program, that it accepts valid Ruby, and that the
// files it found well indented stay byte for byte as they are.
#include "addons/ruby_reindent.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <map>
#include <set>
#include <string>

namespace {

const char* const SCRIPT = TW_TEST_DATA_DIR "/ruby_indent/same_program.rb";
// The library's files, by their path below the library's directory, that
// re-indenting leaves as they are: their indentation is already right.
const char* const UNTOUCHED = TW_TEST_DATA_DIR "/ruby_indent/stdlib_untouched.txt";

long RunScript(const std::vector<std::string>& args)
{
    std::vector<const char*> argv{TW_RUBY_EXECUTABLE, SCRIPT};
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_SYNC | wxEXEC_NOEVENTS);
}

// The file's text; bytes that are not UTF-8 are read as Latin-1, which gives
// them back unchanged when written the same way.
wxString Decode(const std::string& bytes, bool& latin1)
{
    latin1 = false;
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty()) {
        latin1 = true;
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    }
    return text;
}

std::string Encode(const wxString& text, bool latin1)
{
    const wxScopedCharBuffer buffer = latin1 ? text.mb_str(wxConvISO8859_1) : text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}

std::map<std::string, long> ReadReport(const wxString& path)
{
    std::map<std::string, long> report;
    wxStringTokenizer lines(wxString::FromUTF8(twtest::ReadBytes(path)), wxT("\n"));
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        long value = 0;
        if (line.AfterFirst(wxT(' ')).ToLong(&value))
            report[line.BeforeFirst(wxT(' ')).utf8_string()] = value;
    }
    return report;
}

// The directory all the paths share, with its final slash.
std::string CommonDirectory(const wxArrayString& paths)
{
    std::string common = paths.empty() ? std::string() : paths[0].utf8_string();
    for (const wxString& path : paths) {
        const std::string p = path.utf8_string();
        size_t n = 0;
        while (n < common.size() && n < p.size() && common[n] == p[n])
            ++n;
        common.resize(n);
    }
    return common.substr(0, common.rfind('/') + 1);
}

} // namespace

TEST(RubyReindentCorpus, StandardLibraryStaysTheSameProgram)
{
    twtest::TempDir temp;
    const std::string list = temp.File(wxT("files.txt")).utf8_string();
    ASSERT_EQ(RunScript({"list", list}), 0);
    const wxArrayString paths = wxSplit(wxString::FromUTF8(twtest::ReadBytes(list)).Trim(), '\n');
    ASSERT_GT(paths.size(), 500u) << "the Ruby standard library is missing";

    // Two spaces a level, as the library is written.
    RubyIndentStyle style;
    style.indentWidth = 2;
    style.tabWidth = 8;
    std::set<std::string> untouched;
    wxStringTokenizer names(wxString::FromUTF8(twtest::ReadBytes(UNTOUCHED)), wxT("\n"));
    while (names.HasMoreTokens())
        untouched.insert(names.GetNextToken().utf8_string());
    const std::string root = CommonDirectory(paths);

    std::string manifest;
    long movedLines = 0;
    long lines = 0;
    for (size_t number = 0; number < paths.size(); ++number) {
        const wxString& original = paths[number];
        const std::string name = original.utf8_string().substr(root.size());
        bool latin1 = false;
        const std::string bytes = twtest::ReadBytes(original);
        const std::vector<TextLine> before = SplitTextLines(Decode(bytes, latin1));
        const RubyReindentResult result = ReindentRuby(before, style);
        const std::string reindented = Encode(JoinTextLines(result.lines), latin1);
        const bool same = result.outcome == RubyReindentOutcome::Done && reindented == bytes;
        if (untouched.count(name)) {
            EXPECT_TRUE(same) << name << ": a well indented file was changed";
        }
        const wxString output = temp.Write(wxString::Format(wxT("%zu.rb"), number), reindented);
        const char* outcome = "accepted";
        if (result.outcome != RubyReindentOutcome::Done)
            outcome = "refused";
        else if (result.endsInsideLiteral)
            outcome = "open_literal";
        manifest += original.utf8_string() + "\t" + output.utf8_string() + "\t" + outcome + "\n";
        if (result.outcome == RubyReindentOutcome::Done) {
            lines += long(before.size());
            for (size_t i = 0; i < before.size(); ++i) {
                wxString old = before[i].content;
                if (old.Trim(true) != result.lines[i].content)
                    ++movedLines;
            }
        }
    }
    EXPECT_GT(untouched.size(), 100u) << "the list of well indented files is missing";
    const wxString manifestPath = temp.Write(wxT("manifest.txt"), manifest);
    const wxString reportPath = temp.File(wxT("report.txt"));
    ASSERT_EQ(RunScript({"compare", manifestPath.utf8_string(), reportPath.utf8_string()}), 0);

    std::map<std::string, long> report = ReadReport(reportPath);
    std::printf("Ruby standard library: %ld files parse, %ld accepted, %ld refused; %ld changed "
                "programs; %ld of %ld lines of accepted files move\n",
                report["parsable"], report["accepted"], report["refused"], report["changed"],
                movedLines, lines);
    ASSERT_GT(report["parsable"], 500);
    EXPECT_EQ(report["changed"], 0) << "re-indenting changed what a program means";
    EXPECT_EQ(report["open_literal"], 0) << "a file seemed to end inside a literal";
    EXPECT_GE(report["accepted"] * 100, report["parsable"] * 98) << "too many files refused";
}
