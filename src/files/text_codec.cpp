// Decoding and encoding of document files; see text_codec.h.
#include "files/text_codec.h"

#include "files/user_locale.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

bool IsEscapedByte(char32_t cp)
{
    return cp >= ESCAPED_BYTE_BASE && cp <= ESCAPED_BYTE_BASE + 0xFF;
}

void AppendEscapedByte(unsigned char byte, std::string& out)
{
    AppendUtf8(ESCAPED_BYTE_BASE + byte, out);
}

// Length of the well-formed UTF-8 sequence at p with n bytes available:
// its length, 0 when it is malformed, -1 when it is cut short but valid so far.
int Utf8SequenceLength(const unsigned char* p, size_t n)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead == 0xE0) {
        length = 3;
        low = 0xA0;
    } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
        length = 3;
    } else if (lead == 0xED) { // no encoded surrogates
        length = 3;
        high = 0x9F;
    } else if (lead == 0xF0) {
        length = 4;
        low = 0x90;
    } else if (lead >= 0xF1 && lead <= 0xF3) {
        length = 4;
    } else if (lead == 0xF4) {
        length = 4;
        high = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (static_cast<size_t>(i) >= n)
            return -1;
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (p[i] < min || p[i] > max)
            return 0;
    }
    return length;
}

