// HTML 4.0 export: colours and font attributes as FONT, B, I and U tags inside
// a preformatted block.
#include "dialogs/export_writers.h"

namespace {

// Writes the document as a preformatted HTML page, walking the text byte by byte and changing tags
// only where the style changes. HtmlStyleState remembers which tags are open and in which colour,
// so a change closes and reopens as few as nesting allows. The tag values index its OPEN and CLOSE
// tables, so all three must keep the same order. A last change to no look has to come before the
// block's own end tags.
enum HtmlTag
{
    TAG_FONT,
    TAG_BOLD,
    TAG_ITALIC,
    TAG_UNDERLINE
};

// The tags open at a point of the page, outermost first. Tags are always
// opened in the order FONT, B, I, U and closed innermost first, so the page
// nests whatever the styles do.
class HtmlStyleState
{
public:
    // Closes what the new look (null: none) does not want and opens what it wants.
    void Change(const TwEditorExportStyle* look, ExportOutput& out)
    {
        HtmlTag wanted[4];
        size_t count = 0;
        if (look) {
            wanted[count++] = TAG_FONT;
            if (look->isBold)
                wanted[count++] = TAG_BOLD;
            if (look->isItalic)
                wanted[count++] = TAG_ITALIC;
            if (look->isUnderlined)
                wanted[count++] = TAG_UNDERLINE;
        }
        size_t keep = 0;
        while (keep < m_count && keep < count && m_open[keep] == wanted[keep] &&
               (m_open[keep] != TAG_FONT || m_colour == look->foreColour))
            ++keep;
        while (m_count > keep)
            out.Put(CLOSE[m_open[--m_count]]);
        for (size_t i = keep; i < count; ++i) {
            if (wanted[i] == TAG_FONT) {
                m_colour = look->foreColour;
                out.Put("<FONT COLOR = \"");
                out.Put(EscapeMarkup(m_colour));
                out.Put("\">");
            } else {
                out.Put(OPEN[wanted[i]]);
            }
            m_open[m_count++] = wanted[i];
        }
    }

private:
    // FONT needs a colour, so Change writes that tag itself and its entry here is not used.
    static constexpr const char* OPEN[] = {"", "<B>", "<I>", "<U>"};
    static constexpr const char* CLOSE[] = {"</FONT>", "</B>", "</I>", "</U>"};
    HtmlTag m_open[4] = {};
    size_t m_count = 0;
    std::string m_colour;
};

} // namespace

int PutUtf8Char(const std::string& text, int pos, ExportOutput& out)
{
    const ExportChar ch = DecodeUtf8(text, size_t(pos));
    if (ch.codePoint < 0)
        out.PutRaw("\xEF\xBF\xBD");
    else
        out.PutRaw(std::string_view(text).substr(size_t(pos), size_t(ch.length)));
    // The caller moves on by this length, which is 1 for a bad byte, so each such byte gets its
    // own replacement character.
    return ch.length;
}

void WriteHTMLDocument(const ExportSource& source, const ExportStyleTable& looks, ExportOutput& out)
{
    out.Reserve(source.text.size() * 2 + 1024);
    out.Put("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n"
            "<HTML>\n"
            "<HEAD>\n"
            "  <meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\">\n"
            "  <TITLE>");
    out.Put(EscapeMarkup(source.documentName));
    out.Put("</TITLE>\n"
            "</HEAD>\n"
            "<BODY><TT><PRE>\n");

    HtmlStyleState tags;
    // No style is -1, so the first byte always opens its tags.
    int previousStyle = -1;
    const int length = source.Length();
    for (int i = 0; i < length; ++i) {
        int style = source.StyleAt(i);
        if (style >= ExportStyleTable::SIZE)
            style = 0;
        if (style != previousStyle) {
            tags.Change(&looks.styles[style], out);
            previousStyle = style;
        }
        const unsigned char c = source.CharAt(i);
        switch (c) {
        case '\r':
            // In a CR LF pair the line feed writes the line end; a lone carriage return, even as
            // the last byte, becomes one here.
            if (source.CharAt(i + 1) != '\n')
                out.Put('\n');
            break;
        case '<':
            out.Put("&lt;");
            break;
        case '>':
            out.Put("&gt;");
            break;
        case '&':
            out.Put("&amp;");
            break;
        case ' ':
            // Only the first blank of a run is plain: three blanks after a letter give one blank
            // and two &nbsp;. The very first byte of the text has no predecessor and also gets
            // &nbsp;.
            if (i == 0 || source.CharAt(i - 1) == ' ')
                out.Put("&nbsp;");
            else
                out.Put(' ');
            break;
        default:
            // The loop's own step covers one byte, hence the - 1. The whole character takes the
            // style of its first byte.
            if (c >= 0x80)
                i += PutUtf8Char(source.text, i, out) - 1;
            else if (!IsExportControl(c))
                out.Put(char(c));
            break;
        }
    }
    tags.Change(nullptr, out);
    out.Put("\n</PRE></TT></BODY></HTML>");
}
