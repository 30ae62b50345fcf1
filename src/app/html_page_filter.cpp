// Local HTML pages read as HTML whatever the desktop's MIME data calls them.
#include "app/html_page_filter.h"

#include <wx/filename.h>
#include <wx/html/htmlpars.h>
#include <wx/html/htmlwin.h>
#include <wx/strconv.h>
#include <wx/stream.h>

void HtmlPageFilter::Register()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The toolkit keeps the filter for the program's lifetime.
    wxHtmlWindow::AddFilter(new HtmlPageFilter);
}

bool HtmlPageFilter::CanRead(const wxFSFile& file) const
{
    const wxString mime = file.GetMimeType().Lower();
    if (mime == wxT("text/html") || mime == wxT("application/xhtml+xml"))
        return true;
    const wxString extension = wxFileName(file.GetLocation()).GetExt().Lower();
    return extension == wxT("htm") || extension == wxT("html") || extension == wxT("xhtml");
}

wxString HtmlPageFilter::ReadFile(const wxFSFile& file) const
{
    wxInputStream* stream = file.GetStream();
    if (!stream)
        return wxString();
    std::string bytes;
    char buffer[16384];
    while (stream->Read(buffer, sizeof buffer).LastRead() > 0)
        bytes.append(buffer, stream->LastRead());
    return DecodeHtmlPage(bytes);
}

wxString DecodeHtmlPage(const std::string& bytes)
{
    // Markup is ASCII, so the bytes read as ISO 8859-1 show the charset.
    const wxString latin1(bytes.data(), wxConvISO8859_1, bytes.size());
    const wxString charset = wxHtmlParser::ExtractCharsetInformation(latin1);
    if (!charset.empty()) {
        const wxCSConv named(charset);
        if (named.IsOk()) {
            const wxString text(bytes.data(), named, bytes.size());
            if (!text.empty() || bytes.empty())
                return text;
        }
    }
    const wxString utf8 = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!utf8.empty() || bytes.empty())
        return utf8;
    return latin1;
}
