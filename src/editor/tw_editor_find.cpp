// Finding and replacing in one document: single finds, all matches, replace
// all, the find text and flags that keep the find items up to date, Find next,
// and the events of the find dialog.
#include "editor/tw_editor.h"

#include "editor/scope_guards.h"

#include "editor/document_search.h"
#include "editor/editor_dialogs.h"
#include "editor/find_replace_data.h"
#include "editor/find_results.h"
#include "editor/tw_markers.h"
#include "ui/generic_message_box.h"
#include "ui/long_job.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>

// The find flags last announced, shared by all editors like TWE_LastFindText.
int TWE_LastFindFlags = TWE_FIND_DOWN | TWE_FIND_WRAPAROUND;

namespace {
// The selection of the find text when the dialog opens must be short.
constexpr size_t kMaxSelectionAsFindText = 99;

// Puts the control's target back as it was.
class TargetKeeper
{
public:
    explicit TargetKeeper(wxStyledTextCtrl& control)
        : m_control(control), m_start(control.GetTargetStart()), m_end(control.GetTargetEnd())
    {
    }
    ~TargetKeeper() { m_control.SetTargetRange(m_start, m_end); }
    TargetKeeper(const TargetKeeper&) = delete;
    TargetKeeper& operator=(const TargetKeeper&) = delete;

private:
    wxStyledTextCtrl& m_control;
    int m_start;
    int m_end;
};

size_t RoundedResultCapacity(size_t count)
{
    size_t capacity = 1024;
    while (capacity < count)
        capacity *= 2;
    return capacity;
}

// Makes room for `count` result lines. The list's own growth adds a few
// thousand places at a time and copies every line each time; this doubles
// and swaps the lines over, so that an all-documents search with many
// matches stays linear.
void ReserveFindResults(wxArrayString& results, size_t count)
{
    const size_t held = results.GetCount();
    const size_t capacity = RoundedResultCapacity(count);
    if (held > 0 && capacity == RoundedResultCapacity(held))
        return; // made this large here before
    wxArrayString grown;
    grown.Alloc(capacity);
    grown.SetCount(held);
    for (size_t i = 0; i < held; ++i)
        grown[i].swap(results[i]);
    results.swap(grown);
}

// Whether replace-all has nothing to do: a literal search whose replacement is
// the very same text. A regular expression, or a change of case, still edits.
bool ReplacementIsNoOp(const wxString& findText, const wxString& replaceText, int flags)
{
    return !(flags & TWE_FIND_REGEXP) && findText == replaceText;
}
} // namespace

long TwEditor::NextFindResultId()
{
    static long last = 0;
    return ++last;
}

// ------------------------------------------------------------ find text and flags

TwEditorFindReplaceData* TwEditor::GetFindReplaceData() const
{
    return GetOptions().GetFindReplaceData();
}

wxString TwEditor::GetFindString() const
{
    const TwEditorFindReplaceData* data = GetFindReplaceData();
    return data ? data->GetFindString() : wxString();
}

wxString TwEditor::GetReplaceString() const
{
    const TwEditorFindReplaceData* data = GetFindReplaceData();
    return data ? data->GetReplaceString() : wxString();
}

int TwEditor::GetFindFlags() const
{
    const TwEditorFindReplaceData* data = GetFindReplaceData();
    return data ? static_cast<int>(data->GetFlags()) : 0;
}

void TwEditor::SetFindString(const wxString& text, bool announce)
{
    TwEditorFindReplaceData* data = GetFindReplaceData();
    if (!data)
        return;
    data->SetFindString(text);
    if (!text.empty())
        TwEditorFindReplaceData::AddMRUString(text, data->m_findHistory, data->m_maxHistory);
    if (announce && text != TWE_LastFindText) {
        SetStateBits(TWE_STATE_CAN_FIND, !text.empty());
        TWE_LastFindText = text;
        SendEvent(wxEVT_TWE_STATE_CHANGED, TWE_STATE_CAN_FIND, m_state, text);
    }
}

