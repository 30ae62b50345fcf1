// Walking successive matches of a search through a document. Kept apart from
// the editor so the rule for empty matches can be tested without a window.
#pragma once

// A match as two document positions, start <= end.
struct MatchRange
{
    int start = -1;
    int end = -1;
};

// Visits the matches that `search` finds from `from` onwards, in order, and
// returns how many it visited.
//   search(int from, MatchRange& match) -> bool   finds the first match at or after from
//   visit(const MatchRange& match) -> int         acts on it (it may edit the document) and
//                                                 answers where the matched text now ends
//   charAfter(int pos) -> int                     the position one character after pos; not
//                                                 greater than pos at the end of the document
// A pattern that can match nothing (a lone "^", "x*") would otherwise be found
// at the same place for ever: after an empty match the next search starts one
// character further on, and the walk ends when there is no further character.
template <class Search, class Visit, class CharAfter>
int WalkMatches(int from, Search search, Visit visit, CharAfter charAfter)
{
    int count = 0;
    MatchRange match;
    while (search(from, match)) {
        ++count;
        const bool empty = match.end == match.start;
        const int resume = visit(match);
        if (!empty) {
            from = resume;
            continue;
        }
        const int next = charAfter(resume);
        if (next <= resume)
            break;
        from = next;
    }
    return count;
}
