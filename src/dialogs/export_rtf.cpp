// RTF export: font and colour tables from the styles in use, and each change
// of style written as only the control words that differ.
#include "dialogs/export_writers.h"

#include <vector>

namespace {

// Six control words: font, size, foreground, background, bold, italic.
std::string ControlString(int font, int size, int fore, int back, bool bold, bool italic)
{
    return "\\f" + std::to_string(font) + "\\fs" + std::to_string(size) + "\\cf" +
           std::to_string(fore) + "\\highlight" + std::to_string(back) + (bold ? "\\b" : "\\b0") +
           (italic ? "\\i" : "\\i0");
}

std::vector<std::string> SplitWords(const std::string& controls)
{
    std::vector<std::string> words;
    for (size_t start = 0; start < controls.size();) {
        size_t next = controls.find('\\', start + 1);
        if (next == std::string::npos)
            next = controls.size();
        words.push_back(controls.substr(start, next - start));
        start = next;
    }
    return words;
}

// The words of next that differ from last, then one space; empty when none differ.
std::string ControlChange(const std::string& last, const std::string& next)
{
    const std::vector<std::string> lastWords = SplitWords(last);
    const std::vector<std::string> nextWords = SplitWords(next);
    std::string change;
    for (size_t i = 0; i < nextWords.size(); ++i)
        if (i >= lastWords.size() || lastWords[i] != nextWords[i])
            change += nextWords[i];
    if (!change.empty())
        change += ' ';
    return change;
}

// Index of the entry, compared case-blind; appended when absent.
int TableIndex(std::vector<std::string>& table, const std::string& entry, bool* added = nullptr)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (ExportEqualNoCase(table[i], entry)) {
            if (added)
                *added = false;
            return int(i);
        }
    table.push_back(entry);
    if (added)
        *added = true;
    return int(table.size() - 1);
}

// A Unicode character as \uN (N a signed 16-bit number, pairs beyond the BMP)
// with a question mark as the fallback for older readers, written as \'3f
// because some readers skip a whole word after a plain one.
void PutUnicode(int codePoint, ExportOutput& out)
{
    const auto unit = [&out](int value) {
        out.Put("\\u");
        out.Put(value > 0x7FFF ? value - 0x10000 : value);
        out.Put("\\'3f");
    };
    if (codePoint > 0xFFFF) {
        codePoint -= 0x10000;
        unit(0xD800 + (codePoint >> 10));
        unit(0xDC00 + (codePoint & 0x3FF));
    } else {
        unit(codePoint);
    }
}

// Text where RTF would read a control word, a group or (in a font entry) its end.
std::string EscapeRtf(const std::string& text)
{
    ExportOutput out(false);
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const ExportChar ch = DecodeUtf8(text, i);
            PutUnicode(ch.codePoint < 0 ? 0xFFFD : ch.codePoint, out);
            i += size_t(ch.length);
            continue;
        }
        if (c == '\\' || c == '{' || c == '}') {
            out.Put('\\');
            out.Put(char(c));
        } else if (c == ';') {
            out.Put("\\'3b");
        } else if (!IsExportControl(c) && c != '\n' && c != '\r' && c != '\t') {
            out.Put(char(c));
        }
        ++i;
    }
    return std::move(out.Bytes());
}

void PutFontEntry(int index, const std::string& face, ExportOutput& out)
{
    out.Put("{\\f");
    out.Put(index);
    out.Put("\\fnil\\fcharset1 ");
    out.Put(EscapeRtf(face));
    out.Put(";}");
}

} // namespace

