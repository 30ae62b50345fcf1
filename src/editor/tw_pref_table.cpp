// The built-in preference definitions and the value text rules.
#include "editor/tw_pref_table.h"

#include "ui/command_ids.h"

#include <wx/crt.h>

#include <climits>

// Holds the default, kind and limits of the built-in preferences, and the functions that turn
// values into text, text into numbers and numbers into permitted numbers. A definition is found by
// its position, so the rows must stand in the order of the index enum, while the range table
// carries the index in each row and is searched, so its rows may stand in any order. Clamping asks
// for the range first and then looks up the row again for the rule that mends a value outside it.
// Both tables are constant and the functions keep no state between calls. The check below compares
// the first and last index with their command ids: a preference inserted into the enum shifts the
// last index and stops the build until the ids follow.
static_assert(ID_TWE_PREF_HIGHLIGHT_SYNTAX == 100 + TWE_PREF_HIGHLIGHT_SYNTAX &&
                  ID_TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR ==
                      100 + TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR,
              "preference n is the command 100 + n");

namespace {
constexpr int INT = TWE_PREF_FLAG_INT;
constexpr int BOOL = TWE_PREF_FLAG_BOOL;
// A string has no bit of its own: it is known by the absence of both INT and BOOL, so testing
// flags against this constant would never match.
constexpr int STRING = 0;
// Combined with a kind by "|", which leaves the kind bit readable: BOOL | NOT_SAVED is 0x2 | 0x8 =
// 0xA, and the BOOL test still succeeds.
constexpr int NOT_SAVED = TWE_PREF_FLAG_NOT_SAVED;
} // namespace

