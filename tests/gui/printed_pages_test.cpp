// What a print job puts on paper, read back from the file GTK's "Print to
// File" writes: every line number stands beside its own line.
#include "dialogs/editor_printout.h"
#include "editor/tw_pref_table.h"
#include "gtk_print_dialog.h"
#include "support/outside_readers.h"

#include <map>

namespace {

using twtest::GtkPrintDialogUser;
using twtest::PdfWord;

class PrintedPagesTest : public GtkPrintingTest
{
protected:
    void SetUp() override
    {
        GtkPrintingTest::SetUp();
        // The font check would ask about every printout; it has its own test.
        TwEditorPrintout::SetWarnUnscalableFont(false);
    }
    void TearDown() override
    {
        TwEditorPrintout::SetWarnUnscalableFont(true);
        GtkPrintingTest::TearDown();
    }

    // Prints the editor's document through the print dialog into a file of
    // the format ("pdf", "ps") and gives the words on its pages.
    std::vector<PdfWord> Print(const char* format, const wxString& name)
    {
        const wxString output = m_dir.File(name + "." + format);
        {
            GtkPrintDialogUser user("Print to File", 1, output, format);
            EXPECT_TRUE(m_editor->PrintDocument());
            EXPECT_TRUE(user.Answered());
        }
        // The file is complete once its trailer is there.
        EXPECT_TRUE(twtest::PumpUntil(
            [&] { return twtest::ReadBytes(output).find("%%EOF") != std::string::npos; }));
        wxString pdf = output;
        if (std::string(format) == "ps") {
            pdf = output + ".pdf";
            const twtest::CommandResult converted =
                twtest::RunCommand("ps2pdf " + twtest::Quoted(output) + " " + twtest::Quoted(pdf));
            EXPECT_EQ(converted.status, 0) << converted.output;
        }
        return twtest::ReadPdfWords(pdf);
    }
};

} // namespace

// On paper as in the preview, with the lines wrapped or not: a long line
// that wraps into several rows pushes the later lines and their numbers down
// together.
TEST_F(PrintedPagesTest, EveryLineNumberStandsBesideItsLine)
{
    const char* const words[] = {"alpha", "bravo",   "charlie", "delta",
                                 "echo",  "foxtrot", "golf",    "hotel"};
    wxString text;
    for (const char* word : words) {
        text += wxString::Format("%s = %s_value", word, word);
        if (std::string(word) == "charlie")
            for (int n = 0; n < 40; ++n)
                text += " + long_operand";
        text += "\n";
    }
    text.RemoveLast();
    m_editor->SetText(text);
    m_prefs.SetPrefInt(TWE_PREF_PRINT_LINENUMBERS, 2, true);

    for (const char* format : {"pdf", "ps"}) {
        for (const int wrap : {0, 1}) {
            SCOPED_TRACE(std::string(format) + (wrap ? ", wrapped" : ", not wrapped"));
            m_prefs.SetPrefInt(TWE_PREF_PRINT_WRAP_MODE, wrap, true);
            const std::vector<PdfWord> found = Print(format, wxString::Format("lines%d", wrap));
            std::map<std::string, const PdfWord*> byText;
            for (const PdfWord& word : found)
                byText.emplace(word.text, &word);
            double lastRow = -1;
            for (size_t n = 0; n < std::size(words); ++n) {
                const auto number = byText.find(std::to_string(n + 1));
                const auto line = byText.find(words[n]);
                ASSERT_NE(number, byText.end()) << n + 1;
                ASSERT_NE(line, byText.end()) << words[n];
                const double height = line->second->yMax - line->second->yMin;
                EXPECT_NEAR(number->second->yMin, line->second->yMin, height / 2)
                    << "number " << n + 1 << " on the row of " << words[n];
                EXPECT_LT(number->second->xMax, line->second->xMin) << "left of its line";
                EXPECT_GT(line->second->yMin, lastRow) << words[n] << " below the line before";
                lastRow = line->second->yMin;
            }
            // Wrapped, the long line takes rows of its own before "delta".
            const double rows = (byText["delta"]->yMin - byText["charlie"]->yMin) /
                                (byText["charlie"]->yMin - byText["bravo"]->yMin);
            if (wrap)
                EXPECT_GT(rows, 1.5);
            else
                EXPECT_NEAR(rows, 1, 0.1);
        }
    }
}
