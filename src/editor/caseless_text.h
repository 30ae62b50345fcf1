// Text compared and found without regard to case, in every script. Each
// character stands for its full Unicode case folding, so "é" and "É", "σ",
// "ς" and "Σ", or "Straße" and "STRASSE" are alike, and a match always covers
// whole characters of the text searched: it maps back to an exact range.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Whether two UTF-8 texts are the same without regard to case.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// A literal find text, searched for without regard to case in UTF-8 text.
// Bytes that are not UTF-8 stand for themselves and match nothing a find
// text can hold.
class CaselessPattern
{
public:
    explicit CaselessPattern(std::string_view utf8);

    struct Span
    {
        size_t start = 0;
        size_t end = 0;
    };
    // Whether a match found at [start, end) counts (the word rules); an
    // empty function takes every match.
    using Accept = std::function<bool(size_t start, size_t end)>;

    // The first match (down) or the last one (up) lying wholly within
    // text[0, size); false when there is none or the find text is empty.
    bool Find(const char* text, size_t size, bool down, Span& match,
              const Accept& accept = Accept()) const;
    // The most bytes a match can take up in the text searched.
    size_t LongestMatch() const;

private:
    // The match at `start` ending by `limit`: its end, or 0 for none.
    size_t MatchAt(const char* text, size_t start, size_t limit) const;

    std::u32string m_folded;
};
