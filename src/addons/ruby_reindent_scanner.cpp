// The Ruby scanner of the re-indenter. It decides, as Ruby's own scanner does
// from the token before, whether "/", "%", "?", "<<" and ":" start a literal
// or are operators; a name assigned earlier in the text counts as a variable.
#include "addons/ruby_reindent_scanner.h"

#include <algorithm>
#include <cwctype>

namespace {

// A line break is not a blank here. Scan gets one line's content at a time, without its ending, so
// the end of a line shows as the end of the text.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\f' || c == L'\v';
}

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool IsUpper(wchar_t c)
{
    return c >= L'A' && c <= L'Z';
}

// Anything from 0x80 up counts as a letter, so names with accented or non-Latin characters stay in
// one piece. Digits are left out here because a name cannot begin with one; IsWordChar adds them
// for the rest of the name.
bool IsWordStart(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || IsUpper(c) || c == L'_' || c >= 0x80;
}

bool IsWordChar(wchar_t c)
{
    return IsWordStart(c) || IsDigit(c);
}

// Characters that may delimit a %-literal.
bool IsDelimiter(wchar_t c)
{
    return c > L' ' && c < 0x7f && !IsWordChar(c);
}

// Answers 0 for a character that has no partner, such as a quote or "/". OpenLiteral takes that as
// "the same character closes, and nothing nests".
wchar_t ClosingOf(wchar_t open)
{
    switch (open) {
    case L'(':
        return L')';
    case L'[':
        return L']';
    case L'{':
        return L'}';
    case L'<':
        return L'>';
    default:
        return 0;
    }
}

// `at` may equal the text's length, which matches no non-empty prefix, but must not exceed it:
// string_view's compare throws std::out_of_range then. A prefix that runs past the end simply does
// not match.
bool StartsWith(std::wstring_view text, size_t at, std::wstring_view prefix)
{
    return text.compare(at, prefix.size(), prefix) == 0;
}

// Ruby's operators, longest first where one begins another.
const wchar_t* const OPERATORS[] = {
    L"**=", L"<=>", L"===", L"...", L"<<=", L">>=", L"&&=", L"||=", L"**", L"==",
    L"!=",  L"!~",  L">=",  L"<=",  L"&&",  L"||",  L"<<",  L">>",  L"=~", L"+=",
    L"-=",  L"*=",  L"/=",  L"%=",  L"|=",  L"&=",  L"^=",  L"=>",  L"->", L"..",
};

// The names an operator method can have, longest first.
const wchar_t* const OPERATOR_METHODS[] = {
    L"[]=", L"<=>", L"===", L"[]", L"==", L"=~", L"!=", L"!~", L"<=", L">=",
    L"<<",  L">>",  L"**",  L"+@", L"-@", L"~@", L"!",  L"<",  L">",  L"+",
    L"-",   L"*",   L"/",   L"%",  L"&",  L"|",  L"^",  L"~",  L"`",
};

// Answers 0 when no operator name starts at `at`. The first match wins, so the table's order
// matters: for "[]=" the entry "[]=" must come before "[]", or the "=" would be left over as an
// assignment.
size_t OperatorMethodLength(std::wstring_view text, size_t at)
{
    for (const wchar_t* name : OPERATOR_METHODS) {
        if (StartsWith(text, at, name))
            return std::wstring_view(name).size();
    }
    return 0;
}

// Whether an assignment ("=", "+=", "||=", ...) follows, after blanks.
bool AssignmentFollows(std::wstring_view text, size_t at)
{
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    if (at >= text.size())
        return false;
    // A single "=" counts unless it begins "==", "=~" or "=>". So "x = 1" assigns x, while "x ==
    // 1" and "x => 1" do not.
    if (text[at] == L'=') {
        const wchar_t next = at + 1 < text.size() ? text[at + 1] : 0;
        return next != L'=' && next != L'~' && next != L'>';
    }
    for (const wchar_t* op : {L"+=", L"-=", L"*=", L"/=", L"%=", L"|=", L"&=", L"^=", L"**=",
                              L"||=", L"&&=", L"<<=", L">>="}) {
        if (StartsWith(text, at, op))
            return true;
    }
    return false;
}

} // namespace

// An open "#{...}" counts as well, since it has a frame on top of its literal's frame. The data
// after __END__ does not count: a text may properly end there.
bool RubyLineScanner::InsideLiteral() const
{
    return !m_frames.empty() || !m_pending.empty() || !m_bodies.empty() || m_commentBlock;
}

// ScanWord adds the names and nothing in this scanner takes one out, so a name assigned in one
// method still counts as a variable in the methods after it.
bool RubyLineScanner::IsLocal(Text name) const
{
    return m_locals.find(name) != m_locals.end();
}

