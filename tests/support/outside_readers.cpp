// Running the outside readers and taking pdftotext's word boxes apart.
#include "support/outside_readers.h"

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace twtest {

namespace {

// The search goes on behind the inserted text, so a replacement that itself contains `from`, as
// the one in Quoted does, is not replaced again. `from` must not be empty: an empty string is
// found at every position.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string Unescape(std::string text)
{
    Replace(text, "&lt;", "<");
    Replace(text, "&gt;", ">");
    Replace(text, "&quot;", "\"");
    Replace(text, "&apos;", "'");
    Replace(text, "&#39;", "'");
    // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and decoding it first would
    // turn that into "<".
    Replace(text, "&amp;", "&");
    return text;
}

} // namespace

CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.output.append(buffer, read);
    // Reached only after the output was read to its end, so the command is never cut off while it
    // writes. A failed popen returned earlier with the default status of -1.
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string Quoted(const wxString& path)
{
    std::string text = path.utf8_string();
    // Closes the quoted string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    Replace(text, "'", "'\\''");
    return "'" + text + "'";
}

std::vector<PdfWord> ReadPdfWords(const wxString& pdf)
{
    std::vector<PdfWord> words;
    const CommandResult boxes = RunCommand("pdftotext -bbox -enc UTF-8 " + Quoted(pdf) + " -");
    if (boxes.status != 0)
        return words;
    // One word a line: <word xMin=".." yMin=".." xMax=".." yMax="..">text</word>.
    int page = 0;
    std::istringstream text(boxes.output);
    for (std::string row; std::getline(text, row);) {
        if (row.find("<page ") != std::string::npos)
            ++page;
        PdfWord word;
        // The first `">` ends the opening tag, behind the yMax value, and the text starts two
        // characters later. Rows that lack either mark or one of the four numbers are no words and
        // are skipped.
        const size_t open = row.find("\">");
        const size_t close = row.rfind("</word>");
        if (open == std::string::npos || close == std::string::npos ||
            std::sscanf(row.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                        &word.xMin, &word.yMin, &word.xMax, &word.yMax) != 4)
            continue;
        word.page = page;
        word.text = Unescape(row.substr(open + 2, close - open - 2));
        words.push_back(word);
    }
    return words;
}

bool InstalledFontHas(int codePoint)
{
    char pattern[32];
    // The character goes into the pattern in hexadecimal: 0x20AC gives ':charset=20ac'. With eight
    // digits it still fits the buffer.
    std::snprintf(pattern, sizeof pattern, "':charset=%x'", unsigned(codePoint));
    const CommandResult fonts = RunCommand(std::string("fc-list ") + pattern);
    return fonts.status == 0 && !fonts.output.empty();
}

} // namespace twtest
