// Decoding and encoding of document files: every chunk split gives the same
// text, a file its locale's encoding cannot read is read in Windows-1252,
// and whatever is read is written back as the same bytes.
#include "files/text_codec.h"
#include "support/environment_locale.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

struct Decoded
{
    std::string text;
    TextEncoding encoding;
    std::set<char32_t> characters;
    bool readAgain = false; // the decoder could not go over by itself
};

// Decodes the bytes fed in chunks of the given size (0: all at once), as a
// load does: reading again in Windows-1252 when the decoder asks for it.
Decoded Decode(const std::string& bytes, TextDecoder::Source source, TextEncoding encoding,
               size_t chunk = 0)
{
    if (chunk == 0)
        chunk = bytes.size() + 1;
    Decoded result;
    for (bool again : {false, true}) {
        TextDecoder decoder(source, again ? TextEncoding::Windows1252 : encoding);
        result.text.clear();
        bool ok = true;
        for (size_t at = 0; ok && at < bytes.size(); at += chunk)
            ok = decoder.Feed(bytes.data() + at, std::min(chunk, bytes.size() - at), result.text);
        if (ok && decoder.Finish(result.text)) {
            result.encoding = decoder.Encoding();
            result.characters = decoder.CharactersBeyondAscii();
            result.readAgain = again;
            return result;
        }
        EXPECT_FALSE(again) << "Windows-1252 never fails";
    }
    return result;
}

struct ByteCase
{
    const char* name;
    std::string bytes;
    bool utf8; // valid UTF-8 (else read in Windows-1252 in a UTF-8 locale)
};

const std::vector<ByteCase>& AwkwardFiles()
{
    static const std::vector<ByteCase> cases = {
        {"plain ASCII with line ends", "a = 1\r\nb = 2\n", true},
        {"UTF-8 letters and symbols",
         "Gr\xc3\xbc\xc3\x9f"
         "e \xe2\x82\xac \xf0\x9f\x98\x80",
         true},
        {"once the escapes' own encoding, now text", "\xf4\x8f\xb2\x80\xf4\x8f\xb3\xbf", true},
        {"NUL bytes", "a\0b\0\0c"s, true},
        {"Latin-1 letters", "caf\xe9 na\xefve \xa3\n", false},
        {"Windows-1252 punctuation", "\x93quoted\x94 \x80 5 \x96 6\x85", false},
        {"the bytes Windows-1252 leaves undefined", "\x81\x8d\x8f\x90\x9d", false},
        {"a byte-order mark read as bytes",
         "\xff\xfe"
         "A\0B\0"s,
         false},
        {"cut sequences and stray continuations", "\xc3 \x80\x80 \xe2\x82 \xf0\x9f\x98", false},
        {"overlong and surrogate forms", "\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", false},
        {"a cut sequence at the very end", "ok\xe2\x82", false},
        {"UTF-8 first, a Latin-1 byte after", "\xc3\xa9t\xc3\xa9 \xe9t\xe9", false},
        {"long ASCII runs broken at various offsets within eight bytes",
         "0123456789abcde\xe9"
         "01234567\xc3\xa9"
         "0123456789\xe2\x82\xac"
         "abcdefghijklmnopq\xff"
         "xyz",
         false},
        {"long ASCII runs broken at every offset of a block of 64 bytes",
         [] {
             std::string bytes;
             for (size_t length = 60; length <= 140; ++length)
                 bytes += std::string(length, 'a') + (length % 2 ? "\xe9" : "\xc3\xa9");
             return bytes;
         }(),
         false},
        {"every byte",
         [] {
             std::string bytes;
             for (int byte = 0; byte < 256; ++byte)
                 bytes += static_cast<char>(byte);
             return bytes;
         }(),
         false},
    };
    return cases;
}

bool IsAscii(const std::string& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The characters beyond ASCII of UTF-8 text, counted the plain way.
std::set<char32_t> CharactersOf(const std::string& utf8)
{
    std::set<char32_t> characters;
    for (size_t at = 0, length = 1; at < utf8.size(); at += length) {
        const char32_t ch = Utf8CharacterAt(utf8.data(), utf8.size(), at, &length);
        if (ch >= 0x80)
            characters.insert(ch);
    }
    return characters;
}

std::string Utf8Of(char32_t ch)
{
    std::string out;
    AppendUtf8(ch, out);
    return out;
}

} // namespace