// Needs a waiting body, as it reads the front of m_bodies. The rest of the line must equal the
// terminator exactly: with <<~EOS the line "    EOS" ends the body, but "EOS " with a blank after
// it does not.
bool RubyLineScanner::IsHereDocEnd(Text text) const
{
    const HereDoc& doc = m_bodies.front();
    size_t at = 0;
    if (doc.indented) {
        while (at < text.size() && (text[at] == L' ' || text[at] == L'\t'))
            ++at;
    }
    return text.substr(at) == doc.terminator;
}

// Lines must come in the text's order, each once, because open literals, waiting here-document
// bodies, known variables and the last token's effect (m_after) all carry over from one call to
// the next. Lines that are not code return early with keepEnd at their full length and no tokens.
RubyScannedLine RubyLineScanner::Scan(const wxString& line)
{
    RubyScannedLine out;
    const Text text(line.wc_str(), line.length());
    const size_t n = text.size();
    out.keepEnd = n;
    out.continues = m_continued;
    while (out.indentEnd < n && IsBlank(text[out.indentEnd]))
        ++out.indentEnd;

    // Lines that are not code at all.
    if (m_data)
        return out;
    // Bodies are checked before open literals, since a here-document's body starts on the very
    // next line even when it was opened inside a literal's "#{...}". With "f(<<A, <<B)" the body
    // of A comes first, so the front entry is the one to end. Body lines are only compared with
    // the terminator, so quotes or "#{" in them open nothing.
    if (!m_bodies.empty()) {
        if (IsHereDocEnd(text))
            m_bodies.erase(m_bodies.begin());
        return out;
    }
    if (m_commentBlock) {
        // "=end" may stand after blanks only if its "=begin" did; otherwise it has to be at the
        // line's start.
        const size_t at = m_commentBlockIndented ? out.indentEnd : 0;
        if (StartsWith(text, at, L"=end") && (n == at + 4 || IsBlank(text[at + 4])))
            m_commentBlock = false;
        return out;
    }
    // Inside a string that spans lines, "__END__" and "=begin" are ordinary text, so both are
    // looked for only when no frame is open.
    if (m_frames.empty()) {
        if (text == L"__END__") {
            m_data = true;
            return out;
        }
        // Ruby wants =begin at the line's start; one after blanks, which Ruby
        // would refuse, is taken as a comment block too and kept as it is.
        const size_t at = out.indentEnd;
        // After blanks on a continued line "=begin" can be code: "x \" followed by "  =begin"
        // assigns the value of a begin block. Such a line goes on to the code scanner.
        if (StartsWith(text, at, L"=begin") && (n == at + 6 || IsBlank(text[at + 6])) &&
            (at == 0 || !m_continued)) {
            m_commentBlock = true;
            m_commentBlockIndented = at > 0;
            return out;
        }
        // A line end that does not continue the statement ends it.
        if (!m_continued)
            m_after = After::Start;
    }

    out.startsInCode = m_frames.empty();
    // The start of a line counts as white space before the first token, which OperandPosition and
    // the ":" and "<<" cases rely on.
    m_spaceBefore = true;
    // The end of the last code outside literals. Blanks do not move it, so white space after the
    // last token falls behind it and can be dropped. It is used only if the line ends outside all
    // literals; otherwise keepEnd stays at the full length, as white space at the end of a
    // string's line is part of the string.
    size_t keep = 0;
    bool comment = false;
    size_t i = 0;
    while (i < n) {
        // A literal's frame on top means its characters are scanned as text; a code frame on top,
        // or none, means Ruby code. The top frame can change at each step, as in "a#{b}c", so it
        // is looked at again every time round.
        if (!m_frames.empty() && !m_frames.back().code) {
            ScanLiteral(text, i);
            if (m_frames.empty())
                keep = i;
            continue;
        }
        const wchar_t c = text[i];
        if (IsBlank(c)) {
            m_spaceBefore = true;
            ++i;
            continue;
        }
        if (c == L'#') {
            comment = true;
            break;
        }
        ScanCode(text, i, out);
        m_spaceBefore = false;
        if (m_frames.empty())
            keep = i;
    }

    if (m_frames.empty()) {
        out.endsInCode = true;
        if (comment) {
            // A comment belongs to the line, so the kept part reaches to the comment's last
            // character that is not a blank.
            keep = n;
            while (keep > 0 && IsBlank(text[keep - 1]))
                --keep;
        }
        out.keepEnd = keep;
        // The last token outside literals decides whether the statement goes on: after "foo(a," it
        // does, after "b)" it does not. A blank or comment line has no tokens and leaves
        // m_continued alone, so a comment between "a +" and "b" does not break the statement.
        if (!out.tokens.empty()) {
            const RubyToken& last = out.tokens.back();
            switch (last.kind) {
            case RubyTokenKind::Operator:
            case RubyTokenKind::Comma:
            case RubyTokenKind::Dot:
            case RubyTokenKind::Label:
            case RubyTokenKind::Open:
            case RubyTokenKind::Backslash:
                m_continued = true;
                break;
            case RubyTokenKind::Keyword:
                // "a and", "raise Error if": the rest comes on the next line.
                m_continued = last.keyword == RubyKeyword::And || last.keyword == RubyKeyword::Or ||
                              last.keyword == RubyKeyword::Not || last.modifier;
                break;
            default:
                m_continued = false;
                break;
            }
        } else if (!out.startsInCode) {
            m_continued = false; // a literal closed and nothing followed it
        }
        out.continues = m_continued;
    } else {
        out.continues = true;
    }
    // The bodies of here-documents opened on this line follow it.
    m_bodies.insert(m_bodies.end(), m_pending.begin(), m_pending.end());
    m_pending.clear();
    m_defParameters = false;
    m_lambda = false;
    m_afterHashArrow = false;
    return out;
}

