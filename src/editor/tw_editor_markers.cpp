// Margins, markers, folds and braces of the editor: margin clicks and the
// bookmark commands, fold commands, brace highlighting, the indicators that
// mark found text, and widening the horizontal scroll range.
#include "editor/tw_editor.h"

#include "editor/display_styling.h"
#include "editor/line_columns.h"
#include "editor/preprocessor_lines.h"
#include "editor/tw_markers.h"
#include "ui/command_ids.h"
#include "ui/long_job.h"

#include <wx/scrolbar.h>
#include <wx/time.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
// Marker calls take and return sets with one bit per marker number, so marker n is tested as bit
// n.
constexpr int kBookmarkMask = 1 << TWE_MARKER_BOOKMARK;
constexpr int kFoldMargin = 2;
constexpr int kBookmarkMargin = 1;
// A second click on the same line and margin within this time is a double click.
constexpr long kDoubleClickMillis = 600;
// Brace style of documents whose language is unknown.
constexpr int kDefaultBraceStyle = 10;
constexpr int kPythonOperatorStyle = 10;

// The control's indicator numbers named by an indicator argument's bits.
template <class Action> void ForEachIndicator(int bits, Action action)
{
    // An argument of -1 stands for all the indicators.
    if (bits == -1)
        bits = TWE_INDICATOR_ALL;
    // Bit by bit, indicator numbers 0 to 2 are tried in rising order. An argument of
    // TWE_INDICATOR_0 << 2 runs the action once, with 2; one with none of the three bits runs
    // nothing.
    for (int number = 0; number < 3; ++number)
        if (bits & (TWE_INDICATOR_0 << number))
            action(number);
}

// Fold levels start at a base of 0x400 and carry flags above the number bits. A heading with the
// raw level 0x2401 becomes 0x2001 after the subtraction and 1 after the mask, so the outermost
// level is 0.
int FoldLevelNumber(int level)
{
    return (level - wxSTC_FOLDLEVELBASE) & wxSTC_FOLDLEVELNUMBERMASK;
}
} // namespace

// ------------------------------------------------------------ margin clicks

void TwEditor::OnMarginClick(wxStyledTextEvent& event)
{
    const int line = LineFromPosition(event.GetPosition());
    const int margin = event.GetMargin();
    const wxLongLong now = wxGetLocalTimeMillis();

    // Copied out before the members take this click, or the comparison below would match the click
    // with itself.
    const wxLongLong previousTime = m_lastMarginClickTime;
    const int previousLine = m_lastMarginClickLine;
    const int previousMargin = m_lastMarginClickMargin;
    m_lastMarginClickTime = now;
    m_lastMarginClickLine = line;
    m_lastMarginClickMargin = margin;

    // Clicks at 1000 ms and 1599 ms pair up, but 1000 and 1600 do not. The stored time moves on
    // with each click, so a quick third click pairs with the second.
    if (now < previousTime + kDoubleClickMillis && line == previousLine &&
        margin == previousMargin) {
        wxStyledTextEvent doubleClick(event);
        doubleClick.SetEventType(wxEVT_TWE_MARGIN_DCLICK);
        // A double click that no handler takes goes on below as an ordinary click.
        if (GetEventHandler()->ProcessEvent(doubleClick))
            return;
    }

    // The parent sees every click first: the debugger toggles breakpoints there.
    if (GetParent()) {
        // The parent gets a copy, so its handlers' Skip calls do not touch the event this method
        // still works with.
        wxStyledTextEvent offered(event);
        if (GetParent()->GetEventHandler()->ProcessEvent(offered))
            return;
    }

    if (margin == kFoldMargin) {
        // Only a heading line can be toggled. A click beside another line in this margin does
        // nothing, yet is used up all the same.
        if (GetFoldLevel(line) & wxSTC_FOLDLEVELHEADERFLAG) {
            m_caretShowWanted = false; // closed on purpose, even over the caret
            ToggleFold(line);
        }
        return;
    }
    // The parent has had it already; do not let it travel up a second time.
    event.StopPropagation();
    // Skip lets further handlers of this control see the click, while the stopped propagation
    // keeps it from climbing to the parent.
    event.Skip();
}

