// Formatting and reading the lines of a find-all result list.
#include "editor/find_results.h"

namespace {
constexpr wchar_t kReplacementChar = 0xFFFD;

// Writes a decimal number ending just before `end`, right-aligned with
// blanks to `width` places the way "%*ld" would, and answers where it
// begins; find-all writes three per match and printf is slow for it.
wchar_t* WriteNumber(wchar_t* end, long value, size_t width = 0)
{
    wchar_t* at = end;
    // Through unsigned, so that the most negative value has a magnitude too.
    unsigned long magnitude =
        value < 0 ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        *--at = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--at = L'-';
    while (static_cast<size_t>(end - at) < width)
        *--at = L' ';
    return at;
}

void AppendCodePoint(std::wstring& out, char32_t c)
{
    if (sizeof(wchar_t) == 2 && c > 0xFFFF) {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

// Decodes UTF-8 by hand: find-all converts one line per match, and the
// toolkit's general converter is several times slower on such short texts.
void AppendUtf8(std::wstring& out, const char* text, size_t length)
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    out.reserve(out.size() + length);
    size_t i = 0;
    while (i < length) {
        const unsigned char lead = s[i];
        if (lead < 0x80) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        size_t extra = 0;
        char32_t c = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, c = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, c = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, c = lead & 0x07, least = 0x10000;
        } else {
            out += kReplacementChar;
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k <= extra && i + k < length && (s[i + k] & 0xC0) == 0x80; ++k)
            c = (c << 6) | (s[i + k] & 0x3F);
        if (k <= extra || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacementChar;
            ++i;
            continue;
        }
        AppendCodePoint(out, c);
        i += extra + 1;
    }
}

// A whole decimal number, optionally signed, nothing else.
bool ReadLong(const wxString& text, long& value)
{
    return !text.empty() && text.ToLong(&value, 10);
}
} // namespace

void AppendFindResultLine(std::wstring& out, long editorId, int start, int end,
                          const std::wstring& fileName, int lineNumber, const char* lineText,
                          size_t lineLength)
{
    // "%ld@%d,%d|%s (%4d) " and the line; each number is written backwards
    // from the end of its own field.
    wchar_t field[24];
    wchar_t* const fieldEnd = field + sizeof field / sizeof field[0];
    wchar_t* number = WriteNumber(fieldEnd, editorId);
    out.append(number, static_cast<size_t>(fieldEnd - number));
    out += L'@';
    number = WriteNumber(fieldEnd, start);
    out.append(number, static_cast<size_t>(fieldEnd - number));
    out += L',';
    number = WriteNumber(fieldEnd, end);
    out.append(number, static_cast<size_t>(fieldEnd - number));
    out += L'|';
    out += fileName;
    out += L" (";
    number = WriteNumber(fieldEnd, lineNumber, 4);
    out.append(number, static_cast<size_t>(fieldEnd - number));
    out += L") ";
    AppendUtf8(out, lineText, lineLength);
}

wxString FormatFindResultLine(long editorId, int start, int end, const wxString& fileName,
                              int lineNumber, const wxString& lineText)
{
    std::wstring out;
    const std::string text = lineText.utf8_string();
    AppendFindResultLine(out, editorId, start, end, fileName.ToStdWstring(), lineNumber,
                         text.data(), text.size());
    return wxString(out);
}

bool ReadFindResultEditor(const wxString& line, long& editorId)
{
    const int at = line.Find('@');
    return at != wxNOT_FOUND && ReadLong(line.Left(at), editorId);
}

bool ReadFindResultLocation(const wxString& line, FindResultLocation& location)
{
    FindResultLocation found;
    if (!ReadFindResultEditor(line, found.editorId))
        return false;
    const size_t at = line.find('@');
    const size_t comma = line.find(',', at + 1);
    if (comma == wxString::npos)
        return false;
    const size_t bar = line.find('|', comma + 1);
    if (bar == wxString::npos)
        return false;
    long start = 0;
    long end = 0;
    if (!ReadLong(line.substr(at + 1, comma - at - 1), start) ||
        !ReadLong(line.substr(comma + 1, bar - comma - 1), end))
        return false;
    found.start = static_cast<int>(start);
    found.end = static_cast<int>(end);
    location = found;
    return true;
}