// Keeping the two lists apart means that out.tokens.back() in Scan is the last token outside
// literals, whatever stood in a "#{...}" after it.
void RubyLineScanner::Emit(RubyScannedLine& out, RubyToken token)
{
    // Tokens are emitted only in code: outside literals, or inside "#{...}".
    if (m_frames.empty())
        out.tokens.push_back(token);
    else
        out.interpolated.push_back(token);
}

// The token is emitted before the frame is pushed, so it lands in the list of the code around the
// literal and not among the interpolated ones. `column` is where the whole literal starts, such as
// the "%" of "%w[". The caller still has to move past the opening delimiter.
void RubyLineScanner::OpenLiteral(wxChar open, bool interpolates, bool regexp, size_t column,
                                  RubyScannedLine& out)
{
    Frame frame;
    const wxChar close = ClosingOf(open);
    frame.open = close ? open : 0;
    frame.close = close ? close : open;
    frame.interpolates = interpolates;
    frame.regexp = regexp;
    RubyToken token{RubyTokenKind::Value};
    token.column = column;
    Emit(out, token);
    m_frames.push_back(frame);
    m_after = After::Value;
}

// Needs a literal's frame on top. It goes on until the line ends, a "#{" opens code, or the
// closing delimiter is found. At the line's end the frame stays, so the next line starts inside
// the same literal.
void RubyLineScanner::ScanLiteral(Text text, size_t& i)
{
    const size_t n = text.size();
    Frame& f = m_frames.back();
    while (i < n) {
        const wchar_t c = text[i];
        if (c == L'\\') {
            // The character after a backslash is skipped unread, so an escaped delimiter does not
            // close the literal and an escaped "#" does not open code. A backslash at the line's
            // end would step past the end, hence the limit.
            i = std::min(n, i + 2);
            continue;
        }
        if (f.interpolates && c == L'#' && i + 1 < n && text[i + 1] == L'{') {
            Frame code;
            code.code = true;
            // Pushing a frame can move the others in memory and leave `f` dangling, so the
            // function returns without using it again.
            m_frames.push_back(code);
            i += 2;
            m_after = After::Start;
            return;
        }
        // Nested pairs are counted so that the right one closes: in "%(a(b)c)" the inner "("
        // raises depth to 1, the first ")" lowers it to 0, and the second ")" ends the literal.
        // Where opening and closing are the same character, f.open is 0 and nothing nests.
        if (f.open && c == f.open) {
            ++f.depth;
        } else if (c == f.close) {
            if (f.depth > 0) {
                --f.depth;
            } else {
                // Read before pop_back, which destroys the frame `f` refers to.
                const bool regexp = f.regexp;
                m_frames.pop_back();
                ++i;
                if (regexp) {
                    // The option letters after the slash, as in /x/im, belong to the regular
                    // expression. Left over, they would be scanned as a name.
                    while (i < n && text[i] >= L'a' && text[i] <= L'z')
                        ++i;
                }
                m_after = After::Value;
                return;
            }
        }
        ++i;
    }
}

// Whether a literal may start at `at`. After a value the answer is false, so "/" divides. After a
// name that may be a method the blanks decide: "total / 2" has one on both sides and divides,
// "puts /x/" has one only before and starts a regular expression.
bool RubyLineScanner::OperandPosition(Text text, size_t at) const
{
    if (m_after == After::Start || m_after == After::Mid)
        return true;
    // "puts /x/": a method name, a blank, and no blank after.
    return m_after == After::Argument && m_spaceBefore && at + 1 < text.size() &&
           !IsBlank(text[at + 1]);
}