// The parent may take the double click first. Otherwise the bookmark margin toggles a bookmark,
// but only when preferences are loaded and the preference for it is on.
void TwEditor::OnMarginDClick(wxStyledTextEvent& event)
{
    if (GetParent()) {
        wxStyledTextEvent offered(event);
        if (GetParent()->GetEventHandler()->ProcessEvent(offered))
            return;
    }
    if (event.GetMargin() == kBookmarkMargin && GetPrefs().IsOk() &&
        GetPrefs().GetPrefInt(TWE_PREF_BOOKMARK_MARGIN1_DCLICK)) {
        ToggleBookmark(LineFromPosition(event.GetPosition()));
        return;
    }
    event.StopPropagation();
    event.Skip();
}

void TwEditor::OnDwellStart(wxStyledTextEvent& event)
{
    event.Skip();
}

// ------------------------------------------------------------ bookmarks

void TwEditor::ToggleBookmark(int line)
{
    if (MarkerGet(line) & kBookmarkMask)
        MarkerDelete(line, TWE_MARKER_BOOKMARK);
    else
        MarkerAdd(line, TWE_MARKER_BOOKMARK);
}

// Returns true for each bookmark command, even when there is no bookmark to go to, and false for
// other ids. Previous and Next do not wrap around the ends of the document.
bool TwEditor::HandleBookmarkCommand(int id)
{
    const int caretLine = GetCurrentLine();
    int found = -1;
    switch (id) {
    case ID_TWE_BOOKMARK_TOGGLE:
        ToggleBookmark(caretLine);
        return true;
    case ID_TWE_BOOKMARK_FIRST:
        // The marker searches include the line they start from, so Previous and Next start one
        // line away from the caret; otherwise a bookmark on the caret line would be found again
        // and again.
        found = MarkerNext(0, kBookmarkMask);
        break;
    case ID_TWE_BOOKMARK_PREVIOUS:
        found = caretLine > 0 ? MarkerPrevious(caretLine - 1, kBookmarkMask) : -1;
        break;
    case ID_TWE_BOOKMARK_NEXT:
        found = MarkerNext(caretLine + 1, kBookmarkMask);
        break;
    case ID_TWE_BOOKMARK_LAST:
        found = MarkerPrevious(GetLineCount() - 1, kBookmarkMask);
        break;
    case ID_TWE_BOOKMARK_CLEAR:
        MarkerDeleteAll(TWE_MARKER_BOOKMARK);
        return true;
    default:
        return false;
    }
    if (found >= 0)
        JumpToLine(found);
    return true;
}

// ------------------------------------------------------------ jumps

void TwEditor::JumpTo(int anchor, int caret)
{
    // Callers may pass positions outside the document: with a length of 100, a caret of 250
    // becomes 100 and an anchor of -5 becomes 0.
    const int length = GetLength();
    anchor = std::clamp(anchor, 0, length);
    caret = std::clamp(caret, 0, length);
    const int caretLine = LineFromPosition(caret);
    // Opened first: the caret scrolled to on a hidden line would not be shown.
    EnsureVisible(LineFromPosition(anchor));
    EnsureVisible(caretLine);
    GotoPos(caret);
    // GotoPos leaves an empty selection at the caret, so the wanted selection has to be set after
    // it.
    SetSelection(anchor, caret);
    EnsureVisibleEnforcePolicy(caretLine);
}

void TwEditor::JumpToLine(int line)
{
    // A line number out of range goes to the nearest line, and the caret lands at its start with
    // nothing selected.
    const int last = std::max(0, GetLineCount() - 1);
    const int start = PositionFromLine(std::clamp(line, 0, last));
    JumpTo(start, start);
}

// Visible here means not hidden in a closed fold. A line merely scrolled out of view counts as
// visible and is left alone.
void TwEditor::ShowCaretLine()
{
    const int line = GetCurrentLine();
    if (!GetLineVisible(line))
        EnsureVisibleEnforcePolicy(line);
}

