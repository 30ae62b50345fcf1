// Exporting a highlighted Ruby document: each format against its golden file
// and its outside validator, the overwrite question and failure message, and
// the export dialog driven through the editor's export command.
#include "desktop_session.h"
#include "dialogs/editor_dialog_set.h"
#include "dialogs/export_layout.h"
#include "dialogs/tw_editor_export_dialog.h"
#include "dialogs/tw_editor_exporter.h"
#include "editor/editor_dialogs.h"
#include "editor/tw_editor.h"
#include "gui/modal_dialog_script.h"
#include "gui/user_input.h"
#include "support/file_choosers.h"
#include "support/outside_readers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Exports a highlighted Ruby document in each format and checks the files against golden files and
// with outside programs that validate, compile or read them back. The fixture loads the document
// into a TwEditor and works in a temporary folder, so relative export names land there. Messages
// and modal dialogs are answered by scripts that must exist before the export call that opens
// them. For LaTeX, TypesetLines compiles the file and rebuilds the document's lines from the word
// positions in the PDF. The export dialog remembers names and format in static members, which
// SetUp resets before each test.
const wxString DATA_DIR = wxT(TW_TEST_DATA_DIR "/export/");

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

using twtest::CommandResult;
using twtest::Quoted;
using twtest::RunCommand;

size_t Count(const std::string& text, const std::string& piece)
{
    // The search goes on one byte after each match, so overlapping matches count as well: "aa"
    // occurs twice in "aaa".
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text is not replaced again. The searched text must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

class ExportTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These statics outlive the dialogs and the tests. Without the reset a test would see the
        // names and the format confirmed in an earlier one.
        TwEditorExportDialog::sm_fileNames.Clear();
        TwEditorExportDialog::sm_fileFormat = TWE_EXPORT_FORMAT_HTML;
        m_frame =
            new wxFrame(nullptr, wxID_ANY, wxT("export"), wxDefaultPosition, wxSize(640, 480));
        m_editor = new TwEditor(m_frame);
        TwEditorOptions options;
        options.GetPrefs() = TwEditorPrefs::GetGlobalPrefs();
        options.GetStyles() = TwEditorStyles::GetGlobalStyles();
        options.GetLangs() = TwEditorLangs::GetGlobalLangs();
        options.SetEditorDialogs(m_dialogs.get());
        // The options are filled in completely first and handed to the editor in one step, with
        // the program's global preferences, styles and languages.
        m_editor->CreateOptions(options);
        m_frame->Show();
        const std::string bytes = twtest::ReadBytes(DATA_DIR + wxT("fixture.rb"));
        ASSERT_FALSE(bytes.empty());
        m_editor->SetText(wxString::FromUTF8(bytes.data(), bytes.size()));
        m_editor->SetFileName(wxT("fixture.rb"), false);
        // The language is looked up by the .rb ending; the colours in the exports depend on it.
        ASSERT_TRUE(m_editor->SetLanguage(
            TwEditorLangs::GetGlobalLangs().FindLanguageByFilename(wxT("fixture.rb"))));
        // Tab width and tab use are fixed here so that the exported text does not depend on what
        // the global preferences hold.
        m_editor->SetTabWidth(4);
        m_editor->SetUseTabs(true);
        // Saved before the change, because TearDown has to go back to it.
        m_previousCwd = wxGetCwd();
        wxSetWorkingDirectory(m_dir.Path());
        twtest::PumpEvents();
    }

    void TearDown() override
    {
        // The working folder is left first, since m_dir is destroyed after TearDown and should not
        // be the current folder then.
        wxSetWorkingDirectory(m_previousCwd);
        m_editor->SetSendTWEEvents(false);
        m_frame->Destroy();
        twtest::PumpEvents();
    }

    // Exports in the format under a name relative to the temporary working
    // folder and compares the file, with that folder written as @DIR@, against
    // the golden file; a mismatch leaves the new output beside the golden file
    // for review.
    wxString ExportAndCompare(int format, const wxString& golden, size_t notes = 0)
    {
        // The export gets the bare name and resolves it against the working folder; this is the
        // full path of the same file, for reading it and for the outside programs.
        const wxString path = m_dir.File(golden);
        twtest::ScriptedMessageBox boxes;
        // One OK is queued for each message the caller expects, and the count check after the
        // export catches both a missing and an extra message.
        for (size_t n = 0; n < notes; ++n)
            boxes.Answer(wxOK);
        TwEditorExporter exporter(m_editor);
        // The first true asks before an existing file is replaced, the second allows messages
        // about failures. Nothing stands at the path yet, so no question is expected.
        EXPECT_TRUE(exporter.ExportToFile(format, golden, true, true)) << golden;
        EXPECT_EQ(boxes.Shown().size(), notes) << golden;
        std::string bytes = twtest::ReadBytes(path);
        // The temporary folder differs from run to run and would otherwise make each comparison
        // fail wherever the export mentions its own path.
        Replace(bytes, Utf8(m_dir.Path()), "@DIR@");
        const wxString expectedPath = DATA_DIR + golden;
        if (twtest::ReadBytes(expectedPath) != bytes) {
            const wxString newPath = expectedPath + wxT(".new");
            FILE* file = std::fopen(Utf8(newPath).c_str(), "wb");
            if (file) {
                std::fwrite(bytes.data(), 1, bytes.size(), file);
                std::fclose(file);
            }
            // This failure does not end the test, so the path is still returned and the outside
            // program gets to judge the new output as well.
            ADD_FAILURE() << "output differs from " << Utf8(expectedPath) << "; see "
                          << Utf8(newPath);
        }
        return path;
    }

    std::unique_ptr<TwEditorDialogs> m_dialogs = MakeEditorDialogSet();
    wxFrame* m_frame = nullptr;
    TwEditor* m_editor = nullptr;
    twtest::TempDir m_dir;
    wxString m_previousCwd;
};

} // namespace