// Answers the end of the name, or `i` itself when none starts there. Keywords are not looked up,
// so "def end" and "def class" give plain names.
size_t RubyLineScanner::ScanMethodName(Text text, size_t i)
{
    const size_t n = text.size();
    if (IsWordStart(text[i])) {
        size_t j = i;
        while (j < n && IsWordChar(text[j]))
            ++j;
        if (j < n && (text[j] == L'?' || text[j] == L'!' || text[j] == L'=')) {
            // "empty?", "save!", "name=" but not "a == b" or "name =>".
            const wchar_t after = j + 1 < n ? text[j + 1] : 0;
            // "?" and "!" join the name unless "=" follows. "=" joins it as a setter's: in "def
            // size=(n)" the name is "size=", while in "def size = 3" the blank ends it before the
            // "=".
            if (text[j] != L'=' ? after != L'=' : (after != L'=' && after != L'~' && after != L'>'))
                ++j;
        }
        return j;
    }
    return i + OperatorMethodLength(text, i);
}

// `i` as the answer means there is no symbol, and ScanCode then reads the ":" as an operator.
// Symbols in quotes do not come here; ScanCode opens them as literals.
size_t RubyLineScanner::ScanSymbol(Text text, size_t i) const
{
    // At ":"; answers the end of a symbol such as :name, :@x, :$y, :[]= or :+.
    const size_t n = text.size();
    size_t j = i + 1;
    if (j >= n)
        return i;
    if (text[j] == L'@') {
        ++j;
        if (j < n && text[j] == L'@')
            ++j;
    } else if (text[j] == L'$') {
        ++j;
        if (j < n && !IsWordStart(text[j]))
            return j + 1;
    }
    if (j < n && IsWordStart(text[j])) {
        while (j < n && IsWordChar(text[j]))
            ++j;
        if (j < n && (text[j] == L'?' || text[j] == L'!' || text[j] == L'=')) {
            const wchar_t after = j + 1 < n ? text[j + 1] : 0;
            // In ":a=>1" the "=" belongs to the "=>", so the symbol ends after "a".
            if (after != L'=' && after != L'~' && after != L'>')
                ++j;
        }
        return j;
    }
    if (j != i + 1)
        return i; // "@" or "$" without a name
    const size_t length = OperatorMethodLength(text, j);
    return length ? j + length : i;
}

// On false, `i` is unchanged and nothing is emitted, so ScanCode can go on to read the "?" as an
// operator.
bool RubyLineScanner::ScanCharacter(Text text, size_t& i, RubyScannedLine& out)
{
    // At "?": a character literal such as ?a, ?" or ?\n where an operand may
    // stand; otherwise the conditional operator.
    const size_t n = text.size();
    if (m_after == After::Value || m_after == After::Dot || m_after == After::MethodName)
        return false;
    const wchar_t c = i + 1 < n ? text[i + 1] : 0;
    if (c == 0 || IsBlank(c))
        return false;
    // A character literal holds a single character, so two word characters in a row mean a
    // conditional: "x ?yes : no".
    if (IsWordChar(c) && i + 2 < n && IsWordChar(text[i + 2]))
        return false;
    size_t j = i + 2;
    if (c == L'\\') {
        // Each round reads one part of an escape. "\M-", "\C-" and "\c" are prefixes and need a
        // character after them, which may be an escape itself: in "?\M-\C-x" the round for "M-"
        // ends at the second backslash, the next one takes "C-" and then "x". The other forms are
        // complete in themselves and leave the loop.
        while (j < n) {
            const wchar_t e = text[j];
            if ((e == L'M' || e == L'C') && j + 1 < n && text[j + 1] == L'-') {
                j += 2;
            } else if (e == L'c') {
                ++j;
            } else if (e == L'u' && j + 1 < n && text[j + 1] == L'{') {
                while (j < n && text[j] != L'}')
                    ++j;
                j = std::min(n, j + 1);
                break;
            } else if (e == L'u' || e == L'x') {
                ++j;
                for (int k = 0; k < (e == L'u' ? 4 : 2) && j < n && std::iswxdigit(text[j]); ++k)
                    ++j;
                break;
            } else if (e >= L'0' && e <= L'7') {
                for (int k = 0; k < 3 && j < n && text[j] >= L'0' && text[j] <= L'7'; ++k)
                    ++j;
                break;
            } else {
                ++j;
                break;
            }
            if (j < n && text[j] == L'\\') {
                ++j;
                continue;
            }
            j = std::min(n, j + 1);
            break;
        }
    }
    RubyToken token{RubyTokenKind::Value};
    token.column = i;
    Emit(out, token);
    m_after = After::Value;
    i = std::min(n, j);
    return true;
}

