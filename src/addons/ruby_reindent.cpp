// The Ruby re-indenting pass: the scanner's code tokens feed a stack of open
// blocks and brackets, from which each code line's indentation follows.
#include "addons/ruby_reindent.h"

#include "addons/ruby_reindent_scanner.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

namespace {

bool IsIndentBlank(wxChar c)
{
    return c == wxT(' ') || c == wxT('\t') || c == wxT('\f') || c == wxT('\v');
}

// The column where the text after the leading blanks starts, tabs going to
// the next multiple of the tab width.
int ColumnsOf(const wxString& line, size_t indentEnd, int tabWidth)
{
    int column = 0;
    for (size_t i = 0; i < indentEnd; ++i) {
        if (line[i] == wxT('\t') && tabWidth > 0)
            column = (column / tabWidth + 1) * tabWidth;
        else
            ++column;
    }
    return column;
}

long long IndentLength(const RubyIndentStyle& style, int columns)
{
    if (columns <= 0)
        return 0;
    if (style.useTabs && style.tabWidth > 0)
        return columns / style.tabWidth + columns % style.tabWidth;
    return columns;
}

// What the pass does with one line.
struct LinePlan
{
    enum Kind : unsigned char
    {
        Keep,  // inside a literal, a comment block or the data: as it is
        Blank, // white space only: becomes empty
        Code,  // re-indented to `column`, trailing blanks from `keepEnd` dropped
    };
    Kind kind = Keep;
    bool comment = false;       // a code line with only a comment
    bool leadsOut = false;      // starts with end, else, when, a closing bracket ...
    bool likeCodeAbove = false; // a comment at the level and column of the code above it
    int column = 0;
    int oldColumn = 0;
    size_t keepEnd = 0;
};

// The level rules. Every open block keeps the indentation of the line that
// opened it; its body stands one level further in, the words that close or
// divide it (end, else, when, rescue, ...) at the opener's indentation. A line
// that continues a statement keeps its offset from the statement's first line
// when it has one, else stands one level in; one inside brackets that hold
// something on their opening line keeps its offset, else lines up after them.
class IndentPlanner
{
public:
    explicit IndentPlanner(const RubyIndentStyle& style)
        : m_tabWidth(style.tabWidth), m_width(std::max(0, style.indentWidth))
    {
        m_blocks.emplace_back();
    }

    LinePlan Plan(const wxString& line, const RubyScannedLine& scanned);

    // Blocks still open, or minus the closers that had nothing to close.
    int Level() const
    {
        const int open = int(m_blocks.size()) - 1;
        return open > 0 ? open : -m_unmatched;
    }

private:
    struct Block
    {
        enum Kind : unsigned char
        {
            Root,
            Keyword,
            Bracket,
        };
        Kind kind = Root;
        RubyKeyword keyword = RubyKeyword::None;
        wxChar close = 0;          // the bracket that closes it
        bool statements = true;    // holds statements, not list elements
        bool hanging = false;      // a bracket with content after it on its line
        bool awaitingDo = false;   // a loop whose optional "do" may still come
        bool continues = false;    // the last statement goes on after the line
        bool alignPending = false; // opened after other code: lined up with the
                                   // keyword or with its line, as the next line shows
        int openerNew = 0;         // new and old indentation of the line that opened it
        int openerOld = 0;
        int keywordNew = 0; // new and old column of a keyword opened after other code
        int keywordOld = 0;
        int hangColumn = 0;   // where the content after a hanging bracket starts
        int statementNew = 0; // new and old indentation of the current statement's first line
        int statementOld = 0;
    };

    // Where a def stands: "def name(params) = value" has no end.
    enum class DefState
    {
        None,
        Name,
        AfterName,
        Parameters,
        AfterParameters,
    };

