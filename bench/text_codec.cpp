// Times decoding and encoding a file of the largest size the editor loads,
// in read-sized chunks, for each way of handling the user's encoding.
#include "files/text_codec.h"
#include "editor/tw_editor_files.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string MakeFile(bool withNonAscii)
{
    std::string line = withNonAscii ? "  Gr\xc3\xbc\xc3\x9f"
                                      "e = \"\xe2\x82\xac\" # caf\xe9\n"
                                    : "  def method(argument) # comment text\n";
    std::string bytes;
    bytes.reserve(TWE_MAX_FILE_SIZE);
    while (bytes.size() + line.size() <= static_cast<size_t>(TWE_MAX_FILE_SIZE))
        bytes += line;
    return bytes;
}

void Run(const char* name, const std::string& bytes, TextDecoder::Source source, AnsiKind kind)
{
    auto start = std::chrono::steady_clock::now();
    TextDecoder decoder(source, kind);
    std::string text;
    for (size_t at = 0; at < bytes.size(); at += TWE_READ_CHUNK_SIZE)
        decoder.Feed(bytes.data() + at, std::min(TWE_READ_CHUNK_SIZE, bytes.size() - at), text);
    decoder.Finish(text);
    const double decoding = Seconds(start);

    start = std::chrono::steady_clock::now();
    std::string back;
    const bool ok = EncodeAnsi(text, kind, back);
    const double encoding = Seconds(start);
    std::printf("%-28s decode %.3f s, encode %.3f s%s\n", name, decoding, encoding,
                !ok || (source == TextDecoder::Source::Ansi && back != bytes) ? " (no round trip)"
                                                                              : "");
}

} // namespace

int main()
{
    const std::string ascii = MakeFile(false);
    const std::string mixed = MakeFile(true);
    Run("ASCII text, UTF-8", ascii, TextDecoder::Source::Ansi, AnsiKind::Utf8);
    Run("mixed bytes, UTF-8", mixed, TextDecoder::Source::Ansi, AnsiKind::Utf8);
    Run("mixed bytes, ASCII locale", mixed, TextDecoder::Source::Ansi, AnsiKind::Ascii);
    Run("mixed bytes, C library", mixed, TextDecoder::Source::Ansi, AnsiKind::Libc);
    std::string utf16;
    for (size_t i = 0; i + 1 < ascii.size() / 2; ++i) {
        utf16 += ascii[i];
        utf16 += '\0';
    }
    Run("UTF-16 text", utf16, TextDecoder::Source::Utf16LE, AnsiKind::Utf8);
    return 0;
}
