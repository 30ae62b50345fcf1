// Turning document file bytes into the control's UTF-8 text and back: the
// locale's encoding (the "ANSI code page") and UTF-16 little-endian.
#pragma once

#include <cstddef>
#include <cwchar>
#include <string>

// How the locale's encoding is handled. UTF-8 and ASCII have fast paths of
// their own; every other encoding goes through the C library's converters.
enum class AnsiKind
{
    Utf8,
    Ascii,
    Libc,
};

// The kind of the user's encoding: the character type of the locale the
// environment names (LC_ALL, LC_CTYPE, LANG), whether or not the program has
// made it the C library's current locale. An unknown locale counts as ASCII.
AnsiKind LocaleAnsiKind();

// A byte that cannot be decoded becomes the private-use character
// ESCAPED_BYTE_BASE + byte and is written back as that same byte, so that
// any file survives a load and a save unchanged.
constexpr char32_t ESCAPED_BYTE_BASE = 0x10FC00;

// True when the bytes start with the UTF-16 little-endian byte-order mark.
bool HasUtf16LEMark(const char* data, size_t size);

// Decodes a file read in chunks. A character split by a chunk edge is held
// back until the next chunk arrives, so no chunk edge changes the result.
class TextDecoder
{
public:
    enum class Source
    {
        Ansi,
        Utf16LE,
    };

    TextDecoder(Source source, AnsiKind kind);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // Appends the UTF-8 text of the bytes to out.
    void Feed(const char* data, size_t size, std::string& out);
    // The file ended: decodes whatever is still held back.
    void Finish(std::string& out);

private:
    void FeedUtf8(const char* data, size_t size, bool last, std::string& out);
    void FeedAscii(const char* data, size_t size, std::string& out);
    void FeedLibc(const char* data, size_t size, bool last, std::string& out);
    void FeedUtf16(const char* data, size_t size, bool last, std::string& out);
    void Dispatch(const char* data, size_t size, bool last, std::string& out);

    Source m_source;
    AnsiKind m_kind;
    std::string m_pending; // bytes of an unfinished character
    std::mbstate_t m_state{};
    void* m_locale = nullptr; // the user's locale for the C library's converters
};

// Encodes the control's UTF-8 text in the user's encoding. On a character
// the encoding cannot hold it returns false and, when asked, the byte offset
// of that character in the text.
bool EncodeAnsi(const std::string& utf8, AnsiKind kind, std::string& out,
                size_t* badOffset = nullptr);

// Appends the UTF-8 form of a code point.
void AppendUtf8(char32_t cp, std::string& out);
