// Counting how many columns a line takes on screen, for widening the
// horizontal scroll range: tabs expand, control characters may show as names.
#pragma once

#include <cstddef>

// Length of the name the control shows for a control character (code 0-31,
// "NUL" to "US"); 0 for any other code.
int ControlMnemonicLength(int code);

// Columns of `length` bytes of one line with tabs expanded to `tabWidth`
// stops and, when `mnemonics` is set, control characters other than tab
// counted as wide as their names. A tab width below 2 expands nothing.
int ExpandedLineColumns(const char* bytes, size_t length, int tabWidth, bool mnemonics);