void WriteRTFDocument(const ExportSource& source, const ExportStyleTable& looks, ExportOutput& out)
{
    constexpr int STYLE_COUNT = 33; // lexer styles 0-32; others read as 0
    TwEditorExportStyle defaults = looks.defaultStyle;
    if (defaults.faceName.empty())
        defaults.faceName = "Courier New";
    const int defaultSize = defaults.pointSize != 0 ? defaults.pointSize * 2 : 20;
    const int tabWidth = source.tabWidth > 0 ? source.tabWidth : 4;
    out.Reserve(source.text.size() + source.text.size() / 4 + 4096);

    out.Put("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl");
    std::vector<std::string> fonts{defaults.faceName};
    PutFontEntry(0, defaults.faceName, out);
    std::vector<std::string> colours{defaults.foreColour, defaults.backColour};

    std::vector<std::string> controls(STYLE_COUNT);
    for (int k = 0; k < STYLE_COUNT; ++k) {
        const TwEditorExportStyle& look = looks.styles[k];
        if (look.setMask == 0) {
            controls[k] = ControlString(0, defaultSize, 0, 1, false, false);
            continue;
        }
        int font = 0;
        if (!look.faceName.empty()) {
            bool added = false;
            font = TableIndex(fonts, look.faceName, &added);
            if (added)
                PutFontEntry(font, look.faceName, out);
        }
        const int size = look.pointSize != 0 ? look.pointSize * 2 : defaultSize;
        const int fore =
            (look.setMask & TWE_EXPORT_SET_FORE) ? TableIndex(colours, look.foreColour) : 0;
        const int back =
            (look.setMask & TWE_EXPORT_SET_BACK) ? TableIndex(colours, look.backColour) : 1;
        const bool bold = (look.setMask & TWE_EXPORT_SET_BOLD) ? look.isBold : defaults.isBold;
        const bool italic =
            (look.setMask & TWE_EXPORT_SET_ITALIC) ? look.isItalic : defaults.isItalic;
        controls[k] = ControlString(font, size, fore, back, bold, italic);
    }

    out.Put("}{\\colortbl");
    for (const std::string& colour : colours) {
        out.Put("\\red");
        out.Put(ExportHexByte(colour, 1));
        out.Put("\\green");
        out.Put(ExportHexByte(colour, 3));
        out.Put("\\blue");
        out.Put(ExportHexByte(colour, 5));
        out.Put(';');
    }
    out.Put("}\n\\f0\\fs");
    out.Put(defaultSize);
    out.Put("\\cf0 ");

    // The change between two styles' control strings, worked out once per
    // pair: row 0 is the start, row k + 1 style k.
    const std::string start = ControlString(0, defaultSize, 0, 1, false, false);
    std::vector<std::vector<std::string>> changes(STYLE_COUNT + 1);
    std::vector<std::vector<bool>> known(STYLE_COUNT + 1, std::vector<bool>(STYLE_COUNT, false));
    for (auto& row : changes)
        row.resize(STYLE_COUNT);
    int current = -1;
    int column = 0;
    bool afterCR = false;
    const int length = source.Length();
    for (int i = 0; i < length; ++i) {
        const unsigned char c = source.CharAt(i);
        int style = source.StyleAt(i);
        if (style >= STYLE_COUNT)
            style = 0;
        if (style != current) {
            const int from = current + 1;
            if (!known[from][style]) {
                changes[from][style] =
                    ControlChange(current < 0 ? start : controls[current], controls[style]);
                known[from][style] = true;
            }
            out.Put(changes[from][style]);
            current = style;
        }
        bool advance = true;
        switch (c) {
        case '{':
        case '}':
        case '\\':
            out.Put('\\');
            out.Put(char(c));
            break;
        case '\t':
            if (source.useTabs) {
                out.Put("\\tab ");
            } else {
                const int n = tabWidth - column % tabWidth;
                out.Put(std::string(size_t(n), ' '));
                column += n;
                advance = false;
            }
            break;
        case '\r':
            out.Put("\\par\n");
            column = 0;
            advance = false;
            break;
        case '\n':
            if (!afterCR)
                out.Put("\\par\n");
            column = 0;
            advance = false;
            break;
        default:
            if (c >= 0x80) {
                const ExportChar ch = DecodeUtf8(source.text, size_t(i));
                PutUnicode(ch.codePoint < 0 ? 0xFFFD : ch.codePoint, out);
                i += ch.length - 1;
            } else if (IsExportControl(c)) {
                advance = false;
            } else {
                out.Put(char(c));
            }
            break;
        }
        if (advance)
            ++column;
        afterCR = c == '\r';
    }
    out.Put('}');
}
