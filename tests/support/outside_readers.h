// The outside programs that read what Tarnwick writes (pdftotext, pdffonts,
// pdflatex, ...): running one, and the words a PDF reader finds on the pages.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace twtest {

// A shell command's exit status (-1 when it did not end normally) and what
// it wrote to both of its streams.
struct CommandResult
{
    int status = -1;
    std::string output;
};
CommandResult RunCommand(const std::string& command);

// A path in single quotes for the shell; quotes inside it are escaped.
std::string Quoted(const wxString& path);

// One word as pdftotext finds it: its page (from 1), its box in points from
// the page's top-left corner, and its text in UTF-8.
struct PdfWord
{
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    std::string text;
};
// Every word of the PDF file in the reader's order; empty when it cannot be read.
std::vector<PdfWord> ReadPdfWords(const wxString& pdf);

// Whether fontconfig knows an installed font that has the character.
bool InstalledFontHas(int codePoint);

} // namespace twtest
