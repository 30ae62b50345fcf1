// Literal searches in pieces, regular expressions in a copy of the process.
#include "editor/document_search.h"

#include "editor/change_watch.h"
#include "editor/find_replace_data.h"
#include "editor/scope_guards.h"
#include "editor/tagged_replacement.h"
#include "editor/tw_editor.h"
#include "editor/undo_history.h"
#include "platform/host/forked_work.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"

#include <wx/debug.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// The control's own messages: the toolkit's calls convert texts on every call.
constexpr int SCI_SEARCHINTARGET = 2197;
constexpr int SCI_GETTAG = 2616;

// How often the waiting side looks at the copy's output and the job.
constexpr int WAIT_STEP_MS = 20;
// How many matches a literal search reports between two looks at its job.
constexpr int EMITS_PER_STEP = 64;
// How many lines a regular expression's first run searches here at once.
constexpr int FIRST_RUN_LINES = 4;

void ReportFailure(wxStyledTextCtrl& control)
{
    GenericMessageBox(_("The search could not be completed."), _("Find"), wxOK | wxICON_ERROR,
                      &control);
}

// Reads back what the copy wrote, record by record.
class Reader
{
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    bool Int(int& value)
    {
        if (m_bytes.size() - m_offset < sizeof value)
            return false;
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof value);
        m_offset += sizeof value;
        return true;
    }
    bool Bytes(std::string& value)
    {
        int size = 0;
        const size_t mark = m_offset;
        if (!Int(size) || size < 0 || m_bytes.size() - m_offset < static_cast<size_t>(size)) {
            m_offset = mark;
            return false;
        }
        value.assign(m_bytes, m_offset, static_cast<size_t>(size));
        m_offset += static_cast<size_t>(size);
        return true;
    }
    size_t Offset() const { return m_offset; }
    void Rewind(size_t offset) { m_offset = offset; }

private:
    const std::string& m_bytes;
    size_t m_offset = 0;
};
} // namespace

// The searches of one run and where their matches go: into the caller's
// lists, or, in the copy, into the pipe back to the program.
class DocumentSearch::Steps
{
public:
    // In the program: literal searches in pieces, with the job stepping in.
    Steps(DocumentSearch& search, LongJob& job, int from, int to)
        : m_search(search), m_control(search.m_control), m_job(&job), m_from(from), m_to(to)
    {
    }
    // In the copy: whole searches, results written out for the program.
    using Sink = std::function<void(const void*, size_t)>;
    Steps(DocumentSearch& search, Sink sink)
        : m_search(search), m_control(search.m_control), m_sink(std::move(sink))
    {
    }

    bool Stopped() const { return m_stopped; }
    // Whether a regular expression met a line that only a copy of the
    // program can be trusted to search (the run then stopped).
    bool NeedsCopy() const { return m_needsCopy; }

    // The control's search between from and to; false when nothing matched
    // or the job stopped it.
    bool Search(int from, int to, MatchRange& match)
    {
        if (!m_job)
            return SearchWhole(from, to, match);
        if (m_search.m_regex)
            return from <= to ? SearchLinesDown(from, to, match) : SearchLinesUp(from, to, match);
        return from <= to ? SearchDown(from, to, match) : SearchUp(from, to, match);
    }

    int After(int pos) { return m_control.PositionAfter(pos); }
    int Before(int pos) { return m_control.PositionBefore(pos); }

    // The match just found, with its replacement when one is wanted.
    void Emit(const MatchRange& match, SearchHits* hits, std::string* replacement)
    {
        if (m_sink) {
            PutInt(match.start);
            PutInt(match.end);
            if (m_search.m_replacing) {
                const std::string text = Replacement(match);
                PutInt(static_cast<int>(text.size()));
                m_sink(text.data(), text.size());
            }
            return;
        }
        // Many matches close together never leave a piece empty: the job
        // steps in every so many of them too.
        if (m_job && ++m_emitted % EMITS_PER_STEP == 0)
            KeepGoing(match.end);
        if (hits) {
            hits->starts.push_back(match.start);
            hits->ends.push_back(match.end);
            // A literal match's replacement is always the same text.
            if (m_search.m_replacing && m_search.m_regex)
                hits->replacements.push_back(Replacement(match));
        }
        if (replacement && m_search.m_replacing)
            *replacement = Replacement(match);
    }
    void EmitNone()
    {
        if (m_sink) {
            PutInt(-1);
            PutInt(-1);
        }
    }
    void EmitAnswer(bool answer)
    {
        if (m_sink)
            PutInt(answer ? 1 : 0);
    }

private:
    void PutInt(int value) { m_sink(&value, sizeof value); }

