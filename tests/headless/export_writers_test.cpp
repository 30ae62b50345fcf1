// The export writers on small styled documents: what each format makes of
// blanks, line ends, special characters, style changes and odd input.
#include "dialogs/export_writers.h"
#include "editor/tw_styles.h"
#include "support/outside_readers.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>

namespace {

// Looks in which style 5 is a bold red keyword and style 32 the default
// black on white; every other style sets nothing of its own.
ExportStyleTable SimpleLooks()
{
    // The table is filled with the plain look first, so the two special styles below state just
    // their differences.
    ExportStyleTable looks;
    TwEditorExportStyle plain;
    plain.faceName = "Courier";
    plain.pointSize = 10;
    plain.foreColour = "#000000";
    plain.backColour = "#FFFFFF";
    for (TwEditorExportStyle& look : looks.styles)
        look = plain;
    looks.defaultStyle = plain;
    // The background is left out of the mask: style 32 carries white but does not claim to set it.
    looks.styles[32].setMask = TWE_EXPORT_SET_FACE | TWE_EXPORT_SET_SIZE | TWE_EXPORT_SET_FORE;
    TwEditorExportStyle& keyword = looks.styles[5];
    keyword.foreColour = "#C00000";
    keyword.isBold = true;
    // Italic is in the mask although isItalic is not touched. The style thus claims a part that it
    // leaves plain, and the outputs expected for it below show bold and colour but no italic.
    keyword.setMask = TWE_EXPORT_SET_FORE | TWE_EXPORT_SET_BOLD | TWE_EXPORT_SET_ITALIC;
    return looks;
}

// styles: one character per byte, '0'-'9' for styles 0-9, 'K' for 5, or empty for all 0.
ExportSource Source(const std::string& text, const std::string& styles = std::string())
{
    ExportSource source;
    source.text = text;
    // There is one style byte per text byte, so the two must have the same length. A shorter
    // styles string leaves the rest at 0 and a longer one is cut: Source("ab", "K") gives styles 5
    // and 0.
    source.styles.assign(text.size(), '\0');
    for (size_t i = 0; i < styles.size() && i < text.size(); ++i)
        source.styles[i] = char(styles[i] == 'K' ? 5 : styles[i] - '0');
    source.tabWidth = 4;
    source.documentName = "doc.rb";
    source.outputName = "out.file";
    source.outputUrl = "file:///tmp/out.file";
    return source;
}

using Writer = void (*)(const ExportSource&, const ExportStyleTable&, ExportOutput&);

// Runs a writer with the simple looks and collects the whole output in memory. The text mode is
// off by default, so line ends in the expected strings are plain line feeds.
std::string Render(Writer writer, const ExportSource& source, bool textMode = false)
{
    ExportOutput out(textMode);
    writer(source, SimpleLooks(), out);
    return out.Bytes();
}

std::string Tex(const ExportSource& source)
{
    ExportOutput out(false);
    WriteTeXDocument(source, SimpleLooks(), out);
    return out.Bytes();
}

// The XML writer takes no looks: its output names the style numbers and leaves the appearance out.
std::string Xml(const ExportSource& source, bool textMode = false)
{
    ExportOutput out(textMode);
    WriteXMLDocument(source, out);
    return out.Bytes();
}

// The text between the markers that open and close the body of a page.
std::string Between(const std::string& text, const std::string& open, const std::string& close)
{
    const size_t start = text.find(open);
    // A missing opening marker gives a text that names it, so the failed comparison tells what was
    // not found.
    if (start == std::string::npos)
        return "<no " + open + ">";
    // The last closing marker is taken, so the same characters inside the body would not cut it
    // short. If there is none, end is npos and the count is so large that substr returns the rest
    // of the text.
    const size_t end = text.rfind(close);
    return text.substr(start + open.size(), end - start - open.size());
}

// A PDF's creation time as zeros: two writes a second apart differ there only.
std::string WithoutCreationTime(std::string text)
{
    const std::string key = "/CreationDate (D:";
    const size_t at = text.find(key);
    // The characters up to the closing bracket are overwritten in place, so the length and the
    // offsets stay the same. Text without the key comes back unchanged, which lets the streaming
    // test apply this to the other formats too.
    if (at != std::string::npos)
        for (size_t i = at + key.size(); i < text.size() && text[i] != ')'; ++i)
            text[i] = '0';
    return text;
}

// The search goes on one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& piece)
{
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

} // namespace

TEST(ExportStyle, SetMaskFollowsTheStylesOwnParts)
{
    TwEditorStyles::Init();
    TwEditorStyles styles(true);
    styles.SetUseDefault(TWE_STYLE_KEYWORD_1, 0x3E, true);
    styles.SetForeground(TWE_STYLE_KEYWORD_1, 0x12AB0F);
    // The style has a foreground of its own here, but it is still told to use the default, and a
    // colour that is not in use must not show in the mask.
    EXPECT_EQ(TwEditorExportStyle(styles, TWE_STYLE_KEYWORD_1).setMask, 0);

    styles.SetUseDefault(TWE_STYLE_KEYWORD_1, TWE_STYLE_DEF_FORE, false);
    // Now the foreground alone is the style's own, so its bit is the whole mask. The number
    // 0x12AB0F is read as red, green, blue and comes out as #12AB0F.
    const TwEditorExportStyle own(styles, TWE_STYLE_KEYWORD_1);
    EXPECT_EQ(own.setMask, TWE_EXPORT_SET_FORE);
    EXPECT_EQ(own.foreColour, "#12AB0F");

    // An id the table lacks takes everything from the fallback.
    EXPECT_EQ(TwEditorExportStyle(styles, 777).setMask, 0);
    // A table without data leaves the record alone.
    TwEditorExportStyle untouched;
    untouched.Load(TwEditorStyles(), 0);
    EXPECT_TRUE(untouched.foreColour.empty());
}

TEST(ExportOutput, TextModeWritesEveryLineFeedAsCarriageReturnAndLineFeed)
{
    ExportOutput text(true);
    text.Put("a\nb\n");
    // The overload for a single character has to convert the line feed just as the one for strings
    // does.
    text.Put('\n');
    EXPECT_EQ(text.Bytes(), "a\r\nb\r\n\r\n");
    ExportOutput binary(false);
    binary.Put("a\nb");
    EXPECT_EQ(binary.Bytes(), "a\nb");
}

// Pieces of a few bytes split tags, CR LF pairs and UTF-8 characters, and
// the PDF's cross-reference offsets must count the bytes already handed on.
TEST(ExportOutput, StreamingInSmallPiecesGivesTheSameBytes)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "def a(x)\n\t<&> caf\xC3\xA9  \x01 {b}\r\n";
    std::string styles;
    // The five letters give runs of two bytes in style 0 and three in style 5. A row of text has
    // 28 bytes, which is no multiple of 5, so the style changes fall on other characters from row
    // to row, also between the two bytes of the accented letter.
    for (size_t i = 0; i < text.size(); ++i)
        styles += "0K5K0"[i % 5];
    const ExportSource source = Source(text, styles);
    // The writers for PDF, LaTeX and XML have other signatures, so lambdas adapt them. They
    // capture nothing, which is what lets them convert to the plain function pointer.
    const struct
    {
        const char* name;
        Writer writer;
        bool textMode;
    } formats[] = {
        {"HTML", WriteHTMLDocument, true},
        {"XHTML", WriteXHTMLDocument, true},
        {"RTF", WriteRTFDocument, true},
        {"PDF",
         [](const ExportSource& s, const ExportStyleTable& looks, ExportOutput& out) {
             WritePDFDocument(s, looks, out);
         },
         false},
        {"LaTeX",
         [](const ExportSource& s, const ExportStyleTable& looks, ExportOutput& out) {
             WriteTeXDocument(s, looks, out);
         },
         true},
        {"XML",
         [](const ExportSource& s, const ExportStyleTable&, ExportOutput& out) {
             WriteXMLDocument(s, out);
         },
         true},
    };
    for (const auto& format : formats) {
        const std::string whole = Render(format.writer, source, format.textMode);
        ExportOutput out(format.textMode);
        std::string streamed;
        // The sink is set before the writer runs, and 7 is the small piece size that forces the
        // splits. The string_view is copied at once, so nothing depends on how long its bytes stay
        // valid.
        out.StreamTo([&streamed](std::string_view bytes) { streamed.append(bytes); }, 7);
        format.writer(source, SimpleLooks(), out);
        // Hands on what is still waiting at the end; a length that is no multiple of 7 would
        // otherwise lose its last bytes.
        out.Flush();
        EXPECT_EQ(WithoutCreationTime(streamed), WithoutCreationTime(whole)) << format.name;
        // Size counts the bytes already handed on together with those still held, so it equals the
        // length of the output made in one go.
        EXPECT_EQ(out.Size(), whole.size()) << format.name;
    }
}