// On success `i` stands just after the opening delimiter and a frame is open; on false nothing has
// changed.
bool RubyLineScanner::ScanPercentLiteral(Text text, size_t& i, RubyScannedLine& out)
{
    // At "%" where an operand may stand: %(..), %q[..], %w<..>, %r{..}x, ...
    const size_t n = text.size();
    size_t j = i + 1;
    if (j >= n)
        return false;
    wchar_t kind = 0;
    // The letter is a kind only if a delimiter follows it. "%w[a b]" gives kind "w" and delimiter
    // "["; in "%width" the "w" is followed by a letter, so it is no kind and no literal starts.
    if (std::wstring_view(L"qQwWiIsrx").find(text[j]) != std::wstring_view::npos && j + 1 < n &&
        IsDelimiter(text[j + 1]))
        kind = text[j++];
    const wchar_t delimiter = text[j];
    // "% text " with blanks for delimiters stands only where an operand must.
    const bool blank =
        !kind && delimiter == L' ' && (m_after == After::Start || m_after == After::Mid);
    if (!IsDelimiter(delimiter) && !blank)
        return false;
    // "x %= 3" after a name that may be a method: Ruby reads an operator.
    if (!kind && delimiter == L'=' && m_after == After::Argument)
        return false;
    // The kinds q, w, i and s take "#{" as plain text. The others, and a "%" with no letter, can
    // hold code.
    const bool interpolates =
        std::wstring_view(L"qwis").find(kind) == std::wstring_view::npos || kind == 0;
    OpenLiteral(delimiter, interpolates, kind == L'r', i, out);
    i = j + 1;
    return true;
}

// Only the opening word is consumed. The rest of the line is still code, as in "foo(<<EOS, 1)", so
// the document waits in m_pending until Scan reaches the line's end.
bool RubyLineScanner::ScanHereDocStart(Text text, size_t& i, RubyScannedLine& out)
{
    // At "<<": a here-document such as <<EOS, <<-EOS, <<~'EOS' where an
    // operand may stand (not "x << y", "class << self" or "a.<<").
    if (m_after == After::Value || m_after == After::Dot || m_after == After::MethodName ||
        m_after == After::ClassWord || (m_after == After::Argument && !m_spaceBefore))
        return false;
    const size_t n = text.size();
    size_t j = i + 2;
    HereDoc doc;
    // "-" and "~" are treated alike: both let the terminator stand after blanks. What "~" does to
    // the body's text has no bearing on where the body ends.
    if (j < n && (text[j] == L'-' || text[j] == L'~')) {
        doc.indented = true;
        ++j;
    }
    if (j >= n)
        return false;
    const wchar_t quote = text[j];
    size_t end = j;
    if (quote == L'"' || quote == L'\'' || quote == L'`') {
        // A terminator in quotes may contain blanks, as in <<"END OF TEXT", and is stored without
        // its quotes. Without a closing quote on the same line it is no here-document.
        const size_t close = text.find(quote, j + 1);
        if (close == Text::npos)
            return false;
        doc.terminator = std::wstring(text.substr(j + 1, close - j - 1));
        end = close + 1;
    } else if (IsWordChar(quote)) {
        while (end < n && IsWordChar(text[end]))
            ++end;
        doc.terminator = std::wstring(text.substr(j, end - j));
    } else {
        return false;
    }
    m_pending.push_back(doc);
    RubyToken token{RubyTokenKind::Value};
    token.column = i;
    Emit(out, token);
    m_after = After::Value;
    i = end;
    return true;
}

