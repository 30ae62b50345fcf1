// The find-all results view: joining and splitting result lines, and the
// read-only editor that shows them.
#include "dialogs/find_results_view.h"

#include "dialogs/dialog_keys.h"
#include "editor/find_replace_data.h"
#include "editor/tw_editor.h"
#include "editor/tw_langs.h"
#include "editor/tw_markers.h"
#include "editor/tw_style_record.h"
#include "editor/tw_styles.h"
#include "platform/readers/drawn_items_for_readers.h"
#include "ui/long_job.h"

#include <wx/event.h>

#include <algorithm>
#include <climits>

namespace {
constexpr int kFileStyle = 3;
constexpr int kNumberStyle = 4;
constexpr int kLineNumberMarginStyle = 33;
// Entries joined, and bytes of their text put in the view, between two asks
// of the job that fills it.
constexpr size_t ENTRIES_BETWEEN_ASKS = 4096;
constexpr size_t BYTES_BETWEEN_ASKS = 1 << 20;
// The joining's share of the filling's progress.
constexpr double JOIN_SHARE = 0.5;

bool IsNumberFieldAt(std::string_view shown, size_t open)
{
    size_t i = open + 1;
    size_t width = 0;
    while (i < shown.size() && (shown[i] == ' ' || (shown[i] >= '0' && shown[i] <= '9')))
        ++i, ++width;
    return width >= 4 && i + 1 < shown.size() && shown[i] == ')' && shown[i + 1] == ' ';
}
} // namespace

FindResultLineParts SplitFindResultLine(std::string_view shown)
{
    FindResultLineParts parts;
    size_t open = shown.find('(');
    for (size_t at = open; at != std::string_view::npos; at = shown.find('(', at + 1)) {
        if (IsNumberFieldAt(shown, at)) {
            open = at;
            break;
        }
    }
    if (open == std::string_view::npos)
        return parts;
    parts.fileLength = open > 0 ? open - 1 : 0;
    const size_t close = shown.find(')', open + 1);
    if (close == std::string_view::npos)
        return parts;
    parts.numberOffset = open;
    parts.numberLength = close - open + 1;
    return parts;
}

