// Formatting and reading the lines of a find-all result list.
#include "editor/find_results.h"

#include <cstdio>

void AppendFindResultLine(std::string& out, long editorId, int start, int end,
                          const std::string& fileNameUtf8, int lineNumber, const char* lineText,
                          size_t lineLength)
{
    // Built by hand: find-all writes one line per match, and a formatted
    // wxString for each of hundreds of thousands of matches is slow.
    char head[64];
    const int headLength = std::snprintf(head, sizeof head, "%ld@%d,%d|", editorId, start, end);
    char tail[32];
    const int tailLength = std::snprintf(tail, sizeof tail, " (%4d) ", lineNumber);
    out.append(head, static_cast<size_t>(headLength));
    out.append(fileNameUtf8);
    out.append(tail, static_cast<size_t>(tailLength));
    out.append(lineText, lineLength);
}

wxString FormatFindResultLine(long editorId, int start, int end, const wxString& fileName,
                              int lineNumber, const wxString& lineText)
{
    std::string out;
    const std::string text = lineText.utf8_string();
    AppendFindResultLine(out, editorId, start, end, fileName.utf8_string(), lineNumber, text.data(),
                         text.size());
    return wxString::FromUTF8(out);
}

namespace {
// A whole decimal number, optionally signed, nothing else.
bool ReadLong(const wxString& text, long& value)
{
    return !text.empty() && text.ToLong(&value, 10);
}
} // namespace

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
