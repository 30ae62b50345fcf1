// The export writers on small styled documents: what each format makes of
// blanks, line ends, special characters, style changes and odd input.
#include "dialogs/export_writers.h"
#include "editor/tw_styles.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Looks in which style 5 is a bold red keyword and style 32 the default
// black on white; every other style sets nothing of its own.
ExportStyleTable SimpleLooks()
{
    ExportStyleTable looks;
    TwEditorExportStyle plain;
    plain.faceName = "Courier";
    plain.pointSize = 10;
    plain.foreColour = "#000000";
    plain.backColour = "#FFFFFF";
    for (TwEditorExportStyle& look : looks.styles)
        look = plain;
    looks.defaultStyle = plain;
    looks.styles[32].setMask = TWE_EXPORT_SET_FACE | TWE_EXPORT_SET_SIZE | TWE_EXPORT_SET_FORE;
    TwEditorExportStyle& keyword = looks.styles[5];
    keyword.foreColour = "#C00000";
    keyword.isBold = true;
    keyword.setMask = TWE_EXPORT_SET_FORE | TWE_EXPORT_SET_BOLD | TWE_EXPORT_SET_ITALIC;
    return looks;
}

// styles: one character per byte, '0'-'9' for styles 0-9, 'K' for 5, or empty for all 0.
ExportSource Source(const std::string& text, const std::string& styles = std::string())
{
    ExportSource source;
    source.text = text;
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

std::string Render(Writer writer, const ExportSource& source, bool textMode = false)
{
    ExportOutput out(textMode);
    writer(source, SimpleLooks(), out);
    return out.Bytes();
}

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
    if (start == std::string::npos)
        return "<no " + open + ">";
    const size_t end = text.rfind(close);
    return text.substr(start + open.size(), end - start - open.size());
}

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
    EXPECT_EQ(TwEditorExportStyle(styles, TWE_STYLE_KEYWORD_1).setMask, 0);

    styles.SetUseDefault(TWE_STYLE_KEYWORD_1, TWE_STYLE_DEF_FORE, false);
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
    for (size_t i = 0; i < text.size(); ++i)
        styles += "0K5K0"[i % 5];
    const ExportSource source = Source(text, styles);
    const struct
    {
        const char* name;
        Writer writer;
        bool textMode;
    } formats[] = {
        {"HTML", WriteHTMLDocument, true},
        {"XHTML", WriteXHTMLDocument, true},
        {"RTF", WriteRTFDocument, true},
        {"PDF", WritePDFDocument, false},
        {"LaTeX", WriteTeXDocument, true},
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
        out.StreamTo([&streamed](std::string_view bytes) { streamed.append(bytes); }, 7);
        format.writer(source, SimpleLooks(), out);
        out.Flush();
        EXPECT_EQ(streamed, whole) << format.name;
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
    source.documentName = "a<b>&\"c\".rb";
    const std::string page = Render(WriteHTMLDocument, source);
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>a&lt;b&gt;&amp;&quot;c&quot;.rb</TITLE>"), std::string::npos);
    // A style byte of 200 is shown like style 0.
    source.styles[0] = char(200);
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
        const std::string page = Render(WriteXHTMLDocument, Source(c.text));
        EXPECT_EQ(Between(page, "<body>\n<span>", "</span>\n</body>\n</html>\n"), c.body) << c.name;
    }
}

TEST(ExportXhtml, StyleSheetAndSpans)
{
    ExportStyleTable looks = SimpleLooks();
    looks.styles[34] = looks.styles[5];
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
    EXPECT_NE(page.find("<title>file:///tmp/out.file</title>"), std::string::npos);
    EXPECT_NE(page.find("charset=utf-8"), std::string::npos);
}

TEST(ExportRtf, TablesAndStyleChanges)
{
    const std::string rtf = Render(WriteRTFDocument, Source("if a\nb", "KK0000"));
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
    ExportSource source = Source("{\\}\x01\xC3\xA9\xF0\x9F\x98\x80\r\n\tx");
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
        look.faceName = "Face {" + std::to_string(k) + "} with a long name;" + std::string(80, 'x');
        char colour[8];
        std::snprintf(colour, sizeof colour, "#0100%02X", k);
        look.foreColour = colour;
        std::snprintf(colour, sizeof colour, "#FF00%02X", k);
        look.backColour = colour;
        look.setMask = TWE_EXPORT_SET_FACE | TWE_EXPORT_SET_FORE | TWE_EXPORT_SET_BACK;
    }
    ExportOutput out(false);
    WriteRTFDocument(Source("x"), looks, out);
    EXPECT_NE(out.Bytes().find("{\\f33\\fnil\\fcharset1 Face \\{32\\} with a long name\\'3b"),
              std::string::npos);
    EXPECT_EQ(Count(out.Bytes(), "\\red"), 2u + 66u);
}

