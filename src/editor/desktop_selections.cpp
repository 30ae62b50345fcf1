// The clipboard commands on bytes, and the primary selection as X programs
// keep it at the cost of a note of the selection's ends at each change: the
// bytes the clipboard and the primary selection offer are fetched from the
// editor when asked for, and copied only before the document they lie in
// changes.
#include "editor/desktop_selections.h"

#include "editor/scope_guards.h"
#include "editor/selection_edits.h"
#include "editor/text_transform.h"
#include "editor/tw_editor.h"
#include "platform/control_primary_claims.h"
#include "platform/selection_offers.h"
#include "ui/long_job.h"

#include <wx/weakref.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Text a desktop selection offers from an editor: a range of its document,
// fetched when asked for, until the document changes.
struct OfferedText
{
    wxWeakRef<TwEditor> editor;
    int start = 0; // the range offered
    int end = 0;
    bool kept = false;   // the text below stands for the editor's text
    bool ranged = false; // and is the range above, no more, no less
    std::shared_ptr<const std::string> text;
    uint64_t offer = 0;
};

// The primary selection follows the editors' selections: its range is the
// last selection that was not empty. The clipboard's is what was copied.
OfferedText g_primary;
OfferedText g_clipboard;

std::string RangeBytes(const wxStyledTextCtrl& control, int start, int end)
{
    start = std::clamp(start, 0, control.GetLength());
    end = std::clamp(end, start, control.GetLength());
    if (start == end)
        return std::string();
    // The control's own storage: no copy before this one.
    return std::string(control.GetRangePointer(start, end - start), size_t(end - start));
}

std::string RenderPrimary()
{
    TwEditor* editor = g_primary.editor.get();
    std::string bytes;
    if (editor && !editor->GetSelectionEmpty())
        bytes = SelectedBytes(*editor);
    else if (g_primary.kept)
        bytes = *g_primary.text;
    else if (editor)
        bytes = RangeBytes(*editor, g_primary.start, g_primary.end);
    return DesktopText(std::move(bytes));
}

std::string RenderClipboard()
{
    if (g_clipboard.kept)
        return DesktopText(*g_clipboard.text);
    TwEditor* editor = g_clipboard.editor.get();
    return editor ? DesktopText(RangeBytes(*editor, g_clipboard.start, g_clipboard.end))
                  : std::string();
}

// Whether the offer still stands on a range of the editor's document that
// has not been kept yet.
bool StandsUnkeptIn(const OfferedText& offered, platform::DesktopSelection which, TwEditor& editor)
{
    TwEditor* source = offered.editor.get();
    return !offered.kept && source &&
           (source == &editor || source->GetDocPointer() == editor.GetDocPointer()) &&
           platform::OfferStands(which, offered.offer);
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

void OfferSelected(TwEditor& editor, platform::DesktopSelection which)
{
    platform::OfferText(which, [bytes = SelectedBytes(editor)] { return DesktopText(bytes); });
}

// A copy of 10 MB costs more than the key's whole way to the painted window:
// the clipboard offers the range, copied only before the document changes.
void OfferSelectedOnClipboard(TwEditor& editor)
{
    OfferRangeOnClipboard(editor, editor.GetSelectionStart(), editor.GetSelectionEnd());
}

} // namespace

void CopySelection(TwEditor& editor)
{
    if (!IsOneStretchSelected(editor))
        editor.Copy();
    else if (!editor.GetSelectionEmpty())
        OfferSelectedOnClipboard(editor);
}

void CutSelection(TwEditor& editor)
{
    if (!IsOneStretchSelected(editor)) {
        editor.Cut();
        return;
    }
    if (editor.GetReadOnly() || editor.GetSelectionEmpty())
        return;
    OfferSelectedOnClipboard(editor);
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

void CopyToPrimarySelection(TwEditor& editor)
{
    OfferSelected(editor, platform::DesktopSelection::Primary);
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

void OfferRangeOnClipboard(TwEditor& editor, int start, int end)
{
    g_clipboard.editor = &editor;
    g_clipboard.start = start;
    g_clipboard.end = end;
    g_clipboard.kept = false;
    g_clipboard.text.reset();
    g_clipboard.offer = platform::OfferText(platform::DesktopSelection::Clipboard, RenderClipboard);
}

void FollowSelectionForPrimary(TwEditor& editor)
{
    if (editor.GetSelectionEmpty())
        return;
    g_primary.editor = &editor;
    g_primary.start = editor.GetSelectionStart();
    g_primary.end = editor.GetSelectionEnd();
    g_primary.kept = false;
    g_primary.text.reset();
    // A new selection claims the primary selection again, as it does in
    // every X program; while it is ours, nothing needs saying.
    if (!platform::OfferStands(platform::DesktopSelection::Primary, g_primary.offer))
        g_primary.offer = platform::OfferText(platform::DesktopSelection::Primary, RenderPrimary);
}

void KeepOfferedTextBeforeChange(TwEditor& editor)
{
    const bool keepPrimary = StandsUnkeptIn(g_primary, platform::DesktopSelection::Primary, editor);
    if (keepPrimary) {
        TwEditor& source = *g_primary.editor.get();
        g_primary.ranged =
            source.GetSelectionEmpty() ||
            (source.GetSelectionStart() == g_primary.start &&
             source.GetSelectionEnd() == g_primary.end && IsOneStretchSelected(source));
        g_primary.text = std::make_shared<const std::string>(
            !source.GetSelectionEmpty() ? SelectedBytes(source)
                                        : RangeBytes(source, g_primary.start, g_primary.end));
        g_primary.kept = true;
    }
    if (StandsUnkeptIn(g_clipboard, platform::DesktopSelection::Clipboard, editor)) {
        // A Cut: the primary selection has just kept the same bytes.
        TwEditor* primarySource = g_primary.editor.get();
        const bool same =
            keepPrimary && g_primary.ranged && primarySource &&
            primarySource->GetDocPointer() == g_clipboard.editor.get()->GetDocPointer() &&
            g_primary.start == g_clipboard.start && g_primary.end == g_clipboard.end;
        g_clipboard.text =
            same ? g_primary.text
                 : std::make_shared<const std::string>(
                       RangeBytes(*g_clipboard.editor.get(), g_clipboard.start, g_clipboard.end));
        g_clipboard.kept = true;
    }
}

void LetGoOfOfferedText(TwEditor& editor)
{
    KeepOfferedTextBeforeChange(editor);
    if (g_primary.editor.get() == &editor)
        g_primary.editor = nullptr;
    if (g_clipboard.editor.get() == &editor)
        g_clipboard.editor = nullptr;
}