TEST_F(ExportTest, HtmlMatchesItsGoldenFileAndParses)
{
    const wxString path = ExportAndCompare(TWE_EXPORT_FORMAT_HTML, wxT("fixture_html.html"));
    const CommandResult lint = RunCommand("xmllint --html --noout " + Quoted(path));
    EXPECT_EQ(lint.status, 0) << lint.output;
    // The output has to be empty too, so a complaint counts even if the program ends with status
    // 0.
    EXPECT_EQ(lint.output, "");
}

TEST_F(ExportTest, XhtmlMatchesItsGoldenFileAndIsValid)
{
    const wxString path = ExportAndCompare(TWE_EXPORT_FORMAT_XHTML_CSS, wxT("fixture_xhtml.html"));
    // Here the document is checked against its DTD. With --nonet the DTD is not fetched over the
    // network, so it has to be installed locally.
    const CommandResult lint = RunCommand("xmllint --valid --nonet --noout " + Quoted(path));
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "");
}

TEST_F(ExportTest, XmlMatchesItsGoldenFileAndIsWellFormed)
{
    const wxString path = ExportAndCompare(TWE_EXPORT_FORMAT_XML, wxT("fixture.xml"));
    // Without --valid only well-formedness is checked.
    const CommandResult lint = RunCommand("xmllint --noout " + Quoted(path));
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "");
}

TEST_F(ExportTest, RtfMatchesItsGoldenFileAndReadsBack)
{
    const wxString path = ExportAndCompare(TWE_EXPORT_FORMAT_RTF, wxT("fixture.rtf"));
    // The text form of the reader is ASCII only; its HTML form shows the rest.
    const CommandResult html = RunCommand("unrtf --html " + Quoted(path));
    // The reader writes accented letters as HTML entities, so the search is for the entity names
    // and not for the letters.
    EXPECT_NE(html.output.find("Caf&eacute; cr&egrave;me"), std::string::npos) << html.output;
    const CommandResult text = RunCommand("unrtf --text " + Quoted(path));
    ASSERT_EQ(text.status, 0) << text.output;
    // Lines rich in braces, backslashes, quotes and markup signs, which RTF or its readers would
    // garble if the export did not escape them.
    for (const char* line : {"def area(r)", "name = \"disc <&> \"", "puts \"%d_{x}^~\\\\ $@\" % 1",
                             "return r * r * @scale if r > 0"})
        EXPECT_NE(text.output.find(line), std::string::npos) << line << "\n" << text.output;
}

// The PDF keeps every character of the document that an installed font can
// draw, from fonts embedded in the file, and gives it back as text; the
// characters no font has are told once, and the file is written all the same.
TEST_F(ExportTest, PdfChecksGivesBackEveryCharacterAndTellsWhatNoFontHas)
{
    // é, a snowman, three CJK characters and an emoji occur twice each, and U+10FFFD once. The
    // last is a private use character that fonts normally lack, so the message about missing
    // characters has something to name.
    const std::string extra =
        "s = \"caf\xC3\xA9 \xE2\x98\x83 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
        "\xF0\x9F\x99\x82\" # caf\xC3\xA9 \xE2\x98\x83 \xE6\x97\xA5\xE6\x9C\xAC"
        "\xE8\xAA\x9E \xF0\x9F\x99\x82 \xF4\x8F\xBF\xBD\n";
    m_editor->AppendText(wxString::FromUTF8(extra));
    const wxString path = m_dir.File(wxT("fixture.pdf"));
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    ASSERT_TRUE(TwEditorExporter(m_editor).ExportToFile(TWE_EXPORT_FORMAT_PDF, path, true, true));

    const CommandResult check = RunCommand("qpdf --check " + Quoted(path));
    EXPECT_EQ(check.status, 0) << check.output;
    const CommandResult text = RunCommand("pdftotext -enc UTF-8 " + Quoted(path) + " -");
    ASSERT_EQ(text.status, 0) << text.output;
    for (const char* line : {"def area(r)", "name = \"disc <&> \"", "puts \"%d_{x}^~\\\\ $@\" % 1",
                             "return r * r * @scale if r > 0"})
        EXPECT_NE(text.output.find(line), std::string::npos) << line << "\n" << text.output;

    // Each character beyond ASCII comes back where a font has it; the others
    // are named in one message.
    const wxString document = m_editor->GetText();
    // The expected list is built the way the message must show it: each character beyond ASCII
    // once, in the order of its first appearance.
    std::vector<int> seen;
    std::string missing;
    for (const wxUniChar c : document) {
        const int code = int(c.GetValue());
        if (code < 0x80 || std::find(seen.begin(), seen.end(), code) != seen.end())
            continue;
        seen.push_back(code);
        const std::string character = Utf8(wxString(c));
        // The test asks which fonts this machine has instead of assuming it, so a character moves
        // between the two checks according to what is installed.
        if (twtest::InstalledFontHas(code)) {
            EXPECT_NE(text.output.find(character), std::string::npos)
                << character << " comes back\n"
                << text.output;
        } else {
            // At least four hex digits are written and more where needed, as in U+00E9 and
            // U+1F642.
            missing += (missing.empty() ? "" : ", ") + character + " " +
                       Utf8(wxString::Format("U+%04X", code));
        }
    }
    // If some font did draw U+10FFFD, the message check below would have nothing to compare, so
    // the test stops with the reason.
    ASSERT_FALSE(missing.empty()) << "no installed font has U+10FFFD";
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Utf8(boxes.Shown()[0].message),
              "No installed font has these characters: the PDF file shows each as a box with "
              "its code.\n" +
                  missing);
    EXPECT_EQ(boxes.Shown()[0].caption, wxT("Export file"));

    // Every font the pages use is in the file, as a subset.
    const CommandResult fonts = RunCommand("pdffonts " + Quoted(path));
    ASSERT_EQ(fonts.status, 0) << fonts.output;
    std::istringstream rows(fonts.output);
    int listed = 0;
    for (std::string row; std::getline(rows, row);) {
        // Skips blank lines, the column titles and the line of dashes under them; what is left is
        // one row for each font.
        if (row.empty() || row[0] == '-' || row.rfind("name ", 0) == 0)
            continue;
        // The three columns are embedded, subset and Unicode map. The last is what lets a reader
        // turn the drawn glyphs back into text.
        EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << "embedded subset: " << row;
        ++listed;
    }
    EXPECT_GE(listed, 2) << "the text face and its bold face";
}

