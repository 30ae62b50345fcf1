// The Ruby re-indenting pass: regular expressions over each line (or joined
// statement), with a small scanner that follows strings across lines.
#include "addons/ruby_reindent.h"

#include <wx/regex.h>
#include <wx/wxcrt.h>

#include <memory>

namespace {

// A compiled expression with a literal that every match must contain: the
// literal is looked for first, which spares most lines the expression.
class Pattern
{
public:
    Pattern(const wxString& expression, const wxString& required)
        : m_regex(std::make_unique<wxRegEx>(expression, wxRE_ADVANCED)), m_required(required)
    {
        wxASSERT_MSG(m_regex->IsValid(), expression);
    }

    bool Matches(const wxString& text) const
    {
        if (!m_required.empty() && text.find(m_required) == wxString::npos)
            return false;
        return m_regex->Matches(text);
    }

    // Replaces every match; answers how many there were.
    int ReplaceAll(wxString& text, const wxString& replacement) const
    {
        if (!m_required.empty() && text.find(m_required) == wxString::npos)
            return 0;
        return m_regex->ReplaceAll(&text, replacement);
    }

    const wxRegEx& Regex() const { return *m_regex; }

private:
    std::unique_ptr<wxRegEx> m_regex;
    wxString m_required;
};

struct Patterns
{
    // A match raises the level after the line.
    std::vector<Pattern> indent;
    // A match lowers the level before the line.
    std::vector<Pattern> outdent;
    Pattern endOfProgram{wxT("^__END__$"), wxT("__END__")};
    Pattern commentStart{wxT("^\\s*#"), wxT("#")};
    Pattern continued{wxT("[^\\\\]\\\\\\s*$"), wxT("\\")};
    Pattern continuationMark{wxT("^(.*)\\\\\\s*$"), wxT("\\")};
    Pattern beginComment{wxT("^=begin"), wxT("=begin")};
    Pattern hereDocStart{wxT("=\\s*<<"), wxT("<<")};
    Pattern hereDocTerminator{wxT(".*=\\s*<<-?\\s*([_|\\w]+).*"), wxT("<<")};
    // Quoted and squiggly openings, and openings not after "=" (puts <<EOS).
    Pattern hereDocOpening{wxT("(^|[\\s(,=])<<[-~]?([\"'`]?)([A-Za-z_]\\w*)\\2"), wxT("<<")};
    Pattern singletonClass{wxT("^class\\s*<<"), wxT("class")};
    Pattern commentLine{wxT("^#"), wxT("#")};
    Pattern oneLineBlock{wxT("\\s+end\\s*$"), wxT("end")};

    Patterns()
    {
        const struct
        {
            const wchar_t* expression;
            const wchar_t* required;
        } indents[] =
            {
                {L"^module ", L"module "},
                {L"^class ", L"class "},
                {L"^if[[:>:]]", L"if"},
                {L"(=\\s*|^)until[[:>:]]", L"until"},
                {L"(=\\s*|^)for[[:>:]]", L"for"},
                {L"^unless[[:>:]]", L"unless"},
                {L"(=\\s*|^)while[[:>:]]", L"while"},
                {L"(=\\s*|^)begin[[:>:]]", L"begin"},
                {L"(^| )case[[:>:]]", L"case"},
                {L"[[:<:]]then[[:>:]]", L"then"},
                {L"^rescue[[:>:]]", L"rescue"},
                {L"^def[[:>:]]", L"def"},
                {L"[[:<:]]do[[:>:]]", L"do"},
                {L"^else[[:>:]]", L"else"},
                {L"^elsif[[:>:]]", L"elsif"},
                {L"^ensure[[:>:]]", L"ensure"},
                {L"[[:<:]]when[[:>:]]", L"when"},
                {L"\\{[^\\}]*$", L"{"},
                {L"\\[[^\\]]*$", L"["},
            },
          outdents[] = {
              {L"^rescue[[:>:]]", L"rescue"}, {L"^ensure[[:>:]]", L"ensure"},
              {L"^elsif[[:>:]]", L"elsif"},   {L"^end[[:>:]]", L"end"},
              {L"^else[[:>:]]", L"else"},     {L"[[:<:]]when[[:>:]]", L"when"},
              {L"^[^\\{]*\\}", L"}"},         {L"^[^\\[]*\\]", L"]"},
          };
        for (const auto& p : indents)
            indent.emplace_back(p.expression, p.required);
        for (const auto& p : outdents)
            outdent.emplace_back(p.expression, p.required);
    }
};

const Patterns& GetPatterns()
{
    static const Patterns patterns;
    return patterns;
}

bool IsWordChar(wxChar c)
{
    return wxIsalnum(c) || c == wxT('_');
}

// Follows string literals over line ends, so that the lines of a string
// that spans lines are known as its content. It knows quotes, %-literals,
// character literals and #{} inside interpolating strings; a slash starts a
// regular expression only where no value stands before it.
class StringScanner
{
public:
    // True between lines when a string opened on an earlier line is still open.
    bool Open() const { return !m_stack.empty(); }

