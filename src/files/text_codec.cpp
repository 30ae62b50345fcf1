// Decoding and encoding of document files; see text_codec.h.
#include "files/text_codec.h"

#include "files/user_locale.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Windows-1252's characters for the bytes 0x80 to 0x9F; from 0xA0 on its
// bytes are Latin-1's, which are Unicode's own characters of that number.
// The five bytes it leaves undefined stand for the control characters of
// their number, so that they too read and write back.
constexpr char32_t WINDOWS_1252_80_TO_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t Windows1252Character(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? WINDOWS_1252_80_TO_9F[byte - 0x80] : byte;
}

// The byte that stands for the character in Windows-1252; false when none does.
bool Windows1252Byte(char32_t cp, unsigned char& byte)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        byte = static_cast<unsigned char>(cp);
        return true;
    }
    for (unsigned i = 0; i < 32; ++i)
        if (WINDOWS_1252_80_TO_9F[i] == cp) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    return false;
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

bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

} // namespace

// The number of ASCII bytes that start the data: most of a source file is
// ASCII, so whole blocks of eight words are tested with one test before a
// word at a time, and a byte at a time at the end.
size_t AsciiRunLength(const char* data, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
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

char32_t Utf8CharacterAt(const char* utf8, size_t size, size_t at, size_t* length)
{
    const auto* p = reinterpret_cast<const unsigned char*>(utf8) + at;
    const int sequence = at < size ? Utf8SequenceLength(p, size - at) : 0;
    if (length)
        *length = sequence > 0 ? static_cast<size_t>(sequence) : 1;
    if (at >= size)
        return 0;
    return sequence > 0 ? DecodeUtf8(p, sequence) : p[0];
}

TextEncoding LocaleEncoding()
{
    const UserLocale locale;
    const char* codeset = locale.CodeSet();
    if (!codeset)
        return TextEncoding::Ascii;
    if (EqualsNoCase(codeset, "UTF-8") || EqualsNoCase(codeset, "UTF8"))
        return TextEncoding::Utf8;
    if (EqualsNoCase(codeset, "ANSI_X3.4-1968") || EqualsNoCase(codeset, "ASCII") ||
        EqualsNoCase(codeset, "US-ASCII"))
        return TextEncoding::Ascii;
    return TextEncoding::Libc;
}

std::string EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Ascii:
        return "ASCII";
    case TextEncoding::Libc: {
        const UserLocale locale;
        const char* codeset = locale.CodeSet();
        return codeset ? codeset : "ASCII";
    }
    case TextEncoding::Windows1252:
        break;
    }
    return "Windows-1252";
}

bool HasUtf16LEMark(const char* data, size_t size)
{
    return size >= 2 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xFE;
}

TextDecoder::TextDecoder(Source source, TextEncoding encoding)
    : m_source(source), m_encoding(encoding)
{
    if (m_source == Source::Ansi && m_encoding == TextEncoding::Libc)
        m_locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
}

TextDecoder::~TextDecoder()
{
    if (m_locale)
        freelocale(static_cast<locale_t>(m_locale));
}

bool TextDecoder::Feed(const char* data, size_t size, std::string& out)
{
    if (m_pending.empty())
        return Dispatch(data, size, false, out);
    std::string work;
    work.swap(m_pending);
    work.append(data, size);
    return Dispatch(work.data(), work.size(), false, out);
}

bool TextDecoder::Finish(std::string& out)
{
    std::string work;
    work.swap(m_pending);
    return Dispatch(work.data(), work.size(), true, out);
}

bool TextDecoder::Dispatch(const char* data, size_t size, bool last, std::string& out)
{
    if (m_source == Source::Utf16LE) {
        FeedUtf16(data, size, last, out);
        return true;
    }
    switch (m_encoding) {
    case TextEncoding::Utf8:
        return FeedUtf8(data, size, last, out);
    case TextEncoding::Ascii:
        return FeedAscii(data, size, last, out);
    case TextEncoding::Libc:
        return FeedLibc(data, size, last, out);
    case TextEncoding::Windows1252:
        break;
    }
    FeedWindows1252(data, size, out);
    return true;
}

bool TextDecoder::GoOverToWindows1252(const char* data, size_t size, std::string& out)
{
    // Text given so far that is its own bytes reads the same in Windows-1252.
    if (!m_characters.empty() || !m_asBytes)
        return false;
    m_encoding = TextEncoding::Windows1252;
    FeedWindows1252(data, size, out);
    return true;
}

bool TextDecoder::FeedUtf8(const char* data, size_t size, bool last, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    // Well-formed text goes over as it is, its characters beyond ASCII noted
    // on the way.
    size_t run = 0;
    while (run < size) {
        run += AsciiRunLength(data + run, size - run);
        if (run >= size)
            break;
        const int length = Utf8SequenceLength(p + run, size - run);
        if (length <= 0)
            break;
        Note(DecodeUtf8(p + run, length));
        run += static_cast<size_t>(length);
    }
    out.append(data, run);
    if (run >= size)
        return true;
    if (!last && Utf8SequenceLength(p + run, size - run) < 0) {
        m_pending.assign(data + run, size - run);
        return true;
    }
    return GoOverToWindows1252(data + run, size - run, out);
}