TEST_F(ExportTest, LatexMatchesItsGoldenFileAndCompiles)
{
    // The note names the CJK characters, which pdflatex cannot set.
    const wxString path = ExportAndCompare(TWE_EXPORT_FORMAT_TEX, wxT("fixture.tex"), 1);
    // The compiler writes beside its working folder's files, hence the cd. The two options make it
    // stop at the first error instead of waiting for input.
    const CommandResult latex =
        RunCommand("cd " + Quoted(m_dir.Path()) +
                   " && pdflatex -halt-on-error -interaction=nonstopmode fixture.tex");
    EXPECT_EQ(latex.status, 0) << latex.output;
    EXPECT_TRUE(wxFileExists(m_dir.File(wxT("fixture.pdf"))));
}

// The LaTeX file holds the document's characters as they are, in UTF-8.
// pdflatex compiles it and shows each character its fonts lack as a
// stand-in naming it; a Unicode engine sets every character an installed
// font has. The export names once which characters are shown by their codes.
TEST_F(ExportTest, LatexKeepsEveryCharacterAndEachEngineShowsThemAll)
{
    const std::string line =
        "s = \"caf\xC3\xA9 \xE2\x98\x83 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x99\x82\" # "
        "caf\xC3\xA9 \xE2\x98\x83 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xF0\x9F\x99\x82 "
        "\xF4\x8F\xBF\xBD";
    // This replaces the Ruby fixture, so the file and the note speak of this one line only.
    m_editor->SetText(wxString::FromUTF8(line));
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    ASSERT_TRUE(TwEditorExporter(m_editor).ExportToFile(TWE_EXPORT_FORMAT_TEX, wxT("chars.tex"),
                                                        true, true));
    const std::string tex = twtest::ReadBytes(m_dir.File(wxT("chars.tex")));
    // Each blank is written as a backslash and a blank, and the closing brace ends the run of
    // text, so this finds the characters unescaped and in order.
    EXPECT_NE(tex.find("caf\xC3\xA9\\ \xE2\x98\x83\\ \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\\ "
                       "\xF0\x9F\x99\x82\\ \xF4\x8F\xBF\xBD}"),
              std::string::npos)
        << "kept in UTF-8:\n"
        << tex;

    // What pdflatex cannot set, a Unicode engine sets where a font has it.
    const int beyond[] = {0x2603, 0x65E5, 0x672C, 0x8A9E, 0x1F642, 0x10FFFD};
    std::string settable, unsettable;
    std::vector<int> drawn;
    for (const int code : beyond) {
        // A reference to one of the two lists, so the lines below add the character to whichever
        // paragraph of the note it belongs to.
        std::string& list = twtest::InstalledFontHas(code) ? settable : unsettable;
        if (twtest::InstalledFontHas(code))
            drawn.push_back(code);
        wxString described = wxString::Format("U+%04X", code);
        list += (list.empty() ? "" : ", ") + Utf8(wxString(wxUniChar(code)) + " " + described);
    }
    ASSERT_FALSE(unsettable.empty()) << "no installed font has U+10FFFD";
    std::string note;
    // The first paragraph appears only if an installed font has one of the characters; the second
    // is there in any case, as the assertion above makes sure.
    if (!settable.empty())
        note = "pdflatex cannot set these characters: the LaTeX file shows each as its code "
               "there, while xelatex and lualatex set them.\n" +
               settable + "\n\n";
    note += "No installed font has these characters: the LaTeX file shows each as its code.\n" +
            unsettable;
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Utf8(boxes.Shown()[0].message), note);

    // Each run overwrites chars.pdf, so the text is read back and returned before another engine
    // compiles the same file.
    const auto compile = [&](const std::string& engine) {
        const CommandResult latex =
            RunCommand("cd " + Quoted(m_dir.Path()) + " && " + engine +
                       " -halt-on-error -interaction=nonstopmode chars.tex");
        // Only the last 3000 characters of the log are shown, where the error stands; the
        // condition keeps the start from going below zero when the log is shorter.
        EXPECT_EQ(latex.status, 0)
            << latex.output.substr(latex.output.size() > 3000 ? latex.output.size() - 3000 : 0);
        const CommandResult text =
            RunCommand("pdftotext -enc UTF-8 " + Quoted(m_dir.File(wxT("chars.pdf"))) + " -");
        EXPECT_EQ(text.status, 0) << text.output;
        return text.output;
    };
    const std::string pdfTeX = compile("pdflatex");
    // The characters are replaced one by one and the blanks between the words stay: the three CJK
    // signs stand together, the others apart.
    EXPECT_NE(pdfTeX.find("caf\xC3\xA9 [U+2603] [U+65E5][U+672C][U+8A9E] [U+1F642]"),
              std::string::npos)
        << pdfTeX;
    EXPECT_NE(pdfTeX.find("[U+10FFFD]"), std::string::npos) << pdfTeX;
    // The document holds no question mark, so one in the output could only stand for a character
    // that was lost.
    EXPECT_EQ(pdfTeX.find('?'), std::string::npos) << "no bare question mark:\n" << pdfTeX;

    // Takes lualatex if it starts, else xelatex, and null if neither does. The checks of pdflatex
    // above have run by then and count even if the rest is skipped.
    const char* unicodeEngine = RunCommand("lualatex --version").status == 0  ? "lualatex"
                                : RunCommand("xelatex --version").status == 0 ? "xelatex"
                                                                              : nullptr;
    if (!unicodeEngine)
        GTEST_SKIP() << "neither lualatex nor xelatex is installed";
    SCOPED_TRACE(unicodeEngine);
    const std::string unicode = compile(unicodeEngine);
    // Each of these characters stands twice in the line, once in the string and once in the
    // comment, so both styles must have found a font for it.
    for (const int code : drawn)
        EXPECT_EQ(Count(unicode, Utf8(wxString(wxUniChar(code)))), 2u)
            << "U+" << std::hex << code << " set twice:\n"
            << unicode;
    EXPECT_NE(unicode.find("caf\xC3\xA9"), std::string::npos) << unicode;
    EXPECT_NE(unicode.find("[U+10FFFD]"), std::string::npos) << unicode;
}

