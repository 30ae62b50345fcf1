// The clipboard commands on bytes, and the primary selection as X programs
// keep it at the cost of a note of the selection's ends at each change: the
// clipboard offers the bytes copied at the command, the primary selection
// the selected range, fetched from the editor when asked for and copied only
// before the document it lies in changes.
#include "editor/desktop_selections.h"

#include "editor/selection_edits.h"
#include "editor/text_transform.h"
#include "editor/tw_editor.h"
#include "platform/host/large_bytes.h"
#include "platform/toolkit/control_primary_claims.h"
#include "platform/toolkit/selection_offers.h"
#include "ui/long_job.h"

#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using SharedBytes = std::shared_ptr<const std::string>;

// Bytes kept for the primary selection: what a Cut shares with the
// clipboard, or a copy of the range made before its document changed.
struct KeptBytes
{
    std::shared_ptr<const void> owner; // none: nothing kept
    std::string_view bytes;
};

// What the primary selection offers: the last selection that was not empty,
// a range of its editor's document fetched when asked for, until that
// document changes and the range's bytes are kept.
struct PrimaryOffer
{
    wxWeakRef<TwEditor> editor;
    int start = 0;
    int end = 0;
    KeptBytes kept; // none while the range stands for the text
    uint64_t offer = 0;
};
PrimaryOffer g_primary;

// The editor whose selection the primary selection follows once the long
// job now running has ended.
wxWeakRef<TwEditor> g_followAfterJob;

// The bytes of [start, end) within the control's text, in its own storage
// (no copy before the caller's), good until the text changes.
std::string_view StoredRange(const wxStyledTextCtrl& control, int start, int end)
{
    start = std::clamp(start, 0, control.GetLength());
    end = std::clamp(end, start, control.GetLength());
    if (start == end)
        return {};
    return {control.GetRangePointer(start, end - start), size_t(end - start)};
}

std::string RangeBytes(const wxStyledTextCtrl& control, int start, int end)
{
    return std::string(StoredRange(control, start, end));
}

// A copy of the bytes from start to end of the control's text, made before
// the text changes.
KeptBytes KeptCopy(const wxStyledTextCtrl& control, int start, int end)
{
    const std::string_view bytes = StoredRange(control, start, end);
    auto copy = std::make_shared<const platform::LargeBytes>(bytes.data(), bytes.size());
    return {copy, copy->View()};
}

std::string RenderPrimary()
{
    TwEditor* editor = g_primary.editor.get();
    std::string bytes;
    if (editor && !editor->GetSelectionEmpty())
        bytes = SelectedBytes(*editor);
    else if (g_primary.kept.owner)
        bytes = g_primary.kept.bytes;
    else if (editor)
        bytes = RangeBytes(*editor, g_primary.start, g_primary.end);
    return DesktopText(std::move(bytes));
}

// The editor whose document holds the range the primary selection offers,
// when that range stands for the text (not kept yet, still offered).
TwEditor* UnkeptPrimarySource()
{
    TwEditor* source = g_primary.editor.get();
    return source && !g_primary.kept.owner &&
                   platform::OfferStands(platform::DesktopSelection::Primary, g_primary.offer)
               ? source
               : nullptr;
}

// The primary selection's text is now `bytes` whatever its document does.
void KeepPrimaryAs(KeptBytes bytes)
{
    g_primary.kept = std::move(bytes);
    if (TwEditor* source = g_primary.editor.get())
        source->HearChangesForOfferedText(false);
}

// The share of a paste's progress that reading and converting take; the
// insertion takes the rest.
constexpr double CONVERT_SHARE = 0.2;

// Inserts the text `read` gives at the caret, in place of a selection, the
// caret after it, in one undo step; line ends become the document's. All of
// it within one job: for megabytes, reading the text and converting its
// line ends take a while before the first stretch goes in, and Cancel then
// leaves the document alone.
void PasteAtCaret(TwEditor& editor, const std::function<std::optional<std::string>()>& read)
{
    LongJob job(&editor, _("Paste"));
    const std::optional<std::string> text = read();
    std::string converted;
    if (!text || !ConvertLineEnds(*text, editor.GetEOLMode(), converted, [&job](double done) {
            return job.Continue(CONVERT_SHARE * done);
        }))
        return;
    // In stretches: a large text's insertion answers and takes Cancel.
    job.SetJoinedShare(CONVERT_SHARE, 1.0);
    PasteInStretches(editor, converted);
}

// The bytes, taken now, are what the selection offers from now on.
SharedBytes OfferBytes(platform::DesktopSelection which, std::string bytes)
{
    auto offered = std::make_shared<const std::string>(std::move(bytes));
    platform::OfferText(which, [offered] { return DesktopText(*offered); });
    return offered;
}

} // namespace

void CopySelection(TwEditor& editor)
{
    if (!IsOneStretchSelected(editor))
        editor.Copy();
    else if (!editor.GetSelectionEmpty())
        OfferBytes(platform::DesktopSelection::Clipboard, SelectedBytes(editor));
}