// clang-format off
const TwPrefDefinition TWE_PrefDefinitions[TWE_PREF__MAX] = {
    {"Highlight Syntax",                  1,         nullptr, BOOL},
    {"Highlight Preprocessor",            1,         nullptr, BOOL},
    {"Highlight Braces",                  1,         nullptr, BOOL},
    {"Load Init Language",                1,         nullptr, BOOL},
    {"Load Unicode",                      0,         nullptr, INT},
    {"Wrap Mode",                         0,         nullptr, INT},
    {"Wrap Visual Flags",                 1,         nullptr, INT},
    {"Wrap Visual Flags Location",        0,         nullptr, INT},
    {"Wrap Start Indent",                 0,         nullptr, INT},
    {"Zoom",                              0,         nullptr, INT},
    {"View EOL",                          0,         nullptr, BOOL},
    {"View Whitespace",                   0,         nullptr, INT},
    {"Indent Guides",                     1,         nullptr, BOOL},
    {"Edge Mode",                         1,         nullptr, INT},
    {"Edge Column",                       80,        nullptr, INT},
    {"View Line Margin",                  0,         nullptr, BOOL},
    // Shown by default: breakpoints are set and seen, and the debugger's
    // line marked, in this margin.
    {"View Marker Margin",                1,         nullptr, BOOL},
    {"View Fold Margin",                  1,         nullptr, BOOL},
    {"Use Tabs",                          0,         nullptr, BOOL},
    {"Tab Indents",                       1,         nullptr, BOOL},
    {"Tab Width",                         4,         nullptr, INT},
    {"Indent Width",                      4,         nullptr, INT},
    {"BackSpace Unindents",               1,         nullptr, BOOL},
    {"Auto Indent",                       1,         nullptr, BOOL},
    {"Caret Line Visible",                1,         nullptr, BOOL},
    {"Caret Width",                       1,         nullptr, INT},
    {"Caret Period",                      500,       nullptr, INT},
    {"Caret Policy X",                    13,        nullptr, INT},
    {"Caret Policy Y",                    13,        nullptr, INT},
    {"Caret Slop X",                      1,         nullptr, INT},
    {"Caret Slop Y",                      1,         nullptr, INT},
    {"Visible Policy",                    5,         nullptr, INT},
    {"Visible Slop",                      1,         nullptr, INT},
    // LF: the line end of this platform's files (CR LF was Windows').
    {"EOL Mode",                          2,         nullptr, INT},
    {"Selection mode",                    -1,        nullptr, INT},
    {"Print Magnification",               -2,        nullptr, INT},
    {"Print Colour Mode",                 3,         nullptr, INT},
    {"Print Wrap Mode",                   1,         nullptr, INT},
    {"Print Linenumbers",                 0,         nullptr, INT},
    {"Fold Flags",                        20,        nullptr, INT},
    {"Fold Styles",                       1023,      nullptr, INT},
    {"Fold Margin Style",                 2,         nullptr, INT},
    {"Buffered Draw",                     1,         nullptr, BOOL},
    // On: the control's one-phase drawing paints each line's background over
    // the long-line guide, which then shows only below the last line.
    {"Two Phase Draw",                    1,         nullptr, BOOL},
    {"Layout Cache",                      2,         nullptr, INT},
    {"Use Antialiasing",                  1,         nullptr, BOOL},
    {"Save Remove Trailing Whitespace",   0,         nullptr, BOOL},
    {"Save Convert EOL",                  0,         nullptr, BOOL},
    {"Horizontal Scrollbar",              1,         nullptr, BOOL | NOT_SAVED},
    {"Vertical Scrollbar",                1,         nullptr, BOOL | NOT_SAVED},
    {"Margin0 Type",                      1,         nullptr, INT | NOT_SAVED},
    {"Margin1 Type",                      0,         nullptr, INT | NOT_SAVED},
    {"Margin2 Type",                      0,         nullptr, INT | NOT_SAVED},
    {"Margin0 Width",                     -1,        nullptr, INT | NOT_SAVED},
    {"Margin1 Width",                     16,        nullptr, INT | NOT_SAVED},
    {"Margin2 Width",                     16,        nullptr, INT | NOT_SAVED},
    {"Margin0 Mask",                      0,         nullptr, INT | NOT_SAVED},
    {"Margin1 Mask",                      0x1ffffff, nullptr, INT | NOT_SAVED},
    // The fold markers' mask 0xfe000000, as the signed 32-bit value the control takes.
    {"Margin2 Mask",                      -33554432, nullptr, INT | NOT_SAVED},
    {"Margin0 Sensitive",                 0,         nullptr, BOOL | NOT_SAVED},
    {"Margin1 Sensitive",                 1,         nullptr, BOOL | NOT_SAVED},
    {"Margin2 Sensitive",                 1,         nullptr, BOOL | NOT_SAVED},
    {"Bookmark Margin1 DClick",           1,         nullptr, BOOL | NOT_SAVED},
    {"Auto Completion Stops",             0,         " ()[]{}<>:;.?", STRING | NOT_SAVED},
    {"Auto Completion Separator",         32,        nullptr, INT | NOT_SAVED},
    {"Auto Completion FillUps",           0,         "",      STRING | NOT_SAVED},
    {"Auto Completion Cancel at Start",   1,         nullptr, BOOL | NOT_SAVED},
    {"Auto Completion Choose Single",     1,         nullptr, BOOL | NOT_SAVED},
    {"Auto Completion Ignore Case",       0,         nullptr, BOOL | NOT_SAVED},
    {"Auto Completion Auto Hide",         1,         nullptr, BOOL | NOT_SAVED},
    {"Auto Completion Drop Rest of Word", 1,         nullptr, BOOL | NOT_SAVED},
    {"Auto Completion Type Separator",    63,        nullptr, INT | NOT_SAVED},
};
// clang-format on