namespace {

// The document's lines as the typeset pages show them: every word that
// pdftotext finds, put back at the column its position on the page gives in
// the fixed-width type, lines from their heights (an empty line is a gap of
// one line). Words in the header line and the page numbers in the foot are
// left out. Empty lines at the top of a page cannot be told from the page
// break; the documents checked here have none there.
std::vector<std::string> TypesetLines(const wxString& folder, const wxString& texName)
{
    const CommandResult latex =
        RunCommand("cd " + Quoted(folder) +
                   " && pdflatex -halt-on-error -interaction=nonstopmode " + Quoted(texName));
    EXPECT_EQ(latex.status, 0) << latex.output.substr(
        latex.output.size() > 3000 ? latex.output.size() - 3000 : 0);
    // The compiler names its output after the source, so "spacing.tex" gives "spacing.pdf" in the
    // same folder.
    const wxString pdf = folder + wxT("/") + texName.BeforeLast('.') + wxT(".pdf");

    struct Word
    {
        double x, y;
        std::string text;
    };
    // The page's text block starts 2 cm from the left and ends 2 cm above the
    // foot; a character of the tiny type is this wide, a line this high.
    constexpr double LEFT = 56.693, FOOT = 841.89 - 56.693;
    // PDF has 72 points to the inch and TeX 72.27. A character of 3 TeX points is thus about 2.989
    // PDF points wide, and a line of 6 about 5.978 high.
    constexpr double CHAR = 5 * 0.6 * 72 / 72.27, LINE = 6 * 72 / 72.27;
    std::vector<std::string> lines;
    // Stays true only until the first row of the first page has been met; later pages have no
    // header row to drop.
    bool header = true;
    std::vector<std::vector<Word>> pages;
    for (const twtest::PdfWord& word : twtest::ReadPdfWords(pdf)) {
        // The list is resized to the page of the current word, so words must arrive in page order;
        // a lower page number would cut off pages already filled.
        pages.resize(size_t(std::max(word.page, 1)));
        // Heights grow downwards, so words from FOOT on are page numbers and are dropped.
        if (word.yMin < FOOT)
            pages[size_t(word.page - 1)].push_back({word.xMin, word.yMin, word.text});
    }
    for (std::vector<Word>& words : pages) {
        // Rows from top to bottom (signs from another font sit a little
        // higher or lower), then each row from left to right.
        std::stable_sort(words.begin(), words.end(),
                         [](const Word& a, const Word& b) { return a.y < b.y; });
        std::vector<int> rows;
        for (size_t n = 0; n < words.size(); ++n) {
            // Half a line parts the rows: with words at heights 100, 101.5 and 106, the second
            // joins the first, while the third is 6 below and starts a new row.
            const bool below = n > 0 && words[n].y - words[n - 1].y > LINE / 2;
            rows.push_back(n == 0 ? 0 : rows.back() + (below ? 1 : 0));
            if (n > 0 && !below)
                words[n].y = words[n - 1].y; // the row's height
        }
        // Indexes are sorted instead of the words, because rows is matched to the words by their
        // old positions; moving the words during the sort would break that match.
        std::vector<size_t> order(words.size());
        for (size_t n = 0; n < order.size(); ++n)
            order[n] = n;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return rows[a] != rows[b] ? rows[a] < rows[b] : words[a].x < words[b].x;
        });
        std::vector<Word> sorted;
        for (size_t n : order)
            sorted.push_back(words[n]);
        words.swap(sorted);
        // -1 means that no row of this page has been seen. The first row on a page therefore adds
        // no empty lines for the distance from the page before.
        double lineY = -1;
        bool inHeader = false;
        for (const Word& w : words) {
            if (lineY < 0 || w.y - lineY > LINE / 2) {
                // A distance of about 11.96 is two lines and yields one empty line. The gap after
                // the header is layout, not text of the document, and adds none.
                if (lineY >= 0 && !inHeader)
                    for (int gap = int(std::lround((w.y - lineY) / LINE)); gap > 1; --gap)
                        lines.emplace_back();
                // This comes after the gap check, which still needs to know whether the previous
                // row was the header.
                inHeader = header; // the "Source File:" line
                header = false;
                if (!inHeader)
                    lines.emplace_back();
                lineY = w.y;
            }
            if (inHeader)
                continue;
            // There is a line to add to, because the first word of each row outside the header has
            // just appended one.
            std::string& line = lines.back();
            // A word that starts 11.955 points right of the margin is at column 4. Rounding
            // absorbs the small errors in the positions reported.
            const size_t column = size_t(std::lround((w.x - LEFT) / CHAR));
            // Counted in characters, since a dash or euro sign takes three bytes but one column.
            const size_t shown = size_t(wxString::FromUTF8(line).length());
            // Blanks are rebuilt from the distance alone. Where a word starts right behind the
            // previous one, nothing is added and the two parts join again.
            if (column > shown)
                line.append(column - shown, ' ');
            line += w.text;
        }
    }
    return lines;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // What follows the last line end is added even when empty: "a\n" gives two lines, and an empty
    // text gives one.
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

