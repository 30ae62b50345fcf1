// What the exporters write from and into: a snapshot of a styled document,
// the output bytes with their line-end rule, and the UTF-8 reading that every
// format needs to stay well-formed.
#pragma once

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// The styled text of a document: one style byte per text byte.
struct ExportSource
{
    std::string text; // UTF-8
    std::string styles;
    int tabWidth = 4;
    bool useTabs = true;
    std::string documentName; // the document's own file name, UTF-8
    std::string outputName;   // the file being written, UTF-8
    std::string outputUrl;    // its last component as a "file:" URL, UTF-8

    int Length() const { return int(text.size()); }
    // Byte and style; positions outside the text read as 0.
    unsigned char CharAt(int pos) const
    {
        return pos >= 0 && pos < Length() ? static_cast<unsigned char>(text[pos]) : 0;
    }
    int StyleAt(int pos) const
    {
        return pos >= 0 && pos < int(styles.size()) ? static_cast<unsigned char>(styles[pos]) : 0;
    }
};

// The bytes of an export. In text mode every line feed put out becomes a
// carriage return and line feed, as the formats other than PDF are written.
// A streaming output hands its bytes on in pieces as they collect, so that a
// large export never sits whole in memory.
class ExportOutput
{
public:
    using Sink = std::function<void(std::string_view)>;

    explicit ExportOutput(bool textMode) : m_textMode(textMode) {}

    // From now on, whenever pieceSize bytes have collected they go to the sink.
    void StreamTo(Sink sink, size_t pieceSize = 256 * 1024);
    // Hands every byte not yet handed on to the sink.
    void Flush();

    // A streaming output keeps no more than about one piece.
    void Reserve(size_t size) { m_bytes.reserve(std::min(size, m_pieceSize + RESERVE_SLACK)); }
    void Put(char c)
    {
        if (c == '\n' && m_textMode)
            m_bytes += '\r';
        m_bytes += c;
        if (m_bytes.size() >= m_pieceSize)
            HandOn();
    }
    void Put(std::string_view text);
    void Put(int number) { Put(std::string_view(std::to_string(number))); }
    // Bytes already translated (or meant to go out as they are).
    void PutRaw(std::string_view bytes)
    {
        m_bytes.append(bytes);
        if (m_bytes.size() >= m_pieceSize)
            HandOn();
    }

    // Every byte put out so far, handed on or not.
    size_t Size() const { return m_handedOn + m_bytes.size(); }
    // The bytes not handed on yet: all of them when the output does not stream.
    std::string& Bytes() { return m_bytes; }

private:
    static constexpr size_t RESERVE_SLACK = 64 * 1024;

    void HandOn();

    bool m_textMode;
    std::string m_bytes;
    Sink m_sink;
    size_t m_pieceSize = std::numeric_limits<size_t>::max() - RESERVE_SLACK;
    size_t m_handedOn = 0;
};

// One character of UTF-8 text.
struct ExportChar
{
    int codePoint; // -1 for a byte that starts no valid sequence
    int length;    // bytes taken, at least 1
};

ExportChar DecodeUtf8(const std::string& text, size_t pos);
void AppendUtf8(std::string& out, int codePoint);

// Control characters that none of the formats can carry as text: C0 but tab,
// line feed and carriage return, and delete. The writers leave them out.
inline bool IsExportControl(unsigned char c)
{
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F;
}

// Bytes that continue a UTF-8 character take no column of their own.
inline bool IsUtf8Continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// "&", "<", ">", '"' and "'" as entity references, control characters left out.
std::string EscapeMarkup(std::string_view text);

// Characters for a message: each as itself and its code ("日 U+65E5"),
// separated by commas; past the first `shown` of them, how many more.
std::string DescribeCharacters(const std::vector<int>& codePoints, size_t shown = 40);