// Answers the end of the word. Its order of checks matters: a label or a name after a dot is
// settled before the keyword table is searched, so "if: 1" and "x.class" open no block.
size_t RubyLineScanner::ScanWord(Text text, size_t i, RubyScannedLine& out)
{
    // `after` is what m_after becomes once the word is read. Start and Mid both let a literal
    // follow, but "if", "unless", "while", "until" and "rescue" open a block only after Start: in
    // "return if done" the "return" leaves Mid, so the "if" is a modifier.
    struct KeywordInfo
    {
        const wchar_t* name;
        RubyKeyword keyword;
        After after;
    };
    static const KeywordInfo KEYWORDS[] = {
        {L"if", RubyKeyword::If, After::Start},
        {L"unless", RubyKeyword::Unless, After::Start},
        {L"while", RubyKeyword::While, After::Start},
        {L"until", RubyKeyword::Until, After::Start},
        {L"for", RubyKeyword::For, After::Start},
        {L"case", RubyKeyword::Case, After::Start},
        {L"begin", RubyKeyword::Begin, After::Start},
        {L"def", RubyKeyword::Def, After::MethodName},
        {L"class", RubyKeyword::Class, After::ClassWord},
        {L"module", RubyKeyword::Module, After::Start},
        {L"do", RubyKeyword::Do, After::Start},
        {L"end", RubyKeyword::End, After::Value},
        {L"else", RubyKeyword::Else, After::Start},
        {L"elsif", RubyKeyword::Elsif, After::Start},
        {L"when", RubyKeyword::When, After::Start},
        {L"in", RubyKeyword::In, After::Start},
        {L"then", RubyKeyword::Then, After::Start},
        {L"rescue", RubyKeyword::Rescue, After::Start},
        {L"ensure", RubyKeyword::Ensure, After::Start},
        {L"and", RubyKeyword::And, After::Start},
        {L"or", RubyKeyword::Or, After::Start},
        {L"not", RubyKeyword::Not, After::Start},
        {L"return", RubyKeyword::Other, After::Mid},
        {L"break", RubyKeyword::Other, After::Mid},
        {L"next", RubyKeyword::Other, After::Mid},
        {L"redo", RubyKeyword::Other, After::Value},
        {L"retry", RubyKeyword::Other, After::Value},
        {L"self", RubyKeyword::Other, After::Value},
        {L"nil", RubyKeyword::Other, After::Value},
        {L"true", RubyKeyword::Other, After::Value},
        {L"false", RubyKeyword::Other, After::Value},
        {L"__FILE__", RubyKeyword::Other, After::Value},
        {L"__LINE__", RubyKeyword::Other, After::Value},
        {L"__ENCODING__", RubyKeyword::Other, After::Value},
        {L"yield", RubyKeyword::Other, After::Argument},
        {L"super", RubyKeyword::Other, After::Argument},
        {L"defined?", RubyKeyword::Other, After::Argument},
        {L"alias", RubyKeyword::Other, After::MethodName},
        {L"undef", RubyKeyword::Other, After::MethodName},
    };

    const size_t n = text.size();
    size_t j = i;
    while (j < n && IsWordChar(text[j]))
        ++j;
    // "?" or "!" stays out of the word when "=" follows, so "a!=b" is read as a, "!=" and b.
    if (j < n && (text[j] == L'?' || text[j] == L'!') && !(j + 1 < n && text[j + 1] == L'='))
        ++j;
    const Text word = text.substr(i, j - i);

    RubyToken token{RubyTokenKind::Word};
    token.column = i;
    // "name:" in a hash or an argument list, even when the name is a keyword.
    if (m_after != After::Dot && j < n && text[j] == L':' && !(j + 1 < n && text[j + 1] == L':')) {
        token.kind = RubyTokenKind::Label;
        Emit(out, token);
        m_after = After::Start;
        return j + 1;
    }
    // After a dot any word is a method's name, even "end" or "class". It may take arguments, hence
    // Argument.
    if (m_after == After::Dot) {
        Emit(out, token);
        m_after = After::Argument;
        return j;
    }
    for (const KeywordInfo& k : KEYWORDS) {
        if (word != k.name)
            continue;
        token.kind = RubyTokenKind::Keyword;
        token.keyword = k.keyword;
        switch (k.keyword) {
        case RubyKeyword::If:
        case RubyKeyword::Unless:
        case RubyKeyword::While:
        case RubyKeyword::Until:
        case RubyKeyword::Rescue:
            // In "x = if y" the "=" left Start, so the "if" opens a block; in "x if y" the name
            // before it left Value or Argument, so it only qualifies the statement.
            token.modifier = m_after != After::Start;
            break;
        case RubyKeyword::Do:
            m_blockParamsNext = true;
            m_lambda = false;
            break;
        // The names up to "in" are variables that the loop assigns: in "for a, b in list" both a
        // and b are recorded.
        case RubyKeyword::For:
            m_forVariables = true;
            break;
        case RubyKeyword::In:
            m_forVariables = false;
            break;
        case RubyKeyword::Def:
            m_methodNames = 1;
            m_defName = true;
            break;
        default:
            // "alias" is followed by two method names, the new and the old one. ScanCode counts
            // them down.
            if (word == L"alias")
                m_methodNames = 2;
            else if (word == L"undef")
                m_methodNames = 1;
            break;
        }
        Emit(out, token);
        m_after = k.after;
        return j;
    }
    // A name starting with a capital is a constant or a method, so it is not recorded. Others
    // become variables where they are bound: as parameters, in a "for", after "rescue Error =>" or
    // before an assignment.
    if (!IsUpper(text[i])) {
        if ((m_blockParams > 0 || m_defParameters || m_forVariables || m_afterHashArrow ||
             AssignmentFollows(text, j)) &&
            !IsLocal(word))
            m_locals.emplace(word);
    }
    Emit(out, token);
    // This is what tells division from a regular expression: once "n = 6" has been seen, "n /2"
    // leaves Value after n and the "/" divides. An unknown name leaves Argument, and the same text
    // would start a literal.
    m_after = !IsUpper(text[i]) && IsLocal(word) ? After::Value : After::Argument;
    return j;
}

