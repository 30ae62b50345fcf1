// The lines of a find-all result list: "<editor>@<start>,<end>|<file> (<line>) <text>".
// The part before "|" locates the match; the part after it is what the user sees.
#pragma once

#include <wx/string.h>

#include <string>

// Where a result line says its match is.
struct FindResultLocation
{
    long editorId = 0;
    int start = -1;
    int end = -1;
};

// Appends one result line to `out`, formatted as "%ld@%d,%d|%s (%4d) "
// followed by the line's text (UTF-8 bytes as the document holds them, line
// end included). lineNumber counts from 1. Bytes that are not UTF-8 show as
// U+FFFD rather than losing the line.
void AppendFindResultLine(std::wstring& out, long editorId, int start, int end,
                          const std::wstring& fileName, int lineNumber, const char* lineText,
                          size_t lineLength);

// The same as a wxString.
wxString FormatFindResultLine(long editorId, int start, int end, const wxString& fileName,
                              int lineNumber, const wxString& lineText);

// Reads the decimal number before the first "@"; false when there is none.
bool ReadFindResultEditor(const wxString& line, long& editorId);

// Reads the editor, then the start between "@" and the first ",", then the
// end between that "," and the first "|" after it; false unless all three read.
bool ReadFindResultLocation(const wxString& line, FindResultLocation& location);