    bool SearchWhole(int from, int to, MatchRange& match)
    {
        if (m_search.m_caseless)
            return SearchCaseless(from, to, match);
        m_control.SetTargetRange(from, to);
        const std::string& text = m_search.m_text;
        match.start = static_cast<int>(m_control.SendMsg(SCI_SEARCHINTARGET,
                                                         static_cast<wxUIntPtr>(text.size()),
                                                         reinterpret_cast<wxIntPtr>(text.data())));
        if (match.start < 0)
            return false;
        match.end = m_control.GetTargetEnd();
        return true;
    }

    // The first match between from and to (the last when from > to) of
    // literal text without regard to case, read straight from the document.
    bool SearchCaseless(int from, int to, MatchRange& match)
    {
        const int start = std::min(from, to);
        const int end = std::max(from, to);
        if (end <= start)
            return false;
        const char* text = m_control.GetRangePointer(start, end - start);
        CaselessPattern::Accept accept;
        if (m_search.m_wordFlags)
            accept = [this, start](size_t first, size_t last) {
                return IsWord(start + static_cast<int>(first), start + static_cast<int>(last));
            };
        CaselessPattern::Span span;
        if (!text || !m_search.m_caseless->Find(text, static_cast<size_t>(end - start), from <= to,
                                                span, accept))
            return false;
        match.start = start + static_cast<int>(span.start);
        match.end = start + static_cast<int>(span.end);
        return true;
    }

    // Whether [start, end) is a word as the control's whole-word and
    // word-start flags have it: its own search for exactly that text there.
    bool IsWord(int start, int end)
    {
        const wxCharBuffer bytes = m_control.GetTextRangeRaw(start, end);
        m_control.SetSearchFlags(m_search.m_wordFlags | wxSTC_FIND_MATCHCASE);
        m_control.SetTargetRange(start, end);
        const int found = static_cast<int>(
            m_control.SendMsg(SCI_SEARCHINTARGET, static_cast<wxUIntPtr>(bytes.length()),
                              reinterpret_cast<wxIntPtr>(bytes.data())));
        const bool word = found == start && m_control.GetTargetEnd() == end;
        m_control.SetSearchFlags(m_search.m_controlFlags);
        return word;
    }

    // A character boundary at or before pos.
    int Boundary(int pos) { return Before(After(pos)); }

    bool KeepGoing(int pos)
    {
        const int span = std::abs(m_to - m_from);
        const double done = span > 0 ? std::abs(pos - m_from) / static_cast<double>(span) : -1.0;
        if (!m_job->Continue(done))
            m_stopped = true;
        return !m_stopped;
    }

    // A literal match is at most a few times the find text long, so a piece
    // that reaches that far past its end finds every match beginning in it.
    // The control looks past a search's ends for whole words, so pieces
    // change nothing.
    bool SearchDown(int from, int to, MatchRange& match)
    {
        const int reach = m_search.LongestLiteralMatch();
        const int piece = std::max(m_search.m_pieceSize, 4 * reach);
        for (int pos = from;;) {
            int cut = to - pos <= piece ? to : Boundary(pos + piece);
            if (cut <= pos)
                cut = std::min(to, After(pos));
            const int end = to - cut <= reach ? to : Boundary(cut + reach);
            if (SearchWhole(pos, end, match) && (match.start <= cut || end == to))
                return true;
            // Nothing begins at or before the cut: a later match found here
            // might not be the first one.
            if (cut >= to || !KeepGoing(cut))
                return false;
            pos = cut;
        }
    }

    bool SearchUp(int from, int to, MatchRange& match)
    {
        const int reach = m_search.LongestLiteralMatch();
        const int piece = std::max(m_search.m_pieceSize, 4 * reach);
        for (int top = from;;) {
            int cut = top - to <= piece ? to : Boundary(top - piece);
            if (cut >= top)
                cut = std::max(to, Before(top));
            // Every match that begins at or after the cut lies in here, and
            // the last of them is the one searching up finds.
            if (SearchWhole(top, cut, match))
                return true;
            if (cut <= to || !KeepGoing(cut))
                return false;
            top = std::min(from, Boundary(cut + reach));
        }
    }

