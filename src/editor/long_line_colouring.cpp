// Colouring from a long line on in a copy of the program; see
// long_line_colouring.h.
#include "editor/long_line_colouring.h"

#include "editor/change_watch.h"
#include "editor/display_styling.h"
#include "editor/tw_editor.h"
#include "ui/long_job.h"

#include <wx/debug.h>
#include <wx/stc/stc.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {
// How often the waiting side looks at the copy and the job.
constexpr int WAIT_STEP_MS = 20;
// Styles read or applied at once, and lines whose states and fold levels
// are applied, between two asks of the job.
constexpr int STYLES_AT_ONCE = 1 << 20;
constexpr int LINES_AT_ONCE = 4096;
// What the copy writes first when the lexer styled nothing.
constexpr int NOTHING_STYLED = -1;
// Every lexer's default style.
constexpr int LEXER_DEFAULT_STYLE = 0;

int StartOfLine(const wxStyledTextCtrl& view, int line)
{
    return line < view.GetLineCount() ? view.PositionFromLine(line) : view.GetLength();
}

int EndOfLine(const wxStyledTextCtrl& view, int line)
{
    return StartOfLine(view, line + 1);
}

// The style bytes of the text between two positions.
std::string StylesOf(wxStyledTextCtrl& view, int start, int end)
{
    std::string styles;
    styles.reserve(static_cast<size_t>(std::max(0, end - start)));
    for (int from = start; from < end; from += STYLES_AT_ONCE) {
        const wxMemoryBuffer pairs = view.GetStyledText(from, std::min(end, from + STYLES_AT_ONCE));
        const auto* bytes = static_cast<const char*>(pairs.GetData());
        // Each character followed by its style.
        for (size_t i = 1; i < pairs.GetDataLen(); i += 2)
            styles += bytes[i];
    }
    return styles;
}

// What the lexer left on a run of lines: styles, line states, fold levels.
struct LinesColouring
{
    std::string styles;
    std::vector<int> states;
    std::vector<int> levels;

    // Lines from `first` up to, not with, `end`.
    static LinesColouring Of(wxStyledTextCtrl& view, int first, int end)
    {
        LinesColouring lines;
        lines.styles = StylesOf(view, StartOfLine(view, first), StartOfLine(view, end));
        for (int line = first; line < end; ++line) {
            lines.states.push_back(view.GetLineState(line));
            lines.levels.push_back(view.GetFoldLevel(line));
        }
        return lines;
    }

    // Back on the lines from `first` on; the styling then stops after them.
    void PutBack(wxStyledTextCtrl& view, int first) const
    {
        for (size_t i = 0; i < states.size(); ++i) {
            view.SetLineState(first + static_cast<int>(i), states[i]);
            view.SetFoldLevel(first + static_cast<int>(i), levels[i]);
        }
        std::string bytes = styles;
        view.StartStyling(StartOfLine(view, first));
        view.SetStyleBytes(static_cast<int>(bytes.size()), bytes.data());
    }

    bool operator==(const LinesColouring& other) const
    {
        return styles == other.styles && states == other.states && levels == other.levels;
    }
};

void Restyle(wxStyledTextCtrl& view, int position, int style)
{
    view.StartStyling(position);
    view.SetStyling(1, style);
}

// Whether the display, finding the styling stopped at the start of line
// `resume`, styles that line as the whole colouring did, without going back
// into a long line from `line` on, which it would colour again in one call.
// The lexer restarts at the start of a line, so a long line it goes back
// into loses the mark put on its first character. The document is left as
// it was.
bool DisplayTakesOverAt(wxStyledTextCtrl& view, int line, int resume)
{
    const LinesColouring whole = LinesColouring::Of(view, line + 1, resume + 1);
    std::vector<std::pair<int, int>> marked; // position, own style
    for (int longLine = line; longLine < resume; ++longLine)
        if (IsLongLine(view, longLine)) {
            const int start = view.PositionFromLine(longLine);
            const int own = view.GetStyleAt(start);
            marked.emplace_back(start, own);
            Restyle(view, start, own == LEXER_DEFAULT_STYLE ? 1 : LEXER_DEFAULT_STYLE);
        }
    const int start = view.PositionFromLine(resume);
    view.StartStyling(start);
    view.Colourise(start, EndOfLine(view, resume));
    bool takesOver = LinesColouring::Of(view, line + 1, resume + 1) == whole;
    for (const auto& [position, own] : marked) {
        takesOver = takesOver && view.GetStyleAt(position) != own;
        Restyle(view, position, own);
    }
    whole.PutBack(view, line + 1);
    return takesOver;
}

// Whether the line before ends in the lexer's default style: nothing the
// lexer colours goes on into the line, so it is the likeliest to go on from.
bool PlainLineEndBefore(const wxStyledTextCtrl& view, int line)
{
    return view.GetStyleAt(view.PositionFromLine(line) - 1) == LEXER_DEFAULT_STYLE;
}

// The copy's result, read and checked against the document as it is here.
struct CopiedColouring
{
    int resume = NOTHING_STYLED;
    std::string styles;
    const char* statesAndLevels = nullptr;

    bool Read(const wxStyledTextCtrl& view, int line, const std::string& bytes)
    {
        if (bytes.size() < sizeof resume)
            return false;
        std::memcpy(&resume, bytes.data(), sizeof resume);
        if (resume == NOTHING_STYLED)
            return bytes.size() == sizeof resume;
        if (resume <= line || resume > view.GetLineCount())
            return false;
        const size_t styleCount =
            static_cast<size_t>(StartOfLine(view, resume) - view.PositionFromLine(line));
        const size_t lineCount = static_cast<size_t>(resume - line);
        if (bytes.size() != sizeof resume + styleCount + 2 * sizeof(int) * lineCount)
            return false;
        styles.assign(bytes, sizeof resume, styleCount);
        statesAndLevels = bytes.data() + sizeof resume + styleCount;
        return true;
    }