namespace {

// The end of a number: 12, 1_000, 1.5, 1e-5, 0x1F, 3r, 2i ("1..2" and
// "1.times" end at the dot).
size_t NumberEnd(std::wstring_view text, size_t i)
{
    const size_t n = text.size();
    const wchar_t second = i + 1 < n ? text[i + 1] : 0;
    // With a radix prefix "e" is a digit, not an exponent: "0x1e+2" is a sum whose first number
    // ends before the "+", whereas "1e+2" is one number.
    const bool radix =
        text[i] == L'0' && std::wstring_view(L"xXbBoO").find(second) != std::wstring_view::npos;
    size_t j = i + 1;
    while (j < n) {
        const wchar_t d = text[j];
        const wchar_t after = j + 1 < n ? text[j + 1] : 0;
        const bool exponentSign = (d == L'+' || d == L'-') && !radix &&
                                  (text[j - 1] == L'e' || text[j - 1] == L'E') && IsDigit(after);
        if (!IsWordChar(d) && !(d == L'.' && IsDigit(after) && IsDigit(text[j - 1])) &&
            !exponentSign)
            break;
        ++j;
    }
    return j;
}

// The end of @name, @@name, $name, $-w, $1 or $/ and the like.
size_t VariableEnd(std::wstring_view text, size_t i)
{
    const size_t n = text.size();
    size_t j = i + 1;
    if (text[i] == L'@') {
        if (j < n && text[j] == L'@')
            ++j;
    } else if (j < n && text[j] == L'-') {
        return std::min(n, j + 2);
    } else if (j < n && IsDigit(text[j])) {
        while (j < n && IsDigit(text[j]))
            ++j;
        return j;
    } else if (j < n && !IsWordStart(text[j])) {
        return j + 1; // $/, $", $', $` ...
    }
    while (j < n && IsWordChar(text[j]))
        ++j;
    return j;
}

} // namespace