char32_t DecodeUtf8(const unsigned char* p, int length)
{
    switch (length) {
    case 1:
        return p[0];
    case 2:
        return ((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    case 3:
        return ((p[0] & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
    default:
        return ((p[0] & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) |
               (p[3] & 0x3Fu);
    }
}

uint64_t WordAt(const unsigned char* p)
{
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The number of ASCII bytes that start the data: most of a source file is
// ASCII, so whole blocks of eight words are tested with one test before a
// word at a time, and a byte at a time at the end.
size_t AsciiRunLength(const unsigned char* p, size_t size)
{
    constexpr uint64_t HIGH_BITS = 0x8080808080808080u;
    constexpr size_t WORD = sizeof(uint64_t);
    constexpr size_t BLOCK = 8 * WORD;
    size_t n = 0;
    for (; size - n >= BLOCK; n += BLOCK) {
        const unsigned char* b = p + n;
        const uint64_t any = (WordAt(b) | WordAt(b + 8)) | (WordAt(b + 16) | WordAt(b + 24)) |
                             (WordAt(b + 32) | WordAt(b + 40)) | (WordAt(b + 48) | WordAt(b + 56));
        if (any & HIGH_BITS)
            break;
    }
    for (; size - n >= WORD; n += WORD)
        if (WordAt(p + n) & HIGH_BITS)
            break;
    while (n < size && p[n] < 0x80)
        ++n;
    return n;
}

bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

void AppendUtf8(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

AnsiKind LocaleAnsiKind()
{
    const UserLocale locale;
    const char* codeset = locale.CodeSet();
    if (!codeset)
        return AnsiKind::Ascii;
    if (EqualsNoCase(codeset, "UTF-8") || EqualsNoCase(codeset, "UTF8"))
        return AnsiKind::Utf8;
    if (EqualsNoCase(codeset, "ANSI_X3.4-1968") || EqualsNoCase(codeset, "ASCII") ||
        EqualsNoCase(codeset, "US-ASCII"))
        return AnsiKind::Ascii;
    return AnsiKind::Libc;
}

bool HasUtf16LEMark(const char* data, size_t size)
{
    return size >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xFE;
}

TextDecoder::TextDecoder(Source source, AnsiKind kind) : m_source(source), m_kind(kind)
{
    if (m_source == Source::Ansi && m_kind == AnsiKind::Libc)
        m_locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
}

TextDecoder::~TextDecoder()
{
    if (m_locale)
        freelocale(static_cast<locale_t>(m_locale));
}

void TextDecoder::Feed(const char* data, size_t size, std::string& out)
{
    if (m_pending.empty()) {
        Dispatch(data, size, false, out);
        return;
    }
    std::string work;
    work.swap(m_pending);
    work.append(data, size);
    Dispatch(work.data(), work.size(), false, out);
}

void TextDecoder::Finish(std::string& out)
{
    std::string work;
    work.swap(m_pending);
    Dispatch(work.data(), work.size(), true, out);
}

void TextDecoder::Dispatch(const char* data, size_t size, bool last, std::string& out)
{
    if (m_source == Source::Utf16LE) {
        FeedUtf16(data, size, last, out);
        return;
    }
    switch (m_kind) {
    case AnsiKind::Utf8:
        FeedUtf8(data, size, last, out);
        break;
    case AnsiKind::Ascii:
        FeedAscii(data, size, out);
        break;
    case AnsiKind::Libc:
        FeedLibc(data, size, last, out);
        break;
    }
}

void TextDecoder::FeedUtf8(const char* data, size_t size, bool last, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < size) {
        // Runs of well-formed text go over as they are.
        size_t run = i;
        while (run < size) {
            run += AsciiRunLength(p + run, size - run);
            if (run >= size)
                break;
            const int length = Utf8SequenceLength(p + run, size - run);
            // The decoded form of our own escapes must not pass as text, or a
            // save would turn it into a single byte.
            if (length <= 0 || (length == 4 && p[run] == 0xF4 && p[run + 1] == 0x8F &&
                                (p[run + 2] & 0xFC) == 0xB0))
                break;
            run += static_cast<size_t>(length);
        }
        out.append(data + i, run - i);
        i = run;
        if (i >= size)
            break;
        const int length = Utf8SequenceLength(p + i, size - i);
        if (length < 0 && !last) {
            m_pending.assign(data + i, size - i);
            return;
        }
        const int count = length > 0 ? length : 1;
        for (int k = 0; k < count; ++k)
            AppendEscapedByte(p[i + static_cast<size_t>(k)], out);
        i += static_cast<size_t>(count);
    }
}

void TextDecoder::FeedAscii(const char* data, size_t size, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < size) {
        const size_t run = i + AsciiRunLength(p + i, size - i);
        out.append(data + i, run - i);
        i = run;
        if (i < size)
            AppendEscapedByte(p[i++], out);
    }
}

void TextDecoder::FeedLibc(const char* data, size_t size, bool last, std::string& out)
{
    const ThreadLocale current(static_cast<locale_t>(m_locale));
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < size) {
        const std::mbstate_t saved = m_state;
        wchar_t wc = 0;
        const size_t used = std::mbrtowc(&wc, data + i, size - i, &m_state);
        if (used == static_cast<size_t>(-2)) {
            m_state = saved;
            if (!last) {
                m_pending.assign(data + i, size - i);
                return;
            }
            m_state = std::mbstate_t{};
            AppendEscapedByte(p[i++], out);
            continue;
        }
        if (used == static_cast<size_t>(-1)) {
            m_state = std::mbstate_t{};
            AppendEscapedByte(p[i++], out);
            continue;
        }
        const size_t length = used == 0 ? 1 : used;
        const auto cp = static_cast<char32_t>(wc);
        if (IsEscapedByte(cp) || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
            for (size_t k = 0; k < length; ++k)
                AppendEscapedByte(p[i + k], out);
        } else {
            AppendUtf8(cp, out);
        }
        i += length;
    }
}

void TextDecoder::FeedUtf16(const char* data, size_t size, bool last, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    auto unit = [p](size_t at) { return static_cast<char32_t>(p[at] | (p[at + 1] << 8)); };
    size_t i = 0;
    while (size - i >= 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (size - i < 4) {
                if (!last)
                    break; // the low half is in the next chunk
                AppendUtf8(REPLACEMENT_CHARACTER, out);
                i += 2;
                continue;
            }
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00), out);
                i += 4;
            } else {
                AppendUtf8(REPLACEMENT_CHARACTER, out);
                i += 2;
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            AppendUtf8(REPLACEMENT_CHARACTER, out);
            i += 2;
        } else {
            AppendUtf8(u, out);
            i += 2;
        }
    }
    if (i < size) {
        if (!last)
            m_pending.assign(data + i, size - i);
        else // an odd byte at the very end
            while (i < size)
                AppendEscapedByte(p[i++], out);
    }
}

bool EncodeAnsi(const std::string& utf8, AnsiKind kind, std::string& out, size_t* badOffset)
{
    out.clear();
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    std::mbstate_t state{};
    char buffer[MB_LEN_MAX + 1];
    const UserLocale locale;
    const ThreadLocale current(kind == AnsiKind::Libc ? locale.Get() : static_cast<locale_t>(0));
    size_t i = 0;
    while (i < size) {
        if (kind != AnsiKind::Libc) {
            const size_t run = i + AsciiRunLength(p + i, size - i);
            out.append(utf8, i, run - i);
            i = run;
            if (i >= size)
                break;
        }
        const int length = Utf8SequenceLength(p + i, size - i);
        if (length <= 0) {
            // Not text the control made; keep the byte as it is.
            out += static_cast<char>(p[i++]);
            continue;
        }
        const char32_t cp = DecodeUtf8(p + i, length);
        if (IsEscapedByte(cp)) {
            out += static_cast<char>(cp - ESCAPED_BYTE_BASE);
        } else if (kind == AnsiKind::Utf8) {
            out.append(utf8, i, static_cast<size_t>(length));
        } else if (kind == AnsiKind::Ascii) {
            if (badOffset)
                *badOffset = i;
            return false;
        } else {
            const size_t written = std::wcrtomb(buffer, static_cast<wchar_t>(cp), &state);
            if (written == static_cast<size_t>(-1)) {
                if (badOffset)
                    *badOffset = i;
                return false;
            }
            out.append(buffer, written);
        }
        i += static_cast<size_t>(length);
    }
    if (kind == AnsiKind::Libc) {
        // Back to the initial shift state; the terminating null is not written.
        const size_t written = std::wcrtomb(buffer, L'\0', &state);
        if (written != static_cast<size_t>(-1) && written > 1)
            out.append(buffer, written - 1);
    }
    return true;
}