// LaTeX output sets the document's own blanks, tabs, special characters and
// lines: what the typeset pages read back is the document's text.
TEST_F(ExportTest, LatexTypesetsExactlyTheDocumentsSpacingAndLines)
{
    // Besides tabs and runs of blanks this holds the sequences that TeX fonts may merge or change,
    // such as --, <<, >> and double commas, and the characters with a meaning of their own in
    // LaTeX.
    const std::string document = "# spacing: a  b   c    d\n"
                                 "def initialize(width = 3, *rest)\n"
                                 "\t@width = width  # tab before\n"
                                 "  x = y-->z << 1 >> 2,,'q' `ls` \"str\" ^~\\ {} $% &_ @#\n"
                                 "\t\tdeep\n"
                                 "\n"
                                 "  after an empty line\n"
                                 "end";
    m_editor->SetText(wxString::FromUTF8(document));
    m_editor->SetUseTabs(true);
    m_editor->SetTabWidth(4);
    twtest::ScriptedMessageBox boxes;
    ASSERT_TRUE(TwEditorExporter(m_editor).ExportToFile(TWE_EXPORT_FORMAT_TEX, wxT("spacing.tex"),
                                                        false, true));
    std::string expected = document;
    // Plain replacement by four blanks is right only because the tabs here stand at line starts;
    // behind other text a tab would reach its stop with fewer.
    Replace(expected, "\t\t", "        ");
    Replace(expected, "\t", "    ");
    EXPECT_EQ(TypesetLines(m_dir.Path(), wxT("spacing.tex")), SplitLines(expected));
}

// Whatever the editor holds exports to LaTeX that compiles: nothing at all,
// signs the fonts have beyond Latin-1, and a long script.
TEST_F(ExportTest, LatexOfEveryDocumentCompiles)
{
    std::string script;
    // Both limits must be met. A line has at least 30 bytes, so the size is passed well before
    // 12000 lines and the script ends up with exactly that many.
    for (int n = 0; script.size() < 258 * 1024 || n < 12000; ++n)
        script +=
            "  total_" + std::to_string(n) + " = sum(" + std::to_string(n % 97) + ", x)  # step\n";
    const int scriptLines = static_cast<int>(std::count(script.begin(), script.end(), '\n'));
    const struct
    {
        const char* name;
        std::string text;
    } documents[] = {
        {"empty", ""},
        {"dash and euro", "price = \"\xE2\x80\x94 5 \xE2\x82\xAC\"\n"},
        {"long script", script},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.name);
        m_editor->SetText(wxString::FromUTF8(d.text));
        twtest::ScriptedMessageBox boxes;
        // The same name is used for each document, so the question about overwriting is turned
        // off.
        ASSERT_TRUE(TwEditorExporter(m_editor).ExportToFile(TWE_EXPORT_FORMAT_TEX, wxT("doc.tex"),
                                                            false, true));
        const std::string tex = twtest::ReadBytes(m_dir.File(wxT("doc.tex")));
        if (d.text.find("\xE2\x82\xAC") != std::string::npos) {
            EXPECT_NE(tex.find("\xE2\x80\x94"), std::string::npos) << "the dash is kept";
            EXPECT_NE(tex.find("\xE2\x82\xAC"), std::string::npos) << "the euro sign is kept";
        }
        // The call itself checks that the file compiles, which is all the short documents are
        // after; the lines are compared for the long script only.
        const std::vector<std::string> typeset = TypesetLines(m_dir.Path(), wxT("doc.tex"));
        if (d.text.size() > 100000) {
            // The count is asserted first, so a lost or extra line ends the test before thousands
            // of lines are compared and printed.
            ASSERT_EQ(typeset.size(), size_t(scriptLines)) << "one typeset line per line";
            // The last line end is cut off, as SplitLines would make an empty line of it that
            // cannot be seen on a page.
            EXPECT_EQ(typeset, SplitLines(d.text.substr(0, d.text.size() - 1)));
        }
    }
}

