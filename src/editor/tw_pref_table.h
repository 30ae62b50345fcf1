// The built-in preference definitions (name, default, kind) and the text rules
// every preference value follows. No windows here: the table and its parsing
// are plain data and functions.
#pragma once

#include <wx/string.h>

// Preference indexes; preference n is also the command id 100 + n.
enum TWE_PrefType
{
    TWE_PREF_HIGHLIGHT_SYNTAX = 0,
    TWE_PREF_HIGHLIGHT_PREPROCESSOR,
    TWE_PREF_HIGHLIGHT_BRACES,
    TWE_PREF_LOAD_INIT_LANGUAGE,
    TWE_PREF_LOAD_UNICODE,
    TWE_PREF_WRAP_MODE,
    TWE_PREF_WRAP_VISUAL_FLAGS,
    TWE_PREF_WRAP_VISUAL_FLAGS_LOCATION,
    TWE_PREF_WRAP_START_INDENT,
    TWE_PREF_ZOOM,
    TWE_PREF_VIEW_EOL,
    TWE_PREF_VIEW_WHITESPACE,
    TWE_PREF_INDENT_GUIDES,
    TWE_PREF_EDGE_MODE,
    TWE_PREF_EDGE_COLUMN,
    TWE_PREF_VIEW_LINE_MARGIN,
    TWE_PREF_VIEW_MARKER_MARGIN,
    TWE_PREF_VIEW_FOLD_MARGIN,
    TWE_PREF_USE_TABS,
    TWE_PREF_TAB_INDENTS,
    TWE_PREF_TAB_WIDTH,
    TWE_PREF_INDENT_WIDTH,
    TWE_PREF_BACKSPACE_UNINDENTS,
    TWE_PREF_AUTO_INDENT,
    TWE_PREF_CARET_LINE_VISIBLE,
    TWE_PREF_CARET_WIDTH,
    TWE_PREF_CARET_PERIOD,
    TWE_PREF_CARET_POLICY_X,
    TWE_PREF_CARET_POLICY_Y,
    TWE_PREF_CARET_SLOP_X,
    TWE_PREF_CARET_SLOP_Y,
    TWE_PREF_VISIBLE_POLICY,
    TWE_PREF_VISIBLE_SLOP,
    TWE_PREF_EOL_MODE,
    TWE_PREF_SELECTION_MODE,
    TWE_PREF_PRINT_MAGNIFICATION,
    TWE_PREF_PRINT_COLOUR_MODE,
    TWE_PREF_PRINT_WRAP_MODE,
    TWE_PREF_PRINT_LINENUMBERS,
    TWE_PREF_FOLD_FLAGS,
    TWE_PREF_FOLD_STYLES,
    TWE_PREF_FOLD_MARGIN_STYLE,
    TWE_PREF_BUFFERED_DRAW,
    TWE_PREF_TWO_PHASE_DRAW,
    TWE_PREF_LAYOUT_CACHE,
    TWE_PREF_USE_ANTIALIASING,
    TWE_PREF_SAVE_REMOVE_TRAILING_WHITESPACE,
    TWE_PREF_SAVE_CONVERT_EOL,
    TWE_PREF_HORIZONTAL_SCROLLBAR,
    TWE_PREF_VERTICAL_SCROLLBAR,
    TWE_PREF_MARGIN0_TYPE,
    TWE_PREF_MARGIN1_TYPE,
    TWE_PREF_MARGIN2_TYPE,
    TWE_PREF_MARGIN0_WIDTH,
    TWE_PREF_MARGIN1_WIDTH,
    TWE_PREF_MARGIN2_WIDTH,
    TWE_PREF_MARGIN0_MASK,
    TWE_PREF_MARGIN1_MASK,
    TWE_PREF_MARGIN2_MASK,
    TWE_PREF_MARGIN0_SENSITIVE,
    TWE_PREF_MARGIN1_SENSITIVE,
    TWE_PREF_MARGIN2_SENSITIVE,
    TWE_PREF_BOOKMARK_MARGIN1_DCLICK,
    TWE_PREF_AUTO_COMPLETION_STOPS,
    TWE_PREF_AUTO_COMPLETION_SEPARATOR,
    TWE_PREF_AUTO_COMPLETION_FILLUPS,
    TWE_PREF_AUTO_COMPLETION_CANCEL_AT_START,
    TWE_PREF_AUTO_COMPLETION_CHOOSE_SINGLE,
    TWE_PREF_AUTO_COMPLETION_IGNORE_CASE,
    TWE_PREF_AUTO_COMPLETION_AUTO_HIDE,
    TWE_PREF_AUTO_COMPLETION_DROP_REST_OF_WORD,
    TWE_PREF_AUTO_COMPLETION_TYPE_SEPARATOR,
    TWE_PREF__MAX
};

// Kind and handling bits of a preference. Neither INT nor BOOL: a string.
enum TWE_PrefFlags
{
    TWE_PREF_FLAG_INT = 0x1,
    TWE_PREF_FLAG_BOOL = 0x2,
    TWE_PREF_FLAG_NOT_APPLIED = 0x4, // left alone when the table is applied to an editor
    TWE_PREF_FLAG_NOT_SAVED = 0x8,   // never written to the configuration (still read)
};

// One built-in preference. Numeric defaults are kept as numbers and printed
// with "%d"; a string preference carries its text instead.
struct TwPrefDefinition
{
    const char* name;
    int number;
    const char* text; // the default of a string preference; null otherwise
    int flags;
};

// The built-in preferences in index order.
extern const TwPrefDefinition TWE_PrefDefinitions[TWE_PREF__MAX];

// The default text of a definition: its number printed with "%d", or its text.
wxString TwPrefDefaultText(const TwPrefDefinition& definition);

// A value text read as a decimal integer the way the C library does: leading
// blanks skipped, an optional sign, digits up to the first other character;
// 0 when no digit follows. Out-of-range numbers saturate at the int limits.
int TwParsePrefInt(const wxString& text);

// The values a built-in numeric preference may take: the control cannot draw
// some out-of-range values at all (a huge edge column or tab width crashes its
// painting), so every value is clamped into this range when it is set.
struct TwPrefRange
{
    int min;
    int max;
};

// The range of built-in preference index; false for a string preference, an
// index outside the built-in table, or one that takes any int (masks).
bool TwPrefValueRange(int index, TwPrefRange& range);

// A value clamped into the preference's range; unchanged where it has none.
int TwClampPrefInt(int index, int value);

// The configuration key of a table entry: its display name with every blank
// replaced by "_".
wxString TwConfigKeyFromName(const wxString& name);
