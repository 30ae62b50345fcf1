// The exporters' view of the style table.
#include "dialogs/export_style.h"

#include "editor/tw_styles.h"

namespace {

std::string ColourText(int colour)
{
    static const char DIGITS[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        text += DIGITS[(colour >> shift) & 0xF];
    return text;
}

} // namespace

TwEditorExportStyle::TwEditorExportStyle(const TwEditorStyles& styles, int editorStyle)
{
    Load(styles, editorStyle);
}

void TwEditorExportStyle::Load(const TwEditorStyles& styles, int editorStyle)
{
    if (!styles.IsOk())
        return;
    faceName = styles.GetFaceName(editorStyle, true).utf8_string();
    pointSize = styles.GetSize(editorStyle, true);
    foreColour = ColourText(styles.GetForeground(editorStyle, true));
    backColour = ColourText(styles.GetBackground(editorStyle, true));
    const int attr = styles.GetFontAttr(editorStyle, true);
    isBold = (attr & TWE_STYLE_ATTR_BOLD) != 0;
    isItalic = (attr & TWE_STYLE_ATTR_ITALIC) != 0;
    isUnderlined = (attr & TWE_STYLE_ATTR_UNDERLINE) != 0;
    isEOLFilled = (attr & TWE_STYLE_ATTR_EOLFILLED) != 0;
    isVisible = (attr & TWE_STYLE_ATTR_HIDDEN) == 0;
    caseMode = styles.GetCaseForce(editorStyle, true);
    isChangeable = true;

    const int useDefault = styles.GetUseDefault(editorStyle);
    setMask = 0;
    if (!(useDefault & TWE_STYLE_DEF_FACE))
        setMask |= TWE_EXPORT_SET_FACE;
    if (!(useDefault & TWE_STYLE_DEF_SIZE))
        setMask |= TWE_EXPORT_SET_SIZE;
    if (!(useDefault & TWE_STYLE_DEF_FORE))
        setMask |= TWE_EXPORT_SET_FORE;
    if (!(useDefault & TWE_STYLE_DEF_BACK))
        setMask |= TWE_EXPORT_SET_BACK;
    if (!(useDefault & TWE_STYLE_DEF_ATTR))
        setMask |= TWE_EXPORT_SET_BOLD | TWE_EXPORT_SET_ITALIC | TWE_EXPORT_SET_EOLFILLED |
                   TWE_EXPORT_SET_UNDERLINED | TWE_EXPORT_SET_CASE | TWE_EXPORT_SET_VISIBLE;
}

ExportStyleTable ExportStyleTable::Load(const TwEditorStyles& styles,
                                        const std::function<int(int)>& sciToEditorStyle)
{
    ExportStyleTable table;
    table.defaultStyle.Load(styles, 0);
    for (int n = 0; n < SIZE; ++n)
        table.styles[n].Load(styles, sciToEditorStyle(n));
    return table;
}

int ExportHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

int ExportHexByte(const std::string& text, size_t index)
{
    const char high = index < text.size() ? text[index] : '0';
    const char low = index + 1 < text.size() ? text[index + 1] : '0';
    return 16 * ExportHexDigit(high) + ExportHexDigit(low);
}

bool ExportEqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}
