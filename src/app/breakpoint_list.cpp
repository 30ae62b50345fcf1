// The breakpoint list as pure code.
#include "app/breakpoint_list.h"

#include "app/debugger_lines.h"

#include <wx/translation.h>

#include <algorithm>
#include <map>

// Builds the debugger's command lines, keeps the breakpoints and moves them as the text is edited.
// The list is three parallel arrays of file, line and debugger number, so an entry must be added
// to and removed from all three together. FollowLine holds the rule for one edit; EditsSinceLoad
// replays it over recorded edits, and BreakpointList applies it to entries and then checks the
// result against the editor's markers. Stored breakpoint lines count from one, while edits and
// markers count from zero.
BreakpointPlace SplitBreakpointPath(const wxString& path)
{
    const int slash = path.Find('/', true);
    if (slash == wxNOT_FOUND)
        return {wxString(), path};
    // A file in the root keeps the root as its folder.
    const wxString folder = slash == 0 ? wxString(wxT("/")) : path.Left(size_t(slash));
    // "lib/a.rb" gives "lib" and "a.rb"; "/a.rb" gives "/" and "a.rb".
    return {folder, path.Mid(size_t(slash) + 1)};
}

wxString BreakLine(const wxString& name, int line)
{
    wxString escaped = name;
    // Each backslash is doubled, so the name a\b goes out as a\\b.
    escaped.Replace(wxT("\\"), wxT("\\\\"));
    return wxString::Format(wxT("break ./%s:%lu"), escaped, static_cast<unsigned long>(line));
}

wxString DeleteBreakpointLine(int number)
{
    return wxString::Format(wxT("delete %lu"), static_cast<unsigned long>(number));
}

wxString ChangeDirLine(const wxString& folder)
{
    return wxT("Dir.chdir(") + RubyStringLiteral(folder) + wxT(")");
}

bool IsSingleLine(const wxString& text)
{
    return text.find_first_of(wxT("\r\n")) == wxString::npos;
}

// For display only: a backslash already in the text is not doubled, so the result cannot be turned
// back into the original.
wxString LineBreaksShown(const wxString& text)
{
    wxString shown;
    for (wxUniChar ch : text) {
        if (ch == '\n')
            shown += wxT("\\n");
        else if (ch == '\r')
            shown += wxT("\\r");
        else
            shown += ch;
    }
    return shown;
}

LineRange LinesDeletedWhole(const TextDeletion& deletion)
{
    // A deletion within one line takes no line break with it, so no line goes whole.
    if (deletion.lastLine <= deletion.firstLine)
        return {};
    const bool firstGoes = deletion.from <= deletion.firstLineStart;
    // An empty last line is only the place where the deletion ends.
    const bool lastGoes =
        deletion.lastLineEnd > deletion.lastLineStart && deletion.to >= deletion.lastLineEnd;
    return {firstGoes ? deletion.firstLine : deletion.firstLine + 1,
            lastGoes ? deletion.lastLine : deletion.lastLine - 1};
}

LineAfterEdit FollowLine(int line0, const LineEdit& edit)
{
    if (line0 < edit.line0 || edit.n == 0)
        return {line0, false};
    if (edit.n > 0)
        return {line0 == edit.line0 && !edit.pushesLine ? line0 : line0 + edit.n, false};
    // This must come before the collapse below, which would give the same line but not report it
    // as removed.
    if (edit.removedWhole.first <= line0 && line0 <= edit.removedWhole.last)
        return {edit.line0, true};
    return {line0 <= edit.line0 - edit.n ? edit.line0 : line0 + edit.n, false};
}

void EditsSinceLoad::Record(const wxString& file, const LineEdit& edit)
{
    if (edit.n != 0)
        m_edits[file].push_back(edit);
}