    void Scan(const wxString& line)
    {
        const size_t n = line.length();
        wxChar previous = 0; // last non-blank character of code
        size_t i = 0;
        while (i < n) {
            const wxChar c = line[i];
            if (!m_stack.empty() && !m_stack.back().code) {
                Frame& f = m_stack.back();
                if (c == wxT('\\')) {
                    i += 2;
                } else if (f.interpolates && c == wxT('#') && i + 1 < n &&
                           line[i + 1] == wxT('{')) {
                    m_stack.push_back(Frame{wxT('}'), wxT('{'), 0, false, true});
                    previous = wxT('{');
                    i += 2;
                } else {
                    if (f.open != f.close && c == f.open) {
                        ++f.depth;
                    } else if (c == f.close) {
                        if (f.depth > 0) {
                            --f.depth;
                        } else {
                            m_stack.pop_back();
                            previous = wxT('"');
                        }
                    }
                    ++i;
                }
                continue;
            }
            if (c == wxT('#'))
                return; // a comment runs to the line's end
            size_t next = i + 1;
            if (!m_stack.empty() && c == wxT('{')) {
                ++m_stack.back().depth;
            } else if (!m_stack.empty() && c == wxT('}')) {
                if (m_stack.back().depth == 0) {
                    m_stack.pop_back(); // back in the interpolating string
                    ++i;
                    continue;
                }
                --m_stack.back().depth;
            } else if (c == wxT('"') || c == wxT('`')) {
                m_stack.push_back(Frame{c, c, 0, true, false});
            } else if (c == wxT('\'')) {
                m_stack.push_back(Frame{c, c, 0, false, false});
            } else if ((c == wxT('?') || c == wxT('$')) && i + 1 < n && IsQuote(line[i + 1]) &&
                       !EndsValue(previous)) {
                next = i + 2; // ?" and $" are a character and a variable
            } else if (c == wxT('%') && !EndsValue(previous)) {
                next = StartPercentLiteral(line, i);
            } else if (c == wxT('/') && !EndsValue(previous)) {
                const size_t close = RegexEnd(line, i + 1);
                if (close != wxString::npos)
                    next = close + 1;
            }
            if (c != wxT(' ') && c != wxT('\t'))
                previous = next > i + 1 ? wxT('"') : c;
            i = next;
        }
    }

private:
    struct Frame
    {
        wxChar close;
        wxChar open;
        int depth;
        bool interpolates;
        bool code; // the code inside #{ }
    };

    static bool IsQuote(wxChar c) { return c == wxT('"') || c == wxT('\'') || c == wxT('`'); }

    // Whether a value ends at this character, making / and % operators.
    static bool EndsValue(wxChar c)
    {
        return IsWordChar(c) || c == wxT(')') || c == wxT(']') || c == wxT('}') || IsQuote(c);
    }

    // At a % in operand position: opens %q( %w[ %( ... and answers where
    // scanning goes on; a % that opens nothing is left alone.
    size_t StartPercentLiteral(const wxString& line, size_t at)
    {
        size_t i = at + 1;
        wxChar kind = 0;
        if (i < line.length() && wxString(wxT("qQwWiIrsx")).find(line[i]) != wxString::npos)
            kind = line[i++];
        if (i >= line.length())
            return at + 1;
        const wxChar open = line[i];
        static const wxString opens = wxT("([{<");
        static const wxString closes = wxT(")]}>");
        wxChar close = 0;
        if (opens.find(open) != wxString::npos)
            close = closes[opens.find(open)];
        else if (kind && wxIspunct(open))
            close = open;
        else if (wxString(wxT("|!/^")).find(open) != wxString::npos)
            close = open;
        if (!close)
            return at + 1;
        const bool interpolates =
            kind == 0 || wxIsupper(kind) || kind == wxT('r') || kind == wxT('x');
        m_stack.push_back(Frame{close, open, 0, interpolates, false});
        return i + 1;
    }

    static size_t RegexEnd(const wxString& line, size_t from)
    {
        for (size_t i = from; i < line.length(); ++i) {
            if (line[i] == wxT('\\'))
                ++i;
            else if (line[i] == wxT('/'))
                return i;
        }
        return wxString::npos;
    }

