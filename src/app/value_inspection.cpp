// Value inspection as pure code.
#include "app/value_inspection.h"

#include "addons/ruby_reindent_scanner.h"

#include <wx/stc/stc.h>

#include <algorithm>

// Decides whether a spot in Ruby text may be evaluated, builds the debugger's request and scales
// pointer positions. Lines go through a RubyLineScanner in order, since its state carries open
// literals on to the next line, and StartsCodeWord then looks the column up in the last line's
// tokens. RubyCodeScan does the same from kept states, so Forget must follow an edit before the
// next question. InspectionRequestLine checks nothing itself; IsInspectableExpression has to be
// asked first.
bool IsInLineComment(const wxString& line, size_t column)
{
    // A column past the end searches the whole line, and a '#' at the column itself does not
    // count: in "a # b" column 2 gives false, column 3 true.
    for (size_t i = std::min(column, line.length()); i-- > 0;) {
        if (line[i] != '#')
            continue;
        // "#{" opens an interpolation inside a string, not a comment.
        if (i + 1 >= line.length() || line[i + 1] != '{')
            return true;
    }
    return false;
}

bool IsRubyCodeStyle(int style)
{
    // A list of what is code, so that a style the lexer adds later counts as
    // text until it is known to be safe.
    switch (style) {
    case wxSTC_RB_DEFAULT:
    case wxSTC_RB_NUMBER:
    case wxSTC_RB_WORD:
    case wxSTC_RB_CLASSNAME:
    case wxSTC_RB_DEFNAME:
    case wxSTC_RB_OPERATOR:
    case wxSTC_RB_IDENTIFIER:
    case wxSTC_RB_GLOBAL:
    case wxSTC_RB_MODULE_NAME:
    case wxSTC_RB_INSTANCE_VAR:
    case wxSTC_RB_CLASS_VAR:
    case wxSTC_RB_WORD_DEMOTED:
    case wxSTC_RB_STDIN:
    case wxSTC_RB_STDOUT:
    case wxSTC_RB_STDERR:
        return true;
    default:
        return false;
    }
}

namespace {

// The scanner emits a token where each name, keyword or variable of code
// starts; inside a literal it emits none.
bool StartsCodeWord(const RubyScannedLine& line, size_t column)
{
    const auto startsHere = [column](const RubyToken& token) {
        return token.column == column &&
               (token.kind == RubyTokenKind::Word || token.kind == RubyTokenKind::Keyword ||
                token.kind == RubyTokenKind::Value);
    };
    return std::any_of(line.tokens.begin(), line.tokens.end(), startsHere) ||
           std::any_of(line.interpolated.begin(), line.interpolated.end(), startsHere);
}

} // namespace

bool IsRubyCodeWord(const wxString& text, size_t column)
{
    RubyLineScanner scanner;
    RubyScannedLine last;
    for (size_t start = 0;;) {
        const size_t end = text.find('\n', start);
        wxString line = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
        // With CRLF line ends the split at '\n' leaves a '\r' that is not part of the line.
        if (line.EndsWith(wxT("\r")))
            line.RemoveLast();
        last = scanner.Scan(line);
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return StartsCodeWord(last, column);
}

// A stride below 1 would break the division and modulo in IsCodeWord.
RubyCodeScan::RubyCodeScan(int stride) : m_stride(std::max(stride, 1)) {}
// Defined here because the header only forward-declares RubyLineScanner, and destroying the vector
// needs the complete type.
RubyCodeScan::~RubyCodeScan() = default;
RubyCodeScan::RubyCodeScan(RubyCodeScan&&) noexcept = default;
RubyCodeScan& RubyCodeScan::operator=(RubyCodeScan&&) noexcept = default;

bool RubyCodeScan::IsCodeWord(int line0, size_t column, const LineText& lineText)
{
    if (line0 < 0)
        return false;
    if (m_states.empty())
        m_states.emplace_back();
    const size_t kept = std::min(size_t(line0 / m_stride), m_states.size() - 1);
    RubyLineScanner scanner = m_states[kept];
    for (int line = int(kept) * m_stride; line < line0;) {
        scanner.Scan(lineText(line));
        ++line;
        if (line % m_stride == 0 && size_t(line / m_stride) == m_states.size())
            m_states.push_back(scanner);
    }
    return StartsCodeWord(scanner.Scan(lineText(line0)), column);
}

void RubyCodeScan::Forget(int line0)
{
    const size_t keep = line0 < 0 ? 0 : size_t(line0 / m_stride) + 1;
    if (m_states.size() > keep)
        m_states.resize(keep);
}

bool IsInspectableExpression(const wxString& expression)
{
    return !expression.empty() && expression.find_first_of(wxT("\r\n")) == wxString::npos;
}

wxString InspectionRequestLine(const wxString& expression)
{
    wxString escaped;
    for (wxUniChar ch : expression) {
        // An unescaped quote would end the Ruby string early, and "#{" would interpolate: h["a"]
        // is sent as print "\032=h[\"a\"]\032",h["a"].inspect.
        if (ch == '\\' || ch == '"' || ch == '\'' || ch == '#')
            escaped += '\\';
        escaped += ch;
    }
    return wxT("print \"\\032=") + escaped + wxT("\\032\",") + expression + wxT(".inspect");
}

AbsoluteMousePoint ToAbsoluteMousePoint(int x, int y, int screenWidth, int screenHeight)
{
    // A screen one pixel wide or high has its one pixel at 0.
    const double xScale = screenWidth > 1 ? 65535.0 / double(screenWidth - 1) : 0.0;
    // Pixels count from 0, hence the size less one. At width 1920 the x scale is 65535 / 1919, so
    // x = 960 gives 32784 once the fraction is cut off.
    const double yScale = screenHeight > 1 ? 65535.0 / double(screenHeight - 1) : 0.0;
    return {long(double(x) * xScale), long(yScale * double(y))};
}