void TwEditor::SetFindFlags(int flags, bool announce)
{
    TwEditorFindReplaceData* data = GetFindReplaceData();
    if (!data)
        return;
    data->SetFlags(static_cast<wxUint32>(flags));
    if (announce && flags != TWE_LastFindFlags) {
        TWE_LastFindFlags = flags;
        SendEvent(wxEVT_TWE_STATE_CHANGED, TWE_STATE_CAN_FIND, m_state, GetFileName());
    }
}

// ------------------------------------------------------------ searching

// Every search runs as a job the user can stop; one started inside another
// (a page of an all-documents search) joins it.
namespace {
// Results listed between two asks of the job that lists them.
constexpr size_t RESULTS_BETWEEN_ASKS = 4096;

wxString SearchMessage(const wxString& text)
{
    return wxString::Format(_("Searching for '%s'"), text);
}
} // namespace

int TwEditor::FindString(const wxString& text, int start, int end, int flags, int action,
                         int* matchStart, int* matchEnd)
{
    if (text.empty())
        return -1;
    SetFindString(text, true);
    if (flags == -1)
        flags = GetFindFlags();

    const int length = GetLength();
    const bool down = (flags & TWE_FIND_DOWN) != 0;
    const int caret = GetCurrentPos();
    auto clamp = [length](int pos) { return std::max(0, std::min(pos, length)); };
    int from = 0;
    int to = 0;
    if (down) {
        const int s = start == -1 ? caret : clamp(start);
        const int e = end == -1 ? length : clamp(end);
        from = std::min(s, e);
        to = std::max(s, e);
    } else {
        // Upwards from the selection's start, so that a selected match (the
        // caret sits at its end) does not hide the one right before it.
        const int s = start == -1 ? GetSelectionStart() : clamp(start);
        const int e = end == -1 ? 0 : clamp(end);
        from = std::max(s, e);
        to = std::min(s, e);
    }

    LongJob job(this, _("Find"), SearchMessage(text));
    MatchRange found;
    {
        TargetKeeper keeper(*this);
        DocumentSearch search(*this, text, flags);
        // An empty match at the caret is where the previous find left off;
        // finding it again would never move on.
        if (!search.FindFirst(job, from, to, caret, found))
            return -1;
    }

    if (found.start >= 0) {
        if (matchStart)
            *matchStart = found.start;
        if (matchEnd)
            *matchEnd = found.end;
        if (action & 1)
            JumpTo(found.start, found.end);
        else if (action & 2)
            JumpTo(found.start, found.start);
        return found.start;
    }
    if (flags & TWE_FIND_WRAPAROUND)
        return FindString(text, down ? 0 : length, end, flags & ~TWE_FIND_WRAPAROUND, action,
                          matchStart, matchEnd);
    return -1;
}

int TwEditor::FindAllStrings(const wxString& text, int flags, std::vector<int>* starts,
                             std::vector<int>* ends)
{
    if (text.empty())
        return 0;
    SetFindString(text, true);
    if (flags == -1)
        flags = GetFindFlags();
    return FindStringsInRange(text, flags, 0, GetLength(), starts, ends);
}

int TwEditor::FindStringsInRange(const wxString& text, int flags, int from, int to,
                                 std::vector<int>* starts, std::vector<int>* ends)
{
    if (text.empty())
        return 0;
    flags = (flags & ~TWE_FIND_WRAPAROUND) | TWE_FIND_DOWN;
    LongJob job(this, _("Find"), SearchMessage(text));
    TargetKeeper keeper(*this);
    DocumentSearch search(*this, text, flags);
    SearchHits hits;
    if (!search.FindAll(job, std::max(0, from), std::max(0, std::min(to, GetLength())), hits))
        return 0;
    const auto append = [](std::vector<int>* list, std::vector<int>& found) {
        if (!list)
            return;
        if (list->empty())
            list->swap(found);
        else
            list->insert(list->end(), found.begin(), found.end());
    };
    const int count = static_cast<int>(hits.starts.size());
    append(starts, hits.starts);
    append(ends, hits.ends);
    return count;
}

