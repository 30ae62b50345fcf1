// Page bookkeeping of the document notebook that needs no window: page titles,
// the name order of pages, the order in which a search visits pages, and the
// texts the notebook shows.
#pragma once

#include <wx/string.h>

#include <vector>

// The part of a path after its last path separator of this platform; the
// whole path when it has none.
wxString FileNameOfPath(const wxString& path);

// A page's tab text: the file name without its folder, "*" in front while
// the document is modified.
wxString PageTitleOf(const wxString& fileName, bool modified);

// The sort key of a page: its title without one leading "*", then "=" and the
// page index in decimal.
wxString PageSortKey(const wxString& title, int index);

// Orders two sort keys: titles by character code, then by the number after
// the last "="; equal keys, or numbers that do not read, compare equal.
// Negative, zero or positive like strcmp.
int ComparePageKeys(const wxString& a, const wxString& b);

// The page indexes in name order: element k is the index of the page that
// belongs at position k. Pages with equal titles keep their order.
std::vector<int> SortedPageOrder(const std::vector<wxString>& titles);

// Where a new page of the given file name (without folder) goes among pages
// in name order: after every page of an equal title.
int SortedInsertPosition(const std::vector<wxString>& titles, const wxString& name);

// Pages to search from the current one in the search direction, then the
// others from the far end (wrapping over the pages); the current one first.
std::vector<int> PageSearchOrder(int current, int count, bool down);

// The page after / before the selected one, wrapping; with none selected
// (-1) the first / last. -1 without pages.
int NextPageIndex(int selection, int count);
int PreviousPageIndex(int selection, int count);

// The text with every "&" doubled, so that a menu or a new tab shows it
// instead of taking it for a keyboard mnemonic.
wxString EscapeMnemonics(const wxString& text);

// Label of the page's item in the Goto and Close page submenus: the page
// number right-aligned in two places, " : " and the title, whose "&" shows
// literally.
wxString PageMenuLabel(int index, const wxString& title);

// True for the names "." and ".." (after the last path separator), which
// name a folder and never a new document.
bool IsDotPathSegment(const wxString& path);

// The report after replacing in all documents; a cancelled job says so and
// what it replaced before it stopped.
wxString ReplaceAllReport(int replacements, const wxString& findText, const wxString& replaceText,
                          int documents, bool cancelled = false);
