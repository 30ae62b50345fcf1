// LaTeX export (one macro per style, tiny typewriter type) and XML export
// (lines, runs of one style, collapsed blanks and empty lines).
#include "dialogs/export_writers.h"

#include <array>

namespace {

// Letters of a style's macro name, least significant first: 0 a, 24 ab, 32 ib.
std::string MacroLetters(int style)
{
    std::string letters;
    do {
        letters += char('a' + style % 24);
        style /= 24;
    } while (style > 0);
    return letters;
}

std::string TeXColour(const std::string& colour)
{
    std::string text;
    for (size_t index = 1; index <= 5; index += 2) {
        const int n = int(ExportHexByte(colour, index) * 10 / 256.0 + 0.5);
        if (!text.empty())
            text += ", ";
        text += std::to_string(n / 10) + "." + std::to_string(n % 10);
    }
    return text;
}

// One character of text in LaTeX: specials escaped, characters the T1 fonts
// lack replaced by a question mark. Returns the bytes taken.
int PutTeXChar(const std::string& text, size_t pos, ExportOutput& out)
{
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    switch (c) {
    case '#':
    case '$':
    case '%':
    case '&':
    case '_':
    case '{':
    case '}':
        out.Put('\\');
        out.Put(char(c));
        return 1;
    case '^':
        out.Put("{\\textasciicircum}");
        return 1;
    case '~':
        out.Put("{\\textasciitilde}");
        return 1;
    case '<':
    case '>':
    case '@':
        out.Put('$');
        out.Put(char(c));
        out.Put('$');
        return 1;
    case '\\':
        out.Put("{\\textbackslash}");
        return 1;
    default:
        break;
    }
    if (c < 0x80) {
        if (!IsExportControl(c))
            out.Put(char(c));
        return 1;
    }
    const ExportChar ch = DecodeUtf8(text, pos);
    // Latin-1's letters and signs are what T1 with UTF-8 input sets.
    if (ch.codePoint >= 0xA1 && ch.codePoint <= 0xFF)
        out.PutRaw(std::string_view(text).substr(pos, size_t(ch.length)));
    else
        out.Put('?');
    return ch.length;
}

std::string EscapeTeX(const std::string& text)
{
    ExportOutput out(false);
    for (size_t i = 0; i < text.size();)
        i += size_t(PutTeXChar(text, i, out));
    return std::move(out.Bytes());
}

// XML attribute text inside single quotes.
std::string XmlAttribute(const std::string& text)
{
    return EscapeMarkup(text);
}

} // namespace

void WriteTeXDocument(const ExportSource& source, const ExportStyleTable& looks, ExportOutput& out)
{
    const int tabWidth = source.tabWidth > 0 ? source.tabWidth : 4;
    const int length = source.Length();
    out.Reserve(source.text.size() * 2 + 4096);

    std::array<bool, ExportStyleTable::SIZE> used{};
    for (const char style : source.styles)
        used[static_cast<unsigned char>(style) % ExportStyleTable::SIZE] = true;
    used[32] = true;

    out.Put("\\documentclass[a4paper]{article}\n"
            "\\usepackage[a4paper,margin=2cm]{geometry}\n"
            "\\usepackage[T1]{fontenc}\n"
            "\\usepackage[utf8]{inputenc}\n"
            "\\usepackage{color}\n"
            "\\usepackage{alltt}\n"
            "\\usepackage{times}\n");
    for (int i = 0; i < ExportStyleTable::SIZE; ++i) {
        if (!used[i])
            continue;
        // A style that sets nothing of its own still gets its macro: the body
        // calls it.
        const TwEditorExportStyle& look = looks.styles[i];
        const bool own = look.setMask != 0;
        out.Put("\\newcommand{\\scite");
        out.Put(MacroLetters(i));
        out.Put("}[1]{\\noindent{\\ttfamily{");
        int groups = 2;
        if (own && look.isItalic) {
            out.Put("\\textit{");
            ++groups;
        }
        if (own && look.isBold) {
            out.Put("\\textbf{");
            ++groups;
        }
        if (own && !look.foreColour.empty()) {
            out.Put("\\textcolor[rgb]{" + TeXColour(look.foreColour) + "}{");
            ++groups;
        }
        if (own && !look.backColour.empty()) {
            out.Put("\\colorbox[rgb]{" + TeXColour(look.backColour) + "}{");
            ++groups;
        }
        out.Put("#1");
        out.Put(std::string(size_t(groups + 1), '}'));
        out.Put('\n');
    }
    out.Put("\\begin{document}\n\nSource File: ");
    out.Put(EscapeTeX(source.outputName));
    out.Put("\n\n\\noindent\n\\tiny{\n");

    const auto styleAt = [&](int pos) { return source.StyleAt(pos) % ExportStyleTable::SIZE; };
    int current = styleAt(0);
    out.Put("\\scite");
    out.Put(MacroLetters(current));
    out.Put('{');
    int column = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = source.CharAt(i);
        const int style = styleAt(i);
        if (style != current) {
            out.Put("}\n\\scite");
            out.Put(MacroLetters(style));
            out.Put('{');
            current = style;
        }
        switch (c) {
        case '\t': {
            const int n = tabWidth - column % tabWidth;
            out.Put("\\hspace*{");
            out.Put(n);
            out.Put("em}");
            column += n;
            break;
        }
        case '\r':
        case '\n':
            if (c == '\r' && source.CharAt(i + 1) == '\n')
                ++i;
            current = styleAt(i + 1);
            out.Put("} \\\\\n\\scite");
            out.Put(MacroLetters(current));
            out.Put('{');
            column = 0;
            break;
        case ' ':
            out.Put(source.CharAt(i + 1) == ' ' && i + 1 < length ? "{\\hspace*{1em}}" : " ");
            ++column;
            break;
        default:
            i += PutTeXChar(source.text, size_t(i), out) - 1;
            ++column;
            break;
        }
    }
    out.Put("}\n} %end tiny\n\n\\end{document}\n");
}