void TwEditor::ShowCaretLineLater()
{
    // Once the key or the change under way is over: the control takes no
    // view changes while it reports a change.
    m_caretShowWanted = true;
    // Two flags divide the work: one says a call is queued, the other that showing is still
    // wanted. Many requests in a row share one queued call, and a fold command can withdraw the
    // wish by clearing the second flag before the call runs.
    if (m_caretShowQueued)
        return;
    m_caretShowQueued = true;
    CallAfter([this] {
        // Cleared before the work, so a request made while the line is being shown can queue a new
        // call.
        m_caretShowQueued = false;
        if (std::exchange(m_caretShowWanted, false))
            ShowCaretLine();
    });
}

// ------------------------------------------------------------ folds

void TwEditor::ToggleFoldAtLine(int line)
{
    // Withdraws a pending request to show the caret line, which would open the fold again right
    // after it was closed.
    m_caretShowWanted = false;
    // Fold levels are a product of styling, so the whole document is styled before any level is
    // read.
    Colourise(0, -1);
    if (line == -1)
        line = GetCurrentLine();
    if (line < 0 || line >= GetLineCount())
        return;
    // From inside a block the command acts on the heading that encloses it. At the outermost level
    // there is none, and the -1 returned is caught by the check below.
    if (!(GetFoldLevel(line) & wxSTC_FOLDLEVELHEADERFLAG))
        line = GetFoldParent(line);
    if (line >= 0)
        ToggleFold(line);
}

void TwEditor::ExpandFoldsToLevel(int level, bool expand)
{
    // Headings between two asks of the job: the control folds each in well
    // under a millisecond.
    constexpr int ASK_EVERY_LINES = 4096;
    m_caretShowWanted = false;
    LongJob job(this, expand ? _("Expand folds") : _("Collapse folds"));
    // The fold levels come with the styling, which a large document has not
    // had yet beyond what was shown.
    if (!StyleUpTo(*this, GetLength(), job, 0.0, 0.5))
        return;
    // Each heading toggled is remembered in order, so that a cancelled job can toggle them back,
    // last one first.
    std::vector<int> toggled;
    const int lineCount = GetLineCount();
    for (int line = 0; line < lineCount; ++line) {
        if (line % ASK_EVERY_LINES == 0 && !job.Continue(0.5 + 0.5 * line / lineCount)) {
            // Cancelled: the folds are as they were.
            for (auto undone = toggled.rbegin(); undone != toggled.rend(); ++undone)
                ToggleFold(*undone);
            return;
        }
        const int foldLevel = GetFoldLevel(line);
        if (!(foldLevel & wxSTC_FOLDLEVELHEADERFLAG))
            continue;
        const int number = FoldLevelNumber(foldLevel);
        const bool expanded = GetFoldExpanded(line);
        // Expanding opens headings at the level and further out, collapsing closes those at the
        // level and further in. With level 1, expanding opens closed headings numbered 0 and 1,
        // and collapsing closes open ones numbered 1, 2 and deeper. Headings already in the wanted
        // state are skipped, since a toggle would reverse them.
        if (expand ? (number <= level && !expanded) : (number >= level && expanded)) {
            ToggleFold(line);
            toggled.push_back(line);
        }
    }
    EnsureCaretVisible();
}

// ------------------------------------------------------------ braces

bool TwEditor::IsBraceChar(int c)
{
    return c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
}

// Looks only at the character just before the caret. True means a brace was found there; match can
// still be -1, which tells DoBraceMatch that it has no partner.
bool TwEditor::GetBracePositions(int& brace, int& match)
{
    brace = match = -1;
    const int languageId = GetLanguageId();
    int braceStyle = kDefaultBraceStyle;
    if (GetLangs().IsOk() && GetLangs().GetLanguage(languageId))
        braceStyle = GetLangs().GetBraceStyle(languageId);

    const int caret = GetCurrentPos();
    // When the previous position is more than one byte back, the byte before the caret belongs to
    // a longer character or a two-byte line end and cannot be a brace.
    if (GetLength() == 0 || caret == 0 || PositionBefore(caret) != caret - 1)
        return false;
    const int c = GetCharAt(caret - 1);
    const int style = GetStyleAt(caret - 1);
    // A brace counts only in the language's brace style, so one styled as a string, say, is passed
    // over. Brace style 0 accepts a brace in whatever style it has.
    if (IsBraceChar(c) && (braceStyle == 0 || braceStyle == style)) {
        brace = caret - 1;
    } else if (c == ':' && GetLexer() == wxSTC_LEX_PYTHON && style == kPythonOperatorStyle) {
        // A Python block opener: its partner is the end of the block's last line.
        brace = caret - 1;
        // The level -1 makes the search use the heading line's own fold level.
        match = GetLineEndPosition(GetLastChild(LineFromPosition(brace), -1));
        return true;
    }
    if (brace < 0)
        return false;
    match = BraceMatch(brace);
    return true;
}

