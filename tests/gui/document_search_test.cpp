// Searches the user can stop give exactly the control's own results: regular
// expressions searched in runs of lines and in a copy of the program, with
// their replacements, and literal text searched a piece at a time, each
// against the control's own search of the whole range (without regard to
// case, of the text with its letters made small), over many generated
// patterns and texts.
#include "editor/document_search.h"
#include "editor/find_replace_data.h"
#include "editor_window_fixture.h"
#include "support/product_internals.h"
#include "ui/long_job.h"

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int SCI_SEARCHINTARGET = 2197;

struct Walk
{
    std::vector<int> starts;
    std::vector<int> ends;
    std::vector<std::string> replacements;
};

class DocumentSearchTest : public EditorWindowTest
{
protected:
    void Load(const std::string& text) { m_editor->SetTextRaw(text.c_str()); }

    // The control's own search of [from, to) in place.
    static bool ControlSearch(TwEditor& editor, const std::string& pattern, int from, int to,
                              MatchRange& match)
    {
        editor.SetTargetRange(from, to);
        match.start = static_cast<int>(editor.SendMsg(SCI_SEARCHINTARGET, pattern.size(),
                                                      reinterpret_cast<wxIntPtr>(pattern.data())));
        match.end = match.start < 0 ? -1 : editor.GetTargetEnd();
        return match.start >= 0;
    }

    // The control's own walk of successive matches, and what its tagged
    // replace puts in for each (the text is put back each time). The same
    // editor searches as the copy will: a group the pattern does not set
    // replaces with what the engine kept from before.
    Walk ControlWalk(const std::string& text, const std::string& pattern, int flags,
                     const std::string* replacement)
    {
        m_editor->SetSearchFlags(TwEditorFindReplaceData::TWEToScintillaFindFlags(flags));
        const int to = m_editor->GetLength();
        Walk walk;
        WalkMatches(
            0,
            [&](int pos, MatchRange& match) {
                return pos <= to && ControlSearch(*m_editor, pattern, pos, to, match);
            },
            [&](const MatchRange& match) {
                walk.starts.push_back(match.start);
                walk.ends.push_back(match.end);
                if (replacement) {
                    const int put = m_editor->ReplaceTargetRERaw(
                        replacement->data(), static_cast<int>(replacement->size()));
                    const wxCharBuffer inserted =
                        m_editor->GetTextRangeRaw(match.start, match.start + put);
                    walk.replacements.emplace_back(inserted.data(), static_cast<size_t>(put));
                    Load(text);
                }
                return match.end;
            },
            [&](int pos) { return pos < to ? m_editor->PositionAfter(pos) : pos; });
        return walk;
    }
};

std::string Pick(std::mt19937& random, const std::vector<const char*>& pieces, int most)
{
    std::string out;
    const int count = std::uniform_int_distribution<int>(1, most)(random);
    for (int i = 0; i < count; ++i)
        out += pieces[std::uniform_int_distribution<size_t>(0, pieces.size() - 1)(random)];
    return out;
}

std::string Describe(const std::string& pattern, const std::string& text, int flags)
{
    return "pattern '" + pattern + "' in '" + text + "' flags " + std::to_string(flags);
}

} // namespace

TEST_F(DocumentSearchTest, RegularExpressionsSearchedInRunsOfLinesOrInACopyFindWhatTheControlFinds)
{
    std::mt19937 random(20240);
    const std::vector<const char*> textPieces = {
        "a", "b", "ab", "A", "\xc3\xa9", "x", " ", "\n", "\r\n", "_", "-", ".", "1", "\t", "(",
    };
    const std::vector<const char*> patternPieces = {
        "a",   "b",   "\xc3\xa9", "x", ".",   "[ab]", "[^a]", "[a-c]", "\\w",
        "\\d", "\\s", "^",        "$", "\\<", "\\>",  "*",    "+",     "?",
        "\\(", "\\)", "\\1",      " ", "\\.", "(",    ")",    "\\t",   "[\xc3\xa9]",
    };
    const std::vector<const char*> replacementPieces = {
        "<", "\\0", "\\1", "\\2", "\\\\", "\\n", "\\t", "\\x", "z", "\xc3\xa9", ">"};
    int compared = 0;
    for (int round = 0; round < 60; ++round) {
        const std::string text = Pick(random, textPieces, 24);
        const std::string pattern = Pick(random, patternPieces, 6);
        int flags = TWE_FIND_REGEXP | TWE_FIND_DOWN;
        if (random() % 2)
            flags |= TWE_FIND_MATCHCASE;
        if (random() % 5 == 0)
            flags |= TWE_FIND_POSIX;
        if (random() % 5 == 0)
            flags |= TWE_FIND_WHOLEWORD;
        const std::string replacement = Pick(random, replacementPieces, 4);
        SCOPED_TRACE(Describe(pattern, text, flags) + " replacement '" + replacement + "'");
        Load(text);

        const Walk expected = ControlWalk(text, pattern, flags, &replacement);
        compared += static_cast<int>(expected.starts.size());
        // 0: even the quickest search goes to a copy of the program. A small
        // budget makes runs of a line or a few, and sends longer lines and
        // harder patterns to a copy midway; a large one searches everything
        // here, in runs of several lines.
        for (double budget : {0.0, 400.0, 1e9}) {
            SCOPED_TRACE(budget);
            LongJob job(nullptr, wxT("test"));
            DocumentSearch search(*m_editor, wxString::FromUTF8(pattern), flags);
            search.ReplaceWith(wxString::FromUTF8(replacement));
            twtest::SetQuickSteps(search, budget);
            SearchHits hits;
            ASSERT_TRUE(search.FindAll(job, 0, m_editor->GetLength(), hits));
            EXPECT_EQ(hits.starts, expected.starts);
            EXPECT_EQ(hits.ends, expected.ends);
            EXPECT_EQ(hits.replacements, expected.replacements);

            // A single search down and up from the middle.
            const int middle = m_editor->GetLength() / 2;
            m_editor->SetSearchFlags(TwEditorFindReplaceData::TWEToScintillaFindFlags(flags));
            for (const auto& [from, to] : {std::pair<int, int>{middle, m_editor->GetLength()},
                                           std::pair<int, int>{middle, 0}}) {
                MatchRange own;
                ControlSearch(*m_editor, pattern, from, to, own);
                MatchRange found;
                ASSERT_TRUE(search.FindFirst(job, from, to, -1, found));
                EXPECT_EQ(found.start, own.start) << from << " to " << to;
                EXPECT_EQ(found.end, own.end) << from << " to " << to;
            }
        }
    }
    EXPECT_GT(compared, 30) << "the generated cases find matches";
}