    // A regular expression never matches across a line end, so runs of
    // whole lines find what one search of the range finds. Each run holds
    // only as many lines as the engine is sure to search quickly, so that the
    // job steps in between; the first run is short and each next one twice as
    // long, which keeps dense matches cheap. A line that is not sure to be
    // quick stops the run: the search then goes to a copy of the program.
    bool SearchLinesDown(int from, int to, MatchRange& match)
    {
        const int last = m_control.LineFromPosition(to);
        int lines = FIRST_RUN_LINES;
        for (int line = m_control.LineFromPosition(from), pos = from;;) {
            double steps = 0;
            int end = -1;
            for (int taken = 0; taken < lines && line <= last; ++taken, ++line) {
                const int lineEnd = line == last ? to : m_control.GetLineEndPosition(line);
                steps +=
                    m_search.LineSteps(std::max(pos, m_control.PositionFromLine(line)), lineEnd);
                if (steps > m_search.m_quickSteps)
                    break;
                end = lineEnd;
            }
            if (end < 0)
                return NeedCopy();
            if (SearchWhole(pos, end, match))
                return true;
            if (end >= to)
                return false;
            pos = m_control.PositionFromLine(m_control.LineFromPosition(end) + 1);
            line = m_control.LineFromPosition(pos);
            if (!KeepGoing(pos))
                return false;
            lines *= 2;
        }
    }

    bool SearchLinesUp(int from, int to, MatchRange& match)
    {
        const int last = m_control.LineFromPosition(to);
        int lines = FIRST_RUN_LINES;
        for (int line = m_control.LineFromPosition(from), top = from;;) {
            double steps = 0;
            int bottom = -1;
            for (int taken = 0; taken < lines && line >= last; ++taken, --line) {
                const int lineStart = line == last ? to : m_control.PositionFromLine(line);
                steps += m_search.LineSteps(lineStart,
                                            std::min(top, m_control.GetLineEndPosition(line)));
                if (steps > m_search.m_quickSteps)
                    break;
                bottom = lineStart;
            }
            if (bottom < 0)
                return NeedCopy();
            // Upwards the control finds the last match of the run.
            if (SearchWhole(top, bottom, match))
                return true;
            if (bottom <= to)
                return false;
            top = m_control.GetLineEndPosition(m_control.LineFromPosition(bottom) - 1);
            line = m_control.LineFromPosition(top);
            if (!KeepGoing(top))
                return false;
            lines *= 2;
        }
    }

    bool NeedCopy()
    {
        m_needsCopy = true;
        m_stopped = true;
        return false;
    }

    std::string Replacement(const MatchRange& match)
    {
        if (!m_search.m_regex)
            return m_search.m_replacement;
        return ExpandTaggedReplacement(m_search.m_replacement, [&](int group) {
            if (group == 0)
                return TextBetween(match.start, match.end);
            std::string tag(static_cast<size_t>(m_control.SendMsg(SCI_GETTAG, group, 0)), '\0');
            if (!tag.empty()) {
                std::vector<char> buffer(tag.size() + 1, '\0');
                m_control.SendMsg(SCI_GETTAG, group, reinterpret_cast<wxIntPtr>(buffer.data()));
                tag.assign(buffer.data(), tag.size());
            }
            return tag;
        });
    }

    std::string TextBetween(int start, int end)
    {
        const wxCharBuffer text = m_control.GetTextRangeRaw(start, end);
        return std::string(text.data(), text.length());
    }

    DocumentSearch& m_search;
    wxStyledTextCtrl& m_control;
    LongJob* m_job = nullptr;
    Sink m_sink;
    int m_from = 0;
    int m_to = 0;
    int m_emitted = 0;
    bool m_stopped = false;
    bool m_needsCopy = false;
};

DocumentSearch::DocumentSearch(wxStyledTextCtrl& control, const wxString& text, int flags)
    : m_control(control), m_text(text.utf8_string()), m_regex((flags & TWE_FIND_REGEXP) != 0),
      m_controlFlags(TwEditorFindReplaceData::TWEToScintillaFindFlags(flags)),
      m_wordFlags(m_controlFlags & (wxSTC_FIND_WHOLEWORD | wxSTC_FIND_WORDSTART)),
      m_repeats(m_regex ? RepeatsOf(m_text) : 0)
{
    if (!m_regex && !(flags & TWE_FIND_MATCHCASE))
        m_caseless.emplace(m_text);
    m_control.SetSearchFlags(m_controlFlags);
}