namespace {
// Appends the UTF-8 form of text[from, end). Result lines are short and many;
// the toolkit's converter costs a measuring pass and a buffer for each. A
// lone surrogate becomes U+FFFD rather than losing the line.
void AppendUtf8(std::string& out, const wxString& text, size_t from)
{
    const wchar_t* chars = text.wc_str();
    const size_t length = text.length();
    // Most lines are ASCII: copy them straight, up to the first other character.
    size_t i = from;
    if (i < length) {
        const size_t start = out.size();
        out.resize(start + (length - i));
        char* ascii = &out[start];
        while (i < length && static_cast<char32_t>(chars[i]) < 0x80)
            *ascii++ = static_cast<char>(chars[i++]);
        out.resize(static_cast<size_t>(ascii - out.data()));
    }
    for (; i < length; ++i) {
        char32_t c = static_cast<char32_t>(chars[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < length &&
            chars[i + 1] >= 0xDC00 && chars[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(chars[i + 1]) - 0xDC00);
            ++i;
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            c = 0xFFFD;
        }
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool HoldsLineEnd(const wxString& text)
{
    return text.find_first_of(wxT("\r\n")) != wxString::npos;
}

// The result lines as a screen reader hears them: one item per result, the
// one with the caret chosen, as Enter would choose it.
class ResultLines : public platform::PlacedItems
{
public:
    explicit ResultLines(const FindResultsView* view) : m_view(view) {}

    size_t Count() const override { return m_view->GetResultCount(); }
    platform::DrawnItem At(size_t index) const override
    {
        platform::DrawnItem item;
        if (index < Count())
            item.name = m_view->GetLine(static_cast<int>(index)).Trim();
        return item;
    }
    std::optional<size_t> Selected() const override
    {
        const int line = m_view->LineFromPosition(m_view->GetCurrentPos());
        if (line < 0 || static_cast<size_t>(line) >= Count())
            return std::nullopt;
        return static_cast<size_t>(line);
    }

private:
    const FindResultsView* m_view;
};
} // namespace

FindResultsText JoinFindResults(const wxArrayString& entries,
                                const std::function<bool(double)>& ask)
{
    FindResultsText joined;
    joined.lineStarts.reserve(entries.size());
    joined.parts.reserve(entries.size());
    size_t characters = 0;
    for (const wxString& entry : entries)
        characters += entry.length();
    joined.text.reserve(characters); // enough unless the text is not ASCII
    for (const wxString& entry : entries) {
        if (ask && joined.parts.size() % ENTRIES_BETWEEN_ASKS == 0 &&
            !ask(double(joined.parts.size()) / double(entries.size())))
            break;
        const size_t bar = entry.find('|');
        const size_t start = joined.text.size();
        joined.lineStarts.push_back(start);
        AppendUtf8(joined.text, entry, bar == wxString::npos ? 0 : bar + 1);
        joined.parts.push_back(SplitFindResultLine(std::string_view(joined.text).substr(start)));
        // A match on a last line without a line break would run into the
        // next entry: every entry is one line of the view.
        if (joined.text.size() == start ||
            (joined.text.back() != '\n' && joined.text.back() != '\r'))
            joined.text += '\n';
    }
    return joined;
}

FindResultsView::FindResultsView(wxWindow* parent)
    : TwEditor(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxT("TwEditor"))
{
    Hide();
    // The control keeps indicators apart from styles, so every style number
    // is free and no style bits need setting.
    SetMarginType(0, wxSTC_MARGIN_NUMBER);
    SetMarginWidth(0, TextWidth(kLineNumberMarginStyle, wxT("_9999")));
    SetMarginWidth(1, 16);
    SetMarginWidth(2, 0);
    SetMarginSensitive(0, true);
    SetMarginSensitive(1, true);
    SetReadOnly(true);
    // Its text is only ever replaced whole: reports of those changes would
    // carry all of it, converted, to nobody, and keeping it for undo would
    // copy it twice over for nothing.
    SetModEventMask(0);
    SetUndoCollection(false);
    RegisterStyles(TwEditorStyles::GetGlobalStyles());
    RegisterLangs(TwEditorLangs::GetGlobalLangs());
    Bind(wxEVT_PAINT, &FindResultsView::OnPaint, this);
    platform::TellReadersOfItems(this, platform::DrawnItemsRole::List,
                                 std::make_unique<ResultLines>(this), _("Find results"));
    Bind(wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& event) {
        event.Skip();
        if (event.GetUpdated() & wxSTC_UPDATE_SELECTION)
            platform::DrawnItemsChanged(this);
    });
    // Read-only: Tab leaves it as it leaves any list.
    LeaveOnTab(this);
}

void FindResultsView::Clear(TwEditorFindReplaceData& data)
{
    data.m_findAllResults.Clear();
    m_parts.clear();
    m_decorated.clear();
    SetReadOnly(false);
    ClearAll();
    SetReadOnly(true);
    platform::DrawnItemsReplaced(this);
}

void FindResultsView::Fill(TwEditorFindReplaceData& data, TwEditor* source)
{
    LongJob job(this, _("Find"), _("Listing the matches..."));
    FindResultsText joined = JoinFindResults(
        data.m_findAllResults, [&job](double done) { return job.Continue(JOIN_SHARE * done); });

    // The old text goes first, so that changing the language does not
    // colour it once more.
    ClearAllIndicators(-1);
    SetReadOnly(false);
    ClearAll();
    if (source)
        SetLanguage(source->GetLanguageId());
    // Put in a stretch at a time, each of them within a line: the control
    // lays out no line twice. Its storage is made as large as the whole text
    // first, instead of growing (and being copied) as the stretches come.
    const std::string_view text = joined.text;
    Allocate(static_cast<int>(std::min<size_t>(text.size() + 1, INT_MAX)));
    for (size_t from = 0; from < text.size() && !job.WasCancelled();) {
        size_t to = text.find('\n', std::min(text.size(), from + BYTES_BETWEEN_ASKS));
        to = to == std::string_view::npos ? text.size() : to + 1;
        AppendTextRaw(text.data() + from, static_cast<int>(to - from));
        from = to;
        job.Continue(JOIN_SHARE + (1.0 - JOIN_SHARE) * double(from) / double(text.size()));
    }
    SetReadOnly(true);
    if (job.WasCancelled()) {
        Clear(data);
        return;
    }

    const TwEditorStyles& styles = TwEditorStyles::GetGlobalStyles();
    styles.SetEditorStyle(kFileStyle, TWE_STYLE_STRING, this, false);
    styles.SetEditorStyle(kNumberStyle, TWE_STYLE_NUMBER, this, false);

    m_parts = std::move(joined.parts);
    m_decorated.assign(static_cast<size_t>(GetLineCount()), false);
    m_findText = data.GetFindString();
    m_findFlags = static_cast<int>(data.GetFlags());
    m_marksWholeText = HoldsLineEnd(m_findText);
    if (m_marksWholeText)
        MarkFindText(0, GetLength());
    DecorateShownLines();
    platform::DrawnItemsReplaced(this);
}

void FindResultsView::DecorateLines(int first, int last)
{
    const int lines = static_cast<int>(m_decorated.size());
    first = std::max(first, 0);
    last = std::min(last, lines - 1);
    while (first <= last && m_decorated[static_cast<size_t>(first)])
        ++first;
    while (last >= first && m_decorated[static_cast<size_t>(last)])
        --last;
    if (first > last)
        return;

    // The language colours a line from the state the lines before it left,
    // so it colours on from where it stopped, as it would for painting.
    const int end = last + 1 < lines ? PositionFromLine(last + 1) : GetLength();
    if (GetEndStyled() < end)
        Colourise(PositionFromLine(LineFromPosition(GetEndStyled())), end);
    const int styledEnd = GetEndStyled();

    int runStart = -1;
    for (int line = first; line <= last; ++line) {
        const int start = PositionFromLine(line);
        if (m_decorated[static_cast<size_t>(line)]) {
            if (runStart >= 0 && !m_marksWholeText)
                MarkFindText(runStart, start);
            runStart = -1;
            continue;
        }
        DecorateLine(line, start);
        if (runStart < 0)
            runStart = start;
    }
    if (runStart >= 0 && !m_marksWholeText)
        MarkFindText(runStart, end);
    // Styling the lines moved the end of the coloured text back to them; the
    // language must not colour them again over the file names and numbers.
    StartStyling(styledEnd);
}

void FindResultsView::DecorateShownLines()
{
    if (m_decorated.empty())
        return;
    const int top = GetFirstVisibleLine();
    // One more line than fits whole: the last one may show in part.
    DecorateLines(DocLineFromVisible(top), DocLineFromVisible(top + LinesOnScreen() + 1));
}

void FindResultsView::DecorateLine(int line, int start)
{
    m_decorated[static_cast<size_t>(line)] = true;
    if (static_cast<size_t>(line) >= m_parts.size())
        return;
    const FindResultLineParts& parts = m_parts[static_cast<size_t>(line)];
    if (parts.fileLength > 0) {
        StartStyling(start);
        SetStyling(static_cast<int>(parts.fileLength), kFileStyle);
    }
    if (parts.numberLength > 0) {
        StartStyling(start + static_cast<int>(parts.numberOffset));
        SetStyling(static_cast<int>(parts.numberLength), kNumberStyle);
    }
}

void FindResultsView::MarkFindText(int from, int to)
{
    // Marks are only looks, made while painting: a search that takes long
    // there is given up rather than shown.
    LongJob quick(std::chrono::milliseconds(200));
    std::vector<int> starts;
    std::vector<int> ends;
    FindStringsInRange(m_findText, m_findFlags, from, to, &starts, &ends);
    for (size_t i = 0; i < starts.size(); ++i)
        SetIndicator(starts[i], ends[i] - starts[i], TWE_INDICATOR_0);
}

void FindResultsView::OnPaint(wxPaintEvent& event)
{
    // Before the control paints, so that new lines show done at once.
    DecorateShownLines();
    event.Skip();
}
