// The hover's scan of a document answers, for every word, what a scan from
// the first line answers, whatever the line it starts from: the kept states
// fall inside here-documents, =begin blocks and every other literal of the
// fixture, and an edit drops the states below it.
#include "app/value_inspection.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <utility>
#include <vector>

namespace {

std::vector<wxString> Lines(const wxString& text)
{
    std::vector<wxString> lines;
    wxStringTokenizer split(text, wxT("\n"), wxTOKEN_RET_EMPTY_ALL);
    while (split.HasMoreTokens())
        lines.push_back(split.GetNextToken());
    return lines;
}

// Every (line, column) where a name, variable or number starts.
std::vector<std::pair<int, size_t>> WordStarts(const std::vector<wxString>& lines)
{
    std::vector<std::pair<int, size_t>> starts;
    for (size_t line = 0; line < lines.size(); ++line) {
        const wxString& text = lines[line];
        for (size_t i = 0; i < text.length(); ++i) {
            const auto isWord = [&](size_t at) {
                return at < text.length() && (wxIsalnum(text[at]) || text[at] == '_');
            };
            const bool prefix = (text[i] == '@' || text[i] == '$') && isWord(i + 1);
            if ((prefix || isWord(i)) && (i == 0 || !(isWord(i - 1) || text[i - 1] == '@')))
                starts.emplace_back(int(line), i);
        }
    }
    return starts;
}

// What a scan from the first line says of the word.
bool FromTheTop(const std::vector<wxString>& lines, int line0, size_t column)
{
    wxString text;
    for (int line = 0; line <= line0; ++line)
        text += lines[size_t(line)] + (line < line0 ? wxT("\n") : wxT(""));
    return IsRubyCodeWord(text, column);
}

} // namespace

TEST(RubyCodeScan, AnswersAsAScanFromTheFirstLineWhereverItStarts)
{
    std::vector<wxString> lines = Lines(wxString::FromUTF8(
        twtest::ReadBytes(wxString::FromUTF8(TW_TEST_DATA_DIR "/hover/literals.rb"))));
    ASSERT_GT(lines.size(), 30u);
    const auto lineText = [&](int line0) { return lines[size_t(line0)]; };
    const auto words = WordStarts(lines);

    for (const int stride : {1, 2, 3, 5, 8}) {
        SCOPED_TRACE(stride);
        for (const bool downwards : {true, false}) {
            RubyCodeScan scan(stride);
            std::vector<std::pair<int, size_t>> order = words;
            if (!downwards)
                std::reverse(order.begin(), order.end());
            int code = 0;
            for (const auto& [line0, column] : order) {
                const bool expected = FromTheTop(lines, line0, column);
                code += expected ? 1 : 0;
                EXPECT_EQ(scan.IsCodeWord(line0, column, lineText), expected)
                    << "line " << line0 + 1 << ": " << lines[size_t(line0)] << " at " << column;
            }
            EXPECT_GT(code, 10);
            EXPECT_LT(size_t(code), words.size() - 20) << "the literals' words are no code";
        }
    }

    // Edits above kept states: a here-document opened and a =begin block
    // closed early change every answer below them.
    const struct
    {
        const char* what;
        int line0;
        const char* inserted;
    } edits[] = {
        {"a here-document opened near the top", 1, "opened = <<~NEVER"},
        {"=end inside the =begin block", 34, "=end"},
        {"a string left open", 22, "open = \"time"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        std::vector<wxString> edited = lines;
        RubyCodeScan scan(3);
        for (const auto& [line0, column] : words)
            scan.IsCodeWord(line0, column, [&](int line) { return edited[size_t(line)]; });
        edited.insert(edited.begin() + edit.line0, wxString::FromUTF8(edit.inserted));
        scan.Forget(edit.line0);
        for (const auto& [line0, column] : WordStarts(edited))
            EXPECT_EQ(
                scan.IsCodeWord(line0, column, [&](int line) { return edited[size_t(line)]; }),
                FromTheTop(edited, line0, column))
                << "line " << line0 + 1 << ": " << edited[size_t(line0)] << " at " << column;
    }
}
