// The six export formats as pure writers: a styled document and its looks in,
// the file's bytes out. Each writer appends to the output it is given.
#pragma once

#include "dialogs/export_document.h"
#include "dialogs/export_style.h"

#include <functional>
#include <vector>

// An HTML 4.0 page with FONT, B, I and U tags inside a preformatted block.
void WriteHTMLDocument(const ExportSource& source, const ExportStyleTable& looks,
                       ExportOutput& out);
// An XHTML 1.0 page with one style-sheet class per style.
void WriteXHTMLDocument(const ExportSource& source, const ExportStyleTable& looks,
                        ExportOutput& out);
// Rich Text Format with font and colour tables built from the styles in use.
void WriteRTFDocument(const ExportSource& source, const ExportStyleTable& looks, ExportOutput& out);
// PDF on A4 pages in the Helvetica faces, every character from an installed
// font that has it, the fonts embedded; the output must not be in text mode.
// progress hears the share of the text written after each page. Returns the
// characters that no installed font has (drawn as boxes showing their code),
// each once, in the order first met.
std::vector<int> WritePDFDocument(const ExportSource& source, const ExportStyleTable& looks,
                                  ExportOutput& out,
                                  const std::function<void(double)>& progress = {});
// The characters a LaTeX file shows by their codes, each once in the order
// first met: those that only pdfTeX cannot set (XeTeX and LuaTeX set them in
// an installed font), and those that no installed font has.
struct TeXStandIns
{
    std::vector<int> pdfTeXOnly;
    std::vector<int> everywhere;
};
// A LaTeX article in UTF-8 with one macro per style, for pdfTeX, XeTeX and
// LuaTeX alike. fontFor names an installed font family that has a character
// (empty when none has it; no function: none has any).
TeXStandIns WriteTeXDocument(const ExportSource& source, const ExportStyleTable& looks,
                             ExportOutput& out,
                             const std::function<std::string(int)>& fontFor = {});
// XML recording lines, runs of one style, blanks and empty lines.
void WriteXMLDocument(const ExportSource& source, ExportOutput& out);

// Writes the valid UTF-8 character at pos, or U+FFFD for a byte that starts
// none; returns the number of bytes taken.
int PutUtf8Char(const std::string& text, int pos, ExportOutput& out);