void DocumentSearch::ReplaceWith(const wxString& replacement)
{
    m_replacement = replacement.utf8_string();
    m_replacing = true;
}

int DocumentSearch::RepeatsOf(const std::string& pattern)
{
    int repeats = 0;
    bool inSet = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            const char next = pattern[++i];
            repeats += !inSet && next >= '1' && next <= '9';
        } else if (inSet) {
            inSet = c != ']';
        } else if (c == '[') {
            inSet = true;
            // A "]" first in the set is one of its characters.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^')
                ++i;
            if (i + 1 < pattern.size() && pattern[i + 1] == ']')
                ++i;
        } else {
            repeats += c == '*' || c == '+' || c == '?';
        }
    }
    return repeats;
}

double DocumentSearch::LineSteps(int start, int end) const
{
    // The engine tries every start on a line, and from each start every
    // length of every repeat (a repeat only ever takes one character or set)
    // and compares each back reference: a line of n characters costs at most
    // about n to the power of repeats + back references + 1, times the
    // pattern.
    return std::pow(std::max(0, end - start) + 1.0, m_repeats + 1) * (m_text.size() + 1);
}

int DocumentSearch::LongestLiteralMatch() const
{
    if (m_caseless)
        return static_cast<int>(m_caseless->LongestMatch()) + 16;
    return 4 * static_cast<int>(m_text.size()) + 16;
}

bool DocumentSearch::RunInCopy(LongJob& job, int from, int to, bool hitsStream,
                               const std::function<void(Steps&)>& work, std::string& bytes)
{
    // The copy searches with the control's state as it is now.
    m_control.SetSearchFlags(m_controlFlags);
    ChangeWatch watch(m_control);
    platform::ForkedWork copy;
    const bool started = copy.Start([this, &work](platform::ForkedWork::Output& out) {
        // An assertion would try to show a window from the copy.
        wxSetAssertHandler(nullptr);
        Steps steps(*this, [&out](const void* data, size_t size) { out.Put(data, size); });
        work(steps);
    });
    if (!started) {
        // No copy to be had: the search runs here, where only it cannot be stopped.
        bytes.clear();
        Steps steps(*this, [&bytes](const void* data, size_t size) {
            bytes.append(static_cast<const char*>(data), size);
        });
        work(steps);
        return true;
    }
    const int span = std::abs(to - from);
    Reader reader(copy.Bytes());
    int reached = from;
    while (!copy.Wait(WAIT_STEP_MS)) {
        // The last match received tells how far the copy has come.
        while (hitsStream) {
            const size_t mark = reader.Offset();
            int start = 0;
            int end = 0;
            std::string text;
            if (!reader.Int(start) || !reader.Int(end) || (m_replacing && !reader.Bytes(text))) {
                reader.Rewind(mark);
                break;
            }
            reached = end;
        }
        const double done =
            span > 0 && hitsStream ? std::abs(reached - from) / static_cast<double>(span) : -1.0;
        if (!job.Continue(done) || watch.Changed()) {
            copy.Stop();
            return false;
        }
    }
    if (watch.Changed())
        return false;
    if (!copy.Succeeded()) {
        ReportFailure(m_control);
        return false;
    }
    bytes = copy.Bytes();
    return true;
}

bool DocumentSearch::FindFirst(LongJob& job, int from, int to, int passOver, MatchRange& match,
                               std::string* replacement)
{
    const auto first = [from, to, passOver](Steps& steps, MatchRange& found,
                                            std::string* replaced) {
        const bool down = from <= to;
        bool hit = steps.Search(from, to, found);
        if (hit && found.start == found.end && found.start == passOver) {
            const int next = down ? steps.After(found.start) : steps.Before(found.start);
            hit = next != found.start && (down ? next <= to : next >= to) &&
                  steps.Search(next, to, found);
        }
        if (hit)
            steps.Emit(found, nullptr, replaced);
        else
            steps.EmitNone();
        return hit;
    };
    match = MatchRange();
    {
        ChangeWatch watch(m_control);
        Steps steps(*this, job, from, to);
        MatchRange found;
        const bool hit = first(steps, found, replacement);
        if (!steps.NeedsCopy()) {
            if (hit)
                match = found;
            return !steps.Stopped() && !watch.Changed();
        }
    }
    std::string bytes;
    if (!RunInCopy(
            job, from, to, false,
            [&first](Steps& steps) {
                MatchRange found;
                first(steps, found, nullptr);
            },
            bytes))
        return false;
    Reader reader(bytes);
    MatchRange found;
    std::string text;
    if (!reader.Int(found.start) || !reader.Int(found.end))
        return false;
    if (found.start >= 0 && m_replacing && !reader.Bytes(text))
        return false;
    match = found;
    if (replacement && found.start >= 0)
        *replacement = text;
    return true;
}