bool TwEditor::IndicateAllStrings(const wxString& text, int flags, int indicator)
{
    std::vector<int> starts;
    std::vector<int> ends;
    const wxString findText = text.empty() ? GetFindString() : text;
    if (FindAllStrings(findText, flags, &starts, &ends) == 0)
        return false;
    for (size_t i = 0; i < starts.size(); ++i)
        SetIndicator(starts[i], ends[i] - starts[i], indicator);
    return true;
}

bool TwEditor::SelectionIsFindString(const wxString& text, int flags)
{
    const int selectionStart = GetSelectionStart();
    const int selectionEnd = GetSelectionEnd();
    if (text.empty() || selectionStart == selectionEnd)
        return false;
    if (flags == -1)
        flags = GetFindFlags();
    // Only a look: the find dialog asks on every key, so unlike a find this
    // leaves the find text and its history alone.
    LongJob job(this, _("Find"), SearchMessage(text));
    TargetKeeper keeper(*this);
    DocumentSearch search(*this, text, flags);
    bool isMatch = false;
    return search.IsMatch(job, selectionStart, selectionEnd, isMatch) && isMatch;
}

bool TwEditor::ReplaceSelectedMatch(const wxString& findText, const wxString& replaceText,
                                    int flags)
{
    const int selectionStart = GetSelectionStart();
    const int selectionEnd = GetSelectionEnd();
    if (findText.empty() || selectionStart == selectionEnd)
        return false;
    LongJob job(this, _("Replace"), SearchMessage(findText));
    std::string replacement;
    bool isMatch = false;
    {
        TargetKeeper keeper(*this);
        DocumentSearch search(*this, findText, flags);
        // A regular expression's groups are those of this very match.
        search.ReplaceWith(replaceText);
        if (!search.IsMatch(job, selectionStart, selectionEnd, isMatch, &replacement) || !isMatch)
            return false;
    }
    SetTargetRange(selectionStart, selectionEnd);
    const int inserted = ReplaceTargetRaw(replacement.data(), static_cast<int>(replacement.size()));
    JumpTo(selectionStart, selectionStart + inserted);
    return true;
}

int TwEditor::ReplaceAllStrings(const wxString& findText, const wxString& replaceText, int flags)
{
    if (findText.empty())
        return 0;
    if (flags == -1)
        flags = GetFindFlags();
    if (ReplacementIsNoOp(findText, replaceText, flags))
        return 0;
    SetFindString(findText, true);
    flags = (flags & ~TWE_FIND_WRAPAROUND) | TWE_FIND_DOWN;

    // Every match is found first and only then replaced, in one undo step:
    // a job cancelled in either phase leaves the document as it was.
    LongJob job(this, _("Replace All"), SearchMessage(findText));
    SearchHits hits;
    {
        TargetKeeper keeper(*this);
        DocumentSearch search(*this, findText, flags);
        search.ReplaceWith(replaceText);
        if (!search.FindAll(job, 0, GetLength(), hits))
            return 0;
    }
    const int count = static_cast<int>(hits.starts.size());
    if (count > 0 && !ReplaceHits(*this, job, hits, replaceText,
                                  wxString::Format(_("Replacing '%s'"), findText)))
        return 0;

    SetStateBits(TWE_STATE_CAN_FIND, GetFindString() != findText);
    if (count > 0)
        UpdateStateFlags(true);
    return count;
}

// ------------------------------------------------------------ the dialog and Find next