void TwEditor::DoBraceMatch()
{
    int brace = -1;
    int match = -1;
    const bool found = GetBracePositions(brace, match);
    // A brace without a partner gets the bad-brace look and no indent guide, and the column work
    // below is skipped.
    if (found && match < 0) {
        BraceBadLight(brace);
        SetHighlightGuide(0);
        return;
    }
    // With no brace found both positions are -1, which removes the highlight left from the last
    // caret position.
    BraceHighlight(brace, match);
    int a = found ? GetColumn(brace) : 0;
    int b = match >= 0 ? GetColumn(match) : 0;
    // For a Python block the guide follows the indentation, not the colon. With an indent of 4 and
    // the next line at 8, nextIndent is 4 and replaces the heading's own column.
    if (found && GetCharAt(brace) == ':') {
        const int line = LineFromPosition(brace);
        a = GetColumn(GetLineIndentPosition(line));
        const int indent = GetIndent() > 0 ? GetIndent() : GetTabWidth();
        const int nextIndent = GetLineIndentation(line + 1) - indent;
        if (nextIndent > 1)
            a = nextIndent;
        // A block end at column 0 would pull the minimum below to 0 and lose the guide.
        if (b == 0)
            b = a;
    }
    if (GetPrefs().IsOk() && GetPrefs().GetPrefInt(TWE_PREF_INDENT_GUIDES))
        SetHighlightGuide(std::min(a, b));
}

// ------------------------------------------------------------ indicators

void TwEditor::SetIndicator(int pos, int length, int indicator)
{
    if (length <= 0)
        return;
    ForEachIndicator(indicator, [&](int number) {
        // Fill and clear calls work on the current indicator, so it must be chosen before each of
        // them.
        SetIndicatorCurrent(number);
        IndicatorFillRange(pos, length);
    });
}

bool TwEditor::ClearIndicator(int pos, int indicator)
{
    // One bit per indicator number present at the position. Only that single position is cleared,
    // not the whole run, and the result says whether there was anything to clear.
    const int present = IndicatorAllOnFor(pos);
    bool any = false;
    ForEachIndicator(indicator, [&](int number) {
        if (present & (1 << number)) {
            SetIndicatorCurrent(number);
            IndicatorClearRange(pos, 1);
            any = true;
        }
    });
    return any;
}

// Clears the whole run around the position for each chosen indicator. Returns the last position of
// the run reaching furthest, or pos itself when nothing was there.
int TwEditor::ClearIndication(int pos, int indicator)
{
    int last = pos;
    const int present = IndicatorAllOnFor(pos);
    ForEachIndicator(indicator, [&](int number) {
        if (!(present & (1 << number)))
            return;
        const int start = IndicatorStart(number, pos);
        const int end = IndicatorEnd(number, pos);
        SetIndicatorCurrent(number);
        IndicatorClearRange(start, end - start);
        // The end of a run is exclusive: a run from 10 to 15 returns 14.
        last = std::max(last, end - 1);
    });
    return last;
}

void TwEditor::ClearAllIndicators(int indicator)
{
    const int length = GetLength();
    ForEachIndicator(indicator, [&](int number) {
        SetIndicatorCurrent(number);
        IndicatorClearRange(0, length);
    });
}

// ------------------------------------------------------------ scroll width