    int LineColumn(const RubyScannedLine& scanned, int oldColumn) const;
    void Push(Block block, int newColumn, int oldColumn);
    void AlignWithKeyword(Block& block, const RubyToken& token, size_t index,
                          const RubyScannedLine& scanned, int newColumn, int oldColumn) const;
    void Close(Block::Kind kind, wxChar close);
    void Walk(const RubyScannedLine& scanned, int newColumn, int oldColumn);
    bool Divides(const RubyToken& token, const Block& block) const;

    int m_tabWidth;
    int m_width;
    std::vector<Block> m_blocks;
    int m_unmatched = 0;
    DefState m_def = DefState::None;
    size_t m_defDepth = 0;        // the def's block is m_blocks[m_defDepth - 1]
    size_t m_parametersDepth = 0; // the parameter list's bracket, likewise
};

bool IsCloser(const RubyToken& token)
{
    return token.kind == RubyTokenKind::Close ||
           (token.kind == RubyTokenKind::Keyword && token.keyword == RubyKeyword::End);
}

bool IsLeadingDot(const RubyToken& token)
{
    return token.kind == RubyTokenKind::Dot && token.bracket != wxT(':');
}

bool IndentPlanner::Divides(const RubyToken& token, const Block& block) const
{
    if (token.kind != RubyTokenKind::Keyword || block.kind != Block::Keyword)
        return false;
    switch (token.keyword) {
    case RubyKeyword::Else:
    case RubyKeyword::Elsif:
    case RubyKeyword::When:
    case RubyKeyword::Then:
    case RubyKeyword::Ensure:
        return true;
    case RubyKeyword::Rescue:
        return !token.modifier;
    case RubyKeyword::In:
        return block.keyword == RubyKeyword::Case;
    default:
        return false;
    }
}

int IndentPlanner::LineColumn(const RubyScannedLine& scanned, int oldColumn) const
{
    const Block& top = m_blocks.back();
    const RubyToken* first = scanned.tokens.empty() ? nullptr : &scanned.tokens.front();
    if (first && IsCloser(*first)) {
        // A hanging bracket's closer may line up with what it holds.
        const int offset = oldColumn - top.openerOld;
        return top.kind == Block::Bracket && top.hanging && offset > 0 ? top.openerNew + offset
                                                                       : top.openerNew;
    }
    if (first && Divides(*first, top))
        return top.openerNew;
    if (top.kind == Block::Bracket && top.hanging) {
        const int offset = oldColumn - top.openerOld;
        return offset > 0 ? top.openerNew + offset : top.hangColumn;
    }
    // A method chain's ".name" lines stand in from the statement; other
    // continued lines keep their offset from it, as written.
    if (first && IsLeadingDot(*first)) {
        const int offset = oldColumn - top.statementOld;
        return top.statementNew + (offset > 0 ? offset : m_width);
    }
    if (top.continues) {
        const int offset = oldColumn - top.statementOld;
        return top.statementNew + (offset >= 0 ? offset : m_width);
    }
    return top.kind == Block::Root ? 0 : top.openerNew + m_width;
}

void IndentPlanner::Push(Block block, int newColumn, int oldColumn)
{
    block.openerNew = block.statementNew = newColumn;
    block.openerOld = block.statementOld = oldColumn;
    m_blocks.push_back(block);
}

// "x = if ...", "y = case ...": authors line the body, else and end up either
// with the keyword or with the line; the first line of the body tells which.
void IndentPlanner::AlignWithKeyword(Block& block, const RubyToken& token, size_t index,
                                     const RubyScannedLine& scanned, int newColumn,
                                     int oldColumn) const
{
    if (index == 0)
        return;
    const int offset = int(token.column - std::min(token.column, scanned.indentEnd));
    block.alignPending = true;
    block.keywordNew = newColumn + offset;
    block.keywordOld = oldColumn + offset;
}

void IndentPlanner::Close(Block::Kind kind, wxChar close)
{
    const Block& top = m_blocks.back();
    if (top.kind != kind || top.close != close) {
        ++m_unmatched;
        return;
    }
    m_blocks.pop_back();
}

void IndentPlanner::Walk(const RubyScannedLine& scanned, int newColumn, int oldColumn)
{
    const std::vector<RubyToken>& tokens = scanned.tokens;
    const size_t startDepth = m_blocks.size();
    // A line that goes on with a statement's arguments ("cmd a,\n  b do |x|").
    const bool arguments =
        m_blocks.back().continues && !tokens.empty() && !IsLeadingDot(tokens.front());
    for (size_t k = 0; k < tokens.size(); ++k) {
        const RubyToken& t = tokens[k];
        // What a line opens after it closed a block it began in (") do |x|"
        // after an argument list), on a line that began inside a literal, or
        // as the block of a command whose arguments it continues belongs to
        // the statement, not to the line.
        const bool isBlock = (t.kind == RubyTokenKind::Keyword && t.keyword == RubyKeyword::Do) ||
                             (t.kind == RubyTokenKind::Open && t.blockBrace);
        const bool ofStatement = m_blocks.size() < startDepth || !scanned.startsInCode ||
                                 (arguments && isBlock && m_blocks.size() == startDepth);
        const int anchorNew = ofStatement ? m_blocks.back().statementNew : newColumn;
        const int anchorOld = ofStatement ? m_blocks.back().statementOld : oldColumn;

        switch (m_def) {
        case DefState::Name:
            if (t.kind == RubyTokenKind::Word) {
                m_def = DefState::AfterName;
                continue;
            }
            m_def = DefState::None;
            break;
        case DefState::AfterName:
        case DefState::AfterParameters:
            if (m_def == DefState::AfterName && t.kind == RubyTokenKind::Dot) {
                m_def = DefState::Name; // def self.name
                continue;
            }
            if (t.assignment && m_blocks.size() == m_defDepth) {
                m_blocks.pop_back(); // def name(params) = value: no end follows
                m_def = DefState::None;
                continue;
            }
            if (m_def == DefState::AfterName && t.kind == RubyTokenKind::Open &&
                t.bracket == wxT('(')) {
                m_def = DefState::Parameters;
                m_parametersDepth = m_blocks.size() + 1;
            } else {
                m_def = DefState::None;
            }
            break;
        case DefState::Parameters:
            if (t.kind == RubyTokenKind::Close && m_blocks.size() == m_parametersDepth) {
                Close(Block::Bracket, t.bracket);
                m_def = DefState::AfterParameters;
                continue;
            }
            break;
        case DefState::None:
            break;
        }

        Block block;
        switch (t.kind) {
        case RubyTokenKind::Keyword:
            switch (t.keyword) {
            case RubyKeyword::If:
            case RubyKeyword::Unless:
            case RubyKeyword::While:
            case RubyKeyword::Until:
                if (t.modifier)
                    break;
                block.kind = Block::Keyword;
                block.keyword = t.keyword;
                block.awaitingDo =
                    t.keyword == RubyKeyword::While || t.keyword == RubyKeyword::Until;
                AlignWithKeyword(block, t, k, scanned, newColumn, oldColumn);
                Push(block, anchorNew, anchorOld);
                break;
            case RubyKeyword::For:
            case RubyKeyword::Case:
            case RubyKeyword::Begin:
            case RubyKeyword::Class:
            case RubyKeyword::Module:
            case RubyKeyword::Def:
                block.kind = Block::Keyword;
                block.keyword = t.keyword;
                block.awaitingDo = t.keyword == RubyKeyword::For;
                if (t.keyword == RubyKeyword::For || t.keyword == RubyKeyword::Case ||
                    t.keyword == RubyKeyword::Begin)
                    AlignWithKeyword(block, t, k, scanned, newColumn, oldColumn);
                Push(block, anchorNew, anchorOld);
                if (t.keyword == RubyKeyword::Def) {
                    m_def = DefState::Name;
                    m_defDepth = m_blocks.size();
                }
                break;
            case RubyKeyword::Do:
                if (m_blocks.back().awaitingDo) {
                    m_blocks.back().awaitingDo = false; // while cond do
                    break;
                }
                block.kind = Block::Keyword;
                block.keyword = t.keyword;
                Push(block, anchorNew, anchorOld);
                break;
            case RubyKeyword::End:
                Close(Block::Keyword, 0);
                break;
            default:
                break;
            }
            break;
        case RubyTokenKind::Open: {
            block.kind = Block::Bracket;
            block.close = t.bracket == wxT('(')   ? wxT(')')
                          : t.bracket == wxT('[') ? wxT(']')
                                                  : wxT('}');
            block.statements = t.blockBrace;
            // Content after the bracket on its line (a block's |params| aside).
            size_t next = k + 1;
            if (next < tokens.size() && tokens[next].kind == RubyTokenKind::BlockParams) {
                ++next;
                while (next < tokens.size() && tokens[next].kind != RubyTokenKind::BlockParams)
                    ++next;
                ++next;
            }
            if (next < tokens.size()) {
                block.hanging = true;
                const size_t at = tokens[next].column;
                block.hangColumn = newColumn + int(at - std::min(at, scanned.indentEnd));
            }
            Push(block, anchorNew, anchorOld);
            break;
        }
        case RubyTokenKind::Close:
            Close(Block::Bracket, t.bracket);
            break;
        case RubyTokenKind::Semicolon:
            m_blocks.back().awaitingDo = false;
            break;
        default:
            break;
        }
    }

    if (m_def == DefState::Name || m_def == DefState::AfterName ||
        m_def == DefState::AfterParameters)
        m_def = DefState::None;
    Block& top = m_blocks.back();
    if (!scanned.continues)
        top.awaitingDo = false;
    if (!scanned.startsInCode && scanned.endsInCode && tokens.empty()) {
        top.continues = scanned.continues; // a literal closed and nothing followed
    } else if (!tokens.empty()) {
        const RubyToken& last = tokens.back();
        bool continues = scanned.continues;
        // A bracket's first line is its body, and a comma between list
        // elements ends one element, not a statement.
        if (last.kind == RubyTokenKind::Open ||
            (last.kind == RubyTokenKind::Comma && !top.statements))
            continues = false;
        top.continues = continues;
    }
}

LinePlan IndentPlanner::Plan(const wxString& line, const RubyScannedLine& scanned)
{
    LinePlan plan;
    const int oldColumn = ColumnsOf(line, scanned.indentEnd, m_tabWidth);
    int newColumn = oldColumn;
    if (scanned.startsInCode) {
        plan.keepEnd = scanned.keepEnd;
        if (scanned.keepEnd <= scanned.indentEnd) {
            plan.kind = LinePlan::Blank;
            return plan;
        }
        plan.kind = LinePlan::Code;
        Block& current = m_blocks.back();
        if (current.alignPending && !current.continues) {
            current.alignPending = false;
            const RubyToken* first = scanned.tokens.empty() ? nullptr : &scanned.tokens.front();
            // The body stands right of the keyword; else, end and comments at it.
            const bool aligned = first && !IsCloser(*first) && !Divides(*first, current)
                                     ? oldColumn > current.keywordOld
                                     : oldColumn >= current.keywordOld;
            if (aligned) {
                current.openerNew = current.keywordNew;
                current.openerOld = current.keywordOld;
            }
        }
        newColumn = LineColumn(scanned, oldColumn);
        plan.column = newColumn;
        plan.oldColumn = oldColumn;
        plan.comment = scanned.tokens.empty();
        plan.leadsOut = !scanned.tokens.empty() && (IsCloser(scanned.tokens.front()) ||
                                                    Divides(scanned.tokens.front(), current));
        // A line starts a new statement unless it closes a block or goes on with one.
        Block& top = m_blocks.back();
        const bool continuation =
            top.continues || (!scanned.tokens.empty() && IsLeadingDot(scanned.tokens.front()));
        if (!scanned.tokens.empty() && !IsCloser(scanned.tokens.front()) &&
            (!continuation || Divides(scanned.tokens.front(), top))) {
            top.statementNew = newColumn;
            top.statementOld = oldColumn;
        }
    }
    Walk(scanned, newColumn, oldColumn);
    return plan;
}

} // namespace