bool DocumentSearch::FindAll(LongJob& job, int from, int to, SearchHits& hits)
{
    const auto all = [from, to](Steps& steps, SearchHits* found) {
        WalkMatches(
            std::max(0, from),
            [&](int pos, MatchRange& match) {
                return pos <= to && !steps.Stopped() && steps.Search(pos, to, match);
            },
            [&](const MatchRange& match) {
                steps.Emit(match, found, nullptr);
                return match.end;
            },
            [&](int pos) { return pos < to ? steps.After(pos) : pos; });
    };
    hits = SearchHits();
    // Asked once before anything is searched, however little there is.
    if (!job.Continue(0.0))
        return false;
    {
        ChangeWatch watch(m_control);
        Steps steps(*this, job, from, to);
        all(steps, &hits);
        if (!steps.NeedsCopy()) {
            if (steps.Stopped() || watch.Changed()) {
                hits = SearchHits();
                return false;
            }
            return true;
        }
        hits = SearchHits();
    }
    std::string bytes;
    if (!RunInCopy(
            job, from, to, true, [&all](Steps& steps) { all(steps, nullptr); }, bytes))
        return false;
    Reader reader(bytes);
    for (;;) {
        int start = 0;
        int end = 0;
        if (!reader.Int(start) || !reader.Int(end))
            break;
        hits.starts.push_back(start);
        hits.ends.push_back(end);
        if (m_replacing) {
            hits.replacements.emplace_back();
            if (!reader.Bytes(hits.replacements.back()))
                return false;
        }
    }
    return true;
}

bool DocumentSearch::IsMatch(LongJob& job, int start, int end, bool& isMatch,
                             std::string* replacement)
{
    isMatch = false;
    const auto whole = [start, end](Steps& steps, std::string* replaced) {
        MatchRange found;
        const bool answer =
            steps.Search(start, end, found) && found.start == start && found.end == end;
        steps.EmitAnswer(answer);
        if (answer)
            steps.Emit(found, nullptr, replaced);
        return answer;
    };
    // Longer than any match of the text: no need to search.
    if (!m_regex && end - start > LongestLiteralMatch())
        return true;
    {
        Steps steps(*this, job, start, end);
        const bool answer = whole(steps, replacement);
        if (!steps.NeedsCopy()) {
            isMatch = answer;
            return !steps.Stopped();
        }
    }
    std::string bytes;
    if (!RunInCopy(
            job, start, end, false, [&whole](Steps& steps) { whole(steps, nullptr); }, bytes))
        return false;
    Reader reader(bytes);
    int answer = 0;
    if (!reader.Int(answer))
        return false;
    isMatch = answer != 0;
    if (isMatch && m_replacing) {
        MatchRange found;
        std::string text;
        if (!reader.Int(found.start) || !reader.Int(found.end) || !reader.Bytes(text))
            return false;
        if (replacement)
            *replacement = text;
    }
    return true;
}

bool ReplaceHits(TwEditor& editor, LongJob& job, const SearchHits& hits, const wxString& literal,
                 const wxString& message, size_t askEvery)
{
    const wxScopedCharBuffer literalBytes = literal.utf8_str();
    const size_t count = hits.starts.size();
    // Cancelled, the edit's end takes back what was put in.
    CancellableEdit edit(editor);
    int shift = 0; // how far the replacements so far moved the text after them
    for (size_t i = 0; i < count; ++i) {
        if (askEvery > 0 && i % askEvery == 0 &&
            !job.Continue(static_cast<double>(i) / static_cast<double>(count), message))
            return false;
        const char* bytes = literalBytes.data();
        size_t size = literalBytes.length();
        if (!hits.replacements.empty()) {
            bytes = hits.replacements[i].data();
            size = hits.replacements[i].size();
        }
        const int inserted =
            edit.Replace(hits.starts[i] + shift, hits.ends[i] + shift, bytes, size);
        shift += inserted - (hits.ends[i] - hits.starts[i]);
    }
    edit.Keep();
    return true;
}
