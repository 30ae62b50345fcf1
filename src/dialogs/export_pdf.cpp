// PDF 1.3 export: one text line per document line on A4 pages, each run in the
// colour and Helvetica face of its style, objects written as they complete.
#include "dialogs/export_writers.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

constexpr int PAGE_WIDTH = 595;
constexpr int PAGE_HEIGHT = 842;
constexpr int MARGIN = 72;
constexpr double LEADING_FACTOR = 1.2;
constexpr int DEFAULT_FONT_SIZE = 10;
constexpr int DEFAULT_TAB_WIDTH = 8;
constexpr int ASCENDER = 718;
constexpr int DESCENDER = 207;
const char* const FONT_NAMES[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
                                  "Helvetica-BoldOblique"};

struct PdfTextStyle
{
    int fontIndex = 0;  // bit 0 bold, bit 1 italic
    std::string colour; // "r g b " for the fill colour operator
};

// The WinAnsi byte of a character, '?' for one the encoding lacks.
char WinAnsiByte(int codePoint)
{
    if (codePoint >= 0x20 && codePoint < 0x7F)
        return char(codePoint);
    if (codePoint >= 0xA0 && codePoint <= 0xFF)
        return char(codePoint);
    static const std::array<std::pair<int, unsigned char>, 27> HIGH = {{
        {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
        {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
        {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
        {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
        {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
        {0x017E, 0x9E}, {0x0178, 0x9F},
    }};
    for (const auto& [code, byte] : HIGH)
        if (code == codePoint)
            return char(byte);
    return '?';
}

std::string PdfColour(const std::string& colour)
{
    std::string text;
    for (size_t index = 1; index <= 5; index += 2) {
        const int c = (ExportHexByte(colour, index) * 1000 + 127) / 255;
        char piece[16];
        if (c == 0 || c == 1000)
            std::snprintf(piece, sizeof piece, "%d ", c / 1000);
        else
            std::snprintf(piece, sizeof piece, "0.%03d ", c);
        text += piece;
    }
    return text;
}

class PdfObjectWriter
{
public:
    explicit PdfObjectWriter(ExportOutput& out) : m_out(out) {}

    int Add(std::string_view text)
    {
        m_offsets.push_back(m_out.Size());
        m_out.Put(m_next);
        m_out.Put(" 0 obj\n");
        m_out.Put(text);
        m_out.Put("endobj\n");
        return m_next++;
    }
    int Next() const { return m_next; }
    const std::vector<size_t>& Offsets() const { return m_offsets; }

private:
    ExportOutput& m_out;
    int m_next = 1;
    std::vector<size_t> m_offsets;
};

class PdfPageBuilder
{
public:
    PdfPageBuilder(PdfObjectWriter& objects, const std::array<PdfTextStyle, 128>& styles,
                   int fontSize)
        : m_objects(objects), m_styles(styles), m_fontSize(fontSize),
          m_leading(fontSize * LEADING_FACTOR)
    {
    }

    void AddByte(char c, int style)
    {
        if (!m_pageOpen)
            OpenPage();
        if (style != m_current) {
            Flush();
            m_current = style;
        }
        if (c == '(' || c == ')' || c == '\\')
            m_segment += '\\';
        if (c != ' ')
            m_blankOnly = false;
        m_segment += c;
    }

    void LineBreak()
    {
        if (!m_pageOpen)
            OpenPage();
        Flush();
        m_y -= m_leading;
        if (m_y < MARGIN + m_fontSize * DESCENDER / 1000.0) {
            ClosePage();
            OpenPage();
            return;
        }
        if (m_firstLine) {
            const int f = int(m_leading * 10 + 0.5);
            m_content += "0 -" + std::to_string(f / 10) + "." + std::to_string(f % 10) + " TD\n";
            m_firstLine = false;
        } else {
            m_content += "T*\n";
        }
    }

    void Finish()
    {
        if (m_pageOpen)
            ClosePage();
    }
    int PageCount() const { return m_pageCount; }

private:
    // The font and colour words from the style in effect to another; all of
    // them when forced.
    std::string Controls(int from, int to, bool force) const
    {
        std::string words;
        if (m_styles[to].fontIndex != m_styles[from].fontIndex || force)
            words += "/F" + std::to_string(m_styles[to].fontIndex + 1) + " " +
                     std::to_string(m_fontSize) + " Tf ";
        if (m_styles[to].colour != m_styles[from].colour || force)
            words += m_styles[to].colour + "rg ";
        return words;
    }

    // Blanks are written in whatever look is in effect, so a run of blanks
    // between words never switches the font or colour.
    void Flush()
    {
        if (!m_segment.empty()) {
            if (!m_blankOnly && m_current != m_effective) {
                m_content += Controls(m_effective, m_current, false);
                m_effective = m_current;
            }
            m_content += '(';
            m_content += m_segment;
            m_content += ")Tj\n";
        }
        m_segment.clear();
        m_blankOnly = true;
    }

    void OpenPage()
    {
        m_pageOpen = true;
        m_firstLine = true;
        ++m_pageCount;
        m_y = PAGE_HEIGHT - MARGIN - m_fontSize * ASCENDER / 1000.0;
        m_content = "BT 1 0 0 1 " + std::to_string(MARGIN) + " " + std::to_string(int(m_y)) +
                    " Tm\n" + Controls(m_current, m_current, true);
        m_effective = m_current;
        m_segment.clear();
        m_blankOnly = true;
    }

    void ClosePage()
    {
        m_pageOpen = false;
        Flush();
        m_objects.Add("<</Length " + std::to_string(m_content.size() + 2) + ">>\nstream\n" +
                      m_content + "ET\nendstream\n");
    }

    PdfObjectWriter& m_objects;
    const std::array<PdfTextStyle, 128>& m_styles;
    const int m_fontSize;
    const double m_leading;
    bool m_pageOpen = false;
    bool m_firstLine = true;
    int m_pageCount = 0;
    double m_y = 0;
    std::string m_content;
    std::string m_segment;
    bool m_blankOnly = true;
    int m_current = 32;
    int m_effective = 32;
};

} // namespace

void WritePDFDocument(const ExportSource& source, const ExportStyleTable& looks, ExportOutput& out)
{
    const int tabWidth = source.tabWidth < 1 ? DEFAULT_TAB_WIDTH : source.tabWidth;
    std::array<PdfTextStyle, 128> styles;
    int fontSize = DEFAULT_FONT_SIZE;
    for (int n = 0; n < 128; ++n) {
        const TwEditorExportStyle& look = looks.styles[n];
        if (look.setMask == 0)
            continue;
        styles[n].fontIndex = (look.isItalic ? 2 : 0) | (look.isBold ? 1 : 0);
        if (!look.foreColour.empty())
            styles[n].colour = PdfColour(look.foreColour);
        else if (n == 32)
            styles[n].colour = "0 0 0 ";
        if (n == 32)
            fontSize = look.pointSize > 0 ? look.pointSize : DEFAULT_FONT_SIZE;
    }
    // Without a colour of its own even style 32 is black: an empty operand
    // list would make the fill colour operator invalid.
    if (styles[32].colour.empty())
        styles[32].colour = "0 0 0 ";
    for (PdfTextStyle& style : styles)
        if (style.colour.empty())
            style.colour = styles[32].colour;

    out.Reserve(source.text.size() * 2 + 4096);
    out.Put("%PDF-1.3\n%\xC8\xAC\xCF\xA2\n");
    PdfObjectWriter objects(out);
    for (int j = 1; j <= 4; ++j)
        objects.Add("<</Type/Font/Subtype/Type1/Name/F" + std::to_string(j) + "/BaseFont/" +
                    FONT_NAMES[j - 1] + "/Encoding/WinAnsiEncoding>>\n");

    PdfPageBuilder pages(objects, styles, fontSize);
    const int length = source.Length();
    if (length == 0)
        pages.LineBreak();
    int column = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = source.CharAt(i);
        const int style = source.StyleAt(i) & 127;
        if (c == '\t') {
            const int n = tabWidth - column % tabWidth;
            for (int k = 0; k < n; ++k)
                pages.AddByte(' ', style);
            column += n;
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && source.CharAt(i + 1) == '\n')
                ++i;
            pages.LineBreak();
            column = 0;
        } else if (c >= 0x80) {
            const ExportChar ch = DecodeUtf8(source.text, size_t(i));
            pages.AddByte(WinAnsiByte(ch.codePoint), style);
            i += ch.length - 1;
            ++column;
        } else if (!IsExportControl(c)) {
            pages.AddByte(char(c), style);
            ++column;
        }
    }
    pages.Finish();

    const int pageCount = pages.PageCount();
    const int resources = objects.Add("<</ProcSet[/PDF/Text]\n"
                                      "/Font<</F1 1 0 R/F2 2 0 R/F3 3 0 R/F4 4 0 R>> >>\n");
    const int pageTree = resources + pageCount + 1;
    for (int k = 0; k < pageCount; ++k)
        objects.Add("<</Type/Page/Parent " + std::to_string(pageTree) + " 0 R\n/MediaBox[ 0 0 " +
                    std::to_string(PAGE_WIDTH) + " " + std::to_string(PAGE_HEIGHT) +
                    "]\n/Contents " + std::to_string(5 + k) + " 0 R\n/Resources " +
                    std::to_string(resources) + " 0 R\n>>\n");
    std::string kids = "<</Type/Pages/Kids[\n";
    for (int k = 0; k < pageCount; ++k)
        kids += std::to_string(resources + 1 + k) + " 0 R\n";
    kids += "]/Count " + std::to_string(pageCount) + "\n>>\n";
    objects.Add(kids);
    const int catalog =
        objects.Add("<</Type/Catalog/Pages " + std::to_string(pageTree) + " 0 R >>\n");

    const size_t xref = out.Size();
    out.Put("xref\n0 ");
    out.Put(objects.Next());
    out.Put("\n0000000000 65535 f \n");
    for (const size_t offset : objects.Offsets()) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        out.Put(entry);
    }
    out.Put("trailer\n<< /Size ");
    out.Put(objects.Next());
    out.Put(" /Root ");
    out.Put(catalog);
    out.Put(" 0 R\n>>\nstartxref\n");
    out.Put(std::to_string(xref));
    out.Put("\n%%EOF\n");
}