// Export writes as saving does: through a link to the file it names, in place
// where the folder takes no new file, and a failure says why.
TEST_F(ExportTest, ExportWritesThroughLinksAndInPlaceAndSaysWhyItFailed)
{
    TwEditorExporter exporter(m_editor);
    const wxString target = m_dir.Write(wxT("target.xml"), "old");
    const wxString link = m_dir.File(wxT("link.xml"));
    ASSERT_EQ(::symlink(Utf8(target).c_str(), Utf8(link).c_str()), 0);
    ASSERT_TRUE(exporter.ExportToFile(TWE_EXPORT_FORMAT_XML, link, false, true));
    struct stat info;
    // lstat describes the link itself, while stat would follow it and could not tell whether the
    // link had been replaced by a file.
    ASSERT_EQ(::lstat(Utf8(link).c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link stays a link";
    // Read by the target's own path, so the content shows that the export went through the link.
    EXPECT_EQ(twtest::ReadBytes(target).rfind("<?xml", 0), 0u) << "its file has the export";

    // A failure says why: what stands at the path, or the system's reason.
    twtest::ScriptedMessageBox boxes;
    boxes.Answer(wxOK);
    const wxString folder = m_dir.File(wxT("a folder"));
    wxMkdir(folder);
    EXPECT_FALSE(exporter.ExportToFile(TWE_EXPORT_FORMAT_RTF, folder, false, true));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].message, wxT("Unable to export to file : '") + folder +
                                            wxT("'.\nIt is a folder, not a file."));

    // A file system with no room for another file: the export goes into the
    // existing file itself.
    const wxString full = m_dir.File(wxT("full"));
    wxMkdir(full);
    // Two inodes are enough for the root folder and the one file created below, so no temporary
    // file can be made beside it. Mounting usually needs root rights, hence the skip.
    const std::string mount = "mount -t tmpfs -o size=1m,nr_inodes=2 tmpfs " + Quoted(full);
    if (RunCommand(mount).status != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    {
        // The destructor unmounts however the block is left, also after a failed assertion, and
        // before the fixture removes its temporary folder.
        struct Unmount
        {
            std::string command;
            ~Unmount() { RunCommand(command); }
        } unmount{"umount " + Quoted(full)};
        const wxString inPlace = full + wxT("/out.xml");
        std::FILE* file = std::fopen(Utf8(inPlace).c_str(), "w");
        ASSERT_NE(file, nullptr);
        // Long, easily recognised old content: if the file were written over without being cut to
        // its new length, a run of "o" could remain behind the XML.
        std::fputs(std::string(5000, 'o').c_str(), file);
        std::fclose(file);
        twtest::ScriptedMessageBox quiet;
        const bool written = exporter.ExportToFile(TWE_EXPORT_FORMAT_XML, inPlace, false, true);
        const std::string bytes = twtest::ReadBytes(inPlace);
        EXPECT_TRUE(written);
        EXPECT_EQ(bytes.rfind("<?xml", 0), 0u);
        EXPECT_EQ(bytes.find("ooo"), std::string::npos) << "the old tail is gone";
    }
}

TEST_F(ExportTest, ExportToFileAsksBeforeReplacingAndReportsFailures)
{
    const wxString path = m_dir.Write(wxT("out.xml"), "old");
    TwEditorExporter exporter(m_editor);
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxCANCEL);
        EXPECT_FALSE(exporter.ExportToFile(TWE_EXPORT_FORMAT_XML, path, true, true));
        // Cancelling gives one box, the question itself. The export returns false, but no failure
        // message follows and the old content stays.
        ASSERT_EQ(boxes.Shown().size(), 1u) << "a cancelled question reports no error";
        EXPECT_EQ(boxes.Shown()[0].message, wxT("Overwrite file : '") + path + wxT("'?\n"));
        EXPECT_EQ(boxes.Shown()[0].caption, wxT("Export error"));
        EXPECT_EQ(twtest::ReadBytes(path), "old");
    }
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        EXPECT_TRUE(exporter.ExportToFile(TWE_EXPORT_FORMAT_XML, path, true, true));
        EXPECT_NE(twtest::ReadBytes(path), "old");
    }
    {
        twtest::ScriptedMessageBox boxes;
        // Puts the old content back, because the confirmed export before this replaced it.
        m_dir.Write(wxT("out.xml"), "old");
        // With the question turned off the file is replaced without a box, which the empty list
        // below confirms.
        EXPECT_TRUE(exporter.ExportToFile(TWE_EXPORT_FORMAT_XML, path, false, true));
        EXPECT_NE(twtest::ReadBytes(path), "old");
        EXPECT_TRUE(boxes.Shown().empty());
    }
    {
        twtest::ScriptedMessageBox boxes;
        boxes.Answer(wxOK);
        const wxString missing = m_dir.File(wxT("no/such/folder/out.pdf"));
        // There is no file to overwrite, so the one box is the failure message, with the missing
        // folder as its reason.
        EXPECT_FALSE(exporter.ExportToFile(TWE_EXPORT_FORMAT_PDF, missing, true, true));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].message,
                  wxT("Unable to export to file : '") + missing + wxT("'.\nIts folder '") +
                      m_dir.File(wxT("no/such/folder")) + wxT("' does not exist."));
        EXPECT_TRUE(boxes.Shown()[0].style & wxICON_ERROR);
        // The formats run from 0 to 5, so 6 is the first number past them. With messages turned
        // off the count of boxes stays at one.
        EXPECT_FALSE(exporter.ExportToFile(6, path, false, false)) << "unknown format, silently";
        EXPECT_EQ(boxes.Shown().size(), 1u);
        // An exporter without an editor returns false and shows nothing, although messages are
        // allowed here.
        EXPECT_FALSE(TwEditorExporter(nullptr).ExportToFile(0, path, true, true));
        EXPECT_EQ(boxes.Shown().size(), 1u);
    }
}

TEST_F(ExportTest, ExtensionsFiltersAndTheStyleMap)
{
    EXPECT_EQ(TwEditorExporter::GetExtension(TWE_EXPORT_FORMAT_XHTML_CSS), wxT("html"));
    // An unknown format gives an empty extension and no error; ChangeFileExtension shows the same
    // by leaving a bare dot behind the name.
    EXPECT_EQ(TwEditorExporter::GetExtension(6), wxString());
    EXPECT_EQ(TwEditorExporter::GetWildcards(-1), wxT("*.*"));
    EXPECT_EQ(TwEditorExporter::GetWildcards(TWE_EXPORT_FORMAT_TEX), wxT("LaTex (tex)|*.tex"));
    TwEditorExporter exporter(m_editor);
    EXPECT_EQ(exporter.SciToTWEStyle(wxSTC_RB_WORD), TWE_STYLE_KEYWORD_1);
    // 33 is Scintilla's style number for the line number margin, which belongs to no lexer but is
    // mapped all the same.
    EXPECT_EQ(exporter.SciToTWEStyle(33), TWE_STYLE_LINE_NUMBERS);
    EXPECT_EQ(exporter.SciToTWEStyle(120), 0) << "unmapped";
    EXPECT_TRUE(exporter.RenderAsHTML().Contains(wxT("Caf\u00e9")));
}