namespace {
// How a value outside the range is brought back into it.
enum class OutOfRange
{
    Clamp,  // to the nearest limit (sizes, counts, times)
    Bits,   // the bits beyond the known ones are dropped (flag sets)
    Default // a choice no item stands for takes the default
};

// Ties limits to a preference by index rather than by position, so that preferences without a row
// (booleans, strings and the margin masks) can simply be left out.
struct RangeEntry
{
    int index;
    TwPrefRange range;
    OutOfRange rule;
};

constexpr OutOfRange CLAMP = OutOfRange::Clamp;
// A row with this rule needs a minimum of 0 and a maximum whose low bits are all set, such as 7,
// 31 or 1023, because the maximum itself serves as the mask.
constexpr OutOfRange BITS = OutOfRange::Bits;
// A row with this rule needs the preference's default to lie inside its range, since the default
// is returned without another check.
constexpr OutOfRange CHOICE = OutOfRange::Default;

// Where the preference dialog has a spin control, its range; choices run over
// their items; bit sets over their bits; widths and slops get a sane bound.
// clang-format off
const RangeEntry PREF_RANGES[] = {
    {TWE_PREF_LOAD_UNICODE,                   {0, 4},      CHOICE},
    {TWE_PREF_WRAP_MODE,                      {0, 3},      CHOICE},
    {TWE_PREF_WRAP_VISUAL_FLAGS,              {0, 7},      BITS},
    {TWE_PREF_WRAP_VISUAL_FLAGS_LOCATION,     {0, 3},      CHOICE},
    {TWE_PREF_WRAP_START_INDENT,              {0, 100},    CLAMP},
    {TWE_PREF_ZOOM,                           {-10, 20},   CLAMP},
    {TWE_PREF_VIEW_WHITESPACE,                {0, 3},      CHOICE},
    {TWE_PREF_EDGE_MODE,                      {0, 2},      CHOICE},
    {TWE_PREF_EDGE_COLUMN,                    {0, 255},    CLAMP},
    {TWE_PREF_TAB_WIDTH,                      {0, 32},     CLAMP},
    {TWE_PREF_INDENT_WIDTH,                   {0, 32},     CLAMP},
    {TWE_PREF_CARET_WIDTH,                    {0, 3},      CLAMP},
    {TWE_PREF_CARET_PERIOD,                   {0, 2000},   CLAMP},
    {TWE_PREF_CARET_POLICY_X,                 {0, 31},     BITS},
    {TWE_PREF_CARET_POLICY_Y,                 {0, 31},     BITS},
    {TWE_PREF_CARET_SLOP_X,                   {0, 1000},   CLAMP},
    {TWE_PREF_CARET_SLOP_Y,                   {0, 1000},   CLAMP},
    {TWE_PREF_VISIBLE_POLICY,                 {0, 15},     BITS},
    {TWE_PREF_VISIBLE_SLOP,                   {0, 1000},   CLAMP},
    {TWE_PREF_EOL_MODE,                       {0, 2},      CHOICE},
    {TWE_PREF_SELECTION_MODE,                 {-1, 3},     CHOICE},
    {TWE_PREF_PRINT_MAGNIFICATION,            {-20, 20},   CLAMP},
    {TWE_PREF_PRINT_COLOUR_MODE,              {0, 5},      CHOICE},
    {TWE_PREF_PRINT_WRAP_MODE,                {0, 3},      CHOICE},
    {TWE_PREF_PRINT_LINENUMBERS,              {0, 2},      CHOICE},
    {TWE_PREF_FOLD_FLAGS,                     {0, 0xFFFF}, BITS},
    {TWE_PREF_FOLD_STYLES,                    {0, 1023},   BITS},
    {TWE_PREF_FOLD_MARGIN_STYLE,              {0, 3},      CHOICE},
    {TWE_PREF_LAYOUT_CACHE,                   {0, 3},      CHOICE},
    {TWE_PREF_MARGIN0_TYPE,                   {0, 6},      CHOICE},
    {TWE_PREF_MARGIN1_TYPE,                   {0, 6},      CHOICE},
    {TWE_PREF_MARGIN2_TYPE,                   {0, 6},      CHOICE},
    {TWE_PREF_MARGIN0_WIDTH,                  {-1, 1000},  CLAMP},
    {TWE_PREF_MARGIN1_WIDTH,                  {-1, 1000},  CLAMP},
    {TWE_PREF_MARGIN2_WIDTH,                  {-1, 1000},  CLAMP},
    {TWE_PREF_AUTO_COMPLETION_SEPARATOR,      {0, 255},    CLAMP},
    {TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR, {0, 255},    CLAMP},
};
// clang-format on

const RangeEntry* FindRange(int index)
{
    // The first matching row wins, so a second row for the same index would have no effect.
    for (const RangeEntry& entry : PREF_RANGES)
        if (entry.index == index)
            return &entry;
    // Null is an ordinary answer here, and both callers handle it: booleans have no row either,
    // though they do have a range.
    return nullptr;
}
} // namespace

