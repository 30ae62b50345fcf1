// How one style looks to the exporters, and the table of those looks that a
// writer reads: one record per lexer style number, loaded from the editor's
// style table through its language's style map.
#pragma once

#include <array>
#include <functional>
#include <string>

class TwEditorStyles;

// Parts of a look that a style sets itself rather than taking from style 0.
enum
{
    TWE_EXPORT_SET_FACE = 0x001,
    TWE_EXPORT_SET_SIZE = 0x002,
    TWE_EXPORT_SET_FORE = 0x004,
    TWE_EXPORT_SET_BACK = 0x008,
    TWE_EXPORT_SET_BOLD = 0x010,
    TWE_EXPORT_SET_ITALIC = 0x020,
    TWE_EXPORT_SET_EOLFILLED = 0x040,
    TWE_EXPORT_SET_UNDERLINED = 0x080,
    TWE_EXPORT_SET_CASE = 0x100,
    TWE_EXPORT_SET_VISIBLE = 0x200,
    TWE_EXPORT_SET_CHANGEABLE = 0x400,
};

struct TwEditorExportStyle
{
    TwEditorExportStyle() = default;
    TwEditorExportStyle(const TwEditorStyles& styles, int editorStyle);

    // Fills the record from one editor style; a table without data leaves it alone.
    void Load(const TwEditorStyles& styles, int editorStyle);

    std::string faceName; // UTF-8
    int pointSize = 0;
    std::string foreColour; // "#RRGGBB"
    std::string backColour;
    bool isBold = false;
    bool isItalic = false;
    bool isEOLFilled = false;
    bool isUnderlined = false;
    int caseMode = 0; // 0 mixed, 1 upper, 2 lower
    bool isVisible = true;
    bool isChangeable = true;
    int setMask = 0;
};

// The looks a writer needs: every lexer style number below 128 through the
// language's map, and editor style 0 taken directly.
struct ExportStyleTable
{
    static constexpr int SIZE = 128;

    // sciToEditorStyle maps a lexer style number to an editor style id.
    static ExportStyleTable Load(const TwEditorStyles& styles,
                                 const std::function<int(int)>& sciToEditorStyle);

    // Style bytes of 128 or more (indicator bits) read as their low seven bits.
    const TwEditorExportStyle& At(int style) const { return styles[style & (SIZE - 1)]; }

    TwEditorExportStyle defaultStyle;
    std::array<TwEditorExportStyle, SIZE> styles;
};

// Value of one hexadecimal digit; anything else is 0.
int ExportHexDigit(char c);
// Value of the two digits at text[index] and text[index + 1] (0 past the end).
int ExportHexByte(const std::string& text, size_t index);
// Equal when equal after folding 'a' to 'z' to upper case.
bool ExportEqualNoCase(const std::string& a, const std::string& b);
