// Marker numbers of the editor's margins and the indicator bits that mark
// found text.
#pragma once

enum TWE_MarkerType
{
    TWE_MARKER_BOOKMARK = 0,     // bookmarks
    TWE_MARKER_SHELL_PROMPT = 1, // the prompt line of the console editor
    DBG_MARKER_BREAKPOINT = 3,   // set by the debugger
    DBG_MARKER_CURRENT_LINE = 4, // where the debugger stopped
    TWE_MARKER_FOLD_FIRST = 25,  // 25 to 31: the control's folder markers
};

// Indicator arguments are bit patterns, one bit per indicator: 0x20 is
// indicator 0, 0x40 indicator 1, 0x80 indicator 2; -1 means all three.
enum TWE_IndicatorBits
{
    TWE_INDICATOR_0 = 0x20,
    TWE_INDICATOR_1 = 0x40,
    TWE_INDICATOR_2 = 0x80,
    TWE_INDICATOR_ALL = 0xE0,
};