TEST(ExportHtml, BodyOfSmallDocuments)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string styles;
        std::string body;
    };
    // The opening tag that text in style 0 gets, shared by the expected bodies below.
    const std::string plain = "<FONT COLOR = \"#000000\">";
    const Case cases[] = {
        {"empty document has no FONT tag", "", "", ""},
        {"a run of spaces keeps one plain space", "a  b", "", plain + "a &nbsp;b</FONT>"},
        {"a leading space is hard", " a", "", plain + "&nbsp;a</FONT>"},
        {"CR LF and a lone CR give one line end each", "a\r\nb\rc", "", plain + "a\nb\nc</FONT>"},
        {"markup characters are escaped, controls left out", "<&>\x01\x7F", "",
         plain + "&lt;&amp;&gt;</FONT>"},
        {"UTF-8 stays as it is, a stray byte becomes U+FFFD", "\xC3\xA9\xE9", "",
         plain + "\xC3\xA9\xEF\xBF\xBD</FONT>"},
        {"same colour, bold to plain closes only B", "ab", "K0",
         "<FONT COLOR = \"#C00000\"><B>a</B></FONT>" + plain + "b</FONT>"},
    };
    for (const Case& c : cases) {
        const std::string page = Render(WriteHTMLDocument, Source(c.text, c.styles));
        EXPECT_EQ(Between(page, "<BODY><TT><PRE>\n", "\n</PRE></TT></BODY></HTML>"), c.body)
            << c.name;
    }
}

