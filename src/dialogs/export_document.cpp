// The exporters' shared output buffer and UTF-8 helpers.
#include "dialogs/export_document.h"

#include <cstdio>

// Collects an export's bytes in one buffer, hands them to a sink in pieces once StreamTo has set
// one, and converts the UTF-8 and markup text that goes in. Reaching the piece size triggers the
// hand-over; a shorter remainder stays behind, so a streaming export needs Flush after its last
// write. Without a sink everything stays in the buffer.
void ExportOutput::StreamTo(Sink sink, size_t pieceSize)
{
    m_sink = std::move(sink);
    // With a size of 0 even an empty buffer would count as full.
    m_pieceSize = std::max<size_t>(pieceSize, 1);
    if (m_bytes.size() >= m_pieceSize)
        HandOn();
}

void ExportOutput::Flush()
{
    if (m_sink && !m_bytes.empty())
        HandOn();
}

void ExportOutput::HandOn()
{
    if (!m_sink)
        return;
    // The view is good only during the call, since the buffer is cleared afterwards. If the sink
    // throws, the bytes are still held and not yet counted, so Size() stays right.
    m_sink(m_bytes);
    m_handedOn += m_bytes.size();
    m_bytes.clear();
}

void ExportOutput::Put(std::string_view text)
{
    if (!m_textMode) {
        PutRaw(text);
        return;
    }
    size_t start = 0;
    for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', start)) {
        m_bytes.append(text.substr(start, lf - start));
        m_bytes += "\r\n";
        start = lf + 1;
    }
    // PutRaw also makes the piece size check that the loop skips, so a text of many lines can
    // overshoot one piece before it is handed on.
    PutRaw(text.substr(start));
}

ExportChar DecodeUtf8(const std::string& text, size_t pos)
{
    const auto byte = [&](size_t i) {
        // The 0 read past the end is no continuation byte, so a sequence cut off by the end of the
        // text is refused below.
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1};
    int length = 0;
    int codePoint = 0;
    int minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {-1, 1};
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if (!IsUtf8Continuation(next))
            return {-1, 1};
        // Each continuation byte adds six bits: E6 97 A5 goes from 6 to 0x197 to 0x65E5.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogate halves and values past the
    // Unicode range. Length 1 lets the caller try again at the next byte.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {-1, 1};
    return {codePoint, length};
}

void AppendUtf8(std::string& out, int codePoint)
{
    if (codePoint < 0x80) {
        out += char(codePoint);
    } else if (codePoint < 0x800) {
        out += char(0xC0 | (codePoint >> 6));
        out += char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += char(0xE0 | (codePoint >> 12));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    } else {
        out += char(0xF0 | (codePoint >> 18));
        out += char(0x80 | ((codePoint >> 12) & 0x3F));
        out += char(0x80 | ((codePoint >> 6) & 0x3F));
        out += char(0x80 | (codePoint & 0x3F));
    }
}

std::string EscapeMarkup(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            // IsExportControl lets tabs and line ends pass, but here they are dropped too, so the
            // result is a single line.
            if (!IsExportControl(static_cast<unsigned char>(c)) && c != '\n' && c != '\r' &&
                c != '\t')
                out += c;
            break;
        }
    }
    return out;
}

std::string DescribeCharacters(const std::vector<int>& codePoints, size_t shown)
{
    std::string text;
    for (size_t i = 0; i < codePoints.size() && i < shown; ++i) {
        if (i > 0)
            text += ", ";
        // A character that shows nothing by itself is given by its code alone.
        const int c = codePoints[i];
        if (c > 0x20 && !(c >= 0x7F && c <= 0xA0)) {
            AppendUtf8(text, c);
            text += ' ';
        }
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
        text += code;
    }
    // With 45 characters and 40 shown this adds " and 5 more".
    if (codePoints.size() > shown)
        text += " and " + std::to_string(codePoints.size() - shown) + " more";
    return text;
}