// Reads one token of code at `i`, which must not be at a blank or a "#"; Scan handles those. Each
// path moves `i` forward, which Scan's loop needs to come to an end.
void RubyLineScanner::ScanCode(Text text, size_t& i, RubyScannedLine& out)
{
    const size_t n = text.size();
    const wchar_t c = text[i];
    const wchar_t next = i + 1 < n ? text[i + 1] : 0;
    const size_t start = i;
    // Set while the code is inside "#{...}". It points into m_frames, so it must not be used once
    // OpenLiteral or pop_back has changed them.
    Frame* interpolation = m_frames.empty() ? nullptr : &m_frames.back();
    // These two flags last for one token: each is read and cleared here, then set again only by
    // what this token turns out to be. So the "|" right after "do" opens parameters, but the one
    // in "do x | y" does not.
    const bool blockParamsNext = m_blockParamsNext;
    m_blockParamsNext = false;
    const bool afterHashArrow = m_afterHashArrow;
    m_afterHashArrow = false;
    RubyToken token{RubyTokenKind::Operator};
    token.column = start;
    // Emits the token as `kind` and goes on at `end`.
    const auto finish = [&](RubyTokenKind kind, After after, size_t end) {
        token.kind = kind;
        Emit(out, token);
        m_after = after;
        i = end;
    };

    // Here operators and keywords are names: "def +(other)", "def []=(k, v)". "$" and ":" are left
    // to the code below, for "alias $new $old" and "alias :new :old".
    if (m_after == After::MethodName && m_methodNames > 0 && c != L'$' && c != L':') {
        const size_t end = ScanMethodName(text, i);
        if (end > i) {
            // "def self.name": the name follows the dot.
            if (m_defName && end < n && text[end] == L'.' &&
                !(end + 1 < n && text[end + 1] == L'.')) {
                // What stood before the dot is the method's owner, so MethodName stays and the
                // count is not lowered; the next call reads the real name. One token variable
                // serves for both tokens, with its column and bracket changed between them.
                finish(RubyTokenKind::Word, After::MethodName, end);
                token.column = end;
                token.bracket = L'.';
                finish(RubyTokenKind::Dot, After::MethodName, end + 1);
                return;
            }
            // Names after this one, up to a ";" or the line's end, are recorded as variables,
            // which takes in the parameters of "def f(a, b)".
            if (m_defName)
                m_defParameters = true;
            m_defName = false;
            --m_methodNames;
            finish(RubyTokenKind::Word, m_methodNames > 0 ? After::MethodName : After::Value, end);
            return;
        }
    }
    // No method name stands here after all, so the state is dropped and the character is scanned
    // as at the start of an expression.
    if (m_after == After::MethodName) {
        m_methodNames = 0;
        m_defName = false;
        m_after = After::Start;
    }

    if (IsWordStart(c)) {
        m_afterHashArrow = afterHashArrow; // "rescue Error => name" names a variable
        i = ScanWord(text, i, out);
        m_afterHashArrow = false;
        return;
    }
    if (IsDigit(c)) {
        finish(RubyTokenKind::Value, After::Value, NumberEnd(text, i));
        return;
    }
    switch (c) {
    case L'"':
    case L'`':
    case L'\'':
        OpenLiteral(c, c != L'\'', false, start, out);
        ++i;
        return;
    case L'@':
    case L'$':
        finish(RubyTokenKind::Value, After::Value, VariableEnd(text, i));
        return;
    case L':':
        if (next == L':') {
            token.bracket = c;
            finish(RubyTokenKind::Dot, After::Dot, i + 2);
            return;
        }
        if (next == L'"' || next == L'\'') {
            OpenLiteral(next, next == L'"', false, start, out);
            i += 2;
            return;
        }
        // Right after a value with no blank between, as in "x ? 1:y", the ":" belongs to the
        // conditional. With a blank it may start a symbol, which "alias :new :old" needs for its
        // second name. In "a ? 1 : b" a blank follows the ":", so ScanSymbol finds nothing and it
        // is an operator again.
        if (m_after != After::Value || m_spaceBefore) {
            const size_t end = ScanSymbol(text, i);
            if (end > i) {
                finish(RubyTokenKind::Value, After::Value, end);
                return;
            }
        }
        finish(RubyTokenKind::Operator, After::Start, i + 1);
        return;
    // Here and in the cases below, `break` leads to the operator match after the switch, while
    // `return` means the token is done.
    case L'?':
        if (ScanCharacter(text, i, out))
            return;
        break;
    case L'%':
        if (OperandPosition(text, i) && ScanPercentLiteral(text, i, out))
            return;
        break;
    case L'/':
        // "x /= 2" after a name that may be a method: Ruby reads an operator.
        if (OperandPosition(text, i) &&
            !(m_after == After::Argument && next == L'=' && i + 2 < n && IsBlank(text[i + 2]))) {
            OpenLiteral(L'/', true, true, start, out);
            ++i;
            return;
        }
        break;
    case L'<':
        if (next == L'<' && ScanHereDocStart(text, i, out))
            return;
        break;
    case L'(':
    case L'[':
    case L'{':
        // Brackets within "#{...}" are not emitted. Braces are counted so that the right one ends
        // the code: in "#{h.map { |x| x }}" the inner "{" raises depth to 1, the first "}" lowers
        // it to 0, and the second returns to the literal.
        if (interpolation) {
            if (c == L'{')
                ++interpolation->depth;
            m_after = After::Start;
            ++i;
            return;
        }
        token.bracket = c;
        // A brace after a name or a value, as in "foo {" or "foo(1) {", opens a block; after an
        // operator, as in "x = {", it opens a hash. "-> {" also follows an operator, so m_lambda
        // has to mark it.
        if (c == L'{' && (m_after == After::Argument || m_after == After::Value || m_lambda)) {
            token.blockBrace = true;
            m_blockParamsNext = true;
        }
        if (c == L'{')
            m_lambda = false;
        finish(RubyTokenKind::Open, After::Start, i + 1);
        return;
    case L')':
    case L']':
    case L'}':
        if (interpolation) {
            if (c == L'}' && interpolation->depth == 0) {
                m_frames.pop_back(); // back in the literal
                ++i;
                return;
            }
            if (c == L'}')
                --interpolation->depth;
            m_after = After::Value;
            ++i;
            return;
        }
        token.bracket = c;
        finish(RubyTokenKind::Close, After::Value, i + 1);
        return;
    case L',':
        finish(RubyTokenKind::Comma, After::Start, i + 1);
        return;
    case L';':
        m_defParameters = false;
        finish(RubyTokenKind::Semicolon, After::Start, i + 1);
        return;
    case L'.':
        if (next == L'.')
            break; // ".." and "..." make ranges
        token.bracket = c;
        finish(RubyTokenKind::Dot, After::Dot, i + 1);
        return;
    case L'&':
        if (next != L'.')
            break;
        token.bracket = c;
        finish(RubyTokenKind::Dot, After::Dot, i + 2); // "&."
        return;
    case L'|':
        // The bars around a block's parameters.
        if (blockParamsNext && next != L'|') {
            m_blockParams = 1;
            finish(RubyTokenKind::BlockParams, After::Start, i + 1);
            return;
        }
        if (m_blockParams > 0 && next != L'|' && next != L'=') {
            m_blockParams = 0;
            finish(RubyTokenKind::BlockParams, After::Start, i + 1);
            return;
        }
        break;
    case L'\\':
        // A backslash at the line's end joins the next line to this one, so m_after stays as it
        // was and that line is read as if no break stood between.
        if (i + 1 == n) {
            finish(RubyTokenKind::Backslash, m_after, n);
            return;
        }
        finish(RubyTokenKind::Operator, After::Start, std::min(n, i + 2));
        return;
    default:
        break;
    }

    // An operator: the longest of Ruby's that starts here, else one character.
    size_t length = 1;
    for (const wchar_t* op : OPERATORS) {
        if (StartsWith(text, i, op)) {
            length = std::wstring_view(op).size();
            break;
        }
    }
    const Text op = text.substr(i, length);
    // Only a plain "=" is marked; "+=", "||=" and the like are operators without the mark.
    token.assignment = op == L"=";
    finish(RubyTokenKind::Operator, After::Start, i + length);
    m_lambda = op == L"->";         // "-> {" starts a lambda's body
    m_afterHashArrow = op == L"=>"; // "rescue Error => name"
}
