// Decoding and encoding of document files: every chunk split gives the same
// text, and undecodable bytes come back unchanged on encoding.
#include "files/text_codec.h"
#include "support/environment_locale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// Decodes the bytes fed in chunks of the given size (0: all at once).
std::string Decode(const std::string& bytes, TextDecoder::Source source, AnsiKind kind,
                   size_t chunk = 0)
{
    TextDecoder decoder(source, kind);
    std::string out;
    if (chunk == 0)
        chunk = bytes.size() + 1;
    for (size_t at = 0; at < bytes.size(); at += chunk)
        decoder.Feed(bytes.data() + at, std::min(chunk, bytes.size() - at), out);
    decoder.Finish(out);
    return out;
}

std::string Escaped(unsigned char byte)
{
    std::string out;
    AppendUtf8(ESCAPED_BYTE_BASE + byte, out);
    return out;
}

struct ByteCase
{
    const char* name;
    std::string bytes;
};

const std::vector<ByteCase>& AwkwardFiles()
{
    static const std::vector<ByteCase> cases = {
        {"plain ASCII with line ends", "a = 1\r\nb = 2\n"},
        {"UTF-8 letters and symbols", "Gr\xc3\xbc\xc3\x9f"
                                      "e \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"Latin-1 bytes", "caf\xe9 na\xefve\n"},
        {"a byte-order mark read as bytes", "\xff\xfe"
                                            "A\0B\0"s},
        {"NUL bytes", "a\0b\0\0c"s},
        {"cut sequences and stray continuations", "\xc3 \x80\x80 \xe2\x82 \xf0\x9f\x98"},
        {"overlong and surrogate forms", "\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80"},
        {"the escapes' own encoding", "\xf4\x8f\xb2\x80\xf4\x8f\xb3\xbf"},
        {"a cut sequence at the very end", "ok\xe2\x82"},
        {"long ASCII runs broken at various offsets within eight bytes", "0123456789abcde\xe9"
                                                                         "01234567\xc3\xa9"
                                                                         "0123456789\xe2\x82\xac"
                                                                         "abcdefghijklmnopq\xff"
                                                                         "xyz"},
        {"long ASCII runs broken at every offset of a block of 64 bytes",
         [] {
             std::string bytes;
             for (size_t length = 60; length <= 140; ++length)
                 bytes += std::string(length, 'a') + (length % 2 ? "\xe9" : "\xc3\xa9");
             return bytes;
         }()},
    };
    return cases;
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

TEST(TextCodec, Utf8TextPassesUnchanged)
{
    const std::string text = "Gr\xc3\xbc\xc3\x9f"
                             "e \xe2\x82\xac \xf0\x9f\x98\x80 \xd0\xaf\n";
    EXPECT_EQ(Decode(text, TextDecoder::Source::Ansi, AnsiKind::Utf8), text);
    std::string bytes;
    ASSERT_TRUE(EncodeAnsi(text, AnsiKind::Utf8, bytes));
    EXPECT_EQ(bytes, text);
}

TEST(TextCodec, UndecodableBytesBecomeEscapes)
{
    EXPECT_EQ(Decode("a\xff"
                     "b",
                     TextDecoder::Source::Ansi, AnsiKind::Utf8),
              "a" + Escaped(0xff) + "b");
    EXPECT_EQ(Decode("\xe9t\xe9", TextDecoder::Source::Ansi, AnsiKind::Ascii),
              Escaped(0xe9) + "t" + Escaped(0xe9));
    // A cut sequence at the end of the file is escaped byte by byte, not dropped.
    EXPECT_EQ(Decode("x\xe2\x82", TextDecoder::Source::Ansi, AnsiKind::Utf8),
              "x" + Escaped(0xe2) + Escaped(0x82));
}

TEST(TextCodec, EveryFileRoundTripsInEveryChunkSize)
{
    twtest::EnvironmentLocale cLocale("C");
    for (const AnsiKind kind : {AnsiKind::Utf8, AnsiKind::Ascii, AnsiKind::Libc}) {
        for (const ByteCase& c : AwkwardFiles()) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(static_cast<int>(kind));
            const std::string whole = Decode(c.bytes, TextDecoder::Source::Ansi, kind);
            for (size_t chunk = 1; chunk <= 5; ++chunk)
                EXPECT_EQ(Decode(c.bytes, TextDecoder::Source::Ansi, kind, chunk), whole)
                    << "chunk " << chunk;
            std::string bytes;
            ASSERT_TRUE(EncodeAnsi(whole, kind, bytes));
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

TEST(TextCodec, LibraryConverterFollowsAUtf8Locale)
{
    twtest::EnvironmentLocale utf8("C.UTF-8");
    if (!utf8.Ok())
        GTEST_SKIP() << "no C.UTF-8 locale";
    EXPECT_EQ(LocaleAnsiKind(), AnsiKind::Utf8);
    const std::string text = "Gr\xc3\xbc\xc3\x9f"
                             "e \xf0\x9f\x98\x80";
    for (size_t chunk = 1; chunk <= 4; ++chunk)
        EXPECT_EQ(Decode(text, TextDecoder::Source::Ansi, AnsiKind::Libc, chunk), text);
    for (const ByteCase& c : AwkwardFiles()) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        ASSERT_TRUE(EncodeAnsi(Decode(c.bytes, TextDecoder::Source::Ansi, AnsiKind::Libc, 3),
                               AnsiKind::Libc, bytes));
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(TextCodec, CLocaleIsAscii)
{
    twtest::EnvironmentLocale cLocale("C");
    EXPECT_EQ(LocaleAnsiKind(), AnsiKind::Ascii);
}

TEST(TextCodec, CharactersOutsideTheEncodingFailWithTheirOffset)
{
    twtest::EnvironmentLocale cLocale("C");
    const std::string text = "ab\xc3\xa9"
                             "c";
    for (const AnsiKind kind : {AnsiKind::Ascii, AnsiKind::Libc}) {
        std::string bytes;
        size_t bad = 99;
        EXPECT_FALSE(EncodeAnsi(text, kind, bytes, &bad));
        EXPECT_EQ(bad, 2u);
    }
    std::string bytes;
    EXPECT_TRUE(EncodeAnsi(text, AnsiKind::Utf8, bytes));
}

TEST(TextCodec, Utf16DecodesInEveryChunkSize)
{
    // "A", e acute, euro sign, a grinning face (a surrogate pair), line end.
    const std::string utf16 = "A\0\xe9\0\xac\x20\x3d\xd8\x00\xde\r\0\n\0"s;
    const std::string expected = "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\r\n";
    for (size_t chunk = 0; chunk <= 5; ++chunk)
        EXPECT_EQ(Decode(utf16, TextDecoder::Source::Utf16LE, AnsiKind::Utf8, chunk), expected)
            << "chunk " << chunk;
}

TEST(TextCodec, Utf16KeepsWhatItCannotPair)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"odd trailing byte", "A\0B"s, "A" + Escaped('B')},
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
            EXPECT_EQ(Decode(c.bytes, TextDecoder::Source::Utf16LE, AnsiKind::Utf8, chunk),
                      c.expected);
    }
}