TEST(ExportPdf, PagesObjectsAndCrossReferences)
{
    std::string text;
    for (int line = 0; line < 60; ++line)
        text += "line\n";
    const std::string pdf = Render(WritePDFDocument, Source(text));
    EXPECT_EQ(pdf.rfind("%PDF-1.3\n%\xC8\xAC\xCF\xA2\n", 0), 0u);
    EXPECT_NE(pdf.find("11 0 obj\n<</Type/Catalog/Pages 10 0 R >>"), std::string::npos);
    EXPECT_NE(pdf.find("]/Count 2\n"), std::string::npos);
    EXPECT_NE(pdf.find("xref\n0 12\n0000000000 65535 f \n"), std::string::npos);
    EXPECT_EQ(Count(pdf, "BT 1 0 0 1 72 762 Tm\n/F1 10 Tf 0 0 0 rg "), 2u);
    EXPECT_EQ(Count(pdf, "0 -12.0 TD\n"), 2u);

    // Every cross-reference entry (20 bytes each) points at its object.
    const size_t xref = pdf.find("xref\n");
    const size_t first = pdf.find(" f \n", xref) + 4;
    int number = 0;
    for (size_t entry = first; pdf.compare(entry + 10, 10, " 00000 n \n") == 0; entry += 20) {
        ++number;
        const size_t offset = std::stoul(pdf.substr(entry, 10));
        const std::string head = std::to_string(number) + " 0 obj\n";
        EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << number;
    }
    EXPECT_EQ(number, 11);
    const std::string tail = "startxref\n" + std::to_string(xref) + "\n%%EOF\n";
    EXPECT_EQ(pdf.substr(pdf.size() - tail.size()), tail);
}

TEST(ExportPdf, StringsAreEscapedAndInWinAnsi)
{
    const std::string pdf =
        Render(WritePDFDocument, Source("a(b)c\\ \xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD\x01\tz"));
    EXPECT_NE(pdf.find("(a\\(b\\)c\\\\ \xE9\x80?  z)Tj"), std::string::npos);
}

TEST(ExportPdf, BlanksBetweenStyledWordsDoNotSwitchTheLook)
{
    // Keyword, blanks in style 3, keyword: one switch into the keyword look.
    const std::string pdf = Render(WritePDFDocument, Source("if  x", "KK33K"));
    EXPECT_NE(pdf.find("/F2 10 Tf 0.753 0 0 rg (if)Tj\n(  )Tj\n(x)Tj\n"), std::string::npos) << pdf;
}

TEST(ExportTex, MacrosAndText)
{
    const std::string tex = Render(WriteTeXDocument, Source("a  b\tc_%#^~\\<@\n\n_x", "KK000000"));
    // White on the white page needs no box.
    EXPECT_NE(tex.find("\\newcommand{\\scitef}[1]{\\noindent{\\ttfamily{\\textbf{"
                       "\\textcolor[rgb]{0.8, 0.0, 0.0}{#1}}}}}\n"),
              std::string::npos)
        << tex;
    // Style 0 sets nothing of its own but is used, so it has a plain macro.
    EXPECT_NE(tex.find("\\newcommand{\\scitea}[1]{\\noindent{\\ttfamily{#1}}}\n"),
              std::string::npos);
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
    ExportSource source = Source("ab\tc\xE4\xB8\xAD\xC3\xA9 \xE2\x80\x94\xE2\x82\xAC");
    source.outputName = "my_file#1.tex";
    const std::string tex = Render(WriteTeXDocument, source);
    // CJK is beyond the fonts; the dash and the euro sign are not.
    EXPECT_NE(tex.find("ab\\ \\ c?\xC3\xA9\\ \xE2\x80\x94\xE2\x82\xAC"), std::string::npos) << tex;
    EXPECT_NE(tex.find("Source File: my\\_file\\#1.tex"), std::string::npos);
}

TEST(ExportTex, QuotesStayStraightAndPairsStayApart)
{
    const std::string tex = Render(WriteTeXDocument, Source("'`--<<>>,,-x"));
    EXPECT_NE(tex.find("{\\textquotesingle}{\\textasciigrave}-{}-<{}<>{}>,{},-x"),
              std::string::npos)
        << tex;
}

TEST(ExportTex, EveryCalledMacroIsDefinedEvenWithoutText)
{
    const std::string tex = Render(WriteTeXDocument, Source(""));
    EXPECT_NE(tex.find("\\newcommand{\\scitea}"), std::string::npos) << tex;
    EXPECT_NE(tex.find("\\mbox{}\\scitea{}\\par"), std::string::npos) << tex;
}

TEST(ExportTex, LongLinesAreSplitWithoutASpace)
{
    const std::string tex = Render(WriteTeXDocument, Source(std::string(250, 'x')));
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
    source.outputName = "it's <a&b>.xml";
    const std::string xml = Xml(source, true);
    EXPECT_EQ(xml.rfind("<?xml version='1.0' encoding='utf-8'?>\r\n", 0), 0u);
    EXPECT_NE(xml.find("filename='it&#39;s &lt;a&amp;b&gt;.xml'"), std::string::npos);
    EXPECT_NE(xml.find("<t n='0'>\xC3\xA9</t>"), std::string::npos);
}
