// Classifying preprocessor lines (#if / #else / #endif and the like) and
// finding the partner of one, from the language's preprocessor words.
#pragma once

#include <wx/string.h>

#include <functional>

enum PreprocessorLineType
{
    PREPROCESSOR_NONE = 0,
    PREPROCESSOR_START = 1,
    PREPROCESSOR_MIDDLE = 2,
    PREPROCESSOR_END = 3,
};

// The type of a line: leading white space is skipped, then a one-character
// `symbol` and the white space after it, and the word that follows is looked
// up (as a substring) in the start, middle and end word lists, in that order.
int ClassifyPreprocessorLine(const wxString& lineText, const wxString& symbol,
                             const wxString& startWords, const wxString& middleWords,
                             const wxString& endWords);

// Walks from `line` (which must lie strictly between the first and last of
// `lineCount` lines) one line at a time in `direction` (+1 or -1), each
// visited line becoming `line`, until a line of type `wanted1` or `wanted2` is
// met at nesting depth 0, or the first or last line has been visited. Nested
// start/end pairs are stepped over. True when found.
bool FindPreprocessorLine(int& line, int direction, int wanted1, int wanted2, int lineCount,
                          const std::function<int(int)>& typeOfLine);
