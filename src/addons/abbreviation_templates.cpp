// What abbreviation templates are without a window.
#include "addons/abbreviation_templates.h"

#include <wx/wxcrt.h>

// Keeps the built-in keyword table and carries template text between three shapes: as written, as
// stored with its control characters escaped, and as inserted in a document. Encoding and decoding
// are inverse passes over the characters. Expansion takes the unescaped text and evens out line
// ends, which the table itself mixes. The functions share no state, and the table is built once,
// on the first call.
const std::vector<std::pair<wxString, wxString>>& DefaultAbbreviations()
{
    static const std::vector<std::pair<wxString, wxString>> defaults = {
        {wxT("if"), wxT("if (|)\r\n\t\nelse\r\n\t\nend;\n")},
        {wxT("ife"), wxT("if (|)\r\n\t\nelse\r\n\t\nend\n")},
        {wxT("ifei"), wxT("if (|)\n\t\nelsif ()\n\t\nelse\n\t\nend\n")},
        {wxT("case"),
         wxT("case expr\r\n[when expr [, expr]...[then]\r\n\t  expr..]..\r\n[else\r\n\t  "
             "expr..]\r\nend")},
        {wxT("for"), wxT("for i| in a_set\r\n\t  expr\r\nend")},
        {wxT("forb"), wxT("for lhs...| in expr [do]\r\n\t  expr..\r\nend\r\n")},
        {wxT("while"), wxT("while expr\r\n\t  expr\r\n\t  break\r\nend;\r\n\r\n")},
        {wxT("class"), wxT("class |\n\tdef initialize\n\t\tsuper()\n\tend\nend #class")},
        {wxT("debug"), wxT("debugger();\r\n|#another expr must follow debugger();")},
        {wxT("cmt"), wxT("# |")},
    };
    return defaults;
}

wxString EncodeAbbreviationTemplate(const wxString& text)
{
    wxString stored;
    stored.reserve(text.length());
    for (const wxChar c : text) {
        switch (c) {
        case wxT('\n'):
            stored += wxT("\\n");
            break;
        case wxT('\r'):
            stored += wxT("\\r");
            break;
        case wxT('\t'):
            stored += wxT("\\t");
            break;
        case wxT('\\'):
            stored += wxT("\\\\");
            break;
        default:
            stored += c;
            break;
        }
    }
    return stored;
}

// An escape is consumed as a pair, so the second half of a doubled backslash never joins the next
// letter: stored a\\n, with two backslashes, gives a, one backslash and n, not a line feed.
wxString DecodeAbbreviationTemplate(const wxString& stored)
{
    wxString text;
    text.reserve(stored.length());
    for (size_t i = 0; i < stored.length(); ++i) {
        const wxChar c = stored[i];
        if (c != wxT('\\') || i + 1 == stored.length()) {
            text += c;
            continue;
        }
        switch (stored[i + 1].GetValue()) {
        case wxT('n'):
            text += wxT('\n');
            ++i;
            break;
        case wxT('r'):
            text += wxT('\r');
            ++i;
            break;
        case wxT('t'):
            text += wxT('\t');
            ++i;
            break;
        case wxT('\\'):
            text += wxT('\\');
            ++i;
            break;
        default:
            // Only the backslash is copied and i stays on it, so the next turn copies the
            // character after it.
            text += c;
            break;
        }
    }
    return text;
}

AbbreviationExpansion ExpandAbbreviation(const wxString& text, const wxString& indent,
                                         const wxString& eol)
{
    AbbreviationExpansion expansion;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxChar c = text[i];
        if (c == wxT('|') && expansion.caret < 0) {
            // Counts the output so far, line ends and indents included: a, a line feed and | with
            // a CR LF eol and a two-space indent give 1 + 2 + 2 = 5. Later pipes are copied as
            // text.
            expansion.caret = int(expansion.text.length());
        } else if (c == wxT('\r') || c == wxT('\n')) {
            // Without this skip a CR LF pair would give two line ends.
            if (c == wxT('\r') && i + 1 < text.length() && text[i + 1] == wxT('\n'))
                ++i;
            expansion.text += eol;
            expansion.text += indent;
        } else {
            expansion.text += c;
        }
    }
    return expansion;
}