// The function is static, so no window or editor is needed. Only the last extension is exchanged,
// and a dot in a folder name does not count: "dir.d/script" gets a new ending instead of losing
// "d/script".
TEST(ExportDialogNames, ChangeFileExtension)
{
    const struct
    {
        const char* name;
        int format;
        const char* expected;
    } cases[] = {
        {"/a/b/script.rb.html", TWE_EXPORT_FORMAT_PDF, "/a/b/script.rb.pdf"},
        {"script", TWE_EXPORT_FORMAT_XML, "script.xml"},
        {"dir.d/script", TWE_EXPORT_FORMAT_RTF, "dir.d/script.rtf"},
        {"script.rb", 9, "script."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TwEditorExportDialog::ChangeFileExtension(wxString::FromUTF8(c.name), c.format),
                  wxString::FromUTF8(c.expected))
            << c.name;
}

namespace {

wxChoice* FormatChoice(wxDialog& dialog)
{
    // The cast gives null if the dialog has no control with this id or if it is of another class.
    return wxDynamicCast(dialog.FindWindow(ID_TWE_EXPORT_FORMAT_CHOICE), wxChoice);
}
wxComboBox* NameCombo(wxDialog& dialog)
{
    return wxDynamicCast(dialog.FindWindow(ID_TWE_EXPORT_FILENAME_COMBO), wxComboBox);
}
wxCheckBox* ExtensionCheck(wxDialog& dialog)
{
    return wxDynamicCast(dialog.FindWindow(ID_TWE_EXPORT_EXTENSION_CHECKBOX), wxCheckBox);
}
// Picks a format as the user would, with the choice's own event.
void ChooseFormat(wxDialog& dialog, int format)
{
    wxChoice* choice = FormatChoice(dialog);
    // SetSelection changes the choice without sending an event, so the dialog would not notice.
    // The event is therefore built and processed by hand, and its handler has run when the
    // function returns.
    choice->SetSelection(format);
    wxCommandEvent event(wxEVT_CHOICE, ID_TWE_EXPORT_FORMAT_CHOICE);
    event.SetEventObject(choice);
    event.SetInt(format);
    choice->GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(ExportTest, FirstUseProposesTheDocumentAsHtmlAndCancelWritesNothing)
{
    m_editor->SetFileName(m_dir.File(wxT("script.rb")), false);
    // The function runs while ExportDocument has the dialog open, so the script must stand before
    // that call, and the function has to press a button to let it return.
    twtest::ModalScript script({[this](wxDialog& dialog) {
        EXPECT_EQ(dialog.GetName(), wxT("dialog"));
        EXPECT_EQ(dialog.GetTitle(), wxT("Export file"));
        EXPECT_EQ(FormatChoice(dialog)->GetSelection(), TWE_EXPORT_FORMAT_HTML);
        EXPECT_EQ(FormatChoice(dialog)->GetCount(), 6u);
        EXPECT_TRUE(ExtensionCheck(dialog)->GetValue());
        wxComboBox* names = NameCombo(dialog);
        ASSERT_EQ(names->GetCount(), 1u);
        // The proposal is the document's own name with the extension of the current format, here
        // script.rb turned into script.html.
        EXPECT_EQ(names->GetString(0), m_dir.File(wxT("script.html")));
        EXPECT_EQ(names->GetValue(), names->GetString(0));
        ChooseFormat(dialog, TWE_EXPORT_FORMAT_PDF);
        twtest::PressButton(dialog, wxID_CANCEL);
    }});
    EXPECT_FALSE(m_editor->ExportDocument());
    EXPECT_FALSE(wxFileExists(m_dir.File(wxT("script.html"))));
    EXPECT_FALSE(wxFileExists(m_dir.File(wxT("script.pdf"))));
    // Cancelling keeps the statics as they were, even though PDF had been picked in the dialog.
    EXPECT_TRUE(TwEditorExportDialog::sm_fileNames.IsEmpty());
    EXPECT_EQ(TwEditorExportDialog::sm_fileFormat, TWE_EXPORT_FORMAT_HTML);
}

TEST_F(ExportTest, TheFormatSetsTheExtensionAndOkExportsAndRemembers)
{
    m_editor->SetFileName(m_dir.File(wxT("script.rb")), false);
    {
        twtest::ModalScript script({[&](wxDialog& dialog) {
            ChooseFormat(dialog, TWE_EXPORT_FORMAT_PDF);
            wxComboBox* names = NameCombo(dialog);
            EXPECT_EQ(names->GetValue(), m_dir.File(wxT("script.pdf")));
            // The changed name is put in front of the earlier proposal, so the list now holds
            // script.pdf and script.html.
            ASSERT_EQ(names->GetCount(), 2u);
            EXPECT_EQ(names->GetString(0), m_dir.File(wxT("script.pdf")));
            // Without automatic extensions the name stays.
            ExtensionCheck(dialog)->SetValue(false);
            ChooseFormat(dialog, TWE_EXPORT_FORMAT_RTF);
            EXPECT_EQ(names->GetValue(), m_dir.File(wxT("script.pdf")));
            twtest::PressButton(dialog, wxID_OK);
        }});
        twtest::ScriptedMessageBox boxes;
        EXPECT_TRUE(m_editor->ExportDocument());
        // The RTF writer, under the name last shown.
        EXPECT_EQ(twtest::ReadBytes(m_dir.File(wxT("script.pdf"))).rfind("{\\rtf1", 0), 0u);
        // Only the confirmed name is remembered; the proposal script.html from the dialog's list
        // is not.
        ASSERT_EQ(TwEditorExportDialog::sm_fileNames.GetCount(), 1u);
        EXPECT_EQ(TwEditorExportDialog::sm_fileNames[0], m_dir.File(wxT("script.pdf")));
        EXPECT_EQ(TwEditorExportDialog::sm_fileFormat, TWE_EXPORT_FORMAT_RTF);
    }

    // The next use starts from what was confirmed.
    twtest::ModalScript again({[&](wxDialog& dialog) {
        EXPECT_EQ(FormatChoice(dialog)->GetSelection(), TWE_EXPORT_FORMAT_RTF);
        // The format is the remembered one, and the name is proposed afresh from the document with
        // its extension. The remembered script.pdf makes the second entry.
        EXPECT_EQ(NameCombo(dialog)->GetValue(), m_dir.File(wxT("script.rtf")));
        EXPECT_EQ(NameCombo(dialog)->GetCount(), 2u);
        twtest::PressButton(dialog, wxID_CANCEL);
    }});
    m_editor->SetFileName(m_dir.File(wxT("script.rb")), false);
    EXPECT_FALSE(m_editor->ExportDocument());
}

TEST_F(ExportTest, OkRemembersTheTenNewestNames)
{
    TwEditorExportDialog dialog(m_frame, wxT("Export file"));
    // Eleven names go into a list of ten, so name0 drops out. The dialog is not run modally, which
    // lets OK be pressed again and again on the same one.
    for (int n = 0; n < 11; ++n) {
        dialog.SetFileName(wxString::Format(wxT("name%d.html"), n));
        twtest::PressButton(dialog, wxID_OK);
    }
    // A name used again moves to the front instead of appearing twice. The order becomes 5, 10, 9,
    // 8, 7, 6, 4, 3, 2, 1, so nothing drops out and name1 is still last.
    dialog.SetFileName(wxT("name5.html"));
    twtest::PressButton(dialog, wxID_OK);
    const wxArrayString& names = TwEditorExportDialog::sm_fileNames;
    ASSERT_EQ(names.GetCount(), 10u);
    EXPECT_EQ(names[0], wxT("name5.html"));
    EXPECT_EQ(names[1], wxT("name10.html"));
    EXPECT_EQ(names[9], wxT("name1.html"));
}

TEST_F(ExportTest, BrowseOpensInTheNamesFolderAndAddsTheExtension)
{
    const wxString sub = m_dir.File(wxT("sub"));
    wxMkdir(sub);
    TwEditorExportDialog dialog(m_frame, wxT("Export file"));
    dialog.SetFileFormat(TWE_EXPORT_FORMAT_RTF);
    struct Pick
    {
        wxString typed;
        wxString expectedFolder;
        wxString chosen;
        wxString result;
    };
    // An empty name opens the working folder, which SetUp made the temporary one. A chosen name
    // without an extension gets that of the format, while "other.txt" keeps its own.
    const Pick picks[] = {
        {wxString(), m_dir.Path(), m_dir.File(wxT("plain")), m_dir.File(wxT("plain.rtf"))},
        {sub + wxT("/typed.rtf"), sub, sub + wxT("/other.txt"), sub + wxT("/other.txt")},
    };
    for (const Pick& pick : picks) {
        NameCombo(dialog)->SetValue(pick.typed);
        // Made anew for each pick, so the list of requests holds just the one that this press of
        // the button causes.
        twtest::ScriptedFileNames names;
        names.Answer(pick.chosen);
        twtest::PressButton(dialog, ID_TWE_EXPORT_FILENAME_BUTTON);
        const std::vector<twtest::ChooserRequest>& asked = names.Shown();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].folder, pick.expectedFolder);
        EXPECT_EQ(asked[0].filter, wxT("*.rtf")) << "the filter of the format's extension";
        EXPECT_EQ(asked[0].wildcards, wxT("RTF (rtf)|*.rtf|All files (*)|*"));
        EXPECT_EQ(dialog.GetFileName(), pick.result);
    }
}

// Enter confirms the dialog as it opens, and after a name was typed into its
// name field: the export is written. Whether a window manager gives the
// dialog the keyboard or the pointer does, the name field has it.
TEST_F(ExportTest, EnterConfirmsTheDialogAndExports)
{
    m_editor->SetFileName(m_dir.File(wxT("script.rb")), false);
    const auto pointAt = [](wxDialog& dialog) {
        // The keyboard only: where the focus is, the dialog decides.
        twtest::PointKeyboardAt(&dialog, wxPoint(dialog.GetSize().x - 4, dialog.GetSize().y - 4));
        // Keys sent before the name field has the focus and the dialog the keyboard would go
        // elsewhere, so this waits for both.
        twtest::PumpUntil([&dialog] {
            return wxWindow::FindFocus() == NameCombo(dialog) && twtest::HasKeyboard(&dialog);
        });
    };
    const auto pressEnter = [](wxDialog& dialog) {
        EXPECT_EQ(wxWindow::FindFocus(), NameCombo(dialog)) << "the name field has the focus";
        wxUIActionSimulator().Char(WXK_RETURN);
        twtest::PumpUntil([&dialog] { return !dialog.IsModal(); });
        // If Enter did nothing, the dialog is closed by force; otherwise ExportDocument would not
        // return and the test would hang instead of failing.
        if (dialog.IsModal()) {
            ADD_FAILURE() << "Enter did not close the dialog";
            dialog.EndModal(wxID_CANCEL);
        }
    };
    int run = 0;
    twtest::OnBothDesktops([&] {
        const wxString proposed = m_dir.File(wxT("script.html"));
        // Removes what an earlier run left, so that no question about overwriting comes up and the
        // file found afterwards is from this run.
        wxRemoveFile(proposed);
        {
            twtest::ModalScript script({[&](wxDialog& dialog) {
                pointAt(dialog);
                pressEnter(dialog);
            }});
            twtest::ScriptedMessageBox boxes;
            EXPECT_TRUE(m_editor->ExportDocument());
        }
        EXPECT_EQ(twtest::ReadBytes(proposed).rfind("<!DOCTYPE", 0), 0u);

        // The counter gives each run a name of its own, for the same reason as the removal above.
        const wxString typed = m_dir.File(wxString::Format(wxT("typed%d.html"), ++run));
        twtest::ModalScript script({[&](wxDialog& dialog) {
            pointAt(dialog);
            // With the proposal selected, typing replaces it rather than adding to it.
            NameCombo(dialog)->SelectAll();
            wxUIActionSimulator().Text(Utf8(typed).c_str());
            // The simulated keys arrive as events, so they must be processed before the field's
            // value can be checked.
            twtest::PumpEvents();
            EXPECT_EQ(NameCombo(dialog)->GetValue(), typed);
            pressEnter(dialog);
        }});
        twtest::ScriptedMessageBox boxes;
        EXPECT_TRUE(m_editor->ExportDocument());
        EXPECT_TRUE(wxFileExists(typed));
    });
}