// Leaves `range` untouched when the answer is false, so a caller may use it only after true.
bool TwPrefValueRange(int index, TwPrefRange& range)
{
    // Must come before the flags are read, as the index is used directly as an array position
    // below.
    if (index < 0 || index >= TWE_PREF__MAX)
        return false;
    // Booleans get their range from their kind, so a new one needs no row in the range table.
    if (TWE_PrefDefinitions[index].flags & TWE_PREF_FLAG_BOOL) {
        range = {0, 1};
        return true;
    }
    if (const RangeEntry* entry = FindRange(index)) {
        range = entry->range;
        return true;
    }
    // Reached by strings and by the margin masks, whose values may use any bit of an int.
    return false;
}

int TwClampPrefInt(int index, int value)
{
    TwPrefRange range{0, 0};
    // Also lets an index outside the built-in table through unchanged, so the definitions are not
    // read with a bad index further down.
    if (!TwPrefValueRange(index, range) || (value >= range.min && value <= range.max))
        return value;
    const RangeEntry* entry = FindRange(index);
    // Only a boolean can be without a row at this point. It is clamped, so 5 becomes 1 and -3
    // becomes 0.
    const OutOfRange rule = entry ? entry->rule : OutOfRange::Clamp;
    switch (rule) {
    case OutOfRange::Bits:
        // For the wrap visual flags (0 to 7), 9 is binary 1001 and becomes 1. A negative value
        // also ends up in range: -1 becomes 7.
        return value & range.max;
    case OutOfRange::Default:
        // The nearest limit would be an unrelated item of the list: print colour mode 7 becomes
        // its default 3, not 5.
        return TWE_PrefDefinitions[index].number;
    case OutOfRange::Clamp:
        break;
    }
    // The value is known to be outside the range here, so not being below the minimum means it is
    // above the maximum: zoom 50 becomes 20, and -15 becomes -10.
    return value < range.min ? range.min : range.max;
}

wxString TwPrefDefaultText(const TwPrefDefinition& definition)
{
    // The pointer decides, not the flags or the length of the text. The number in a string
    // preference's row is therefore never printed.
    if (definition.text)
        return wxString::FromUTF8(definition.text);
    return wxString::Format("%d", definition.number);
}

// Reads in three steps, blanks, one sign, digits, and ignores whatever follows: " -12abc" gives
// -12, "0x1F" gives 0 and "+-5" gives 0, as only one sign is taken. It applies no preference
// range; that is the work of TwClampPrefInt.
int TwParsePrefInt(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    const wxString::const_iterator end = text.end();
    while (it != end && wxIsspace(*it))
        ++it;
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    // Wider than int, so that one more digit can be added to a value already at the cap before it
    // is cut back again.
    long long value = 0;
    for (; it != end && *it >= '0' && *it <= '9'; ++it) {
        const wxChar digit = *it;
        // Works on a plain character taken from the iterator, so that subtracting '0' yields the
        // digit's number.
        value = value * 10 + (digit - '0');
        // The cap is 2147483648, one above INT_MAX, because the magnitude of INT_MIN is that
        // large: "-2147483648" must come through exactly. Capping at each digit keeps a text of
        // any length from overflowing the sum.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturate, keep reading digits
    }
    if (negative)
        return static_cast<int>(-value < INT_MIN ? INT_MIN : -value);
    // Brings the extra one allowed by the cap back down: "2147483648" and "99999999999" both give
    // 2147483647.
    return static_cast<int>(value > INT_MAX ? INT_MAX : value);
}

// Since the key is derived from the display name, renaming a preference also changes the key its
// saved value is looked up under. Names that differ only in a space against "_" would share one
// key.
wxString TwConfigKeyFromName(const wxString& name)
{
    wxString key(name);
    // Replaces every space but no other blank, such as a tab: "Wrap Visual Flags" becomes
    // "Wrap_Visual_Flags".
    key.Replace(" ", "_");
    return key;
}
