// Local HTML pages read as HTML whatever the desktop's MIME data calls them:
// Debian types ".htm" as XHTML, which the HTML window would show as source.
#pragma once

#include <wx/html/htmlfilt.h>

#include <string>

class HtmlPageFilter : public wxHtmlFilter
{
public:
    // Adds the filter to every HTML window of the program, once.
    static void Register();

    bool CanRead(const wxFSFile& file) const override;
    wxString ReadFile(const wxFSFile& file) const override;
};

// The page's bytes as text: in the character set its markup names, else in
// UTF-8 when they are valid UTF-8, else in ISO 8859-1.
wxString DecodeHtmlPage(const std::string& bytes);
