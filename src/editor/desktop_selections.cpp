// The clipboard commands on bytes, and the primary selection as X programs
// keep it at the cost of a note of the selection's ends at each change: the
// bytes are fetched from the editor when asked for, and copied only before
// the document they lie in changes.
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
#include <optional>

namespace {

// What the primary selection offers.
struct PrimaryText
{
    wxWeakRef<TwEditor> editor;
    int start = 0; // the editor's last selection that was not empty
    int end = 0;
    bool kept = false; // the text below stands for the ends above
    std::string text;
    uint64_t offer = 0;
};

PrimaryText g_primary;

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
        bytes = g_primary.text;
    else if (editor)
        bytes = RangeBytes(*editor, g_primary.start, g_primary.end);
    return DesktopText(std::move(bytes));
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

} // namespace

void CopySelection(TwEditor& editor)
{
    if (!IsOneStretchSelected(editor))
        editor.Copy();
    else if (!editor.GetSelectionEmpty())
        OfferSelected(editor, platform::DesktopSelection::Clipboard);
}

void CutSelection(TwEditor& editor)
{
    if (!IsOneStretchSelected(editor)) {
        editor.Cut();
        return;
    }
    if (editor.GetReadOnly() || editor.GetSelectionEmpty())
        return;
    OfferSelected(editor, platform::DesktopSelection::Clipboard);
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
    const std::optional<std::string> text = platform::ReadText(platform::DesktopSelection::Primary);
    editor.SetEmptySelection(editor.PositionFromPoint(event.GetPosition()));
    if (text && !editor.GetReadOnly())
        PasteAtCaret(editor, [&text] { return text; });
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
    if (editor.GetSelectionEmpty())
        return;
    g_primary.editor = &editor;
    g_primary.start = editor.GetSelectionStart();
    g_primary.end = editor.GetSelectionEnd();
    g_primary.kept = false;
    g_primary.text.clear();
    g_primary.text.shrink_to_fit();
    // A new selection claims the primary selection again, as it does in
    // every X program; while it is ours, nothing needs saying.
    if (!platform::OfferStands(platform::DesktopSelection::Primary, g_primary.offer))
        g_primary.offer = platform::OfferText(platform::DesktopSelection::Primary, RenderPrimary);
}

void KeepPrimaryTextBeforeChange(TwEditor& editor)
{
    TwEditor* source = g_primary.editor.get();
    if (g_primary.kept || !source ||
        (source != &editor && source->GetDocPointer() != editor.GetDocPointer()) ||
        !platform::OfferStands(platform::DesktopSelection::Primary, g_primary.offer))
        return;
    g_primary.text = !source->GetSelectionEmpty()
                         ? SelectedBytes(*source)
                         : RangeBytes(*source, g_primary.start, g_primary.end);
    g_primary.kept = true;
}

void LetGoOfPrimary(TwEditor& editor)
{
    KeepPrimaryTextBeforeChange(editor);
    if (g_primary.editor.get() == &editor)
        g_primary.editor = nullptr;
}