TEST_F(DocumentSearchTest, LiteralSearchesInPiecesFindWhatOneWholeSearchFinds)
{
    std::mt19937 random(4711);
    const std::vector<const char*> textPieces = {"ab", "a", "B", "\xc3\xa9", "\xc3\x89",    " ",
                                                 "\n", "_", "-", "ba",       "\xe2\x82\xac"};
    int compared = 0;
    for (int round = 0; round < 200; ++round) {
        // Longer than the shortest piece a search takes (four times the
        // longest match), so that the pieces end within the text.
        std::string text = Pick(random, textPieces, 800);
        const int length = static_cast<int>(text.size());
        // A piece of the text itself, so that there is something to find.
        const int at = std::uniform_int_distribution<int>(0, length - 1)(random);
        Load(text);
        const int begin = m_editor->PositionBefore(m_editor->PositionAfter(at));
        const int stop = std::min(length, m_editor->PositionAfter(begin + 3));
        const std::string pattern = text.substr(begin, stop - begin);
        int flags = TWE_FIND_DOWN;
        if (random() % 2)
            flags |= TWE_FIND_MATCHCASE;
        if (random() % 3 == 0)
            flags |= TWE_FIND_WHOLEWORD;
        if (random() % 3 == 0)
            flags |= TWE_FIND_WORDSTART;
        const int piece = std::uniform_int_distribution<int>(1, 600)(random);
        SCOPED_TRACE(Describe(pattern, text, flags) + " piece " + std::to_string(piece));

        // Without regard to case, the control itself folds only ASCII
        // letters: the matches are its own in the text and the pattern with
        // every letter made small ("\xc3\x89" and "\xc3\xa9" are as long).
        const bool caseless = !(flags & TWE_FIND_MATCHCASE);
        const auto small = [caseless](std::string letters) {
            for (size_t i = 0; caseless && i < letters.size(); ++i) {
                if (letters.compare(i, 2, "\xc3\x89") == 0)
                    letters[i + 1] = '\xa9';
                else if (letters[i] >= 'A' && letters[i] <= 'Z')
                    letters[i] = static_cast<char>(letters[i] - 'A' + 'a');
            }
            return letters;
        };
        const int controlFlags = flags | TWE_FIND_MATCHCASE;
        Load(small(text));
        const Walk expected = ControlWalk(small(text), small(pattern), controlFlags, nullptr);
        std::vector<MatchRange> ownFirsts;
        const int froms[] = {0, at, length};
        for (int from : froms) {
            for (int to : {0, length}) {
                m_editor->SetSearchFlags(
                    TwEditorFindReplaceData::TWEToScintillaFindFlags(controlFlags));
                ownFirsts.emplace_back();
                ControlSearch(*m_editor, small(pattern), from, to, ownFirsts.back());
            }
        }
        Load(text);

        LongJob job(nullptr, wxT("test"));
        DocumentSearch search(*m_editor, wxString::FromUTF8(pattern), flags);
        twtest::SetPieceSize(search, piece);
        SearchHits hits;
        ASSERT_TRUE(search.FindAll(job, 0, length, hits));
        EXPECT_EQ(hits.starts, expected.starts);
        EXPECT_EQ(hits.ends, expected.ends);
        compared += static_cast<int>(expected.starts.size());

        auto own = ownFirsts.begin();
        for (int from : froms) {
            for (int to : {0, length}) {
                MatchRange pieces;
                ASSERT_TRUE(search.FindFirst(job, from, to, -1, pieces));
                EXPECT_EQ(pieces.start, own->start) << from << " to " << to;
                EXPECT_EQ(pieces.end, own->end) << from << " to " << to;
                ++own;
            }
        }
    }
    EXPECT_GT(compared, 100) << "the generated cases find matches";
}