    std::vector<Frame> m_stack;
};

wxString WithoutLeadingBlanks(wxString text)
{
    return text.Trim(false);
}

wxString WithoutTrailingBlanks(wxString text)
{
    return text.Trim(true);
}

wxString IndentLine(const wxString& line, const RubyIndentStyle& style, int level)
{
    wxString text = WithoutLeadingBlanks(line);
    if (text.empty())
        return text;
    return MakeRubyIndent(style, level) + text;
}

// The terminator of the here-document that the examined text opens, or
// empty when it opens none. `word` tells whether it is a word (the line
// that holds only it ends the document) or the whole opening line (any line
// that contains it ends the document).
wxString HereDocTerminator(const Patterns& p, const wxString& examined, bool& word)
{
    word = true;
    if (p.singletonClass.Matches(examined))
        return wxString(); // class <<self
    if (p.hereDocOpening.Matches(examined)) {
        wxString found = p.hereDocOpening.Regex().GetMatch(examined, 3);
        if (!found.empty())
            return found;
    }
    if (!p.hereDocStart.Matches(examined))
        return wxString();
    wxString terminator = examined;
    if (p.hereDocTerminator.Matches(terminator)) {
        p.hereDocTerminator.Regex().Replace(&terminator, wxT("\\1"));
        return terminator;
    }
    word = false;
    return terminator;
}

bool EndsHereDoc(const wxString& examined, const wxString& terminator, bool word)
{
    if (word)
        return WithoutTrailingBlanks(examined) == terminator;
    return examined.find(terminator) != wxString::npos;
}

// Removes, left to right, every run from `open` to the nearest `close` after
// it (with no further `open` inside when `flat`), as a regular expression
// such as "\\{[^\\{]*?\\}" or "'.*?'" would, in one linear walk; a wxRegEx
// replacement copies the rest of the text at every match. Answers how many.
int RemoveDelimited(wxString& text, wxChar open, wxChar close, bool flat,
                    const wxString& prefix = wxString())
{
    const size_t n = text.length();
    const size_t skip = prefix.length();
    wxString kept;
    int removed = 0;
    size_t i = 0;
    while (i < n) {
        const bool starts =
            skip ? i + skip < n && text[i] == prefix[0] && text.compare(i, skip, prefix) == 0
                 : text[i] == open;
        if (starts) {
            // With a prefix (%r) the character after it is the delimiter.
            const wxChar closing = skip ? text[i + skip] : close;
            size_t j = i + (skip ? skip + 1 : 1);
            while (j < n && text[j] != closing && !(flat && text[j] == open))
                ++j;
            if (j < n && text[j] == closing) {
                if (!removed) {
                    kept.reserve(n);
                    kept = text.substr(0, i);
                }
                i = j + 1;
                ++removed;
                continue;
            }
        }
        if (removed)
            kept += text[i];
        ++i;
    }
    if (removed)
        text.swap(kept);
    return removed;
}

// Takes strings, literals, bracketed runs and a trailing comment out of a
// code line's text before its keywords are looked at.
void StripLiterals(wxString& examined)
{
    const struct
    {
        wxChar open;
        wxChar close;
        bool flat;
        const wchar_t* prefix;
    } removals[] = {
        {wxT('{'), wxT('}'), true, L""},    {wxT('['), wxT(']'), true, L""},
        {wxT('\''), wxT('\''), false, L""}, {wxT('"'), wxT('"'), false, L""},
        {wxT('`'), wxT('`'), false, L""},   {wxT('('), wxT(')'), true, L""},
        {wxT('/'), wxT('/'), false, L""},   {0, 0, false, L"%r"},
    };
    for (const auto& r : removals) {
        while (RemoveDelimited(examined, r.open, r.close, r.flat, r.prefix) > 0) {
        }
    }
    // A trailing comment: "#" and at least one character, no double quote after it.
    const size_t quote = examined.rfind(wxT('"'));
    const size_t hash = examined.find(wxT('#'), quote == wxString::npos ? 0 : quote + 1);
    if (hash != wxString::npos && hash + 1 < examined.length())
        examined.erase(hash);
    examined.Replace(wxT("\\\""), wxString());
}

} // namespace

