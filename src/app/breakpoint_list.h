// The breakpoint list as pure code: the application's three parallel arrays
// (file, one-based line, the debugger's number), the debugger lines that set
// and delete breakpoints, and how breakpoints follow lines added or removed.
#pragma once

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <map>
#include <vector>

// The answer for a pair that is not listed; the debugger may number a
// breakpoint 0, so 0 is a number like any other.
constexpr int NO_BREAKPOINT_NUMBER = -1;

// A breakpoint file split for the debugger: its folder (with the drive,
// without a trailing separator) and its name with extension.
struct BreakpointPlace
{
    wxString folder;
    wxString name;
};
BreakpointPlace SplitBreakpointPath(const wxString& path);

// "break ./name:L" (a backslash of the name doubled, so that the debugger
// reads "\\ " as a backslash and a blank rather than an escaped blank),
// "delete N" and the "Dir.chdir" line whose folder is a Ruby string literal,
// so that no folder name can change what the line does.
wxString BreakLine(const wxString& name, int line);
wxString DeleteBreakpointLine(int number);
wxString ChangeDirLine(const wxString& folder);

// A breakpoint line for the debugger: a "Dir.chdir" for the folder first
// (none when it is empty), then the command; `removes` when it takes a
// breakpoint away.
struct BreakpointChange
{
    wxString folder;
    wxString command;
    bool removes = false;
};

// Whether the text can go to the debugger as one line (no CR or LF in it).
bool IsSingleLine(const wxString& text);
// The text with each line break written as \n or \r, for a message naming it.
wxString LineBreaksShown(const wxString& text);
// Why the file cannot be debugged when its path holds a line break, naming
// what to rename (the file, its folder, or both): the status line's note when
// a breakpoint is refused, or the message of Run debugger. Empty when the
// path holds none.
enum class RefusedFor
{
    Breakpoint,
    Run,
};
wxString LineBreakRefusal(const wxString& path, RefusedFor what);

// A deletion of the text between two positions: the zero-based lines of its
// ends, the first line's start and the last line's text (without line end).
struct TextDeletion
{
    int from = 0;
    int to = 0;
    int firstLine = 0;
    int firstLineStart = 0;
    int lastLine = 0;
    int lastLineStart = 0;
    int lastLineEnd = 0;
};

// Zero-based lines first..last; empty when first > last.
struct LineRange
{
    int first = 0;
    int last = -1;
    bool IsEmpty() const { return first > last; }
};

// The lines a deletion of line ends takes away whole, and their breakpoints
// with them: every line between its ends, the first line when the deletion
// starts at its start, the last when its text (not empty) goes to its end.
// A line only partly deleted lives on in the joined line.
LineRange LinesDeletedWhole(const TextDeletion& deletion);

// An edit that added n lines (n < 0: removed -n) at the zero-based line: the
// edited line moves down with the added lines when they were typed at its
// very start (`pushesLine`), and a removal may take lines away whole.
struct LineEdit
{
    int line0 = 0;
    int n = 0;
    bool pushesLine = false;
    LineRange removedWhole;
};

// Where a zero-based line is after the edit: lines below it move by n, lines
// removed but not whole join the edited line, as the editor's markers do.
// A line the edit took away whole is answered as the place it was (the
// edited line), `removed`.
struct LineAfterEdit
{
    int line0 = 0;
    bool removed = false;
};
LineAfterEdit FollowLine(int line0, const LineEdit& edit);

// The line-changing edits of each file's document since the debugger loaded
// the file, to find a line of the file as loaded (where the debugger says it
// stopped) in the document as it is now.
class EditsSinceLoad
{
public:
    // A run begins: every document is as the debugger loads it.
    void Clear() { m_edits.clear(); }
    // The file was just opened from the disk.
    void Forget(const wxString& file) { m_edits.erase(file); }
    void Record(const wxString& file, const LineEdit& edit);
    // The zero-based line of the file as loaded, in its document now.
    LineAfterEdit LineNow(const wxString& file, int loadedLine0) const;

private:
    std::map<wxString, std::vector<LineEdit>> m_edits;
};

// A view of the three arrays; names are compared exactly, as given (a
// backslash is an ordinary character of a name).
class BreakpointList
{
public:
    BreakpointList(wxArrayString& files, wxArrayInt& lines, wxArrayInt& numbers)
        : m_files(files), m_lines(lines), m_numbers(numbers)
    {
    }

    size_t Count() const { return m_files.size(); }
    // From now on, the numbers of entries that edits take away (RemoveInRange,
    // and entries merged by Shift or FollowLineEdit) are appended there, so
    // that the debugger can be told of each.
    void CollectRemovedNumbers(std::vector<int>* numbers) { m_removedNumbers = numbers; }
    // Appends the pair with the number; false when it is listed already.
    bool Add(const wxString& file, int line, int number);
    // Removes the pair and answers its number, or NO_BREAKPOINT_NUMBER.
    int Remove(const wxString& file, int line);
    int Find(const wxString& file, int line) const;
    bool SetNumber(const wxString& file, int line, int number);
    void Clear();
    // The file's entries on lines first..last go; answers how many.
    int RemoveInRange(const wxString& file, int first, int last);
    // The file's entries at or below `from` move by delta lines, keeping their
    // numbers and places in the list; entries that meet on one line become one
    // (the earlier in the list stays). True when any entry moved.
    bool Shift(const wxString& file, int from, int delta);
    // After n lines were added (n < 0: removed) at the zero-based line, brings
    // the file's entries to where the editor's breakpoint markers are now
    // (zero-based, ascending): lines below the edit move by n, lines removed
    // merge into the edited line as their markers do (the entries of lines
    // deleted whole are gone by then, LinesDeletedWhole), and a split edited
    // line keeps its breakpoint where its marker went. Entries that meet
    // become one. True when any entry moved or merged.
    bool FollowLineEdit(const wxString& file, int line0, int n,
                        const std::vector<int>& markerLines);

private:
    // Gives each of the file's entries the line `where` answers, then merges
    // entries that share a line. True when anything changed.
    template <class Where> bool MoveEntries(const wxString& file, Where where);
    void RemoveEntry(size_t index);

    wxArrayString& m_files;
    wxArrayInt& m_lines;
    wxArrayInt& m_numbers;
    std::vector<int>* m_removedNumbers = nullptr;
};