bool SplitTextLines(const wxString& text, std::vector<TextLine>& lines,
                    const std::function<bool(size_t done, size_t total)>& progress)
{
    constexpr size_t ASK_EVERY = 1024; // lines
    lines.clear();
    const std::wstring_view chars(text.wc_str(), text.length());
    const size_t n = chars.size();
    if (progress && !progress(0, n))
        return false;
    // Counted first (a CR LF twice): growing the list would copy every line
    // so far, a long stretch with nobody asked.
    size_t count = 1;
    for (const wchar_t end : {L'\n', L'\r'}) {
        for (const wchar_t* at = chars.data(); (at = wmemchr(at, end, n - (at - chars.data())));
             ++at)
            ++count;
    }
    lines.reserve(count);
    size_t start = 0;
    size_t i = 0;
    while (i < n) {
        const wchar_t c = chars[i];
        if (c == L'\n' || c == L'\r') {
            size_t end = i + 1;
            if (c == L'\r' && end < n && chars[end] == L'\n')
                ++end;
            lines.push_back(TextLine{wxString(chars.data() + start, i - start),
                                     wxString(chars.data() + i, end - i)});
            start = i = end;
            if (progress && lines.size() % ASK_EVERY == 0 && !progress(i, n)) {
                lines.clear();
                return false;
            }
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.push_back(TextLine{wxString(chars.data() + start, n - start), wxString()});
    return true;
}

std::vector<TextLine> SplitTextLines(const wxString& text)
{
    std::vector<TextLine> lines;
    SplitTextLines(text, lines, {});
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

wxString MakeIndentColumns(const RubyIndentStyle& style, int columns)
{
    if (columns <= 0)
        return wxString();
    if (style.useTabs && style.tabWidth > 0)
        return wxString(wxT('\t'), size_t(columns / style.tabWidth)) +
               wxString(wxT(' '), size_t(columns % style.tabWidth));
    return wxString(wxT(' '), size_t(columns));
}

wxString MakeRubyIndent(const RubyIndentStyle& style, int level)
{
    return MakeIndentColumns(style, level * std::max(0, style.indentWidth));
}

wxString IndentRubyLine(const wxString& line, const wxString& indent)
{
    size_t start = 0;
    while (start < line.length() && IsIndentBlank(line[start]))
        ++start;
    if (start == line.length())
        return wxString();
    return indent + line.substr(start);
}

namespace {

// Asks the caller every so many lines of each phase; the first ask comes at
// the first line, so that a long text is heard from within a fraction of a
// second whatever its size. The phases share one count: scanning counts
// each line twice, as it takes about as long as the two other phases together.
class PhaseProgress
{
public:
    PhaseProgress(const RubyReindentOptions& options, size_t lines)
        : m_progress(options.progress), m_total(4 * lines)
    {
    }
    // False once the caller asked to stop.
    bool At(size_t line, size_t phaseStart, size_t weight = 1)
    {
        if (!m_progress || line % ASK_EVERY != 0)
            return true;
        return m_progress(std::min(m_total, phaseStart + weight * line), m_total);
    }
    void Done()
    {
        if (m_progress)
            m_progress(m_total, m_total);
    }

private:
    static constexpr size_t ASK_EVERY = 1024;
    const std::function<bool(size_t, size_t)>& m_progress;
    size_t m_total;
};

RubyReindentResult Cancelled()
{
    RubyReindentResult result;
    result.outcome = RubyReindentOutcome::Cancelled;
    return result;
}

} // namespace

RubyReindentResult ReindentRuby(const std::vector<TextLine>& lines, const RubyIndentStyle& style,
                                const RubyReindentOptions& options)
{
    RubyReindentResult result;
    PhaseProgress progress(options, lines.size());
    const size_t n = lines.size();
    RubyLineScanner scanner;
    IndentPlanner planner(style);
    std::vector<LinePlan> plans;
    plans.reserve(n);
    bool lastIsData = false;
    for (size_t i = 0; i < n; ++i) {
        if (!progress.At(i, 0, 2))
            return Cancelled();
        lastIsData = scanner.InData();
        const wxString& content = lines[i].content;
        plans.push_back(planner.Plan(content, scanner.Scan(content)));
    }

    // A comment takes the level of the code it stands in. One written at the
    // column of the end, else, when or bracket below it stays with that word,
    // but only where the author's indentation tells the two apart: in a file
    // whose code is indented, and not where the code above the comment was
    // written at the same column as the comment.
    size_t bodies = 0;
    size_t indentedBodies = 0;
    const LinePlan* above = nullptr;
    for (size_t i = 0; i < n; ++i) {
        if (!progress.At(i, 2 * n))
            return Cancelled();
        LinePlan& plan = plans[i];
        if (plan.kind != LinePlan::Code)
            continue;
        if (plan.comment) {
            plan.likeCodeAbove =
                above && above->column == plan.column && above->oldColumn == plan.oldColumn;
            continue;
        }
        above = &plan;
        if (plan.column > 0) {
            ++bodies;
            if (plan.oldColumn > 0)
                ++indentedBodies;
        }
    }
    const bool indentedFile = bodies > 0 && 2 * indentedBodies >= bodies;
    const LinePlan* below = nullptr;
    for (size_t i = n; indentedFile && i-- > 0;) {
        LinePlan& plan = plans[i];
        if (plan.kind != LinePlan::Code)
            continue;
        if (!plan.comment)
            below = &plan;
        else if (below && below->leadsOut && plan.oldColumn == below->oldColumn &&
                 !plan.likeCodeAbove)
            plan.column = below->column;
    }
    for (size_t i = 0; i < n; ++i) {
        const LinePlan& plan = plans[i];
        const long long length = (long long)lines[i].content.length();
        if (plan.kind == LinePlan::Code)
            result.growth += IndentLength(style, plan.column) + (long long)plan.keepEnd - length;
        else if (plan.kind == LinePlan::Blank)
            result.growth -= length;
    }
    // A last code line without a line end gains one; data after __END__ stays as it is.
    wxString finalEnding;
    if (!lines.empty() && lines.back().ending.empty() && !lastIsData) {
        finalEnding = wxT("\n");
        for (const TextLine& line : lines) {
            if (!line.ending.empty()) {
                finalEnding = line.ending;
                break;
            }
        }
        result.growth += (long long)finalEnding.length();
    }
    result.level = planner.Level();
    result.endsInsideLiteral = scanner.InsideLiteral();
    if (result.level != 0)
        result.outcome = RubyReindentOutcome::Unbalanced;
    if (result.growth > options.maxGrowth) {
        // Not built: an unbalanced text says so, a balanced one is too large.
        if (result.level == 0)
            result.outcome = RubyReindentOutcome::TooLarge;
        return result;
    }

    result.lines.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (!progress.At(i, 3 * n))
            return Cancelled();
        const TextLine& line = lines[i];
        const LinePlan& plan = plans[i];
        switch (plan.kind) {
        case LinePlan::Keep:
            result.lines.push_back(line);
            break;
        case LinePlan::Blank:
            result.lines.push_back(TextLine{wxString(), line.ending});
            break;
        case LinePlan::Code:
            result.lines.push_back(TextLine{IndentRubyLine(line.content.substr(0, plan.keepEnd),
                                                           MakeIndentColumns(style, plan.column)),
                                            line.ending});
            break;
        }
    }
    if (!finalEnding.empty())
        result.lines.back().ending = finalEnding;
    progress.Done();
    return result;
}