LineAfterEdit EditsSinceLoad::LineNow(const wxString& file, int loadedLine0) const
{
    LineAfterEdit now{loadedLine0, false};
    const auto edits = m_edits.find(file);
    if (edits == m_edits.end())
        return now;
    // The edits must be replayed in the order they were recorded, since each one counts lines as
    // they stood after those before it. Once a line is removed it stays marked so, though its
    // position keeps following later edits.
    for (const LineEdit& edit : edits->second) {
        const LineAfterEdit after = FollowLine(now.line0, edit);
        now = {after.line0, now.removed || after.removed};
    }
    return now;
}

bool BreakpointList::Add(const wxString& file, int line, int number)
{
    // A file and line pair occurs once; a second Add leaves the stored number as it was.
    if (Find(file, line) != wxNOT_FOUND)
        return false;
    m_files.Add(file);
    m_lines.Add(line);
    m_numbers.Add(number);
    return true;
}

int BreakpointList::Remove(const wxString& file, int line)
{
    const int index = Find(file, line);
    if (index == wxNOT_FOUND)
        return NO_BREAKPOINT_NUMBER;
    // The number is read before the arrays shrink and goes to the caller; unlike RemoveEntry, this
    // path does not add it to m_removedNumbers.
    const int number = m_numbers[size_t(index)];
    m_files.RemoveAt(size_t(index));
    m_lines.RemoveAt(size_t(index));
    m_numbers.RemoveAt(size_t(index));
    return number;
}

int BreakpointList::Find(const wxString& file, int line) const
{
    for (size_t i = 0; i < m_files.size(); ++i)
        if (m_lines[i] == line && m_files[i] == file)
            return int(i);
    return wxNOT_FOUND;
}

bool BreakpointList::SetNumber(const wxString& file, int line, int number)
{
    const int index = Find(file, line);
    if (index == wxNOT_FOUND)
        return false;
    m_numbers[size_t(index)] = number;
    return true;
}

void BreakpointList::Clear()
{
    m_files.Clear();
    m_lines.Clear();
    m_numbers.Clear();
}

int BreakpointList::RemoveInRange(const wxString& file, int first, int last)
{
    int removed = 0;
    // Runs backwards, because removing an entry shifts those after it down by one. Both ends of
    // the range count.
    for (size_t i = m_files.size(); i-- > 0;) {
        if (m_files[i] != file || m_lines[i] < first || m_lines[i] > last)
            continue;
        RemoveEntry(i);
        ++removed;
    }
    return removed;
}

void BreakpointList::RemoveEntry(size_t index)
{
    if (m_removedNumbers)
        m_removedNumbers->push_back(m_numbers[index]);
    m_files.RemoveAt(index);
    m_lines.RemoveAt(index);
    m_numbers.RemoveAt(index);
}

// Gives each entry of the file the line that `where` returns, then merges entries that landed on
// the same line. The one earliest in the list survives, whatever line it came from, and
// RemoveEntry reports the numbers of the others when they are being collected.
template <class Where> bool BreakpointList::MoveEntries(const wxString& file, Where where)
{
    bool changed = false;
    for (size_t i = 0; i < m_files.size(); ++i) {
        if (m_files[i] != file)
            continue;
        const int line = where(m_lines[i]);
        if (line != m_lines[i]) {
            m_lines[i] = line;
            changed = true;
        }
    }
    // All entries have their new lines before any merge, so no entry is lost
    // to one that has not moved yet.
    std::map<int, size_t> firstOnLine;
    for (size_t i = 0; i < m_files.size();) {
        if (m_files[i] == file && !firstOnLine.emplace(m_lines[i], i).second) {
            RemoveEntry(i);
            changed = true;
            // The next entry has moved into index i, so i must not advance.
            continue;
        }
        ++i;
    }
    return changed;
}

bool BreakpointList::Shift(const wxString& file, int from, int delta)
{
    if (delta == 0)
        return false;
    // A negative delta can cause a merge: with from 10 and delta -1, an entry on 10 joins one
    // already on 9.
    return MoveEntries(file, [&](int line) { return line >= from ? line + delta : line; });
}

