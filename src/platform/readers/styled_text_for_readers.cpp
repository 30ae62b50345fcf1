// The styled-text control's text for screen readers: character offsets
// through the control's own counting near a known place, and the control's
// change notices turned into the reader's events.
#include "platform/readers/styled_text_for_readers.h"

#include "platform/readers/text_for_readers.h"

#include <wx/stc/stc.h>

#include <glib.h>

#include <algorithm>
#include <string_view>

namespace platform {

namespace {

// What a change tells of its text at most: a reader speaks the start of a
// large paste, and a load of megabytes is not copied again for it.
constexpr int TOLD_BYTES = 16384;
// How long output may pause before what was gathered of it is told.
constexpr guint GATHER_PAUSE_MS = 250;
// How far a style's stretch is looked for either side of a character.
constexpr int STYLE_REACH = 2048;

// The control's bytes [from, to), read where they lie.
std::string_view BytesOf(const wxStyledTextCtrl& control, int from, int to)
{
    if (from >= to)
        return {};
    return {control.GetRangePointer(from, to - from), size_t(to - from)};
}

// The characters between two byte places that start characters, counted as
// the control counts them, in the control's storage: the control steps a
// character at a time, which a change of megabytes makes a wait.
int CharactersBetween(const wxStyledTextCtrl& control, int from, int to)
{
    return CountCharacters(BytesOf(control, from, to));
}

class StyledTextSource : public ReaderTextSource, private CharacterWalker
{
public:
    StyledTextSource(wxStyledTextCtrl* control, std::function<wxString(int)> styleName)
        : m_control(control), m_styleName(std::move(styleName)), m_places(*this)
    {
    }
    ~StyledTextSource() override { StopPauseTimer(); }
    void Gone() override
    {
        StopPauseTimer();
        m_gathered.pending = false;
    }
    StyledTextSource(const StyledTextSource&) = delete;
    StyledTextSource& operator=(const StyledTextSource&) = delete;

    // ---- Inserts at the end told as one ----
    void Gather(bool gather) { m_gathering = gather; }
    // Tells readers what was gathered, then where the caret is.
    void TellGathered()
    {
        StopPauseTimer();
        if (!m_gathered.pending)
            return;
        m_gathered.pending = false;
        const std::string text = std::move(m_gathered.text);
        m_gathered.text.clear();
        TellReadersInserted(m_control, m_gathered.offset, m_gathered.count, text);
        OnUpdateUI();
    }

    void Forget() { m_places.Forget(); }

