// Re-indents the Ruby standard library that comes with Ruby (some 850 files
// written elsewhere) and has Ruby's own parser check that every file the pass
// accepts is still the same program, and that it accepts valid Ruby.
#include "addons/ruby_reindent.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <map>
#include <string>

namespace {

const char* const SCRIPT = TW_TEST_DATA_DIR "/ruby_indent/same_program.rb";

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

} // namespace

TEST(RubyReindentCorpus, StandardLibraryStaysTheSameProgram)
{
    twtest::TempDir temp;
    const std::string list = temp.File(wxT("files.txt")).utf8_string();
    ASSERT_EQ(RunScript({"list", list}), 0);
    wxStringTokenizer files(wxString::FromUTF8(twtest::ReadBytes(list)), wxT("\n"));
    ASSERT_GT(files.CountTokens(), 500u) << "the Ruby standard library is missing";

    // Two spaces a level, as the library is written.
    RubyIndentStyle style;
    style.indentWidth = 2;
    style.tabWidth = 8;
    std::string manifest;
    long movedLines = 0;
    long lines = 0;
    for (int number = 0; files.HasMoreTokens(); ++number) {
        const wxString original = files.GetNextToken();
        bool latin1 = false;
        const std::vector<TextLine> before =
            SplitTextLines(Decode(twtest::ReadBytes(original), latin1));
        const RubyReindentResult result = ReindentRuby(before, style);
        const wxString output = temp.Write(wxString::Format(wxT("%d.rb"), number),
                                           Encode(JoinTextLines(result.lines), latin1));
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
