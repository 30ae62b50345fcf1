// Preprocessor line classification and matching.
#include "editor/preprocessor_lines.h"

namespace {
bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}
} // namespace

int ClassifyPreprocessorLine(const wxString& lineText, const wxString& symbol,
                             const wxString& startWords, const wxString& middleWords,
                             const wxString& endWords)
{
    if (lineText.empty())
        return PREPROCESSOR_NONE;
    size_t i = 0;
    const size_t n = lineText.length();
    while (i < n && IsBlank(lineText[i]))
        ++i;
    // A symbol of any other length is not skipped. In "  # if X" the scan passes two blanks, the
    // symbol and one more blank, and the word is "if".
    if (symbol.length() == 1 && i < n && lineText[i] == symbol[0]) {
        ++i;
        while (i < n && IsBlank(lineText[i]))
            ++i;
    }
    size_t end = i;
    while (end < n && !IsBlank(lineText[end]))
        ++end;
    const wxString word = lineText.substr(i, end - i);
    // Must return here: an empty word would be found in the first list and make the line a start.
    if (word.empty())
        return PREPROCESSOR_NONE;
    // The order matters because the lookup is by substring: "if" also occurs in "endif", so the
    // start words must be asked before the end words.
    if (startWords.Find(word) != wxNOT_FOUND)
        return PREPROCESSOR_START;
    if (middleWords.Find(word) != wxNOT_FOUND)
        return PREPROCESSOR_MIDDLE;
    if (endWords.Find(word) != wxNOT_FOUND)
        return PREPROCESSOR_END;
    return PREPROCESSOR_NONE;
}

bool FindPreprocessorLine(int& line, int direction, int wanted1, int wanted2, int lineCount,
                          const std::function<int(int)>& typeOfLine)
{
    if (line <= 0 || line >= lineCount - 1 || (direction != 1 && direction != -1))
        return false;
    // Walking upwards, an end line opens a nested block and a start line closes it.
    const int opens = direction > 0 ? PREPROCESSOR_START : PREPROCESSOR_END;
    const int closes = direction > 0 ? PREPROCESSOR_END : PREPROCESSOR_START;
    int depth = 0;
    for (int current = line + direction; current >= 0 && current < lineCount;
         current += direction) {
        line = current;
        const int type = typeOfLine(current);
        // Tested before the depth changes. Looking down for an end past a nested start and end,
        // the start makes the depth 1, the first end brings it back to 0, and the second end is
        // the answer.
        if (depth == 0 && (type == wanted1 || type == wanted2))
            return true;
        if (type == opens)
            ++depth;
        else if (type == closes && depth > 0)
            --depth;
    }
    // The caller's line has moved to the last one visited; only arguments refused at the top leave
    // it as it was.
    return false;
}