    // ---- ReaderTextSource ----
    int CharacterCount() override { return m_places.Count(); }
    LineSpan LineAt(int offset) override
    {
        const int line = m_control->LineFromPosition(m_places.ByteOf(offset));
        const int start = m_control->PositionFromLine(line);
        const int end = m_control->GetLineEndPosition(line);
        const int next = line + 1 < m_control->GetLineCount()
                             ? m_control->PositionFromLine(line + 1)
                             : m_control->GetLength();
        LineSpan span;
        span.start = m_places.OffsetOf(start);
        span.end = m_places.OffsetOf(end);
        span.next = m_places.OffsetOf(next);
        return span;
    }
    std::u32string Characters(int start, int end) override
    {
        return CharactersOf(Bytes(start, end));
    }
    // A reader may ask for megabytes (the whole text, a selection of all of
    // it): they are read where they lie and copied once.
    std::string Text(int start, int end) override { return ReadableText(Bytes(start, end)); }
    char* TextForToolkit(int start, int end) override
    {
        // From the control's storage straight into the answer: a reader asks
        // for the whole of a 10 MB document after each key typed.
        const std::string_view bytes = Bytes(start, end);
        GString* text = g_string_sized_new(bytes.size());
        ReadableTextInto(bytes, [text](std::string_view run) {
            g_string_append_len(text, run.data(), gssize(run.size()));
        });
        return g_string_free(text, FALSE);
    }
    int Caret() override { return m_places.OffsetOf(m_control->GetCurrentPos()); }
    void MoveCaret(int offset) override { m_control->GotoPos(m_places.ByteOf(offset)); }
    CharacterSpan Selection() override
    {
        return {m_places.OffsetOf(m_control->GetSelectionStart()),
                m_places.OffsetOf(m_control->GetSelectionEnd())};
    }
    void Select(CharacterSpan span) override
    {
        const int start = m_places.ByteOf(span.start);
        m_control->SetSelection(start, m_places.ByteOf(span.end));
    }
    std::string StyleAt(int offset, CharacterSpan& run) override
    {
        run = {offset, offset};
        if (!m_styleName)
            return {};
        const int byte = m_places.ByteOf(offset);
        const int style = m_control->GetStyleAt(byte);
        int start = byte;
        const int least = std::max(0, byte - STYLE_REACH);
        while (start > least && m_control->GetStyleAt(start - 1) == style)
            --start;
        int end = byte;
        const int most = std::min(m_control->GetLength(), byte + STYLE_REACH);
        while (end < most && m_control->GetStyleAt(end) == style)
            ++end;
        // Whole characters: a style's stretch never ends inside one.
        run = {m_places.OffsetOf(start), m_places.OffsetOf(end)};
        return m_styleName(style).utf8_string();
    }
    bool Editable() override { return !m_control->GetReadOnly(); }
    bool CharacterBox(int offset, wxRect& box) override
    {
        return ByteBox(m_places.ByteOf(offset), box);
    }
    // The first and last characters' boxes, and those of each line the
    // view shows of the range.
    bool RangeBox(int start, int end, wxRect& box) override
    {
        if (start >= end)
            return false;
        const int from = m_places.ByteOf(start);
        const int to = m_control->PositionBefore(m_places.ByteOf(end));
        wxRect starts, ends;
        ByteBox(from, starts);
        ByteBox(to, ends);
        box = starts.Union(ends);
        const int first = std::max(m_control->LineFromPosition(from), FirstLineShown());
        const int last = std::min(m_control->LineFromPosition(to), LastLineShown());
        for (int line = first; line <= last; ++line) {
            const int lineStart = std::max(from, m_control->PositionFromLine(line));
            const int lineEnd =
                std::min(to, std::max(lineStart, m_control->GetLineEndPosition(line)));
            ByteBox(lineStart, starts);
            ByteBox(lineEnd, ends);
            box = box.Union(starts).Union(ends);
        }
        return true;
    }
    int OffsetAt(const wxPoint& point) override
    {
        if (!wxRect(m_control->GetClientSize()).Contains(point))
            return -1;
        const int byte = m_control->CharPositionFromPointClose(point.x, point.y);
        return byte < 0 ? -1 : m_places.OffsetOf(byte);
    }
    void StartTelling() override
    {
        Forget();
        m_readOnly = m_control->GetReadOnly();
        m_toldSelection = {m_control->GetSelectionStart(), m_control->GetSelectionEnd()};
    }

