// LaTeX export (one macro per style, tiny typewriter type) and XML export
// (lines, runs of one style, collapsed blanks and empty lines).
#include "dialogs/export_writers.h"

#include <array>
#include <cstdio>
#include <set>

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

// The characters beyond ASCII that LaTeX's UTF-8 input sets with the T1 and
// TS1 font encodings (and the OT1 and OMS ones it loads itself), and that the
// typewriter font of XeTeX and LuaTeX has too: every other one would stop
// pdflatex with an error, so the file declares what stands in for it.
struct CodePointRange
{
    int first;
    int last;
};
constexpr CodePointRange kTeXPrintable[] = {
    {0x00A0, 0x0125}, {0x0128, 0x0137}, {0x0139, 0x013E}, {0x0141, 0x0148}, {0x014A, 0x0165},
    {0x0168, 0x017E}, {0x0192, 0x0192}, {0x01C4, 0x01D4}, {0x01E2, 0x01E3}, {0x01E6, 0x01EB},
    {0x01F0, 0x01F0}, {0x01F4, 0x01F5}, {0x0218, 0x021B}, {0x0232, 0x0233}, {0x0237, 0x0237},
    {0x02C7, 0x02C7}, {0x02D8, 0x02D9}, {0x02DB, 0x02DB}, {0x02DD, 0x02DD}, {0x0E3F, 0x0E3F},
    {0x1E02, 0x1E03}, {0x1E0D, 0x1E0D}, {0x1E1E, 0x1E21}, {0x1E25, 0x1E25}, {0x1E30, 0x1E31},
    {0x1E37, 0x1E37}, {0x1E43, 0x1E43}, {0x1E45, 0x1E45}, {0x1E47, 0x1E47}, {0x1E5B, 0x1E5B},
    {0x1E63, 0x1E63}, {0x1E6D, 0x1E6D}, {0x1E8E, 0x1E91}, {0x1E9E, 0x1E9E}, {0x1EF2, 0x1EF3},
    {0x200C, 0x200C}, {0x2010, 0x2016}, {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022},
    {0x2030, 0x2031}, {0x2039, 0x203B}, {0x203D, 0x203D}, {0x2044, 0x2044}, {0x204E, 0x204E},
    {0x2052, 0x2052}, {0x20A1, 0x20A1}, {0x20A4, 0x20A4}, {0x20A6, 0x20A6}, {0x20A9, 0x20A9},
    {0x20AB, 0x20AC}, {0x20B1, 0x20B1}, {0x2103, 0x2103}, {0x2116, 0x2117}, {0x211E, 0x211E},
    {0x2120, 0x2120}, {0x2122, 0x2122}, {0x2126, 0x2127}, {0x212E, 0x212E}, {0x2190, 0x2193},
    {0x2329, 0x232A}, {0x2422, 0x2423}, {0x25E6, 0x25E6}, {0x25EF, 0x25EF}, {0x266A, 0x266A},
    {0x27E8, 0x27E9}, {0x3008, 0x3009}, {0xFB00, 0xFB06}, {0xFEFF, 0xFEFF},
};

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";
constexpr int REPLACEMENT_CODE = 0xFFFD;

bool IsTeXPrintable(int codePoint)
{
    for (const CodePointRange& range : kTeXPrintable)
        if (codePoint >= range.first && codePoint <= range.last)
            return true;
    return false;
}

// One character of text in LaTeX, typeset exactly as written: specials
// escaped, a blank as a control space (so that runs of them keep their width
// and none is lost at the start of an input line), quotes that would curl as
// straight ones, pairs that the fonts would join into one sign ("--", "<<",
// ">>", ",,") kept apart; every other character as its UTF-8, a byte that
// starts none as U+FFFD. Returns the bytes taken.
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
    case ' ':
        out.Put("\\ ");
        return 1;
    case '^':
        out.Put("{\\textasciicircum}");
        return 1;
    case '~':
        out.Put("{\\textasciitilde}");
        return 1;
    case '\\':
        out.Put("{\\textbackslash}");
        return 1;
    case '\'':
        out.Put("{\\textquotesingle}");
        return 1;
    case '`':
        out.Put("{\\textasciigrave}");
        return 1;
    case '-':
    case '<':
    case '>':
    case ',':
        out.Put(char(c));
        if (pos + 1 < text.size() && text[pos + 1] == char(c))
            out.Put("{}");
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
    if (ch.codePoint < 0)
        out.PutRaw(REPLACEMENT_CHARACTER);
    else
        out.PutRaw(std::string_view(text).substr(pos, size_t(ch.length)));
    return ch.length;
}

// The characters of the text beyond what the fonts set, each once in the
// order first met; a byte that starts no character counts as U+FFFD.
void CollectUnprintable(const std::string& text, std::vector<int>& found, std::set<int>& seen)
{
    for (size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const ExportChar ch = DecodeUtf8(text, pos);
        const int code = ch.codePoint < 0 ? REPLACEMENT_CODE : ch.codePoint;
        if (!IsTeXPrintable(code) && seen.insert(code).second)
            found.push_back(code);
        pos += size_t(ch.length);
    }
}

std::string Hex(int codePoint)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X", unsigned(codePoint));
    return text;
}