TEST(ExportHtml, TagsNestAcrossColourChangesInsideBold)
{
    ExportStyleTable looks = SimpleLooks();
    // Style 6 is style 5 in another colour, so bold stays on from a to b. B stands inside FONT,
    // and FONT cannot close while B is open; so B is closed as well and opened again in the new
    // colour.
    looks.styles[6] = looks.styles[5];
    looks.styles[6].foreColour = "#0000C0";
    ExportSource source = Source("ab", "K6");
    ExportOutput out(false);
    WriteHTMLDocument(source, looks, out);
    EXPECT_NE(out.Bytes().find("<FONT COLOR = \"#C00000\"><B>a</B></FONT>"
                               "<FONT COLOR = \"#0000C0\"><B>b</B></FONT>"),
              std::string::npos);
}

TEST(ExportHtml, HeadDeclaresUtf8AndEscapesTheTitle)
{
    ExportSource source = Source("x");
    // The name holds the four characters that the title has to escape: both angle brackets, the
    // ampersand and the double quote.
    source.documentName = "a<b>&\"c\".rb";
    const std::string page = Render(WriteHTMLDocument, source);
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>a&lt;b&gt;&amp;&quot;c&quot;.rb</TITLE>"), std::string::npos);
    // A style byte of 200 is shown like style 0.
    source.styles[0] = char(200);
    // The comparison covers the whole page, so the odd style byte must not leave a trace in the
    // head either.
    EXPECT_EQ(Render(WriteHTMLDocument, source), page);
}

TEST(ExportXhtml, BlanksTabsAndLines)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string body;
    };
    // Style 0 sets nothing, so its text goes in the outer span alone.
    const Case cases[] = {
        {"empty document", "", ""},
        {"four leading spaces are hard", "    a", "&nbsp;&nbsp;&nbsp;&nbsp;a"},
        {"a run keeps one plain space", "a  b", "a &nbsp;b"},
        {"a tab at column 0 alternates", "\ta", "&nbsp; &nbsp; a"},
        {"CR LF and LF give one break each, an empty line none more", "a\r\n\nb",
         "a<br />\n<br />\nb"},
        {"markup escaped, controls left out", "<&>\x02", "&lt;&amp;&gt;"},
    };
    for (const Case& c : cases) {
        // The markers include the outer span, so the bodies hold just what the writer puts inside
        // it. For the tab at column 0 that is four columns, hard and plain blanks in turn.
        const std::string page = Render(WriteXHTMLDocument, Source(c.text));
        EXPECT_EQ(Between(page, "<body>\n<span>", "</span>\n</body>\n</html>\n"), c.body) << c.name;
    }
}

