// Page bookkeeping of the document notebook that needs no window.
#include "windows/notebook_pages.h"

#include "files/file_paths.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include <algorithm>
#include <numeric>

namespace {
// The key a new page gets before it has an index: after every existing page.
constexpr int NEW_PAGE_INDEX = 999999;
} // namespace

wxString FileNameOfPath(const wxString& path)
{
    // A path that ends in a separator gives an empty name, since the part after the cut has no
    // characters.
    const size_t cut = path.find_last_of(wxFileName::GetPathSeparators());
    return cut == wxString::npos ? path : path.Mid(cut + 1);
}

wxString PageTitleOf(const wxString& fileName, bool modified)
{
    return (modified ? wxString(wxS("*")) : wxString()) + DisplayFileName(FileNameOfPath(fileName));
}

wxString PageSortKey(const wxString& title, int index)
{
    // Only one star is removed: the title "**a" at index 3 gives the key "*a=3". The mark has to
    // go so that a page keeps its place when its document becomes modified.
    wxString name = title;
    if (!name.empty() && name[0] == wxS('*'))
        name.erase(0, 1);
    return name + wxString::Format(wxS("=%d"), index);
}

int ComparePageKeys(const wxString& a, const wxString& b)
{
    // Cutting at the last "=" leaves a title with its own "=" whole: "a=b=2" splits into "a=b" and
    // 2.
    const wxString aName = a.BeforeLast(wxS('='));
    const wxString bName = b.BeforeLast(wxS('='));
    const int byName = aName.compare(bName);
    if (byName != 0)
        return byName < 0 ? -1 : 1;
    // The indexes are compared as numbers, because as text "10" would come before "9".
    long aNumber = 0;
    long bNumber = 0;
    if (!a.AfterLast(wxS('=')).ToLong(&aNumber) || !b.AfterLast(wxS('=')).ToLong(&bNumber))
        return 0;
    return aNumber < bNumber ? -1 : (aNumber > bNumber ? 1 : 0);
}

std::vector<int> SortedPageOrder(const std::vector<wxString>& titles)
{
    std::vector<wxString> keys;
    keys.reserve(titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        keys.push_back(PageSortKey(titles[i], static_cast<int>(i)));
    std::vector<int> order(titles.size());
    std::iota(order.begin(), order.end(), 0);
    // For the titles "b", "*a", "a" the keys are "b=0", "a=1", "a=2", which gives the order 1, 2,
    // 0.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](int a, int b) { return ComparePageKeys(keys[a], keys[b]) < 0; });
    return order;
}

int SortedInsertPosition(const std::vector<wxString>& titles, const wxString& name)
{
    // The large index makes an equal title compare lower than the new key, so it is counted below.
    // Among "a", "c", "c" the name "c" gets position 3 and "b" gets position 1.
    const wxString key = PageSortKey(name, NEW_PAGE_INDEX);
    int position = 0;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (ComparePageKeys(PageSortKey(titles[i], static_cast<int>(i)), key) < 0)
            ++position;
    }
    return position;
}

std::vector<int> PageSearchOrder(int current, int count, bool down)
{
    std::vector<int> order;
    // This also covers a count of zero, for which no current page is in range.
    if (current < 0 || current >= count)
        return order;
    order.reserve(count);
    // With page 2 of 5 current, searching down visits 2, 3, 4, 0, 1 and searching up visits 2, 1,
    // 0, 4, 3.
    if (down) {
        for (int page = current; page < count; ++page)
            order.push_back(page);
        for (int page = 0; page < current; ++page)
            order.push_back(page);
    } else {
        for (int page = current; page >= 0; --page)
            order.push_back(page);
        for (int page = count - 1; page > current; --page)
            order.push_back(page);
    }
    return order;
}

int NextPageIndex(int selection, int count)
{
    if (count <= 0)
        return -1;
    // A selection past the end is treated like the last page and wraps to 0. A single page is its
    // own successor.
    return (selection < 0 || selection >= count - 1) ? 0 : selection + 1;
}

int PreviousPageIndex(int selection, int count)
{
    if (count <= 0)
        return -1;
    return (selection <= 0 || selection >= count) ? count - 1 : selection - 1;
}

wxString EscapeMnemonics(const wxString& text)
{
    wxString escaped = text;
    escaped.Replace(wxS("&"), wxS("&&"));
    return escaped;
}

wxString PageMenuLabel(int index, const wxString& title)
{
    // Index 0 with the title "R&D" gives " 1 : R&&D".
    return wxString::Format(wxS("%2d : %s"), index + 1, EscapeMnemonics(title));
}

bool IsDotPathSegment(const wxString& path)
{
    const wxString last = FileNameOfPath(path);
    return last == wxS(".") || last == wxS("..");
}

wxString ReplaceAllReport(int replacements, const wxString& findText, const wxString& replaceText,
                          int documents, bool cancelled)
{
    const wxString done =
        wxString::Format(_("Replaced %d occurances of\n'%s' with '%s'\nin %d documents."),
                         replacements, findText, replaceText, documents);
    if (!cancelled)
        return done;
    // The counts are left out here, because a report of zero replacements would only repeat this.
    if (replacements == 0)
        return _("Replace All was cancelled: nothing was replaced.");
    return _("Replace All was cancelled; the other documents are as they were.\n") + done;
}