void TwEditor::ShowFindReplaceDialog(bool show, bool find)
{
    TwEditorFindReplaceData* data = GetFindReplaceData();
    TwEditorDialogs* dialogs = GetOptions().GetEditorDialogs();
    if (!data || !dialogs)
        return;
    dialogs->CloseFindReplace();
    if (!show)
        return;

    const wxString selected = GetSelectedText();
    if (!selected.empty() && selected.length() <= kMaxSelectionAsFindText)
        SetFindString(selected, true);
    SetStateBits(TWE_STATE_CAN_FIND, !GetFindString().empty());
    dialogs->OpenFindReplace(*this, *data, find);
}

bool TwEditor::FindNextString()
{
    if (GetFindString().empty()) {
        ShowFindReplaceDialog(true, true);
        return true;
    }
    wxString text = GetSelectedText();
    if (text.empty())
        text = GetFindString();
    if (text.empty())
        return false;
    SetFindString(text, false);

    const int flags = GetFindFlags() & ~(TWE_FIND_FINDALL | TWE_FIND_BOOKMARKALL);
    wxFindDialogEvent event(wxEVT_FIND_NEXT, GetId());
    event.SetEventObject(this);
    event.SetFindString(GetFindString());
    event.SetFlags(flags);
    event.SetExtraLong(-1);
    // A notebook above may search across its documents instead.
    const bool handled = GetParent() && GetParent()->GetEventHandler()->ProcessEvent(event);
    if (!handled)
        FindString(GetFindString(), -1, -1, flags, 3);
    SetFindFlags(GetFindFlags(), true);
    return true;
}

// ------------------------------------------------------------ dialog events

void TwEditor::OnFindDialog(wxFindDialogEvent& event)
{
    if (m_findDepth != 0)
        return;
    if (event.GetFlags() & TWE_FIND_ALLDOCS) {
        event.Skip();
        return;
    }
    DepthGuard guard(m_findDepth);
    HandleFindReplaceEvent(event);
}

void TwEditor::AddFindAllResults(const std::vector<int>& starts, const std::vector<int>& ends)
{
    TwEditorFindReplaceData* data = GetFindReplaceData();
    if (!data || starts.empty())
        return;
    wxArrayString& results = data->m_findAllResults;
    const size_t first = results.GetCount();
    ReserveFindResults(results, first + starts.size());
    results.SetCount(first + starts.size());

    const std::wstring fileName = wxFileName(GetFileName()).GetFullName().ToStdWstring();
    // Reading lines straight from the document's buffer spares a copy per match.
    const char* text = GetCharacterPointer();
    const int length = GetLength();
    const int lineCount = GetLineCount();
    int lineNumber = -1;
    int lineStart = 0;
    int lineEnd = 0; // the next line's start: the line end belongs to the line
    std::wstring line;
    // A match on almost every line of a large document is a long list.
    LongJob job(this, _("Find"));
    for (size_t i = 0; i < starts.size(); ++i) {
        if (i % RESULTS_BETWEEN_ASKS == 0 && !job.Continue(double(i) / double(starts.size()))) {
            results.RemoveAt(first, results.GetCount() - first);
            return;
        }
        // Matches come in order, often several to a line.
        if (lineNumber < 0 || starts[i] >= lineEnd || starts[i] < lineStart) {
            lineNumber = LineFromPosition(starts[i]);
            lineStart = PositionFromLine(lineNumber);
            lineEnd = lineNumber + 1 < lineCount ? PositionFromLine(lineNumber + 1) : length;
        }
        line.clear();
        AppendFindResultLine(line, GetFindResultId(), starts[i], ends[i], fileName, lineNumber + 1,
                             text + lineStart, static_cast<size_t>(lineEnd - lineStart));
        results[first + i].assign(line.data(), line.size());
    }
}

