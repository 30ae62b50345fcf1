// One entry of the style table and the ids and bit sets that describe it.
// Kept apart from the table so that the style-string code can use it without
// the table's registry and the control.
#pragma once

#include <wx/string.h>

// Style ids shared by the style table, the languages' style maps and the
// preference dialog.
enum TWE_StyleType
{
    // Text styles: every language's lexer styles are mapped onto these.
    TWE_STYLE_DEFAULT_TEXT = 0,
    TWE_STYLE_KEYWORD_1,
    TWE_STYLE_KEYWORD_2,
    TWE_STYLE_KEYWORD_3,
    TWE_STYLE_KEYWORD_4,
    TWE_STYLE_KEYWORD_5,
    TWE_STYLE_KEYWORD_6,
    TWE_STYLE_COMMENT,
    TWE_STYLE_COMMENT_DOC,
    TWE_STYLE_COMMENT_LINE,
    TWE_STYLE_COMMENT_OTHER,
    TWE_STYLE_CHARACTER,
    TWE_STYLE_CHARACTER_EOL,
    TWE_STYLE_STRING,
    TWE_STYLE_STRING_EOL,
    TWE_STYLE_DELIMITER,
    TWE_STYLE_PUNCTUATION,
    TWE_STYLE_OPERATOR,
    TWE_STYLE_BRACE,
    TWE_STYLE_COMMAND,
    TWE_STYLE_IDENTIFIER,
    TWE_STYLE_LABEL,
    TWE_STYLE_NUMBER,
    TWE_STYLE_PARAMETER,
    TWE_STYLE_REGULAR_EXPRESSION,
    TWE_STYLE_UUID,
    TWE_STYLE_VALUE,
    TWE_STYLE_PREPROCESSOR,
    TWE_STYLE_SCRIPT,
    TWE_STYLE_ERROR,
    TWE_STYLE_UNDEFINED,

    // The control's predefined styles 33-37.
    TWE_STYLE_LINE_NUMBERS = 10000,
    TWE_STYLE_BRACE_HILIGHT,
    TWE_STYLE_BRACE_MISMATCH,
    TWE_STYLE_CONTROL_CHARACTER,
    TWE_STYLE_INDENT_GUIDE,

    // Colour pairs.
    TWE_STYLE_SELECTION_COLOUR = 20000,
    TWE_STYLE_WHITESPACE_COLOUR,
    TWE_STYLE_EDGE_COLOUR,
    TWE_STYLE_CARET_COLOUR,
    TWE_STYLE_FOLD_MARGIN_COLOUR,

    // Indicators 0-2.
    TWE_STYLE_INDICATOR_0 = 30000,
    TWE_STYLE_INDICATOR_1,
    TWE_STYLE_INDICATOR_2,

    // Markers 0-31 (id - 40000).
    TWE_STYLE_BOOKMARK_MARKER = 40000,
    TWE_STYLE_FOLDER_END_MARKER = 40025,
    TWE_STYLE_FOLDER_OPEN_MID_MARKER,
    TWE_STYLE_FOLDER_OPEN_MID_TAIL_MARKER,
    TWE_STYLE_FOLDER_TAIL_MARKER,
    TWE_STYLE_FOLDER_SUB_MARKER,
    TWE_STYLE_FOLDER_MARKER,
    TWE_STYLE_FOLDER_OPEN_MARKER
};

// First ids of the groups that are not text styles.
enum
{
    TWE_STYLE_PREDEFINED_FIRST = 10000,
    TWE_STYLE_COLOUR_FIRST = 20000,
    TWE_STYLE_INDICATOR_FIRST = 30000,
    TWE_STYLE_INDICATOR_LAST = 30002,
    TWE_STYLE_MARKER_FIRST = 40000,
    TWE_STYLE_MARKER_LAST = 40031
};

// Font attribute bits of the attribute word (text and predefined styles).
enum
{
    TWE_STYLE_ATTR_BOLD = 0x001,
    TWE_STYLE_ATTR_ITALIC = 0x002,
    TWE_STYLE_ATTR_UNDERLINE = 0x004,
    TWE_STYLE_ATTR_HIDDEN = 0x008,
    TWE_STYLE_ATTR_EOLFILLED = 0x010,
    TWE_STYLE_ATTR_HOTSPOT = 0x020,
    TWE_STYLE_ATTR_UPPERCASE = 0x080,
    TWE_STYLE_ATTR_LOWERCASE = 0x100
};

// Uses bits: which parts of a record mean something for the style.
enum
{
    TWE_STYLE_HAS_FORE = 0x01,
    TWE_STYLE_HAS_BACK = 0x02,
    TWE_STYLE_HAS_FACE = 0x04,
    TWE_STYLE_HAS_SIZE = 0x08,
    TWE_STYLE_HAS_ATTR = 0x10,
    TWE_STYLE_HAS_SYMBOL = 0x20
};

// Use-default bits: a set bit takes that part from style 0 ("Default text").
enum
{
    TWE_STYLE_DEF_FORE = 0x02,
    TWE_STYLE_DEF_BACK = 0x04,
    TWE_STYLE_DEF_FACE = 0x08,
    TWE_STYLE_DEF_SIZE = 0x10,
    TWE_STYLE_DEF_ATTR = 0x20
};

// One style. Colours are 0xRRGGBB. For indicators the attribute word holds
// the control's indicator style, for markers its marker symbol.
struct TwEditorStyleRecord
{
    wxString m_name;
    int m_foreground = 0x000000;
    int m_background = 0xFFFFFF;
    wxString m_faceName = wxT("courier");
    int m_size = 10;
    int m_fontAttr = 0;
    int m_useDefault = TWE_STYLE_DEF_FORE | TWE_STYLE_DEF_BACK | TWE_STYLE_DEF_FACE |
                       TWE_STYLE_DEF_SIZE | TWE_STYLE_DEF_ATTR;
    int m_uses = TWE_STYLE_HAS_FORE | TWE_STYLE_HAS_BACK | TWE_STYLE_HAS_FACE | TWE_STYLE_HAS_SIZE |
                 TWE_STYLE_HAS_ATTR;

    bool operator==(const TwEditorStyleRecord& other) const
    {
        return m_name == other.m_name && m_foreground == other.m_foreground &&
               m_background == other.m_background && m_faceName == other.m_faceName &&
               m_size == other.m_size && m_fontAttr == other.m_fontAttr &&
               m_useDefault == other.m_useDefault && m_uses == other.m_uses;
    }
    bool operator!=(const TwEditorStyleRecord& other) const { return !(*this == other); }
};