TEST(ExportXhtml, StyleSheetAndSpans)
{
    ExportStyleTable looks = SimpleLooks();
    // Style 34 gets a look that sets colour and bold, so it is its number alone that keeps it out
    // of the style sheet.
    looks.styles[34] = looks.styles[5];
    // The face name goes into a quoted CSS string. The quote, the angle bracket and the ampersand
    // are dropped from it, leaving 'Bad face', as a quote inside would end the string early.
    looks.styles[32].faceName = "Bad' face<&";
    ExportOutput out(false);
    WriteXHTMLDocument(Source("ab\nb", "K00"), looks, out);
    const std::string& page = out.Bytes();
    EXPECT_NE(page.find(".S5 {\n\tfont-weight: bold;\n"), std::string::npos);
    EXPECT_NE(page.find("span {\n"), std::string::npos);
    EXPECT_NE(page.find("font-family: 'Bad face';"), std::string::npos);
    EXPECT_EQ(page.find(".S34"), std::string::npos) << "styles 33-39 get no rule";
    EXPECT_EQ(page.find(".S0 "), std::string::npos) << "a style that sets nothing gets no rule";
    EXPECT_NE(page.find("<span><span class=\"S5\">a</span>b<br />\nb</span>"), std::string::npos);
    // The title here comes from outputUrl, while the HTML writer takes documentName.
    EXPECT_NE(page.find("<title>file:///tmp/out.file</title>"), std::string::npos);
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
}

TEST(ExportRtf, TablesAndStyleChanges)
{
    // RTF gives type sizes in half points, so 10 points become \fs20. Colours are numbered by
    // their place in the table: black 0, white 1 and the keyword's red 2, hence \cf2 for the
    // keyword and \cf0 for the rest.
    const std::string rtf = Render(WriteRTFDocument, Source("if a\nb", "KK0000"));
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // file begins.
    EXPECT_EQ(
        rtf.rfind("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fnil\\fcharset1 Courier;}}", 0),
        0u);
    EXPECT_NE(rtf.find("{\\colortbl\\red0\\green0\\blue0;\\red255\\green255\\blue255;"
                       "\\red192\\green0\\blue0;}"),
              std::string::npos);
    // Into the keyword: foreground and bold; back to plain text: the same two.
    EXPECT_NE(rtf.find("\\f0\\fs20\\cf0 \\cf2\\b if\\cf0\\b0  a\\par\nb}"), std::string::npos)
        << rtf;
}

TEST(ExportRtf, TextIsEscapedAndTabsFollowTheEditor)
{
    // RTF writes UTF-16 units as signed 16-bit numbers. U+00E9 is 233; U+1F600 is the pair D83D
    // DE00, that is 55357 - 65536 = -10179 and 56832 - 65536 = -8704. The \'3f after a unit is a
    // question mark for readers that know no Unicode. The control character is left out.
    ExportSource source = Source("{\\}\x01\xC3\xA9\xF0\x9F\x98\x80\r\n\tx");
    // Without tabs the tab becomes blanks up to the next stop, four at column 0 with a tab width
    // of 4; with tabs it becomes \tab.
    source.useTabs = false;
    const std::string rtf = Render(WriteRTFDocument, source);
    EXPECT_NE(rtf.find("\\{\\\\\\}\\u233\\'3f\\u-10179\\'3f\\u-8704\\'3f\\par\n    x}"),
              std::string::npos)
        << rtf;
    source.useTabs = true;
    EXPECT_NE(Render(WriteRTFDocument, source).find("\\par\n\\tab x}"), std::string::npos);
}

TEST(ExportRtf, ManyFacesAndColoursAllReachTheTables)
{
    ExportStyleTable looks = SimpleLooks();
    for (int k = 0; k <= 32; ++k) {
        TwEditorExportStyle& look = looks.styles[k];
        // The name holds characters with a meaning in the font table: braces are escaped with a
        // backslash, and the semicolon, which would end the entry, is written as \'3b. The long
        // tail checks that the length does no harm to the entry.
        look.faceName = "Face {" + std::to_string(k) + "} with a long name;" + std::string(80, 'x');
        // Room for the hash sign, six digits and the closing NUL. The last value, 32, is 20 in
        // hex, so two digits are enough for k.
        char colour[8];
        std::snprintf(colour, sizeof colour, "#0100%02X", k);
        look.foreColour = colour;
        std::snprintf(colour, sizeof colour, "#FF00%02X", k);
        look.backColour = colour;
        look.setMask = TWE_EXPORT_SET_FACE | TWE_EXPORT_SET_FORE | TWE_EXPORT_SET_BACK;
    }
    ExportOutput out(false);
    WriteRTFDocument(Source("x"), looks, out);
    // Courier of the default style takes \f0, so style k has face k + 1 and style 32 has \f33.
    EXPECT_NE(out.Bytes().find("{\\f33\\fnil\\fcharset1 Face \\{32\\} with a long name\\'3b"),
              std::string::npos);
    // Black and white come from the default style; the 33 styles add a foreground and a background
    // apiece, all different, which makes 66 more.
    EXPECT_EQ(Count(out.Bytes(), "\\red"), 2u + 66u);
}