TEST(TextCodec, RecognisesOnlyTheLittleEndianMarkAtTheStart)
{
    EXPECT_TRUE(HasUtf16LEMark("\xff\xfe", 2));
    EXPECT_TRUE(HasUtf16LEMark("\xff\xfe"
                               "A",
                               3));
    EXPECT_FALSE(HasUtf16LEMark("\xfe\xff", 2));
    EXPECT_FALSE(HasUtf16LEMark("\xff", 1));
    EXPECT_FALSE(HasUtf16LEMark(" \xff\xfe", 3));
}

// Each file is read in its locale's encoding when it is valid there (in an
// ASCII locale, UTF-8 when it is valid UTF-8), else in Windows-1252, the same
// in every chunk size, with its characters beyond ASCII noted; and it is
// written back as the bytes it was.
TEST(TextCodec, EveryFileRoundTripsInEveryChunkSize)
{
    struct Locale
    {
        const char* name;
        TextEncoding encoding;
    };
    for (const Locale locale :
         {Locale{"C.UTF-8", TextEncoding::Utf8}, Locale{"C.UTF-8", TextEncoding::Libc},
          Locale{"C", TextEncoding::Ascii}, Locale{"C", TextEncoding::Libc}}) {
        twtest::EnvironmentLocale environment(locale.name);
        ASSERT_TRUE(environment.Ok()) << locale.name;
        for (const ByteCase& c : AwkwardFiles()) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(std::string(locale.name) + " " + EncodingName(locale.encoding));
            const bool valid = std::string(locale.name) == "C" ? IsAscii(c.bytes) : c.utf8;
            TextEncoding expected = valid ? locale.encoding : TextEncoding::Windows1252;
            if (!valid && locale.encoding == TextEncoding::Ascii && c.utf8)
                expected = TextEncoding::Utf8;
            const Decoded whole = Decode(c.bytes, TextDecoder::Source::Ansi, locale.encoding);
            EXPECT_EQ(whole.encoding, expected);
            EXPECT_EQ(whole.characters, CharactersOf(whole.text));
            for (size_t chunk = 1; chunk <= 5; ++chunk) {
                const Decoded split =
                    Decode(c.bytes, TextDecoder::Source::Ansi, locale.encoding, chunk);
                EXPECT_EQ(split.text, whole.text) << "chunk " << chunk;
                EXPECT_EQ(split.characters, whole.characters) << "chunk " << chunk;
            }
            std::string bytes;
            ASSERT_TRUE(EncodeText(whole.text, whole.encoding, bytes));
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

// A file whose text is ASCII until its first byte that is not UTF-8 goes
// over to Windows-1252 within the one pass; one that had letters beyond
// ASCII first is read again from its start.
TEST(TextCodec, GoesOverToWindows1252InPlaceOnlyWhileTheTextWasAscii)
{
    const Decoded latin1 =
        Decode("caf\xe9 \xc3\xa9", TextDecoder::Source::Ansi, TextEncoding::Utf8, 2);
    EXPECT_FALSE(latin1.readAgain);
    EXPECT_EQ(latin1.text, "caf\xc3\xa9 \xc3\x83\xc2\xa9");
    const Decoded mixed =
        Decode("\xc3\xa9 caf\xe9", TextDecoder::Source::Ansi, TextEncoding::Utf8, 2);
    EXPECT_TRUE(mixed.readAgain);
    EXPECT_EQ(mixed.text, "\xc3\x83\xc2\xa9 caf\xc3\xa9");
    EXPECT_EQ(mixed.encoding, TextEncoding::Windows1252);
}

// The code page's letters are the C library's own Windows-1252, and the five
// bytes it leaves undefined are the control characters of their number.
TEST(TextCodec, Windows1252IsTheCodePageWithItsGapsAsControlCharacters)
{
    const iconv_t library = iconv_open("UTF-8", "CP1252");
    ASSERT_NE(library, reinterpret_cast<iconv_t>(-1)) << "no CP1252 converter";
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const std::string bytes(1, static_cast<char>(byte));
        const Decoded ours = Decode(bytes, TextDecoder::Source::Ansi, TextEncoding::Windows1252);
        char in[1] = {static_cast<char>(byte)};
        char out[8] = {};
        char* inAt = in;
        char* outAt = out;
        size_t inLeft = 1;
        size_t outLeft = sizeof out;
        iconv(library, nullptr, nullptr, nullptr, nullptr);
        if (iconv(library, &inAt, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1)) {
            EXPECT_TRUE(byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
                        byte == 0x9D);
            EXPECT_EQ(ours.text, Utf8Of(static_cast<char32_t>(byte)));
        } else {
            EXPECT_EQ(ours.text, std::string(out, outAt));
        }
    }
    iconv_close(library);
}

TEST(TextCodec, CharactersOutsideTheEncodingFailWithTheirOffset)
{
    twtest::EnvironmentLocale cLocale("C");
    const struct
    {
        TextEncoding encoding;
        std::string text;
        size_t bad;
    } cases[] = {
        {TextEncoding::Ascii,
         "ab\xc3\xa9"
         "c",
         2},
        {TextEncoding::Libc,
         "ab\xc3\xa9"
         "c",
         2},
        {TextEncoding::Windows1252, "caf\xc3\xa9 \xe2\x82\xac \xe2\x98\x83", 10},
        // U+0080 is no character of the code page: its byte is the euro sign.
        {TextEncoding::Windows1252, "\xe2\x82\xac\xc2\x80", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(EncodingName(c.encoding));
        std::string bytes;
        size_t bad = 99;
        EXPECT_FALSE(EncodeText(c.text, c.encoding, bytes, &bad));
        EXPECT_EQ(bad, c.bad);
        EXPECT_TRUE(EncodeText(c.text, TextEncoding::Utf8, bytes));
        EXPECT_EQ(bytes, c.text);
    }
}

TEST(TextCodec, LocaleEncodingsAndTheirNames)
{
    {
        twtest::EnvironmentLocale cLocale("C");
        EXPECT_EQ(LocaleEncoding(), TextEncoding::Ascii);
    }
    {
        twtest::EnvironmentLocale utf8("C.UTF-8");
        EXPECT_EQ(LocaleEncoding(), TextEncoding::Utf8);
    }
    EXPECT_EQ(EncodingName(TextEncoding::Windows1252), "Windows-1252");
    EXPECT_EQ(EncodingName(TextEncoding::Utf8), "UTF-8");
}

TEST(TextCodec, Utf16DecodesInEveryChunkSize)
{
    // "A", e acute, euro sign, a grinning face (a surrogate pair), line end.
    const std::string utf16 = "A\0\xe9\0\xac\x20\x3d\xd8\x00\xde\r\0\n\0"s;
    const std::string expected = "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\r\n";
    for (size_t chunk = 0; chunk <= 5; ++chunk) {
        const Decoded decoded =
            Decode(utf16, TextDecoder::Source::Utf16LE, TextEncoding::Ascii, chunk);
        EXPECT_EQ(decoded.text, expected) << "chunk " << chunk;
        EXPECT_EQ(decoded.characters, (std::set<char32_t>{0xE9, 0x20AC, 0x1F600}));
        // ASCII cannot hold it: written as UTF-8, as an ASCII locale's
        // text beyond ASCII is.
        EXPECT_EQ(decoded.encoding, TextEncoding::Utf8);
    }
    // Text within ASCII is written in the encoding given.
    EXPECT_EQ(Decode("A\0\r\0\n\0"s, TextDecoder::Source::Utf16LE, TextEncoding::Ascii, 0).encoding,
              TextEncoding::Ascii);
}

TEST(TextCodec, Utf16ReplacesWhatItCannotPair)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"odd trailing byte", "A\0B"s, "A\xef\xbf\xbd"},
        {"lone high surrogate at the end", "A\0\x3d\xd8"s, "A\xef\xbf\xbd"},
        {"high surrogate before a letter",
         "\x3d\xd8"
         "B\0"s,
         "\xef\xbf\xbd"
         "B"},
        {"lone low surrogate",
         "\x00\xde"
         "C\0"s,
         "\xef\xbf\xbd"
         "C"},
        {"NUL characters", "\0\0x\0"s, "\0x"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t chunk = 0; chunk <= 3; ++chunk)
            EXPECT_EQ(Decode(c.bytes, TextDecoder::Source::Utf16LE, TextEncoding::Utf8, chunk).text,
                      c.expected);
    }
}