    // ---- The control's notices, while a reader follows ----
    void OnModified(const wxStyledTextEvent& event)
    {
        const int type = event.GetModificationType();
        const int byte = event.GetPosition();
        const int bytes = event.GetLength();
        if (type & wxSTC_MOD_BEFOREDELETE) {
            // Counted while the bytes are there; told once they have gone.
            m_deletedOffset = m_places.OffsetOf(byte);
            m_deletedCount = CharactersBetween(*m_control, byte, byte + bytes);
            // What was gathered stays gathered while what goes is before it
            // (the Console's oldest lines), else it is told first.
            if (m_gathered.pending && m_deletedOffset + m_deletedCount <= m_gathered.offset)
                m_gathered.offset -= m_deletedCount;
            else
                TellGathered();
            m_deletedText = ToldText(byte, bytes, m_deletedCount);
            m_places.Deleted(byte, bytes, m_deletedCount);
            m_deletePending = true;
        }
        if ((type & wxSTC_MOD_DELETETEXT) && m_deletePending) {
            m_deletePending = false;
            TellReadersDeleted(m_control, m_deletedOffset, m_deletedCount, m_deletedText);
            m_deletedText.clear();
        }
        if (type & wxSTC_MOD_INSERTTEXT) {
            const int count = CharactersBetween(*m_control, byte, byte + bytes);
            m_places.Inserted(byte, bytes, count);
            const int offset = m_places.OffsetOf(byte);
            std::string text = ToldText(byte, bytes, count);
            if (GatheredAtEnd(byte + bytes, offset, count, text))
                return;
            TellGathered();
            TellReadersInserted(m_control, offset, count, text);
        }
    }
    void OnUpdateUI()
    {
        // Told with what was gathered, as the reader will know the text then.
        if (m_gathered.pending)
            return;
        TellReadersCaretMoved(m_control, Caret());
        const std::pair<int, int> selection{m_control->GetSelectionStart(),
                                            m_control->GetSelectionEnd()};
        if (selection != m_toldSelection) {
            // Only a selection that was or is one: a caret move is told above.
            const bool told = selection.first != selection.second ||
                              m_toldSelection.first != m_toldSelection.second;
            m_toldSelection = selection;
            if (told)
                TellReadersSelectionChanged(m_control);
        }
        if (m_control->GetReadOnly() != m_readOnly) {
            m_readOnly = !m_readOnly;
            TellReadersEditableChanged(m_control, !m_readOnly);
        }
    }

private:
    // Adds an insert that ends the text to what is gathered, while gathering.
    bool GatheredAtEnd(int byteEnd, int offset, int count, const std::string& text)
    {
        if (!m_gathering || byteEnd != m_control->GetLength() ||
            (m_gathered.pending && offset != m_gathered.offset + m_gathered.count))
            return false;
        if (!m_gathered.pending) {
            m_gathered.pending = true;
            m_gathered.offset = offset;
            m_gathered.count = 0;
        }
        m_gathered.count += count;
        // A reader speaks the start of a long answer: what it is told stops
        // short at a character once it is long enough.
        if (m_gathered.text.size() < size_t(TOLD_BYTES))
            m_gathered.text += text;
        // Told once the output pauses, if nothing tells it before.
        StopPauseTimer();
        m_pauseTimer = g_timeout_add(
            GATHER_PAUSE_MS,
            [](gpointer self) {
                auto* source = static_cast<StyledTextSource*>(self);
                source->m_pauseTimer = 0;
                source->TellGathered();
                return gboolean(G_SOURCE_REMOVE);
            },
            this);
        return true;
    }
    void StopPauseTimer()
    {
        if (m_pauseTimer)
            g_source_remove(m_pauseTimer);
        m_pauseTimer = 0;
    }

    // The document lines the view shows, in part or whole.
    int FirstLineShown() const
    {
        return m_control->DocLineFromVisible(m_control->GetFirstVisibleLine());
    }
    int LastLineShown() const
    {
        return m_control->DocLineFromVisible(m_control->GetFirstVisibleLine() +
                                             m_control->LinesOnScreen());
    }
    // The box of the character at the byte place, in client coordinates. Off
    // the lines the view shows, as the toolkit's own texts answer, a box
    // outside the view: at the text's left edge, as far above or below as
    // the line is, its line not laid out for it (which a line of megabytes
    // would make a wait).
    bool ByteBox(int byte, wxRect& box) const
    {
        const int line = m_control->LineFromPosition(byte);
        const int height = m_control->TextHeight(line);
        const int blank = m_control->TextWidth(wxSTC_STYLE_DEFAULT, " ");
        if (line < FirstLineShown() || line > LastLineShown()) {
            int left = -m_control->GetXOffset();
            for (int margin = 0; margin < wxSTC_MAX_MARGIN; ++margin)
                left += m_control->GetMarginWidth(margin);
            const int rows = m_control->VisibleFromDocLine(line) - m_control->GetFirstVisibleLine();
            box = wxRect(left, rows * height, blank, height);
            return true;
        }
        const wxPoint at = m_control->PointFromPosition(byte);
        const int after = m_control->PositionAfter(byte);
        const wxPoint next = m_control->PointFromPosition(after);
        // The line's end, or a wrap: as wide as a blank.
        const int width = after > byte && next.y == at.y && next.x > at.x ? next.x - at.x : blank;
        box = wxRect(at.x, at.y, width, height);
        return true;
    }

