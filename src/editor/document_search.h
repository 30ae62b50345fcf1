// Searches of a document that the user can stop (see LongJob), a piece of
// the document at a time: literal text in pieces of a fixed size, a regular
// expression in runs of whole lines that its engine is sure to search
// quickly. The styled-text control searches, except for literal text without
// regard to case: the control folds only ASCII letters, so that search is
// ours (CaselessPattern) with the control's own word rules. A line that could
// keep the regular-expression engine busy for minutes (it cannot be
// interrupted there) is searched by the control in a copy of the process
// (platform::ForkedWork), which can be ended at once. Either way its matches
// are exactly the control's own.
#pragma once

#include "editor/caseless_text.h"
#include "editor/match_walk.h"

#include <wx/stc/stc.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class LongJob;
class TwEditor;

// Matches in document order; with a replacement asked for, replacements[i]
// is the text that replaces match i of a regular expression (a literal
// match's replacement is the replacement itself).
struct SearchHits
{
    std::vector<int> starts;
    std::vector<int> ends;
    std::vector<std::string> replacements;
};

// How many replacements ReplaceHits puts in between two questions to the job:
// a question costs a clock reading, and this many replacements take well
// under the time between two updates of the progress window.
constexpr size_t REPLACE_ASK_EVERY = 256;

// Puts in the replacements of a search's matches (for a literal match,
// `literal`) as one undo step, asking the job after every askEvery of them
// (0: never) with the message. Once the job is cancelled it takes back what it
// put in, puts the caret and the view back, and answers false: the document
// is as it was.
bool ReplaceHits(TwEditor& editor, LongJob& job, const SearchHits& hits, const wxString& literal,
                 const wxString& message, size_t askEvery = REPLACE_ASK_EVERY);

class DocumentSearch
{
public:
    // text: the find text; flags: the find flags (TWE_FIND_*). The control's
    // search flags are set from them.
    DocumentSearch(wxStyledTextCtrl& control, const wxString& text, int flags);

    // Each match found from now on comes with the text that replaces it: the
    // replacement itself, or for a regular expression with its groups filled in.
    void ReplaceWith(const wxString& replacement);
    bool IsRegex() const { return m_regex; }

    // Each answers true when it searched to its end, and false when the job
    // was cancelled, the document changed meanwhile or the search could not
    // run (the job tells which of the first; the last has been reported).

    // The first match from `from` towards `to` (upwards when from > to). An
    // empty match at `passOver` is where the last find left off: the search
    // then goes on from one character further. match.start < 0: none.
    bool FindFirst(LongJob& job, int from, int to, int passOver, MatchRange& match,
                   std::string* replacement = nullptr);
    // Every match from `from` to `to` (from <= to) as successive searches find
    // them, each starting where the last match ended (one character further
    // after an empty match).
    bool FindAll(LongJob& job, int from, int to, SearchHits& hits);
    // Whether [start, end) is exactly one match: a search within it finds it whole.
    bool IsMatch(LongJob& job, int start, int end, bool& isMatch,
                 std::string* replacement = nullptr);

private:
    class Steps;
    friend class Steps;

    // Runs the work in a copy of the process and hands back what it wrote;
    // hitsStream: it writes matches as it goes, which tells the progress.
    bool RunInCopy(LongJob& job, int from, int to, bool hitsStream,
                   const std::function<void(Steps&)>& work, std::string& bytes);
    // How many repeats and back references a regular expression holds.
    static int RepeatsOf(const std::string& pattern);
    // At most how many of the engine's steps a regular-expression search of
    // [start, end) within one line takes.
    double LineSteps(int start, int end) const;
    // Longest a literal match can be in bytes: case folding may change lengths.
    int LongestLiteralMatch() const;

    wxStyledTextCtrl& m_control;
    std::string m_text; // UTF-8, as the control searches
    std::string m_replacement;
    bool m_replacing = false;
    bool m_regex = false;
    int m_controlFlags = 0;
    int m_wordFlags = 0; // the control's whole-word and word-start flags
    // Literal text without regard to case: searched here, not by the control.
    std::optional<CaselessPattern> m_caseless;
    int m_repeats = 0; // of a regular expression: see LineSteps
    // The size of the pieces a literal search takes at a time.
    int m_pieceSize = 1 << 20;
    // How many of the engine's steps a run of lines of a regular-expression
    // search may take at most to be searched here rather than in a copy.
    double m_quickSteps = 3e6;
};