void CutSelection(TwEditor& editor)
{
    if (!IsOneStretchSelected(editor)) {
        editor.Cut();
        return;
    }
    if (editor.GetReadOnly() || editor.GetSelectionEmpty())
        return;
    SharedBytes cut = OfferBytes(platform::DesktopSelection::Clipboard, SelectedBytes(editor));
    // The primary selection offers the same selection, whose bytes the
    // deletion would otherwise copy once more.
    if (UnkeptPrimarySource() == &editor)
        KeepPrimaryAs({cut, *cut});
    // In stretches: a large selection's deletion answers and takes Cancel.
    DeleteSelectionInStretches(editor, _("Cut"));
}

void PasteClipboard(TwEditor& editor)
{
    if (!IsOneStretchSelected(editor)) {
        editor.Paste();
        return;
    }
    if (editor.GetReadOnly())
        return;
    PasteAtCaret(editor, [] { return platform::ReadText(platform::DesktopSelection::Clipboard); });
}

void CopyTouchedLines(TwEditor& editor)
{
    if (editor.GetSelections() != 1 || editor.SelectionIsRectangle()) {
        editor.LineCopy();
        return;
    }
    const TouchedLines lines = TouchedLinesOf(editor);
    OfferBytes(platform::DesktopSelection::Clipboard, RangeBytes(editor, lines.start, lines.end));
}

void CopyToPrimarySelection(TwEditor& editor)
{
    OfferBytes(platform::DesktopSelection::Primary, SelectedBytes(editor));
}

void PastePrimaryAtPointer(TwEditor& editor, wxMouseEvent& event)
{
    if (!platform::PrimarySelectionTakenOver()) {
        event.Skip();
        return;
    }
    // Read before the caret moves: a selection of this editor is still the
    // one offered.
    std::optional<std::string> text = platform::ReadText(platform::DesktopSelection::Primary);
    editor.SetEmptySelection(editor.PositionFromPoint(event.GetPosition()));
    if (text && !editor.GetReadOnly())
        PasteAtCaret(editor, [&text] { return std::move(text); });
}

bool IsOneStretchSelected(const wxStyledTextCtrl& control)
{
    return control.GetSelections() <= 1 && !control.SelectionIsRectangle();
}

std::string SelectedBytes(const wxStyledTextCtrl& control)
{
    if (!IsOneStretchSelected(control)) {
        const wxCharBuffer joined = const_cast<wxStyledTextCtrl&>(control).GetSelectedTextRaw();
        // The control counts the zero that ends its copy in the length.
        size_t length = joined.length();
        if (length > 0 && joined.data()[length - 1] == '\0')
            --length;
        return std::string(joined.data(), length);
    }
    return RangeBytes(control, control.GetSelectionStart(), control.GetSelectionEnd());
}

std::string DesktopText(std::string bytes)
{
    if (std::memchr(bytes.data(), '\r', bytes.size()) == nullptr)
        return bytes;
    return ConvertLineEnds(bytes, wxSTC_EOL_LF);
}

void FollowSelectionForPrimary(TwEditor& editor)
{
    if (LongJob::Running()) {
        // The command's pieces would keep the range again after each move.
        if (!g_followAfterJob)
            LongJob::WhenNoneRuns([] {
                TwEditor* last = g_followAfterJob.get();
                g_followAfterJob = nullptr;
                if (last && !last->IsBeingDeleted())
                    FollowSelectionForPrimary(*last);
            });
        g_followAfterJob = &editor;
        return;
    }
    if (editor.GetSelectionEmpty())
        return;
    TwEditor* before = g_primary.editor.get();
    if (before && before != &editor)
        before->HearChangesForOfferedText(false);
    g_primary.editor = &editor;
    g_primary.start = editor.GetSelectionStart();
    g_primary.end = editor.GetSelectionEnd();
    g_primary.kept = KeptBytes();
    // A new selection claims the primary selection again, as it does in
    // every X program; while it is ours, nothing needs saying.
    if (!platform::OfferStands(platform::DesktopSelection::Primary, g_primary.offer))
        g_primary.offer = platform::OfferText(platform::DesktopSelection::Primary, RenderPrimary);
    // A view whose own changes go untold (the Find All results, a quiet
    // edit's pieces) still hears the next one first.
    editor.HearChangesForOfferedText(true);
}

void KeepOfferedTextBeforeChange(TwEditor& editor)
{
    TwEditor* source = g_primary.editor.get();
    if (!source || source->GetDocPointer() != editor.GetDocPointer())
        return;
    if (UnkeptPrimarySource() == nullptr) {
        // Kept already, or no longer offered: nothing more to hear.
        source->HearChangesForOfferedText(false);
        return;
    }
    // A selection the control has not told of yet (a key typed over it
    // before a paint) is the one offered.
    const bool selected = !source->GetSelectionEmpty();
    if (selected && !IsOneStretchSelected(*source)) {
        auto joined = std::make_shared<const std::string>(SelectedBytes(*source));
        KeepPrimaryAs({joined, *joined});
        return;
    }
    KeepPrimaryAs(KeptCopy(*source, selected ? source->GetSelectionStart() : g_primary.start,
                           selected ? source->GetSelectionEnd() : g_primary.end));
}

void LetGoOfOfferedText(TwEditor& editor)
{
    if (g_primary.editor.get() != &editor)
        return;
    KeepOfferedTextBeforeChange(editor);
    g_primary.editor = nullptr;
}