    // Line states and fold levels first: the styling then stops where the
    // display goes on. The job is asked along and answered at the end, the
    // document being right at every step.
    bool Apply(wxStyledTextCtrl& view, int line, LongJob& job)
    {
        for (int at = line; at < resume; ++at) {
            int values[2];
            std::memcpy(values, statesAndLevels + sizeof values * static_cast<size_t>(at - line),
                        sizeof values);
            view.SetLineState(at, values[0]);
            view.SetFoldLevel(at, values[1]);
            if ((at - line) % LINES_AT_ONCE == 0)
                job.Continue();
        }
        view.StartStyling(view.PositionFromLine(line));
        for (size_t from = 0; from < styles.size(); from += STYLES_AT_ONCE) {
            const size_t count = std::min(styles.size() - from, size_t(STYLES_AT_ONCE));
            view.SetStyleBytes(static_cast<int>(count), styles.data() + from);
            job.Continue();
        }
        return !job.WasCancelled();
    }
};

// No copy to be had: the lexer colours here, the window waiting, as the
// control itself would at its next paint.
LongLineColouring ColourHere(wxStyledTextCtrl& view, int line, int target)
{
    const int start = view.PositionFromLine(line);
    view.Colourise(start, std::max(target, EndOfLine(view, line)));
    return view.GetEndStyled() > start ? LongLineColouring::Coloured : LongLineColouring::NoLexer;
}
} // namespace

void WriteColouringFromLongLine(wxStyledTextCtrl& view, int line, int target,
                                platform::ForkedWork::Output& out)
{
    const int lines = view.GetLineCount();
    // The display takes over at a line with text: an empty last line it
    // never styles, the lexer's fold level for it coming with the line before.
    const int lastWithText =
        view.PositionFromLine(lines - 1) < view.GetLength() ? lines - 1 : lines - 2;
    const int start = view.PositionFromLine(line);
    // The first line that starts at the target or after it, past the long line.
    const int targetLine = view.LineFromPosition(target);
    int candidate = std::max(line + 1, target > view.PositionFromLine(targetLine) ? targetLine + 1
                                                                                  : targetLine);
    int lexedLast = std::min(candidate, lines - 1);
    view.Colourise(start, EndOfLine(view, lexedLast));
    if (view.GetEndStyled() <= start) {
        out.PutInt(NOTHING_STYLED);
        return;
    }
    int resume = lines;
    while (candidate <= lastWithText) {
        const int lastToTry = std::min(lexedLast, lastWithText);
        while (candidate <= lastToTry && !PlainLineEndBefore(view, candidate))
            ++candidate;
        if (candidate <= lastToTry) {
            if (DisplayTakesOverAt(view, line, candidate)) {
                resume = candidate;
                break;
            }
            // A try may cost colouring the long line again: the next comes
            // after as much text again as has been coloured after it.
            candidate = lexedLast + 1;
        }
        if (candidate > lastWithText)
            break;
        const int from = EndOfLine(view, lexedLast);
        const int reach = std::max(LONG_LINE_BYTES, from - EndOfLine(view, line));
        lexedLast = view.LineFromPosition(std::min(view.GetLength(), from + reach));
        view.Colourise(from, EndOfLine(view, lexedLast));
    }
    // Not taken over: coloured to the end.

    out.PutInt(resume);
    const int end = StartOfLine(view, resume);
    for (int from = start; from < end; from += STYLES_AT_ONCE) {
        const std::string styles = StylesOf(view, from, std::min(end, from + STYLES_AT_ONCE));
        out.Put(styles.data(), styles.size());
    }
    for (int at = line; at < resume; ++at) {
        out.PutInt(view.GetLineState(at));
        out.PutInt(view.GetFoldLevel(at));
    }
}

LongLineColouring ColourFromLongLine(TwEditor& view, int line, int target, LongJob& job)
{
    // A paint would style the long line here, in one call.
    std::vector<std::unique_ptr<wxWindowUpdateLocker>> unpainted;
    for (TwEditor* shown : view.GetEditors())
        unpainted.push_back(std::make_unique<wxWindowUpdateLocker>(shown));
    const ChangeWatch watch(view);
    const int styledBefore = view.GetEndStyled();
    platform::ForkedWork copy;
    const bool started = copy.Start([&view, line, target](platform::ForkedWork::Output& out) {
        // An assertion would try to show a window from the copy.
        wxSetAssertHandler(nullptr);
        WriteColouringFromLongLine(view, line, target, out);
    });
    if (!started)
        return ColourHere(view, line, target);
    while (!copy.Wait(WAIT_STEP_MS))
        if (!job.Continue()) {
            copy.Stop();
            return LongLineColouring::Cancelled;
        }
    // Changed meanwhile: the caller finds where the styling stops now.
    if (watch.Changed() || view.GetEndStyled() != styledBefore)
        return LongLineColouring::Coloured;
    CopiedColouring copied;
    if (!copy.Succeeded() || !copied.Read(view, line, copy.Bytes()))
        return ColourHere(view, line, target);
    if (copied.resume == NOTHING_STYLED)
        return LongLineColouring::NoLexer;
    return copied.Apply(view, line, job) ? LongLineColouring::Coloured
                                         : LongLineColouring::Cancelled;
}