    // ---- CharacterWalker: the control's own counting ----
    int ByteLength() const override { return m_control->GetLength(); }
    int CountBetween(int from, int to) const override
    {
        return CharactersBetween(*m_control, from, to);
    }
    int StepFrom(int from, int characters) const override
    {
        return characters ? m_control->PositionRelative(from, characters) : from;
    }

    std::string_view Bytes(int start, int end)
    {
        const int from = m_places.ByteOf(start);
        return BytesOf(*m_control, from, m_places.ByteOf(std::max(start, end)));
    }
    // The start of the bytes at `byte` as a reader is told them.
    std::string ToldText(int byte, int bytes, int count) const
    {
        std::u32string characters =
            CharactersOf(BytesOf(*m_control, byte, byte + std::min(bytes, TOLD_BYTES)));
        // A character cut at the end of the bytes told is left out.
        if (bytes > TOLD_BYTES && !characters.empty())
            characters.pop_back();
        characters.resize(std::min(characters.size(), size_t(count)));
        return Utf8Of(characters);
    }

    wxStyledTextCtrl* m_control;
    std::function<wxString(int)> m_styleName;
    CharacterPlaces m_places;
    std::pair<int, int> m_toldSelection{0, 0};
    bool m_readOnly = false;
    bool m_deletePending = false;
    int m_deletedOffset = 0;
    int m_deletedCount = 0;
    std::string m_deletedText;
    bool m_gathering = false;
    struct
    {
        bool pending = false;
        int offset = 0;
        int count = 0;
        std::string text;
    } m_gathered;
    guint m_pauseTimer = 0;
};

StyledTextSource* SourceOf(wxStyledTextCtrl* control)
{
    return dynamic_cast<StyledTextSource*>(ReaderTextSourceOf(control));
}

} // namespace

bool TellReadersOfStyledText(wxStyledTextCtrl* control, const wxString& name,
                             std::function<wxString(int style)> styleName)
{
    if (!TellReadersOfText(control,
                           std::make_unique<StyledTextSource>(control, std::move(styleName)),
                           ReaderTextRole::Document, name))
        return false;
    // Nothing is worked out before a reader has asked for the control.
    control->Bind(wxEVT_STC_MODIFIED, [control](wxStyledTextEvent& event) {
        event.Skip();
        if (ReadersFollow(control))
            if (StyledTextSource* source = SourceOf(control))
                source->OnModified(event);
    });
    control->Bind(wxEVT_STC_UPDATEUI, [control](wxStyledTextEvent& event) {
        event.Skip();
        if (ReadersFollow(control))
            if (StyledTextSource* source = SourceOf(control))
                source->OnUpdateUI();
    });
    return true;
}

ReaderInsertsGathered::ReaderInsertsGathered(wxStyledTextCtrl* control) : m_control(control)
{
    if (StyledTextSource* source = SourceOf(control))
        source->Gather(true);
}

ReaderInsertsGathered::~ReaderInsertsGathered()
{
    if (StyledTextSource* source = SourceOf(m_control))
        source->Gather(false);
}

void TellGatheredInserts(wxStyledTextCtrl* control)
{
    if (StyledTextSource* source = SourceOf(control))
        source->TellGathered();
}

void StyledTextChangedUntold(wxStyledTextCtrl* control)
{
    if (StyledTextSource* source = SourceOf(control))
        source->Forget();
}

} // namespace platform
