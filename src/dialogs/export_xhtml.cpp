// XHTML 1.0 export: a style sheet with one class per style and the text in
// spans of those classes, blanks kept visible without a preformatted block.
#include "dialogs/export_writers.h"

#include <array>

namespace {

// The opening tags of every class, made once.
struct ClassSpans
{
    // Builds each tag from its index, so open[5] is <span class="S5">, matching the ".S5" rule
    // that the style sheet writes for style 5.
    ClassSpans()
    {
        for (int n = 0; n < ExportStyleTable::SIZE; ++n)
            open[n] = "<span class=\"S" + std::to_string(n) + "\">";
    }
    std::array<std::string, ExportStyleTable::SIZE> open;
};

void OpenClassSpan(int style, ExportOutput& out)
{
    // Built on the first call and reused after that. The index is not checked here: style must lie
    // below ExportStyleTable::SIZE, which the masking in styleAt ensures.
    static const ClassSpans spans;
    out.PutRaw(spans.open[style]);
}

// A face name inside a quoted CSS string inside the style element: quotes and
// backslashes would end or bend the string, markup characters the element.
std::string CssFaceName(const std::string& face)
{
    // Unwanted characters are dropped, not escaped: A'B becomes AB. The result can be empty, and
    // the caller then writes no font-family line.
    std::string safe;
    for (const char c : face)
        if (c != '\'' && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&' &&
            !IsExportControl(static_cast<unsigned char>(c)))
            safe += c;
    return safe;
}

} // namespace

void WriteXHTMLDocument(const ExportSource& source, const ExportStyleTable& looks,
                        ExportOutput& out)
{
    // A width of zero or less becomes 4, which also keeps the tab case from taking a remainder by
    // zero.
    const int tabWidth = source.tabWidth > 0 ? source.tabWidth : 4;
    const int length = source.Length();
    out.Reserve(source.text.size() * 2 + 4096);

    out.Put("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
            "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
            "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
            "<head>\n"
            "<title>");
    out.Put(EscapeMarkup(source.outputUrl));
    out.Put("</title>\n"
            "<meta name=\"Generator\" content=\"Tarnwick\" />\n"
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
            "<style type=\"text/css\">\n");

    // False marks a style without any look of its own. Text in such a style gets no class span and
    // shows with the rule for plain spans.
    std::array<bool, ExportStyleTable::SIZE> used;
    used.fill(true);
    for (int n = 0; n < ExportStyleTable::SIZE; ++n) {
        if (n >= 33 && n <= 39)
            continue;
        const TwEditorExportStyle& look = looks.styles[n];
        if (look.setMask == 0) {
            used[n] = false;
            continue;
        }
        // Style 32 becomes the rule for every span, the outer one included. The class rules are
        // more specific in CSS, so they override it wherever they set a property.
        if (n == 32) {
            out.Put("span {\n");
        } else {
            out.Put(".S");
            out.Put(n);
            out.Put(" {\n");
        }
        if (look.isItalic)
            out.Put("\tfont-style: italic;\n");
        if (look.isBold)
            out.Put("\tfont-weight: bold;\n");
        const std::string face = CssFaceName(look.faceName);
        if (!face.empty()) {
            out.Put("\tfont-family: '");
            out.Put(face);
            out.Put("';\n");
        }
        if (!look.foreColour.empty()) {
            out.Put("\tcolor: ");
            out.Put(look.foreColour);
            out.Put(";\n");
        } else if (n == 32) {
            out.Put("\tcolor: #000000;\n");
        }
        // A background in the rule for style 32 would match every span, also those of classes that
        // set none.
        if (!look.backColour.empty() && n != 32) {
            out.Put("\tbackground: ");
            out.Put(look.backColour);
            out.Put(";\n\ttext-decoration: inherit;\n");
        }
        if (look.pointSize != 0) {
            out.Put("\tfont-size: ");
            out.Put(look.pointSize);
            out.Put("pt;\n");
        }
        out.Put("}\n");
    }
    out.Put("</style>\n</head>\n<body>\n");

    // Style bytes of 128 or more read as their low seven bits.
    const auto styleAt = [&](int pos) {
        // The mask turns style 130 into 2. Positions one past the last character are asked for
        // too, with an empty text or after a final line end.
        return source.StyleAt(pos) & (ExportStyleTable::SIZE - 1);
    };
    out.Put("<span>");
    int current = styleAt(0);
    bool spanOpen = false;
    if (used[current]) {
        OpenClassSpan(current, out);
        spanOpen = true;
    }
    int column = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = source.CharAt(i);
        const int style = styleAt(i);
        if (style != current) {
            if (spanOpen) {
                out.Put("</span>");
                spanOpen = false;
            }
            // At a line end current stays as it was: the line end case below sets it from the
            // character that follows.
            if (c != '\r' && c != '\n') {
                if (used[style]) {
                    OpenClassSpan(style, out);
                    spanOpen = true;
                }
                current = style;
            }
        }
        switch (c) {
        case ' ':
            // A browser drops a blank at the start of a line and merges runs, so only the first
            // blank of a run inside a line stays plain: three become " &nbsp;&nbsp;".
            out.Put(column == 0 ? "&nbsp;" : " ");
            ++column;
            while (source.CharAt(i + 1) == ' ' && i + 1 < length) {
                out.Put("&nbsp;");
                ++column;
                ++i;
            }
            break;
        case '\t': {
            // Fills up to the next tab stop: with width 4 and column 5, n is 3 and column becomes
            // 8. Alternating the two kinds of blank keeps the width and still lets the line wrap.
            const int n = tabWidth - column % tabWidth;
            for (int k = 0; k < n; ++k)
                out.Put(k % 2 == 0 ? "&nbsp;" : " ");
            column += n;
            break;
        }
        case '\r':
        case '\n':
            if (spanOpen) {
                out.Put("</span>");
                spanOpen = false;
            }
            // CR LF counts as one line end; a lone CR or LF is one as well.
            if (c == '\r' && source.CharAt(i + 1) == '\n')
                ++i;
            column = 0;
            out.Put("<br />");
            current = styleAt(i + 1);
            out.Put('\n');
            // Spans never cross a line end. The next line's span opens here, but not before
            // another line end, so empty lines get no empty span.
            if (used[current] && source.CharAt(i + 1) != '\r' && source.CharAt(i + 1) != '\n') {
                OpenClassSpan(current, out);
                spanOpen = true;
            }
            break;
        case '<':
            out.Put("&lt;");
            ++column;
            break;
        case '>':
            out.Put("&gt;");
            ++column;
            break;
        case '&':
            out.Put("&amp;");
            ++column;
            break;
        default:
            if (c >= 0x80) {
                // The loop's own ++i takes the last byte: a character of three bytes moves i by
                // two here. It counts as one column.
                i += PutUtf8Char(source.text, i, out) - 1;
                ++column;
            } else if (!IsExportControl(c)) {
                out.Put(char(c));
                ++column;
            }
            break;
        }
    }
    if (spanOpen)
        out.Put("</span>");
    out.Put("</span>\n</body>\n</html>\n");
}