void TwEditor::GoToFindAllResult(long index)
{
    TwEditorFindReplaceData* data = GetFindReplaceData();
    if (!data || index < 0 || static_cast<size_t>(index) >= data->m_findAllResults.GetCount())
        return;
    FindResultLocation location;
    if (!ReadFindResultLocation(data->m_findAllResults[static_cast<size_t>(index)], location) ||
        location.editorId != GetFindResultId())
        return;
    const int length = GetLength();
    if (location.start < 0 || location.start > location.end || location.end > length)
        return;
    JumpTo(location.start, location.end);
}

void TwEditor::AddFoundMatches(int flags, const std::vector<int>& starts,
                               const std::vector<int>& ends)
{
    if (flags & TWE_FIND_BOOKMARKALL) {
        // One bookmark per line: a second one on the same line would
        // survive toggling the bookmark off.
        for (int matchStart : starts) {
            const int line = LineFromPosition(matchStart);
            if (!(MarkerGet(line) & (1 << TWE_MARKER_BOOKMARK)))
                MarkerAdd(line, TWE_MARKER_BOOKMARK);
        }
    }
    if (flags & TWE_FIND_FINDALL)
        AddFindAllResults(starts, ends);
}

void TwEditor::HandleFindReplaceEvent(wxFindDialogEvent& event)
{
    TwEditorFindReplaceData* data = GetFindReplaceData();
    if (!data)
        return;
    const wxString findText = event.GetFindString();
    const int flags = event.GetFlags();
    SetStateBits(TWE_STATE_CAN_FIND, !findText.empty());
    SetFindString(findText, true);
    SetFindFlags(flags, true);
    // The event's searches join this job; once it is cancelled nothing more
    // happens, not even the beep of a failed find.
    LongJob job(this, _("Find"), SearchMessage(findText));

    const wxEventType type = event.GetEventType();
    int start = GetCurrentPos();
    if (type == wxEVT_FIND && (flags & TWE_FIND_WHOLEDOC))
        start = 0;
    // Searching up again from a selected match starts before it.
    if (type == wxEVT_FIND_NEXT && !(flags & TWE_FIND_DOWN) &&
        SelectionIsFindString(findText, flags))
        start = GetSelectionStart();
    if (job.WasCancelled())
        return;

    if (type == wxEVT_FIND || type == wxEVT_FIND_NEXT) {
        if ((flags & TWE_FIND_FINDALL) && event.GetExtraLong() >= 0) {
            GoToFindAllResult(event.GetExtraLong());
        } else if (flags & (TWE_FIND_FINDALL | TWE_FIND_BOOKMARKALL)) {
            std::vector<int> starts;
            std::vector<int> ends;
            FindAllStrings(findText, flags, &starts, &ends);
            if (!job.WasCancelled())
                AddFoundMatches(flags, starts, ends);
        } else if (FindString(findText, start, -1, flags, 3) < 0 && !job.WasCancelled()) {
            wxBell();
            SetStateBits(TWE_STATE_CAN_FIND, false);
        }
    } else if (type == wxEVT_FIND_REPLACE) {
        if (!ReplaceSelectedMatch(findText, event.GetReplaceString(), flags) && !job.WasCancelled())
            wxBell();
    } else if (type == wxEVT_FIND_REPLACE_ALL) {
        const wxString replaceText = event.GetReplaceString();
        if (ReplacementIsNoOp(findText, replaceText, flags))
            return;
        const int count = ReplaceAllStrings(findText, replaceText, flags);
        // A cancelled job left the document as it was, and says so.
        const wxString report =
            job.WasCancelled() ? wxString(_("Replace All was cancelled: nothing was replaced."))
                               : wxString::Format(_("Replaced %d occurances of\n'%s' with '%s'."),
                                                  count, findText, replaceText);
        wxWindow* parent = wxDynamicCast(event.GetEventObject(), wxWindow);
        GenericMessageBox(report, _("Finished replacing"), wxOK | wxICON_INFORMATION,
                          parent ? parent : this);
        if (!job.WasCancelled())
            SetStateBits(TWE_STATE_CAN_FIND, false);
    }
}