// Expects markerLines in ascending order and counted from zero, as they stand after the edit: both
// the binary search and the pairing below rely on that order.
bool BreakpointList::FollowLineEdit(const wxString& file, int line0, int n,
                                    const std::vector<int>& markerLines)
{
    if (n == 0)
        return false;
    const int edited = line0 + 1; // one-based
    const auto hasMarker = [&](int line) {
        return std::binary_search(markerLines.begin(), markerLines.end(), line - 1);
    };
    // A line break typed at the start of the line pushes the line, and its
    // marker, down; one typed inside it leaves the marker above. The lines of
    // breakpoints removed whole are gone already.
    LineEdit edit;
    edit.line0 = line0;
    edit.n = n;
    // With one line added at line0 4, a marker now on 5 and none on 4 means the line was pushed
    // down, so its entry goes from 5 to 6.
    edit.pushesLine = n > 0 && !hasMarker(edited) && hasMarker(edited + n);
    bool changed =
        MoveEntries(file, [&](int line) { return FollowLine(line - 1, edit).line0 + 1; });

    // The markers are the truth: when the entries and the markers still pair
    // up one to one but sit on other lines, the entries take the markers'.
    std::vector<size_t> entries;
    for (size_t i = 0; i < m_files.size(); ++i)
        if (m_files[i] == file)
            entries.push_back(i);
    // With unequal counts there is no telling which marker belongs to which entry, so the computed
    // lines stand.
    if (entries.size() != markerLines.size())
        return changed;
    // Only the indexes are sorted; the three arrays keep their order, and each number stays with
    // its entry.
    std::sort(entries.begin(), entries.end(),
              [&](size_t a, size_t b) { return m_lines[a] < m_lines[b]; });
    for (size_t k = 0; k < entries.size(); ++k) {
        // The lowest entry takes the lowest marker, and so on: entries on 8 and 3 with markers 2
        // and 9 end on 10 and 3.
        const int line = markerLines[k] + 1;
        if (m_lines[entries[k]] != line) {
            m_lines[entries[k]] = line;
            changed = true;
        }
    }
    return changed;
}

wxString LineBreakRefusal(const wxString& path, RefusedFor what)
{
    // Without a slash, AfterLast returns the whole path, so it counts as the name.
    const bool inName = !IsSingleLine(path.AfterLast('/'));
    const bool inFolder = path.Find('/') != wxNOT_FOUND && !IsSingleLine(path.BeforeLast('/'));
    if (!inName && !inFolder)
        return wxString();
    // wxTRANSLATE only marks the texts for extraction; they are translated when the message is
    // made, so the static table does not fix a language.
    static const struct
    {
        const char* breakpoint;
        const char* run;
    } TEXTS[] = {
        {wxTRANSLATE("No breakpoint set: the file name \"%s\" holds a line break, which the "
                     "debugger cannot take. Rename the file to debug it."),
         wxTRANSLATE("\nFile \"%s\" is not usable by debugger: its name holds a line break, "
                     "which the debugger cannot take.\nRename the file to debug it.\n")},
        {wxTRANSLATE("No breakpoint set: the folder name in \"%s\" holds a line break, which "
                     "the debugger cannot take. Rename the folder to debug it."),
         wxTRANSLATE("\nFile \"%s\" is not usable by debugger: the name of its folder holds a "
                     "line break, which the debugger cannot take.\nRename the folder to debug "
                     "it.\n")},
        {wxTRANSLATE("No breakpoint set: the file and folder names in \"%s\" hold line breaks, "
                     "which the debugger cannot take. Rename the file and the folder to debug "
                     "it."),
         wxTRANSLATE("\nFile \"%s\" is not usable by debugger: its name and the name of its "
                     "folder hold line breaks, which the debugger cannot take.\nRename the file "
                     "and the folder to debug it.\n")},
    };
    // The rows are name, folder, both: a break in the folder alone picks row 1.
    const auto& texts = TEXTS[inFolder ? (inName ? 2 : 1) : 0];
    // The path's breaks are shown as \n or \r, so it cannot split the message.
    return wxString::Format(
        wxGetTranslation(what == RefusedFor::Run ? texts.run : texts.breakpoint),
        LineBreaksShown(path));
}