namespace {

// The PDF of the document in a file of its own (the readers take files) and
// the characters it could not draw.
struct PdfFile
{
    // A member, so that the folder object lives as long as the path that points into it.
    twtest::TempDir dir;
    wxString path;
    std::vector<int> undrawable;
};

std::unique_ptr<PdfFile> WritePdf(const ExportSource& source)
{
    auto pdf = std::make_unique<PdfFile>();
    ExportOutput out(false);
    pdf->undrawable = WritePDFDocument(source, SimpleLooks(), out);
    pdf->path = pdf->dir.Write("out.pdf", out.Bytes());
    return pdf;
}

// A field of pdfinfo's report.
std::string PdfInfo(const std::string& report, const std::string& field)
{
    // The line feed before the name ties the match to the start of a line, and the colon to the
    // whole name. A field in the very first line of the report would not be found.
    const size_t at = report.find("\n" + field + ":");
    if (at == std::string::npos)
        return "<no " + field + ">";
    // The position of the line feed plus the name's length plus 2 is the first character after the
    // colon; from there the padding blanks are skipped.
    const size_t start = report.find_first_not_of(' ', at + field.size() + 2);
    return report.substr(start, report.find('\n', start) - start);
}

} // namespace

// A4 pages, 72 points of margin, rows 1.2 times the 10 point type apart: 58
// lines on a page, one page for an empty document.
TEST(ExportPdf, LinesStandInRowsOnA4Pages)
{
    // The height leaves 842 - 2 * 72 = 698 points, and 698 / 12 gives 58 whole rows. So 60 lines
    // put two on a second page.
    std::string text;
    for (int line = 1; line <= 60; ++line)
        text += "line" + std::to_string(line) + "\n";
    const auto pdf = WritePdf(Source(text));
    const twtest::CommandResult info = twtest::RunCommand("pdfinfo " + twtest::Quoted(pdf->path));
    EXPECT_EQ(PdfInfo(info.output, "Pages"), "2");
    EXPECT_EQ(PdfInfo(info.output, "Page size"), "595 x 842 pts (A4)");

    const std::vector<twtest::PdfWord> words = twtest::ReadPdfWords(pdf->path);
    // An assertion, because the loop and the checks after it use words[0] and would read past an
    // empty list.
    ASSERT_EQ(words.size(), 60u);
    for (size_t n = 0; n < words.size(); ++n) {
        const twtest::PdfWord& word = words[n];
        EXPECT_EQ(word.text, "line" + std::to_string(n + 1));
        EXPECT_EQ(word.page, n < 58 ? 1 : 2) << word.text;
        EXPECT_NEAR(word.xMin, 72, 0.5) << word.text;
        // Rows start again on the second page: the word with index 58 is in row 0 and must stand
        // as high as the first word.
        const size_t row = n % 58;
        EXPECT_NEAR(word.yMin, words[0].yMin + 12.0 * double(row), 0.01) << word.text;
    }
    // The first baseline 7.18 points (the ascender) below the top margin,
    // whole points from the foot: 842 - 762.
    EXPECT_NEAR(words[0].yMax - 2.07, 80, 1.5);

    const auto empty = WritePdf(Source(""));
    EXPECT_EQ(PdfInfo(twtest::RunCommand("pdfinfo " + twtest::Quoted(empty->path)).output, "Pages"),
              "1");
    EXPECT_TRUE(empty->undrawable.empty());
}