void WriteXMLDocument(const ExportSource& source, ExportOutput& out)
{
    const int tabWidth = source.tabWidth > 0 ? source.tabWidth : 4;
    const int length = source.Length();
    out.Reserve(source.text.size() * 2 + 1024);

    out.Put("<?xml version='1.0' encoding='utf-8'?>\n"
            "<document xmlns='urn:tarnwick:export:1.0' filename='");
    out.Put(XmlAttribute(source.outputName));
    out.Put("' type='unknown' version='1.0'>\n"
            "<data comment='This element is reserved for future usage.'/>\n"
            "<text>\n");

    int current = -1;
    int pendingStyle = -1;
    int line = 1;
    int column = 0;
    int emptyLines = 0;
    int blanks = 0;
    bool runOpen = false;
    bool lineOpen = false;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = source.CharAt(i);
        const int style = source.StyleAt(i);
        if (style != current) {
            current = style;
            pendingStyle = style;
        }
        switch (c) {
        case ' ':
            ++blanks;
            ++column;
            break;
        case '\t': {
            const int n = tabWidth - column % tabWidth;
            blanks += n;
            column += n;
            break;
        }
        case '\r':
        case '\n':
            if (c == '\r' && source.CharAt(i + 1) == '\n')
                ++i;
            if (runOpen) {
                out.Put("</t>");
                runOpen = false;
            }
            if (lineOpen) {
                out.Put("</line>\n");
                lineOpen = false;
            } else {
                ++emptyLines;
            }
            // Blanks at the end of a line belong to no run.
            blanks = 0;
            ++line;
            current = -1;
            column = 0;
            break;
        default:
            if (IsExportControl(c)) {
                ++column;
                break;
            }
            if (emptyLines > 0) {
                out.Put("<line/>\n");
                emptyLines = 0;
            }
            if (!lineOpen) {
                out.Put("<line n='");
                out.Put(line);
                out.Put("'>");
                lineOpen = true;
            }
            if (pendingStyle >= 0 && runOpen) {
                out.Put("</t>");
                runOpen = false;
            }
            if (blanks == 1) {
                out.Put("<s/>");
            } else if (blanks > 1) {
                out.Put("<s n='");
                out.Put(blanks);
                out.Put("'/>");
            }
            blanks = 0;
            if (pendingStyle >= 0) {
                out.Put("<t n='");
                out.Put(pendingStyle);
                out.Put("'>");
                runOpen = true;
                pendingStyle = -1;
            }
            switch (c) {
            case '&':
                out.Put("<a/>");
                break;
            case '<':
                out.Put("<l/>");
                break;
            case '>':
                out.Put("<g/>");
                break;
            case '#':
                out.Put("<h/>");
                break;
            default:
                if (c >= 0x80)
                    i += PutUtf8Char(source.text, i, out) - 1;
                else
                    out.Put(char(c));
                break;
            }
            ++column;
            break;
        }
    }
    if (runOpen)
        out.Put("</t>");
    if (lineOpen)
        out.Put("</line>\n");
    out.Put("</text>\n</document>\n");
}
