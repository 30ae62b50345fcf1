// What abbreviation templates are without a window: the default table, the
// stored form of a template, and the text an expansion inserts.
#pragma once

#include <wx/string.h>

#include <utility>
#include <vector>

// The ten Ruby templates a table starts with when the configuration has none.
const std::vector<std::pair<wxString, wxString>>& DefaultAbbreviations();

// The stored form: line feed, carriage return and tab as \n, \r and \t, and
// a backslash doubled, so that every template reads back exactly as written.
wxString EncodeAbbreviationTemplate(const wxString& text);
// Reads the stored form back; a backslash before any other character (as
// older files hold) stays as it stands.
wxString DecodeAbbreviationTemplate(const wxString& stored);

struct AbbreviationExpansion
{
    wxString text;  // what is inserted: each line end followed by the indent
    int caret = -1; // characters before the caret, or -1 when the template has no "|"
};

// The template with each of its line ends (CR LF, CR or LF) written as `eol`,
// the document's own, followed by the caret line's indentation, and its first
// "|" taken out as the caret's place.
AbbreviationExpansion ExpandAbbreviation(const wxString& text, const wxString& indent,
                                         const wxString& eol);