// Each character comes back from the file as it was when an installed font
// has it, from a font embedded in the file; the others are told, once each.
// Control characters are left out and a tab is blanks to its stop.
TEST(ExportPdf, EveryCharacterComesBackOrIsTold)
{
    // Ranges from Latin letters over CJK to an emoji. The last value lies in a private use plane
    // where no character is assigned, so one entry is sure to be told on an ordinary system.
    const int beyond[] = {0xE9, 0x20AC, 0x2603, 0x65E5, 0x672C, 0x8A9E, 0x1F642, 0x10FFFD};
    std::string text = "a(b)c\\ ";
    for (const int c : beyond) {
        AppendUtf8(text, c);
        text += ' ';
    }
    text += "\x01\tz\n";
    for (const int c : beyond)
        AppendUtf8(text, c); // told once, however often met
    // The list of characters stands in the text twice, so a character without a font is met twice
    // but may be in undrawable once.
    const auto pdf = WritePdf(Source(text));

    const twtest::CommandResult back =
        twtest::RunCommand("pdftotext -enc UTF-8 " + twtest::Quoted(pdf->path) + " -");
    ASSERT_EQ(back.status, 0) << back.output;
    EXPECT_EQ(back.output.rfind("a(b)c\\ ", 0), 0u) << back.output;
    // What to expect depends on the fonts of the machine. The list is built in the order of the
    // text, and the comparison with undrawable checks that order too.
    std::vector<int> untold;
    for (const int c : beyond) {
        std::string character;
        AppendUtf8(character, c);
        if (twtest::InstalledFontHas(c))
            EXPECT_NE(back.output.find(character), std::string::npos)
                << "U+" << std::hex << c << " in " << back.output;
        else
            untold.push_back(c);
    }
    EXPECT_EQ(pdf->undrawable, untold);
    EXPECT_FALSE(untold.empty()) << "no font has U+10FFFD";
    EXPECT_EQ(back.output.find('\x01'), std::string::npos) << "no control character";
    EXPECT_NE(back.output.find(" z\n"), std::string::npos) << back.output;

    const twtest::CommandResult fonts = twtest::RunCommand("pdffonts " + twtest::Quoted(pdf->path));
    ASSERT_EQ(fonts.status, 0) << fonts.output;
    std::istringstream rows(fonts.output);
    int embedded = 0;
    for (std::string row; std::getline(rows, row);) {
        // Skips the heading of pdffonts and the line of dashes below it, so the rows left describe
        // one font apiece.
        if (row.empty() || row[0] == '-' || row.rfind("name ", 0) == 0)
            continue;
        // name, type..., encoding, then "emb sub uni" as yes/no.
        EXPECT_NE(row.find(" yes yes yes "), std::string::npos) << "embedded subset: " << row;
        ++embedded;
    }
    // Without this the loop would prove nothing for a report that lists no fonts.
    EXPECT_GE(embedded, 1);
}

// A bold red keyword is drawn in a bold face and in red; the rest in black.
TEST(ExportPdf, StylesKeepTheirFaceAndColour)
{
    const auto pdf = WritePdf(Source("if xx", "KK000"));
    const twtest::CommandResult fonts = twtest::RunCommand("pdffonts " + twtest::Quoted(pdf->path));
    EXPECT_NE(fonts.output.find("Bold"), std::string::npos) << fonts.output;

    // The page as pixels (P6: a header of three numbers, then RGB bytes).
    const twtest::CommandResult pixels =
        twtest::RunCommand("pdftoppm -r 144 -singlefile " + twtest::Quoted(pdf->path));
    // %n stores how many characters were read so far and is not counted in the result of sscanf,
    // so three numbers give 3 and header is the length of the header.
    int width = 0, height = 0, max = 0, header = 0;
    ASSERT_EQ(std::sscanf(pixels.output.c_str(), "P6 %d %d %d%n", &width, &height, &max, &header),
              3);
    // One whitespace character stands between the header and the pixels. Skipping more could eat a
    // pixel byte that happens to look like a blank.
    const std::string rgb = pixels.output.substr(size_t(header) + 1);
    ASSERT_EQ(rgb.size(), size_t(width) * size_t(height) * 3);
    int red = 0, black = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
        const int r = static_cast<unsigned char>(rgb[i]);
        const int g = static_cast<unsigned char>(rgb[i + 1]);
        const int b = static_cast<unsigned char>(rgb[i + 2]);
        // A comparison adds 1 or 0. The limits are wide because the edges of letters are blended
        // with the white page; the full keyword colour, #C00000, has a red of 192 and passes.
        red += r > 150 && g < 80 && b < 80;
        black += r < 60 && g < 60 && b < 60;
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(black, 20);
}

