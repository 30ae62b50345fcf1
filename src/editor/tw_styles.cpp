// The style table: default styles, lookups with the use-default rule, the
// configuration entries, and applying a table to an editor's control.
#include "editor/tw_styles.h"

#include "editor/config_settings.h"
#include "editor/tw_editor.h"
#include "editor/tw_prefs.h"
#include "editor/tw_style_string.h"
#include "ui/generic_message_box.h"

#include <wx/config.h>
#include <wx/intl.h>
#include <wx/stc/stc.h>

#include <iterator>

// wxWidgets' run-time class information creates objects without arguments, so the class must keep
// a constructor that can be called that way.
wxIMPLEMENT_DYNAMIC_CLASS(TwEditorStyles, TwEditorPrefBase);

namespace {

// One row of the built-in table. Init copies it field by field into a TwEditorStyleRecord, so a
// new part needs a column here and an assignment there.
struct DefaultStyleRow
{
    int id;
    const wxChar* name;
    int foreground;
    int background;
    const wxChar* faceName;
    int size;
    // Font attribute bits for text styles. In the indicator and marker rows the same number is the
    // indicator style or marker symbol, which UpdateEditor hands to the control as it is.
    int fontAttr;
    // Mask of the parts taken from style 0, tested against the TWE_STYLE_DEF_ bits. The row still
    // carries its own value for such a part, and that value shows once the bit is cleared.
    int useDefault;
    // Mask of the parts that mean something for this style. SetEditorStyle skips a part whose
    // TWE_STYLE_HAS_ bit is missing, even when it is told to force.
    int uses;
};

// Shorthands for the table below only; both are undefined again right after it.
#define TWE_FACE wxT("courier")
#define TWE_NOFACE wxT("")

// The default table, in ascending id order.
const DefaultStyleRow DEFAULT_STYLES[] = {
    {TWE_STYLE_DEFAULT_TEXT, wxT("Default text"), 0x000000, 0xFFFFFF, TWE_FACE, 10, 0, 0, 31},
    {TWE_STYLE_KEYWORD_1, wxT("Keyword 1"), 0x0000FF, 0xFFFFFF, TWE_FACE, 10, 0, 28, 31},
    {TWE_STYLE_KEYWORD_2, wxT("Keyword 2"), 0x0000AA, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_KEYWORD_3, wxT("Keyword 3"), 0x42426F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_KEYWORD_4, wxT("Keyword 4"), 0xAA00AA, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_KEYWORD_5, wxT("Keyword 5"), 0x2F2F2F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_KEYWORD_6, wxT("Keyword 6"), 0x808080, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_COMMENT, wxT("Comment"), 0x238E23, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_COMMENT_DOC, wxT("Comment doc"), 0x238E23, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_COMMENT_LINE, wxT("Comment line"), 0x238E23, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_COMMENT_OTHER, wxT("Comment other"), 0x238E23, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_CHARACTER, wxT("Character"), 0x9F9F9F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_CHARACTER_EOL, wxT("Character EOL"), 0x9F9F9F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_STRING, wxT("String"), 0x2AA52A, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_STRING_EOL, wxT("String EOL"), 0x2AA52A, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_DELIMITER, wxT("Delimiter"), 0xCC3232, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_PUNCTUATION, wxT("Punctuation"), 0xCC3232, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_OPERATOR, wxT("Operator"), 0x000000, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_BRACE, wxT("Brace"), 0x4F2F4F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_COMMAND, wxT("Command"), 0x0000FF, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_IDENTIFIER, wxT("Identifier"), 0x000000, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_LABEL, wxT("Label"), 0x4F2F4F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_NUMBER, wxT("Number"), 0x238E6B, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_PARAMETER, wxT("Parameter"), 0x4F2F4F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_REGULAR_EXPRESSION, wxT("Regular expression"), 0xDB70DB, 0xFFFFFF, TWE_FACE, 10, 0,
     60, 31},
    {TWE_STYLE_UUID, wxT("UUID"), 0xDB70DB, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_VALUE, wxT("Value"), 0xDB70DB, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_PREPROCESSOR, wxT("Preprocessor"), 0x808080, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_SCRIPT, wxT("Script"), 0x2F2F2F, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_ERROR, wxT("Error"), 0xFF0000, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_UNDEFINED, wxT("Undefined"), 0x32CC32, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_LINE_NUMBERS, wxT("Line numbers"), 0x000000, 0xC0C0C0, TWE_FACE, 10, 0, 56, 31},
    {TWE_STYLE_BRACE_HILIGHT, wxT("Brace hilight"), 0x0000FF, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_BRACE_MISMATCH, wxT("Brace mismatch"), 0xFF0000, 0xFFFFFF, TWE_FACE, 10, 0, 60, 31},
    {TWE_STYLE_CONTROL_CHARACTER, wxT("Control character"), 0x000000, 0xFFFFFF, TWE_FACE, 10, 0, 60,
     31},
    {TWE_STYLE_INDENT_GUIDE, wxT("Indent guide"), 0x808080, 0xFFFFFF, TWE_FACE, 10, 0, 60, 3},
    {TWE_STYLE_SELECTION_COLOUR, wxT("Selection colour"), 0xFFFFFF, 0xC0C0C0, TWE_NOFACE, 0, 0, 56,
     3},
    {TWE_STYLE_WHITESPACE_COLOUR, wxT("Whitespace colour"), 0x000000, 0xFFFFFF, TWE_NOFACE, 0, 0,
     62, 3},
    {TWE_STYLE_EDGE_COLOUR, wxT("Edge colour"), 0xC0C0C0, 0xFFFFFF, TWE_NOFACE, 0, 0, 60, 1},
    {TWE_STYLE_CARET_COLOUR, wxT("Caret colour"), 0x000000, 0xF9F9F9, TWE_NOFACE, 0, 0, 56, 3},
    {TWE_STYLE_FOLD_MARGIN_COLOUR, wxT("Fold margin colour"), 0xE0E0E0, 0xFFFFFF, TWE_NOFACE, 0, 0,
     56, 3},
    {TWE_STYLE_INDICATOR_0, wxT("Indicator 0"), 0x007F00, 0xFFFFFF, TWE_NOFACE, 0, 1, 28, 33},
    {TWE_STYLE_INDICATOR_1, wxT("Indicator 1"), 0x0000FF, 0xFFFFFF, TWE_NOFACE, 0, 2, 28, 33},
    {TWE_STYLE_INDICATOR_2, wxT("Indicator 2"), 0xFF0000, 0xFFFFFF, TWE_NOFACE, 0, 0, 28, 33},
    {TWE_STYLE_BOOKMARK_MARKER, wxT("Bookmark marker"), 0x000000, 0x33AA55, TWE_NOFACE, 0, 1, 24,
     35},
    {TWE_STYLE_FOLDER_END_MARKER, wxT("Folder End Marker"), 0xFFFFFF, 0x808080, TWE_NOFACE, 0, 13,
     24, 35},
    {TWE_STYLE_FOLDER_OPEN_MID_MARKER, wxT("Folder Open Mid Marker"), 0xFFFFFF, 0x808080,
     TWE_NOFACE, 0, 15, 24, 35},
    {TWE_STYLE_FOLDER_OPEN_MID_TAIL_MARKER, wxT("Folder Open Mid Tail Marker"), 0xFFFFFF, 0x808080,
     TWE_NOFACE, 0, 11, 24, 35},
    {TWE_STYLE_FOLDER_TAIL_MARKER, wxT("Folder Tail Marker"), 0xFFFFFF, 0x808080, TWE_NOFACE, 0, 10,
     24, 35},
    {TWE_STYLE_FOLDER_SUB_MARKER, wxT("Folder Sub Marker"), 0xFFFFFF, 0x808080, TWE_NOFACE, 0, 9,
     24, 35},
    {TWE_STYLE_FOLDER_MARKER, wxT("Folder Marker"), 0xFFFFFF, 0x808080, TWE_NOFACE, 0, 12, 24, 35},
    {TWE_STYLE_FOLDER_OPEN_MARKER, wxT("Folder Open Marker"), 0xFFFFFF, 0x808080, TWE_NOFACE, 0, 14,
     24, 35},
};

#undef TWE_FACE
#undef TWE_NOFACE

// The looks of the folder markers. Each cell: symbol, foreground, background.
struct FoldMarkerCell
{
    // Passed through SetMarker into the font attribute word of the marker's style.
    int symbol;
    int foreground;
    int background;
};

// The marker number each column of FOLD_MARKER_LOOKS belongs to. The two arrays are read with the
// same index, so reordering one means reordering the other.
const int FOLD_MARKER_ORDER[] = {31, 30, 29, 28, 25, 26, 27};

// The first index is the look, 0 to 3, as the fold margin preference stores it, so the rows can't
// change places without changing what saved preferences mean. For example, look 2, column 1 gives
// marker 30 symbol 12 in 0xFFFFFF on 0x808080.
const FoldMarkerCell FOLD_MARKER_LOOKS[4][7] = {
    // Arrows
    {{6, 0x000000, 0x000000},
     {23, 0x000000, 0x000000},
     {5, 0x000000, 0x000000},
     {5, 0x000000, 0x000000},
     {23, 0x000000, 0xFFFFFF},
     {6, 0x000000, 0xFFFFFF},
     {5, 0x000000, 0x000000}},
    // Circles
    {{20, 0xFFFFFF, 0x404040},
     {18, 0xFFFFFF, 0x404040},
     {9, 0xFFFFFF, 0x404040},
     {16, 0xFFFFFF, 0x404040},
     {19, 0xFFFFFF, 0x404040},
     {21, 0xFFFFFF, 0x404040},
     {17, 0xFFFFFF, 0x404040}},
    // Squares
    {{14, 0xFFFFFF, 0x808080},
     {12, 0xFFFFFF, 0x808080},
     {9, 0xFFFFFF, 0x808080},
     {10, 0xFFFFFF, 0x808080},
     {13, 0xFFFFFF, 0x808080},
     {15, 0xFFFFFF, 0x808080},
     {11, 0xFFFFFF, 0x808080}},
    // Plus minus
    {{7, 0xFFFFFF, 0x000000},
     {8, 0xFFFFFF, 0x000000},
     {5, 0xFFFFFF, 0x000000},
     {5, 0xFFFFFF, 0x000000},
     {5, 0xFFFFFF, 0x000000},
     {5, 0xFFFFFF, 0x000000},
     {5, 0xFFFFFF, 0x000000}},
};

// The control's predefined styles and whether their use-default parts are
// forced from style 0.
struct PredefinedStyle
{
    // The style's id in this table.
    int id;
    // The control's own style number that receives the look.
    int stcStyle;
    // True writes the use-default parts out with style 0's values; false leaves them as
    // StyleClearAll set them.
    bool force;
};

// Applied by UpdateEditor after StyleClearAll, which would otherwise overwrite them. An id the
// table lacks is passed over.
const PredefinedStyle PREDEFINED_STYLES[] = {
    {TWE_STYLE_LINE_NUMBERS, wxSTC_STYLE_LINENUMBER, true},
    {TWE_STYLE_BRACE_HILIGHT, wxSTC_STYLE_BRACELIGHT, false},
    {TWE_STYLE_BRACE_MISMATCH, wxSTC_STYLE_BRACEBAD, false},
    {TWE_STYLE_CONTROL_CHARACTER, wxSTC_STYLE_CONTROLCHAR, false},
    {TWE_STYLE_INDENT_GUIDE, wxSTC_STYLE_INDENTGUIDE, true},
};

// The debugger's breakpoint and current-line markers, defined on every update
// whatever the table holds.
const int BREAKPOINT_MARKER = 3;
// AddInitMarker accepts 3 and 4 as well, but UpdateEditor defines these two after the table's
// markers, so the symbol and background given here win.
const int CURRENT_LINE_MARKER = 4;

// The program-wide defaults from which Create fills each new table. Tables hold copies, so a
// change here reaches an existing one only through AddMissingDefaults or ResetToDefaults.
struct DefaultTable
{
    // Empty until Init runs for the first time; changed afterwards by the AddInit functions and
    // RemoveInitStyle.
    TwEditorStyleMap styles;
    // A record with its constructor's values; nothing in this file assigns to it. The getters
    // answer from it when they find no record.
    TwEditorStyleRecord fallback;
};

// The table is a local static, built on the first call, so code that runs during static
// initialization elsewhere can use it without depending on the order of source files.
DefaultTable& Defaults()
{
    static DefaultTable table;
    return table;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and sharing

TwEditorStyles::TwEditorStyles(bool create)
{
    // Must come before Create, which copies whatever the default table holds at that moment.
    Init();
    if (create)
        Create();
}

// Hands the other table to the base class and copies no records itself. Copy is the call that
// duplicates the contents.
TwEditorStyles::TwEditorStyles(const TwEditorStyles& other) : TwEditorPrefBase(other)
{
    Init();
}

// Fills the default table once, on the first construction. The test is for an empty table, so a
// style registered before any TwEditorStyles exists would keep the built-in rows from being
// loaded: construct a table first, then call the AddInit functions.
void TwEditorStyles::Init()
{
    DefaultTable& defaults = Defaults();
    if (!defaults.styles.empty())
        return;
    for (const DefaultStyleRow& row : DEFAULT_STYLES) {
        TwEditorStyleRecord record;
        record.m_name = row.name;
        record.m_foreground = row.foreground;
        record.m_background = row.background;
        record.m_faceName = row.faceName;
        record.m_size = row.size;
        record.m_fontAttr = row.fontAttr;
        record.m_useDefault = row.useDefault;
        record.m_uses = row.uses;
        // The rows are in ascending id order, so the end is the right hint for each insertion. A
        // row out of order would still land in its place, only more slowly.
        defaults.styles.emplace_hint(defaults.styles.end(), row.id, record);
    }
}

// Gives this object data of its own. Others that shared the former data keep it, because UnRef
// only drops this object's reference.
bool TwEditorStyles::Create()
{
    UnRef();
    auto* data = new TwEditorStyles_RefData;
    data->m_styles = Defaults().styles;
    data->m_fallback = Defaults().fallback;
    // Assigned directly and not through Ref: reference data starts with a count of one, and that
    // one belongs to this object.
    m_refData = data;
    return true;
}

// Shares the other table instead of copying it. The setters write straight into the shared data
// without detaching, so a change through either object then shows in both. Answers true even when
// the other has no data.
bool TwEditorStyles::Create(const TwEditorStyles& other)
{
    Ref(other);
    return true;
}

// Copies the contents into the data this object already holds, so objects sharing that data see
// the new styles too. Without data it creates some first; a source without data changes nothing.
void TwEditorStyles::Copy(const TwEditorStyles& other)
{
    // Two objects on the same data are already equal, so there is nothing to copy.
    if (!other.Data() || other.Data() == Data())
        return;
    if (!Data())
        Create();
    Data()->m_styles = other.Data()->m_styles;
    Data()->m_fallback = other.Data()->m_fallback;
}

// Goes through Copy and not Create, so that the sharing stays intact and the objects on the same
// data are reset together. Registered init styles count as defaults here, and styles missing from
// the default table disappear.
void TwEditorStyles::ResetToDefaults()
{
    if (!Data())
        return;
    Copy(TwEditorStyles(true));
}

// Compares the style records by value and leaves the fallback record out. A table without data
// equals nothing, not even another one without data.
bool TwEditorStyles::IsEqualTo(const TwEditorStyles& other) const
{
    if (!Data() || !other.Data())
        return false;
    return Data()->m_styles == other.Data()->m_styles;
}

// Created on first use, with the defaults as they stand then. The caller gets the table itself, so
// changes are seen by whoever uses it.
TwEditorStyles& TwEditorStyles::GetGlobalStyles()
{
    static TwEditorStyles table(true);
    return table;
}

// ---------------------------------------------------------------------------
// Lookup

TwEditorStyleRecord* TwEditorStyles::Record(int id) const
{
    if (!Data())
        return nullptr;
    const auto it = Data()->m_styles.find(id);
    return it == Data()->m_styles.end() ? nullptr : &it->second;
}

// Always answers a usable record: the table's default text, else the table's fallback, else,
// without data, the program-wide fallback.
const TwEditorStyleRecord& TwEditorStyles::Style0() const
{
    const TwEditorStyleRecord* style0 = Record(TWE_STYLE_DEFAULT_TEXT);
    if (style0)
        return *style0;
    return Data() ? Data()->m_fallback : Defaults().fallback;
}

// Answers the position in ascending id order, not the id: the lowest id gives 0, the next one 1.
// Returns -1 when the id is absent or there is no data.
int TwEditorStyles::FindStyle(int id) const
{
    if (!Data())
        return -1;
    const TwEditorStyleMap& styles = Data()->m_styles;
    const auto it = styles.find(id);
    return it == styles.end() ? -1 : static_cast<int>(std::distance(styles.begin(), it));
}

// Answers the id, unlike FindStyle. The comparison is exact, and if two styles share a name the
// one with the lower id is found.
int TwEditorStyles::FindStyleByName(const wxString& name) const
{
    if (!Data())
        return -1;
    for (const auto& entry : Data()->m_styles)
        if (entry.second.m_name == name)
            return entry.first;
    return -1;
}

std::vector<int> TwEditorStyles::GetStylesArray(bool getAll) const
{
    std::vector<int> ids;
    if (!Data())
        return ids;
    for (const auto& entry : Data()->m_styles) {
        // The ids come in ascending order, so the first one above 9999 ends the list; without
        // getAll the later ones are left out.
        if (!getAll && entry.first > 9999)
            break;
        ids.push_back(entry.first);
    }
    return ids;
}

const TwEditorStyleRecord* TwEditorStyles::GetStyle(int id) const
{
    return Record(id);
}

// Swaps in the whole style 0 record when at least one of the given bits is set, so ask for one
// part at a time. If style 0 is missing the answer is null, and the getters then use the
// program-wide fallback value. Style 0's own mask isn't looked at.
const TwEditorStyleRecord* TwEditorStyles::GetStyleUseDefault(int id, int useDefaultBits) const
{
    const TwEditorStyleRecord* record = Record(id);
    if (record && (record->m_useDefault & useDefaultBits))
        return Record(TWE_STYLE_DEFAULT_TEXT);
    return record;
}

namespace {
// The record a getter reads: through the use-default rule or the style's own.
const TwEditorStyleRecord* Source(const TwEditorStyles& styles, int id, bool useDefault, int bit)
{
    return useDefault ? styles.GetStyleUseDefault(id, bit) : styles.GetStyle(id);
}
} // namespace

int TwEditorStyles::GetForeground(int id, bool useDefault) const
{
    const TwEditorStyleRecord* record = Source(*this, id, useDefault, TWE_STYLE_DEF_FORE);
    return record ? record->m_foreground : Defaults().fallback.m_foreground;
}

int TwEditorStyles::GetBackground(int id, bool useDefault) const
{
    const TwEditorStyleRecord* record = Source(*this, id, useDefault, TWE_STYLE_DEF_BACK);
    return record ? record->m_background : Defaults().fallback.m_background;
}

wxString TwEditorStyles::GetFaceName(int id, bool useDefault) const
{
    const TwEditorStyleRecord* record = Source(*this, id, useDefault, TWE_STYLE_DEF_FACE);
    return record ? record->m_faceName : Defaults().fallback.m_faceName;
}

int TwEditorStyles::GetSize(int id, bool useDefault) const
{
    const TwEditorStyleRecord* record = Source(*this, id, useDefault, TWE_STYLE_DEF_SIZE);
    return record ? record->m_size : Defaults().fallback.m_size;
}

int TwEditorStyles::GetFontAttr(int id, bool useDefault) const
{
    const TwEditorStyleRecord* record = Source(*this, id, useDefault, TWE_STYLE_DEF_ATTR);
    return record ? record->m_fontAttr : Defaults().fallback.m_fontAttr;
}

// Unlike the getters around it, this answers an empty string for an unknown id and not the
// fallback's name.
wxString TwEditorStyles::GetStyleName(int id) const
{
    const TwEditorStyleRecord* record = Record(id);
    return record ? record->m_name : wxString();
}

int TwEditorStyles::GetUseDefault(int id) const
{
    const TwEditorStyleRecord* record = Record(id);
    return record ? record->m_useDefault : Defaults().fallback.m_useDefault;
}

int TwEditorStyles::GetStyleUses(int id) const
{
    const TwEditorStyleRecord* record = Record(id);
    return record ? record->m_uses : Defaults().fallback.m_uses;
}

int TwEditorStyles::GetCaseForce(int id, bool useDefault) const
{
    return StyleCaseForce(GetFontAttr(id, useDefault));
}

// Each part is resolved by itself, so the face may come from style 0 while the attributes are the
// style's own. A table without data, or a font the system can't provide, gives a plain 10 point
// font of the modern family.
wxFont TwEditorStyles::GetFont(int id, bool useDefault) const
{
    const wxFont fallback(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                          wxString(), wxFONTENCODING_DEFAULT);
    if (!Data())
        return fallback;
    const int attr = GetFontAttr(id, useDefault);
    const wxFont font(GetSize(id, useDefault), wxFONTFAMILY_MODERN,
                      (attr & TWE_STYLE_ATTR_ITALIC) ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL,
                      (attr & TWE_STYLE_ATTR_BOLD) ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL,
                      (attr & TWE_STYLE_ATTR_UNDERLINE) != 0, GetFaceName(id, useDefault),
                      wxFONTENCODING_DEFAULT);
    return font.IsOk() ? font : fallback;
}

// ---------------------------------------------------------------------------
// Change

void TwEditorStyles::SetForeground(int id, int colour)
{
    if (TwEditorStyleRecord* record = Record(id))
        record->m_foreground = colour;
}

void TwEditorStyles::SetBackground(int id, int colour)
{
    if (TwEditorStyleRecord* record = Record(id))
        record->m_background = colour;
}

void TwEditorStyles::SetFaceName(int id, const wxString& faceName)
{
    if (TwEditorStyleRecord* record = Record(id))
        record->m_faceName = faceName;
}

void TwEditorStyles::SetSize(int id, int size)
{
    if (TwEditorStyleRecord* record = Record(id))
        record->m_size = size;
}

void TwEditorStyles::SetFontAttr(int id, int fontAttr)
{
    if (TwEditorStyleRecord* record = Record(id))
        record->m_fontAttr = fontAttr;
}

// Changes only the given bits: setting 4 on a mask of 56 gives 60, and clearing 4 from 60 gives 56
// again.
void TwEditorStyles::SetUseDefault(int id, int useDefaultBits, bool set)
{
    if (TwEditorStyleRecord* record = Record(id)) {
        if (set)
            record->m_useDefault |= useDefaultBits;
        else
            record->m_useDefault &= ~useDefaultBits;
    }
}

void TwEditorStyles::SetCase(int id, int letterCase)
{
    if (!Data())
        return;
    int attr = 0;
    // Starts from the word that shows, which may be style 0's, and stores the result as the
    // style's own. The other attributes on display are thus carried into the style along with the
    // case.
    if (StyleAttrWithCase(GetFontAttr(id, true), letterCase, &attr))
        SetFontAttr(id, attr);
}

// Takes over face, size, bold, italic and underline. The attribute word is built from zero, so
// letter case, hidden and end-of-line filling are lost; a slanted font counts as italic.
void TwEditorStyles::SetFont(int id, const wxFont& font)
{
    if (!Data() || !font.IsOk())
        return;
    SetFaceName(id, font.GetFaceName());
    SetSize(id, font.GetPointSize());
    int attr = 0;
    if (font.GetWeight() == wxFONTWEIGHT_BOLD)
        attr |= TWE_STYLE_ATTR_BOLD;
    if (font.GetStyle() != wxFONTSTYLE_NORMAL)
        attr |= TWE_STYLE_ATTR_ITALIC;
    if (font.GetUnderlined())
        attr |= TWE_STYLE_ATTR_UNDERLINE;
    SetFontAttr(id, attr);
}

// Accepts markers 0 to 31 and ignores others. It changes the table only: the style must exist
// already, and an editor shows the change after UpdateEditor.
void TwEditorStyles::SetMarker(int marker, int symbol, const wxColour& foreground,
                               const wxColour& background)
{
    if (marker < 0 || marker >= 32)
        return;
    const int id = TWE_STYLE_MARKER_FIRST + marker;
    SetFontAttr(id, symbol);
    SetForeground(id, ColourToInt(foreground));
    SetBackground(id, ColourToInt(background));
}

// True when a style was there to remove. Removing default text is possible; Style0 then answers
// the fallback record.
bool TwEditorStyles::RemoveStyle(int id)
{
    return Data() && Data()->m_styles.erase(id) > 0;
}

// ---------------------------------------------------------------------------
// The program-wide default table

bool TwEditorStyles::AddInitStyle(int id, const TwEditorStyleRecord& record)
{
    const auto result = Defaults().styles.insert_or_assign(id, record);
    // True for a new id, false when an existing default was replaced. The record is stored either
    // way, so false is no failure.
    return result.second;
}

bool TwEditorStyles::AddInitIndicator(int indicator, const wxString& name, int foreground,
                                      int indicatorStyle)
{
    // UpdateEditor sets indicators 0 to 2 only, so a higher number would have no effect.
    if (indicator < 0 || indicator > 2)
        return false;
    TwEditorStyleRecord record;
    record.m_name = name;
    record.m_foreground = foreground;
    record.m_fontAttr = indicatorStyle;
    // The same mask as in the built-in indicator rows. The background keeps the record's initial
    // value, as an indicator has no use for one.
    record.m_useDefault = 28;
    record.m_uses = TWE_STYLE_HAS_FORE | TWE_STYLE_HAS_SYMBOL;
    return AddInitStyle(TWE_STYLE_INDICATOR_FIRST + indicator, record);
}

// Registers markers 0 to 31, with the same mask of 24 as the built-in marker rows. False means
// either a number out of range or, as with AddInitStyle, a default that was replaced.
bool TwEditorStyles::AddInitMarker(int marker, const wxString& name, int symbol, int foreground,
                                   int background)
{
    if (marker < 0 || marker >= 32)
        return false;
    TwEditorStyleRecord record;
    record.m_name = name;
    record.m_foreground = foreground;
    record.m_background = background;
    record.m_fontAttr = symbol;
    record.m_useDefault = 24;
    record.m_uses = TWE_STYLE_HAS_FORE | TWE_STYLE_HAS_BACK | TWE_STYLE_HAS_SYMBOL;
    return AddInitStyle(TWE_STYLE_MARKER_FIRST + marker, record);
}

// Tables created earlier keep their copy of the style.
bool TwEditorStyles::RemoveInitStyle(int id)
{
    return Defaults().styles.erase(id) > 0;
}

// Brings a table created before an AddInit call up to date with the styles registered since,
// without touching the styles it has, changed or not.
void TwEditorStyles::AddMissingDefaults()
{
    if (!Data())
        return;
    for (const auto& entry : Defaults().styles)
        Data()->m_styles.insert(entry); // keeps an id the table holds already
}

// ---------------------------------------------------------------------------
// Colours

wxColour TwEditorStyles::IntToColour(int colour)
{
    return wxColour(static_cast<unsigned char>((colour >> 16) & 0xFF),
                    static_cast<unsigned char>((colour >> 8) & 0xFF),
                    static_cast<unsigned char>(colour & 0xFF), wxALPHA_OPAQUE);
}

// The reverse of IntToColour: 35, 142, 107 gives 35 * 65536 + 142 * 256 + 107 = 2330219, which is
// 0x238E6B. Transparency is lost, and an invalid colour becomes 0, that is black.
int TwEditorStyles::ColourToInt(const wxColour& colour)
{
    if (!colour.IsOk())
        return 0;
    return colour.Red() * 65536 + colour.Green() * 256 + colour.Blue();
}

// ---------------------------------------------------------------------------
// Text form and configuration

wxString TwEditorStyles::GetStyleString(int id) const
{
    if (!Data())
        return wxString();
    const TwEditorStyleRecord* record = Record(id);
    if (!record) // every part from the fallback values
        return FormatStyleString(Data()->m_fallback, Data()->m_fallback);
    // Style0 answers the fallback when default text was removed, so there is a record to compare
    // with in that case too.
    return FormatStyleString(*record, Style0());
}

// Takes the configuration key, for example "Keyword_1", and looks up "Keyword 1". Returns the
// messages for what could not be read, empty when all went well. Without data it also returns an
// empty string, although nothing was read.
wxString TwEditorStyles::ParseStyle(const wxString& name, const wxString& styleString)
{
    if (!Data())
        return wxString();
    const wxString displayName = StyleKeyToName(name);
    const int id = FindStyleByName(displayName);
    TwEditorStyleRecord* record = Record(id);
    // Tests the id as well as the record, since -1 is the answer for an unknown name.
    if (id < 0 || !record)
        return UnknownStyleNameMessage(displayName);
    // For default text itself the record and Style0 are the same object, which ParseStyleString
    // allows.
    return ParseStyleString(styleString, id, displayName, *record, Style0());
}

// Writes one entry per style, for example "Keyword 1" under "/a" as "/a/Keyword_1". With flags 0
// everything is written; otherwise styles whose text equals the default's are skipped.
void TwEditorStyles::SaveConfig(wxConfigBase& config, const wxString& path, int flags) const
{
    if (!Data())
        return;
    wxString prefix = path;
    if (!prefix.EndsWith(wxT("/")))
        prefix += wxT("/");
    // A fresh table with the current program-wide defaults, including registered init styles. The
    // comparison is made on the written form, so only differences that would reach the file count.
    const TwEditorStyles defaults(true);
    for (int id : GetStylesArray(true)) {
        const wxString value = GetStyleString(id);
        if (flags != 0 && defaults.GetStyleString(id) == value)
            continue;
        config.Write(prefix + StyleNameToKey(GetStyleName(id)), value);
    }
}

// Reads the entries over the present styles; a style without an entry keeps what it holds. Returns
// the messages even when the user had the entries repaired, and leaves the configuration's current
// path as it found it.
wxString TwEditorStyles::LoadConfig(wxConfigBase& config, const wxString& path, wxWindow* parent)
{
    if (!Data())
        return wxString();
    const wxString oldPath = config.GetPath();
    wxString group = path;
    // Drops trailing slashes but keeps a lone one, the root: "/a//" becomes "/a" and "/" stays
    // "/".
    while (group.length() > 1 && group.EndsWith(wxT("/")))
        group.RemoveLast();
    // The entries below are read and tested by bare key, so they depend on this path being current
    // until the last of them has been looked at.
    config.SetPath(group);

    wxString messages;
    wxString entry;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(entry, cookie); more;
         more = config.GetNextEntry(entry, cookie)) {
        wxString value;
        if (config.Read(entry, &value))
            messages += ParseStyle(entry, value);
    }
    // What the styles the file lacks hold now is their default, so that
    // saving one nobody changed is no change (another editor's stays).
    for (int id : GetStylesArray(true)) {
        const wxString key = StyleNameToKey(GetStyleName(id));
        if (!config.HasEntry(key))
            NoteConfigDefault(config, key, GetStyleString(id));
    }

    if (!messages.empty()) {
        const int answer = GenericMessageBox(
            _("Error loading editor config data, would you like to repair it?\n\n") + messages,
            _("Config load error"), wxYES_NO, parent);
        if (answer == wxYES) {
            // Back to the caller's path first, because the group may be given relative to it, and
            // so that the group being deleted is not the current one.
            config.SetPath(oldPath);
            // Deleting the group gets rid of entries with unknown names, which saving alone would
            // leave in place to be reported again at the next load.
            if (config.HasGroup(group))
                config.DeleteGroup(group);
            // Flags 0 writes every style, so the repaired group is complete. Options that failed
            // to parse are saved with the values the table kept for them.
            SaveConfig(config, path, 0);
        }
    }
    // Needed on the paths without a repair; after one the path is already back.
    config.SetPath(oldPath);
    return messages;
}

// ---------------------------------------------------------------------------
// Applying to an editor

void TwEditorStyles::SetEditorStyle(int stcStyle, int id, TwEditor* editor, bool force) const
{
    if (!Data() || !editor || !Record(id))
        return;
    const int uses = GetStyleUses(id);
    const int def = GetUseDefault(id);
    // A part is written when the style has it and it is either the style's own or forced.
    const auto wanted = [&](int hasBit, int defBit) {
        return (uses & hasBit) && (force || !(def & defBit));
    };

    if (wanted(TWE_STYLE_HAS_FORE, TWE_STYLE_DEF_FORE))
        editor->StyleSetForeground(stcStyle, IntToColour(GetForeground(id, true)));
    if (wanted(TWE_STYLE_HAS_BACK, TWE_STYLE_DEF_BACK))
        editor->StyleSetBackground(stcStyle, IntToColour(GetBackground(id, true)));
    if (wanted(TWE_STYLE_HAS_FACE, TWE_STYLE_DEF_FACE))
        editor->StyleSetFaceName(stcStyle, GetFaceName(id, true));
    if (wanted(TWE_STYLE_HAS_SIZE, TWE_STYLE_DEF_SIZE))
        editor->StyleSetSize(stcStyle, GetSize(id, true));
    if (wanted(TWE_STYLE_HAS_ATTR, TWE_STYLE_DEF_ATTR)) {
        const int attr = GetFontAttr(id, true);
        editor->StyleSetBold(stcStyle, (attr & TWE_STYLE_ATTR_BOLD) != 0);
        editor->StyleSetUnderline(stcStyle, (attr & TWE_STYLE_ATTR_UNDERLINE) != 0);
        editor->StyleSetItalic(stcStyle, (attr & TWE_STYLE_ATTR_ITALIC) != 0);
        // The stored bit means hidden and the control asks for visible, hence the reversed test.
        editor->StyleSetVisible(stcStyle, (attr & TWE_STYLE_ATTR_HIDDEN) == 0);
        editor->StyleSetEOLFilled(stcStyle, (attr & TWE_STYLE_ATTR_EOLFILLED) != 0);
        editor->StyleSetCase(stcStyle, GetCaseForce(id, true));
    }
}

// Brings the whole control in line with this table. Not const: the editor's fold margin preference
// is written into the table's markers on the way.
void TwEditorStyles::UpdateEditor(TwEditor* editor)
{
    if (!Data() || !editor)
        return;

    // The order matters: StyleClearAll copies the control's default style to all its other styles,
    // so the default must be set before it and every particular style after it. Styles a caller
    // set earlier are wiped and must be applied again.
    if (Record(TWE_STYLE_DEFAULT_TEXT))
        SetEditorStyle(wxSTC_STYLE_DEFAULT, TWE_STYLE_DEFAULT_TEXT, editor, true);
    editor->StyleClearAll();

    for (const PredefinedStyle& predefined : PREDEFINED_STYLES)
        if (Record(predefined.id))
            SetEditorStyle(predefined.stcStyle, predefined.id, editor, predefined.force);

    const auto fore = [this](int id) { return IntToColour(GetForeground(id, true)); };
    const auto back = [this](int id) { return IntToColour(GetBackground(id, true)); };
    // Here and below, a colour whose style was removed from the table is left as the control has
    // it.
    if (Record(TWE_STYLE_SELECTION_COLOUR)) {
        editor->SetSelForeground(true, fore(TWE_STYLE_SELECTION_COLOUR));
        editor->SetSelBackground(true, back(TWE_STYLE_SELECTION_COLOUR));
    }
    if (Record(TWE_STYLE_EDGE_COLOUR))
        editor->SetEdgeColour(fore(TWE_STYLE_EDGE_COLOUR));
    if (Record(TWE_STYLE_CARET_COLOUR)) {
        editor->SetCaretForeground(fore(TWE_STYLE_CARET_COLOUR));
        editor->SetCaretLineBackground(back(TWE_STYLE_CARET_COLOUR));
    }
    if (Record(TWE_STYLE_FOLD_MARGIN_COLOUR)) {
        editor->SetFoldMarginColour(true, fore(TWE_STYLE_FOLD_MARGIN_COLOUR));
        editor->SetFoldMarginHiColour(true, back(TWE_STYLE_FOLD_MARGIN_COLOUR));
    }
    if (Record(TWE_STYLE_WHITESPACE_COLOUR)) {
        editor->SetWhitespaceForeground(true, fore(TWE_STYLE_WHITESPACE_COLOUR));
        editor->SetWhitespaceBackground(true, back(TWE_STYLE_WHITESPACE_COLOUR));
    }

    // The indicators are set through the control's indicator calls (no style
    // bits are reserved for them in the style bytes).
    for (int n = 0; n <= 2; ++n) {
        const int id = TWE_STYLE_INDICATOR_FIRST + n;
        if (!Record(id))
            continue;
        // Read without the use-default rule, since this word is an indicator style. Style 0's word
        // holds font attributes and would make no sense here.
        editor->IndicatorSetStyle(n, GetFontAttr(id, false));
        editor->IndicatorSetForeground(n, IntToColour(GetForeground(id, false)));
    }

    // Must run before the marker loop, which passes the look on to the control. It replaces the
    // table's own settings for markers 25 to 31; a preference outside 0 to 3 leaves them alone.
    if (editor->GetRefData() && editor->GetPrefs().IsOk())
        SetFoldMarkerStyle(editor->GetPrefs().GetPrefInt(TWE_PREF_FOLD_MARGIN_STYLE));

    for (int id : GetStylesArray(true)) {
        if (id < TWE_STYLE_MARKER_FIRST || id > TWE_STYLE_MARKER_LAST)
            continue;
        // The marker number is the distance from the first marker id. As with the indicators, the
        // style's own values are used, because the attribute word is a symbol.
        editor->MarkerDefine(id - TWE_STYLE_MARKER_FIRST, GetFontAttr(id, false),
                             IntToColour(GetForeground(id, false)),
                             IntToColour(GetBackground(id, false)));
    }

    // After the loop on purpose, so that the table can't change the symbol or background of these
    // two.
    editor->MarkerDefine(BREAKPOINT_MARKER, wxSTC_MARK_CIRCLE);
    editor->MarkerSetBackground(BREAKPOINT_MARKER, wxColour(255, 0, 0));
    editor->MarkerDefine(CURRENT_LINE_MARKER, wxSTC_MARK_ARROW);
    editor->MarkerSetBackground(CURRENT_LINE_MARKER, wxColour(255, 255, 255));
    // The fonts may be new: the line height follows them.
    editor->FitLineHeightToText();
}

// Writes one of the four looks into the table's fold markers; the control shows it after
// UpdateEditor. An unknown look is refused before any marker is changed. True doesn't promise that
// all seven changed, since SetMarker skips markers the table lacks.
bool TwEditorStyles::SetFoldMarkerStyle(int look)
{
    if (look < 0 || look > 3)
        return false;
    for (int i = 0; i < 7; ++i) {
        const FoldMarkerCell& cell = FOLD_MARKER_LOOKS[look][i];
        SetMarker(FOLD_MARKER_ORDER[i], cell.symbol, IntToColour(cell.foreground),
                  IntToColour(cell.background));
    }
    return true;
}