int TwEditor::GetLongestLinePixelWidth(int firstLine, int lastLine)
{
    const int lineCount = GetLineCount();
    // Negative arguments stand for the lines on screen. The first visible line is counted in
    // display lines, which folds and wrapping shift against document lines, hence the conversion.
    if (firstLine < 0)
        firstLine = DocLineFromVisible(GetFirstVisibleLine());
    if (lastLine < 0)
        lastLine = std::min(lineCount, firstLine + LinesOnScreen());
    if (firstLine > lastLine)
        std::swap(firstLine, lastLine);
    lastLine = std::min(lastLine, lineCount - 1);

    const int tabWidth = GetTabWidth();
    // A symbol below 32 means control characters are shown by their names.
    const bool mnemonics = GetControlCharSymbol() < 32;
    int widest = 0;
    for (int line = firstLine; line <= lastLine; ++line) {
        const int length = LineLength(line);
        int columns = length;
        // Only a line that could beat the widest so far is worth scanning.
        if (tabWidth > 1 && tabWidth * length > widest) {
            const wxCharBuffer bytes = GetLineRaw(line);
            columns = ExpandedLineColumns(bytes.data(), bytes.length(), tabWidth, mnemonics);
        }
        widest = std::max(widest, columns + 3);
    }
    // An estimate: the column count, with three to spare, is measured as that many letters D in
    // the default style.
    return TextWidth(wxSTC_STYLE_DEFAULT, wxString(wxT('D'), static_cast<size_t>(widest)));
}

void TwEditor::OnScroll(wxScrollEvent& event)
{
    event.Skip();
    if (event.GetOrientation() == wxVERTICAL)
        return;
    wxScrollBar* bar = wxDynamicCast(event.GetEventObject(), wxScrollBar);
    if (!bar)
        return;
    // Lines are measured only when the thumb has reached the right end. The scroll width grows
    // here and is never reduced.
    if (bar->GetThumbPosition() + bar->GetThumbSize() >= GetScrollWidth()) {
        const int width = GetLongestLinePixelWidth();
        if (width > GetScrollWidth())
            SetScrollWidth(width);
        bar->Refresh();
    }
}

void TwEditor::OnScrollWin(wxScrollWinEvent& event)
{
    event.Skip();
    if (event.GetOrientation() == wxVERTICAL)
        return;
    if (GetScrollPos(wxHORIZONTAL) + GetScrollThumb(wxHORIZONTAL) >= GetScrollWidth()) {
        const int width = GetLongestLinePixelWidth();
        if (width > GetScrollWidth())
            SetScrollWidth(width);
    }
}

// ------------------------------------------------------------ preprocessor lines

int TwEditor::GetPreprocessorLineType(const wxString& lineText)
{
    const TwEditorLangs& langs = GetLangs();
    if (!langs.IsOk() || lineText.empty())
        return PREPROCESSOR_NONE;
    const int id = GetLanguageId();
    return ClassifyPreprocessorLine(lineText, langs.GetPreprocessorSymbol(id),
                                    langs.GetPreprocessorStart(id), langs.GetPreprocessorMid(id),
                                    langs.GetPreprocessorEnd(id));
}

bool TwEditor::FindPreprocessorLine(int& line, int direction, int wanted1, int wanted2)
{
    // The leading :: picks the free function; without it the method would find itself by name. The
    // line is passed by reference, so the caller's variable can be moved to the line found.
    return ::FindPreprocessorLine(line, direction, wanted1, wanted2, GetLineCount(),
                                  [this](int n) { return GetPreprocessorLineType(GetLine(n)); });
}

bool TwEditor::FindMatchingPreprocessor(bool down, int pos, int& matchPos)
{
    int line = LineFromPosition(pos);
    const int type = GetPreprocessorLineType(GetLine(line));
    // A start line searched upwards, or an end line searched downwards, has nothing further to
    // match, so the given position is itself the answer.
    if ((type == PREPROCESSOR_START && !down) || (type == PREPROCESSOR_END && down)) {
        matchPos = pos;
        return true;
    }
    const bool found =
        down ? FindPreprocessorLine(line, 1, PREPROCESSOR_MIDDLE, PREPROCESSOR_END)
             : FindPreprocessorLine(line, -1, PREPROCESSOR_START, PREPROCESSOR_MIDDLE);
    // When nothing is found matchPos keeps the caller's value, so it may be read only after a true
    // result.
    if (found)
        matchPos = PositionFromLine(line);
    return found;
}