TEST(ExportTex, MacrosAndText)
{
    // The keyword style covers the a and the first blank, so the run breaks between the two
    // blanks. The b stands in column 3 and the tab in column 4, so the tab becomes four blanks up
    // to column 8. The keyword's red, 192 / 255, is 0.75 and is written with one decimal as 0.8.
    const std::string tex = Tex(Source("a  b\tc_%#^~\\<@\n\n_x", "KK000000"));
    // White on the white page needs no box.
    EXPECT_NE(tex.find("\\newcommand{\\scitef}[1]{\\noindent{\\ttfamily{\\textbf{"
                       "\\textcolor[rgb]{0.8, 0.0, 0.0}{#1}}}}}\n"),
              std::string::npos)
        << tex;
    // Style 0 sets nothing of its own but is used, so it has a plain macro.
    EXPECT_NE(tex.find("\\newcommand{\\scitea}[1]{\\noindent{\\ttfamily{#1}}}\n"),
              std::string::npos);
    // A TeX control word is made of letters, so the style number is spelled in them, lowest place
    // first: 0 is a, 5 is f, and 32 = 8 + 1 * 24 is ib. The default style has its macro although
    // no text here uses it.
    EXPECT_NE(tex.find("\\newcommand{\\sciteib}"), std::string::npos);
    EXPECT_NE(tex.find("Source File: out.file\n"), std::string::npos);
    // One paragraph per line; every blank as wide as a character, a tab as
    // the blanks to its stop.
    EXPECT_NE(tex.find("\\tiny\n\\mbox{}\\scitef{a\\ }%\n\\scitea{\\ b\\ \\ \\ \\ c\\_\\%\\#"
                       "{\\textasciicircum}{\\textasciitilde}{\\textbackslash}<@}\\par\n"
                       "\\mbox{}\\scitea{}\\par\n\\mbox{}\\scitea{\\_x}\\par\n\n\\end{document}\n"),
              std::string::npos)
        << tex;
}

TEST(ExportTex, TabStopsAndTheFileNameAreSafe)
{
    // The tab stands in column 2 and so gives two blanks. The accented letter, the dash and the
    // euro sign go out as plain UTF-8.
    ExportSource source = Source("ab\tc\xC3\xA9 \xE2\x80\x94\xE2\x82\xAC");
    source.outputName = "my_file#1.tex";
    const std::string tex = Tex(source);
    EXPECT_NE(tex.find("ab\\ \\ c\xC3\xA9\\ \xE2\x80\x94\xE2\x82\xAC"), std::string::npos) << tex;
    EXPECT_NE(tex.find("Source File: my\\_file\\#1.tex"), std::string::npos);
    EXPECT_EQ(tex.find("\\DeclareUnicodeCharacter"), std::string::npos) << "the fonts have them";
}

// Characters beyond the fonts stay as they are in the file. pdfTeX sets a
// stand-in naming each; XeTeX and LuaTeX set it in an installed font that has
// it, or the stand-in where none has. Each is declared once, those of the
// file name too; a byte that starts no character is U+FFFD.
TEST(ExportTex, CharactersBeyondTheFontsAreKeptAndDeclaredForEachEngine)
{
    // The Han character comes twice and the snowman is in the file name as well, while the byte FF
    // starts no character and turns into U+FFFD.
    ExportSource source = Source("x\xE4\xB8\xAD\xF0\x9F\x99\x82\xFF\xE4\xB8\xAD\xE2\x98\x83");
    source.outputName = "\xE2\x98\x83.tex";
    ExportOutput out(false);
    // Plays the part of the installed fonts: it names a font for two of the characters, and the
    // empty name means that no font has the character.
    const TeXStandIns standIns = WriteTeXDocument(source, SimpleLooks(), out, [](int c) {
        return c == 0x4E2D ? "Han Sans" : c == 0x2603 ? "Sym Bol" : "";
    });
    const std::string& tex = out.Bytes();
    EXPECT_NE(
        tex.find("\\scitea{x\xE4\xB8\xAD\xF0\x9F\x99\x82\xEF\xBF\xBD\xE4\xB8\xAD\xE2\x98\x83}"),
        std::string::npos)
        << tex;
    EXPECT_NE(tex.find("Source File: \xE2\x98\x83.tex"), std::string::npos);
    // The declarations follow the order of the first meeting, and the file name counts as met
    // before the text. That puts 2603 first although it is the last character of the document.
    EXPECT_NE(tex.find("\\usepackage{iftex}\n"
                       "\\newcommand*{\\twcode}[1]{[U+#1]}\n"
                       "\\ifPDFTeX\n"
                       "\\usepackage[T1]{fontenc}\n"
                       "\\usepackage[utf8]{inputenc}\n"
                       "\\usepackage{times}\n"
                       "\\DeclareUnicodeCharacter{2603}{\\twcode{2603}}\n"
                       "\\DeclareUnicodeCharacter{4E2D}{\\twcode{4E2D}}\n"
                       "\\DeclareUnicodeCharacter{1F642}{\\twcode{1F642}}\n"
                       "\\DeclareUnicodeCharacter{FFFD}{\\twcode{FFFD}}\n"
                       "\\else\n"),
              std::string::npos)
        << tex;
    EXPECT_NE(tex.find("\\font\\twfonta=\"Sym Bol\" at 5pt\n"
                       "\\twchar{2603}{{\\twfonta\\char\"2603\\relax}}\n"
                       "\\font\\twfontb=\"Han Sans\" at 5pt\n"
                       "\\twchar{4E2D}{{\\twfontb\\char\"4E2D\\relax}}\n"
                       "\\twchar{1F642}{\\twcode{1F642}}\n"
                       "\\twchar{FFFD}{\\twcode{FFFD}}\n"
                       "\\fi\n"),
              std::string::npos)
        << tex;
    EXPECT_EQ(standIns.pdfTeXOnly, (std::vector<int>{0x2603, 0x4E2D}));
    EXPECT_EQ(standIns.everywhere, (std::vector<int>{0x1F642, 0xFFFD}));
}