bool TextDecoder::FeedAscii(const char* data, size_t size, bool last, std::string& out)
{
    const size_t run = AsciiRunLength(data, size);
    out.append(data, run);
    if (run >= size)
        return true;
    // Text beyond ASCII in an ASCII locale is most likely UTF-8: read as
    // such, it is written back as such, and a letter typed into it stays
    // UTF-8. Windows-1252 takes over where the bytes are not UTF-8 either.
    m_encoding = TextEncoding::Utf8;
    return FeedUtf8(data + run, size - run, last, out);
}

void TextDecoder::FeedWindows1252(const char* data, size_t size, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    size_t i = 0;
    while (i < size) {
        const size_t run = i + AsciiRunLength(data + i, size - i);
        out.append(data + i, run - i);
        i = run;
        if (i >= size)
            break;
        const char32_t cp = Windows1252Character(p[i++]);
        Note(cp);
        AppendUtf8(cp, out);
    }
}

bool TextDecoder::FeedLibc(const char* data, size_t size, bool last, std::string& out)
{
    const ThreadLocale current(static_cast<locale_t>(m_locale));
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    char written[MB_LEN_MAX];
    size_t i = 0;
    while (i < size) {
        const std::mbstate_t saved = m_state;
        wchar_t wc = 0;
        const size_t used = std::mbrtowc(&wc, data + i, size - i, &m_state);
        if (used == static_cast<size_t>(-2)) {
            m_state = saved;
            if (!last) {
                m_pending.assign(data + i, size - i);
                return true;
            }
            return GoOverToWindows1252(data + i, size - i, out);
        }
        if (used == static_cast<size_t>(-1))
            return GoOverToWindows1252(data + i, size - i, out);
        const size_t length = used == 0 ? 1 : used;
        const auto cp = static_cast<char32_t>(wc);
        // A character that would not be written back as the same bytes
        // (no Unicode character, or another spelling of it) is not read.
        std::mbstate_t writeState = m_writeState;
        const size_t back = std::wcrtomb(written, wc, &writeState);
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF || back != length ||
            std::memcmp(written, data + i, length) != 0)
            return GoOverToWindows1252(data + i, size - i, out);
        m_writeState = writeState;
        if (cp >= 0x80)
            Note(cp);
        else if (length != 1 || cp != p[i])
            m_asBytes = false;
        AppendUtf8(cp, out);
        i += length;
    }
    return true;
}

void TextDecoder::FeedUtf16(const char* data, size_t size, bool last, std::string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    auto unit = [p](size_t at) { return static_cast<char32_t>(p[at] | (p[at + 1] << 8)); };
    auto give = [this, &out](char32_t cp) {
        if (cp >= 0x80) {
            Note(cp);
            // An ASCII locale cannot hold the text: written as UTF-8, as a
            // file beyond ASCII read in such a locale is.
            if (m_encoding == TextEncoding::Ascii)
                m_encoding = TextEncoding::Utf8;
        }
        AppendUtf8(cp, out);
    };
    size_t i = 0;
    while (size - i >= 2) {
        const char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (size - i < 4) {
                if (!last)
                    break; // the low half is in the next chunk
                give(REPLACEMENT_CHARACTER);
                i += 2;
                continue;
            }
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                give(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 4;
            } else {
                give(REPLACEMENT_CHARACTER);
                i += 2;
            }
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            give(REPLACEMENT_CHARACTER);
            i += 2;
        } else {
            give(u);
            i += 2;
        }
    }
    if (i < size) {
        if (!last)
            m_pending.assign(data + i, size - i);
        else // an odd byte at the very end: half a character
            give(REPLACEMENT_CHARACTER);
    }
}

bool EncodeText(const std::string& utf8, TextEncoding encoding, std::string& out, size_t* badOffset)
{
    // The control's text is UTF-8 already.
    if (encoding == TextEncoding::Utf8) {
        out = utf8;
        return true;
    }
    out.clear();
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    const bool libc = encoding == TextEncoding::Libc;
    std::optional<UserLocale> locale;
    if (libc)
        locale.emplace();
    const ThreadLocale current(libc ? locale->Get() : static_cast<locale_t>(0));
    std::mbstate_t state{};
    char buffer[MB_LEN_MAX + 1];
    size_t i = 0;
    while (i < size) {
        if (!libc) {
            const size_t run = i + AsciiRunLength(utf8.data() + i, size - i);
            out.append(utf8, i, run - i);
            i = run;
            if (i >= size)
                break;
        }
        const int length = Utf8SequenceLength(p + i, size - i);
        if (length <= 0) {
            out += static_cast<char>(p[i++]);
            continue;
        }
        const char32_t cp = DecodeUtf8(p + i, length);
        unsigned char byte = 0;
        size_t written = 0;
        if (encoding == TextEncoding::Windows1252 && Windows1252Byte(cp, byte)) {
            out += static_cast<char>(byte);
        } else if (libc && (written = std::wcrtomb(buffer, static_cast<wchar_t>(cp), &state)) !=
                               static_cast<size_t>(-1)) {
            out.append(buffer, written);
        } else {
            if (badOffset)
                *badOffset = i;
            return false;
        }
        i += static_cast<size_t>(length);
    }
    if (libc) {
        // Back to the initial shift state; the terminating null is not written.
        const size_t written = std::wcrtomb(buffer, L'\0', &state);
        if (written != static_cast<size_t>(-1) && written > 1)
            out.append(buffer, written - 1);
    }
    return true;
}
