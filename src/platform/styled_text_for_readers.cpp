// The styled-text control's text for screen readers: character offsets
// through the control's own counting near a known place, and the control's
// change notices turned into the reader's events.
#include "platform/styled_text_for_readers.h"

#include "platform/text_for_readers.h"

#include <wx/stc/stc.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// What a change tells of its text at most: a reader speaks the start of a
// large paste, and a load of megabytes is not copied again for it.
constexpr int TOLD_BYTES = 16384;
// How far a style's stretch is looked for either side of a character.
constexpr int STYLE_REACH = 2048;

// The characters between two byte places that start characters, as the
// control counts them. The control steps a character at a time, which a
// change of megabytes makes a wait: the ASCII bytes, each a character of
// its own that no other character takes in, are counted here in the
// control's storage, eight at a time, and only the stretches beyond ASCII
// are left to the control.
int CharactersBetween(wxStyledTextCtrl& control, int from, int to)
{
    if (from >= to)
        return 0;
    const auto* bytes =
        reinterpret_cast<const unsigned char*>(control.GetRangePointer(from, to - from));
    if (!bytes)
        return control.CountCharacters(from, to);
    constexpr uint64_t HIGH_BITS = 0x8080808080808080ULL;
    const int length = to - from;
    int count = 0;
    int at = 0;
    while (at < length) {
        if (at + 8 <= length) {
            uint64_t eight;
            std::memcpy(&eight, bytes + at, 8);
            if ((eight & HIGH_BITS) == 0) {
                count += 8;
                at += 8;
                continue;
            }
        }
        if (bytes[at] < 0x80) {
            ++count;
            ++at;
            continue;
        }
        const int start = at;
        while (at < length && bytes[at] >= 0x80)
            ++at;
        count += control.CountCharacters(from + start, from + at);
    }
    return count;
}

class StyledTextSource : public ReaderTextSource, private CharacterWalker
{
public:
    StyledTextSource(wxStyledTextCtrl* control, std::function<wxString(int)> styleName)
        : m_control(control), m_styleName(std::move(styleName)), m_places(*this)
    {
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
    std::string Text(int start, int end) override { return ReadableText(Bytes(start, end)); }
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
            TellReadersInserted(m_control, m_places.OffsetOf(byte), count,
                                ToldText(byte, bytes, count));
        }
    }
    void OnUpdateUI()
    {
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

    std::string Bytes(int start, int end)
    {
        const int from = m_places.ByteOf(start);
        const int to = m_places.ByteOf(std::max(start, end));
        if (to <= from)
            return {};
        const wxCharBuffer bytes = m_control->GetTextRangeRaw(from, to);
        return std::string(bytes.data(), bytes.length());
    }
    // The start of the bytes at `byte` as a reader is told them.
    std::string ToldText(int byte, int bytes, int count) const
    {
        const wxCharBuffer raw =
            m_control->GetTextRangeRaw(byte, byte + std::min(bytes, TOLD_BYTES));
        std::u32string characters = CharactersOf(std::string_view(raw.data(), raw.length()));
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

void StyledTextChangedUntold(wxStyledTextCtrl* control)
{
    if (StyledTextSource* source = SourceOf(control))
        source->Forget();
}

} // namespace platform