TEST(ExportTex, QuotesStayStraightAndPairsStayApart)
{
    // TeX fonts can join such pairs into one sign: two hyphens into a dash, two angle brackets
    // into a guillemet, two commas into a low quote. An empty group between the two keeps them
    // apart; the comma followed by a hyphen is no such pair and gets none.
    const std::string tex = Tex(Source("'`--<<>>,,-x"));
    EXPECT_NE(tex.find("{\\textquotesingle}{\\textasciigrave}-{}-<{}<>{}>,{},-x"),
              std::string::npos)
        << tex;
}

TEST(ExportTex, EveryCalledMacroIsDefinedEvenWithoutText)
{
    // The empty document still has one line, and that line calls the macro of style 0 with nothing
    // in it. TeX reports an error at an undefined macro, so the definition has to be there.
    const std::string tex = Tex(Source(""));
    EXPECT_NE(tex.find("\\newcommand{\\scitea}"), std::string::npos) << tex;
    EXPECT_NE(tex.find("\\mbox{}\\scitea{}\\par"), std::string::npos) << tex;
}

TEST(ExportTex, LongLinesAreSplitWithoutASpace)
{
    // 250 characters give pieces of 100, 100 and 50. The percent sign at the end of a piece makes
    // TeX skip the line end, which it would otherwise set as a space.
    const std::string tex = Tex(Source(std::string(250, 'x')));
    EXPECT_NE(tex.find(std::string(100, 'x') + "%\n" + std::string(100, 'x') + "%\n" +
                       std::string(50, 'x') + "}\\par"),
              std::string::npos)
        << tex;
}

TEST(ExportXml, LinesRunsBlanksAndEmptyLines)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string styles;
        std::string body;
    };
    const Case cases[] = {
        {"one run with a blank and escaped markup", "if a<b", "KKKKKK",
         "<line n='1'><t n='5'>if<s/>a<l/>b</t></line>\n"},
        {"leading blanks before the first run", "    x", "",
         "<line n='1'><s n='4'/><t n='0'>x</t></line>\n"},
        {"empty lines collapse, numbers stay true", "a\n\n\n\nb", "",
         "<line n='1'><t n='0'>a</t></line>\n<line/>\n<line n='5'><t n='0'>b</t></line>\n"},
        {"trailing blanks and controls are dropped", "a  \r\n\x01#&", "",
         "<line n='1'><t n='0'>a</t></line>\n<line n='2'><t n='0'><h/><a/></t></line>\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Between(Xml(Source(c.text, c.styles)), "<text>\n", "</text>\n"), c.body)
            << c.name;
}

TEST(ExportXml, HeadDeclaresUtf8AndEscapesTheFileName)
{
    ExportSource source = Source("\xC3\xA9");
    // The attribute stands in single quotes, so an apostrophe in the name would end it and is
    // written as &#39;.
    source.outputName = "it's <a&b>.xml";
    const std::string xml = Xml(source, true);
    // In text mode the head ends in CR LF as well, which shows that the writer sends its line ends
    // through the output's conversion.
    EXPECT_EQ(xml.rfind("<?xml version='1.0' encoding='utf-8'?>\r\n", 0), 0u);
    EXPECT_NE(xml.find("filename='it&#39;s &lt;a&amp;b&gt;.xml'"), std::string::npos);
    EXPECT_NE(xml.find("<t n='0'>\xC3\xA9</t>"), std::string::npos);
}
