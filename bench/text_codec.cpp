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

// ASCII lines, or lines with UTF-8 letters and symbols and (when mixed) a
// Latin-1 letter.
std::string MakeFile(bool withNonAscii, bool mixed = true)
{
    std::string line = !withNonAscii ? "  def method(argument) # comment text\n"
                       : mixed       ? "  Gr\xc3\xbc\xc3\x9f"
                                       "e = \"\xe2\x82\xac\" # caf\xe9\n"
                                     : "  Gr\xc3\xbc\xc3\x9f"
                                       "e = \"\xe2\x82\xac\" # caf\xc3\xa9\n";
    std::string bytes;
    bytes.reserve(TWE_MAX_FILE_SIZE);
    while (bytes.size() + line.size() <= static_cast<size_t>(TWE_MAX_FILE_SIZE))
        bytes += line;
    return bytes;
}

// Decodes as a load does: read again in Windows-1252 when the bytes are not
// valid in the encoding (the time includes the first try).
void Run(const char* name, const std::string& bytes, TextDecoder::Source source,
         TextEncoding encoding)
{
    auto start = std::chrono::steady_clock::now();
    std::string text;
    TextEncoding read = encoding;
    for (const TextEncoding tried : {encoding, TextEncoding::Windows1252}) {
        TextDecoder decoder(source, tried);
        text.clear();
        bool ok = true;
        for (size_t at = 0; ok && at < bytes.size(); at += TWE_READ_CHUNK_SIZE)
            ok = decoder.Feed(bytes.data() + at, std::min(TWE_READ_CHUNK_SIZE, bytes.size() - at),
                              text);
        if (ok && decoder.Finish(text)) {
            read = decoder.Encoding();
            break;
        }
    }
    const double decoding = Seconds(start);

    start = std::chrono::steady_clock::now();
    std::string back;
    const bool ok = EncodeText(text, read, back);
    const double encodingTime = Seconds(start);
    std::printf("%-34s decode %.3f s, encode %.3f s (%s)%s\n", name, decoding, encodingTime,
                EncodingName(read).c_str(),
                !ok || (source == TextDecoder::Source::Ansi && back != bytes) ? " (no round trip)"
                                                                              : "");
}

} // namespace

int main()
{
    const std::string ascii = MakeFile(false);
    const std::string mixed = MakeFile(true);
    const std::string utf8 = MakeFile(true, false);
    Run("ASCII text, UTF-8", ascii, TextDecoder::Source::Ansi, TextEncoding::Utf8);
    Run("UTF-8 text, UTF-8", utf8, TextDecoder::Source::Ansi, TextEncoding::Utf8);
    Run("mixed bytes, UTF-8", mixed, TextDecoder::Source::Ansi, TextEncoding::Utf8);
    Run("mixed bytes, ASCII locale", mixed, TextDecoder::Source::Ansi, TextEncoding::Ascii);
    Run("mixed bytes, C library", mixed, TextDecoder::Source::Ansi, TextEncoding::Libc);
    std::string utf16;
    for (size_t i = 0; i + 1 < ascii.size() / 2; ++i) {
        utf16 += ascii[i];
        utf16 += '\0';
    }
    Run("UTF-16 text", utf16, TextDecoder::Source::Utf16LE, TextEncoding::Utf8);
    return 0;
}
