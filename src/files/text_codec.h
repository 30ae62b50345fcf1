// Turning document file bytes into the control's UTF-8 text and back: the
// locale's encoding (the "ANSI code page"), Windows-1252 for a file whose
// bytes the locale's encoding cannot read, and UTF-16 little-endian.
#pragma once

#include <bitset>
#include <cstddef>
#include <cwchar>
#include <set>
#include <string>

// The encodings a document is read and written in. The locale's encoding is
// one of the first three: UTF-8 and ASCII have fast paths of their own,
// every other locale encoding goes through the C library's converters.
enum class TextEncoding
{
    Utf8,
    Ascii,
    Libc,
    // The fallback: every byte is a character (Latin-1's letters among
    // them), so any file reads and writes back as it was. The five bytes the
    // code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the
    // control characters of the same number.
    Windows1252,
};

// The user's encoding: the character type of the locale the environment
// names (LC_ALL, LC_CTYPE, LANG), whether or not the program has made it the
// C library's current locale. An unknown locale counts as ASCII.
TextEncoding LocaleEncoding();

// The encoding's name for messages: "UTF-8", "ASCII", the locale's own name
// of its encoding, "Windows-1252".
std::string EncodingName(TextEncoding encoding);

// True when the bytes start with the UTF-16 little-endian byte-order mark.
bool HasUtf16LEMark(const char* data, size_t size);

// Decodes a file read in chunks. A character split by a chunk edge is held
// back until the next chunk arrives, so no chunk edge changes the result.
// The characters beyond ASCII are noted in the same pass.
class TextDecoder
{
public:
    enum class Source
    {
        Ansi,    // in the encoding given, or Windows-1252 when not valid in it
                 // (an ASCII locale's text beyond ASCII is tried as UTF-8 first)
        Utf16LE, // UTF-16; the text is written in the encoding given (for
                 // ASCII, in UTF-8 once it goes beyond ASCII)
    };

    TextDecoder(Source source, TextEncoding encoding);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Appends the UTF-8 text of the bytes to out. False when the bytes are
    // not valid in the encoding and the text already given would read
    // otherwise in Windows-1252: the file must then be read again from its
    // start by a decoder of Windows-1252, which never fails. (While the text
    // has been ASCII the decoder goes over to Windows-1252 by itself.)
    bool Feed(const char* data, size_t size, std::string& out);
    // The file ended: decodes whatever is still held back; false as Feed.
    bool Finish(std::string& out);

    // What the text is in: the encoding given, or Windows-1252 once bytes
    // not valid in it were met (for an ASCII locale, UTF-8 while the bytes
    // beyond ASCII are UTF-8).
    TextEncoding Encoding() const { return m_encoding; }
    // Every character beyond ASCII the text holds so far.
    std::set<char32_t>& CharactersBeyondAscii() { return m_characters; }

private:
    bool Dispatch(const char* data, size_t size, bool last, std::string& out);
    bool FeedUtf8(const char* data, size_t size, bool last, std::string& out);
    bool FeedAscii(const char* data, size_t size, bool last, std::string& out);
    bool FeedLibc(const char* data, size_t size, bool last, std::string& out);
    void FeedWindows1252(const char* data, size_t size, std::string& out);
    void FeedUtf16(const char* data, size_t size, bool last, std::string& out);
    // The bytes from here on are not valid in the encoding tried.
    bool GoOverToWindows1252(const char* data, size_t size, std::string& out);
    void Note(char32_t ch)
    {
        if (ch < m_seenBelow.size()) {
            if (m_seenBelow[ch])
                return;
            m_seenBelow[ch] = true;
        }
        m_characters.insert(ch);
    }

    Source m_source;
    TextEncoding m_encoding;
    std::string m_pending;         // bytes of an unfinished character
    std::mbstate_t m_state{};      // reading, in the C library's converters
    std::mbstate_t m_writeState{}; // writing back what was read, to compare
    // Every character given so far is the byte read (the C library's
    // converters may read an ASCII character from other bytes).
    bool m_asBytes = true;
    void* m_locale = nullptr; // the user's locale for the C library's converters
    std::set<char32_t> m_characters;
    // Which characters of the first plane are in m_characters already: a
    // text of many letters beyond ASCII would otherwise look each one up.
    std::bitset<0x10000> m_seenBelow;
};

// Encodes the control's UTF-8 text in the encoding. On a character the
// encoding cannot hold it returns false and, when asked, the byte offset of
// that character in the text. A byte that is not UTF-8 (no text the control
// is given holds one) is written as it is.
bool EncodeText(const std::string& utf8, TextEncoding encoding, std::string& out,
                size_t* badOffset = nullptr);

// The number of ASCII bytes that start the data, found eight bytes at a time.
size_t AsciiRunLength(const char* data, size_t size);

// Appends the UTF-8 form of a code point.
void AppendUtf8(char32_t cp, std::string& out);
// The code point of the UTF-8 character at `at`, and its length in bytes
// (1 for a byte that starts no valid sequence, given as itself).
char32_t Utf8CharacterAt(const char* utf8, size_t size, size_t at, size_t* length = nullptr);