std::vector<TextLine> SplitTextLines(const wxString& text)
{
    std::vector<TextLine> lines;
    size_t start = 0;
    const size_t n = text.length();
    size_t i = 0;
    while (i < n) {
        const wxChar c = text[i];
        if (c == wxT('\n') || c == wxT('\r')) {
            size_t end = i + 1;
            if (c == wxT('\r') && end < n && text[end] == wxT('\n'))
                ++end;
            lines.push_back(TextLine{text.substr(start, i - start), text.substr(i, end - i)});
            start = i = end;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.push_back(TextLine{text.substr(start), wxString()});
    return lines;
}

wxString JoinTextLines(const std::vector<TextLine>& lines)
{
    wxString text;
    size_t length = 0;
    for (const TextLine& line : lines)
        length += line.content.length() + line.ending.length();
    text.reserve(length);
    for (const TextLine& line : lines) {
        text += line.content;
        text += line.ending;
    }
    return text;
}

wxString MakeRubyIndent(const RubyIndentStyle& style, int level)
{
    wxString indent;
    if (level <= 0)
        return indent;
    for (int i = 0; i < level * style.width; ++i)
        indent += style.unit;
    return indent;
}

RubyReindentResult ReindentRuby(const std::vector<TextLine>& lines, const RubyIndentStyle& style,
                                const std::function<void(int)>& progress)
{
    const Patterns& p = GetPatterns();
    RubyReindentResult result;
    result.lines = lines; // a line that is kept stays as it is
    int level = 0;
    bool programEnd = false;
    bool commentBlock = false;
    bool hereDoc = false;
    bool terminatorIsWord = true;
    wxString terminator;
    StringScanner strings;
    // A statement over several lines: its lines and its text joined.
    std::vector<size_t> gathered;
    bool firstEndsInString = false;
    wxString joined;

    for (size_t i = 0; i < lines.size(); ++i) {
        if (progress && (i + 1) % 10 == 0)
            progress(int(i + 1));
        if (programEnd)
            continue;
        const wxString line = WithoutTrailingBlanks(lines[i].content);

        if (hereDoc) {
            if (EndsHereDoc(WithoutLeadingBlanks(line), terminator, terminatorIsWord))
                hereDoc = false;
            continue; // the terminator stays where Ruby needs it
        }
        if (commentBlock) {
            if (WithoutLeadingBlanks(line).StartsWith(wxT("=end")))
                commentBlock = false;
            continue;
        }

        const bool startsInString = strings.Open();
        if (!startsInString && p.endOfProgram.Matches(line)) {
            programEnd = true;
            gathered.clear();
            joined.clear();
            continue;
        }
        if (!startsInString && p.beginComment.Matches(WithoutLeadingBlanks(line))) {
            commentBlock = true;
            gathered.clear();
            joined.clear();
            continue;
        }
        const bool isComment = !startsInString && p.commentStart.Matches(line);
        strings.Scan(lines[i].content);
        const bool endsInString = strings.Open();
        const bool backslash = !isComment && !endsInString && p.continued.Matches(line);
        wxString piece = line;
        if (backslash)
            p.continuationMark.Regex().Replace(&piece, wxT("\\1"));
        if (endsInString || backslash) {
            if (gathered.empty())
                firstEndsInString = endsInString;
            gathered.push_back(i);
            joined += piece;
            if (endsInString)
                joined += wxT(' ');
            continue;
        }
        if (!gathered.empty()) {
            gathered.push_back(i);
            joined += piece;
        }

        wxString examined = WithoutLeadingBlanks(gathered.empty() ? line : joined);
        terminator = HereDocTerminator(p, examined, terminatorIsWord);
        hereDoc = !terminator.empty();
        if (hereDoc) {
            gathered.clear();
            joined.clear();
            continue;
        }

        const bool isCommentLine = p.commentLine.Matches(examined);
        if (!isCommentLine) {
            StripLiterals(examined);
            for (const Pattern& outdent : p.outdent) {
                if (outdent.Matches(examined)) {
                    --level;
                    break;
                }
            }
        }

        if (gathered.empty()) {
            result.lines[i].content = IndentLine(line, style, level);
        } else {
            // The statement's first line takes the level; the lines that
            // continue it keep their own layout, which may be string content.
            const TextLine& first = lines[gathered.front()];
            result.lines[gathered.front()].content =
                IndentLine(firstEndsInString ? first.content : WithoutTrailingBlanks(first.content),
                           style, level);
            gathered.clear();
            joined.clear();
        }

        if (!isCommentLine && !p.oneLineBlock.Matches(examined)) {
            for (const Pattern& indent : p.indent) {
                if (indent.Matches(examined)) {
                    ++level;
                    break;
                }
            }
        }
    }

    if (!result.lines.empty() && result.lines.back().ending.empty()) {
        wxString ending = wxT("\n");
        for (const TextLine& line : lines) {
            if (!line.ending.empty()) {
                ending = line.ending;
                break;
            }
        }
        result.lines.back().ending = ending;
    }
    result.level = level;
    return result;
}