// The preamble's part that depends on the engine. pdfTeX reads UTF-8
// through inputenc and sets a stand-in naming each character its fonts lack;
// XeTeX and LuaTeX read UTF-8 themselves, and each character their
// typewriter font lacks becomes active and is set in an installed font that
// has it (a stand-in where none has).
TeXStandIns PutEngineSetup(const std::vector<int>& unprintable,
                           const std::function<std::string(int)>& fontFor, ExportOutput& out)
{
    TeXStandIns standIns;
    out.Put("\\usepackage{iftex}\n"
            "\\newcommand*{\\twcode}[1]{[U+#1]}\n"
            "\\ifPDFTeX\n"
            "\\usepackage[T1]{fontenc}\n"
            "\\usepackage[utf8]{inputenc}\n"
            "\\usepackage{times}\n");
    for (const int code : unprintable)
        out.Put("\\DeclareUnicodeCharacter{" + Hex(code) + "}{\\twcode{" + Hex(code) + "}}\n");
    out.Put("\\else\n");
    if (!unprintable.empty())
        out.Put("\\newcommand*{\\twchar}[2]{\\begingroup\\lccode`\\~=\"#1\\relax"
                "\\lowercase{\\endgroup\\def~}{#2}\\catcode\"#1=13\\relax}\n");
    std::vector<std::string> families;
    for (const int code : unprintable) {
        const std::string family = fontFor ? fontFor(code) : std::string();
        if (family.empty()) {
            standIns.everywhere.push_back(code);
            out.Put("\\twchar{" + Hex(code) + "}{\\twcode{" + Hex(code) + "}}\n");
            continue;
        }
        standIns.pdfTeXOnly.push_back(code);
        size_t index = 0;
        while (index < families.size() && families[index] != family)
            ++index;
        const std::string name = "\\twfont" + MacroLetters(int(index));
        if (index == families.size()) {
            families.push_back(family);
            // The size of the tiny type the text is set in.
            out.Put("\\font" + name + "=\"" + family + "\" at 5pt\n");
        }
        out.Put("\\twchar{" + Hex(code) + "}{{" + name + "\\char\"" + Hex(code) + "\\relax}}\n");
    }
    out.Put("\\fi\n");
    return standIns;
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

TeXStandIns WriteTeXDocument(const ExportSource& source, const ExportStyleTable& looks,
                             ExportOutput& out, const std::function<std::string(int)>& fontFor)
{
    const int tabWidth = source.tabWidth > 0 ? source.tabWidth : 4;
    const int length = source.Length();
    out.Reserve(source.text.size() * 3 + 4096);

    const auto styleAt = [&](int pos) { return source.StyleAt(pos) % ExportStyleTable::SIZE; };
    // Every style the body calls: those of the text, the one it starts with
    // (an empty document has no text) and the one after the last line end.
    std::array<bool, ExportStyleTable::SIZE> used{};
    for (const char style : source.styles)
        used[static_cast<unsigned char>(style) % ExportStyleTable::SIZE] = true;
    used[styleAt(0)] = true;
    used[styleAt(length)] = true;
    used[32] = true;

    std::vector<int> unprintable;
    std::set<int> seen;
    CollectUnprintable(source.outputName, unprintable, seen);
    CollectUnprintable(source.text, unprintable, seen);
    out.Put("\\documentclass[a4paper]{article}\n"
            "\\usepackage[a4paper,margin=2cm]{geometry}\n");
    const TeXStandIns standIns = PutEngineSetup(unprintable, fontFor, out);
    out.Put("\\usepackage{color}\n"
            "\\usepackage{alltt}\n"
            // A background colour adds no margin of its own to the text.
            "\\setlength{\\fboxsep}{0pt}\n");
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
        // White on the white page shows nothing, and a box would keep a long
        // line from wrapping.
        if (own && !look.backColour.empty() && look.backColour != "#FFFFFF") {
            out.Put("\\colorbox[rgb]{" + TeXColour(look.backColour) + "}{");
            ++groups;
        }
        out.Put("#1");
        out.Put(std::string(size_t(groups + 1), '}'));
        out.Put('\n');
    }
    out.Put("\\begin{document}\n\nSource File: ");
    out.Put(EscapeTeX(source.outputName));
    // Each line of the document is a paragraph of its own: one paragraph of
    // all of them would exhaust TeX's memory on a long document. A line starts
    // with an empty box, so that an empty line keeps its height.
    out.Put("\n\n\\setlength{\\parindent}{0pt}\\setlength{\\parskip}{0pt}\n\\tiny\n");

    const auto startRun = [&](int style, const char* before) {
        out.Put(before);
        out.Put("\\scite");
        out.Put(MacroLetters(style));
        out.Put('{');
    };
    // Input lines are kept short (a comment ends one without a space), as
    // some tools cannot take a document's longest line whole.
    constexpr int INPUT_LINE = 100;
    int current = styleAt(0);
    startRun(current, "\\mbox{}");
    int column = 0;
    int sinceBreak = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char c = source.CharAt(i);
        if (c == '\r' || c == '\n') {
            // The line end shows nothing: the next line starts in the style of
            // its first character.
            if (c == '\r' && source.CharAt(i + 1) == '\n')
                ++i;
            current = styleAt(i + 1);
            startRun(current, "}\\par\n\\mbox{}");
            column = 0;
            sinceBreak = 0;
            continue;
        }
        const int style = styleAt(i);
        if (style != current) {
            startRun(style, "}%\n");
            current = style;
            sinceBreak = 0;
        } else if (sinceBreak >= INPUT_LINE) {
            out.Put("%\n");
            sinceBreak = 0;
        }
        if (c == '\t') {
            // Blanks to the tab stop, as wide as the characters around them.
            const int n = tabWidth - column % tabWidth;
            for (int blank = 0; blank < n; ++blank)
                out.Put("\\ ");
            column += n;
        } else {
            ++column;
            i += PutTeXChar(source.text, size_t(i), out) - 1;
        }
        ++sinceBreak;
    }
    out.Put("}\\par\n\n\\end{document}\n");
    return standIns;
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
