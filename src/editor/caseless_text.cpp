// Full case folding from GLib, kept per page of code points as it is first
// needed, and a search that folds the text as it goes.
#include "editor/caseless_text.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {
// A byte that begins no UTF-8 character: it stands for itself, beyond Unicode.
constexpr char32_t NOT_UTF8 = 0x110000;
constexpr char32_t PAGE_SIZE = 256;
constexpr size_t PAGE_COUNT = NOT_UTF8 / PAGE_SIZE;

// A character's case folding: at most three characters ("ΐ" folds to three).
struct Folding
{
    std::array<char32_t, 3> units{};
    unsigned char count = 0;
};

constexpr std::array<char32_t, 128> ASCII_FOLDING = [] {
    std::array<char32_t, 128> table{};
    for (char32_t c = 0; c < 128; ++c)
        table[c] = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return table;
}();

Folding FoldWithGLib(char32_t cp)
{
    Folding folding;
    // Surrogates are no characters: a decoder never yields them.
    if (cp >= 0xD800 && cp <= 0xDFFF) {
        folding.units[0] = cp;
        folding.count = 1;
        return folding;
    }
    gchar bytes[6];
    const gint length = g_unichar_to_utf8(static_cast<gunichar>(cp), bytes);
    gchar* folded = g_utf8_casefold(bytes, length);
    for (const gchar* at = folded; *at && folding.count < folding.units.size();
         at = g_utf8_next_char(at))
        folding.units[folding.count++] = g_utf8_get_char(at);
    g_free(folded);
    if (folding.count == 0) {
        folding.units[0] = cp;
        folding.count = 1;
    }
    return folding;
}

// The foldings of one thread's searches, 256 code points computed at once
// when the first of them is met: GLib hands each folding out in a string of
// its own, far too slow to ask for every character of a large document.
const Folding& FoldingOf(char32_t cp)
{
    using Page = std::array<Folding, PAGE_SIZE>;
    thread_local std::array<std::unique_ptr<Page>, PAGE_COUNT> pages;
    thread_local Folding itself;
    if (cp >= NOT_UTF8) {
        itself.units[0] = cp;
        itself.count = 1;
        return itself;
    }
    std::unique_ptr<Page>& page = pages[cp / PAGE_SIZE];
    if (!page) {
        page = std::make_unique<Page>();
        const char32_t first = cp - cp % PAGE_SIZE;
        for (char32_t i = 0; i < PAGE_SIZE; ++i)
            (*page)[i] = FoldWithGLib(first + i);
    }
    return (*page)[cp % PAGE_SIZE];
}

// The character at s[at] (before limit) and its length in bytes; a byte that
// begins no whole UTF-8 character is a character of one byte, NOT_UTF8 + byte.
char32_t Decode(const unsigned char* s, size_t at, size_t limit, size_t& length)
{
    length = 1;
    if (s[at] < 0x80)
        return s[at];
    const auto* start = reinterpret_cast<const gchar*>(s + at);
    const gunichar cp =
        g_utf8_get_char_validated(start, static_cast<gssize>(std::min<size_t>(limit - at, 4)));
    // (gunichar)-1: not UTF-8; (gunichar)-2: cut short.
    if (cp >= static_cast<gunichar>(-2))
        return NOT_UTF8 + s[at];
    length = static_cast<size_t>(g_utf8_next_char(start) - start);
    return cp;
}

void AppendFolded(std::string_view text, std::u32string& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t at = 0, length = 0; at < text.size(); at += length) {
        const Folding& folding = FoldingOf(Decode(s, at, text.size(), length));
        out.append(folding.units.data(), folding.count);
    }
}
} // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a == b)
        return true;
    std::u32string foldedA;
    std::u32string foldedB;
    AppendFolded(a, foldedA);
    AppendFolded(b, foldedB);
    return foldedA == foldedB;
}

CaselessPattern::CaselessPattern(std::string_view utf8)
{
    AppendFolded(utf8, m_folded);
}

size_t CaselessPattern::LongestMatch() const
{
    // Each character matched stands for one folded character at least, and
    // takes four bytes at most.
    return 4 * m_folded.size();
}

size_t CaselessPattern::MatchAt(const char* text, size_t start, size_t limit) const
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const size_t wanted = m_folded.size();
    size_t at = start;
    for (size_t matched = 0; matched < wanted;) {
        if (at >= limit)
            return 0;
        if (s[at] < 0x80) {
            if (ASCII_FOLDING[s[at]] != m_folded[matched])
                return 0;
            ++matched;
            ++at;
            continue;
        }
        size_t length = 0;
        const Folding& folding = FoldingOf(Decode(s, at, limit, length));
        // A match never ends inside a character: "s" does not find "ß".
        if (folding.count > wanted - matched)
            return 0;
        for (unsigned char i = 0; i < folding.count; ++i)
            if (folding.units[i] != m_folded[matched + i])
                return 0;
        matched += folding.count;
        at += length;
    }
    return at;
}

bool CaselessPattern::Find(const char* text, size_t size, bool down, Span& match,
                           const Accept& accept) const
{
    if (m_folded.empty())
        return false;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const char32_t first = m_folded[0];
    const auto matchAt = [&](size_t start) {
        const size_t end = MatchAt(text, start, size);
        if (end == 0 || (accept && !accept(start, end)))
            return false;
        match.start = start;
        match.end = end;
        return true;
    };
    if (down) {
        for (size_t at = 0, length = 0; at < size; at += length) {
            if (s[at] < 0x80) {
                length = 1;
                if (ASCII_FOLDING[s[at]] == first && matchAt(at))
                    return true;
                continue;
            }
            if (FoldingOf(Decode(s, at, size, length)).units[0] == first && matchAt(at))
                return true;
        }
        return false;
    }
    for (size_t at = size; at-- > 0;) {
        // A byte within a character begins no match (nor does a stray one:
        // no find text holds it).
        if ((s[at] & 0xC0) == 0x80)
            continue;
        size_t length = 0;
        if (FoldingOf(Decode(s, at, size, length)).units[0] == first && matchAt(at))
            return true;
    }
    return false;
}
